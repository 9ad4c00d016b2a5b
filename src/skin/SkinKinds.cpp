// The element kinds beyond push buttons and toggles: colour swatch, tinted area, spin,
// slider, gauge and placeholder. Their data lives in TSkinButton; the kind is set by the
// owning window after the skin is created, never by the skin file.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "skin/Skin.h"
#include "skin/SkinImage.h"

namespace skin {

namespace {

// Safe for lo > hi (gives lo), unlike std::clamp.
int ClampInto(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

SkinRect Clip(const SkinRect& r, const QImage& image) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, image.width()),
            std::min(r.bottom, image.height())};
}

void ResetRegion(HitRegion& region, const SkinRect& r) {
    region = HitRegion{};
    region.setRect(r);
}

bool IsDownOrRightArrow(int arrow) {
    return arrow == 1 || arrow == 3;
}

// Fill percentage of a gauge, rounded up so any progress shows.
int GaugeFillPercent(const TSkinButton& b) {
    const int64_t v = ClampInto(b.GaugeValue, b.GaugeMin, b.GaugeMax);
    const int64_t range = std::max<int64_t>(1, int64_t{b.GaugeMax} - b.GaugeMin);
    const int64_t num = (v - b.GaugeMin) * 100;
    const int64_t f = num <= 0 ? num / range : (num + range - 1) / range;
    return static_cast<int>(std::clamp<int64_t>(f, 0, 100));
}

// Value of a slider at (x, y); the thumb's half length is kept free at both ends.
int SliderValueAt(const TSkinButton& b, int x, int y) {
    const SkinRect track = b.TrackRegion.rect();
    const SkinRect thumb = b.ThumbRegion.rect();
    const int half = b.HasThumb ? (b.SliderVertical ? thumb.height() : thumb.width()) / 2 : 0;
    int offset = 0;
    int length = 0;
    if (b.SliderVertical) {
        const int top = track.top + half;
        const int bottom = track.bottom - half;
        length = bottom - top;
        offset = bottom - ClampInto(y, top, bottom);
    } else {
        const int left = track.left + half;
        const int right = track.right - half;
        length = right - left;
        offset = ClampInto(x, left, right) - left;
    }
    if (length <= 0) length = 1;
    const double span = static_cast<double>(int64_t{b.SliderMax} - b.SliderMin);
    const int v = static_cast<int>(std::trunc(offset * (span / length) + 0.5));
    return b.SliderReversed ? b.SliderMax - v : b.SliderMin + v;
}

}  // namespace

// --- drawing

void TSkin::TintArea(const TSkinButton& b, const SkinRect& area) {
    const SkinRect r = Clip(area, Surface);
    if (r.isEmpty()) return;
    const uint32_t a =
        b.TintAlpha >= 0 && b.TintAlpha <= 255 ? static_cast<uint32_t>(b.TintAlpha) : 100u;
    const bool useMask = !ColorMaskImage.isNull() &&
                         ColorMaskImage.width() >= NormalImage.width() &&
                         ColorMaskImage.height() >= NormalImage.height();
    const int limit = useMask ? 10 : 50;
    const QRgb fill = ToRgb(b.FillColor);
    auto blend = [a](int colour, int old) {
        return static_cast<int>(
            (a * static_cast<uint32_t>(colour) + (255 - a) * static_cast<uint32_t>(old)) >> 8);
    };
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(Surface.scanLine(y));
        const auto* mask =
            useMask ? reinterpret_cast<const QRgb*>(ColorMaskImage.constScanLine(y)) : row;
        for (int x = r.left; x < r.right; ++x) {
            const QRgb t = mask[x];
            if (qRed(t) > limit || qGreen(t) > limit || qBlue(t) > limit) continue;
            const QRgb p = row[x];
            row[x] = qRgb(blend(qRed(fill), qRed(p)), blend(qGreen(fill), qGreen(p)),
                          blend(qBlue(fill), qBlue(p)));
        }
    }
}

