#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

// 0x0105 -> "1.05", 0x1234 -> "12.34": four hex digits with a point after the second; the
// leading digit only when it is not zero.
[[nodiscard]] std::string FormatVersionNumber(uint16_t value);

// "-" becomes "-&" (no separator) and every '&' is doubled.
[[nodiscard]] std::string EscapeMenuCaption(const std::string& text);
[[nodiscard]] std::u16string EscapeMenuCaption(const std::u16string& text);

// UTF-16LE bytes (no byte-order mark) as UTF-8 and back; what cannot be converted (a lone
// surrogate, a broken sequence) becomes U+FFFD.
[[nodiscard]] std::string Utf16LeToUtf8(std::string_view bytes);
[[nodiscard]] std::string Utf8ToUtf16Le(std::string_view text);
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace util
