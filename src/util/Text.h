#pragma once

#include <cstdint>
#include <string>

namespace util {

// 0x0105 -> "1.05", 0x1234 -> "12.34": four hex digits with a point after the second; the
// leading digit only when it is not zero.
[[nodiscard]] std::string FormatVersionNumber(uint16_t value);

// "-" becomes "-&" (no separator) and every '&' is doubled.
[[nodiscard]] std::string EscapeMenuCaption(const std::string& text);
[[nodiscard]] std::u16string EscapeMenuCaption(const std::u16string& text);

}  // namespace util
