#pragma once

#include <QColor>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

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

enum FontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct FontState {
    int Size = 8;  // points
    uint8_t Style = 0;
    TColor Color = 0;
    friend bool operator==(const FontState&, const FontState&) = default;
};

enum TSkinButtonKind : uint8_t {
    bkButton = 0,
    bkToggle = 1,
    bkSwatch = 2,
    bkTint = 3,
    bkSpin = 4,
    bkSlider = 5,
    bkGauge = 6,
    bkPlaceholder = 7,
};

// One named element of a skin: its rectangle, state, caption and kind data.
struct TSkinButton {
    TSkinButton(std::string name, const SkinRect& rect);

    QString Caption;
    TSkinButtonKind Kind = bkButton;
    bool Enabled = true;
    bool Visible = true;
    bool Down = false;
    HitRegion* CapturedPart = nullptr;
    QString Hint;
    bool HintEnabled = false;
    bool HintFromCaption = false;
    int Group = -1;
    std::string Name;
    TColor BackColor = 0xFFFFFF;
    TColor TextColor = 0;
    int Alignment = -1;  // <0 left (4-pixel indent), 0 centred, >0 right (4-pixel indent)
    bool WordWrap = false;
    FontState FontNormal;
    FontState FontOver;
    FontState FontDown;
    FontState FontDisabled;
    HitRegion Main;
    bool Changed = false;

    // Swatch, tint, spin, slider and gauge data.
    TColor FillColor = 0;
    bool TintWhite = false;
    bool Rainbow = false;
    int SpinMin = -1;
    int SpinMax = -1;
    int SpinValue = -1;
    bool SpinShowNumber = true;
    bool SpinTextClicked = false;
    HitRegion SpinTextPart;
    HitRegion SpinUpPart;
    HitRegion SpinDownPart;
    int SliderMin = -1;
    int SliderMax = -1;
    int SliderPos = -1;
    bool SliderReversed = false;
    bool SliderVertical = false;
    bool DrawWhenDisabled = false;
    bool HasThumb = true;
    int ThumbArrow = 0;
    int ThumbX = 0;
    int ThumbY = 0;
    HitRegion ThumbRegion;
    bool DragChanged = false;
    HitRegion TrackRegion;
    std::array<int, 4> ThumbPatch{};
    int GaugeMin = 0;
    int GaugeMax = 100;
    int GaugeThreshold = 0;
    int GaugeValue = -1;
    bool GaugeShowPercent = false;
    bool GaugeReversed = false;

    SkinRect LinkedRect;
    std::string LinkedName;
    TSkinButton* Linked = nullptr;
    bool LinkedClickable = false;
    SkinRect CaptionRect;
    int SlantLeft = 0;
    int SlantRight = 0;

    // Placeholder data.
    int TintAlpha = -1;
    SkinRect PlaceholderSource;
    std::string PlaceholderFile;

    SkinRect Rect;
    bool AutoHitArea = false;
    bool DrawHidden = false;
    bool Once = false;
    bool Armed = true;
    bool NoHoverImage = false;
    bool IgnoreDown = false;
    bool DetectTruncation = true;
    bool CaptionTruncated = false;
    std::array<std::string, 4> ImageFiles;  // normal, over, down, disable

    [[nodiscard]] bool IsEffectivelyEnabled() const { return Enabled && !(Once && !Armed); }
    [[nodiscard]] bool HasSlant() const { return SlantLeft != 0 || SlantRight != 0; }

    // The font of this element's state; `owner` is the element whose state counts (the
    // element itself, or the element a label is linked to).
    [[nodiscard]] const FontState& StateFont(const TSkinButton& owner) const;

    // Whether (x, y) hits `area` of this element (slanted edges, linked label area).
    [[nodiscard]] bool HitTest(int x, int y, const SkinRect& area) const;
    // One mouse update of one of this element's regions; true when its state changed.
    bool UpdateRegion(HitRegion& region, int x, int y, bool buttonDown, bool active);
};

// Left and right edge of row y of a rectangle whose top row is shifted by the slants (the
// bottom row by slant / height); the same rule for drawing and for hit tests.
struct RowSpan {
    int x0;
    int x1;
};
[[nodiscard]] RowSpan SlantedRow(const SkinRect& rect, int slantLeft, int slantRight, int y);

}  // namespace skin
