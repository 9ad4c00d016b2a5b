#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "skin/SkinTypes.h"

namespace skin {

class TSkin;

// The few colours the windows give their captions.
namespace colours {
constexpr TColor kGrey = 0x808080;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kDark = 0x4B4B4B;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kYellow = 0x00FFFF;
}  // namespace colours

// How a window sets up one caption: its alignment, size and colours (normal, over, down,
// disabled; kNoColor leaves that state's colour to the element). A label only shows its
// caption: it takes no mouse; `fitHitArea` makes only its laid-out text the hit area.
struct CaptionLook {
    bool label = false;
    bool wraps = false;
    bool fitHitArea = false;
    CaptionAlign align = CaptionAlign::Centre;
    int size = 8;
    std::array<TColor, 4> colours{kNoColor, kNoColor, kNoColor, kNoColor};
    bool bold = true;
};

[[nodiscard]] constexpr std::array<TColor, 4> SameColour(TColor c) {
    return {c, c, c, c};
}

// A caption-only element in one colour.
[[nodiscard]] constexpr CaptionLook Label(CaptionAlign align, int size, TColor colour,
                                          bool wraps = false) {
    return {
        .label = true, .wraps = wraps, .align = align, .size = size, .colours = SameColour(colour)};
}

// A clickable element with a colour per state.
[[nodiscard]] constexpr CaptionLook Clickable(CaptionAlign align, int size,
                                              std::array<TColor, 4> colours) {
    return {.align = align, .size = size, .colours = colours};
}

// Gives the element `name` of `skin` its look and text (an unknown name does nothing).
void ApplyLook(TSkin& skin, std::string_view name, const CaptionLook& look, const QString& text);

}  // namespace skin
