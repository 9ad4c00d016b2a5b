/*
 * Turns a list's scroll state and a bar's size into part rectangles, and mouse points back into
 * parts or scroll positions. MeasureBar comes first: hit testing and dragging read the geometry it
 * returns. Nothing is kept between calls, so a bar must be measured again when its size or scroll
 * state changes.
 */
#include "skin/ScrollBarGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace skin {

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // The product is formed in 64 bits and half the divisor is added to its magnitude, so halves
    // round away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
    const int64_t num = static_cast<int64_t>(a) * b;
    const int64_t half = std::abs(static_cast<int64_t>(c)) / 2;
    const bool negative = (num < 0) != (c < 0);
    const int64_t q = (std::abs(num) + half) / std::abs(static_cast<int64_t>(c));
    return static_cast<int>(negative ? -q : q);
}

namespace {

// A span along the bar as a rectangle across its whole thickness.
QRect Span(const QRect& bar, bool vertical, int from, int length) {
    if (length <= 0) return {};
    return vertical ? QRect(bar.left(), from, bar.width(), length)
                    : QRect(from, bar.top(), length, bar.height());
}

}  // namespace

BarGeometry MeasureBar(const ScrollInfo& info, QSize size, bool vertical) {
    BarGeometry g;
    g.vertical = vertical;
    g.bar = QRect(QPoint(0, 0), size);
    const int length = vertical ? size.height() : size.width();
    const int thickness = vertical ? size.width() : size.height();
    const int arrow = std::min(thickness, length / 2);
    g.trackStart = arrow;
    g.trackLength = std::max(0, length - 2 * arrow);

    // Room 0 still scrolls, because the last position is then min + 1. Below 0 the page covers the
    // whole range.
    const int64_t room = static_cast<int64_t>(info.max) - info.min - info.page;
    if (room >= 0 && room < std::numeric_limits<int32_t>::max()) {
        g.thumbLength = MulDiv(g.trackLength, info.page, info.max - info.min + 1);
        // With min 0, max 99, page 10 and a 100-pixel track the thumb is 10 long; at the last
        // position, 90, the offset is 90 * 90 / 90 = 90, so the thumb ends exactly where the track
        // does.
        const int offset = MulDiv(info.trackPos - info.min, g.trackLength - g.thumbLength,
                                  info.max - info.page - info.min + 1);
        g.parts[2] = Span(g.bar, vertical, g.trackStart + offset, g.thumbLength);
    } else {
        g.thumbLength = g.trackLength;
        g.parts[2] = Span(g.bar, vertical, g.trackStart, g.trackLength);
    }
    // A thumb that rounds to zero length has an empty rectangle with no usable position; the whole
    // track then becomes the PageDown part.
    const int thumbStart =
        g.parts[2].isEmpty() ? g.trackStart : (vertical ? g.parts[2].top() : g.parts[2].left());
    const int thumbEnd = thumbStart + (g.parts[2].isEmpty() ? 0 : g.thumbLength);
    const int trackEnd = g.trackStart + g.trackLength;
    g.parts[0] = Span(g.bar, vertical, 0, arrow);
    g.parts[1] = Span(g.bar, vertical, g.trackStart, thumbStart - g.trackStart);
    g.parts[3] = Span(g.bar, vertical, thumbEnd, trackEnd - thumbEnd);
    g.parts[4] = Span(g.bar, vertical, trackEnd, arrow);
    return g;
}

BarPart HitTest(const BarGeometry& g, QPoint p) {
    if (!g.bar.contains(p)) return BarPart::None;
    for (BarPart part : {BarPart::LineUp, BarPart::LineDown, BarPart::PageUp, BarPart::PageDown})
        if (g.parts[static_cast<int>(part)].contains(p)) return part;
    return BarPart::Thumb;
}

bool InDragArea(const BarGeometry& g, QPoint mouse) {
    const QRect area =
        g.vertical ? g.bar.adjusted(-120, -30, 120, 30) : g.bar.adjusted(-30, -120, 30, 120);
    return area.contains(mouse);
}

int DragPosition(const ScrollInfo& info, const BarGeometry& g, const ThumbDrag& drag,
                 QPoint mouse) {
    if (!InDragArea(g, mouse)) return drag.startPos;
    const int coord = g.vertical ? mouse.y() : mouse.x();
    // A thumb as long as its track cannot move; MulDiv's -1 would nudge the list by a line.
    const int free = g.trackLength - g.thumbLength;
    const int moved =
        free > 0 ? MulDiv(coord - drag.startCoord, info.max - info.page - info.min + 1, free) : 0;
    // With a page larger than the range the last position would fall below min, and std::clamp
    // needs ordered bounds.
    const int last = std::max(info.min, info.max - info.page + 1);
    return std::clamp(drag.startPos + moved, info.min, last);
}

}  // namespace skin
