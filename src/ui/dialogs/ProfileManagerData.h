/*
 * Keeps the profile manager's settings as one flat run of bytes and computes where the parts lie,
 * so that the block can be copied whole while its fields are changed in place. The accessors hand
 * out pointers into that array; text is read out with a length limit, and writers fill the fields
 * themselves. A fresh block is all zero, which selects the first profile.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/Fields.h"

namespace ui {

// The game-profile manager's block: the selected profile, the five profile names (21 UTF-16
// code units each, at most 20 characters) and the five program links (520 code units of path
// and the link's 16-bit field).
struct ProfileManagerData {
    // The parts follow each other without gaps: the links start at 4 + 5 * 42 = 214, and the block
    // ends at 214 + 5 * 1042 = 5424.
    static constexpr size_t kSize = 5424;
    static constexpr size_t kNames = 4;
    static constexpr size_t kNameBytes = 42;
    static constexpr size_t kNameChars = 20;
    static constexpr size_t kLinks = 214;
    static constexpr size_t kLinkBytes = 1042;
    static constexpr size_t kPathChars = 520;
    static constexpr int kProfiles = 5;
    std::array<uint8_t, kSize> bytes{};

    [[nodiscard]] int32_t index() const {
        return static_cast<int32_t>(util::ReadU32(bytes.data()));
    }
    void setIndex(int32_t index) { util::WriteU32(bytes.data(), static_cast<uint32_t>(index)); }
    // Does no range check, so profile must be 0 to 4. Profile 1's name starts at 4 + 42 = 46.
    [[nodiscard]] uint8_t* name(int profile) {
        return bytes.data() + kNames + kNameBytes * static_cast<size_t>(profile);
    }
    [[nodiscard]] const uint8_t* name(int profile) const {
        return bytes.data() + kNames + kNameBytes * static_cast<size_t>(profile);
    }
    [[nodiscard]] uint8_t* link(int profile) {
        return bytes.data() + kLinks + kLinkBytes * static_cast<size_t>(profile);
    }
    [[nodiscard]] const uint8_t* link(int profile) const {
        return bytes.data() + kLinks + kLinkBytes * static_cast<size_t>(profile);
    }
    [[nodiscard]] std::u16string nameText(int profile) const {
        return util::ReadUtf16(name(profile), kNameChars);
    }
    [[nodiscard]] std::u16string pathText(int profile) const {
        return util::ReadUtf16(link(profile), kPathChars);
    }
};
static_assert(ProfileManagerData::kLinks + 5 * ProfileManagerData::kLinkBytes ==
              ProfileManagerData::kSize);

}  // namespace ui
