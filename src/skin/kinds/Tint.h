#pragma once

#include <vector>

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
    // A run of pixels on one row that takes the colour.
    struct Span {
        int y;
        int x0;
        int x1;  // exclusive
    };
    // The runs of one area, found once per mask picture: tinting is then a straight blend.
    struct Spans {
        SkinRect area;
        qint64 maskKey = 0;
        std::vector<Span> runs;
    };
    void tintArea(TSkin& skin, const SkinRect& area) const;
    // The runs of `area` from the skin's ColorMask picture; null when the skin has none.
    [[nodiscard]] const std::vector<Span>* maskSpans(const TSkin& skin, const SkinRect& area) const;

    mutable std::vector<Spans> spans_;  // the element's own area and its linked one
};

}  // namespace skin
