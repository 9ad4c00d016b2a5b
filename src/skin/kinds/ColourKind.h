#pragma once

#include "skin/kinds/ElementKind.h"

namespace skin {

// The colour a swatch or a tinted area shows. SetElementColor sets it on either kind, and it
// stays when an element turns from the one into the other.
class ColourKind : public ElementKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkSwatch || kind == TSkinButtonKind::bkTint;
    }

    TColor FillColor = 0;  // a swatch shows none for kNoColor
    bool Rainbow = false;  // a swatch shows the hue band instead; a tint only keeps the flag
    int TintAlpha = -1;    // a tint's strength 0..255, any other value blends with 100

    void takeColourOf(const ColourKind& other) {
        FillColor = other.FillColor;
        Rainbow = other.Rainbow;
        TintAlpha = other.TintAlpha;
    }
};

}  // namespace skin