void TSkin::DrawKindOverlay(const TSkinButton& b) {
    if (b.Kind == bkTint) {
        TintArea(b, b.Main.rect());
        return;
    }
    if (b.Kind != bkSwatch || !b.Visible) return;
    const SkinRect r = Clip(b.CaptionRect, Surface);
    if (r.isEmpty()) return;
    if (b.Rainbow) {
        // Hue band red → blue → green → red across the full width, copied to every row.
        const int w = b.CaptionRect.width();
        const float step = 768.0f / static_cast<float>(w);
        float v = 0.0f;
        int segment = 0;
        std::vector<QRgb> band(static_cast<size_t>(w));
        for (int i = 0; i < w; ++i) {
            const int e = static_cast<int>(v);
            if (segment == 1)
                band[static_cast<size_t>(i)] = qRgb(0, e, 255 - e);
            else if (segment == 2)
                band[static_cast<size_t>(i)] = qRgb(e, 255 - e, 0);
            else
                band[static_cast<size_t>(i)] = qRgb(255 - e, 0, e);
            v += step;
            while (v > 255.0f) {
                v -= 255.0f;
                ++segment;
            }
        }
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(Surface.scanLine(y));
            for (int x = r.left; x < r.right; ++x)
                row[x] = band[static_cast<size_t>(x - b.CaptionRect.left)];
        }
    } else if (b.TintWhite) {
        const QRgb fill = ToRgb(b.FillColor);
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(Surface.scanLine(y));
            for (int x = r.left; x < r.right; ++x)
                if (qRed(row[x]) >= 230 && qGreen(row[x]) >= 230 && qBlue(row[x]) >= 230)
                    row[x] = fill;
        }
    } else if (b.FillColor != kNoColor) {
        const QRgb fill = ToRgb(b.FillColor);
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(Surface.scanLine(y));
            std::fill(row + r.left, row + r.right, fill);
        }
    }
}

bool TSkin::DrawKindBackground(TSkinButton& b) {
    auto orNull = [](const QImage& image) { return image.isNull() ? nullptr : &image; };
    switch (b.Kind) {
        case bkSpin:
            CopyStateArea(orNull(NormalImage), b.SpinTextPart.rect(), 0, 0);
            CopyStateArea(ChooseStateImage(b, b.SpinUpPart), b.SpinUpPart.rect(), 0, 0);
            CopyStateArea(ChooseStateImage(b, b.SpinDownPart), b.SpinDownPart.rect(), 0, 0);
            return true;
        case bkGauge: {
            if (!b.Visible) return false;
            CopyStateArea(orNull(NormalImage), b.Rect, 0, 0);
            const int f = GaugeFillPercent(b);
            SkinRect fill = b.Main.rect();
            if (fill.height() > fill.width()) {
                const int cut = (100 - f) * fill.height() / 100;
                if (b.GaugeReversed)
                    fill.bottom -= cut;
                else
                    fill.top += cut;
            } else {
                const int cut = (100 - f) * fill.width() / 100;
                if (b.GaugeReversed)
                    fill.left += cut;
                else
                    fill.right -= cut;
            }
            CopyStateArea(orNull(f > b.GaugeThreshold ? OverImage : DownImage), fill, 0, 0);
            return true;
        }
        case bkSlider:
            break;
        default:
            return false;
    }

    if (!b.Visible) return false;
    CopyStateArea(orNull(NormalImage), b.Rect, 0, 0);
    const bool enabled = b.IsEffectivelyEnabled();
    if (!enabled && !b.DrawWhenDisabled) return true;
    const SkinRect track = b.TrackRegion.rect();
    const SkinRect thumb = b.ThumbRegion.rect();
    const SkinRect patch{b.ThumbPatch[0], b.ThumbPatch[1], b.ThumbPatch[2], b.ThumbPatch[3]};
    if (patch.isEmpty()) {
        SkinRect fill = track;
        if (b.SliderVertical)
            fill.bottom = b.HasThumb ? thumb.top + thumb.height() / 2 : b.ThumbY;
        else
            fill.right = b.HasThumb ? thumb.left + thumb.width() / 2 : b.ThumbX;
        CopyStateArea(orNull(DownImage), fill, 0, 0);
    } else {
        const int tl = b.HasThumb ? thumb.left : b.ThumbX;
        const int tt = b.HasThumb ? thumb.top : b.ThumbY;
        // The patch is given for a thumb pointing up or left; mirrored for the others.
        const int top = IsDownOrRightArrow(b.ThumbArrow) ? tt - patch.top : tt + patch.top;
        CopyStateArea(orNull(DownImage),
                      {tl + patch.left, top, tl + patch.right, top + patch.height()}, 0, 0);
    }
    if (!b.HasThumb || thumb.isEmpty() || b.ThumbArrow < 0 || b.ThumbArrow > 3) return true;
    size_t index = static_cast<size_t>(b.ThumbArrow) * 2 + (enabled ? 0 : 1);
    if (ArrowImages[index].isNull()) index = static_cast<size_t>(b.ThumbArrow) * 2;
    const QImage& arrow = ArrowImages[index];
    if (arrow.isNull()) return true;
    const TColor key = ArrowKeyColors[index];
    const SkinRect r =
        Clip({thumb.left, thumb.top, std::min(thumb.right, thumb.left + arrow.width()),
              std::min(thumb.bottom, thumb.top + arrow.height())},
             Surface);
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(Surface.scanLine(y));
        for (int x = r.left; x < r.right; ++x) {
            const QRgb p = arrow.pixel(x - thumb.left, y - thumb.top);
            if (ToTColor(p) != key) row[x] = p;
        }
    }
    return true;
}

