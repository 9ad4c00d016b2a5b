#pragma once

#include <QColor>
#include <QRect>
#include <array>
#include <memory>

#include "macro/EventListRules.h"
#include "macro/KeyRecord.h"
#include "macro/MacroStore.h"
#include "ui/macro/MacroChoice.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroUse.h"
#include "ui/macro/PlaybackSettings.h"

class QLineEdit;
class QPainter;

namespace skin {
class TCenterEdit;
}

namespace ui::macrowin {

class MacroListBox;

// Where new events go, relative to the current one.
enum class Place { Before, After };
// How an in-place edit is left: its text kept or dropped.
enum class Leave { Keep, Drop };

// The macro manager: the stored macros (new, named, copied, deleted, exported, imported), the
// events of the chosen one (recorded from the keyboard, moved, deleted, delays inserted and
// edited), how it records and plays back, and the insert panel that records or inserts delays
// before or after a chosen event. The lists and their editing are in ManagerEditing.cpp,
// recording and the insert panel in ManagerRecording.cpp.
class MacroManagerUse final : public MacroUse {
public:
    explicit MacroManagerUse(UseFrame frame);
    ~MacroManagerUse() override;

    void open() override;
    void setUp(skin::TSkin& face) override;
    [[nodiscard]] bool start() override;
    void beforeClick() override { closeDelayEditor(Leave::Keep); }
    void click(const skin::TSkinButton& element) override;
    void readControls() override;
    void abandon() override;
    void reload() override;
    void finish() override;
    [[nodiscard]] QWidget* firstFocus() const override;
    [[nodiscard]] std::vector<QWidget*> controls() const override;
    [[nodiscard]] skin::TSkin* insertSkin() const override { return insertSkin_; }
    [[nodiscard]] skin::TSkin* insertDelaySkin() const override { return insertDelaySkin_; }
    void eventCommand(EventCommand command) override;

    // ---- RecordTarget: the event list.
    [[nodiscard]] int itemCount() const override;
    bool insertItem(int index, const ::macro::EventItem& item) override;
    void showInserted(int index, Inserted where) override;
    void recordingFull() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What an insert run may put back on Cancel.
    struct Backup {
        bool valid = false;
        ::macro::KeyRecord record;
        int top = 0;
        int current = -1;
        int count = 0;
    };
    // The insert panel's modes, as its menu lists them.
    enum class InsertMode { RecordBefore, RecordAfter, DelayBefore, DelayAfter };

    // ---- MacroListObserver: the store's list mirrored in the macro list.
    void listRebuilt(const std::vector<std::u16string>& items) override;
    void itemAdded(size_t index, const std::u16string& name) override;
    void itemChanged(size_t index, const std::u16string& name) override;
    void itemRemoved(size_t index) override;
    void selectionChanged(int index) override;

    // ---- The controls and the record (MacroManagerUse.cpp)
    void makeLists();
    void makeEdits();
    void makeMenus();
    void setUpLists(skin::TSkin& s);
    void setUpPanels(skin::TSkin& s);
    void setUpMenus();
    void showControls();
    bool commit();
    void selectMacro(int index);
    // The user's choice of a macro: selected, and where a name edit left with Escape returns.
    void chooseMacro(int index);
    // Recording, an insert run or the open insert panel hold the manager's controls.
    [[nodiscard]] bool controlsHeld() const {
        return frame_.recorder.insertRun() || frame_.recorder.recording() || insertPanelOpen_;
    }
    void refreshEnabled();
    void refreshExport();
    void refreshNewAndImport();
    void showMacroPopup(const skin::TSkinButton& element);
    void showChosenName();
    void deleteMacro();
    void copyMacro();
    void exportMacro();
    void importMacro();
    void waitForButtonRelease();
    void recordOptionClicked(const std::string& name);
    void listToolClicked(const std::string& name);
    [[nodiscard]] bool macroSelected() const { return choice_.selected(); }

