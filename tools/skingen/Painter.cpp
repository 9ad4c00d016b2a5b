/*
 * Paints skin elements, glyphs and dialog trim through a QPainter the caller supplies. drawElement
 * picks a painter by look: buttons, links, tabs, icons and frames are drawn here, while page
 * controls and key parts go on to drawControl and drawKeyPart. Glyph drawing passes through
 * drawGlyph, which sets up pen, brush and smoothing and then tries one glyph family after another
 * until one accepts. The painter is the only state shared between the steps, so the inner helpers
 * change its pen, brush and hints freely and rely on the save and restore of drawElement or
 * drawGlyph around them.
 */
#include "skingen/Painter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

namespace skingen {

using namespace palette;

// The QImage constructor leaves the pixels uninitialised, so the fill is what gives each of them a
// defined value. RGB888 has no alpha channel, so transparency cannot be stored in the picture.
QImage newPicture(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(fill);
    return image;
}

// The strips lie inside r, because QRect::right() and bottom() name the last column and row: a 10
// px wide r at 0 has its right strip in column 9. The dark strips come last and so own the
// top-right and bottom-left corner pixels. Only fillRect is used, so the painter's pen and brush
// neither matter nor change.
void bevelPanel(QPainter& p, const QRect& r, const QColor& fill, const QColor& light,
                const QColor& dark) {
    p.fillRect(r, fill);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
}

// Both ends of the gradient share one x, so the colour changes only from row to row.
void gradientFill(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

namespace {

// A framed button face: gradient body, 1-px border, a light line under the top edge.
void buttonFace(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom,
                const QColor& border, const QColor& highlight) {
    // The body is inset by one pixel on each side, which leaves the outer ring to the border.
    gradientFill(p, r.adjusted(1, 1, -1, -1), top, bottom);
    p.setPen(border);
    // Without this, drawRect would fill its inside with whatever brush is current and cover the
    // gradient.
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one column and one row more than the rectangle's size,
    // hence the -1: for a 20 px wide r the outline runs from column 0 to column 19 and stays
    // inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), highlight);
}

void drawButton(QPainter& p, const QRect& r, State state) {
    switch (state) {
        case State::Over:
            buttonFace(p, r, QColor(0x30, 0x31, 0x38), QColor(0x24, 0x25, 0x2b), kAccent,
                       QColor(0x48, 0x49, 0x52));
            break;
        case State::Down:
            // Dark enough that white and red captions both read on it.
            buttonFace(p, r, QColor(0x3a, 0x0f, 0x14), QColor(0x22, 0x0a, 0x0d), kAccentLight,
                       QColor(0x1a, 0x07, 0x0a));
            // The band takes the two rows just above the border and leaves the border itself
            // visible. In a face 24 px high starting at row 0, bottom() is 23, the band is rows 21
            // and 22, and the border keeps row 23.
            p.fillRect(QRect(r.left() + 1, r.bottom() - 2, r.width() - 2, 2), kAccent);
            break;
        case State::Disable:
            buttonFace(p, r, QColor(0x18, 0x19, 0x1d), QColor(0x15, 0x16, 0x19),
                       QColor(0x24, 0x25, 0x2a), QColor(0x1d, 0x1e, 0x22));
            break;
        // Normal ends up here, and so would Hide.
        default:
            buttonFace(p, r, QColor(0x26, 0x27, 0x2d), QColor(0x1c, 0x1d, 0x22), kEdge,
                       QColor(0x38, 0x39, 0x41));
            break;
    }
}

// Flat text-like buttons: only hover and press show a face, with a red underline.
void drawLink(QPainter& p, const QRect& r, State state) {
    // In the remaining states nothing is painted, so the picture's existing background stays as
    // the face.
    if (state == State::Over) {
        p.fillRect(r, QColor(0x22, 0x23, 0x29));
        p.fillRect(QRect(r.left() + 4, r.bottom() - 1, r.width() - 8, 2), kAccent);
    } else if (state == State::Down) {
        p.fillRect(r, QColor(0x1e, 0x0c, 0x0f));
        p.fillRect(QRect(r.left() + 4, r.bottom() - 1, r.width() - 8, 2), kAccentLight);
    }
}

// Tabs sit on the page panel's top edge; the down (active) tab takes the page colour so it
// merges with the page below it.
void drawTab(QPainter& p, const QRect& r, State state) {
    // These starting colours serve Normal; the switch replaces them only for states that differ.
    QColor fill(0x15, 0x16, 0x1a);
    QColor border = kEdge;
    switch (state) {
        case State::Over:
            fill = QColor(0x22, 0x23, 0x29);
            break;
        case State::Down:
            fill = kPage;
            border = QColor(0x34, 0x35, 0x3d);
            break;
        case State::Disable:
            fill = QColor(0x12, 0x13, 0x16);
            border = QColor(0x20, 0x21, 0x25);
            break;
        default:
            break;
    }
    // The tab gives up the last column of r, so tabs placed side by side keep a one-pixel gap
    // showing the background: an r 80 px wide gets a body of 79.
    const QRect body = r.adjusted(0, 0, -1, 0);
    p.fillRect(body, fill);
    p.fillRect(QRect(body.left(), body.top(), body.width(), 1), border);
    p.fillRect(QRect(body.left(), body.top(), 1, body.height()), border);
    p.fillRect(QRect(body.right(), body.top(), 1, body.height()), border);
    if (state == State::Down) {
        // Drawn after the frame, the accent covers the top border and the upper three pixels of
        // both side borders.
        p.fillRect(QRect(body.left(), body.top(), body.width(), 3), kAccent);
        // Open bottom: the tab continues into the page.
        p.fillRect(QRect(body.left() + 1, body.bottom(), body.width() - 2, 1), kPage);
    } else {
        // Tabs that are not down are closed off with kEdge, whatever colour their other three
        // sides have.
        p.fillRect(QRect(body.left(), body.bottom(), body.width(), 1), kEdge);
        if (state == State::Over)
            p.fillRect(QRect(body.left() + 1, body.top() + 1, body.width() - 2, 1),
                       QColor(0x5a, 0x5b, 0x63));
    }
}

QColor glyphColour(State state) {
    switch (state) {
        case State::Over:
            return kGlyphHot;
        case State::Down:
            return QColor(0xf4, 0xf4, 0xf4);
        case State::Disable:
            return kGlyphOff;
        default:
            return kGlyph;
    }
}

// A tool button's picture: the glyph centred, or with a word in the small pixel font under it
// (clear of the red band the Down face has along its bottom).
void drawButtonGlyph(QPainter& p, const QRect& r, Glyph glyph, std::string_view legend,
                     State state) {
    const QColor colour = glyphColour(state);
    if (legend.empty()) {
        drawGlyph(p, r, glyph, colour);
        return;
    }
    // The glyph is centred in what is left after taking 9 rows off the bottom. For a button 32 px
    // high starting at row 0, the glyph area is rows 0 to 22, the legend box rows 21 to 27 and the
    // red band rows 29 and 30, so one row stays free between legend and band.
    drawGlyph(p, r.adjusted(0, 0, 0, -9), glyph, colour);
    drawLegend(p, QRect(r.left(), r.bottom() - 10, r.width(), 7), legend, colour);
}

// Only Over and Down put a rounded plate behind the glyph, and danger changes nothing but the
// colour of that plate. At rest and when disabled a dangerous icon looks like any other.
void drawIcon(QPainter& p, const QRect& r, Glyph glyph, State state, bool danger) {
    QColor colour = kGlyph;
    const QRect face = r.adjusted(1, 1, -1, -1);
    if (state == State::Over) {
        // Smoothing is on only for the rounded corners of the plate; drawGlyph switches it on
        // again for itself.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(danger ? kAccent : QColor(0x2a, 0x2b, 0x32));
        p.drawRoundedRect(QRectF(face), 4, 4);
        p.setRenderHint(QPainter::Antialiasing, false);
        colour = kGlyphHot;
    } else if (state == State::Down) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(danger ? kAccentDark : QColor(0x3a, 0x0f, 0x14));
        p.drawRoundedRect(QRectF(face), 4, 4);
        p.setRenderHint(QPainter::Antialiasing, false);
        colour = QColor(0xf4, 0xf4, 0xf4);
    } else if (state == State::Disable) {
        colour = kGlyphOff;
    }
    drawGlyph(p, r, glyph, colour);
}

}  // namespace

void drawElement(QPainter& p, const QRect& r, Look look, Glyph glyph, State state, bool danger,
                 std::string_view legend) {
    // The painters called below leave their own pen, brush and hints behind, so the caller's
    // settings are saved here and brought back at the end. A case must therefore leave the switch
    // with break, not return.
    p.save();
    // The switch names every Look and has no default, so a compiler that warns about unhandled
    // enumerators can point out a newly added look.
    switch (look) {
        case Look::Button:
            drawButton(p, r, state);
            // The face goes first because it is opaque. The legend is drawn only along with a
            // glyph; with Glyph::None the button is a bare face.
            if (glyph != Glyph::None) drawButtonGlyph(p, r, glyph, legend, state);
            break;
        case Look::Link:
            drawLink(p, r, state);
            // The glyph sits in a square as wide as the link is high, starting 4 px from the left.
            // With a height of 30 its centre is 19 px from the left edge, however wide the link
            // is.
            if (glyph != Glyph::None)
                drawGlyph(p, QRect(r.left() + 4, r.top(), r.height(), r.height()), glyph,
                          state == State::Disable  ? kGlyphOff
                          : state == State::Normal ? kGlyph
                                                   : kGlyphHot);
            break;
        case Look::Tab:
            drawTab(p, r, state);
            break;
        case Look::Icon:
            drawIcon(p, r, glyph, state, danger);
            break;
        // The bevel's colours are passed the other way round, the shadow as the light edge and the
        // light as the dark one, which makes the panel look sunken instead of raised.
        case Look::Frame:
            // A sunken well, the same in every state (pictures are pasted into it).
            bevelPanel(p, r, QColor(0x0c, 0x0d, 0x10), kShadow, kEdgeLight);
            break;
        case Look::Radio:
        case Look::Check:
        case Look::Swatch:
        case Look::SwatchWell:
        case Look::Slider:
        case Look::Gauge:
        case Look::Field:
        case Look::ColourField:
        case Look::ColourBar:
        case Look::DropDown:
        case Look::DropArrow:
        case Look::ListFace:
        case Look::KeyBadge:
        case Look::ModeTile:
        case Look::Spin:
        case Look::IconToggle:
            // Neither danger nor the legend is passed on, so they have no effect on these looks.
            drawControl(p, r, look, glyph, state);
            break;
        case Look::KeyCap:
        case Look::Lamp:
            drawKeyPart(p, r, look, state);
            // The legend has to follow the part, or the cap would be painted over it.
            if (!legend.empty()) drawKeyLegend(p, r, legend);
            break;
        case Look::Plain:
            break;
    }
    p.restore();
}

bool shownWhenHidden(Look look) {
    return look == Look::Lamp;
}

// A look belongs here only while its drawing ignores the state: drawControl draws SwatchWell as
// Normal whatever it is given, and passes no state at all for Field, the two colour wells and
// KeyBadge. A look that is not listed counts as varying with the state.
bool staticLook(Look look) {
    switch (look) {
        case Look::Plain:
        case Look::Frame:
        case Look::SwatchWell:
        case Look::Field:
        case Look::ColourField:
        case Look::ColourBar:
        case Look::KeyBadge:
        case Look::Lamp:
            return true;
        default:
            return false;
    }
}

// The window's own glyphs: its bar, moving between things, fetching; false for a glyph of another
// family.
bool drawWindowGlyph(QPainter& p, QPointF c, Glyph glyph, const QColor& colour) {
    // Coordinates are offsets from the centre c. Cases that set no pen of their own use the 2 px
    // round pen and empty brush prepared by drawGlyph, so this must be called from there or with
    // the same setup.
    switch (glyph) {
        case Glyph::Minus:
            p.drawLine(QPointF(c.x() - 6, c.y() + 3), QPointF(c.x() + 6, c.y() + 3));
            return true;
        case Glyph::Cross:
            p.drawLine(QPointF(c.x() - 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 5));
            p.drawLine(QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() - 5, c.y() + 5));
            return true;
        case Glyph::Help: {
            // A question hook and its dot inside a ring, drawn as strokes.
            p.setPen(QPen(colour, 1.5));
            p.drawEllipse(c, 8.5, 8.5);
            p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The hook starts at 160 degrees, on the left, and sweeps 250 degrees clockwise over
            // the top to -90, the lowest point of its circle. That point is c.y() + 1, exactly
            // where the stem below begins.
            p.drawArc(QRectF(c.x() - 3.5, c.y() - 6, 7, 7), 160 * 16, -250 * 16);
            p.drawLine(QPointF(c.x(), c.y() + 1), QPointF(c.x(), c.y() + 2));
            // The dot is filled without an outline, so that the 2 px pen does not add to its 1.3
            // px radius.
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(QPointF(c.x(), c.y() + 5.2), 1.3, 1.3);
            return true;
        }
        case Glyph::Left:
        case Glyph::Right: {
            // The sign mirrors the triangle: Right has its tip at x + 4 and its base at x - 3,
            // Left its tip at x - 4 and its base at x + 3.
            const double d = glyph == Glyph::Left ? -1 : 1;
            QPolygonF tri;
            tri << QPointF(c.x() + 4 * d, c.y()) << QPointF(c.x() - 3 * d, c.y() - 6)
                << QPointF(c.x() - 3 * d, c.y() + 6);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPolygon(tri);
            return true;
        }
        case Glyph::Download: {
            // An arrow into a tray: "something new to fetch".
            p.drawLine(QPointF(c.x(), c.y() - 8), QPointF(c.x(), c.y() + 3));
            p.drawLine(QPointF(c.x() - 5, c.y() - 2), QPointF(c.x(), c.y() + 3));
            p.drawLine(QPointF(c.x() + 5, c.y() - 2), QPointF(c.x(), c.y() + 3));
            // An open polyline leaves the tray without a top; the arrow's tip at y + 3 reaches
            // just below the rim at y + 2.
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 9, c.y() + 2) << QPointF(c.x() - 9, c.y() + 8)
                           << QPointF(c.x() + 9, c.y() + 8) << QPointF(c.x() + 9, c.y() + 2));
            return true;
        }
        case Glyph::Globe:
            p.setPen(QPen(colour, 1.3));
            p.drawEllipse(c, 6.5, 6.5);
            p.drawEllipse(c, 2.8, 6.5);
            p.drawLine(QPointF(c.x() - 6.5, c.y()), QPointF(c.x() + 6.5, c.y()));
            return true;
        case Glyph::Dots:  // "choose a file"
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            // The centres lie at -6, 0 and +6, which with a radius of 1.8 leaves 2.4 px between
            // neighbouring dots.
            for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(c.x() + 6 * i, c.y()), 1.8, 1.8);
            return true;
        default:
            // The painter must still be untouched here, since the next family draws with the same
            // pen and brush.
            return false;
    }
}

