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

#include "skin/ColorPicker.h"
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

// The parts of one colour picker; the pools keep it for the life of the pools.
using ColorPickerControls = skin::ColorPickerControls;

// What the busy state switches besides the form's own controls. Each may be empty.
struct BusyHooks {
    // false at the outermost begin; true at the last end, meaning "back to what it was".
    std::function<void(bool)> shellHook;
    std::function<void(bool)> trayEnabled;
    std::function<void()> resetSkinHover;
};

// The real controls the pages and dialogs lay over skin elements (edits, colour pickers,
// menus, timers), made on request from fixed-size pools with each event wired straight to its
// requester's handler, and the window-wide busy state held while the keyboard is being written.
// User-interface thread only.
class ControlPools {
public:
    static constexpr int kPoolSize = 256;
    static constexpr int kMaxSavedStates = 8192;
    enum class Pool { menus, edits, centerEdits, timers, colorPickers };

    using Handler = std::function<void(QObject* sender)>;
    // Called for typed characters; setting `key` to 0 drops it, another character replaces it.
    using KeyHandler = std::function<void(QObject* sender, QChar& key)>;

    struct EditOptions {
        QWidget* owner = nullptr;  // null: the form
        bool readOnly = false;
        int maxLength = 0;  // 0 or less: no limit
        KeyHandler onKey{};
        Handler onChange{};
    };
    struct ColorPickerOptions {
        QWidget* owner = nullptr;  // null: the form
        Handler onColor{};         // the panel or the bar, after a user pick
        Handler onNumber{};        // a number edit, once its text is kept within 0-255
    };

    // The window is busy while a scope lives: the outermost scope disables the form's
    // controls (and what the hooks switch), the last one to end gives every control back the
    // state it had. Scopes nest and may end in any order; none may outlive its pools.
    class [[nodiscard]] BusyScope {
    public:
        BusyScope(BusyScope&& other) noexcept : pools_(std::exchange(other.pools_, nullptr)) {}
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        BusyScope& operator=(BusyScope&&) = delete;
        ~BusyScope() {
            if (pools_ != nullptr) pools_->endBusy();
        }

    private:
        friend class ControlPools;
        explicit BusyScope(ControlPools& pools) : pools_(&pools) { pools.beginBusy(); }
        ControlPools* pools_;
    };

    explicit ControlPools(QWidget& form, BusyHooks hooks = {});
    ~ControlPools();
    ControlPools(const ControlPools&) = delete;
    ControlPools& operator=(const ControlPools&) = delete;

    // Every New* answers the control it made, or null (making nothing) when its pool is full.
    // Controls are owned by their owner; the pools only count them. Their handlers are called
    // with the control as sender, and never once the pools are gone.
    [[nodiscard]] QMenu* NewPopupMenu(QWidget* owner = nullptr);
    // Hidden, frameless, no context menu.
    [[nodiscard]] QLineEdit* NewEdit(EditOptions options);
    // As NewEdit, centred and without select-all on focus.
    [[nodiscard]] skin::TCenterEdit* NewCenterEdit(EditOptions options);
    // A centred edit that takes only the digits 0-9 (and control keys such as Backspace); an
    // onKey hears the characters that pass.
    [[nodiscard]] skin::TCenterEdit* NewNumberEdit(EditOptions options);
    // An interval of 0 or less never fires (it does not spin). A null owner means the form.
    [[nodiscard]] QTimer* NewTimer(int intervalMs, bool enabled, QObject* owner, Handler onTimer);
    // Panel, linked bar and three number edits (max. 3 digits); all or nothing.
    [[nodiscard]] ColorPickerControls* NewColorPicker(ColorPickerOptions options);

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

    // Begins a busy time that lasts as long as the scope.
    [[nodiscard]] BusyScope busyScope() { return BusyScope(*this); }
    // For callers that begin (false) and end (true) a busy time in separate calls, as the
    // device layer does: each end closes the latest begin made here; an end without one is
    // ignored.
    void SetBusy(bool on);
    [[nodiscard]] int busyDepth() const { return busyDepth_; }
    // false after a begin, true after an end (true at start), whatever the nesting.
    [[nodiscard]] bool mainWindowEnabled() const { return mainWindowEnabled_; }

    // Captions are taken as menu text: a literal '&' must come doubled (util::EscapeMenuCaption).
    static QAction* AddMenuItem(QMenu& menu, const QString& caption, int tag);  // tag in data()
    // Does nothing for an index out of range.
    static void SetMenuItem(QMenu& menu, int index, const QString& caption, bool isDefault);

    [[nodiscard]] int count(Pool pool) const;

private:
    [[nodiscard]] bool full(Pool pool) const { return count(pool) >= kPoolSize; }
    void added(Pool pool) { ++counts_[static_cast<size_t>(pool)]; }
    void setUpEdit(QLineEdit& edit, EditOptions options);
    [[nodiscard]] QWidget* ownerOrForm(QWidget* owner) const;
    [[nodiscard]] std::vector<QWidget*> formControls() const;
    void clampNumber(QObject* sender, const Handler& onNumber);
    void beginBusy();
    void endBusy();

    QWidget& form_;
    BusyHooks hooks_;
    std::array<int, 5> counts_{};
    std::vector<std::unique_ptr<ColorPickerControls>> pickers_;
    bool clamping_ = false;

    int busyDepth_ = 0;
    bool mainWindowEnabled_ = true;
    std::vector<std::pair<QPointer<QWidget>, bool>> savedStates_;
    std::vector<BusyScope> setBusyScopes_;  // the begins of SetBusy still open

    // Last, so it goes first: the context of every connection and the parent of every key
    // filter, so that no handler is called once the pools are gone.
    std::unique_ptr<QObject> context_;
};

}  // namespace app
