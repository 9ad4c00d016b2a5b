// Where a skinned window's elements lie, read from its skin INI file as a user's hand would
// find them: each element's rectangle relative to the view that shows the skin.
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <string>

namespace e2e {

// The rectangle of element `name` in the skin file `iniFile` under `skinFolder` (the first
// four numbers after the element's kind; flags such as ONCE are skipped); none when the file or
// the element is missing.
[[nodiscard]] std::optional<QRect> SkinElementRect(const std::string& skinFolder,
                                                   const std::string& iniFile,
                                                   const std::string& name);

}  // namespace e2e
