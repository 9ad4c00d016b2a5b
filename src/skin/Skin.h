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
using TSkinClickHandler = std::function<void(TSkin*, TSkinButton*)>;

// Sent (posted) to the skinned window after each mouse move that dragged it.
constexpr int UM_SKINMOVED = 0x0400 + 200;
class SkinMovedEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(UM_SKINMOVED);
    SkinMovedEvent(uint32_t instanceCode, uint32_t instanceGuard)
        : QEvent(kType), code(instanceCode), guard(instanceGuard) {}
    uint32_t code;
    uint32_t guard;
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

// The face of one skinned window: whole-window state pictures, the elements on them, the
// composed picture (Surface) and the mouse state machine that drives the elements.
//
// Everything runs on the user-interface thread. Element pointers (FindButton, the kind
// operations) stay valid as long as the skin.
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

    // --- loader and window (Skin.cpp)
    bool PlaceWindow(int left, int top, int right, int bottom, bool centre, TColor maskKeyColor);
    bool Refresh(bool force = false);
    void SetSkinFont(const QString& faceName, int charset, bool relayout);
    void BringToFront();
    [[nodiscard]] TSkinButton* FindButton(std::string_view name) const;
    void RedrawButtons(std::string_view name, bool relayout);
    void ResetMouse();
    [[nodiscard]] int width() const { return Surface.width(); }
    [[nodiscard]] int height() const { return Surface.height(); }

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

    // --- element kinds (SkinKinds.cpp). SetSwatch, SetTint, SetSpin, SetSlider, SetGauge and
    // SetPlaceholder make the element that kind and return its kind object (null for an
    // unknown name); an element of that kind already keeps its data. They redraw nothing: the
    // window sets a value or redraws afterwards. The value operations redraw, and do nothing
    // for an element of another kind.
    Swatch* SetSwatch(std::string_view name, bool tintWhite);
    // The hue band of a swatch (a tint only keeps the flag); redraws when it changes.
    void SetRainbow(std::string_view name, bool on);
    Tint* SetTint(std::string_view name, int alpha);
    // The colour of a swatch or tint (redrawn, skipped for a tint that shows it already); any
    // other element is only redrawn.
    void SetElementColor(std::string_view name, TColor color, int alpha, bool refresh);
    // The same for an element in hand (the keyboard picture repaints many at a time).
    void SetElementColor(TSkinButton& b, TColor color, int alpha, bool refresh);
    Spin* SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                  const QString& text);
    void SetSpinValue(std::string_view name, int value, const QString& text);
    Slider* SetSlider(std::string_view name, const SliderSetup& options);
    void SetSliderPos(std::string_view name, int value);
    Gauge* SetGauge(std::string_view name, int min, int max, int value, int threshold,
                    bool showPercent, bool reversed);
    void SetGaugeRange(std::string_view name, int min, int max, int value);
    void SetGaugeValue(std::string_view name, int value);
    // Also disables the element, hides the target element and takes the target's hit area as
    // the part of a loaded picture to show.
    Placeholder* SetPlaceholder(std::string_view name, std::string_view targetName);
    void LoadPlaceholderImage(std::string_view name, const std::string& folder,
                              const std::string& file);

    // --- mouse (SkinMouse.cpp)
    void HandleMouse(int x, int y, bool buttonDown, bool active);
    void MouseTimer();
    bool UpdateButton(TSkinButton& b, int x, int y, bool buttonDown, bool active);

    // Fields, as the window code addresses them.
    QImage NormalImage, OverImage, DownImage, DisableImage, HideImage, ColorMaskImage;
    TSkinClickHandler OnClick;
    std::array<QImage, kArrowCount> ArrowImages;  // by ArrowIndex
    std::array<TColor, kArrowCount> ArrowKeyColors{};
    std::unique_ptr<platform::Timer> leaveTimer;  // the 100 ms mouse-leave timer
    QWidget* Form = nullptr;
    SkinView* Image = nullptr;
    bool ExternalImage = false;
    std::vector<std::unique_ptr<TSkinButton>> Buttons;
    TSkinButton* CapturedButton = nullptr;
    QPoint DragStart;
    bool Dragging = false;
    bool Dirty = false;
    bool RubberBandMode = false;
    bool RubberBandEnabled = false;
    bool Movable = true;
    bool IgnoreHeldButton = false;
    std::string MaskFile;
    QImage Surface;
    QFont surfaceFont;
    int fontCharset = 1;
    int offsetX = 0;
    int offsetY = 0;
    bool hasColorKey = false;
    TColor colorKey = 0;

    // What the mouse routine last asked for; the view shows it.
    bool handCursor = false;
    bool balloonShowing = false;
    QString balloonText;
    QPoint balloonAnchor;  // form client coordinates
    bool balloonDownward = false;
    // Live rubber-band rectangle (image pixels) drawn over the picture until the next Refresh.
    SkinRect rubberBand;

    SkinContext& context;

private:
    explicit TSkin(SkinContext& skinContext);
    bool load(const std::string& folder, const std::string& iniFile, SkinView* image, int left,
              int top, int maxWidth, int maxHeight);
    // The element of one "BUTTONPOS" value, or null when the line makes none.
    TSkinButton* addElement(const std::string& value);
    // Mouse helpers (SkinMouse.cpp).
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
    // The last mouse point, where a slider takes its value at dispatch time.
    QPoint lastMouse_;
};

}  // namespace skin
