#pragma once

#include <QChar>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "skin/SkinButton.h"

class QAction;
class QLineEdit;
class QMenu;
class QObject;
class QTimer;
class QWidget;

namespace skin {
class TSkin;
class TCenterEdit;
class ColorPanel;
class ColorTrackBar;
}  // namespace skin

namespace app {

// The parts of one colour picker; the pool keeps it for the life of the pools.
struct ColorPickerControls {
    skin::ColorPanel* panel = nullptr;
    skin::ColorTrackBar* bar = nullptr;
    std::array<skin::TCenterEdit*, 3> edits{};  // red, green, blue
};

// What the busy state switches besides the form's own controls. Each may be empty.
struct BusyHooks {
    // false at the outermost begin; true at the last end, meaning "back to what it was".
    std::function<void(bool)> shellHook;
    std::function<void(bool)> trayEnabled;
    std::function<void()> resetSkinHover;
};

// The real controls the pages and dialogs lay over skin elements (edits, colour pickers,
// menus, timers), created on request from fixed-size pools that route each control's events
// to its requester, and the window-wide busy state held while the keyboard is being written.
class ControlPools {
public:
    static constexpr int kPoolSize = 256;
    static constexpr int kMaxSavedStates = 8192;
    enum Pool { kMenus, kEdits, kCenterEdits, kTimers, kColorPickers };

    using Handler = std::function<void(QObject* sender)>;
    // Called for typed characters; setting `key` to 0 drops it, another character replaces it.
    using KeyHandler = std::function<void(QObject* sender, QChar& key)>;

    explicit ControlPools(QWidget& form, BusyHooks hooks = {});
    ~ControlPools();
    ControlPools(const ControlPools&) = delete;
    ControlPools& operator=(const ControlPools&) = delete;

    // Every New* leaves a reference that already holds a control alone, does nothing when its
    // pool is full, and answers whether the reference holds a control afterwards. A null owner
    // means the form. Controls are owned by their owner; the pools only remember them.
    bool NewPopupMenu(QMenu*& menu, QWidget* owner = nullptr);
    // Hidden, frameless, no context menu; maxLength 0 or less means no limit.
    bool NewEdit(QLineEdit*& edit, bool readOnly, QWidget* owner, KeyHandler onKey,
                 Handler onChange, int maxLength);
    // As NewEdit, centred and without select-all on focus.
    bool NewCenterEdit(QLineEdit*& edit, bool readOnly, QWidget* owner, KeyHandler onKey,
                       Handler onChange, int maxLength);
    // A centred edit that takes only the digits 0-9 (and control keys such as Backspace).
    bool NewNumberEdit(QLineEdit*& edit, bool readOnly, QWidget* owner, Handler onChange,
                       int maxLength);
    // An interval of 0 or less never fires (it does not spin).
    bool NewTimer(QTimer*& timer, int intervalMs, bool enabled, QObject* owner, Handler onTimer);
    // Panel, linked bar and three number edits (max. 3 digits, kept within 0-255 before
    // onNumber hears of a change). onColor gets the panel or the bar after a user pick.
    bool NewColorPicker(ColorPickerControls*& picker, Handler onColor, QWidget* owner,
                        Handler onNumber);

    // Lays `control` over the named element (disabling the element under it) with the
    // element's font; skin::kNoColor takes the element's own colour. A missing skin or element
    // hides the control and answers false.
    bool PlaceControlAtElement(skin::TSkin* skin, std::string_view element, QWidget* control,
                               bool focus, skin::TColor font, skin::TColor back);
    // The background is the skin's Normal picture at (backX, backY) from the element's corner.
    bool PlaceControlAtElement(skin::TSkin* skin, std::string_view element, QWidget* control,
                               bool focus, skin::TColor font, int backX, int backY);
    // Right and bottom exclusive; skin::kNoColor keeps the current colour.
    void PlaceControl(int left, int top, int right, int bottom, QWidget* control, bool focus,
                      skin::TColor font, skin::TColor back);
    // Hides the form's edits, colour panels and bars, lists and list views.
    void HidePageControls(QWidget& form);

    // Nested: false begins, true ends. The outermost begin disables the form's controls; the
    // last end gives them back the states they had. An end without a begin is ignored.
    void SetBusy(bool on);
    [[nodiscard]] int BusyDepth() const { return busyDepth_; }
    // The argument of the last SetBusy call (true at start), whatever the nesting.
    [[nodiscard]] bool MainWindowEnabled() const { return mainWindowEnabled_; }

    // Captions are taken as menu text: a literal '&' must come doubled (util::EscapeMenuCaption).
    static QAction* AddMenuItem(QMenu& menu, const QString& caption, int tag);  // tag in data()
    // Does nothing for an index out of range.
    static void SetMenuItem(QMenu& menu, int index, const QString& caption, bool isDefault);

    [[nodiscard]] int Count(Pool pool) const;

private:
    class Router;
    struct EditEntry {
        QPointer<QLineEdit> edit;
        KeyHandler onKey;
        Handler onChange;
    };
    struct TimerEntry {
        QPointer<QTimer> timer;
        Handler onTimer;
    };
    struct PickerEntry {
        std::unique_ptr<ColorPickerControls> controls;
        QPointer<QObject> panel;
        QPointer<QObject> bar;
        std::array<QPointer<QObject>, 3> edits;
        Handler onColor;
        Handler onNumber;
    };

    bool AddEdit(std::vector<EditEntry>& pool, QLineEdit* edit, bool readOnly, KeyHandler onKey,
                 Handler onChange, int maxLength);
    [[nodiscard]] QWidget* Owner(QWidget* owner) const;
    [[nodiscard]] std::vector<QWidget*> FormControls() const;
    // Shared event routes: the first entry whose control is the sender.
    void RouteChange(std::vector<EditEntry>& pool, QObject* sender);
    bool RouteKey(QObject* sender, QChar& key);  // false: no entry or no handler
    void RouteTimer(QObject* sender);
    void RouteColor(QObject* sender);
    void ClampNumber(QObject* sender);

    QWidget& form_;
    BusyHooks hooks_;
    std::vector<QPointer<QMenu>> menus_;
    std::vector<EditEntry> edits_;
    std::vector<EditEntry> centerEdits_;
    std::vector<TimerEntry> timers_;
    std::vector<PickerEntry> pickers_;
    bool clamping_ = false;

    int busyDepth_ = 0;
    bool mainWindowEnabled_ = true;
    std::vector<std::pair<QPointer<QWidget>, bool>> savedStates_;

    // Last, so it goes first: its connections and key filter must not outlive the pools.
    std::unique_ptr<Router> router_;
};

}  // namespace app