// --- mouse

bool TSkin::UpdateKindParts(TSkinButton& b, int x, int y, bool buttonDown, bool active) {
    if (b.Kind == bkSpin) {
        bool changed = b.UpdateRegion(b.SpinTextPart, x, y, buttonDown, active);
        changed = b.UpdateRegion(b.SpinUpPart, x, y, buttonDown, active) || changed;
        changed = b.UpdateRegion(b.SpinDownPart, x, y, buttonDown, active) || changed;
        return changed;
    }
    if (b.Kind != bkSlider) return false;

    HitRegion& thumb = b.ThumbRegion;
    if (thumb.Captured && buttonDown && active) {
        // Dragging: the thumb follows the mouse along the track, each new value is dispatched.
        const SkinRect track = b.TrackRegion.rect();
        SkinRect t = thumb.rect();
        const int oldX = b.ThumbX;
        const int oldY = b.ThumbY;
        if (b.HasThumb) {
            if (b.SliderVertical) {
                const int top = ClampInto(y - t.height() / 2, track.top, track.bottom - t.height());
                t = {t.left, top, t.right, top + t.height()};
                b.ThumbY = top;
            } else {
                const int left = ClampInto(x - t.width() / 2, track.left, track.right - t.width());
                t = {left, t.top, left + t.width(), t.bottom};
                b.ThumbX = left;
            }
            thumb.setRect(t);
        } else if (b.SliderVertical) {
            b.ThumbY = ClampInto(y, track.top, track.bottom);
        } else {
            b.ThumbX = ClampInto(x, track.left, track.right);
        }
        if (b.SliderMin < b.SliderMax && SliderValueAt(b, x, y) != b.SliderPos)
            b.DragChanged = true;
        b.Main.Captured = true;
        b.Main.Clicked = b.DragChanged;
        b.CapturedPart = &thumb;
        return b.ThumbX != oldX || b.ThumbY != oldY;
    }
    if (thumb.Captured) {
        // Released (or the window lost focus): the thumb's click completes at its centre and
        // the thumb goes back to the place of the value.
        const SkinRect t = thumb.rect();
        b.UpdateRegion(thumb, t.left + t.width() / 2, t.top + t.height() / 2, buttonDown, active);
        if (!b.DragChanged) PlaceThumb(b);
        return true;
    }
    const bool thumbChanged = b.UpdateRegion(thumb, x, y, buttonDown, active);
    const bool trackChanged = b.UpdateRegion(b.TrackRegion, x, y, buttonDown, active);
    if (thumbChanged) {
        b.TrackRegion.Hot = false;
        b.TrackRegion.Pressed = false;
    }
    return thumbChanged || trackChanged;
}

