#pragma once

#include "skin/kinds/ElementKind.h"

namespace skin {

// How SetSlider sets a slider up. Its thumb is one of the skin's arrow pictures: the up arrow
// on a track at least as wide as high, else the left arrow (with flipArrow: down, right).
struct SliderSetup {
    int min = 0;
    int max = 100;
    int value = 0;
    bool reversed = false;   // the value grows leftward, or downward on a tall track
    bool arrowThumb = true;  // false: no thumb picture, the fill alone shows the value
    bool flipArrow = false;
    // Left, top, right and bottom from the thumb's top-left corner: the part of the Down
    // picture shown instead of the fill up to the thumb. Empty: the fill.
    SkinRect thumbPatch{};
    bool drawWhenDisabled = false;  // fill and thumb drawn while disabled too
};

// A slider: the track from the Normal picture, the fill up to the value from the Down
// picture, and an arrow picture as thumb. A click on the track sets the value there; the
// thumb can be dragged, each new value firing once.
class Slider : public ElementKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkSlider;
    }
    [[nodiscard]] TSkinButtonKind Kind() const override { return TSkinButtonKind::bkSlider; }
    bool drawBackground(TSkin& skin, const TSkinButton& b) const override;
    bool updateParts(TSkinButton& b, int x, int y, bool buttonDown, bool active) override;
    bool takeClick(TSkin& skin, TSkinButton& b, QPoint mouse, bool buttonDown,
                   bool active) override;

    // Range, thumb and track from `options` and the skin's arrow pictures, then the value.
    // Nothing is redrawn.
    void setUp(const TSkin& skin, TSkinButton& b, const SliderSetup& options);
    // The value clamped into the range, with the thumb at its place. Nothing is redrawn.
    void setPos(int value);

    int SliderMin = -1;
    int SliderMax = -1;
    int SliderPos = -1;
    bool SliderReversed = false;
    bool SliderVertical = false;  // the track is taller than wide
    bool DrawWhenDisabled = false;
    bool HasThumb = true;  // an arrow picture is the thumb
    ArrowDirection ThumbArrow = ArrowDirection::Up;
    int ThumbX = 0;  // where the value lies along the track
    int ThumbY = 0;
    HitRegion ThumbRegion;
    bool DragChanged = false;  // the thumb was dragged to another value
    HitRegion TrackRegion;
    SkinRect ThumbPatch;

private:
    void placeThumb();
    [[nodiscard]] int valueAt(int x, int y) const;
    // Takes the value at (x, y); true (and redrawn) when it changed.
    bool setFromPoint(TSkin& skin, TSkinButton& b, int x, int y, bool moveThumb);
};

}  // namespace skin
