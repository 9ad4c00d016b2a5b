/*
 * Loads the shared scroll-bar picture and draws a measured bar from it, one cell for each part.
 * EnsureBitmap has to succeed before there is anything to paint, and after Release the next
 * EnsureBitmap reads the file again. Painting keeps no state of its own: the part and the bar's
 * direction pick the column, the mouse state picks the row.
 */
#include "skin/ScrollBarLook.h"

#include <QFileInfo>
#include <QPainter>

#include "skin/SkinImage.h"

namespace skin {

bool ScrollBarShared::EnsureBitmap() {
    // A loaded picture stays in use even when the path changes afterwards. A failed load leaves it
    // null, so the next call tries the file again.
    if (!ScrollBarBitmap.isNull()) return true;
    const QString path = QString::fromStdString(ScrollBarBitmapPath);
    if (!path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) || !QFileInfo(path).isFile())
        return false;
    QImage image = LoadSkinImage(ScrollBarBitmapPath);
    // A null picture has size 0 and is turned away here too.
    if (image.width() < kScrollBarCell * kScrollBarColumns ||
        image.height() < kScrollBarCell * kScrollBarRows)
        return false;
    ScrollBarBitmap = std::move(image);
    return true;
}

void ScrollBarShared::Release() {
    ScrollBarBitmap = QImage();
}

namespace {

int ColumnOf(BarPart part, bool vertical) {
    constexpr int kColumns[kBarParts] = {0, 3, 2, 3,
                                         1};  // by part: arrow, track, thumb, track, arrow
    // Both page areas share the track cell: column 3 on a vertical bar, 3 + 4 = 7 on a horizontal
    // one.
    return kColumns[static_cast<int>(part)] + (vertical ? 0 : 4);
}

// Source and target spans along the bar for a thumb cut in three.
struct Slice {
    int from, length, to, toLength;
};

void DrawThumb(QPainter& p, const QImage& bitmap, const QRectF& cell, const QRect& target,
               bool vertical) {
    const int length = vertical ? target.height() : target.width();
    const int start = vertical ? target.top() : target.left();
    // For a thumb 30 pixels long the middle 10 pixels of the cell stretch to 30 - 8 = 22, while
    // the ends stay at 4.
    const Slice slices[3] = {
        {0, 4, start, 4}, {4, 10, start + 4, length - 8}, {14, 4, start + length - 4, 4}};
    for (const Slice& s : slices) {
        const QRectF from = vertical
                                ? QRectF(cell.left(), cell.top() + s.from, cell.width(), s.length)
                                : QRectF(cell.left() + s.from, cell.top(), s.length, cell.height());
        const QRectF to = vertical ? QRectF(target.left(), s.to, target.width(), s.toLength)
                                   : QRectF(s.to, target.top(), s.toLength, target.height());
        p.drawImage(to, bitmap, from);
    }
}

}  // namespace

void PaintBar(QPainter& painter, const QImage& bitmap, const BarGeometry& g,
              const BarPaintState& state) {
    if (bitmap.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int i = 0; i < kBarParts; ++i) {
        const QRect& target = g.parts[static_cast<size_t>(i)];
        if (target.isEmpty()) continue;
        const auto part = static_cast<BarPart>(i);
        // HotPart None matches no index of this loop, so every part then takes row 0.
        const int row = part == state.HotPart ? state.HotState : 0;
        const QRectF cell(ColumnOf(part, g.vertical) * kScrollBarCell, row * kScrollBarCell,
                          kScrollBarCell, kScrollBarCell);
        const int length = g.vertical ? target.height() : target.width();
        if (part == BarPart::Thumb && length > 17)
            DrawThumb(painter, bitmap, cell, target, g.vertical);
        else
            painter.drawImage(QRectF(target), bitmap, cell);
    }
    painter.restore();
}

}  // namespace skin
