/*
 * Splits one element line into a name, a kind text and up to eight integers, reading left to right
 * and stopping at the first part that does not fit. What was read before that point is kept.
 * "Ok,B,10,20" gives the name "Ok", the kind text "B," with its comma, x 10 and y 20.
 */
#include "skin/SkinIni.h"

#include <climits>
#include <cstdint>
#include <iterator>

namespace skin {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// "%d": leading blanks, an optional sign, at least one digit. Values beyond the int range
// saturate (the C library leaves them undefined).
bool ScanInt(std::string_view s, size_t& pos, int& out) {
    size_t p = pos;
    while (p < s.size() && IsSpace(s[p])) ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) {
        negative = s[p] == '-';
        ++p;
    }
    if (p >= s.size() || !IsDigit(s[p])) return false;
    int64_t value = 0;
    for (; p < s.size() && IsDigit(s[p]); ++p) {
        value = value * 10 + (s[p] - '0');
        // Held at one above INT_MAX, so any number of digits fits in 64 bits and INT_MIN can still
        // be reached: "-3000000000" ends as -2147483648, "3000000000" as 2147483647.
        if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    out = static_cast<int>(value);
    pos = p;
    return true;
}

}  // namespace

ElementLine ScanElementLine(std::string_view s) {
    ElementLine line;
    size_t pos = 0;
    // %[^,] needs at least one character.
    while (pos < s.size() && s[pos] != ',') ++pos;
    if (pos == 0) return line;
    line.name.assign(s.substr(0, pos));
    if (pos >= s.size()) return line;
    ++pos;  // the comma
    const size_t kindStart = pos;
    while (pos < s.size() && !IsDigit(s[pos])) ++pos;
    line.kindText.assign(s.substr(kindStart, pos - kindStart));
    line.fits =
        line.name.size() <= ElementLine::kMaxText && line.kindText.size() <= ElementLine::kMaxText;

    int* const fields[] = {&line.x,  &line.y,  &line.w,  &line.h,
                           &line.e1, &line.e2, &line.e3, &line.e4};
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            if (pos >= s.size() || s[pos] != ',') break;
            ++pos;
        }
        // A failed scan leaves the field and `pos` untouched, so this field and those after it
        // keep their initial values.
        if (!ScanInt(s, pos, *fields[i])) break;
    }
    return line;
}

}  // namespace skin
