// The scroll-bar picture of the list boxes: 18 x 18 cells, eight columns (up arrow, down arrow,
// vertical thumb, vertical track, left arrow, right arrow, horizontal thumb, horizontal track)
// by three rows (normal, hover, pressed). Thumbs are cut in three along their length (4-px
// ends, a stretched middle), so their caps stay within 4 pixels and the middle is uniform.
#include <QPolygonF>

#include "skingen/SkinWindow.h"

namespace skingen {

namespace {

constexpr int kCell = 18;

void arrowCell(QPainter& p, const QRect& cell, int row, bool vertical, bool flip) {
    const QColor backs[3] = {QColor(0x1c, 0x1d, 0x22), QColor(0x2a, 0x2b, 0x32), palette::kAccent};
    const QColor glyphs[3] = {palette::kGlyph, palette::kGlyphHot, QColor(0xf4, 0xf4, 0xf4)};
    p.fillRect(cell, backs[row]);
    p.fillRect(cell.adjusted(0, 0, 0, -(kCell - 1)), palette::kEdge);
    p.fillRect(cell.adjusted(0, kCell - 1, 0, 0), palette::kShadow);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(glyphs[row]);
    const QPointF c = QRectF(cell).center();
    const double d = flip ? 1 : -1;
    QPolygonF tri;
    if (vertical)
        tri << QPointF(c.x(), c.y() + 3.5 * d) << QPointF(c.x() - 4.5, c.y() - 2.5 * d)
            << QPointF(c.x() + 4.5, c.y() - 2.5 * d);
    else
        tri << QPointF(c.x() + 3.5 * d, c.y()) << QPointF(c.x() - 2.5 * d, c.y() - 4.5)
            << QPointF(c.x() - 2.5 * d, c.y() + 4.5);
    p.drawPolygon(tri);
    p.restore();
}

void trackCell(QPainter& p, const QRect& cell, int row, bool vertical) {
    const QColor fills[3] = {QColor(0x13, 0x14, 0x17), QColor(0x17, 0x18, 0x1c),
                             QColor(0x22, 0x10, 0x13)};
    p.fillRect(cell, fills[row]);
    // Side lines run along the bar so stretching keeps them crisp.
    if (vertical) {
        p.fillRect(QRect(cell.left(), cell.top(), 1, kCell), palette::kShadow);
        p.fillRect(QRect(cell.right(), cell.top(), 1, kCell), QColor(0x22, 0x23, 0x28));
    } else {
        p.fillRect(QRect(cell.left(), cell.top(), kCell, 1), palette::kShadow);
        p.fillRect(QRect(cell.left(), cell.bottom(), kCell, 1), QColor(0x22, 0x23, 0x28));
    }
}

void thumbCell(QPainter& p, const QRect& cell, int row, bool vertical) {
    trackCell(p, cell, 0, vertical);
    const QColor fills[3] = {QColor(0x3c, 0x3d, 0x45), QColor(0x5a, 0x5b, 0x64), palette::kAccent};
    const QColor edges[3] = {QColor(0x4c, 0x4d, 0x56), QColor(0x70, 0x71, 0x7a),
                             palette::kAccentLight};
    const QRect body = vertical ? cell.adjusted(4, 1, -4, -1) : cell.adjusted(1, 4, -1, -4);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(edges[row], 1));
    p.setBrush(fills[row]);
    p.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.restore();
}

}  // namespace

bool writeScrollBar(const QString& dir) {
    QImage image = newPicture(QSize(8 * kCell, 3 * kCell), palette::kBack);
    {
        QPainter p(&image);
        for (int row = 0; row < 3; ++row) {
            auto cell = [&](int col) { return QRect(col * kCell, row * kCell, kCell, kCell); };
            arrowCell(p, cell(0), row, true, false);
            arrowCell(p, cell(1), row, true, true);
            thumbCell(p, cell(2), row, true);
            trackCell(p, cell(3), row, true);
            arrowCell(p, cell(4), row, false, false);
            arrowCell(p, cell(5), row, false, true);
            thumbCell(p, cell(6), row, false);
            trackCell(p, cell(7), row, false);
        }
    }
    return writeBmp(image, dir + "/ScrollBar.bmp");
}

}  // namespace skingen
