// The element operations windows call by element name.
#include <array>

#include "skin/Skin.h"
#include "skin/SkinImage.h"

namespace skin {

namespace {

void SetFontColors(TSkinButton& b, TColor color) {
    b.TextColor = color;
    b.FontNormal.Color = b.FontOver.Color = b.FontDown.Color = b.FontDisabled.Color = color;
}

FontState Styled(const FontState& current, int size, uint8_t style, TColor color) {
    FontState f = current;
    f.Size = size;
    f.Style = style;
    if (color != kNoColor) f.Color = color;
    return f;
}

// The common end of every SetCaptionStyle form; a font colour of kNoColor keeps the current one.
void ApplyCaptionStyle(TSkin& skin, TSkinButton* b, const QString& text, int alignment,
                       const std::array<FontState, 4>& fonts, bool disabled, bool wordWrap,
                       bool autoHitArea, const SkinRect& captionRect) {
    if (b == nullptr) return;
    bool changed = false;
    auto set = [&changed](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    if (captionRect.width() > 0 && captionRect.height() > 0) set(b->CaptionRect, captionRect);
    set(b->WordWrap, wordWrap);
    set(b->Alignment, alignment);
    FontState* const targets[4] = {&b->FontNormal, &b->FontOver, &b->FontDown, &b->FontDisabled};
    for (size_t i = 0; i < 4; ++i)
        set(*targets[i], Styled(*targets[i], fonts[i].Size, fonts[i].Style, fonts[i].Color));
    set(b->Enabled, !disabled);
    set(b->AutoHitArea, autoHitArea);
    if (!skin.LayoutCaption(*b, text) && changed) skin.Redraw(*b);
}

}  // namespace

bool TSkin::SetCaption(std::string_view name, const QString& text) {
    TSkinButton* b = FindButton(name);
    return b != nullptr && LayoutCaption(*b, text);
}

void TSkin::SetCaptionStyle(std::string_view name, const QString& text, int alignment,
                            const FontState& font, bool disabled, bool wordWrap, bool autoHitArea,
                            const SkinRect& captionRect) {
    ApplyCaptionStyle(*this, FindButton(name), text, alignment, {font, font, font, font}, disabled,
                      wordWrap, autoHitArea, captionRect);
}

void TSkin::SetCaptionStyle(std::string_view name, const QString& text, int alignment,
                            const FontState& normal, const FontState& over, const FontState& down,
                            bool disabled, bool wordWrap, bool autoHitArea,
                            const SkinRect& captionRect) {
    ApplyCaptionStyle(*this, FindButton(name), text, alignment, {normal, over, down, normal},
                      disabled, wordWrap, autoHitArea, captionRect);
}

void TSkin::SetCaptionStyle(std::string_view name, const QString& text, int alignment, int size,
                            uint8_t style, TColor normal, TColor over, TColor down, bool disabled,
                            bool wordWrap, bool autoHitArea, const SkinRect& captionRect) {
    SetCaptionStyle(FindButton(name), text, alignment, size, style, normal, over, down, normal,
                    disabled, wordWrap, autoHitArea, captionRect);
}

void TSkin::SetCaptionStyle(std::string_view name, const QString& text, int alignment, int size,
                            uint8_t style, TColor normal, TColor over, TColor down,
                            TColor disabledColor, bool disabled, bool wordWrap, bool autoHitArea,
                            const SkinRect& captionRect) {
    SetCaptionStyle(FindButton(name), text, alignment, size, style, normal, over, down,
                    disabledColor, disabled, wordWrap, autoHitArea, captionRect);
}

void TSkin::SetCaptionStyle(TSkinButton* b, const QString& text, int alignment, int size,
                            uint8_t style, TColor normal, TColor over, TColor down,
                            TColor disabledColor, bool disabled, bool wordWrap, bool autoHitArea,
                            const SkinRect& captionRect) {
    ApplyCaptionStyle(*this, b, text, alignment,
                      {FontState{size, style, normal}, FontState{size, style, over},
                       FontState{size, style, down}, FontState{size, style, disabledColor}},
                      disabled, wordWrap, autoHitArea, captionRect);
}

void TSkin::SetEnabled(std::string_view name, bool enabled) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || b->Enabled == enabled) return;
    b->Enabled = enabled;
    Redraw(*b);
}

void TSkin::SetEnabled(const std::vector<std::string>& names, bool enabled) {
    for (const std::string& name : names) SetEnabled(name, enabled);
}