bool TSkin::DispatchKindClick(TSkinButton& b, bool buttonDown, bool active) {
    if (b.Kind == bkSpin) {
        const bool text = b.SpinTextPart.Clicked;
        const bool up = b.SpinUpPart.Clicked;
        const bool down = b.SpinDownPart.Clicked;
        b.SpinTextPart.Clicked = b.SpinUpPart.Clicked = b.SpinDownPart.Clicked = false;
        b.SpinTextClicked = false;
        if (text) {
            b.SpinTextClicked = true;
        } else if (up && int64_t{b.SpinValue} + 1 <= b.SpinMax) {
            StoreSpinValue(b, b.SpinValue + 1, QString());
            Redraw(b);
        } else if (down && int64_t{b.SpinValue} - 1 >= b.SpinMin) {
            StoreSpinValue(b, b.SpinValue - 1, QString());
            Redraw(b);
        } else {
            return false;
        }
        Fire(b, buttonDown, active);
        return true;
    }
    if (b.Kind != bkSlider) return false;
    b.ThumbRegion.Clicked = false;
    bool changed = false;
    if (b.DragChanged) {
        b.DragChanged = false;
        const bool snap = !buttonDown || !active;
        changed = SetSliderFromPoint(b, KindMouseX, KindMouseY, snap);
        if (!changed && snap) {
            PlaceThumb(b);
            Redraw(b);
        }
    } else if (b.TrackRegion.Clicked) {
        b.TrackRegion.Clicked = false;
        changed = SetSliderFromPoint(b, KindMouseX, KindMouseY, true);
    }
    if (!changed) return false;
    Fire(b, buttonDown, active);
    return true;
}

// --- state helpers

void TSkin::PlaceThumb(TSkinButton& b) {
    SkinRect t = b.ThumbRegion.rect();
    if (t.isEmpty() || b.SliderMin >= b.SliderMax) {
        b.ThumbRegion.setRect({});
        return;
    }
    const SkinRect track = b.TrackRegion.rect();
    const int p = b.SliderReversed ? b.SliderMax + b.SliderMin - b.SliderPos : b.SliderPos;
    const int thumbLength = b.HasThumb ? (b.SliderVertical ? t.height() : t.width()) : 0;
    const int travel = (b.SliderVertical ? track.height() : track.width()) - thumbLength;
    const double span = static_cast<double>(int64_t{b.SliderMax} - b.SliderMin);
    const int r = static_cast<int>(
        std::trunc(static_cast<double>(int64_t{p} - b.SliderMin) * (travel / span) + 0.5));
    if (b.SliderVertical) {
        b.ThumbX = track.left;
        b.ThumbY = track.bottom - thumbLength - r;
        if (b.HasThumb) t = {t.left, b.ThumbY, t.right, b.ThumbY + t.height()};
    } else {
        b.ThumbX = track.left + r;
        b.ThumbY = t.top;
        if (b.HasThumb) t = {b.ThumbX, t.top, b.ThumbX + t.width(), t.bottom};
    }
    b.ThumbRegion.setRect(t);
}

void TSkin::StoreSpinValue(TSkinButton& b, int value, const QString& text) {
    b.SpinValue = ClampInto(value, b.SpinMin, b.SpinMax);
    // Set directly: a spin's hit area is its parts, not a laid-out caption.
    b.Caption = b.SpinShowNumber ? QString::number(b.SpinValue) : text;
}

