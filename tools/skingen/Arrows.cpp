// The eight arrow pictures that serve as slider thumbs. Each is a plain triangle on a magenta
// background; the program reads the see-through colour from one background pixel of each
// (left middle for up, right middle for down, top middle for left, bottom middle for right),
// so the triangles never reach those pixels.
#include <QPolygon>

#include "skingen/SkinWindow.h"

namespace skingen {

namespace {

enum class Direction { Up, Down, Left, Right };

constexpr QColor kArrowKey{255, 0, 255};

QImage arrow(Direction d, bool enabled) {
    const bool vertical = d == Direction::Up || d == Direction::Down;
    const QSize size = vertical ? QSize(13, 12) : QSize(12, 13);
    QImage image = newPicture(size, kArrowKey);
    const int w = size.width() - 1, h = size.height() - 1;
    QPolygon tri;
    switch (d) {
        case Direction::Up:
            tri << QPoint(w / 2, 0) << QPoint(w, h) << QPoint(0, h);
            break;
        case Direction::Down:
            tri << QPoint(0, 0) << QPoint(w, 0) << QPoint(w / 2, h);
            break;
        case Direction::Left:
            tri << QPoint(0, h / 2) << QPoint(w, 0) << QPoint(w, h);
            break;
        case Direction::Right:
            tri << QPoint(0, 0) << QPoint(w, h / 2) << QPoint(0, h);
            break;
    }
    QPainter p(&image);
    // No smoothing: blended edge pixels would show as a pink fringe around the thumb.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A light thumb with a red rim reads on both the empty groove and its red fill.
    p.setPen(enabled ? palette::kAccent : QColor(0x62, 0x63, 0x6a));
    p.setBrush(enabled ? QColor(0xe6, 0xe6, 0xea) : QColor(0x44, 0x45, 0x4c));
    p.drawPolygon(tri);
    return image;
}

}  // namespace

bool writeArrows(const QString& dir) {
    static constexpr struct {
        const char* name;
        Direction direction;
    } kArrows[] = {{"up", Direction::Up},
                   {"down", Direction::Down},
                   {"left", Direction::Left},
                   {"right", Direction::Right}};
    for (const auto& a : kArrows) {
        const QString stem = dir + "/scroll_arrow_" + a.name;
        if (!writeBmp(arrow(a.direction, true), stem + ".bmp") ||
            !writeBmp(arrow(a.direction, false), stem + "_dis.bmp"))
            return false;
    }
    return true;
}

}  // namespace skingen
