/*
 * Turns mouse positions into a value within a range, and the value back into a place on the track,
 * and paints the result. setUp stores the options and both regions, and its closing setPos places
 * the thumb. During a drag updateParts leaves SliderPos alone: it moves the thumb and notes in
 * DragChanged that the value under the mouse differs. takeClick then takes that value over and, on
 * release, snaps the thumb to it. ThumbX and ThumbY hold the place even without a thumb picture,
 * and drawBackground ends the fill there.
 */
#include "skin/kinds/Slider.h"

#include <cmath>
#include <cstdint>

#include "skin/Skin.h"

namespace skin {

void Slider::setUp(const TSkin& skin, TSkinButton& b, const SliderSetup& options) {
    const SkinRect track = b.Main.rect();
    const bool wide = b.Rect.width() >= b.Rect.height();
    const ArrowDirection arrow =
        wide ? (options.flipArrow ? ArrowDirection::Down : ArrowDirection::Up)
             : (options.flipArrow ? ArrowDirection::Right : ArrowDirection::Left);
    const QImage& image = skin.arrowImages()[ArrowIndex(arrow)];
    const int tw = image.isNull() ? 0 : image.width();
    const int th = image.isNull() ? 0 : image.height();

    SliderMin = options.min;
    SliderMax = options.max;
    SliderReversed = options.reversed;
    ThumbPatch = options.thumbPatch;
    DrawWhenDisabled = options.drawWhenDisabled;
    SliderVertical = track.height() > track.width();
    ThumbArrow = arrow;
    // The picture must fit the track in both directions. The clamping during a drag relies on
    // this, since its upper limit is the track's end minus the thumb's length.
    HasThumb =
        options.arrowThumb && tw > 0 && th > 0 && tw <= track.width() && th <= track.height();
    DragChanged = false;
    b.CapturedPart = nullptr;
    ResetRegion(TrackRegion, track);

    SkinRect thumb;
    // Only the size and the place across the track matter here; placeThumb works out the place
    // along it. Without a thumb picture the whole track is the thumb region, so a drag can start
    // anywhere on it.
    if (!HasThumb)
        thumb = track;
    else if (!SliderVertical && tw / 2 < track.width() && th <= track.height())
        thumb = {0, track.top, tw, track.top + th};
    else if (SliderVertical && tw <= track.width() && th / 2 < track.height())
        thumb = {track.left, 0, track.left + tw, th};
    ResetRegion(ThumbRegion, thumb);
    // Has to come last: placing the thumb reads the range, the direction flags and both regions
    // set above.
    setPos(options.value);
}

void Slider::setPos(int value) {
    SliderPos = ClampInto(value, SliderMin, SliderMax);
    placeThumb();
}

void Slider::placeThumb() {
    SkinRect t = ThumbRegion.rect();
    // An empty range leaves no thumb. The region also holds the thumb's size, so once emptied it
    // stays empty until setUp runs again.
    if (t.isEmpty() || SliderMin >= SliderMax) {
        ThumbRegion.setRect({});
        return;
    }
    const SkinRect track = TrackRegion.rect();
    // Mirrors the value within the range: with 0 to 100 reversed, 30 is placed where 70 would be.
    const int p = SliderReversed ? SliderMax + SliderMin - SliderPos : SliderPos;
    const int thumbLength = HasThumb ? (SliderVertical ? t.height() : t.width()) : 0;
    const int travel = (SliderVertical ? track.height() : track.width()) - thumbLength;
    // Widened to 64 bits before subtracting, as the distance between two ints may not fit in an
    // int.
    const double span = static_cast<double>(int64_t{SliderMax} - SliderMin);
    // Adding 0.5 before cutting off rounds to the nearest pixel. With a range of 0 to 200, a track
    // of 110 and a thumb of 10, travel is 100, and the value 51 gives 25.5 + 0.5, so 26 pixels.
    const int r = static_cast<int>(
        std::trunc(static_cast<double>(int64_t{p} - SliderMin) * (travel / span) + 0.5));
    if (SliderVertical) {
        ThumbX = track.left;
        // A tall track counts from its bottom end, so the smallest value has the thumb at the
        // bottom unless reversed.
        ThumbY = track.bottom - thumbLength - r;
        if (HasThumb) t = {t.left, ThumbY, t.right, ThumbY + t.height()};
    } else {
        ThumbX = track.left + r;
        ThumbY = t.top;
        if (HasThumb) t = {ThumbX, t.top, ThumbX + t.width(), t.bottom};
    }
    ThumbRegion.setRect(t);
}

// The thumb's half length is kept free at both ends of the track.
int Slider::valueAt(int x, int y) const {
    // The inverse of placeThumb, taking the point as the thumb's centre. On a track from 0 to 110
    // with a thumb of 10 and a range of 0 to 200, x = 31 lies 26 past the first reachable centre
    // and gives 52; placeThumb puts 52 back at left 26, centre 31.
    const SkinRect track = TrackRegion.rect();
    const SkinRect thumb = ThumbRegion.rect();
    const int half = HasThumb ? (SliderVertical ? thumb.height() : thumb.width()) / 2 : 0;
    int offset = 0;
    int length = 0;
    if (SliderVertical) {
        const int top = track.top + half;
        const int bottom = track.bottom - half;
        length = bottom - top;
        offset = bottom - ClampInto(y, top, bottom);
    } else {
        const int left = track.left + half;
        const int right = track.right - half;
        length = right - left;
        offset = ClampInto(x, left, right) - left;
    }
    // A thumb as long as the track leaves no travel; 1 avoids dividing by zero.
    if (length <= 0) length = 1;
    const double span = static_cast<double>(int64_t{SliderMax} - SliderMin);
    const int v = static_cast<int>(std::trunc(offset * (span / length) + 0.5));
    return SliderReversed ? SliderMax - v : SliderMin + v;
}

bool Slider::setFromPoint(TSkin& skin, TSkinButton& b, int x, int y, bool moveThumb) {
    if (SliderMin >= SliderMax) return false;
    const int value = ClampInto(valueAt(x, y), SliderMin, SliderMax);
    if (value == SliderPos) return false;
    SliderPos = value;
    // Without moveThumb the thumb keeps the place the mouse gave it, instead of jumping to the
    // nearest value's place in the middle of a drag.
    if (moveThumb) placeThumb();
    redraw(skin, b);
    return true;
}

bool Slider::drawBackground(TSkin& skin, const TSkinButton& b) const {
    if (!b.Visible) return false;
    copyStateArea(skin, OrNull(skin.normalImage()), b.Rect);
    const bool enabled = b.IsEffectivelyEnabled();
    if (!enabled && !DrawWhenDisabled) return true;
    const SkinRect track = TrackRegion.rect();
    const SkinRect thumb = ThumbRegion.rect();
    const SkinRect& patch = ThumbPatch;
    // The fill ends under the middle of the thumb, so its edge is covered by the arrow, or exactly
    // at the value's place when there is no thumb.
    if (patch.isEmpty()) {
        SkinRect fill = track;
        if (SliderVertical)
            fill.bottom = HasThumb ? thumb.top + thumb.height() / 2 : ThumbY;
        else
            fill.right = HasThumb ? thumb.left + thumb.width() / 2 : ThumbX;
        copyStateArea(skin, OrNull(skin.downImage()), fill);
    } else {
        const int tl = HasThumb ? thumb.left : ThumbX;
        const int tt = HasThumb ? thumb.top : ThumbY;
        // The patch is given for a thumb pointing up or left; mirrored for the others.
        const bool mirrored =
            ThumbArrow == ArrowDirection::Down || ThumbArrow == ArrowDirection::Right;
        // With the thumb's top at 50 and a patch top of 12, the patch starts at 62, or at 38 when
        // mirrored. Its height still runs downward from there.
        const int top = mirrored ? tt - patch.top : tt + patch.top;
        copyStateArea(skin, OrNull(skin.downImage()),
                      {tl + patch.left, top, tl + patch.right, top + patch.height()});
    }
    if (!HasThumb || thumb.isEmpty()) return true;
    size_t index = ArrowIndex(ThumbArrow, !enabled);
    if (skin.arrowImages()[index].isNull()) index = ArrowIndex(ThumbArrow);
    const QImage& arrow = skin.arrowImages()[index];
    if (arrow.isNull()) return true;
    const TColor key = skin.arrowKeyColors()[index];
    QImage& surface = surfaceOf(skin);
    // The disabled arrow may be smaller than the one that gave the thumb its size, so the area is
    // also limited to the picture before its pixels are read.
    const SkinRect r =
        ClipTo({thumb.left, thumb.top, std::min(thumb.right, thumb.left + arrow.width()),
                std::min(thumb.bottom, thumb.top + arrow.height())},
               surface);
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = r.left; x < r.right; ++x) {
            const QRgb p = arrow.pixel(x - thumb.left, y - thumb.top);
            // Pixels in the key colour are left out, which lets the track and fill show through
            // around the arrow.
            if (ToTColor(p) != key) row[x] = p;
        }
    }
    return true;
}

