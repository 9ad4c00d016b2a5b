/*
 * Paints the small pictures of the event list with QPainter and hands them out by display kind.
 * Each painting function starts from a transparent image and returns it finished. The two lookups
 * keep the results in function-local statics, so painting happens on the first call and later
 * calls only choose a picture. The references they return stay valid until the program ends.
 */
#include "ui/macro/MacroIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace ui::macrowin {

namespace {

const QColor kInk(0xb4, 0xb9, 0xc3);
const QColor kAccent(0xe0, 0x3a, 0x3a);

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without the fill the icons would show noise around
    // their shapes.
    image.fill(Qt::transparent);
    return image;
}

QImage Keyboard() {
    QImage image = Blank({36, 20});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.2));
    p.drawRoundedRect(QRectF(5.5, 4.5, 25, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Two rows of six keys, each 2 x 2, with a step of 4 across and 3 down: x runs from 8 to 28, y
    // is 7 and then 10.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col) p.drawRect(8 + col * 4, 7 + row * 3, 2, 2);
    p.drawRect(12, 13, 12, 1);
    return image;
}

QImage Mouse() {
    QImage image = Blank({36, 20});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.2));
    p.drawRoundedRect(QRectF(13.5, 2.5, 9, 15), 4.5, 4.5);
    p.drawLine(QPointF(18, 3), QPointF(18, 8));
    return image;
}

QImage Clock(QSize size, double inset) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The face is the largest centred square left inside the inset. A 36 x 20 image with inset 2.5
    // gives side 15 at (10.5, 2.5); 17 x 17 with 1.5 gives side 14 at (1.5, 1.5).
    const double side = std::min(size.width(), size.height()) - 2 * inset;
    const QRectF face((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    p.setPen(QPen(kInk, 1.2));
    p.drawEllipse(face);
    const QPointF centre = face.center();
    // The y axis grows downward, so the negative offset points this hand up.
    p.drawLine(centre, centre + QPointF(0, -face.height() * 0.32));
    p.drawLine(centre, centre + QPointF(face.width() * 0.26, 0));
    return image;
}

// Which way an action's arrow points: a press goes down, a release comes up.
enum class Way { Down, Up };

QImage Arrow(Way way) {
    const bool down = way == Way::Down;
    QImage image = Blank({16, 16});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(down ? kAccent : kInk);
    QPainterPath path;
    if (down) {
        path.addRect(6, 2, 4, 6);
        // The head is left open at its last point: filling a path closes each part of it, so no
        // line back is needed.
        path.moveTo(2.5, 8);
        path.lineTo(13.5, 8);
        path.lineTo(8, 14);
    } else {
        path.addRect(6, 8, 4, 6);
        path.moveTo(2.5, 8);
        path.lineTo(13.5, 8);
        path.lineTo(8, 2);
    }
    path.setFillRule(Qt::WindingFill);
    p.drawPath(path);
    return image;
}

}  // namespace

const QImage& DeviceIcon(int kind) {
    // The order is keyboard, clock, mouse, and the switch below maps the kinds to it; press and
    // release of one device share a picture.
    static const std::array<QImage, 3> icons = {Keyboard(), Clock({36, 20}, 2.5), Mouse()};
    static const QImage none;
    switch (kind) {
        case 0:
        case 1:
            return icons[0];
        case 2:
            return icons[1];
        case 3:
        case 4:
            return icons[2];
        default:
            return none;
    }
}

const QImage& ActionIcon(int kind) {
    static const std::array<QImage, 3> icons = {Arrow(Way::Down), Arrow(Way::Up),
                                                Clock({17, 17}, 1.5)};
    // Gives unknown kinds something to refer to, so callers can test isNull instead of a pointer.
    static const QImage none;
    switch (kind) {
        case 0:
        case 3:
            return icons[0];
        case 1:
        case 4:
            return icons[1];
        case 2:
            return icons[2];
        default:
            return none;
    }
}

}  // namespace ui::macrowin
