#pragma once

#include "skin/kinds/ColourKind.h"

namespace skin {

// A tinted area: the dark pixels of the element (and of its linked label) are blended toward
// FillColor with strength TintAlpha. The keys of the keyboard picture are tints; a hidden key
// still shows its colour.
class Tint : public ColourKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkTint;
    }
    [[nodiscard]] TSkinButtonKind Kind() const override { return TSkinButtonKind::bkTint; }
    [[nodiscard]] DrawRule drawRule() const override { return DrawRule::Always; }
    void drawOverlay(TSkin& skin, const TSkinButton& b) const override;
    void drawLinkedArea(TSkin& skin, const TSkinButton& b, const SkinRect& area) const override;

private:
    void tintArea(TSkin& skin, const SkinRect& area) const;
};

}  // namespace skin
