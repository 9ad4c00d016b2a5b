// What every use of the macro window shares: the frame it is given, the interface the window
// drives it through, and the small helpers of its skin.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "macro/MacroRecorder.h"
#include "macro/MacroStore.h"
#include "skin/SkinDialogFrame.h"

class QAction;
class QMenu;
class QWidget;

namespace macro {
class MacroEditor;
}
namespace skin {
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

struct MacroWindowEnv;

namespace macrowin {

enum class EventCommand;

// Whether the program-wide key filter feeds the window.
enum class KeyHook { Off, On };

// What a use gets from the window around it. The window outlives its uses.
struct UseFrame {
    // The window: the parent of the use's controls, and where its further skins are laid.
    skin::SkinDialogFrame& window;
    const MacroWindowEnv& env;
    ::macro::MacroEditor& editor;
    ::macro::MacroRecorder& recorder;
    // Turns the key filter on or off (and forgets the last key).
    std::function<void(KeyHook)> setKeyHook;
    // The store changed behind the open window (an import on the main window, an adopt).
    std::function<void()> storeChanged;
};

// One use of the macro window with its own controls and state. The window makes one per use
// the first time it is needed and keeps it, so what a user chose (the insert panel's mode, a
// typed delay) is still there the next time. User-interface thread only.
class MacroUse : public QObject, public ::macro::RecordTarget, public ::macro::MacroListObserver {
public:
    explicit MacroUse(UseFrame frame);
    ~MacroUse() override;

    // The window opens: before its face is loaded (the store may be read again here).
    virtual void open() {}
    // The face is loaded: its captions and toggles, and where the use's controls go.
    virtual void setUp(skin::TSkin& face) = 0;
    // Fills the controls from the working record; false when there is nothing to show.
    [[nodiscard]] virtual bool start() = 0;
    // Whether the key filter listens from the start.
    [[nodiscard]] virtual KeyHook startHook() const { return KeyHook::Off; }
    // Before any click on a skin of the window (OK and Cancel too).
    virtual void beforeClick() {}
    // A click on the face that is neither OK nor Cancel.
    virtual void click(const skin::TSkinButton& element) = 0;
    // The controls written back to the editor's controls, before a commit.
    virtual void readControls() = 0;
    // The window is closed without OK: in-place edits are dropped, recording ends.
    virtual void abandon() {}
    // The store changed behind the window: everything shown is read again.
    virtual void reload() {}
    // The window is closed.
    virtual void finish() {}
    // The control that takes the focus once the window is shown; null for none.
    [[nodiscard]] virtual QWidget* firstFocus() const { return nullptr; }
    // Whether the key catcher is shown and has the focus.
    [[nodiscard]] virtual bool catcherFocused() const { return false; }
    // The use's controls, found by their object names (tests and screenshots).
    [[nodiscard]] virtual std::vector<QWidget*> controls() const = 0;
    // Runs an event command of the event list as its popup item does; none without one.
    virtual void eventCommand(EventCommand) {}
    // The panels the use lays over its face, for tests; null without.
    [[nodiscard]] virtual skin::TSkin* insertSkin() const { return nullptr; }
    [[nodiscard]] virtual skin::TSkin* insertDelaySkin() const { return nullptr; }

    // ---- RecordTarget: a use without an event list takes no events.
    [[nodiscard]] int itemCount() const override { return 0; }
    bool insertItem(int, const ::macro::EventItem&) override { return false; }
    void showInserted(int, Inserted) override {}
    void catchKey(const std::u16string&, uint16_t) override {}
    void recordingFull() override {}
    // ---- MacroListObserver: only the manager shows the store's list.
    void listRebuilt(const std::vector<std::u16string>&) override {}
    void itemAdded(size_t, const std::u16string&) override {}
    void itemChanged(size_t, const std::u16string&) override {}
    void itemRemoved(size_t) override {}
    void selectionChanged(int) override {}
    void storeChanged() override;

protected:
    [[nodiscard]] QString text(int id) const;
    // Shows `menu` under an element of `skin` and waits; the chosen item or null.
    QAction* popupUnder(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element);

    UseFrame frame_;
    skin::TSkin* face_ = nullptr;  // set by setUp, valid while the window is open
};

}  // namespace macrowin
}  // namespace ui