// The glyphs of list editing and of files; false for a glyph of another family.
bool drawEditGlyph(QPainter& p, QPointF c, Glyph glyph, const QColor& colour) {
    switch (glyph) {
        case Glyph::Plus:
            p.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
            return true;
        case Glyph::Copy:
            // A sheet behind a sheet: only the back one's uncovered corner shows.
            p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The line stops at the left and top edges of the front sheet. The front sheet is only
            // outlined, so any part of the back one running on beneath it would show through.
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 3, c.y() + 3.5) << QPointF(c.x() - 6.5, c.y() + 3.5)
                           << QPointF(c.x() - 6.5, c.y() - 6.5) << QPointF(c.x() + 3.5, c.y() - 6.5)
                           << QPointF(c.x() + 3.5, c.y() - 3));
            p.drawRect(QRectF(c.x() - 3, c.y() - 3, 9.5, 9.5));
            return true;
        case Glyph::Bin:
            p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(c.x() - 6, c.y() - 4), QPointF(c.x() + 6, c.y() - 4));
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 2, c.y() - 4) << QPointF(c.x() - 2, c.y() - 6.5)
                           << QPointF(c.x() + 2, c.y() - 6.5) << QPointF(c.x() + 2, c.y() - 4));
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 4.5, c.y() - 2) << QPointF(c.x() - 3.5, c.y() + 6.5)
                           << QPointF(c.x() + 3.5, c.y() + 6.5) << QPointF(c.x() + 4.5, c.y() - 2));
            p.drawLine(QPointF(c.x(), c.y() - 1), QPointF(c.x(), c.y() + 4));
            return true;
        case Glyph::Import:
        case Glyph::Export: {
            // The arrow points into the tray (import) or out of it (export).
            const double tip = glyph == Glyph::Import ? 2 : -7;
            const double tail = glyph == Glyph::Import ? -7 : 2;
            // This offset places the barbs behind the tip. For Import the shaft runs from -7 down
            // to 2 with barbs at -2, so it points down; for Export it runs from 2 up to -7 with
            // barbs at -3, so it points up.
            const double d = glyph == Glyph::Import ? -4 : 4;
            p.drawLine(QPointF(c.x(), c.y() + tail), QPointF(c.x(), c.y() + tip));
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 4, c.y() + tip + d) << QPointF(c.x(), c.y() + tip)
                           << QPointF(c.x() + 4, c.y() + tip + d));
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 7, c.y() + 1) << QPointF(c.x() - 7, c.y() + 6)
                           << QPointF(c.x() + 7, c.y() + 6) << QPointF(c.x() + 7, c.y() + 1));
            return true;
        }
        case Glyph::Clock:
            p.setPen(QPen(colour, 1.5));
            p.drawEllipse(c, 6.5, 6.5);
            p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF() << QPointF(c.x(), c.y() - 4) << QPointF(c.x(), c.y())
                                       << QPointF(c.x() + 3, c.y() + 2));
            return true;
        case Glyph::Up:
        case Glyph::Down: {
            // The sign flips the whole arrow: for Up the shaft runs from y + 6 to the tip at y -
            // 6, with the barbs at y - 1.
            const double d = glyph == Glyph::Up ? -1 : 1;
            p.drawLine(QPointF(c.x(), c.y() - 6 * d), QPointF(c.x(), c.y() + 6 * d));
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() - 5, c.y() + 1 * d) << QPointF(c.x(), c.y() + 6 * d)
                           << QPointF(c.x() + 5, c.y() + 1 * d));
            return true;
        }
        case Glyph::Insert: {
            // Two rows and an arrow pointing at the place between them.
            p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x() - 1, c.y() - 5), QPointF(c.x() + 7, c.y() - 5));
            p.drawLine(QPointF(c.x() - 1, c.y() + 5), QPointF(c.x() + 7, c.y() + 5));
            p.drawLine(QPointF(c.x() + 1, c.y()), QPointF(c.x() + 7, c.y()));
            QPolygonF arrow;
            arrow << QPointF(c.x() - 7, c.y() - 4) << QPointF(c.x() - 1.5, c.y())
                  << QPointF(c.x() - 7, c.y() + 4);
            // The rows above need the pen and the arrowhead needs none, so the strokes have to
            // come before this line.
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPolygon(arrow);
            return true;
        }
        default:
            return false;
    }
}

