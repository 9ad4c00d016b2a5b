// The device glyphs of the light sync dialog's tiles: outline drawings in 1.5-px strokes, with
// small solid parts (keys, ear cups, the fan's blades) so each kind reads at tile size.
#include <QPainterPath>
#include <QPen>

#include "skingen/Painter.h"

namespace skingen {

namespace {

// Offsets are whole design pixels from the centre c, with no scaling. The solid keys need their
// own pen and brush, so both are changed between save and restore, and the space bar after it gets
// the caller's stroke back.
void keyboard(QPainter& p, QPointF c, const QColor& colour) {
    p.drawRoundedRect(QRectF(c.x() - 12.5, c.y() - 7.5, 25, 15), 2.5, 2.5);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Keys are 2 px squares on a 4 px pitch. Adding row shifts the second row 1 px right, like a
    // real stagger: the first row starts at x - 9, the second at x - 8.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawRect(QRectF(c.x() - 9 + col * 4 + row, c.y() - 4.5 + row * 3.5, 2, 2));
    p.restore();
    p.drawLine(QPointF(c.x() - 5, c.y() + 4), QPointF(c.x() + 5, c.y() + 4));  // space bar
}

// Strokes only, so no colour is passed: the pen and the empty brush set by drawDeviceGlyph do it
// all. The corner radius is half the width, which rounds both ends fully. The curve ends at y - 4,
// so the button line at y - 3 meets straight sides.
void mouse(QPainter& p, QPointF c) {
    p.drawRoundedRect(QRectF(c.x() - 6.5, c.y() - 10.5, 13, 21), 6.5, 6.5);
    p.drawLine(QPointF(c.x() - 6.5, c.y() - 3), QPointF(c.x() + 6.5, c.y() - 3));
    p.drawLine(QPointF(c.x(), c.y() - 10.5), QPointF(c.x(), c.y() - 3));
}

void mousePad(QPainter& p, QPointF c, const QColor& colour) {
    p.drawRoundedRect(QRectF(c.x() - 12.5, c.y() - 8.5, 25, 17), 3, 3);
    // A small mouse resting on the pad.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(c.x() + 2, c.y() - 5, 7, 10), 3.5, 3.5);
    p.restore();
    p.drawLine(QPointF(c.x() - 9, c.y() + 4.5), QPointF(c.x() - 3, c.y() + 4.5));
}

void headset(QPainter& p, QPointF c, const QColor& colour) {
    // Qt counts arc angles in sixteenths of a degree, from three o'clock. The box is centred on y
    // - 1, so this upper half ends at x - 9 and x + 9 on that height, just where the two short
    // lines start.
    p.drawArc(QRectF(c.x() - 9, c.y() - 10, 18, 18), 0, 180 * 16);
    p.drawLine(QPointF(c.x() - 9, c.y() - 1), QPointF(c.x() - 9, c.y() + 1));
    p.drawLine(QPointF(c.x() + 9, c.y() - 1), QPointF(c.x() + 9, c.y() + 1));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(c.x() - 12, c.y() - 1, 6, 10), 2, 2);
    p.drawRoundedRect(QRectF(c.x() + 6, c.y() - 1, 6, 10), 2, 2);
    p.drawEllipse(QPointF(c.x() - 1, c.y() + 10), 1.6, 1.6);  // the microphone
    p.restore();
    // The boom comes after restore because it needs the stroke pen and no brush; with the brush
    // still set the open curve would be filled. It runs from inside the left cup to the
    // microphone's left edge.
    QPainterPath boom;
    boom.moveTo(c.x() - 9, c.y() + 8);
    boom.quadTo(c.x() - 8, c.y() + 10.5, c.x() - 2.5, c.y() + 10);
    p.drawPath(boom);
}

void speaker(QPainter& p, QPointF c) {
    p.drawRoundedRect(QRectF(c.x() - 7.5, c.y() - 11.5, 15, 23), 2, 2);
    p.drawEllipse(QPointF(c.x(), c.y() - 5.5), 2, 2);    // tweeter
    p.drawEllipse(QPointF(c.x(), c.y() + 4), 4.5, 4.5);  // woofer
}

void chassis(QPainter& p, QPointF c, const QColor& colour) {
    p.drawRoundedRect(QRectF(c.x() - 7.5, c.y() - 11.5, 15, 23), 1.5, 1.5);
    // Two drive bays, the power button, and a vent grille near the foot.
    p.drawLine(QPointF(c.x() - 4, c.y() - 7.5), QPointF(c.x() + 4, c.y() - 7.5));
    p.drawLine(QPointF(c.x() - 4, c.y() - 4.5), QPointF(c.x() + 4, c.y() - 4.5));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(c.x(), c.y() + 0.5), 1.6, 1.6);
    // The bars start at x - 4, x - 1 and x + 2, each 1.5 px wide with a gap as wide between them.
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(c.x() - 4 + i * 3, c.y() + 4.5, 1.5, 4.5));
    p.restore();
}

