// Looks of the page controls: radio and check toggles, colour chips, slider grooves, progress
// gauges, recessed fields, the wells the colour picker's own controls are placed on, spins and
// device tiles.
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>

#include "skingen/Painter.h"

namespace skingen {

using namespace palette;

namespace {

// A flat box with a one-pixel frame.
void framedBox(QPainter& p, const QRect& r, const QColor& fill, const QColor& border) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, fill);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

const QColor kWell{0x0c, 0x0d, 0x10};     // inside of recessed parts
const QColor kMark{0x5a, 0x5b, 0x63};     // rings and boxes at rest
const QColor kMarkHot{0xa0, 0xa1, 0xa8};  // under the mouse
const QColor kMarkOff{0x32, 0x33, 0x39};  // disabled
const QColor kChosen{0xf0, 0xf0, 0xf2};   // the frame of a chosen colour chip
const QColor kTick{0xf4, 0xf4, 0xf6};     // tick and dot on the accent

// A sunken box: dark upper-left edge, light lower-right edge, dark inside.
void recessed(QPainter& p, const QRect& r, const QColor& fill = kWell) {
    bevelPanel(p, r, fill, kShadow, kEdgeLight);
    p.setPen(QColor(0x1e, 0x1f, 0x24));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
}

QColor markColour(State state) {
    switch (state) {
        case State::Over:
            return kMarkHot;
        case State::Down:
            return kAccentLight;
        case State::Disable:
            return kMarkOff;
        default:
            return kMark;
    }
}

// The mark of radio and check toggles: 14 px, vertically centred, 4 px from the left.
QRect markBox(const QRect& r) {
    return {r.left() + 4, r.top() + (r.height() - 14) / 2, 14, 14};
}

void drawRadio(QPainter& p, const QRect& r, State state) {
    const QRectF box = QRectF(markBox(r)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(markColour(state), 1.5));
    p.setBrush(kWell);
    p.drawEllipse(box);
    if (state == State::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(box.adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

void drawCheck(QPainter& p, const QRect& r, State state) {
    const QRect box = markBox(r);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(markColour(state));
    p.setBrush(state == State::Down ? kAccent : kWell);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (state == State::Down) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kTick, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF o = box.topLeft();
        p.drawPolyline(QPolygonF()
                       << o + QPointF(3.5, 7.5) << o + QPointF(6, 10) << o + QPointF(10.5, 4));
    }
}

// Colour chips: the program fills the inside (3 px in); the frame around it shows the state.
void drawSwatch(QPainter& p, const QRect& r, State state) {
    p.setRenderHint(QPainter::Antialiasing, false);
    recessed(p, r.adjusted(2, 2, -2, -2));
    p.setBrush(Qt::NoBrush);
    switch (state) {
        case State::Over:
            p.setPen(kMarkHot);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case State::Down:
            p.setPen(kChosen);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawRect(r.adjusted(1, 1, -2, -2));
            break;
        case State::Disable:
            p.fillRect(r.adjusted(3, 3, -3, -3), QColor(0x14, 0x15, 0x18));
            break;
        default:
            break;
    }
}

// The slider's groove lies under the middle of the arrow thumb (drawn from the top of the
// element), so the thumb rides on it.
void drawSliderGroove(QPainter& p, const QRect& r, State state) {
    const QRect groove(r.left() + 2, r.top() + 3, r.width() - 4, 6);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (state == State::Down) {
        QLinearGradient g(groove.topLeft(), groove.topRight());
        g.setColorAt(0, kAccentDark);
        g.setColorAt(1, kAccent);
        p.setBrush(g);
    } else {
        p.setBrush(kWell);
    }
    p.drawRoundedRect(QRectF(groove), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(state == State::Down ? kAccentLight : kEdge, 1));
    p.drawRoundedRect(QRectF(groove).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    // Ticks under the groove give the scale a rhythm.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor tick = state == State::Disable ? kMarkOff : QColor(0x3a, 0x3b, 0x42);
    for (int i = 0; i <= 4; ++i) {
        const int x = r.left() + 6 + i * (r.width() - 13) / 4;
        p.fillRect(QRect(x, r.bottom() - 2, 1, 3), tick);
    }
}

// A progress gauge. The program copies the track from the Normal picture, then the filled
// part from the Over picture (above its threshold) or the Down one, so both hold the bar full
// inside the same frame; the empty track carries a notch at every tenth.
void drawGauge(QPainter& p, const QRect& r, State state) {
    p.setRenderHint(QPainter::Antialiasing, false);
    recessed(p, r);
    const QRect inside = r.adjusted(2, 2, -2, -2);
    if (state == State::Over || state == State::Down) {
        QLinearGradient g(inside.topLeft(), inside.bottomLeft());
        g.setColorAt(0, kAccentLight);
        g.setColorAt(0.45, kAccent);
        g.setColorAt(1, kAccentDark);
        p.fillRect(inside, g);
        p.fillRect(QRect(inside.left(), inside.top(), inside.width(), 1), QColor(0xff, 0x7e, 0x86));
        return;
    }
    const QColor notch = state == State::Disable ? QColor(0x16, 0x17, 0x1b) : kEdge;
    for (int i = 1; i < 10; ++i)
        p.fillRect(QRect(inside.left() + i * inside.width() / 10, inside.top() + 3, 1,
                         inside.height() - 6),
                   notch);
}

// What shows of the colour picker's wells while the picker is away: its spectrum, dimmed.
void drawColourWell(QPainter& p, const QRect& r, bool bar) {
    recessed(p, r);
    const QRect inside = r.adjusted(2, 2, -2, -2);
    QLinearGradient hue(inside.topLeft(), bar ? inside.bottomLeft() : inside.topRight());
    const QColor stops[] = {{0x4a, 0x16, 0x16}, {0x4a, 0x4a, 0x16}, {0x16, 0x4a, 0x16},
                            {0x16, 0x4a, 0x4a}, {0x16, 0x16, 0x4a}, {0x4a, 0x16, 0x4a},
                            {0x4a, 0x16, 0x16}};
    for (int i = 0; i < 7; ++i) hue.setColorAt(i / 6.0, stops[i]);
    p.fillRect(inside, hue);
    if (!bar) {
        QLinearGradient shade(inside.topLeft(), inside.bottomLeft());
        shade.setColorAt(0, QColor(0x0c, 0x0d, 0x10, 0));
        shade.setColorAt(1, QColor(0x0c, 0x0d, 0x10, 235));
        p.fillRect(inside, shade);
    }
}

void drawChevron(QPainter& p, QPointF c, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << c + QPointF(-4, -2) << c + QPointF(0, 2) << c + QPointF(4, -2));
}

// A list button's face: a dark box with a frame that warms up with the state.
void dropFace(QPainter& p, const QRect& r, State state) {
    QColor fill(0x0f, 0x10, 0x13), border = kEdge;
    switch (state) {
        case State::Over:
            fill = QColor(0x1c, 0x1d, 0x22);
            border = kAccent;
            break;
        case State::Down:
            fill = QColor(0x22, 0x0b, 0x0e);
            border = kAccentLight;
            break;
        case State::Disable:
            border = QColor(0x24, 0x25, 0x2a);
            break;
        default:
            break;
    }
    framedBox(p, r, fill, border);
}

QColor chevronColour(State state) {
    return state == State::Disable ? kGlyphOff : state == State::Normal ? kGlyph : kGlyphHot;
}

void drawDropDown(QPainter& p, const QRect& r, State state) {
    dropFace(p, r, state);
    const QRect arrow(r.right() - 22, r.top(), 23, r.height());
    p.fillRect(QRect(arrow.left(), r.top() + 4, 1, r.height() - 8), kEdge);
    drawChevron(p, QRectF(arrow).center(), chevronColour(state));
}

void drawDropArrow(QPainter& p, const QRect& r, State state) {
    dropFace(p, r, state);
    drawChevron(p, QRectF(r).center(), chevronColour(state));
}

// A small key cap with a red lower edge: the programmable key the row belongs to.
void drawKeyBadge(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF cap = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kShadow, 1));
    p.setBrush(kAccentDark);
    p.drawRoundedRect(cap, 4, 4);
    p.setPen(Qt::NoPen);
    QLinearGradient g(cap.topLeft(), cap.bottomLeft());
    g.setColorAt(0, QColor(0x3a, 0x3b, 0x43));
    g.setColorAt(1, QColor(0x26, 0x27, 0x2d));
    p.setBrush(g);
    p.drawRoundedRect(cap.adjusted(1, 1, -1, -3), 3, 3);
}

// A card with a small keyboard whose keys light up as the choice would: a block of sixteen
// (KeysSome) or all of them (KeysAll); the radio mark and caption sit in the band below.
void drawModeTile(QPainter& p, const QRect& r, Glyph glyph, State state) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool down = state == State::Down;
    p.fillRect(r, down ? QColor(0x1f, 0x13, 0x16) : QColor(0x16, 0x17, 0x1b));
    p.setPen(down ? kAccent : state == State::Over ? kMarkHot : kEdge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    constexpr int kColumns = 10, kRows = 4, kPitch = 11;
    const int left = r.left() + (r.width() - kColumns * kPitch) / 2;
    const int top = r.top() + 10;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // Sixteen keys: a 4 x 4 block at the left, where game keys sit.
            const bool lit = glyph == Glyph::KeysAll || (col >= 1 && col <= 4);
            QColor key = lit ? QColor(0x4a, 0x4b, 0x53) : QColor(0x26, 0x27, 0x2d);
            if (down && lit) key = kAccent;
            if (state == State::Over && lit) key = QColor(0x66, 0x67, 0x70);
            if (state == State::Disable) key = QColor(0x22, 0x23, 0x28);
            p.fillRect(QRect(left + col * kPitch + (row % 2) * 2, top + row * kPitch, 9, 9), key);
        }
    drawRadio(p, {r.left() + 4, r.bottom() - 27, 20, 26}, state);
}

