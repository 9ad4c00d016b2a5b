/*
 * Turns mouse updates into the hover, press and click state of a skin element, and paints the
 * element for that state. UpdateRegion changes a region's flags after HitTest; the painting code
 * then reads the same flags, together with Down and the enabled state, to choose a picture and a
 * font. DrawButton copies the chosen picture into the shared surface and puts captions and the
 * kind object's additions over it. layoutCaption runs when a caption is set: it fixes the
 * clickable rectangle and the truncation flag that later mouse updates rely on, then redraws if
 * the text differs.
 */
#include "skin/SkinButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "skin/Skin.h"
#include "skin/kinds/ElementKind.h"

namespace skin {

namespace {

// Adding 36, half of 72, rounds to the nearest pixel: size 8 gives 804 / 72 = 11, size 10 gives
// 996 / 72 = 13. The lower bound of 1 is there because Qt rejects a pixel size of zero or less.
QFont MakeFont(const QFont& base, const FontState& state) {
    QFont font = base;
    // Points at the 96 dpi the skin pictures are drawn for, whatever the surface's dpi.
    font.setPixelSize(std::max(1, (state.Size * 96 + 36) / 72));
    font.setBold(state.Style.testFlag(FontStyle::Bold));
    font.setItalic(state.Style.testFlag(FontStyle::Italic));
    font.setUnderline(state.Style.testFlag(FontStyle::Underline));
    font.setStrikeOut(state.Style.testFlag(FontStyle::StrikeOut));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QRect ToQRect(const SkinRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// Rectangles that do not overlap give a right below left (or bottom below top), not a normalized
// empty one, so the drawing code tests isEmpty before it uses the result.
SkinRect Intersect(const SkinRect& a, const SkinRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The caption rectangle with the 4-pixel indent of left or right alignment.
SkinRect IndentedCaption(const TSkinButton& b) {
    SkinRect r = b.CaptionRect;
    if (b.Alignment == CaptionAlign::Left) r.left += 4;
    if (b.Alignment == CaptionAlign::Right) r.right -= 4;
    return r;
}

// Width and height of the text block as the caption would be laid out in `area`.
QSize MeasureText(const QFont& font, const QString& text, int areaWidth, bool wordWrap) {
    // The height of 1 << 20 leaves the wrapped text practically unlimited room downwards, so the
    // result is the height the text needs, not the height it has. An unbreakable word may still
    // come out wider than areaWidth, which layoutCaption counts as truncation.
    const QFontMetrics metrics(font);
    if (!wordWrap) return QSize(metrics.horizontalAdvance(text), metrics.height());
    const QRect r = metrics.boundingRect(QRect(0, 0, std::max(1, areaWidth), 1 << 20),
                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return QSize(std::max(r.right() + 1, 0), r.height());
}

CaptionPlacement PlacementOf(const TSkinButton& b) {
    const ElementKind* kind = b.kindObject();
    return kind != nullptr ? kind->captionPlacement() : CaptionPlacement::Aligned;
}

}  // namespace

TSkinButton::TSkinButton(std::string name, const SkinRect& rect)
    : Name(std::move(name)), CaptionRect(rect), Rect(rect) {
    Main.setRect(rect);
}

// Defined here because the header only forward-declares ElementKind, and unique_ptr needs the
// complete type to delete it.
TSkinButton::~TSkinButton() = default;

void TSkinButton::setKind(std::unique_ptr<ElementKind> kind) {
    // The captured part, if any, belonged to the kind object being replaced.
    CapturedPart = nullptr;
    // The kind is read before the move on the next line, which leaves the pointer null.
    kind_ = kind ? kind->Kind() : TSkinButtonKind::bkButton;
    kindObject_ = std::move(kind);
}

// setKind goes first because it resets kind_ to a push button; in the other order the toggle kind
// would be lost.
void TSkinButton::makeToggle() {
    setKind(nullptr);
    kind_ = TSkinButtonKind::bkToggle;
    IsToggle = true;
}

// The fonts come from this element, the state from owner. Disabled is tested before Down, whereas
// ChooseStateImage tests Down first, so a disabled element that is down can show the down picture
// with the disabled font.
const FontState& TSkinButton::stateFont(const TSkinButton& owner) const {
    if (!owner.IsEffectivelyEnabled()) return FontDisabled;
    if (!owner.Down && !owner.Main.Hot) return FontNormal;
    if (owner.Down) return FontDown;
    if (owner.Main.Pressed) return FontDown;
    return FontOver;
}

RowSpan SlantedRow(const SkinRect& rect, int slantLeft, int slantRight, int y) {
    const int height = rect.height();
    // The shift shrinks from the full slant at the top row towards the bottom. With height 20 and
    // slant 10, the top row moves by 20 * 0.5 = 10 pixels and the last row, one above bottom, by
    // 1. A zero height returns early, before the division.
    auto shift = [&](int slant) {
        if (slant == 0 || height <= 0) return 0;
        const float fraction = static_cast<float>(slant) / static_cast<float>(height);
        return static_cast<int>(static_cast<float>(rect.bottom - y) * fraction + 0.5f);
    };
    return {rect.left + shift(slantLeft), rect.right + shift(slantRight)};
}

// The right and bottom edges of a slanted row are exclusive. A slanted element is decided by its
// row alone and never reaches the linked label test; otherwise a point in LinkedRect counts only
// if it also lies in the linked element's own Main rectangle.
bool TSkinButton::HitTest(int x, int y, const SkinRect& area) const {
    if (area.isEmpty()) return false;
    if (hasSlant()) {
        if (y < area.top || y >= area.bottom) return false;
        const RowSpan row = SlantedRow(area, SlantLeft, SlantRight, y);
        return x >= row.x0 && x < row.x1;
    }
    if (area.contains(x, y)) return true;
    if (LinkedClickable && !LinkedRect.isEmpty() && LinkedRect.contains(x, y))
        return Linked == nullptr || Linked->Main.rect().contains(x, y);
    return false;
}

// A press sets Pressed and Captured together; a click needs the button to come up inside while
// both hold. Leaving with the button held clears Pressed but keeps Captured, and coming back
// presses again; releasing outside drops Captured, so no click follows. Clicked is only set here,
// so the caller has to clear it.
bool TSkinButton::UpdateRegion(HitRegion& region, int x, int y, bool buttonDown, bool active) {
    const bool isPart = &region != &Main;
    // While one part holds the mouse, the other parts ignore updates, so dragging across them
    // neither highlights nor presses them. Main is not held back.
    if (CapturedPart != nullptr && isPart && &region != CapturedPart) return false;
    bool changed = false;
    // A disabled element with a cut-off caption can still become hot, but the press below asks for
    // the enabled state again.
    const bool usable = IsEffectivelyEnabled() || CaptionTruncated;
    if (active && Visible && usable && HitTest(x, y, region.rect())) {
        if (!region.Hot) {
            region.Hot = true;
            changed = true;
        }
        if (region.Pressed) {
            if (!buttonDown && region.Captured) {
                region.Captured = false;
                region.Pressed = false;
                region.Clicked = true;
                changed = true;
            }
        } else if (buttonDown && IsEffectivelyEnabled()) {
            region.Pressed = true;
            region.Captured = true;
            changed = true;
        }
    } else {
        if (region.Pressed || region.Hot) changed = true;
        region.Pressed = false;
        region.Hot = false;
        if (!buttonDown || !active) region.Captured = false;
    }
    if (isPart) {
        if (region.Captured)
            CapturedPart = &region;
        else if (CapturedPart == &region)
            CapturedPart = nullptr;
    }
    return changed;
}

// The order of the tests is the priority: hidden, down, disabled, then the mouse state. Only the
// hidden and disabled pictures fall back to the normal one. NoHoverImage is tested after Pressed,
// so such a toggle still shows the down picture while it is pressed.
const QImage* TSkin::ChooseStateImage(const TSkinButton& b, const HitRegion& region) const {
    auto orNormal = [&](const QImage& image) {
        return image.isNull() ? OrNull(normalImage_) : &image;
    };
    if (!b.Visible) return orNormal(hideImage_);
    if (b.Down && !b.IgnoreDown) return OrNull(downImage_);
    if (!b.IsEffectivelyEnabled()) return orNormal(disableImage_);
    if (!region.Hot) return OrNull(normalImage_);
    if (region.Pressed) return OrNull(downImage_);
    if (b.IsToggle && b.NoHoverImage) return OrNull(normalImage_);
    return OrNull(overImage_);
}

void TSkin::CopyStateArea(const QImage* image, const SkinRect& rect, int slantLeft,
                          int slantRight) {
    if (image == nullptr || image->isNull() || rect.isEmpty()) return;
    // Pictures of another size (a pasted file, a JPEG state picture) are clipped to both.
    const SkinRect bounds{0, 0, std::min(image->width(), surface_.width()),
                          std::min(image->height(), surface_.height())};
    // Source and target use the same coordinates: a state picture is a full picture of the skin,
    // from which the element's own area is taken.
    const SkinRect clipped = Intersect(rect, bounds);
    if (clipped.isEmpty()) return;
    const bool slanted = slantLeft != 0 || slantRight != 0;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        int x0 = clipped.left;
        int x1 = clipped.right;
        if (slanted) {
            // The row is computed from the unclipped rect, since a clipped height would change the
            // slope. It is limited to the bounds only, because a slant may push it beyond rect.
            const RowSpan row = SlantedRow(rect, slantLeft, slantRight, y);
            x0 = std::max(row.x0, bounds.left);
            x1 = std::min(row.x1, bounds.right);
            if (x1 <= x0) continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(image->constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(surface_.scanLine(y));
        // Copies raw pixels, alpha included, without blending, so both images must store 32 bits
        // per pixel.
        std::memcpy(dst + x0, src + x0, static_cast<size_t>(x1 - x0) * sizeof(QRgb));
    }
}

void TSkin::DrawCaption(const TSkinButton& b, const QString& text, const FontState& state,
                        CaptionPlacement placement) {
    if (text.isEmpty() || surface_.isNull()) return;
    const QFont font = MakeFont(surfaceFont_, state);
    QPainter painter(&surface_);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(font);
    const QColor color = ToQColor(state.Color);

    if (placement == CaptionPlacement::Outlined) {
        const SkinRect main = b.Main.rect();
        if (main.isEmpty()) return;
        // Cut only what does not fit: eliding to the text's own advance can cut it anyway.
        const int advance = metrics.horizontalAdvance(text);
        const int w = std::min(advance, main.width());
        const int h = std::min(metrics.height(), main.height());
        const QRect place(main.left + (main.width() - w) / 2, main.top + (main.height() - h) / 2, w,
                          h);
        const QString fitted =
            advance <= main.width() ? text : metrics.elidedText(text, Qt::ElideRight, w);
        painter.setClipRect(ToQRect(main));
        // The outline is the caption colour with its 24 colour bits inverted, black giving white.
        // It is drawn at the four diagonal offsets first, so the caption itself lands on top.
        painter.setPen(ToQColor(state.Color ^ 0xFFFFFF));
        const int offsets[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& o : offsets)
            painter.drawText(place.translated(o[0], o[1]), Qt::AlignLeft | Qt::AlignVCenter,
                             fitted);
        painter.setPen(color);
        painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, fitted);
        return;
    }

    const SkinRect start = b.CaptionRect;
    if (start.isEmpty()) return;
    painter.setPen(color);
    if (placement == CaptionPlacement::Centred) {
        painter.setClipRect(ToQRect(start));
        painter.drawText(ToQRect(start), Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, start.width()));
        return;
    }
    SkinRect r = start;
    Qt::Alignment align = Qt::AlignHCenter;
    if (b.Alignment == CaptionAlign::Left) {
        r.left += 4;
        align = Qt::AlignLeft;
    } else if (b.Alignment == CaptionAlign::Right) {
        r.right -= 4;
        align = Qt::AlignRight;
    }
    if (b.WordWrap) {
        const QSize block = MeasureText(font, text, r.width(), true);
        // A block taller than the area gives a negative offset: 30 in 20 moves top up by 5.
        // Intersect then brings top back to the area's edge, so the first lines stay visible and
        // the end is cut.
        r.top += (r.height() - block.height()) / 2;
        r = Intersect(r, start);
        if (r.isEmpty()) return;
        painter.setClipRect(ToQRect(r));
        painter.drawText(ToQRect(r), static_cast<int>(align | Qt::AlignTop) | Qt::TextWordWrap,
                         text);
        return;
    }
    r = Intersect(r, start);
    if (r.isEmpty()) return;
    painter.setClipRect(ToQRect(r));
    painter.drawText(ToQRect(r), static_cast<int>(align | Qt::AlignVCenter) | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, r.width()));
}

// Paints in layers: background, caption, the kind's overlay, then the linked label's area. A kind
// whose drawBackground returns true replaces the state picture. A hidden element may still get its
// background through DrawHidden or the Always rule, but its caption is left out.
void TSkin::DrawButton(TSkinButton& b) {
    const ElementKind* kind = b.kindObject();
    const DrawRule rule = kind != nullptr ? kind->drawRule() : DrawRule::WhenShown;
    if (rule == DrawRule::Never) return;
    if (!b.Visible && !b.DrawHidden && rule != DrawRule::Always) return;
    if (kind == nullptr || !kind->drawBackground(*this, b))
        CopyStateArea(ChooseStateImage(b, b.Main), b.Rect, b.SlantLeft, b.SlantRight);
    if (!b.Caption.isEmpty() && b.Visible)
        DrawCaption(b, b.Caption, b.stateFont(b), PlacementOf(b));
    if (kind != nullptr) kind->drawOverlay(*this, b);
    if (b.LinkedRect.width() > 0 && b.LinkedRect.height() > 0) {
        const QImage* image = nullptr;
        // The label's picture follows this element's mouse state, and a disabled element uses the
        // normal picture here. The label's caption likewise takes its state from b, through
        // stateFont.
        if (!b.Down || (b.Linked != nullptr && b.Linked->IgnoreDown)) {
            if (!b.IsEffectivelyEnabled() || !b.Main.Hot)
                image = &normalImage_;
            else if (!b.Main.Pressed)
                image = &overImage_;
            else
                image = &downImage_;
        } else {
            image = &downImage_;
        }
        CopyStateArea(OrNull(*image), b.LinkedRect, 0, 0);
        if (kind != nullptr) kind->drawLinkedArea(*this, b, b.LinkedRect);
        if (b.Linked != nullptr && !b.Linked->Caption.isEmpty() && b.Visible)
            DrawCaption(*b.Linked, b.Linked->Caption, b.Linked->stateFont(b),
                        PlacementOf(*b.Linked));
    }
    dirty_ = true;
}

void TSkin::redraw(TSkinButton& b) {
    DrawButton(b);
    Refresh(false);
}

bool TSkin::layoutCaption(TSkinButton& b, const QString& text) {
    const QFont font = MakeFont(surfaceFont_, b.stateFont(b));
    if (!b.AutoHitArea) {
        b.Main.setRect(b.Rect);
    } else {
        const SkinRect cap = b.CaptionRect;
        SkinRect r = cap;
        if (!text.isEmpty()) {
            const QSize block = MeasureText(font, text, cap.width(), b.WordWrap);
            r.top = cap.top + (cap.height() - block.height()) / 2;
            r.bottom = r.top + block.height();
            // With a caption area from 10 to 110 and text 40 wide, centring gives 40 to 80. Left
            // alignment ends at 10 + 4 + 40 = 54 and starts at the element's own left edge, so the
            // space beside the caption is clickable too.
            if (b.Alignment == CaptionAlign::Centre) {
                r.left = cap.left + (cap.width() - block.width()) / 2;
                r.right = r.left + block.width();
            } else if (b.Alignment == CaptionAlign::Left) {
                r.right = cap.left + 4 + block.width();
                r.left = b.Rect.left;
            } else {
                r.left = cap.right - 4 - block.width();
                r.right = b.Rect.right;
            }
            // Long text can reach past the element, so the clickable area is cut back to Rect.
            r = Intersect(r, b.Rect);
        } else if (b.Alignment == CaptionAlign::Centre || cap == b.Rect) {
            // An empty rectangle makes HitTest fail, so Main cannot be hit until a text is set.
            // With side alignment, the strip beside the caption area stays clickable instead.
            r = {};
        } else if (b.Alignment == CaptionAlign::Left) {
            r = {b.Rect.left, cap.top, cap.left, cap.bottom};
        } else {
            r = {cap.right, cap.top, b.Rect.right, cap.bottom};
        }
        b.Main.setRect(r);
    }
    b.CaptionTruncated = false;
    if (b.DetectTruncation && !text.isEmpty()) {
        const SkinRect avail = IndentedCaption(b);
        const QSize block = MeasureText(font, text, avail.width(), b.WordWrap);
        b.CaptionTruncated = avail.left + block.width() > avail.right ||
                             (b.WordWrap && block.height() > avail.height());
    }
    if (text == b.Caption) return false;
    b.Caption = text;
    redraw(b);
    return true;
}

}  // namespace skin
