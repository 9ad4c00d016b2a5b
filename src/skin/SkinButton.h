#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>

#include "skin/SkinTypes.h"

namespace skin {

class ElementKind;

// One named element of a skin: its rectangle, state, caption and links. What a kind beyond
// push button and toggle adds (a swatch's colour, a slider's range and thumb...) is its kind
// object, see ElementKind.
//
// The skin's own record: its skin and the kinds change it, everyone else sees it through a
// const reference and changes it through the skin's operations.
class TSkinButton {
public:
    TSkinButton(std::string name, const SkinRect& rect);
    ~TSkinButton();
    TSkinButton(const TSkinButton&) = delete;
    TSkinButton& operator=(const TSkinButton&) = delete;

    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Down = false;
    HitRegion* CapturedPart = nullptr;  // a part of the kind object
    QString Hint;
    bool HintEnabled = false;
    bool HintFromCaption = false;
    int Group = -1;
    std::string Name;
    TColor BackColor = 0xFFFFFF;
    TColor TextColor = 0;
    CaptionAlign Alignment = CaptionAlign::Left;
    bool WordWrap = false;
    FontState FontNormal;
    FontState FontOver;
    FontState FontDown;
    FontState FontDisabled;
    HitRegion Main;
    bool Changed = false;
    SkinRect LinkedRect;
    std::string LinkedName;
    TSkinButton* Linked = nullptr;
    bool LinkedClickable = false;
    SkinRect CaptionRect;
    int SlantLeft = 0;
    int SlantRight = 0;
    SkinRect Rect;
    bool AutoHitArea = false;
    bool DrawHidden = false;
    bool Once = false;
    bool Armed = true;
    bool NoHoverImage = false;
    bool IgnoreDown = false;
    // A click flips Down (within Group, when it has one), whatever kind the element is: a
    // colour swatch can be a toggle too.
    bool IsToggle = false;
    bool DetectTruncation = true;
    bool CaptionTruncated = false;
    std::array<std::string, 4> ImageFiles;  // normal, over, down, disable
    bool present = true;  // false: taken out (TSkin::SetPresent), found by no name

    [[nodiscard]] TSkinButtonKind Kind() const { return kind_; }
    // The kind's data and rules; null for push buttons and toggles.
    [[nodiscard]] ElementKind* kindObject() { return kindObject_.get(); }
    [[nodiscard]] const ElementKind* kindObject() const { return kindObject_.get(); }
    // The kind object as K (a kind, or ColourKind for swatches and tints); null when the
    // element is no K.
    template <class K>
    [[nodiscard]] K* as() {
        return kindObject_ && K::matches(kind_) ? static_cast<K*>(kindObject_.get()) : nullptr;
    }
    template <class K>
    [[nodiscard]] const K* as() const {
        return kindObject_ && K::matches(kind_) ? static_cast<const K*>(kindObject_.get())
                                                : nullptr;
    }
    // Turns the element into the kind of `kind` (null: a push button) or into a plain toggle;
    // a part of the old kind that held the mouse lets it go. IsToggle stays as it is. Nothing
    // is redrawn.
    void setKind(std::unique_ptr<ElementKind> kind);
    void makeToggle();

    [[nodiscard]] bool IsEffectivelyEnabled() const { return Enabled && !(Once && !Armed); }
    [[nodiscard]] bool hasSlant() const { return SlantLeft != 0 || SlantRight != 0; }

    // The font of this element's state; `owner` is the element whose state counts (the
    // element itself, or the element a label is linked to).
    [[nodiscard]] const FontState& stateFont(const TSkinButton& owner) const;

    // Whether (x, y) hits `area` of this element (slanted edges, linked label area).
    [[nodiscard]] bool HitTest(int x, int y, const SkinRect& area) const;
    // One mouse update of one of this element's regions; true when its state changed.
    bool UpdateRegion(HitRegion& region, int x, int y, bool buttonDown, bool active);

private:
    TSkinButtonKind kind_ = TSkinButtonKind::bkButton;
    std::unique_ptr<ElementKind> kindObject_;
};

// Left and right edge of row y of a rectangle whose top row is shifted by the slants (the
// bottom row by slant / height); the same rule for drawing and for hit tests.
struct RowSpan {
    int x0;
    int x1;
};
[[nodiscard]] RowSpan SlantedRow(const SkinRect& rect, int slantLeft, int slantRight, int y);

}  // namespace skin
