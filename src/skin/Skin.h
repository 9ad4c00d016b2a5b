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
#include <string>
#include <string_view>
#include <vector>

#include "skin/SkinButton.h"
#include "skin/SkinContext.h"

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
    SkinMovedEvent(uint32_t code, uint32_t guard) : QEvent(kType), Code(code), Guard(guard) {}
    uint32_t Code;
    uint32_t Guard;
};

// Index of the first of `count` names equal to `text`, or -1.
[[nodiscard]] int IndexOfName(std::string_view text, const char* const* names, int count);

// The face of one skinned window: whole-window state pictures, the elements on them, the
// composed picture (Surface) and the mouse state machine that drives the elements.
class TSkin {
public:
    enum Arrow {
        kArrowUp = 0,
        kArrowUpDis,
        kArrowDown,
        kArrowDownDis,
        kArrowLeft,
        kArrowLeftDis,
        kArrowRight,
        kArrowRightDis,
        kArrowCount
    };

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
    [[nodiscard]] int Width() const { return Surface.width(); }
    [[nodiscard]] int Height() const { return Surface.height(); }

    // --- element operations by name (SkinElements.cpp); unknown names do nothing
    bool SetCaption(std::string_view name, const QString& text);
    void SetCaptionStyle(std::string_view name, const QString& text, int alignment,
                         const FontState& font, bool disabled, bool wordWrap, bool autoHitArea,
                         const SkinRect& captionRect);
    void SetCaptionStyle(std::string_view name, const QString& text, int alignment,
                         const FontState& normal, const FontState& over, const FontState& down,
                         bool disabled, bool wordWrap, bool autoHitArea,
                         const SkinRect& captionRect);
    void SetCaptionStyle(std::string_view name, const QString& text, int alignment, int size,
                         uint8_t style, TColor normal, TColor over, TColor down, bool disabled,
                         bool wordWrap, bool autoHitArea, const SkinRect& captionRect);
    void SetCaptionStyle(std::string_view name, const QString& text, int alignment, int size,
                         uint8_t style, TColor normal, TColor over, TColor down,
                         TColor disabledColor, bool disabled, bool wordWrap, bool autoHitArea,
                         const SkinRect& captionRect);
    void SetCaptionStyle(TSkinButton* element, const QString& text, int alignment, int size,
                         uint8_t style, TColor normal, TColor over, TColor down,
                         TColor disabledColor, bool disabled, bool wordWrap, bool autoHitArea,
                         const SkinRect& captionRect);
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
    void SetTextColor(std::string_view name, TColor color, bool redraw);
    void SetBackColor(std::string_view name, TColor color, bool redraw);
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
                     int kindForRect);
    // Lays out the caption (hit area, truncation) and stores it; true when the text changed
    // (the element is then redrawn).
    bool LayoutCaption(TSkinButton& b, const QString& text);
    void Redraw(TSkinButton& b);

    // --- element kinds (SkinKinds.cpp); unknown names do nothing
    void SetSwatch(std::string_view name, bool tintWhite);
    void SetRainbow(std::string_view name, bool on);
    void SetTint(std::string_view name, int alpha);
    void SetElementColor(std::string_view name, TColor color, int alpha, bool refresh);
    void SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                 const QString& text);
    void SetSpinValue(std::string_view name, int value, const QString& text);
    void SetSlider(std::string_view name, int min, int max, int value, bool reversed,
                   bool arrowThumb, bool flipArrow, int patchLeft, int patchTop, int patchRight,
                   int patchBottom, bool drawWhenDisabled);
    void SetSliderPos(std::string_view name, int value);
    void SetGauge(std::string_view name, int min, int max, int value, int threshold,
                  bool showPercent, bool reversed);
    void SetGaugeRange(std::string_view name, int min, int max, int value);
    void SetGaugeValue(std::string_view name, int value);
    void SetPlaceholder(std::string_view name, std::string_view targetName);
    void LoadPlaceholderImage(std::string_view name, const std::string& folder,
                              const std::string& file);

    // --- mouse (SkinMouse.cpp)
    void HandleMouse(int x, int y, bool buttonDown, bool active);
    void MouseTimer();
    bool UpdateButton(TSkinButton& b, int x, int y, bool buttonDown, bool active);

    // Fields, as the window code addresses them.
    QImage NormalImage, OverImage, DownImage, DisableImage, HideImage, ColorMaskImage;
    TSkinClickHandler OnClick;
    std::array<QImage, kArrowCount> ArrowImages;
    std::array<TColor, kArrowCount> ArrowKeyColors{};
    std::unique_ptr<platform::Timer> TimerObject;  // the 100 ms mouse-leave timer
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
    QFont SurfaceFont;
    int FontCharset = 1;
    int OffsetX = 0;
    int OffsetY = 0;
    bool HasColorKey = false;
    TColor ColorKey = 0;

    // What the mouse routine last asked for; the view shows it.
    bool HandCursor = false;
    bool BalloonShowing = false;
    QString BalloonText;
    QPoint BalloonAnchor;  // form client coordinates
    bool BalloonDownward = false;
    // Live rubber-band rectangle (image pixels) drawn over the picture until the next Refresh.
    SkinRect RubberBand;

    SkinContext& Context;

private:
    explicit TSkin(SkinContext& context);
    bool Load(const std::string& folder, const std::string& iniFile, SkinView* image, int left,
              int top, int maxWidth, int maxHeight);
    void AddElement(const std::string& value);
    // Mouse helpers (SkinMouse.cpp).
    void SetCursorFor(const TSkinButton* b);
    void CancelBalloon();
    void BalloonStep(const TSkinButton& b);
    void Fire(TSkinButton& b, bool buttonDown, bool active);
    void DispatchClicks(bool buttonDown, bool active, bool& fired);
    void RestartMouseTimer();
    SkinRect RubberBandRect() const;
    void UpdateRubberBand(bool finish);
    void SetDownGrouped(TSkinButton& b, bool down);
    // Kind helpers (SkinKinds.cpp). DrawKindBackground is false for kinds drawn like buttons.
    bool DrawKindBackground(TSkinButton& b);
    void DrawKindOverlay(const TSkinButton& b);
    void TintArea(const TSkinButton& b, const SkinRect& area);
    bool UpdateKindParts(TSkinButton& b, int x, int y, bool buttonDown, bool active);
    bool DispatchKindClick(TSkinButton& b, bool buttonDown, bool active);
    void PlaceThumb(TSkinButton& b);
    void StoreSpinValue(TSkinButton& b, int value, const QString& text);
    bool SetSliderFromPoint(TSkinButton& b, int x, int y, bool placeThumb);
    void StoreGaugeValue(TSkinButton& b, int value);
    // The last mouse point, for slider values taken at dispatch time.
    int KindMouseX = 0;
    int KindMouseY = 0;
};

}  // namespace skin