// A number with its two step parts at the right, +1 over -1, split where the program splits
// them. The number's box is the same in every state (the program takes it from the Normal
// picture); each step part shows the state of its own.
void drawSpin(QPainter& p, const QRect& r, State state) {
    const QRect number(r.left(), r.top(), r.width() - kSpinStepWidth, r.height());
    recessed(p, number);
    const int upHeight = r.height() - r.height() / 2;
    const QRect up(number.right() + 1, r.top(), kSpinStepWidth, upHeight);
    const QRect down(up.left(), up.bottom() + 1, kSpinStepWidth, r.height() - upHeight);
    const QColor colour = chevronColour(state);
    for (const QRect& part : {up, down}) {
        dropFace(p, part, state);
        const QPointF c = QRectF(part).center();
        const double d = part == up ? -1 : 1;  // where the arrow points
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(QPolygonF() << QPointF(c.x() - 3.5, c.y() - 1.5 * d)
                                  << QPointF(c.x() + 3.5, c.y() - 1.5 * d)
                                  << QPointF(c.x(), c.y() + 2 * d));
    }
}

// A device tile: a card like the mode tiles, its glyph lit in the accent colour when down.
void drawIconToggle(QPainter& p, const QRect& r, Glyph glyph, State state) {
    QColor fill(0x16, 0x17, 0x1b), border = kEdge, colour = kGlyph;
    switch (state) {
        case State::Over:
            fill = QColor(0x1c, 0x1d, 0x22);
            border = kMarkHot;
            colour = kGlyphHot;
            break;
        case State::Down:
            fill = QColor(0x1f, 0x13, 0x16);
            border = kAccent;
            colour = kAccentLight;
            break;
        case State::Disable:
            fill = QColor(0x13, 0x14, 0x17);
            border = QColor(0x24, 0x25, 0x2a);
            colour = kGlyphOff;
            break;
        default:
            break;
    }
    framedBox(p, r, fill, border);
    if (state == State::Down)
        p.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 2), kAccent);
    drawGlyph(p, r, glyph, colour);
}

}  // namespace

