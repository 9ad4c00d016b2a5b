#pragma once

#include <QImage>
#include <QPoint>
#include <algorithm>

#include "skin/SkinButton.h"

namespace skin {

class TSkin;

// Where DrawCaption puts an element's caption.
enum class CaptionPlacement : uint8_t {
    Aligned,   // in CaptionRect, as Alignment says
    Centred,   // centred in CaptionRect on one line
    Outlined,  // centred in the hit area, outlined in the inverse colour
};

// When DrawButton paints an element.
enum class DrawRule : uint8_t {
    WhenShown,  // Visible, or hidden with DrawHidden
    Always,     // hidden too
    Never,      // the kind paints itself
};

// What a kind adds to an element: its own data and its drawing, mouse and click rules. An
// element holds at most one kind object; push buttons and toggles hold none.
//
// Kinds are a virtual interface behind a pointer rather than a std::variant: each kind keeps
// its rules beside its data in its own file, the engine asks the same few questions of
// whichever kind an element has instead of visiting all six at every step, and
// SkinButton.h needs none of the kinds. Plain buttons, most elements of a skin, pay a null
// test.
//
// All hooks run on the user-interface thread, from the skin's drawing and mouse routines.
class ElementKind {
public:
    ElementKind() = default;
    virtual ~ElementKind() = default;
    ElementKind(const ElementKind&) = delete;
    ElementKind& operator=(const ElementKind&) = delete;

    [[nodiscard]] virtual TSkinButtonKind Kind() const = 0;

    // --- drawing (DrawButton)
    [[nodiscard]] virtual DrawRule drawRule() const { return DrawRule::WhenShown; }
    // Paints the element's area; false leaves it to be copied from its state picture like a
    // push button's.
    virtual bool drawBackground(TSkin& /*skin*/, const TSkinButton& /*b*/) const { return false; }
    [[nodiscard]] virtual CaptionPlacement captionPlacement() const {
        return CaptionPlacement::Aligned;
    }
    // Paints over the caption.
    virtual void drawOverlay(TSkin& /*skin*/, const TSkinButton& /*b*/) const {}
    // Paints over the linked label's area after it is copied from its state picture, before
    // the label's caption.
    virtual void drawLinkedArea(TSkin& /*skin*/, const TSkinButton& /*b*/,
                                const SkinRect& /*area*/) const {}

    // --- mouse
    // Updates the kind's own parts after the element's Main; true when anything changed.
    virtual bool updateParts(TSkinButton& /*b*/, int /*x*/, int /*y*/, bool /*buttonDown*/,
                             bool /*active*/) {
        return false;
    }
    // Takes a completed click on the element (`mouse`: the point of the last mouse update);
    // true when OnClick is to be called.
    virtual bool takeClick(TSkin& /*skin*/, TSkinButton& /*b*/, QPoint /*mouse*/,
                           bool /*buttonDown*/, bool /*active*/) {
        return true;
    }

protected:
    // What a kind may do to the skin that owns its element: draw on its surface, with the
    // skin's own routines or pixel by pixel, and have it shown.
    [[nodiscard]] static QImage& surfaceOf(TSkin& skin);
    // Marks the surface as drawn on, to be shown at the next Refresh.
    static void markDrawn(TSkin& skin);
    [[nodiscard]] static const QImage* stateImage(const TSkin& skin, const TSkinButton& b,
                                                  const HitRegion& region);
    // Copies `rect` of a state picture (null: nothing) onto the surface.
    static void copyStateArea(TSkin& skin, const QImage* image, const SkinRect& rect);
    // Draws the element and refreshes the skin.
    static void redraw(TSkin& skin, TSkinButton& b);
};

// Helpers of the kinds.

// v kept within lo..hi; lo when lo > hi (std::clamp would be undefined there).
[[nodiscard]] inline int ClampInto(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

// The part of `r` that lies on `image`.
[[nodiscard]] inline SkinRect ClipTo(const SkinRect& r, const QImage& image) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, image.width()),
            std::min(r.bottom, image.height())};
}

// A region at `r` with no mouse state.
inline void ResetRegion(HitRegion& region, const SkinRect& r) {
    region = HitRegion{};
    region.setRect(r);
}

// The image, or null when it is not loaded (CopyStateArea then draws nothing).
[[nodiscard]] inline const QImage* OrNull(const QImage& image) {
    return image.isNull() ? nullptr : &image;
}

}  // namespace skin
