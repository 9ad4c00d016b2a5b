#pragma once

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "skin/SkinButton.h"
#include "skin/SkinContext.h"
#include "skin/kinds/ElementKind.h"
#include "skin/kinds/Gauge.h"
#include "skin/kinds/Placeholder.h"
#include "skin/kinds/Slider.h"
#include "skin/kinds/Spin.h"
#include "skin/kinds/Swatch.h"
#include "skin/kinds/Tint.h"

class QWidget;
namespace platform {
class Timer;
}

namespace skin {

class TSkin;
class SkinView;

// Called with the clicked element, or with null when a rubber-band selection ends.
using TSkinClickHandler = std::function<void(TSkin*, const TSkinButton*)>;

// Sent (posted) to the skinned window after each mouse move that dragged it.
constexpr int UM_SKINMOVED = 0x0400 + 200;
class SkinMovedEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(UM_SKINMOVED);
    SkinMovedEvent(uint32_t instanceCode, uint32_t instanceGuard)
        : QEvent(kType), code(instanceCode), guard(instanceGuard) {}
    const uint32_t code;
    const uint32_t guard;
};

// Index of the first of `count` names equal to `text`, or -1.
[[nodiscard]] int IndexOfName(std::string_view text, const char* const* names, int count);
// Index of the first name of `names` equal to `text`, or -1.
template <class Names>
[[nodiscard]] int IndexOfNameIn(std::string_view text, const Names& names) {
    int i = 0;
    for (std::string_view name : names) {
        if (name == text) return i;
        ++i;
    }
    return -1;
}

// What SetCaptionStyle gives an element: its caption text and how it looks. Name only what
// differs from the defaults: centred, 8 points, plain, the element's current colours, enabled,
// one line, the hit area the whole element, the caption rectangle kept.
struct CaptionStyle {
    QString text{};
    CaptionAlign align = CaptionAlign::Centre;
    int size = 8;  // points
    FontStyles fontStyle{};
    // The caption colour in every state; kNoColor keeps the element's current one. A state
    // given its own colour uses that instead.
    TColor colour = kNoColor;
    std::optional<TColor> overColour{};
    std::optional<TColor> downColour{};
    std::optional<TColor> disabledColour{};
    bool disabled = false;     // a label: no hover, no press
    bool wordWrap = false;     // the caption may break into lines
    bool autoHitArea = false;  // only the laid-out text takes the mouse
    SkinRect captionRect{};    // where the caption goes, when not empty
};

// The balloon hint the mouse routine last asked for; the view shows it.
struct BalloonHint {
    bool showing = false;
    QString text;
    QPoint anchor;  // form client coordinates
    bool downward = false;
};