void drawGlyph(QPainter& p, const QRect& r, Glyph glyph, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // QRectF gives the true middle, while QRect::center() rounds to a whole pixel: a 24 px wide r
    // at 0 yields 12 here instead of 11, and a 25 px one yields 12.5.
    const QPointF c = QRectF(r).center();
    QPen pen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The first family that returns true ends the chain, so a glyph is drawn once. Whatever both
    // families decline goes to the device glyphs, including Glyph::None when an Icon look has no
    // glyph.
    if (!drawWindowGlyph(p, c, glyph, colour) && !drawEditGlyph(p, c, glyph, colour))
        drawDeviceGlyph(p, c, glyph, colour);  // ModeTile draws KeysSome and KeysAll itself
    p.restore();
}

void drawBadge(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x10, 0x11, 0x14), 1.0));
    p.setBrush(kAccent);
    // The half-pixel inset centres the 1 px outline on the outermost pixels, so it is not cut in
    // half at the edge of r. A radius of half the height rounds the ends fully: a square r gives a
    // disc, a wider one a pill.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2.0, r.height() / 2.0);
    p.restore();
}

void drawBrandMark(QPainter& p, QPoint topLeft, int height, bool withBars) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const double h = height;
    const double x = topLeft.x();
    const double y = topLeft.y();
    // Two forward-leaning chevrons, the first in the accent colour.
    const QColor colours[2] = {kAccent, QColor(0x5c, 0x5d, 0x66)};
    // All measures scale with the height. Each chevron is 0.75 h wide and the second starts 0.55 h
    // after the first, so the pair is 1.3 h wide, or 18.2 px at a height of 14.
    for (int i = 0; i < 2; ++i) {
        const double ox = x + i * h * 0.55;
        QPolygonF chevron;
        chevron << QPointF(ox, y) << QPointF(ox + h * 0.35, y) << QPointF(ox + h * 0.75, y + h / 2)
                << QPointF(ox + h * 0.35, y + h) << QPointF(ox, y + h)
                << QPointF(ox + h * 0.40, y + h / 2);
        p.setBrush(colours[i]);
        p.drawPolygon(chevron);
    }
    // A row of fading bars, a nod to key rows.
    for (int i = 0; withBars && i < 4; ++i) {
        // Each bar is 0x0c darker than the one before: 0x4a, 0x3e, 0x32, 0x26, with blue 6 higher
        // for a cool tint.
        const int shade = 0x4a - i * 0x0c;
        p.setBrush(QColor(shade, shade, shade + 6));
        // The bars start at 1.45 h, clear of the chevrons, and are centred on half the height.
        // Their 10 px width and 14 px spacing are fixed and do not scale with the mark.
        p.drawRect(QRectF(x + h * 1.45 + i * 14, y + h * 0.42, 10, h * 0.16));
    }
    p.restore();
}

