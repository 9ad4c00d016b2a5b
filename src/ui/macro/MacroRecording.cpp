// Recording a macro from the keyboard, and the insert panel that records or inserts delays
// before or after a chosen event.
#include <QAction>
#include <QMenu>

#include "macro/FunctionTemplates.h"
#include "skin/CenterEdit.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroListBox.h"
#include "ui/macro/MacroWindow.h"

namespace ui {

using namespace macrowin;

namespace {

constexpr skin::TColor kFieldText = 0xFFFFFF;

// Modes run from 0 to 3: 0 and 1 record before or after the current event, 2 and 3 insert a delay
// before or after it.
bool IsDelayMode(int mode) {
    return mode == 2 || mode == 3;
}

}  // namespace

// ---- The main panel's record buttons

void TFormSetup::recordButton() {
    closeDelayEditor(true);
    // Cleared before any refresh, because refreshRecordButtons returns early while an insert run
    // is marked.
    recorder_.insertRun = false;
    // The check for a chosen macro applies to starting alone, so a recording that is already on
    // can still be stopped.
    if (!recorder_.recording && !macroSelected()) {
        if (env_.ask) (void)env_.ask("skin_message_hint.ini", text(text::kNeedMacro));
        refreshRecordButtons();
        if (mainSkin_) mainSkin_->Refresh(true);
        return;
    }
    // Position -1 makes SetRecording start from an empty event list instead of adding to the
    // present one.
    recorder_.insertPosition = -1;
    SetRecording(!recorder_.recording, true);
    eventList_->setFocus();
}

// Turns the current row into an insert position, then toggles recording. With row 4 current,
// before gives 4 and after gives 5. Without a valid row the position is -1, which starts the list
// over.
void TFormSetup::startRecordAt(bool after) {
    const int current = eventList_->currentRow();
    const bool valid = current >= 0 && current < eventList_->count();
    recorder_.insertPosition = valid ? current + (after ? 1 : 0) : -1;
    SetRecording(!recorder_.recording, true);
    eventList_->setFocus();
}

void TFormSetup::refreshRecordButtons() {
    if (!mainSkin_ || editor_.mode != kManager || recorder_.insertRun) return;
    skin::TSkin& s = *mainSkin_;
    const bool on = recorder_.recording;
    const bool selected = macroSelected();
    s.SetDown(el::kStartRecord, on);
    s.SetCaption(el::kStartRecord, text(on ? text::kStop : text::kStart));
    s.SetDown(el::kRecordStart, on);
    // This button both starts and stops, so it stays enabled while recording is on. Otherwise it
    // needs a chosen macro and a closed insert panel.
    s.SetEnabled(el::kStartRecord, on || (selected && !insertPanelOpen_));
    s.SetEnabled(el::kRecordStart, selected && !on && !insertPanelOpen_);
    s.SetEnabled(el::kRecordStop, selected && on);
}

// Switches recording on or off. With apply, starting prepares the working record and stopping
// commits the events. Without it, just the flag and the buttons of both panels change, and nothing
// is stored.
void TFormSetup::SetRecording(bool on, bool apply) {
    recorder_.recording = on;
    refreshRecordButtons();
    if (apply && mainSkin_) {
        // The window stays where it is while keys are recorded.
        mainSkin_->Movable = !on;
        mainSkin_->Dragging = false;
    }
    if (!apply) {
        refreshInsertPanel();
        return;
    }
    ::macro::MacroStore& store = env_.store;
    if (on) {
        // A fresh recording resets the working function from the template and empties the list.
        // With any other position the existing events stay and the new ones go among them.
        if (recorder_.insertPosition == -1) {
            ::macro::FunctionTemplates()[::macro::kTemplateMacro].copyTo(store.working.function());
            editor_.controls.events.clear();
            rebuildEvents(false);
        }
        (void)store.NameEmptyMacros(false);
        selectHookWish(true);
        mouseHookWish_ = true;
    } else {
        // Scroll position and row are read before the commit and selectMacro, so that they can be
        // put back afterwards.
        const int top = eventList_->topRow();
        const int current = eventList_->currentRow();
        selectHookWish(false);
        mouseHookWish_ = false;
        // When no events are left, the commit is skipped.
        if (!editor_.controls.events.empty()) (void)commit();
        selectMacro(store.selected());
        eventList_->setTopRow(top);
        // The old row is capped to the list's new length: row 7 with five events left becomes 4,
        // and an empty list gives -1.
        setCurrentOnly(std::min(current, eventList_->count() - 1));
    }
    refreshEnabled();
    refreshEventButtons();
    refreshInsertPanel();
    if (mainSkin_) mainSkin_->Refresh(true);
}

// ---- The insert panel

void TFormSetup::openInsertPanel(int mode) {
    // Also called by chooseInsertMode while the panel is already open, so it hides the edits of
    // the previous mode before placing the one for the new mode. The mode indexes the caption
    // table and must be from 0 to 3.
    if (!insertSkin_ || !mainSkin_) return;
    skin::TSkin& s = *mainSkin_;
    skin::TSkin& panel = *insertSkin_;
    insertTag_ = mode;
    insertPanelOpen_ = true;
    panelEnabled_ = true;
    repeat_->hide();
    fixedDelay1_->hide();
    insertDelay_->hide();
    s.SetDown(el::kItemInsert, true);
    s.SetCaption(el::kInsertOptionCaption, text(text::kInsert));
    panel.SetCaption(el::kInsertModeSelect, text(text::kInsertModes[static_cast<size_t>(mode)]));
    if (panel.Image != nullptr) {
        panel.Image->show();
        panel.Image->raise();
    }
    if (IsDelayMode(mode) && insertDelaySkin_) {
        if (insertDelaySkin_->Image != nullptr) {
            insertDelaySkin_->Image->show();
            insertDelaySkin_->Image->raise();
        }
        (void)skin::PlaceControlAtElement(insertDelaySkin_.get(), el::kEditFixedDelay, insertDelay_,
                                          {.font = kFieldText});
    } else {
        if (insertDelaySkin_ && insertDelaySkin_->Image != nullptr) insertDelaySkin_->Image->hide();
        (void)skin::PlaceControlAtElement(&panel, el::kEditFixedDelay, fixedDelay1_,
                                          {.font = kFieldText});
    }
    loadPanelControls();
    refreshEnabled();
    refreshRecordButtons();
    refreshEventButtons();
    refreshInsertPanel();
    panel.Refresh(true);
}

void TFormSetup::closeInsertPanel(bool dropBackup) {
    // The backup is dropped before the test for an open panel, so a caller can discard it even
    // when the panel is closed.
    if (dropBackup) backup_ = {};
    if (!insertPanelOpen_) return;
    // Both flags are cleared before SetRecording, since refreshRecordButtons reads them to decide
    // whether and how to enable the main panel's buttons.
    insertPanelOpen_ = false;
    recorder_.insertRun = false;
    SetRecording(false, false);
    fixedDelay1_->hide();
    insertDelay_->hide();
    if (insertSkin_ && insertSkin_->Image != nullptr) insertSkin_->Image->hide();
    if (insertDelaySkin_ && insertDelaySkin_->Image != nullptr) insertDelaySkin_->Image->hide();
    if (mainSkin_) {
        mainSkin_->SetCaption(el::kInsertOptionCaption, text(text::kPlayback));
        mainSkin_->SetDown(el::kItemInsert, false);
        (void)skin::PlaceControlAtElement(mainSkin_.get(), el::kEditTimes, repeat_,
                                          {.font = kFieldText});
    }
    refreshEnabled();
    refreshRecordButtons();
    refreshEventButtons();
}

void TFormSetup::insertPanelClick(const std::string& name) {
    if (!insertSkin_) return;
    skin::TSkin& panel = *insertSkin_;
    if (name == el::kOk) {
        insertPanelOk();
    } else if (name == el::kCancel) {
        insertPanelCancel();
    } else if (name == el::kStartRecord) {
        // Delay modes have nothing to record, so the refresh merely puts the button back to its
        // raised state.
        if (!IsDelayMode(insertTag_))
            insertPanelStart();
        else
            refreshInsertPanel();
    } else if (name == el::kInsertModeSelect) {
        if (skin::TSkinButton* b = panel.FindButton(name)) chooseInsertMode(*b);
    } else if (name == el::kDelayOnOff) {
        // Only bit 0 follows the button and the other bits are kept: options 3 with the button up
        // become 2.
        panelDelayOptions_ =
            static_cast<uint8_t>((panelDelayOptions_ & ~1) | (panel.IsDown(name) ? 1 : 0));
    } else {
        for (size_t i = 0; i < el::kDelayModes.size(); ++i)
            if (name == el::kDelayModes[i]) {
                // The lowest two bits are replaced by the chosen mode's value, 1, 0 or 3, and the
                // on/off button then follows bit 0. Choosing the second mode therefore also
                // switches that button off.
                static constexpr uint8_t kBits[] = {1, 0, 3};
                panelDelayOptions_ = static_cast<uint8_t>((panelDelayOptions_ & ~3) | kBits[i]);
                panel.SetDown(el::kDelayOnOff, kBits[i] & 1);
            }
    }
}

void TFormSetup::chooseInsertMode(const skin::TSkinButton& element) {
    QAction* chosen = popupUnder(*insertMenu_, *insertSkin_, element);
    // A menu closed without a choice gives null. The insert run is tested after the menu returns,
    // because the mode must not change during a run.
    if (chosen == nullptr || recorder_.insertRun) return;
    openInsertPanel(chosen->data().toInt());
}

void TFormSetup::takeBackup() {
    // The first backup is kept through later runs in the same panel, so Cancel goes back to the
    // state before the first of them.
    if (backup_.valid) return;
    ::macro::KeyRecord& working = env_.store.working;
    // The record is copied before the settings bytes from offset 32 are overwritten below, so the
    // backup holds the macro's own settings.
    backup_ = {.valid = true,
               .record = working,
               .top = eventList_->topRow(),
               .current = eventList_->currentRow(),
               .count = eventList_->count()};
    // An insert recording runs with the usual settings: delays as measured.
    std::copy(defaultSettings_.begin(), defaultSettings_.end(), working.bytes.begin() + 32);
}

void TFormSetup::insertPanelStart() {
    recorder_.insertRun = true;
    if (!recorder_.recording) {
        // Taken before SetRecording touches the events. The same button also stops a run, and then
        // no backup is taken.
        takeBackup();
        if (!macroSelected()) {
            SetRecording(false, false);
            if (insertSkin_) insertSkin_->Refresh(true);
            return;
        }
    }
    const int count = eventList_->count();
    const int current = eventList_->currentRow();
    const bool after = insertTag_ == 1;
    // Without a current row, after means the end of the list and before means its start. For
    // before in an empty list the position is -1, which starts from the template.
    if (current >= 0 && current < count)
        recorder_.insertPosition = current + (after ? 1 : 0);
    else
        recorder_.insertPosition = after ? count : count > 0 ? 0 : -1;
    SetRecording(!recorder_.recording, true);
    eventList_->setFocus();
}

void TFormSetup::insertPanelOk() {
    recorder_.insertRun = false;
    // Stopping with apply commits what was recorded before the panel closes.
    if (recorder_.recording) SetRecording(false, true);
    if (IsDelayMode(insertTag_)) {
        std::vector<::macro::EventItem>& events = editor_.controls.events;
        int ms = ::macro::NumberOr(insertDelay_->text().toStdU16String(), ::macro::kInsertedDelay);
        // The delay is held between 1 and 16383: 0 becomes 1 and 20000 becomes 16383.
        ms = std::clamp(ms, 1, 16383);
        const int current = eventList_->currentRow();
        // With no current row the delay goes to the end. With row 2 current, mode 2 inserts at 2
        // and mode 3 at 3.
        int index =
            current < 0 ? static_cast<int>(events.size()) : current + (insertTag_ == 3 ? 1 : 0);
        index = std::min(index, static_cast<int>(events.size()));
        eventList_->setUpdatesEnabled(false);
        const bool inserted = insertItem(index, ::macro::DelayItem(static_cast<uint16_t>(ms)));
        eventList_->setUpdatesEnabled(true);
        if (inserted) setCurrentOnly(index);
    }
    commitEvents(true);
    backup_ = {};
    closeInsertPanel(false);
}

void TFormSetup::insertPanelCancel() {
    recorder_.insertRun = false;
    // This stop may commit the recorded events, so the restore has to come after it and be
    // committed again.
    if (recorder_.recording) SetRecording(false, true);
    if (backup_.valid) {
        ::macro::KeyRecord& working = env_.store.working;
        // The present name is carried over the restored record, so a name changed since the backup
        // survives Cancel.
        const std::u16string name = working.name();
        working = backup_.record;
        working.setName(name);
        showControls(true);
        eventList_->setTopRow(backup_.top);
        setCurrentOnly(backup_.current);
        // What is shown is what the macro holds again.
        commitEvents(true);
        refreshInsertPanel();
    }
    backup_ = {};
    closeInsertPanel(false);
}

void TFormSetup::loadPanelControls() {
    if (!insertSkin_) return;
    skin::TSkin& panel = *insertSkin_;
    const uint8_t options = panelDelayOptions_;
    panel.SetDown(el::kDelayOnOff, options & 1);
    // Value 1 shows the first mode, 0 the second, and bit 1 selects the third whatever bit 0 says.
    panel.SetDown(el::kDelayModes[0], (options & 1) && !(options & 2));
    panel.SetDown(el::kDelayModes[1], !(options & 3));
    panel.SetDown(el::kDelayModes[2], (options & 2) != 0);
    // The previous value is put back rather than false, so a caller that is already loading stays
    // marked as such.
    const bool was = std::exchange(loading_, true);
    fixedDelay1_->setText(QString::number(panelFixedDelay_));
    loading_ = was;
}

void TFormSetup::refreshInsertPanel() {
    if (!insertSkin_) return;
    skin::TSkin& panel = *insertSkin_;
    const bool recording = recorder_.recording;
    panelEnabled_ = !recording;
    fixedDelay1_->setEnabled(panelEnabled_);
    insertDelay_->setEnabled(panelEnabled_);
    std::vector<std::string> switched = {el::kInsertModeSelect, el::kDelayOnOff};
    switched.insert(switched.end(), el::kDelayModes.begin(), el::kDelayModes.end());
    // The mode and delay choices stay locked after a recording stops, because the insert run lasts
    // until OK, Cancel or another clearing of its flag.
    panel.SetEnabled(switched, panelEnabled_ && !recorder_.insertRun);
    const bool runRecording = recorder_.insertRun && recording;
    panel.SetDown(el::kStartRecord, runRecording);
    panel.SetCaption(el::kStartRecord, text(runRecording ? text::kStop : text::kStart));
    panel.SetEnabled(
        el::kStartRecord,
        !IsDelayMode(insertTag_) &&
            (recording || eventList_->count() < static_cast<int>(::macro::kMaxEvents)));
    // In a recording mode OK needs a recording in progress, which it stops itself, or a changed
    // event count since the backup: 10 events then and 13 now enable it, 10 and 10 do not.
    const bool okEnabled = IsDelayMode(insertTag_) || recording ||
                           (backup_.valid && eventList_->count() != backup_.count);
    panel.SetEnabled(el::kOk, okEnabled);
    panel.Refresh(true);
}

}  // namespace ui