// The face of one skinned window: whole-window state pictures, the elements on them, the
// composed picture (the surface) and the mouse state machine that drives the elements.
//
// Everything runs on the user-interface thread. Element pointers (FindButton, elements(), the
// kind operations) stay valid as long as the skin. Elements are handed out read-only: every
// change to one goes through an operation of its skin, which draws what the change needs.
class TSkin {
public:
    // Null when the INI file or its Normal picture is missing or unusable. `form` may be null
    // (a skin without a window, for tests and tools); without `image` the skin puts its own
    // view on the form.
    [[nodiscard]] static std::unique_ptr<TSkin> CreateSkin(
        SkinContext& context, const std::string& folder, const std::string& iniFile, QWidget* form,
        SkinView* image, TSkinClickHandler onClick, int left, int top, int maxWidth, int maxHeight);
    [[nodiscard]] static std::unique_ptr<TSkin> CreateSkin(
        SkinContext& context, const std::string& folder, const std::string& iniFile, QWidget* form,
        TSkinClickHandler onClick, int left, int top, int maxWidth, int maxHeight);
    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    // --- what the skin is made of and shows (read-only; no call copies a picture)
    [[nodiscard]] SkinContext& context() const { return context_; }
    // The window the skin lies on; null for a skin without one.
    [[nodiscard]] QWidget* form() const { return form_; }
    // The control showing the surface; null without a window, or once the view is gone.
    [[nodiscard]] SkinView* view() const { return view_; }
    // The composed picture: the Normal picture with every element drawn in its state.
    [[nodiscard]] const QImage& surface() const { return surface_; }
    [[nodiscard]] const QImage& normalImage() const { return normalImage_; }
    [[nodiscard]] const QImage& overImage() const { return overImage_; }
    [[nodiscard]] const QImage& downImage() const { return downImage_; }
    [[nodiscard]] const QImage& disableImage() const { return disableImage_; }
    [[nodiscard]] const QImage& hideImage() const { return hideImage_; }
    [[nodiscard]] const QImage& colorMaskImage() const { return colorMaskImage_; }
    // The scroll-bar arrow pictures and their see-through colours, by ArrowIndex.
    [[nodiscard]] const std::array<QImage, kArrowCount>& arrowImages() const {
        return arrowImages_;
    }
    [[nodiscard]] const std::array<TColor, kArrowCount>& arrowKeyColors() const {
        return arrowKeyColors_;
    }
    // The "TransparentColor" of a skin on a window, if it has one.
    [[nodiscard]] std::optional<TColor> colorKey() const { return colorKey_; }
    [[nodiscard]] const QFont& surfaceFont() const { return surfaceFont_; }
    [[nodiscard]] int fontCharset() const { return fontCharset_; }
    [[nodiscard]] int width() const { return surface_.width(); }
    [[nodiscard]] int height() const { return surface_.height(); }

    // The elements in skin-file order, as `const TSkinButton&`; a random-access range.
    [[nodiscard]] auto elements() const {
        return std::views::transform(
            elements_,
            [](const std::unique_ptr<TSkinButton>& b) -> const TSkinButton& { return *b; });
    }
    // The element that holds the mouse (pressed on, button still down), or null.
    [[nodiscard]] const TSkinButton* capturedElement() const { return captured_; }

    // --- mouse state, as the mouse routine left it
    // A press on no element drags the window (or, in rubber-band mode, draws the band).
    [[nodiscard]] bool dragging() const { return dragging_; }
    [[nodiscard]] bool handCursor() const { return handCursor_; }
    [[nodiscard]] const BalloonHint& balloon() const { return balloon_; }
    // The live rubber-band rectangle (surface pixels), drawn over the picture until the next
    // Refresh; empty when there is none.
    [[nodiscard]] const SkinRect& rubberBand() const { return rubberBand_; }

    // --- window behaviour
    // Whether a press on no element drags the window (true for a new skin).
    [[nodiscard]] bool movable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    // Ends a window drag in progress: the button still held drags nothing more.
    void cancelDrag() { dragging_ = false; }
    // In rubber-band mode a press on no element draws a selection band instead of dragging the
    // window; the band selects (sets Down) only while it is enabled.
    [[nodiscard]] bool rubberBandMode() const { return rubberBandMode_; }
    void setRubberBandMode(bool on) { rubberBandMode_ = on; }
    [[nodiscard]] bool rubberBandEnabled() const { return rubberBandEnabled_; }
    void setRubberBandEnabled(bool on) { rubberBandEnabled_ = on; }

    // --- loader and window (Skin.cpp)
    bool PlaceWindow(int left, int top, int right, int bottom, bool centre, TColor maskKeyColor);
    // Shows the surface when anything was drawn since the last time, or always with `force`;
    // true when it was shown.
    bool Refresh(bool force = false);
    void SetSkinFont(const QString& faceName, int charset, bool relayout);
    void BringToFront();
    // The present element of that name, or null.
    [[nodiscard]] const TSkinButton* FindButton(std::string_view name) const;
    void RedrawButtons(std::string_view name, bool relayout);
    void ResetMouse();