void drawControl(QPainter& p, const QRect& r, Look look, Glyph glyph, State state) {
    p.save();
    switch (look) {
        case Look::Radio:
            drawRadio(p, r, state);
            break;
        case Look::Check:
            drawCheck(p, r, state);
            break;
        case Look::Swatch:
            drawSwatch(p, r, state);
            break;
        case Look::SwatchWell:
            drawSwatch(p, r, State::Normal);
            break;
        case Look::Slider:
            drawSliderGroove(p, r, state);
            break;
        case Look::Gauge:
            drawGauge(p, r, state);
            break;
        case Look::Field:
            recessed(p, r);
            break;
        case Look::ColourField:
            drawColourWell(p, r, false);
            break;
        case Look::ColourBar:
            drawColourWell(p, r, true);
            break;
        case Look::DropDown:
            drawDropDown(p, r, state);
            break;
        case Look::DropArrow:
            drawDropArrow(p, r, state);
            break;
        case Look::ListFace:
            dropFace(p, r, state);
            break;
        case Look::KeyBadge:
            drawKeyBadge(p, r);
            break;
        case Look::ModeTile:
            drawModeTile(p, r, glyph, state);
            break;
        case Look::Spin:
            drawSpin(p, r, state);
            break;
        case Look::IconToggle:
            drawIconToggle(p, r, glyph, state);
            break;
        default:
            break;
    }
    p.restore();
}

}  // namespace skingen
