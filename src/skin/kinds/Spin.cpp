/*
 * Splits an element into a number part and two step parts, and turns clicks on them into a clamped
 * value and its caption. setUp lays the parts out, updateParts tracks the mouse over each, and
 * takeClick consumes their Clicked flags, steps through storeValue and redraws. A click on the
 * number changes no value and is only reported through SpinTextClicked.
 */
#include "skin/kinds/Spin.h"

#include <cstdint>

#include "skin/Skin.h"

namespace skin {

void Spin::setUp(TSkinButton& b, int min, int max, bool showNumber) {
    SpinMin = min;
    SpinMax = max;
    SpinShowNumber = showNumber;
    b.Alignment = CaptionAlign::Centre;
    const SkinRect hit = b.Main.rect();
    SkinRect number = hit;
    if (b.CaptionRect.width() == b.Rect.width()) {
        // A caption as wide as the element leaves no room for the step parts, so 16 pixels are cut
        // off for them.
        number.right -= 16;
        b.CaptionRect = number;
    } else {
        number.right = b.CaptionRect.right;
    }
    // An odd height gives the spare row to the upper part: 21 rows split into 11 and 10.
    const int middle = hit.bottom - (hit.bottom - hit.top) / 2;
    ResetRegion(SpinTextPart, number);
    ResetRegion(SpinUpPart, {number.right, hit.top, hit.right, middle});
    ResetRegion(SpinDownPart, {number.right, middle, hit.right, hit.bottom});
    b.CapturedPart = nullptr;
}

void Spin::storeValue(TSkinButton& b, int value, const QString& text) {
    SpinValue = ClampInto(value, SpinMin, SpinMax);
    // Set directly: a spin's hit area is its parts, not a laid-out caption.
    b.Caption = SpinShowNumber ? QString::number(SpinValue) : text;
}

bool Spin::drawBackground(TSkin& skin, const TSkinButton& b) const {
    copyStateArea(skin, OrNull(skin.normalImage()), SpinTextPart.rect());
    copyStateArea(skin, stateImage(skin, b, SpinUpPart), SpinUpPart.rect());
    copyStateArea(skin, stateImage(skin, b, SpinDownPart), SpinDownPart.rect());
    return true;
}

bool Spin::updateParts(TSkinButton& b, int x, int y, bool buttonDown, bool active) {
    bool changed = b.UpdateRegion(SpinTextPart, x, y, buttonDown, active);
    // The call stands before the || so that it runs even when an earlier part has already changed.
    changed = b.UpdateRegion(SpinUpPart, x, y, buttonDown, active) || changed;
    changed = b.UpdateRegion(SpinDownPart, x, y, buttonDown, active) || changed;
    return changed;
}

bool Spin::takeClick(TSkin& skin, TSkinButton& b, QPoint, bool, bool) {
    const bool text = SpinTextPart.Clicked;
    const bool up = SpinUpPart.Clicked;
    const bool down = SpinDownPart.Clicked;
    SpinTextPart.Clicked = SpinUpPart.Clicked = SpinDownPart.Clicked = false;
    SpinTextClicked = false;
    if (text) {
        SpinTextClicked = true;
        return true;
    }
    // Computed in 64 bits, so a step at the end of the int range cannot overflow.
    if (up && int64_t{SpinValue} + 1 <= SpinMax) {
        storeValue(b, SpinValue + 1, QString());
    } else if (down && int64_t{SpinValue} - 1 >= SpinMin) {
        storeValue(b, SpinValue - 1, QString());
    } else {
        return false;
    }
    redraw(skin, b);
    return true;
}

}  // namespace skin
