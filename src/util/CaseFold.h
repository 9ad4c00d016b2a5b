#pragma once

#include <cstdint>
#include <string_view>

namespace util {

// The simple case folding of one code point (Unicode 14): 'Ä' → 'ä', 'Σ' → 'σ', 'Ж' → 'ж';
// anything without a one-character folding comes back as it is. No locale is consulted.
[[nodiscard]] char32_t FoldCase(char32_t c);

// UTF-16 texts equal when case is disregarded, for every script (surrogate pairs folded as
// one character; a lone surrogate only matches itself).
[[nodiscard]] bool EqualNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace util
