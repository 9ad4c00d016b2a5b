/*
 * Passes the element kinds' drawing requests on to the skin's own surface, dirty flag and
 * routines.
 */
#include "skin/kinds/ElementKind.h"

#include "skin/Skin.h"

namespace skin {

QImage& ElementKind::surfaceOf(TSkin& skin) {
    return skin.surface_;
}

// Writing pixels through surfaceOf sets no flag, so a kind that does so calls this too.
void ElementKind::markDrawn(TSkin& skin) {
    skin.dirty_ = true;
}

const QImage* ElementKind::stateImage(const TSkin& skin, const TSkinButton& b,
                                      const HitRegion& region) {
    return skin.ChooseStateImage(b, region);
}

void ElementKind::copyStateArea(TSkin& skin, const QImage* image, const SkinRect& rect) {
    skin.CopyStateArea(image, rect, 0, 0);
}

void ElementKind::redraw(TSkin& skin, TSkinButton& b) {
    skin.redraw(b);
}

}  // namespace skin
