// The element operations windows call by element name.
#include <array>

#include "skin/Skin.h"
#include "skin/SkinImage.h"

namespace skin {

namespace {

// Gives all four states one colour, so separate over, down or disabled colours set through
// SetCaptionStyle are lost; font sizes and styles stay.
void SetFontColors(TSkinButton& b, TColor color) {
    b.TextColor = color;
    b.FontNormal.Color = b.FontOver.Color = b.FontDown.Color = b.FontDisabled.Color = color;
}

}  // namespace

bool TSkin::SetCaption(std::string_view name, const QString& text) {
    TSkinButton* b = find(name);
    // An unknown name gives false, the same as a false result from layoutCaption.
    return b != nullptr && layoutCaption(*b, text);
}

bool TSkin::SetCaption(const TSkinButton& element, const QString& text) {
    return layoutCaption(own(element), text);
}

void TSkin::SetCaptionStyle(std::string_view name, const CaptionStyle& style) {
    TSkinButton* b = find(name);
    if (b == nullptr) return;
    bool changed = false;
    // Assigns only on a difference and notes it in `changed`, so applying the same style again
    // asks for no redraw at the end.
    auto set = [&changed](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    const SkinRect& cap = style.captionRect;
    // An empty rectangle means the element keeps the caption rectangle it has.
    if (cap.width() > 0 && cap.height() > 0) set(b->CaptionRect, cap);
    set(b->WordWrap, style.wordWrap);
    set(b->Alignment, style.align);
    // A state without a colour of its own takes `colour`; kNoColor keeps the current one.
    const struct {
        FontState* font;
        TColor colour;
    } fonts[] = {{&b->FontNormal, style.colour},
                 {&b->FontOver, style.overColour.value_or(style.colour)},
                 {&b->FontDown, style.downColour.value_or(style.colour)},
                 {&b->FontDisabled, style.disabledColour.value_or(style.colour)}};
    for (const auto& [font, colour] : fonts) {
        // Worked on as a copy, so size, style and colour are compared with the current font in one
        // go.
        FontState f = *font;
        f.Size = style.size;
        f.Style = style.fontStyle;
        if (colour != kNoColor) f.Color = colour;
        set(*font, f);
    }
    set(b->Enabled, !style.disabled);
    set(b->AutoHitArea, style.autoHitArea);
    // The caption is laid out whatever changed above; the redraw here covers the case where
    // layoutCaption returns false but some style field differs.
    if (!layoutCaption(*b, style.text) && changed) redraw(*b);
}

void TSkin::SetEnabled(std::string_view name, bool enabled) {
    if (const TSkinButton* b = FindButton(name)) SetEnabled(*b, enabled, true);
}

// With `refresh` false the element is drawn but Refresh is left to the caller, so several changes
// can share one. An unchanged state does neither.
void TSkin::SetEnabled(const TSkinButton& element, bool enabled, bool refresh) {
    TSkinButton& b = own(element);
    if (b.Enabled == enabled) return;
    b.Enabled = enabled;
    DrawButton(b);
    if (refresh) Refresh(false);
}

void TSkin::SetPlaceOnly(std::string_view name) {
    // Only the flag is changed; unlike SetEnabled, nothing is drawn.
    if (TSkinButton* b = find(name)) b->Enabled = false;
}

void TSkin::SetEnabled(const std::vector<std::string>& names, bool enabled) {
    // Goes through the overload by name, so each element that really changes brings its own
    // Refresh; unknown names are passed over.
    for (const std::string& name : names) SetEnabled(name, enabled);
}

bool TSkin::IsEnabled(std::string_view name) const {
    const TSkinButton* b = FindButton(name);
    return b != nullptr && b->IsEffectivelyEnabled();
}

void TSkin::SetVisible(std::string_view name, bool visible) {
    TSkinButton* b = find(name);
    if (b == nullptr || b->Visible == visible) return;
    b->Visible = visible;
    if (!visible && !b->DrawHidden) {
        // Paint the Hide picture over it once.
        b->DrawHidden = true;
        // DrawHidden is raised for this one redraw only. An element that already had it set takes
        // the other branch and keeps it.
        redraw(*b);
        b->DrawHidden = false;
    } else {
        redraw(*b);
    }
}

void TSkin::SetVisible(const std::vector<std::string>& names, bool visible) {
    for (const std::string& name : names) SetVisible(name, visible);
}

// Sets both flags without drawing, and overrides an earlier SetVisible: making an element present
// also makes it visible.
void TSkin::SetPresent(const TSkinButton& element, bool present) {
    TSkinButton& b = own(element);
    b.present = present;
    b.Visible = present;
}

void TSkin::SetDrawHidden(std::string_view name, bool value) {
    if (TSkinButton* b = find(name)) b->DrawHidden = value;
}

// Keeps at most one element of a group down after a press. With A down in group 3, pressing B
// draws B down, then A up. Releasing an element touches no other, so a group may have none down,
// and a negative group ties the element to nobody.
void TSkin::setDownGrouped(TSkinButton& b, bool down) {
    if (b.Down != down) {
        b.Down = down;
        DrawButton(b);
    }
    if (b.Group >= 0 && down) {
        for (const auto& other : elements_) {
            if (other.get() != &b && other->Group == b.Group && other->Down) {
                other->Down = false;
                DrawButton(*other);
            }
        }
    }
}

void TSkin::SetDown(std::string_view name, bool down) {
    if (const TSkinButton* b = FindButton(name)) SetDown(*b, down, true);
}

void TSkin::SetDown(const TSkinButton& element, bool down, bool refresh) {
    TSkinButton& b = own(element);
    // An element already down returns here, so its group is not gone through again.
    if (b.Down == down) return;
    setDownGrouped(b, down);
    if (refresh) Refresh(false);
}

void TSkin::SetDown(const std::vector<std::string>& names, bool down) {
    for (const std::string& name : names) SetDown(name, down);
}

bool TSkin::IsDown(std::string_view name) const {
    const TSkinButton* b = FindButton(name);
    return b != nullptr && b->Down;
}

void TSkin::SetToggle(std::string_view name, int group, bool noHoverImage) {
    TSkinButton* b = find(name);
    if (b == nullptr) return;
    if (b->kindObject() != nullptr)
        b->IsToggle = true;  // a swatch or tint keeps its kind and toggles
    else
        b->makeToggle();
    b->Group = group;
    b->NoHoverImage = noHoverImage;
}

void TSkin::SetToggle(const std::vector<std::string>& names, int group) {
    for (const std::string& name : names) SetToggle(name, group, false);
}

void TSkin::SetTextColor(std::string_view name, TColor color, bool redrawNow) {
    TSkinButton* b = find(name);
    if (b == nullptr) return;
    SetFontColors(*b, color);
    if (redrawNow) redraw(*b);
}

void TSkin::SetBackColor(std::string_view name, TColor color, bool redrawNow) {
    TSkinButton* b = find(name);
    if (b == nullptr) return;
    b->BackColor = color;
    if (redrawNow) redraw(*b);
}

void TSkin::SetHint(std::string_view name, const QString& text, bool enabled, bool fromCaption) {
    TSkinButton* b = find(name);
    if (b == nullptr) return;
    if (b->Hint != text) b->Hint = text;
    b->HintEnabled = enabled;
    // A text given by the caller wins: the caption serves as the hint only when `text` is empty.
    b->HintFromCaption = fromCaption && text.isEmpty();
}

// Calls the handler as a click would, without looking at Enabled or Visible and without changing
// Down.
void TSkin::ClickButton(std::string_view name) {
    TSkinButton* b = find(name);
    if (b == nullptr || !onClick_) return;
    {
        // Held on the context: the handler may free this skin.
        const SkinContext::HandlerScope handling(context_);
        // Neither `b` nor a member may be used after this call, since both can be gone.
        onClick_(this, b);
    }
}

bool TSkin::IsActive(std::string_view name) const {
    const TSkinButton* b = FindButton(name);
    return b != nullptr && b->Visible && b->IsEffectivelyEnabled() && b->Main.anyFlag();
}

void TSkin::LinkButton(std::string_view name, std::string_view labelName, bool labelVisible,
                       bool clickable, bool ignoreDown) {
    TSkinButton* b = find(name);
    TSkinButton* label = find(labelName);
    // Both elements must exist, or neither is changed.
    if (b == nullptr || label == nullptr) return;
    // The label's rectangle is taken as it is now; moving the label later needs another LinkButton
    // call to update it.
    b->LinkedRect = label->Rect;
    b->LinkedName = std::string(labelName);
    b->Linked = label;
    b->LinkedClickable = clickable;
    label->IgnoreDown = ignoreDown;
    label->Visible = labelVisible;
}

bool TSkin::SetButtonImages(std::string_view name, const std::string& folder,
                            const std::string& normalFile, const std::string& overFile,
                            const std::string& downFile, const std::string& disableFile,
                            bool useSkinPlace) {
    TSkinButton* b = find(name);
    if (b == nullptr) return false;
    // Without a disabled picture the normal one is pasted into the disabled state as well.
    const std::string disable = disableFile.empty() ? normalFile : disableFile;
    struct Paste {
        const std::string& file;
        size_t slot;
        QImage& target;
    };
    // `slot` is the state's index in ImageFiles, which is not the order of this list: the disabled
    // picture is second here but has slot 3.
    const Paste pastes[] = {{normalFile, 0, normalImage_},
                            {disable, 3, disableImage_},
                            {overFile, 1, overImage_},
                            {downFile, 2, downImage_}};
    const SkinRect area = b->Main.rect();
    bool pasted = false;
    for (const Paste& p : pastes) {
        const std::string path = JoinSkinPath(folder, p.file);
        // A state that already has this path is skipped, so repeating a call reads no files.
        if (path == b->ImageFiles[p.slot]) continue;
        b->ImageFiles[p.slot] = path;
        if (p.target.isNull() || area.isEmpty()) continue;
        const QImage file = LoadSkinImage(path);
        if (file.isNull()) continue;
        // With useSkinPlace the file is laid out like the whole skin and is read at the element's
        // own position; otherwise from its top left corner. For area.left 40 and x 5, the target
        // column is 45 and the file column 45 or 5.
        const int sx = useSkinPlace ? area.left : 0;
        const int sy = useSkinPlace ? area.top : 0;
        for (int y = 0; y < area.height(); ++y) {
            const int ty = area.top + y;
            const int fy = sy + y;
            // Rows outside either picture are skipped, as are columns below, so a file smaller
            // than the area leaves the old pixels in the rest.
            if (ty < 0 || ty >= p.target.height() || fy < 0 || fy >= file.height()) continue;
            for (int x = 0; x < area.width(); ++x) {
                const int tx = area.left + x;
                const int fx = sx + x;
                if (tx < 0 || tx >= p.target.width() || fx < 0 || fx >= file.width()) continue;
                p.target.setPixel(tx, ty, file.pixel(fx, fy));
            }
        }
        pasted = true;
    }
    // One redraw serves all the states pasted. A hidden element is not drawn, but its pictures
    // have changed and the result is still true.
    if (pasted && b->Visible) redraw(*b);
    return pasted;
}

}  // namespace skin
