// Drawing helpers shared by every generated skin: the palette and the looks of panels, buttons,
// tabs and glyphs in each state. Nothing here draws text: captions are the program's job.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace skingen {

// Pure white is the see-through key of the skinned windows, so the art never uses it.
namespace palette {
inline const QColor kBack{0x10, 0x11, 0x14};      // window face
inline const QColor kPanel{0x16, 0x17, 0x1b};     // side column, bottom bar
inline const QColor kPage{0x1a, 0x1b, 0x20};      // page area and the active tab
inline const QColor kTitleTop{0x1f, 0x20, 0x26};  // title bar gradient
inline const QColor kTitleBottom{0x14, 0x15, 0x19};
inline const QColor kEdge{0x2c, 0x2d, 0x34};       // 1-px frames
inline const QColor kEdgeLight{0x3c, 0x3d, 0x45};  // upper bevel
inline const QColor kShadow{0x0a, 0x0a, 0x0c};     // lower bevel
inline const QColor kAccent{0xd0, 0x1c, 0x28};     // red accent
inline const QColor kAccentLight{0xff, 0x47, 0x52};
inline const QColor kAccentDark{0x7a, 0x10, 0x17};
inline const QColor kGlyph{0x8c, 0x8d, 0x94};  // icons at rest
inline const QColor kGlyphHot{0xee, 0xee, 0xf0};
inline const QColor kGlyphOff{0x3a, 0x3b, 0x41};
inline const QColor kKey{255, 255, 255};  // window mask / colour key
}  // namespace palette

// The state pictures of a skin, in the order the INI names them.
enum class State { Normal, Over, Down, Disable, Hide };

// How an element looks; Plain draws nothing (static captions and areas sit on the face).
enum class Look { Plain, Button, Link, Tab, Icon, Frame };

enum class Glyph { None, Minus, Cross, Help, Left, Right, Download, Globe, Dots };

// A new 24-bit picture filled with one colour.
[[nodiscard]] QImage newPicture(QSize size, const QColor& fill);

// A rectangle with a 1-px bevel: light upper-left, dark lower-right.
void bevelPanel(QPainter& p, const QRect& r, const QColor& fill, const QColor& light,
                const QColor& dark);

// A vertical two-colour gradient.
void gradientFill(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom);

// One element in one state; Hide never reaches here (hidden elements show the bare face).
void drawElement(QPainter& p, const QRect& r, Look look, Glyph glyph, State state, bool danger);

// An icon centred in r.
void drawGlyph(QPainter& p, const QRect& r, Glyph glyph, const QColor& colour);

// The small red count badge of the update button.
void drawBadge(QPainter& p, const QRect& r);

// The brand mark of the title bars: angular chevrons, no lettering.
void drawBrandMark(QPainter& p, QPoint topLeft, int height, bool withBars = true);

}  // namespace skingen
