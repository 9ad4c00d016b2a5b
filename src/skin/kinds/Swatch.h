#pragma once

#include "skin/kinds/ColourKind.h"

namespace skin {

// A colour swatch: over its caption, the caption rectangle shows FillColor, or the hue band,
// or (TintWhite) FillColor in place of its near-white pixels.
class Swatch : public ColourKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkSwatch;
    }
    [[nodiscard]] TSkinButtonKind Kind() const override { return TSkinButtonKind::bkSwatch; }
    void drawOverlay(TSkin& skin, const TSkinButton& b) const override;

    bool TintWhite = false;
};

}  // namespace skin