    // --- element operations by name (SkinElements.cpp); unknown names do nothing
    bool SetCaption(std::string_view name, const QString& text);
    // Caption text, alignment, fonts, enabled state and hit area in one step; redraws when
    // anything changed.
    void SetCaptionStyle(std::string_view name, const CaptionStyle& style);
    void SetEnabled(std::string_view name, bool enabled);
    void SetEnabled(const std::vector<std::string>& names, bool enabled);
    [[nodiscard]] bool IsEnabled(std::string_view name) const;
    void SetVisible(std::string_view name, bool visible);
    void SetVisible(const std::vector<std::string>& names, bool visible);
    void SetDrawHidden(std::string_view name, bool value);
    void SetDown(std::string_view name, bool down);
    void SetDown(const std::vector<std::string>& names, bool down);
    [[nodiscard]] bool IsDown(std::string_view name) const;
    void SetToggle(std::string_view name, int group, bool noHoverImage);
    void SetToggle(const std::vector<std::string>& names, int group);
    void SetTextColor(std::string_view name, TColor color, bool redrawNow);
    void SetBackColor(std::string_view name, TColor color, bool redrawNow);
    void SetHint(std::string_view name, const QString& text, bool enabled, bool fromCaption);
    void ClickButton(std::string_view name);
    [[nodiscard]] bool IsActive(std::string_view name) const;
    void LinkButton(std::string_view name, std::string_view labelName, bool labelVisible,
                    bool clickable, bool ignoreDown);
    bool SetButtonImages(std::string_view name, const std::string& folder,
                         const std::string& normalFile, const std::string& overFile,
                         const std::string& downFile, const std::string& disableFile,
                         bool useSkinPlace);
    // The element only marks where something else goes (a list, a panel laid over it): it
    // takes no mouse from now on. Nothing is drawn.
    void SetPlaceOnly(std::string_view name);

    // --- the same for an element in hand (of this skin). With `refresh` false the element is
    // drawn on the surface and the window shows it at the next Refresh (the keyboard picture
    // changes many keys at a time).
    bool SetCaption(const TSkinButton& element, const QString& text);
    void SetEnabled(const TSkinButton& element, bool enabled, bool refresh);
    void SetDown(const TSkinButton& element, bool down, bool refresh);
    // An element taken out is hidden and no lookup by name (FindButton, every operation by
    // name) finds it, as if the skin file had none: a window hides what the device in use does
    // not have. Put back, it is shown and found again. Nothing is redrawn.
    void SetPresent(const TSkinButton& element, bool present);

    // --- element kinds (SkinKinds.cpp). SetSwatch, SetTint, SetSpin, SetSlider, SetGauge and
    // SetPlaceholder make the element that kind and return its kind object (null for an
    // unknown name); an element of that kind already keeps its data. They redraw nothing: the
    // window sets a value or redraws afterwards. The value operations redraw, and do nothing
    // for an element of another kind.
    const Swatch* SetSwatch(std::string_view name, bool tintWhite);
    // The hue band of a swatch (a tint only keeps the flag); redraws when it changes.
    void SetRainbow(std::string_view name, bool on);
    const Tint* SetTint(std::string_view name, int alpha);
    // The colour of a swatch or tint (redrawn, skipped for a tint that shows it already); any
    // other element is only redrawn.
    void SetElementColor(std::string_view name, TColor color, int alpha, bool refresh);
    // The same for an element in hand (the keyboard picture repaints many at a time).
    void SetElementColor(const TSkinButton& element, TColor color, int alpha, bool refresh);
    const Spin* SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                        const QString& text);
    void SetSpinValue(std::string_view name, int value, const QString& text);
    const Slider* SetSlider(std::string_view name, const SliderSetup& options);
    void SetSliderPos(std::string_view name, int value);
    const Gauge* SetGauge(std::string_view name, int min, int max, int value, int threshold,
                          bool showPercent, bool reversed);
    void SetGaugeRange(std::string_view name, int min, int max, int value);
    void SetGaugeValue(std::string_view name, int value);
    // Also disables the element, hides the target element and takes the target's hit area as
    // the part of a loaded picture to show.
    const Placeholder* SetPlaceholder(std::string_view name, std::string_view targetName);
    void LoadPlaceholderImage(std::string_view name, const std::string& folder,
                              const std::string& file);

    // --- mouse (SkinMouse.cpp)
    // The mouse routine: one mouse update at (x, y) in surface pixels, `active` when the
    // window has the foreground. The view calls it for each mouse event.
    void HandleMouse(int x, int y, bool buttonDown, bool active);

