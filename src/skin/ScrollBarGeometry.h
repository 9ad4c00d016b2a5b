#pragma once

// Where the parts of a skinned scroll bar lie, and the positions its mouse gestures ask for.
// Pure arithmetic on the list's scroll state; any thread.

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>

namespace skin {

// A list's scroll state in the classic form: positions run from min to max - page + 1;
// trackPos is where the thumb is drawn (it differs from pos while the thumb is dragged).
struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int trackPos = 0;
    bool operator==(const ScrollInfo&) const = default;
};

// The parts of a bar, start to end; the values index the part rectangles.
enum class BarPart : uint8_t {
    LineUp = 0,
    PageUp = 1,
    Thumb = 2,
    PageDown = 3,
    LineDown = 4,
    None = 5
};
constexpr int kBarParts = 5;

struct BarGeometry {
    bool vertical = true;
    QRect bar;                           // the whole bar, at (0, 0)
    std::array<QRect, kBarParts> parts;  // by BarPart; empty when the part has no room
    int trackStart = 0;                  // along the bar
    int trackLength = 0;
    int thumbLength = 0;
};

// Rounded a * b / c, or -1 when c is 0, as the classic MulDiv.
[[nodiscard]] int MulDiv(int a, int b, int c);

// The parts of a bar of `size` showing `info`. The arrows are as long as the bar is thick
// (each at most half the bar, as native bars shrink them). The thumb fills the track when
// there is nothing to scroll.
[[nodiscard]] BarGeometry MeasureBar(const ScrollInfo& info, QSize size, bool vertical);

// The first of the arrows, then the page areas, that holds `p`, else the thumb; None outside
// the bar.
[[nodiscard]] BarPart HitTest(const BarGeometry& g, QPoint p);

// The position a thumb drag asks for: the start position moved in proportion to how far the
// mouse went along the bar, clamped to the scroll range; the start position again once the
// mouse is more than 120 pixels beside the bar or 30 pixels beyond its ends (the thumb jumps
// back, as with native bars).
struct ThumbDrag {
    int startCoord = 0;  // mouse coordinate along the bar at the press
    int startPos = 0;    // scroll position at the press
};
// True while the mouse is close enough to the bar for a drag to count.
[[nodiscard]] bool InDragArea(const BarGeometry& g, QPoint mouse);
[[nodiscard]] int DragPosition(const ScrollInfo& info, const BarGeometry& g, const ThumbDrag& drag,
                               QPoint mouse);

}  // namespace skin
