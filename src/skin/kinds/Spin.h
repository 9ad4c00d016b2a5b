#pragma once

#include <QString>

#include "skin/kinds/ElementKind.h"

namespace skin {

// A number with +1 and -1 parts: the number on the left, +1 above -1 on the right. A click
// on a step part changes the value within the range and fires; a click on the number fires
// with SpinTextClicked set.
class Spin : public ElementKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkSpin;
    }
    [[nodiscard]] TSkinButtonKind Kind() const override { return TSkinButtonKind::bkSpin; }
    bool drawBackground(TSkin& skin, const TSkinButton& b) const override;
    [[nodiscard]] CaptionPlacement captionPlacement() const override {
        return CaptionPlacement::Centred;
    }
    bool updateParts(TSkinButton& b, int x, int y, bool buttonDown, bool active) override;
    bool takeClick(TSkin& skin, TSkinButton& b, QPoint mouse, bool buttonDown,
                   bool active) override;

    // The range, and the parts laid out over the element's hit area (the caption rectangle
    // becomes the number part when it spans the whole element). Centres the caption.
    void setUp(TSkinButton& b, int min, int max, bool showNumber);
    // The value clamped into the range; the caption becomes its number, or `text` without
    // SpinShowNumber. Nothing is redrawn.
    void storeValue(TSkinButton& b, int value, const QString& text);

    int SpinMin = -1;
    int SpinMax = -1;
    int SpinValue = -1;
    bool SpinShowNumber = true;
    bool SpinTextClicked = false;  // the click being dispatched was on the number
    HitRegion SpinTextPart;
    HitRegion SpinUpPart;
    HitRegion SpinDownPart;
};

}  // namespace skin
