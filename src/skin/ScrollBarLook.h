#pragma once

// The picture every skinned scroll bar is drawn from, "ScrollBar.bmp" in the skin folder: a
// grid of 18 x 18 cells, eight columns (up arrow, down arrow, vertical thumb, vertical track,
// left arrow, right arrow, horizontal thumb, horizontal track) by three rows (normal, hover,
// pressed). User-interface thread only.

#include <QImage>
#include <string>

#include "skin/ScrollBarGeometry.h"

class QPainter;

namespace skin {

constexpr int kScrollBarCell = 18;
constexpr int kScrollBarColumns = 8;
constexpr int kScrollBarRows = 3;

// What all bars of one program share (kept in the SkinContext).
struct ScrollBarShared {
    std::string ScrollBarBitmapPath;
    QImage ScrollBarBitmap;  // null while not loaded
    int AttachedCount = 0;

    void SetScrollBarBitmap(const std::string& path) { ScrollBarBitmapPath = path; }
    // Loads the picture when it is not loaded yet: an existing file whose name ends in
    // ".bmp" (any case) of at least 144 x 54 pixels. Returns whether a picture is loaded.
    bool EnsureBitmap();
    // Called as the last attached list goes: the picture is freed.
    void Release();
};

// The look of the part under the mouse: 0 normal, 1 hover, 2 pressed (the cell row).
struct BarPaintState {
    BarPart HotPart = BarPart::None;
    int HotState = 0;
};

// Draws every non-empty part of the bar from `bitmap` (smoothly stretched). A thumb longer
// than 17 pixels keeps its 4-pixel ends and stretches the 10 pixels between them.
void PaintBar(QPainter& painter, const QImage& bitmap, const BarGeometry& g,
              const BarPaintState& state);

}  // namespace skin
