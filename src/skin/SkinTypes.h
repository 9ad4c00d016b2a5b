#pragma once

// The value types the skin engine, its element kinds and its callers share.

#include <QColor>
#include <QFlags>
#include <QRgb>
#include <cstddef>
#include <cstdint>

namespace skin {

// A Windows colour value, 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor kNoColor = 0x80000000;  // "no colour" / "keep the current one"

// Between TColor and Qt's colours (0xAARRGGBB, opaque).
constexpr TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r | g << 8 | b << 16);
}
[[nodiscard]] inline QRgb ToRgb(TColor c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}
[[nodiscard]] inline QColor ToQColor(TColor c) {
    return QColor(ToRgb(c));
}
[[nodiscard]] inline TColor ToTColor(QRgb p) {
    return static_cast<TColor>(qRed(p)) | static_cast<TColor>(qGreen(p)) << 8 |
           static_cast<TColor>(qBlue(p)) << 16;
}

// A rectangle in skin pixels, right and bottom exclusive.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    [[nodiscard]] bool isEmpty() const { return right <= left || bottom <= top; }
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    friend bool operator==(const SkinRect&, const SkinRect&) = default;
};

// The hit area of an element or of one of its parts, with its mouse state.
struct HitRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Pressed = false;   // the button went down inside and is down inside now
    bool Hot = false;       // the mouse is over it (window active)
    bool Captured = false;  // the press began here and the button is still down
    bool Clicked = false;   // a completed click waits to be dispatched

    [[nodiscard]] SkinRect rect() const { return {left, top, right, bottom}; }
    void setRect(const SkinRect& r) {
        left = r.left;
        top = r.top;
        right = r.right;
        bottom = r.bottom;
    }
    [[nodiscard]] bool anyFlag() const { return Pressed || Hot || Captured || Clicked; }
};

enum class FontStyle : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

struct FontState {
    int Size = 8;  // points
    FontStyles Style;
    TColor Color = 0;
    friend bool operator==(const FontState&, const FontState&) = default;
};

// Where a caption sits in its rectangle; left and right keep a 4-pixel indent.
enum class CaptionAlign : int8_t { Left = -1, Centre = 0, Right = 1 };

enum class TSkinButtonKind : uint8_t {
    bkButton = 0,
    bkToggle = 1,
    bkSwatch = 2,
    bkTint = 3,
    bkSpin = 4,
    bkSlider = 5,
    bkGauge = 6,
    bkPlaceholder = 7,
};

// The way an arrow picture points. The skin holds an enabled and a disabled picture of each
// (ArrowImages), the slider thumbs use them.
enum class ArrowDirection : uint8_t { Up, Down, Left, Right };
constexpr size_t kArrowCount = 8;
// Index of an arrow picture in ArrowImages and ArrowKeyColors.
[[nodiscard]] constexpr size_t ArrowIndex(ArrowDirection direction, bool disabled = false) {
    return static_cast<size_t>(direction) * 2 + (disabled ? 1 : 0);
}

}  // namespace skin
