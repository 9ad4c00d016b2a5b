// Drawing helpers shared by every generated skin: the palette and the looks of panels, buttons,
// tabs and glyphs in each state. Nothing here draws text: captions are the program's job.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <string_view>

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
enum class Look {
    Plain,
    Button,
    Link,
    Tab,
    Icon,
    Frame,
    // Page controls.
    Radio,        // a round mark left of the caption; Down fills it
    Check,        // a square box left of the caption; Down ticks it
    Swatch,       // a colour chip the program fills inside; Down frames it as chosen
    SwatchWell,   // a larger chip that only shows a colour, the same in every state
    Slider,       // a groove; Down fills it (the program shows Down up to the thumb)
    Gauge,        // a progress track; Over and Down hold it full (shown up to the value)
    Field,        // a recessed box an edit control sits in
    ColourField,  // the well of the colour field (saturation and value)
    ColourBar,    // the well of its hue bar
    DropDown,     // a button that opens a list, an arrow at its right
    DropArrow,    // the arrow part of a button, linked to it by the program
    ListFace,     // the face of a DropDown without its arrow (a DropArrow goes beside it)
    KeyBadge,     // a small key cap naming a programmable key
    ModeTile,     // a radio choice as a card: a small keyboard (KeysSome/KeysAll) over the caption
    Spin,         // a number box with +1 over -1 at its right; the steps show the state
    IconToggle,   // a tile with a device glyph; Down lights the glyph
    // The keyboard picture.
    KeyCap,  // a key: a cap the program tints, Down outlines it as selected
    Lamp,    // a status lamp; the program hides it and tints its lens
};

enum class Glyph {
    None,
    Minus,
    Cross,
    Help,
    Left,
    Right,
    Download,
    Globe,
    Dots,
    KeysSome,
    KeysAll,
    // The macro window's tool buttons.
    Plus,
    Copy,
    Bin,
    Import,  // an arrow into a tray
    Export,  // an arrow out of a tray
    Clock,
    Up,
    Down,
    Insert,  // an arrow pointing between two rows
    // Devices, for the tiles that pick which devices take part.
    Keyboard,
    Mouse,
    MousePad,
    Headset,
    Speaker,
    Chassis,  // a PC case
    Fan,
    Hub,  // a USB hub: the USB trident
};

// The width of a spin's step parts: the program splits this much off the element's right
// when the caption spans the whole element, and the caption rectangle leaves it free.
inline constexpr int kSpinStepWidth = 16;

// A new 24-bit picture filled with one colour.
[[nodiscard]] QImage newPicture(QSize size, const QColor& fill);

// A rectangle with a 1-px bevel: light upper-left, dark lower-right.
void bevelPanel(QPainter& p, const QRect& r, const QColor& fill, const QColor& light,
                const QColor& dark);

// A vertical two-colour gradient.
void gradientFill(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom);

// One element in one state; Hide only reaches looks shownWhenHidden (others show the bare face).
// A key cap shows its legend on the cap; a button shows its glyph centred, or above the legend
// when it has one.
void drawElement(QPainter& p, const QRect& r, Look look, Glyph glyph, State state, bool danger,
                 std::string_view legend = {});

// Looks the Hide picture keeps: parts the program hides but still tints.
[[nodiscard]] bool shownWhenHidden(Look look);

// Looks drawn the same in every state (static parts and places for other controls).
[[nodiscard]] bool staticLook(Look look);

// Page controls (Radio .. ModeTile) in one state; glyph picks a ModeTile's picture.
void drawControl(QPainter& p, const QRect& r, Look look, Glyph glyph, State state);

// A key cap or lamp in one state.
void drawKeyPart(QPainter& p, const QRect& r, Look look, State state);

// The legend of the key cap drawn in r.
void drawKeyLegend(QPainter& p, const QRect& r, std::string_view legend);

// Text in pixel fonts centred in face: one character large (5x7), longer text small (3x5,
// capitals, digits and '#' for a padlock); other characters are left out.
void drawLegend(QPainter& p, const QRect& face, std::string_view text, const QColor& colour);

// The ColorMask share of an element: its tinted part near-black. A key the program hides
// leaves the mask white, so no tint shows on the bare board under it.
void drawTintMask(QPainter& p, const QRect& r, Look look, bool hiddenAtRun);

// An icon centred in r.
void drawGlyph(QPainter& p, const QRect& r, Glyph glyph, const QColor& colour);

// A device glyph (Keyboard .. Hub) centred on c, about 26 x 24 px.
void drawDeviceGlyph(QPainter& p, QPointF c, Glyph glyph, const QColor& colour);

// The small red count badge of the update button.
void drawBadge(QPainter& p, const QRect& r);

// The title bar of the small dialog windows: gradient, rule, a centred accent of
// `accentWidth` and the brand mark.
void drawDialogTitleBar(QPainter& p, QSize size, int titleHeight, int accentWidth);

// The rounded edge of a small dialog window and the thin accent along its bottom, which ties
// the small windows to the main one.
void drawDialogEdge(QPainter& p, QSize size, int radius);

// The brand mark of the title bars: angular chevrons, no lettering.
void drawBrandMark(QPainter& p, QPoint topLeft, int height, bool withBars = true);

}  // namespace skingen
