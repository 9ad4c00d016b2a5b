#include "util/Text.h"

namespace util {
namespace {

template <typename String>
String EscapeCaption(const String& text) {
    using Char = typename String::value_type;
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

}  // namespace util
