#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Fields of the program's fixed-layout byte records (files, keyboard memory, firmware images):
// every multi-byte number is little-endian, every text UTF-16LE.
namespace util {

[[nodiscard]] inline uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

[[nodiscard]] inline uint32_t ReadU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline void WriteU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Zero-terminated UTF-16LE text in a field of `maxChars` characters.
[[nodiscard]] inline std::u16string ReadUtf16(const uint8_t* p, size_t maxChars) {
    std::u16string text;
    for (size_t i = 0; i < maxChars; ++i) {
        const auto c = static_cast<char16_t>(ReadU16(p + 2 * i));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}
// Clears the field (`fieldChars` characters) and writes at most `maxChars` of `text`.
inline void WriteUtf16(uint8_t* p, size_t fieldChars, size_t maxChars, const std::u16string& text) {
    std::memset(p, 0, 2 * fieldChars);
    for (size_t i = 0; i < text.size() && i < maxChars && i < fieldChars; ++i)
        WriteU16(p + 2 * i, static_cast<uint16_t>(text[i]));
}

}  // namespace util