bool TSkin::SetSliderFromPoint(TSkinButton& b, int x, int y, bool placeThumb) {
    if (b.SliderMin >= b.SliderMax) return false;
    const int value = ClampInto(SliderValueAt(b, x, y), b.SliderMin, b.SliderMax);
    if (value == b.SliderPos) return false;
    b.SliderPos = value;
    if (placeThumb) PlaceThumb(b);
    Redraw(b);
    return true;
}

void TSkin::StoreGaugeValue(TSkinButton& b, int value) {
    b.GaugeValue = value;
    if (!b.GaugeShowPercent) {
        b.Caption.clear();
    } else if (value < 0) {
        b.Caption = QStringLiteral("?");
    } else {
        const int64_t range = std::max<int64_t>(1, int64_t{b.GaugeMax} - b.GaugeMin);
        const int64_t percent = (int64_t{value} - b.GaugeMin) * 100 / range;
        b.Caption = QString::number(std::clamp<int64_t>(percent, 0, 100)) + QLatin1Char('%');
    }
}

// --- operations

void TSkin::SetSwatch(std::string_view name, bool tintWhite) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->Kind = bkSwatch;
    b->TintWhite = tintWhite;
}

void TSkin::SetRainbow(std::string_view name, bool on) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || b->Rainbow == on) return;
    b->Rainbow = on;
    Redraw(*b);
}

void TSkin::SetTint(std::string_view name, int alpha) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->Kind = bkTint;
    b->TintAlpha = alpha;
}

void TSkin::SetElementColor(std::string_view name, TColor color, int alpha, bool refresh) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    // Re-tinting every key of the keyboard picture is frequent; skip what would not change.
    if (b->Kind == bkTint && b->FillColor == color && b->TintAlpha == alpha && !b->Rainbow) return;
    b->FillColor = color;
    b->Rainbow = false;
    b->TintAlpha = alpha;
    DrawButton(*b);
    if (refresh) Refresh(false);
}

void TSkin::SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                    const QString& text) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->Kind = bkSpin;
    b->SpinMin = min;
    b->SpinMax = max;
    b->SpinShowNumber = showNumber;
    b->Alignment = 0;
    // Number on the left, +1 above -1 on the right.
    const SkinRect hit = b->Main.rect();
    SkinRect number = hit;
    if (b->CaptionRect.width() == b->Rect.width()) {
        number.right -= 16;
        b->CaptionRect = number;
    } else {
        number.right = b->CaptionRect.right;
    }
    const int middle = hit.bottom - (hit.bottom - hit.top) / 2;
    ResetRegion(b->SpinTextPart, number);
    ResetRegion(b->SpinUpPart, {number.right, hit.top, hit.right, middle});
    ResetRegion(b->SpinDownPart, {number.right, middle, hit.right, hit.bottom});
    b->CapturedPart = nullptr;
    StoreSpinValue(*b, value, text);
}

void TSkin::SetSpinValue(std::string_view name, int value, const QString& text) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    StoreSpinValue(*b, value, text);
    Redraw(*b);
}

void TSkin::SetSlider(std::string_view name, int min, int max, int value, bool reversed,
                      bool arrowThumb, bool flipArrow, int patchLeft, int patchTop, int patchRight,
                      int patchBottom, bool drawWhenDisabled) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    const SkinRect track = b->Main.rect();
    const bool wide = b->Rect.width() >= b->Rect.height();
    const int arrow = wide ? (flipArrow ? 1 : 0) : (flipArrow ? 3 : 2);
    const QImage& image = ArrowImages[static_cast<size_t>(arrow) * 2];
    const int tw = image.isNull() ? 0 : image.width();
    const int th = image.isNull() ? 0 : image.height();

    b->Kind = bkSlider;
    b->SliderMin = min;
    b->SliderMax = max;
    b->SliderReversed = reversed;
    b->ThumbPatch = {patchLeft, patchTop, patchRight, patchBottom};
    b->DrawWhenDisabled = drawWhenDisabled;
    b->SliderVertical = track.height() > track.width();
    b->ThumbArrow = arrow;
    b->HasThumb = arrowThumb && tw > 0 && th > 0 && tw <= track.width() && th <= track.height();
    b->DragChanged = false;
    b->CapturedPart = nullptr;
    ResetRegion(b->TrackRegion, track);

    SkinRect thumb;
    if (!b->HasThumb)
        thumb = track;
    else if (!b->SliderVertical && tw / 2 < track.width() && th <= track.height())
        thumb = {0, track.top, tw, track.top + th};
    else if (b->SliderVertical && tw <= track.width() && th / 2 < track.height())
        thumb = {track.left, 0, track.left + tw, th};
    ResetRegion(b->ThumbRegion, thumb);
    b->SliderPos = ClampInto(value, min, max);
    PlaceThumb(*b);
}

