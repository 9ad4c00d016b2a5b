#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct KConfigEntry {
    std::string key;
    std::string value;
};

// The text of a KDE configuration file (such as kcminputrc) with `entries` set in `group`,
// everything else kept byte for byte. A key already in the group gets its new value in place
// (on every line that names it, so no duplicate appears); a missing key is added after the
// last entry of the group's last occurrence; a missing group is added at the end. Group and key
// names are compared exactly, as KDE does; comments ('#') and blank lines are never entries.
[[nodiscard]] std::string WithKConfigEntries(std::string_view text, std::string_view group,
                                             const std::vector<KConfigEntry>& entries);

}  // namespace platform
