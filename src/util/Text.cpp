/*
 * Formats short strings for display and converts text between UTF-8 and UTF-16. Both UTF-16
 * readers run through one decoder that asks a callback for each code unit, so little-endian bytes
 * and char16_t text share the surrogate rules. In the other direction the UTF-8 checks sit in the
 * conversion to bytes, and the char16_t result is reassembled from those bytes. Nothing is kept
 * between calls, and input the checks refuse turns into U+FFFD instead of an error.
 */
#include "util/Text.h"

#include <cstdint>

namespace util {
namespace {

template <typename String>
String EscapeCaption(const String& text) {
    using Char = typename String::value_type;
    // Applies to a text of exactly one dash; "--" or "-a" goes through the loop and keeps its
    // dashes.
    if (text.size() == 1 && text[0] == Char('-')) return String{Char('-'), Char('&')};
    String out;
    out.reserve(text.size() + 4);
    for (const Char c : text) {
        out += c;
        if (c == Char('&')) out += c;
    }
    return out;
}

}  // namespace

std::string FormatVersionNumber(uint16_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    if (value >= 0x1000) text += kHex[(value >> 12) & 0xF];
    // Written even when zero, so 0x0005 gives "0.05".
    text += kHex[(value >> 8) & 0xF];
    text += '.';
    text += kHex[(value >> 4) & 0xF];
    text += kHex[value & 0xF];
    return text;
}

std::string EscapeMenuCaption(const std::string& text) {
    return EscapeCaption(text);
}

std::u16string EscapeMenuCaption(const std::u16string& text) {
    return EscapeCaption(text);
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Expects a code point up to 0x10FFFF that is no surrogate; the callers see to that. U+1F600
// leaves 0xF600 after the subtraction, giving the units D83D and DE00, stored low byte first as 3D
// D8 00 DE.
void AppendUtf16Le(std::string& out, char32_t c) {
    const auto unit = [&](uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit(c);
    }
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

namespace {

// UTF-8 of `count` UTF-16 code units, the k-th given by unitAt(k).
template <class UnitAt>
std::string Utf8FromUnits(size_t count, const UnitAt& unitAt) {
    std::string out;
    out.reserve(count * 2);
    for (size_t k = 0; k < count; ++k) {
        char32_t c = unitAt(k);
        // The bound is tested before unitAt(k + 1) is asked for; a high surrogate at the very end
        // falls to the replacement branch.
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < count && unitAt(k + 1) >= 0xDC00 &&
            unitAt(k + 1) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(k + 1) - 0xDC00);
            ++k;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
    // The division drops an odd last byte.
    return Utf8FromUnits(bytes.size() / 2, [&](size_t k) {
        // Without the unsigned casts a byte from 0x80 up could be sign-extended and spoil the
        // other half of the unit.
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     static_cast<unsigned char>(bytes[2 * k + 1]) << 8);
    });
}

std::string Utf16ToUtf8(std::u16string_view text) {
    return Utf8FromUnits(text.size(), [&](size_t k) { return static_cast<char32_t>(text[k]); });
}

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        // Length 0 marks a byte that cannot start a sequence: a continuation byte (0x80 to 0xBF)
        // or 0xF8 and above.
        const size_t length = lead < 0x80       ? 1
                              : lead >> 5 == 6  ? 2
                              : lead >> 4 == 14 ? 3
                              : lead >> 3 == 30 ? 4
                                                : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        // Must hold before the loop below reads the continuation bytes, or a sequence cut off by
        // the end of the text would be read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            c = c << 6 | (byte(i + k) & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            AppendUtf16Le(out, kReplacement);
            // Just one byte is skipped, so what follows a broken lead is read afresh: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        AppendUtf16Le(out, c);
        i += length;
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    const std::string bytes = Utf8ToUtf16Le(text);
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return out;
}

}  // namespace util