void TSkin::SetSliderPos(std::string_view name, int value) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->SliderPos = ClampInto(value, b->SliderMin, b->SliderMax);
    PlaceThumb(*b);
    Redraw(*b);
}

void TSkin::SetGauge(std::string_view name, int min, int max, int value, int threshold,
                     bool showPercent, bool reversed) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->Kind = bkGauge;
    b->GaugeThreshold = threshold;
    b->GaugeShowPercent = showPercent;
    b->GaugeReversed = reversed;
    b->GaugeMin = min;
    b->GaugeMax = max;
    StoreGaugeValue(*b, value);
}

void TSkin::SetGaugeRange(std::string_view name, int min, int max, int value) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->GaugeMin = min;
    b->GaugeMax = max;
    StoreGaugeValue(*b, value);
    Redraw(*b);
}

void TSkin::SetGaugeValue(std::string_view name, int value) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || b->GaugeValue == value) return;
    StoreGaugeValue(*b, value);
    Redraw(*b);
}

void TSkin::SetPlaceholder(std::string_view name, std::string_view targetName) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    TSkinButton* target = FindButton(targetName);
    if (target != nullptr) target->Visible = false;
    b->PlaceholderSource = target != nullptr ? target->Main.rect() : SkinRect{};
    b->Kind = bkPlaceholder;
    b->Enabled = false;
}

void TSkin::LoadPlaceholderImage(std::string_view name, const std::string& folder,
                                 const std::string& file) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || b->Kind != bkPlaceholder || NormalImage.isNull() || Surface.isNull())
        return;
    const std::string path = JoinSkinPath(folder, file);
    if (path == b->PlaceholderFile) return;
    b->PlaceholderFile = path;
    const SkinRect hit = b->Main.rect();
    const QImage image = LoadSkinImage(path);
    if (image.isNull()) {
        CopyStateArea(&NormalImage, hit, 0, 0);
        Refresh(true);
        return;
    }
    SkinRect src = b->PlaceholderSource;
    if (src.isEmpty() || src.left >= hit.width() || src.top >= hit.height())
        src = {0, 0, hit.width(), hit.height()};
    SkinRect dst = hit;
    dst.right = std::min(dst.right, dst.left + image.width());
    dst.bottom = std::min(dst.bottom, dst.top + image.height());
    if (src.width() < dst.width()) {
        dst.right = dst.left + src.width();
    } else if (src.right > image.width()) {
        src.left = std::max(0, image.width() - src.width());
        src.right = image.width();
    }
    if (src.height() < dst.height()) {
        dst.bottom = dst.top + src.height();
    } else if (src.bottom > image.height()) {
        src.top = std::max(0, image.height() - src.height());
        src.bottom = image.height();
    }
    for (int y = 0; y < dst.height(); ++y) {
        const int sy = src.top + y;
        const int dy = dst.top + y;
        if (sy < 0 || sy >= image.height() || dy < 0 || dy >= Surface.height()) continue;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(Surface.scanLine(dy));
        for (int x = 0; x < dst.width(); ++x) {
            const int sx = src.left + x;
            const int dx = dst.left + x;
            if (sx < 0 || sx >= image.width() || dx < 0 || dx >= Surface.width()) continue;
            out[dx] = in[sx];
        }
    }
    Dirty = true;
    Refresh(true);
}

}  // namespace skin
