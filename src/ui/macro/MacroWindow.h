#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "macro/EventListRules.h"
#include "macro/MacroEditor.h"
#include "macro/MacroRecorder.h"
#include "macro/MacroStore.h"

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
class MacroListBox;
enum class EventCommand;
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
// back on OK. User-interface thread only.
class TFormSetup final : public QDialog,
                         private ::macro::MacroListObserver,
                         private ::macro::RecordTarget {
    Q_OBJECT
public:
    explicit TFormSetup(MacroWindowEnv env, QWidget* parent = nullptr);
    ~TFormSetup() override;

    // Modal: 1 (OK; `record` takes the edited copy) or 2. Mode 4 with no macros answers 2
    // without showing anything.
    int ShowMacroWindow(const std::string& skinFile, int mode, ::macro::KeyRecord& record);
    // The same without the modal loop (screenshots, tests): false when nothing is shown.
    // Close() ends it; its answer is what ShowMacroWindow would have given.
    bool OpenMacroWindow(const std::string& skinFile, int mode, const ::macro::KeyRecord& record);
    int Close();

    // The key filter's callback; true when the key is consumed.
    bool KeyCallback(const ::macro::RecordedKey& key);
    // The store changed behind the window (an import on the main window, an adopt).
    void RefreshMacroWindow(bool fromOpen);

    // ---- What a user sees, for tests and screenshots.
    [[nodiscard]] skin::TSkin* Skin() const { return mainSkin_.get(); }
    [[nodiscard]] skin::TSkin* InsertSkin() const { return insertSkin_.get(); }
    [[nodiscard]] skin::TSkin* InsertDelaySkin() const { return insertDelaySkin_.get(); }
    [[nodiscard]] const ::macro::KeyRecord& WorkingRecord() const { return env_.store.working; }
    [[nodiscard]] const std::vector<::macro::EventItem>& Events() const {
        return editor_.controls.events;
    }
    [[nodiscard]] bool Recording() const { return recorder_.recording; }
    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] int Mode() const { return editor_.mode; }
    [[nodiscard]] QListWidget* MacroList() const;
    [[nodiscard]] QListWidget* EventList() const;
    [[nodiscard]] QLineEdit* NameEdit() const { return nameEdit_; }
    [[nodiscard]] QLineEdit* DelayEdit() const { return delayEdit_; }
    [[nodiscard]] QLineEdit* KeyCatcher() const;
    [[nodiscard]] QMenu* EventMenu() const { return editMenu_; }
    // The centred edits by object name ("CenterEditSpeed" ...); null for others.
    [[nodiscard]] QLineEdit* CentreEdit(const QString& name) const;
    // Runs an event command as its popup item does.
    void RunEventCommand(int command);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    struct Backup {
        bool valid = false;
        ::macro::KeyRecord record;
        int top = 0;
        int current = -1;
        int count = 0;
    };

    // ---- MacroListObserver: the store's list mirrored in the macro list.
    void listRebuilt(const std::vector<std::u16string>& items) override;
    void itemAdded(size_t index, const std::u16string& name) override;
    void itemChanged(size_t index, const std::u16string& name) override;
    void itemRemoved(size_t index) override;
    void selectionChanged(int index) override;
    void storeChanged() override { RefreshMacroWindow(false); }
    // ---- RecordTarget: the event list.
    [[nodiscard]] int itemCount() const override;
    bool insertItem(int index, const ::macro::EventItem& item) override;
    void showInserted(int index, bool appended) override;
    void catchKey(const std::u16string& name, uint16_t word) override;
    void recordingFull() override;

    // ---- Opening and the skins (MacroWindow.cpp)
    void makeControls();
    bool loadSkins(const std::string& skinFile);
    void releaseSkins();
    void setUpMode();
    void setUpManager();
    void centre();
    void placeEdit(skin::TSkin& skin, const char* element, QWidget* edit);
    void onClick(skin::TSkin* skin, const skin::TSkinButton& element);
    void managerClick(const std::string& name);
    void selectHookWish(bool on);
    void finish(int result);
    // ---- The controls and the record
    void showControls(bool withSettings);
    void pushControls(bool withSettings);
    void readControls();
    bool commit();
    void selectMacro(int index);
    // The user's choice of a macro: selected, and where a name edit left with Escape returns.
    void chooseMacro(int index);
    // Recording, an insert run or the open insert panel hold the manager's controls.
    [[nodiscard]] bool controlsHeld() const {
        return recorder_.insertRun || recorder_.recording || insertPanelOpen_;
    }
    void refreshEnabled();
    void refreshExport();
    void refreshNewAndImport();
    void rebuildMacroPopup();
    void showMacroPopup(const skin::TSkinButton& element);
    void showButtonPopup(const skin::TSkinButton& element);
    void showChosenName();
    void centreEditChanged(skin::TCenterEdit* edit);
    void deleteMacro();
    void exportMacro();
    void importMacro();
    void waitForButtonRelease();
    QAction* popupUnder(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element);
    [[nodiscard]] QString text(int id) const;
    [[nodiscard]] bool macroSelected() const;

    // ---- The lists (MacroEditing.cpp)
    void rebuildEvents(bool scrollToEnd);
    void setCurrentOnly(int index);
    [[nodiscard]] std::vector<int> selectedRows() const;
    void commitEvents(bool keepTop);
    void refreshEventButtons();
    void eventCommand(macrowin::EventCommand command);
    void insertDelayCommand(bool after);
    void removeCommand();
    void moveCommand(int step);
    void deleteAllCommand();
    void openDelayEditor(int index);
    void closeDelayEditor(bool keep);
    void newMacro();
    void openNameEditor(int index, bool remember);
    void nameEntered();
    void nameAbandoned();
    [[nodiscard]] bool unnamedAndEmpty(int index) const;
    void nameEdited();
    bool eventListPressed(int row, Qt::MouseButton button);
    [[nodiscard]] ::macro::EventListState eventState() const;
    void pressedInWindow(QObject* watched, Qt::MouseButton button, const QPoint& global);
    void drawMacroItem(QPainter& p, const QRect& r, int row);
    void drawEventItem(QPainter& p, const QRect& r, int row);

    // ---- Recording and the insert panel (MacroRecording.cpp)
    void recordButton();
    void startRecordAt(bool after);
    void SetRecording(bool on, bool apply);
    void refreshRecordButtons();
    void openInsertPanel(int mode);
    void closeInsertPanel(bool dropBackup);
    void insertPanelClick(const std::string& name);
    void insertPanelStart();
    void insertPanelOk();
    void insertPanelCancel();
    void takeBackup();
    void refreshInsertPanel();
    void chooseInsertMode(const skin::TSkinButton& element);
    void loadPanelControls();

    MacroWindowEnv env_;
    ::macro::MacroEditor editor_;
    ::macro::MacroRecorder recorder_;
    skin::SkinView* view_ = nullptr;
    std::unique_ptr<skin::TSkin> mainSkin_;
    std::unique_ptr<skin::TSkin> insertSkin_;
    std::unique_ptr<skin::TSkin> insertDelaySkin_;

    // Controls.
    macrowin::MacroListBox* macroList_ = nullptr;  // TntListBoxMacro
    macrowin::MacroListBox* eventList_ = nullptr;  // TntListBoxMacroData
    QLineEdit* nameEdit_ = nullptr;                // TntEditMacroName
    QLineEdit* delayEdit_ = nullptr;               // TntEditDelayTime
    skin::TCenterEdit* speed_ = nullptr;           // CenterEditSpeed
    skin::TCenterEdit* repeat_ = nullptr;          // CenterEditRepeat
    skin::TCenterEdit* fixedDelay_ = nullptr;      // CenterEditFixedDelay
    skin::TCenterEdit* fixedDelay1_ = nullptr;     // CenterEditFixedDelay1
    skin::TCenterEdit* insertDelay_ = nullptr;     // CenterEditInsertDelay
    skin::TCenterEdit* smartKey_ = nullptr;        // CenterEditSmartKey
    skin::TCenterEdit* keyCatcher_ = nullptr;      // TntCenterEditKeyboard
    QMenu* popup_ = nullptr;                       // TntPopupMenu
    QMenu* editMenu_ = nullptr;                    // TntPopupMenuMacroEdit
    QMenu* insertMenu_ = nullptr;                  // TntPopupMenuMacroInsert
    QMenu* mouseEventMenu_ = nullptr;              // InsertMouseEvent

    // State.
    bool open_ = false;
    int pendingRefresh_ = 0;
    bool hasNameElement_ = false;
    bool keyHookWish_ = false;
    bool mouseHookWish_ = false;
    int popupTag_ = 0;   // TntPopupMenu's Tag
    int insertTag_ = 1;  // TntPopupMenuMacroInsert's Tag: the insert mode
    int macroListTag_ = -1;
    int delayEditIndex_ = -1;
    std::array<QRect, 4> columns_{};  // No, Device, Action, Key: left offset and width
    std::array<uint8_t, 14> defaultSettings_{};
    Backup backup_;
    bool insertPanelOpen_ = false;
    bool panelEnabled_ = true;
    uint8_t panelDelayOptions_ = ::macro::kRecordDelays;
    int32_t panelFixedDelay_ = 20;
    QColor nameColour_;
    bool focusPending_ = false;
    bool syncing_ = false;       // the program itself changes a list's selection
    bool loading_ = false;       // the controls are being filled from the record
    bool closingDelay_ = false;  // the delay edit is being closed
};

}  // namespace ui