void drawDialogTitleBar(QPainter& p, QSize size, int titleHeight, int accentWidth) {
    using namespace palette;
    const QRect bar(0, 0, size.width(), titleHeight);
    gradientFill(p, bar, kTitleTop, kTitleBottom);
    // The rule takes the last row of the bar and must follow the gradient, which covers that row
    // too.
    p.fillRect(QRect(0, bar.bottom(), size.width(), 1), kEdge);
    // The accent covers the bar's last two rows, so it must come after the rule to interrupt it.
    // In a window 400 px wide an accent of 120 starts at 200 - 60 = 140.
    p.fillRect(QRect(size.width() / 2 - accentWidth / 2, bar.bottom() - 1, accentWidth, 2),
               kAccent);
    // The mark has a fixed place and size, independent of titleHeight.
    drawBrandMark(p, QPoint(14, 12), 14, false);
}

// Unlike the badge and the brand mark, this does not save the painter: it returns with
// antialiasing switched off, whatever the caller had set. Pen and brush stay as they were, because
// strokePath is given its own pen.
void drawDialogEdge(QPainter& p, QSize size, int radius) {
    using namespace palette;
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath edge;
    // Running the path through pixel centres keeps the 1 px stroke whole: for a width of 300 it
    // goes from 0.5 to 299.5 and covers just the outermost columns.
    edge.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
    p.strokePath(edge, QPen(kEdgeLight, 1));
    p.setRenderHint(QPainter::Antialiasing, false);
    // The line starts and ends one radius in from the sides, to keep clear of the rounded corners:
    // with a width of 300 and a radius of 8 it covers columns 8 to 291. One row stays free between
    // it and the edge.
    p.fillRect(QRect(radius, size.height() - 3, size.width() - 2 * radius, 1), kAccentDark);
}

}  // namespace skingen