bool TSkin::IsEnabled(std::string_view name) const {
    const TSkinButton* b = FindButton(name);
    return b != nullptr && b->IsEffectivelyEnabled();
}

void TSkin::SetVisible(std::string_view name, bool visible) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || b->Visible == visible) return;
    b->Visible = visible;
    if (!visible && !b->DrawHidden) {
        // Paint the Hide picture over it once.
        b->DrawHidden = true;
        Redraw(*b);
        b->DrawHidden = false;
    } else {
        Redraw(*b);
    }
}

void TSkin::SetVisible(const std::vector<std::string>& names, bool visible) {
    for (const std::string& name : names) SetVisible(name, visible);
}

void TSkin::SetDrawHidden(std::string_view name, bool value) {
    if (TSkinButton* b = FindButton(name)) b->DrawHidden = value;
}

void TSkin::SetDownGrouped(TSkinButton& b, bool down) {
    if (b.Down != down) {
        b.Down = down;
        DrawButton(b);
    }
    if (b.Group >= 0 && down) {
        for (const auto& other : Buttons) {
            if (other.get() != &b && other->Group == b.Group && other->Down) {
                other->Down = false;
                DrawButton(*other);
            }
        }
    }
}

void TSkin::SetDown(std::string_view name, bool down) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || b->Down == down) return;
    SetDownGrouped(*b, down);
    Refresh(false);
}

void TSkin::SetDown(const std::vector<std::string>& names, bool down) {
    for (const std::string& name : names) SetDown(name, down);
}

bool TSkin::IsDown(std::string_view name) const {
    const TSkinButton* b = FindButton(name);
    return b != nullptr && b->Down;
}

void TSkin::SetToggle(std::string_view name, int group, bool noHoverImage) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->Kind = bkToggle;
    b->Group = group;
    b->NoHoverImage = noHoverImage;
}

void TSkin::SetToggle(const std::vector<std::string>& names, int group) {
    for (const std::string& name : names) SetToggle(name, group, false);
}

void TSkin::SetTextColor(std::string_view name, TColor color, bool redraw) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    SetFontColors(*b, color);
    if (redraw) Redraw(*b);
}

void TSkin::SetBackColor(std::string_view name, TColor color, bool redraw) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    b->BackColor = color;
    if (redraw) Redraw(*b);
}

void TSkin::SetHint(std::string_view name, const QString& text, bool enabled, bool fromCaption) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return;
    if (b->Hint != text) b->Hint = text;
    b->HintEnabled = enabled;
    b->HintFromCaption = fromCaption && text.isEmpty();
}

void TSkin::ClickButton(std::string_view name) {
    TSkinButton* b = FindButton(name);
    if (b == nullptr || !OnClick) return;
    Context.EnterSkinHandler();
    OnClick(this, b);
    Context.LeaveSkinHandler();
}

bool TSkin::IsActive(std::string_view name) const {
    const TSkinButton* b = FindButton(name);
    return b != nullptr && b->Visible && b->IsEffectivelyEnabled() && b->Main.anyFlag();
}

void TSkin::LinkButton(std::string_view name, std::string_view labelName, bool labelVisible,
                       bool clickable, bool ignoreDown) {
    TSkinButton* b = FindButton(name);
    TSkinButton* label = FindButton(labelName);
    if (b == nullptr || label == nullptr) return;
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
    TSkinButton* b = FindButton(name);
    if (b == nullptr) return false;
    const std::string disable = disableFile.empty() ? normalFile : disableFile;
    struct Paste {
        const std::string& file;
        size_t slot;
        QImage& target;
    };
    const Paste pastes[] = {{normalFile, 0, NormalImage},
                            {disable, 3, DisableImage},
                            {overFile, 1, OverImage},
                            {downFile, 2, DownImage}};
    const SkinRect area = b->Main.rect();
    bool pasted = false;
    for (const Paste& p : pastes) {
        const std::string path = JoinSkinPath(folder, p.file);
        if (path == b->ImageFiles[p.slot]) continue;
        b->ImageFiles[p.slot] = path;
        if (p.target.isNull() || area.isEmpty()) continue;
        const QImage file = LoadSkinImage(path);
        if (file.isNull()) continue;
        const int sx = useSkinPlace ? area.left : 0;
        const int sy = useSkinPlace ? area.top : 0;
        for (int y = 0; y < area.height(); ++y) {
            const int ty = area.top + y;
            const int fy = sy + y;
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
    if (pasted && b->Visible) Redraw(*b);
    return pasted;
}

}  // namespace skin