void fan(QPainter& p, QPointF c, const QColor& colour) {
    p.drawRoundedRect(QRectF(c.x() - 11.5, c.y() - 11.5, 23, 23), 3, 3);
    p.drawEllipse(c, 8.5, 8.5);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // With the origin moved to the centre, rotate turns each blade about the hub, and the
    // coordinates below are relative to it.
    p.translate(c);
    // Four blades, each a leaf swept a little off the radius.
    for (int i = 0; i < 4; ++i) {
        // The inner save and restore undo each turn, so the angles are 20, 110, 200 and 290
        // degrees rather than adding up.
        p.save();
        p.rotate(i * 90.0 + 20.0);
        QPainterPath blade;
        blade.moveTo(1.5, -1);
        blade.cubicTo(4, -5.5, 7.5, -3.5, 7.5, -0.5);
        blade.cubicTo(6, 1.5, 3.5, 1.5, 1.5, 1);
        p.drawPath(blade);
        p.restore();
    }
    // Drawn after the blades to cover their roots, whose corners lie about 1.8 px from the centre,
    // inside this radius of 2.
    p.drawEllipse(QPointF(0, 0), 2, 2);
    p.restore();
}

void hub(QPainter& p, QPointF c, const QColor& colour) {
    // The USB trident: a stem with an arrow head, a round and a square branch, a round foot.
    p.drawLine(QPointF(c.x(), c.y() + 8), QPointF(c.x(), c.y() - 7));
    // The branch stops at y - 3, inside the dot drawn later around y - 4.5, so no gap shows. The
    // other branch ends at y - 5, the lower edge of its square.
    p.drawPolyline(QPolygonF() << QPointF(c.x(), c.y() + 4) << QPointF(c.x() - 6, c.y() - 1)
                               << QPointF(c.x() - 6, c.y() - 3));
    p.drawPolyline(QPolygonF() << QPointF(c.x(), c.y() + 1.5) << QPointF(c.x() + 6, c.y() - 3.5)
                               << QPointF(c.x() + 6, c.y() - 5));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - 11.5) << QPointF(c.x() - 3, c.y() - 6.5)
                              << QPointF(c.x() + 3, c.y() - 6.5));
    p.drawEllipse(QPointF(c.x(), c.y() + 9), 2.5, 2.5);
    p.drawEllipse(QPointF(c.x() - 6, c.y() - 4.5), 2, 2);
    p.drawRect(QRectF(c.x() + 4.25, c.y() - 8.5, 3.5, 3.5));
    p.restore();
}

}  // namespace

// Sets up the state the helpers count on: a round 1.5 px stroke and no fill. The outer save and
// restore keep this from the caller's painter. The drawings reach at most 12.5 px sideways from c,
// and the stroke adds 0.75 px, so a tile needs about 27 px of width.
void drawDeviceGlyph(QPainter& p, QPointF c, Glyph glyph, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
        case Glyph::Keyboard:
            keyboard(p, c, colour);
            break;
        case Glyph::Mouse:
            mouse(p, c);
            break;
        case Glyph::MousePad:
            mousePad(p, c, colour);
            break;
        case Glyph::Headset:
            headset(p, c, colour);
            break;
        case Glyph::Speaker:
            speaker(p, c);
            break;
        case Glyph::Chassis:
            chassis(p, c, colour);
            break;
        case Glyph::Fan:
            fan(p, c, colour);
            break;
        case Glyph::Hub:
            hub(p, c, colour);
            break;
        // Other Glyph values draw nothing here.
        default:
            break;
    }
    p.restore();
}

}  // namespace skingen
