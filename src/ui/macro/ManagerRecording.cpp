// Recording a macro from the keyboard, and the insert panel that records or inserts delays
// before or after a chosen event.
#include <QAction>
#include <QMenu>

#include "macro/FunctionTemplates.h"
#include "macro/MacroEditor.h"
#include "skin/CenterEdit.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroListBox.h"
#include "ui/macro/MacroLooks.h"
#include "ui/macro/MacroManagerUse.h"
#include "ui/macro/MacroWindow.h"

namespace ui::macrowin {

// ---- The main panel's record buttons

void MacroManagerUse::recordButton() {
    // An open delay edit is kept first, then the insert run is ended, because refreshRecordButtons
    // returns early for as long as a run lasts.
    closeDelayEditor(Leave::Keep);
    frame_.recorder.endInsertRun();
    // The selection matters only for starting. A recording already under way can be stopped here
    // even when no macro is selected.
    if (!frame_.recorder.recording() && !macroSelected()) {
        if (frame_.env.ask)
            (void)frame_.env.ask("skin_message_hint.ini", text(::text::SelectMacroFirst));
        refreshRecordButtons();
        if (face_ != nullptr) face_->Refresh(true);
        return;
    }
    // Position -1 makes startRecording replace the whole macro instead of inserting into it.
    frame_.recorder.recordAt(-1);
    toggleRecording();
    eventList_->setFocus();
}

// With row 4 current, Before records at 4 and After at 5. Without a valid row the position is -1,
// which startRecording treats as a new macro, so the existing events are cleared.
void MacroManagerUse::startRecordAt(Place place) {
    const int current = eventList_->currentRow();
    const bool valid = current >= 0 && current < eventList_->count();
    frame_.recorder.recordAt(valid ? current + (place == Place::After ? 1 : 0) : -1);
    toggleRecording();
    eventList_->setFocus();
}

void MacroManagerUse::refreshRecordButtons() {
    // During an insert run the panel's own start button shows the state, through
    // refreshInsertPanel, and these buttons stay as they are.
    if (face_ == nullptr || frame_.recorder.insertRun()) return;
    skin::TSkin& s = *face_;
    const bool on = frame_.recorder.recording();
    const bool selected = macroSelected();
    s.SetDown(el::kStartRecord, on);
    s.SetCaption(el::kStartRecord, text(on ? ::text::Stop : ::text::Start));
    s.SetDown(el::kRecordStart, on);
    // This button both starts and stops, so it stays enabled while recording. An open insert panel
    // blocks only the start.
    s.SetEnabled(el::kStartRecord, on || (selected && !insertPanelOpen_));
    s.SetEnabled(el::kRecordStart, selected && !on && !insertPanelOpen_);
    s.SetEnabled(el::kRecordStop, selected && on);
}

void MacroManagerUse::toggleRecording() {
    if (frame_.recorder.recording())
        stopRecording();
    else
        startRecording();
}

void MacroManagerUse::showRecordingHold() {
    refreshRecordButtons();
    if (face_ != nullptr) {
        // The window stays where it is while keys are recorded.
        face_->setMovable(!frame_.recorder.recording());
        face_->cancelDrag();
    }
}

void MacroManagerUse::showRecordingChanged() {
    refreshEnabled();
    refreshEventButtons();
    refreshInsertPanel();
    if (face_ != nullptr) face_->Refresh(true);
}

void MacroManagerUse::startRecording() {
    frame_.recorder.startRecording();
    showRecordingHold();
    ::macro::MacroStore& store = frame_.env.store;
    // Only a recording without an insert position starts from the macro template with an empty
    // event list. With a position the present events stay, and the new ones go in among them.
    if (frame_.recorder.insertPosition() == -1) {
        ::macro::FunctionTemplates()[::macro::kTemplateMacro].copyTo(store.working().function());
        frame_.editor.controls().events.clear();
        rebuildEvents();
    }
    (void)store.NameEmptyMacros(::macro::MacroScope::Selected);
    // The hook goes on only after the event list has been prepared for the recording.
    frame_.setKeyHook(KeyHook::On);
    showRecordingChanged();
}

void MacroManagerUse::stopRecording() {
    frame_.recorder.stopRecording();
    showRecordingHold();
    // Scroll position and current row are read before the commit and selectMacro, so that both can
    // be put back on the list afterwards.
    const int top = eventList_->topRow();
    const int current = eventList_->currentRow();
    frame_.setKeyHook(KeyHook::Off);
    // A recording that leaves no events is not committed.
    if (!frame_.editor.controls().events.empty()) (void)commit();
    selectMacro(frame_.env.store.selected());
    eventList_->setTopRow(top);
    // The list may now be shorter than the remembered row: row 5 in a list of 3 becomes row 2, and
    // an empty list gives -1.
    setCurrentOnly(std::min(current, eventList_->count() - 1));
    showRecordingChanged();
}

// Ends the recorder's state without the commit and the reselection of the macro that stopRecording
// does.
void MacroManagerUse::dropRecording() {
    frame_.recorder.stopRecording();
    refreshRecordButtons();
    refreshInsertPanel();
}

// ---- The insert panel

void MacroManagerUse::openInsertPanel(InsertMode mode) {
    // Also runs while the panel is open, when chooseInsertMode switches the mode, so each step has
    // to be repeatable.
    if (!insertSkin_ || face_ == nullptr) return;
    insertMode_ = mode;
    // Set before the refreshes below, since refreshRecordButtons reads it to disable the main
    // panel's start buttons.
    insertPanelOpen_ = true;
    // All three edits are hidden first. showInsertPages then places the one this mode needs, and
    // closeInsertPanel puts the count edit back.
    playback_.countEdit()->hide();
    fixedDelay1_->hide();
    insertDelay_->hide();
    face_->SetDown(el::kItemInsert, true);
    face_->SetCaption(el::kInsertOptionCaption, text(::text::Insert));
    // The mode's number is the index into kInsertMenu, so the enum and the table must keep the
    // same order.
    insertSkin_->SetCaption(el::kInsertModeSelect,
                            text(kInsertMenu[static_cast<size_t>(mode)].text));
    showInsertPages(mode);
    loadPanelControls();
    refreshEnabled();
    refreshRecordButtons();
    refreshEventButtons();
    refreshInsertPanel();
    insertSkin_->Refresh(true);
}

void MacroManagerUse::showInsertPages(InsertMode mode) {
    skin::TSkin& panel = *insertSkin_;
    if (panel.view() != nullptr) {
        panel.view()->show();
        panel.view()->raise();
    }
    // The delay modes show the delay page over the record options.
    skin::TSkin* delayPage = insertDelaySkin_;
    const bool delays = mode == InsertMode::DelayBefore || mode == InsertMode::DelayAfter;
    if (delays && delayPage != nullptr) {
        if (delayPage->view() != nullptr) {
            delayPage->view()->show();
            delayPage->view()->raise();
        }
        PlaceEdit(*delayPage, el::kEditFixedDelay, insertDelay_);
    } else {
        // An earlier delay mode may have left its page lying over the record options.
        if (delayPage != nullptr && delayPage->view() != nullptr) delayPage->view()->hide();
        PlaceEdit(panel, el::kEditFixedDelay, fixedDelay1_);
    }
}

void MacroManagerUse::closeInsertPanel() {
    // The backup is dropped even if the panel is already closed, so a later takeBackup starts
    // afresh.
    backup_ = {};
    if (!insertPanelOpen_) return;
    // The flag and the insert run are cleared before dropRecording, whose refreshRecordButtons
    // reads both and would otherwise return early.
    insertPanelOpen_ = false;
    frame_.recorder.endInsertRun();
    dropRecording();
    fixedDelay1_->hide();
    insertDelay_->hide();
    if (insertSkin_ && insertSkin_->view() != nullptr) insertSkin_->view()->hide();
    if (insertDelaySkin_ && insertDelaySkin_->view() != nullptr) insertDelaySkin_->view()->hide();
    if (face_ != nullptr) {
        face_->SetCaption(el::kInsertOptionCaption, text(::text::PlaybackOption));
        face_->SetDown(el::kItemInsert, false);
        PlaceEdit(*face_, el::kEditTimes, playback_.countEdit());
    }
    refreshEnabled();
    refreshRecordButtons();
    refreshEventButtons();
}

void MacroManagerUse::panelClicked(const skin::TSkin& skin, const skin::TSkinButton& element) {
    // Any skin button first keeps an open delay edit.
    closeDelayEditor(Leave::Keep);
    if (&skin == insertSkin_) insertPanelClick(element.Name);
}

void MacroManagerUse::insertPanelClick(const std::string& name) {
    skin::TSkin& panel = *insertSkin_;
    if (name == el::kOk) {
        insertPanelOk();
    } else if (name == el::kCancel) {
        insertPanelCancel();
    } else if (name == el::kStartRecord) {
        // Delay modes have nothing to record, so the click only sets the button back to its proper
        // state.
        if (!delayMode())
            insertPanelStart();
        else
            refreshInsertPanel();
    } else if (name == el::kInsertModeSelect) {
        if (const skin::TSkinButton* b = panel.FindButton(name)) chooseInsertMode(*b);
    } else if (name == el::kDelayOnOff) {
        // Replaces bit 0 and leaves the rest: options 2 with the button down become 3.
        panelDelayOptions_ =
            static_cast<uint8_t>((panelDelayOptions_ & ~1) | (panel.IsDown(name) ? 1 : 0));
    } else if (const int delay = DelayModeOf(name); delay >= 0) {
        // A delay mode sets bits 0 and 1 together, and the on/off button then follows bit 0 so
        // that the two never disagree.
        const uint8_t bits = kDelayModeBits[static_cast<size_t>(delay)];
        panelDelayOptions_ = static_cast<uint8_t>((panelDelayOptions_ & ~3) | bits);
        panel.SetDown(el::kDelayOnOff, bits & 1);
    }
}

void MacroManagerUse::chooseInsertMode(const skin::TSkinButton& element) {
    QAction* chosen = popupUnder(*insertMenu_, *insertSkin_, element);
    // A null result means nothing was chosen. During an insert run the mode stays fixed, because
    // insertPanelStart derives the record position from it.
    if (chosen == nullptr || frame_.recorder.insertRun()) return;
    openInsertPanel(static_cast<InsertMode>(chosen->data().toInt()));
}

void MacroManagerUse::takeBackup() {
    // Only the first recording since the panel opened takes a backup. Later ones keep it, so
    // Cancel goes back to the state before all of them.
    if (backup_.valid) return;
    ::macro::KeyRecord& working = frame_.env.store.working();
    // The record is copied before its settings are overwritten below, so the backup holds the
    // macro's own settings. The event count later tells refreshInsertPanel whether anything was
    // added.
    backup_ = {.valid = true,
               .record = working,
               .top = eventList_->topRow(),
               .current = eventList_->currentRow(),
               .count = eventList_->count()};
    // An insert recording runs with the usual settings: delays as measured.
    std::copy(defaultSettings_.begin(), defaultSettings_.end(), working.bytes.begin() + 32);
}

void MacroManagerUse::insertPanelStart() {
    frame_.recorder.beginInsertRun();
    // The same button stops the recording, and the backup is needed only when one is about to
    // start.
    if (!frame_.recorder.recording()) {
        takeBackup();
        if (!macroSelected()) {
            dropRecording();
            if (insertSkin_) insertSkin_->Refresh(true);
            return;
        }
    }
    const int count = eventList_->count();
    const int current = eventList_->currentRow();
    const bool after = insertMode_ == InsertMode::RecordAfter;
    // Row 4 gives 4 before and 5 after. With no current row, After appends at the end and Before
    // uses 0, or -1 on an empty list, which makes startRecording begin from the template.
    if (current >= 0 && current < count)
        frame_.recorder.recordAt(current + (after ? 1 : 0));
    else
        frame_.recorder.recordAt(after ? count : count > 0 ? 0 : -1);
    toggleRecording();
    eventList_->setFocus();
}

void MacroManagerUse::insertPanelOk() {
    frame_.recorder.endInsertRun();
    // A running recording is stopped and committed before the panel closes, because
    // closeInsertPanel would merely drop it.
    if (frame_.recorder.recording()) stopRecording();
    if (delayMode()) {
        std::vector<::macro::EventItem>& events = frame_.editor.controls().events;
        // Text that is no number falls back to kInsertedDelay. The clamp then turns 0 into 1 and
        // 20000 into 16383.
        int ms = ::macro::NumberOr(insertDelay_->text().toStdU16String(), ::macro::kInsertedDelay);
        ms = std::clamp(ms, 1, 16383);
        const int current = eventList_->currentRow();
        const bool after = insertMode_ == InsertMode::DelayAfter;
        // Without a current row the delay goes to the end. With 5 events and row 4 current, After
        // gives 5, which appends; the min below keeps the index from passing the end.
        int index = current < 0 ? static_cast<int>(events.size()) : current + (after ? 1 : 0);
        index = std::min(index, static_cast<int>(events.size()));
        eventList_->setUpdatesEnabled(false);
        const bool inserted = insertItem(index, ::macro::DelayItem(static_cast<uint16_t>(ms)));
        eventList_->setUpdatesEnabled(true);
        if (inserted) setCurrentOnly(index);
    }
    commitEvents();
    closeInsertPanel();
}

void MacroManagerUse::insertPanelCancel() {
    frame_.recorder.endInsertRun();
    // Stopping may commit the recorded events, so the backup is restored after it and committed
    // again.
    if (frame_.recorder.recording()) stopRecording();
    if (backup_.valid) {
        ::macro::KeyRecord& working = frame_.env.store.working();
        // The present name outlives the restore, including one that NameEmptyMacros may have given
        // when recording started.
        const std::u16string name = working.name();
        working = backup_.record;
        working.setName(name);
        // The controls are reloaded from the restored record first, since the scroll position and
        // row belong to that list.
        showControls();
        eventList_->setTopRow(backup_.top);
        setCurrentOnly(backup_.current);
        // What is shown is what the macro holds again.
        commitEvents();
        refreshInsertPanel();
    }
    closeInsertPanel();
}

void MacroManagerUse::loadPanelControls() {
    if (!insertSkin_) return;
    skin::TSkin& panel = *insertSkin_;
    const uint8_t options = panelDelayOptions_;
    panel.SetDown(el::kDelayOnOff, options & 1);
    // Options 1 select the first mode, 0 the second, and 2 or 3 the third, so exactly one button
    // is down.
    panel.SetDown(el::kDelayModes[0], (options & 1) && !(options & 2));
    panel.SetDown(el::kDelayModes[1], !(options & 3));
    panel.SetDown(el::kDelayModes[2], (options & 2) != 0);
    fixedDelay1_->setText(QString::number(panelFixedDelay_));
}

void MacroManagerUse::refreshInsertPanel() {
    if (!insertSkin_) return;
    skin::TSkin& panel = *insertSkin_;
    const bool recording = frame_.recorder.recording();
    const bool enabled = !recording;
    fixedDelay1_->setEnabled(enabled);
    insertDelay_->setEnabled(enabled);
    std::vector<std::string> switched = {el::kInsertModeSelect, el::kDelayOnOff};
    switched.insert(switched.end(), el::kDelayModes.begin(), el::kDelayModes.end());
    // The mode and delay buttons stay locked for the whole insert run, even between two
    // recordings, until the run is ended.
    panel.SetEnabled(switched, enabled && !frame_.recorder.insertRun());
    const bool runRecording = frame_.recorder.insertRun() && recording;
    panel.SetDown(el::kStartRecord, runRecording);
    panel.SetCaption(el::kStartRecord, text(runRecording ? ::text::Stop : ::text::Start));
    // A full list blocks a new start, but a running recording can still be stopped.
    panel.SetEnabled(
        el::kStartRecord,
        !delayMode() && (recording || eventList_->count() < static_cast<int>(::macro::kMaxEvents)));
    // In the record modes OK needs a running recording or a changed event count: 7 events at the
    // backup and 7 now leave it disabled.
    const bool okEnabled =
        delayMode() || recording || (backup_.valid && eventList_->count() != backup_.count);
    panel.SetEnabled(el::kOk, okEnabled);
    panel.Refresh(true);
}

}  // namespace ui::macrowin
