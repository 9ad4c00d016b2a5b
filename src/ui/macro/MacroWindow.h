#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "macro/MacroEditor.h"
#include "macro/MacroRecorder.h"
#include "macro/MacroStore.h"
#include "skin/SkinDialogFrame.h"

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;

namespace keys {
class KeyNames;
}
namespace skin {
class SkinContext;
class SkinView;
class TCenterEdit;
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

namespace macrowin {
class MacroUse;
enum class EventCommand;
enum class KeyHook;
}  // namespace macrowin

// What the macro window needs from the rest of the program.
struct MacroWindowEnv {
    skin::SkinContext& skins;
    std::string skinFolder;  // ends in '/'
    ::macro::MacroStore& store;
    const keys::KeyNames& keyNames;
    std::function<QString(int id)> texts;
    // The main window in screen coordinates, to centre over; empty: the screen.
    std::function<QRect()> ownerRect{};
    // The skinned message window with `skinFile` and one message: 1 for OK.
    std::function<int(const std::string& skinFile, const QString& message)> ask{};
    // Shows a menu at a screen point and waits; the chosen item or null.
    std::function<QAction*(QMenu& menu, const QPoint& at)> popup{};
    // A ".macro" file to write or to read; empty when cancelled.
    std::function<QString(const QString& fileName)> chooseSaveFile{};
    std::function<QString()> chooseOpenFile{};
    // The program-wide key filter that feeds KeyCallback.
    std::function<void(bool on)> setKeyboardHook{};
};

// The macro window: key combinations, repeated mouse buttons and keys, the macro manager with
// recording and list editing, and the choice of a macro for a key. One modal, frameless
// window whose face is the skin of its use; it edits a copy of a key's record and hands it
// back on OK. Each use is a class of its own (ui/macro/*Use.h) that the window picks by the
// macro::EditorUse it is opened for and runs on the skinned-dialog frame. User-interface thread
// only.
class TFormSetup final : public skin::SkinDialogFrame {
    Q_OBJECT
public:
    explicit TFormSetup(MacroWindowEnv env, QWidget* parent = nullptr);
    ~TFormSetup() override;

    // Modal: 1 (OK; `record` takes the edited copy) or 2. The choice of a macro with no macros
    // answers 2 without showing anything.
    int ShowMacroWindow(const std::string& skinFile, ::macro::EditorUse use,
                        ::macro::KeyRecord& record);
    // The same without the modal loop (screenshots, tests): false when nothing is shown.
    // Close() ends it; its answer is what ShowMacroWindow would have given.
    bool OpenMacroWindow(const std::string& skinFile, ::macro::EditorUse use,
                         const ::macro::KeyRecord& record);
    int Close();

    // The key filter's callback; true when the key is consumed.
    bool KeyCallback(const ::macro::RecordedKey& key);
    // The store changed behind the window (an import on the main window, an adopt): shown,
    // it reloads now; hidden, when it opens next.
    void RefreshMacroWindow();

    // ---- What a user sees, for tests and screenshots. The controls are those of the use
    // opened last; null when it has none of the kind.
    [[nodiscard]] skin::TSkin* Skin() const { return face(); }
    [[nodiscard]] skin::TSkin* InsertSkin() const;
    [[nodiscard]] skin::TSkin* InsertDelaySkin() const;
    [[nodiscard]] const ::macro::KeyRecord& WorkingRecord() const { return env_.store.working(); }
    [[nodiscard]] const std::vector<::macro::EventItem>& Events() const {
        return editor_.controls().events;
    }
    [[nodiscard]] bool Recording() const { return recorder_.recording(); }
    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] ::macro::EditorUse Use() const { return editor_.use(); }
    [[nodiscard]] QListWidget* MacroList() const;
    [[nodiscard]] QListWidget* EventList() const;
    [[nodiscard]] QLineEdit* NameEdit() const;
    [[nodiscard]] QLineEdit* DelayEdit() const;
    [[nodiscard]] QLineEdit* KeyCatcher() const;
    [[nodiscard]] QMenu* EventMenu() const;
    // The centred edits by object name ("CenterEditSpeed" ...); null for others.
    [[nodiscard]] QLineEdit* CentreEdit(const QString& name) const;
    // Runs an event command of the manager as its popup item does.
    void RunEventCommand(macrowin::EventCommand command);

protected:
    bool event(QEvent* event) override;
    void reject() override;

private:
    // Opening: a reload the store asked for while the window was hidden is done now.
    void reloadWhenPending();
    // The use's control of that type and object name, or null.
    template <typename Control>
    [[nodiscard]] Control* control(const char* name) const;
    [[nodiscard]] macrowin::MacroUse& useFor(::macro::EditorUse use);
    // Everything the open window shows, without the skin-dialog depth: false when nothing is.
    bool openUse(const std::string& skinFile, ::macro::EditorUse use,
                 const ::macro::KeyRecord& record);
    void setUpFace(::macro::EditorUse use);
    void onClick(skin::TSkin* skin, const skin::TSkinButton& element);
    void setKeyHook(macrowin::KeyHook hook);
    void finish(int result);

    MacroWindowEnv env_;
    ::macro::MacroEditor editor_;
    ::macro::MacroRecorder recorder_;
    // One per use, made when first opened; `use_` is the one opened last.
    std::array<std::unique_ptr<macrowin::MacroUse>, ::macro::kEditorUseCount> uses_;
    macrowin::MacroUse* use_ = nullptr;

    bool open_ = false;
    int pendingRefresh_ = 0;
    bool keyHookWish_ = false;
    // Held while the window is open without the modal loop (the loop holds its own).
    std::optional<skin::SkinDialogDepth> depth_;
};

}  // namespace ui