    // ---- The lists (ManagerEditing.cpp)
    void rebuildEvents();
    void setCurrentOnly(int index);
    [[nodiscard]] std::vector<int> selectedRows() const;
    // The events stored in the macro's slot, the list staying where it is.
    void commitEvents();
    void refreshEventButtons();
    void refreshEventMenu(const ::macro::EventCommands& offered);
    void insertDelayCommand(Place place);
    void removeCommand();
    void moveCommand(int step);
    void deleteAllCommand();
    void openDelayEditor(int index);
    void closeDelayEditor(Leave how);
    void newMacro();
    void openNameEditor(int index);
    void nameEntered();
    void nameAbandoned();
    [[nodiscard]] bool unnamedAndEmpty(int index) const;
    void nameEdited();
    bool eventListPressed(int row, Qt::MouseButton button);
    [[nodiscard]] ::macro::EventListState eventState() const;
    void pressedInWindow(QObject* watched, Qt::MouseButton button, const QPoint& global);
    [[nodiscard]] bool leavesNameEdit(QWidget* widget) const;
    bool editKey(QObject* watched, int key);
    void drawMacroItem(QPainter& p, const QRect& r, int row);
    void drawEventItem(QPainter& p, const QRect& r, int row);

    // ---- Recording and the insert panel (ManagerRecording.cpp)
    void recordButton();
    void startRecordAt(Place place);
    void toggleRecording();
    void startRecording();
    void stopRecording();
    // Recording is marked off without storing anything (the list is read again or closed).
    void dropRecording();
    // The window held still (or free again) while keys are recorded.
    void showRecordingHold();
    // Everything recording holds or frees, shown again.
    void showRecordingChanged();
    void refreshRecordButtons();
    void openInsertPanel(InsertMode mode);
    void showInsertPages(InsertMode mode);
    void closeInsertPanel();
    void panelClicked(const skin::TSkin& skin, const skin::TSkinButton& element);
    void insertPanelClick(const std::string& name);
    void insertPanelStart();
    void insertPanelOk();
    void insertPanelCancel();
    void takeBackup();
    void refreshInsertPanel();
    void chooseInsertMode(const skin::TSkinButton& element);
    void loadPanelControls();
    [[nodiscard]] bool delayMode() const {
        return insertMode_ == InsertMode::DelayBefore || insertMode_ == InsertMode::DelayAfter;
    }

    MacroChoice choice_;
    PlaybackSettings playback_;
    // The insert panel and its delay page, laid over the face while the window is open.
    skin::TSkin* insertSkin_ = nullptr;
    skin::TSkin* insertDelaySkin_ = nullptr;

    // Controls.
    MacroListBox* macroList_ = nullptr;         // TntListBoxMacro
    MacroListBox* eventList_ = nullptr;         // TntListBoxMacroData
    QLineEdit* nameEdit_ = nullptr;             // TntEditMacroName
    QLineEdit* delayEdit_ = nullptr;            // TntEditDelayTime
    skin::TCenterEdit* fixedDelay_ = nullptr;   // CenterEditFixedDelay
    skin::TCenterEdit* fixedDelay1_ = nullptr;  // CenterEditFixedDelay1
    skin::TCenterEdit* insertDelay_ = nullptr;  // CenterEditInsertDelay
    QMenu* editMenu_ = nullptr;                 // TntPopupMenuMacroEdit
    QMenu* insertMenu_ = nullptr;               // TntPopupMenuMacroInsert
    QMenu* mouseEventMenu_ = nullptr;           // InsertMouseEvent

    // State.
    bool hasNameElement_ = false;
    int macroListTag_ = -1;
    int delayEditIndex_ = -1;
    std::array<QRect, 4> columns_{};  // No, Device, Action, Key: left offset and width
    std::array<uint8_t, 14> defaultSettings_{};
    Backup backup_;
    bool insertPanelOpen_ = false;
    InsertMode insertMode_ = InsertMode::RecordAfter;
    uint8_t panelDelayOptions_ = ::macro::kRecordDelays;
    int32_t panelFixedDelay_ = 20;
    QColor nameColour_;
    bool syncing_ = false;       // the program itself changes a list's selection
    bool closingDelay_ = false;  // the delay edit is being closed
};

}  // namespace ui::macrowin