bool Slider::updateParts(TSkinButton& b, int x, int y, bool buttonDown, bool active) {
    HitRegion& thumb = ThumbRegion;
    if (thumb.Captured && buttonDown && active) {
        // Dragging: the thumb follows the mouse along the track, each new value is dispatched.
        const SkinRect track = TrackRegion.rect();
        SkinRect t = thumb.rect();
        const int oldX = ThumbX;
        const int oldY = ThumbY;
        if (HasThumb) {
            if (SliderVertical) {
                const int top = ClampInto(y - t.height() / 2, track.top, track.bottom - t.height());
                t = {t.left, top, t.right, top + t.height()};
                ThumbY = top;
            } else {
                const int left = ClampInto(x - t.width() / 2, track.left, track.right - t.width());
                t = {left, t.top, left + t.width(), t.bottom};
                ThumbX = left;
            }
            thumb.setRect(t);
        } else if (SliderVertical) {
            ThumbY = ClampInto(y, track.top, track.bottom);
        } else {
            ThumbX = ClampInto(x, track.left, track.right);
        }
        if (SliderMin < SliderMax && valueAt(x, y) != SliderPos) DragChanged = true;
        b.Main.Captured = true;
        b.Main.Clicked = DragChanged;
        b.CapturedPart = &thumb;
        return ThumbX != oldX || ThumbY != oldY;
    }
    if (thumb.Captured) {
        // Released (or the window lost focus): the thumb's click completes at its centre and
        // the thumb goes back to the place of the value.
        const SkinRect t = thumb.rect();
        b.UpdateRegion(thumb, t.left + t.width() / 2, t.top + t.height() / 2, buttonDown, active);
        // After a changed drag the thumb is left alone, because takeClick still has to read the
        // new value and snaps the thumb itself.
        if (!DragChanged) placeThumb();
        return true;
    }
    const bool thumbChanged = b.UpdateRegion(thumb, x, y, buttonDown, active);
    const bool trackChanged = b.UpdateRegion(TrackRegion, x, y, buttonDown, active);
    // The thumb lies on top of the track, so a change on the thumb takes the hot and pressed look
    // away from the track below.
    if (thumbChanged) {
        TrackRegion.Hot = false;
        TrackRegion.Pressed = false;
    }
    return thumbChanged || trackChanged;
}

bool Slider::takeClick(TSkin& skin, TSkinButton& b, QPoint mouse, bool buttonDown, bool active) {
    ThumbRegion.Clicked = false;
    bool changed = false;
    if (DragChanged) {
        DragChanged = false;
        const bool snap = !buttonDown || !active;
        changed = setFromPoint(skin, b, mouse.x(), mouse.y(), snap);
        // setFromPoint neither moves nor redraws anything when the value stayed the same, yet on
        // release the thumb may still stand between two values' places.
        if (!changed && snap) {
            placeThumb();
            redraw(skin, b);
        }
    } else if (TrackRegion.Clicked) {
        TrackRegion.Clicked = false;
        changed = setFromPoint(skin, b, mouse.x(), mouse.y(), true);
    }
    return changed;
}

}  // namespace skin