private:
    // The view clears itself from its skin when it goes, and marks each press as new.
    friend class SkinView;
    // The kinds draw through the narrow gateway ElementKind gives them.
    friend class ElementKind;
    // Tests read and clear the unshown-drawing flag (tests/support/skin).
    friend struct SkinTestAccess;

    explicit TSkin(SkinContext& skinContext);
    bool load(const std::string& folder, const std::string& iniFile, SkinView* image, int left,
              int top, int maxWidth, int maxHeight);
    // The element of one "BUTTONPOS" value, or null when the line makes none.
    TSkinButton* addElement(const std::string& value);
    // The present element of that name, or null; the skin's own operations change it.
    [[nodiscard]] TSkinButton* find(std::string_view name);
    // An element this skin handed out, as the skin itself may change it.
    [[nodiscard]] TSkinButton& own(const TSkinButton& element);

    // --- drawing one element (SkinButton.cpp)
    [[nodiscard]] const QImage* ChooseStateImage(const TSkinButton& b,
                                                 const HitRegion& region) const;
    void CopyStateArea(const QImage* image, const SkinRect& rect, int slantLeft, int slantRight);
    void DrawButton(TSkinButton& b);
    void DrawCaption(const TSkinButton& b, const QString& text, const FontState& font,
                     CaptionPlacement placement);
    // Lays out the caption (hit area, truncation) and stores it; true when the text changed
    // (the element is then redrawn).
    bool layoutCaption(TSkinButton& b, const QString& text);
    // DrawButton, then Refresh without force.
    void redraw(TSkinButton& b);

    // --- mouse helpers (SkinMouse.cpp)
    bool UpdateButton(TSkinButton& b, int x, int y, bool buttonDown, bool active);
    // The 100 ms mouse-leave timer: hover ends once the mouse is off the view.
    void MouseTimer();
    void setCursorFor(const TSkinButton* b);
    void cancelBalloon();
    void balloonStep(const TSkinButton& b);
    void fire(TSkinButton& b, bool buttonDown, bool active);
    // Takes the completed clicks; true when any fired.
    bool dispatchClicks(bool buttonDown, bool active);
    void restartLeaveTimer();
    SkinRect rubberBandRect() const;
    // Preview of the rubber band while dragging, or the selection when `finish`.
    void SelectByRubberBand(bool finish);
    void setDownGrouped(TSkinButton& b, bool down);

    SkinContext& context_;
    QWidget* form_ = nullptr;
    SkinView* view_ = nullptr;
    bool externalView_ = false;  // the view is the window's, not made (and freed) by the skin
    TSkinClickHandler onClick_;

    QImage normalImage_, overImage_, downImage_, disableImage_, hideImage_, colorMaskImage_;
    std::array<QImage, kArrowCount> arrowImages_;  // by ArrowIndex
    std::array<TColor, kArrowCount> arrowKeyColors_{};
    std::string maskFile_;
    std::optional<TColor> colorKey_;
    int offsetX_ = 0;
    int offsetY_ = 0;

    std::vector<std::unique_ptr<TSkinButton>> elements_;
    QImage surface_;
    QFont surfaceFont_;
    int fontCharset_ = 1;
    bool dirty_ = false;  // drawn on the surface, not shown yet

    // The mouse state machine.
    std::unique_ptr<platform::Timer> leaveTimer_;  // the 100 ms mouse-leave timer
    TSkinButton* captured_ = nullptr;
    QPoint dragStart_;
    bool dragging_ = false;
    bool movable_ = true;
    bool rubberBandMode_ = false;
    bool rubberBandEnabled_ = false;
    bool ignoreHeldButton_ = false;
    // The last mouse point, where a slider takes its value at dispatch time.
    QPoint lastMouse_;
    // What the mouse routine last asked for; the view shows it.
    bool handCursor_ = false;
    BalloonHint balloon_;
    SkinRect rubberBand_;
};

}  // namespace skin
