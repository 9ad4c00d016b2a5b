// The macro manager's two lists: creating and naming macros, the event commands, the delay
// edit, moving events, the mouse on the lists and how their rows are drawn.
#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "lang/TextIds.h"
#include "skin/CenterEdit.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroIcons.h"
#include "ui/macro/MacroListBox.h"
#include "ui/macro/MacroWindow.h"

namespace ui {

using namespace macrowin;
using ::macro::EventItem;

namespace {

const QColor kRowText(0xc8, 0xc8, 0xc8);
const QColor kRowTextDisabled(0x68, 0x68, 0x68);  // a list that takes no input looks it
const QColor kClashColour(255, 0, 255);  // fuchsia: the typed name belongs to another macro

}  // namespace

// ---- The event list mirrored from the events

void TFormSetup::rebuildEvents(bool scrollToEnd) {
    // syncing_ marks list changes made by the code and not by the user. The earlier value is put
    // back instead of false, so a nested call does not end the mark of its caller.
    const bool was = std::exchange(syncing_, true);
    eventList_->clear();
    for (const EventItem& item : editor_.controls.events)
        eventList_->addItem(QString::fromStdU16String(item.text));
    syncing_ = was;
    // The rows are new, so the delay edit's index no longer names its event. With -1, a later
    // closeDelayEditor only hides the edit and writes nothing.
    delayEditIndex_ = -1;
    if (scrollToEnd && eventList_->count() > 0) eventList_->scrollToBottom();
}

std::vector<int> TFormSetup::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : eventList_->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // Qt gives the selected indexes in no promised order; moveCommand takes front() and back() as
    // the first and last row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFormSetup::setCurrentOnly(int index) {
    const bool was = std::exchange(syncing_, true);
    // An index outside the list, such as -1 after the last event is removed, clears the selection
    // instead.
    if (index >= 0 && index < eventList_->count())
        eventList_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        eventList_->clearSelection();
    syncing_ = was;
    // While keys are recorded every event command is off: nothing to refresh per key.
    if (!recorder_.recording) refreshEventButtons();
}

void TFormSetup::refreshExport() {
    // A macro file needs a name and at least one event: an empty macro is not offered for
    // export rather than failing after the file dialog.
    if (!mainSkin_ || editor_.mode != kManager) return;
    const int selected = env_.store.selected();
    const bool named =
        macroSelected() && !env_.store.records[static_cast<size_t>(selected)].name().empty();
    mainSkin_->SetEnabled(el::kExport, named && eventList_->count() > 0 && !controlsHeld());
}

void TFormSetup::commitEvents(bool keepTop) {
    // The top row is read before the commit and set again after it, so the view stays put even if
    // the commit scrolls the list.
    const int top = eventList_->topRow();
    (void)commit();
    if (keepTop) eventList_->setTopRow(top);
}

::macro::EventListState TFormSetup::eventState() const {
    return {.macroSelected = macroSelected(),
            .recording = recorder_.recording,
            .count = eventList_->count(),
            .current = eventList_->currentRow(),
            .selected = selectedRows(),
            .insertSkinsLoaded = insertSkin_ != nullptr && insertDelaySkin_ != nullptr};
}

void TFormSetup::refreshEventButtons() {
    if (!mainSkin_ || editor_.mode != kManager) return;
    const ::macro::EventCommands offered = EventCommandsFor(eventState(), editor_.controls.events);
    skin::TSkin& s = *mainSkin_;
    // While an insert run goes on or the insert panel is open, the other event buttons are off.
    // The insert button itself stays on with the panel open, unless keys are being recorded.
    const bool idle = !recorder_.insertRun && !insertPanelOpen_;
    s.SetEnabled(el::kInsertDelay, offered.insertDelay && idle);
    s.SetEnabled(el::kItemDelete, offered.remove && idle);
    s.SetEnabled(el::kItemUp, offered.up && idle);
    s.SetEnabled(el::kItemDown, offered.down && idle);
    s.SetEnabled(el::kItemInsert,
                 (offered.insertPanel || insertPanelOpen_) && !recorder_.recording);
    s.SetEnabled(el::kItemDeleteAll, offered.deleteAll && idle);
    refreshExport();
    for (QAction* action : editMenu_->actions()) {
        if (action->menu() != nullptr) {
            action->setVisible(false);  // the mouse events are never offered
            continue;
        }
        // Each action's data is its EventCommand as a number, the same number that
        // eventListPressed hands to eventCommand.
        switch (static_cast<EventCommand>(action->data().toInt())) {
            case EventCommand::RecordBefore:
            case EventCommand::RecordAfter:
                action->setVisible(offered.startRecord);
                break;
            case EventCommand::DelayBefore:
            case EventCommand::DelayAfter:
                action->setVisible(offered.insertDelay);
                break;
            case EventCommand::EditDelay:
                action->setVisible(offered.editDelay);
                break;
            case EventCommand::Remove:
                action->setVisible(offered.remove);
                break;
        }
    }
}

// ---- Event commands

void TFormSetup::RunEventCommand(int command) {
    eventCommand(static_cast<EventCommand>(command));
}

void TFormSetup::eventCommand(EventCommand command) {
    // The open delay is written back before anything else: a command may shift the rows, and the
    // edit's index would then name another event. It also lets the check below see the finished
    // state.
    closeDelayEditor(true);
    if (!EventCommandsFor(eventState(), editor_.controls.events).allowed) return;
    switch (command) {
        case EventCommand::RecordBefore:
        case EventCommand::RecordAfter:
            startRecordAt(command == EventCommand::RecordAfter);
            break;
        case EventCommand::DelayBefore:
        case EventCommand::DelayAfter:
            insertDelayCommand(command == EventCommand::DelayAfter);
            break;
        case EventCommand::EditDelay:
            openDelayEditor(eventList_->currentRow());
            break;
        case EventCommand::Remove:
            removeCommand();
            break;
    }
}

void TFormSetup::insertDelayCommand(bool after) {
    std::vector<EventItem>& events = editor_.controls.events;
    if (events.size() >= ::macro::kMaxEvents) return;
    const int current = eventList_->currentRow();
    // With row 2 of five current, "before" inserts at 2 and "after" at 3. With no current row the
    // delay goes to the end, at 5.
    int index = current < 0 ? static_cast<int>(events.size()) : current + (after ? 1 : 0);
    index = std::min(index, static_cast<int>(events.size()));
    (void)insertItem(index, ::macro::DelayItem(::macro::kInsertedDelay));
    setCurrentOnly(index);
    commitEvents(true);
    refreshEventButtons();
    // The edit opens last, when the row is in place and committed. Its text is selected, so typing
    // replaces the inserted default.
    openDelayEditor(index);
}

void TFormSetup::removeCommand() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    const int top = eventList_->topRow();
    // The events are changed first and the rows are then rebuilt from them. The result is the row
    // to make current, which setCurrentOnly can only apply after the rebuild.
    const int current = ::macro::RemoveSelected(editor_.controls.events, rows);
    rebuildEvents(false);
    eventList_->setTopRow(top);
    setCurrentOnly(current);
    commitEvents(true);
    refreshEventButtons();
}

void TFormSetup::moveCommand(int step) {
    std::vector<int> rows = selectedRows();
    int current = eventList_->currentRow();
    const int top = eventList_->topRow();
    // The move changes the events, and rows and current are used below as the new positions. When
    // nothing can move, the list is left untouched and nothing is committed.
    if (!::macro::MoveSelected(editor_.controls.events, rows, current, step)) return;
    rebuildEvents(false);
    const bool was = std::exchange(syncing_, true);
    // NoUpdate moves the current row without touching the selection, and the moved rows are then
    // selected one by one. setCurrentOnly would leave just one of them selected, and a second step
    // would move that one alone.
    eventList_->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    for (int row : rows) eventList_->item(row)->setSelected(true);
    syncing_ = was;
    eventList_->setTopRow(::macro::TopAfterMove(
        rows.front(), rows.back(), eventList_->visibleRows(), top, eventList_->count()));
    commitEvents(true);
    refreshEventButtons();
}

void TFormSetup::deleteAllCommand() {
    if (!macroSelected() || recorder_.recording || editor_.controls.events.empty() || !env_.ask)
        return;
    // Only the answer 1 deletes. Any other answer, or no ask callback at all, keeps the events.
    if (env_.ask("skin_message.ini", text(text::kDeleteContent)) != 1) return;
    editor_.controls.events.clear();
    rebuildEvents(false);
    commitEvents(false);
    refreshEventButtons();
}

// ---- The delay edit

void TFormSetup::openDelayEditor(int index) {
    const std::vector<EventItem>& events = editor_.controls.events;
    // Only events of kind 2 can be edited, because closeDelayEditor turns whatever was edited into
    // a delay.
    if (index < 0 || index >= static_cast<int>(events.size()) ||
        events[static_cast<size_t>(index)].kind != 2)
        return;
    delayEditIndex_ = index;
    // Scrolling comes before measuring: the item's rectangle is relative to the viewport and would
    // be stale after a scroll.
    eventList_->scrollToItem(eventList_->item(index));
    const QRect item = eventList_->visualItemRect(eventList_->item(index));
    const QPoint origin = eventList_->viewport()->mapTo(this, item.topLeft());
    // The edit covers the row from the fourth column to its right end and is centred in its
    // height. For a row at x 10, 300 wide, with that column at 120, it starts at 130 and is 180
    // wide.
    const int left = origin.x() + columns_[3].left();
    const int height = QFontMetrics(delayEdit_->font()).height() + 2;
    delayEdit_->setGeometry(left, origin.y() + (item.height() - height) / 2,
                            origin.x() + item.width() - left, height);
    delayEdit_->setText(QString::fromStdU16String(events[static_cast<size_t>(index)].text));
    delayEdit_->show();
    delayEdit_->raise();
    delayEdit_->setFocus();
    delayEdit_->selectAll();
    // The list takes no input while the edit is open, so the row under it cannot change by a
    // click. closeDelayEditor enables it again.
    eventList_->setEnabled(false);
}

void TFormSetup::closeDelayEditor(bool keep) {
    if (delayEditIndex_ < 0) {
        delayEdit_->hide();
        return;
    }
    const bool was = std::exchange(closingDelay_, true);
    // The index is cleared before the edit is hidden. Hiding moves the focus, and a second call
    // caused by that finds -1 and returns early, so the delay is not written twice.
    const int index = std::exchange(delayEditIndex_, -1);
    std::vector<EventItem>& events = editor_.controls.events;
    // The events may have become fewer since the edit opened, so the index is checked again before
    // it is used.
    if (keep && index < static_cast<int>(events.size())) {
        const EventItem item =
            ::macro::DelayItem(::macro::ParseDelayText(delayEdit_->text().toStdU16String()));
        events[static_cast<size_t>(index)] = item;
        if (QListWidgetItem* row = eventList_->item(index))
            row->setText(QString::fromStdU16String(item.text));
        commitEvents(true);
    }
    delayEdit_->hide();
    // A recording or an insert run keeps the list disabled even after the edit is gone.
    eventList_->setEnabled(!recorder_.recording && !recorder_.insertRun);
    eventList_->viewport()->update();
    if (isVisible()) eventList_->setFocus();
    closingDelay_ = was;
}

// ---- New macros and names

bool TFormSetup::unnamedAndEmpty(int index) const {
    // A macro without a name is dropped with the name edit only while it holds no events: one
    // that does (read from a file or a key) is never lost by a keystroke.
    const ::macro::MacroStore& store = env_.store;
    if (index < 0 || index >= store.count) return false;
    const ::macro::KeyRecord& record = store.records[static_cast<size_t>(index)];
    return record.name().empty() && record.function().eventCount() == 0;
}

void TFormSetup::newMacro() {
    ::macro::MacroStore& store = env_.store;
    // The row to return to if the new name is given up; nameAbandoned reads it.
    macroListTag_ = macroList_->currentRow();
    const std::u16string name = nameEdit_->text().toStdU16String();
    const int emptySlot = store.FindMacroByName(std::u16string());
    int slot = -1;
    // A typed name that no macro has is given to the new macro at once. If it is empty or taken,
    // the unnamed slot is chosen, or an unnamed macro is added when there is none.
    if (!name.empty() && store.FindMacroByName(name) < 0) {
        // A slot without a name is reused; one that still holds events is kept as it is.
        if (unnamedAndEmpty(emptySlot)) {
            // The working record starts again from the defaults, so nothing of the macro chosen
            // before gets into the new one.
            store.working = ::macro::DefaultKeyRecord();
            store.working.setName(name);
            (void)store.StoreWorkingRecord(emptySlot);
            slot = emptySlot;
        } else {
            slot = store.AddMacro(name);
        }
    } else {
        slot = emptySlot >= 0 ? emptySlot : store.AddMacro(std::u16string());
    }
    if (slot < 0) {
        if (env_.ask) (void)env_.ask("skin_message_hint.ini", text(::text::MacroStoreFull));
        return;
    }
    rebuildMacroPopup();
    selectMacro(slot);  // also refreshes the enabled states
    if (hasNameElement_) {
        nameEdit_->setFocus();
        nameEdit_->selectAll();
    } else {
        // The row to return to was stored above. Passing true would replace it with the new slot,
        // and giving up the name would lead back to the new macro.
        openNameEditor(slot, false);
    }
}

void TFormSetup::openNameEditor(int index, bool remember) {
    if (index < 0 || index >= macroList_->count()) return;
    if (remember) macroListTag_ = index;
    if (env_.store.selected() != index) selectMacro(index);
    // Without a place in the skin, the edit is laid over the macro's row, in the list's font and
    // black on white. nameColour_ is set too, so nameEdited can go back to black after a clash.
    if (!hasNameElement_) {
        const QRect item = macroList_->visualItemRect(macroList_->item(index));
        const QPoint origin = macroList_->viewport()->mapTo(this, item.topLeft());
        nameEdit_->setGeometry(QRect(origin, item.size()));
        nameEdit_->setFont(macroList_->font());
        QPalette palette = nameEdit_->palette();
        palette.setColor(QPalette::Base, Qt::white);
        skin::SetTextColour(palette, Qt::black);
        nameEdit_->setPalette(palette);
        nameColour_ = Qt::black;
        nameEdit_->setText(macroList_->item(index)->text());
        nameEdit_->show();
        nameEdit_->raise();
    }
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}

void TFormSetup::nameEdited() {
    const int owner = env_.store.FindMacroByName(nameEdit_->text().toStdU16String());
    // The selected macro's own name is no clash: with slot 2 selected, a name found in slot 4
    // turns fuchsia and one found in slot 2 does not.
    const bool clash = owner >= 0 && owner != env_.store.selected();
    QPalette palette = nameEdit_->palette();
    skin::SetTextColour(palette,
                        clash ? kClashColour : (nameColour_.isValid() ? nameColour_ : Qt::white));
    nameEdit_->setPalette(palette);
}

void TFormSetup::nameEntered() {
    ::macro::MacroStore& store = env_.store;
    if (!hasNameElement_) nameEdit_->hide();
    const std::u16string name = nameEdit_->text().toStdU16String();
    const int selected = store.selected();
    const int owner = store.FindMacroByName(name);
    int target = selected;
    if (owner >= 0 && owner == selected) {
        // The macro's own name: nothing changed, so the selection (and the current event a
        // click on an event button is about to use) stays as it is.
        macroListTag_ = selected;
        return;
    }
    if (owner < 0) {
        // No other macro has this name, so it is a rename. Without a selection, with an empty name
        // or when the store refuses, everything stays as it was.
        if (selected < 0 || name.empty() || !store.SetWorkingName(selected, name)) return;
        rebuildMacroPopup();
    } else if (name.empty()) {
        (void)store.NameEmptyMacros(false);
        // The slot is looked up again, because owner was found before NameEmptyMacros ran.
        target = store.FindMacroByName(std::u16string());
        rebuildMacroPopup();
    } else {
        // The name belongs to another macro: go there, dropping a macro New just made.
        bool onlyEmpty =
            selected >= 0 && store.records[static_cast<size_t>(selected)].name().empty();
        // The selected macro is dropped only when it is the one macro without a name; a second
        // unnamed one keeps both.
        for (int i = 0; i < store.count && onlyEmpty; ++i)
            if (i != selected && store.records[static_cast<size_t>(i)].name().empty())
                onlyEmpty = false;
        if (onlyEmpty) store.DeleteMacro(selected);
        // The deletion may have moved the macros behind it to other slots, so owner is not used
        // here.
        target = store.FindMacroByName(name);
        rebuildMacroPopup();
    }
    chooseMacro(target);
}

void TFormSetup::nameAbandoned() {
    ::macro::MacroStore& store = env_.store;
    if (!hasNameElement_) nameEdit_->hide();
    const int selected = store.selected();
    const bool dropped = unnamedAndEmpty(selected);
    if (dropped) {
        store.DeleteMacro(selected);
        rebuildMacroPopup();
    }
    // The remembered row can lie past the end after a deletion: row 4 with four macros left
    // becomes 3, and an empty store gives -1.
    const int back = macroListTag_ < store.count ? macroListTag_ : store.count - 1;
    // When the same macro stays chosen there is no need to select it again.
    if (!dropped && back == selected) {
        showChosenName();  // only the typed text goes back
        return;
    }
    chooseMacro(back);
}

// ---- The mouse

bool TFormSetup::eventListPressed(int row, Qt::MouseButton button) {
    if (button != Qt::RightButton) return false;
    if (row >= 0) {
        // A right click on a selected row keeps the whole selection, so the menu works on all of
        // it; on another row it selects that row alone.
        if (!eventList_->item(row)->isSelected()) {
            setCurrentOnly(row);
        } else {
            const bool was = std::exchange(syncing_, true);
            eventList_->setCurrentRow(row, QItemSelectionModel::NoUpdate);
            syncing_ = was;
        }
    }
    eventList_->setFocus();
    // The menu's entries are shown or hidden for the row just pressed, so this must come before
    // the popup.
    refreshEventButtons();
    if (EventCommandsFor(eventState(), editor_.controls.events).allowed && env_.popup) {
        if (QAction* chosen = env_.popup(*editMenu_, QCursor::pos());
            chosen != nullptr && chosen->menu() == nullptr)
            eventCommand(static_cast<EventCommand>(chosen->data().toInt()));
    }
    return true;
}

void TFormSetup::pressedInWindow(QObject* watched, Qt::MouseButton button, const QPoint& global) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return;
    const bool left = button == Qt::LeftButton;
    // A press outside the delay edit ends it: the left button keeps the typed delay and the right
    // one gives it up.
    if (delayEditIndex_ >= 0 && widget != delayEdit_) {
        closeDelayEditor(left);
        return;
    }
    if (widget == nameEdit_ || !nameEdit_->isVisible() || !nameEdit_->isEnabled() ||
        recorder_.recording || !env_.skins.isForeground(this))
        return;
    // An edit with its own place in the skin stays visible, so a press in either list does not end
    // the naming there.
    if (hasNameElement_ && (macroList_->isAncestorOf(widget) || widget == macroList_ ||
                            eventList_->isAncestorOf(widget) || widget == eventList_))
        return;
    // With no macro selected and nothing typed there is no name to enter or to give up.
    if (env_.store.selected() < 0 && nameEdit_->text().isEmpty()) return;
    if (left && mainSkin_) {
        // The skin's buttons are areas of the view and not widgets, so the press is compared with
        // their rectangles in the view's coordinates.
        const QPoint at = view_->mapFromGlobal(global);
        const auto over = [&](const char* name) {
            const skin::TSkinButton* b = mainSkin_->FindButton(name);
            return b != nullptr && b->Main.rect().contains(at.x(), at.y());
        };
        // The typed text is left alone here, because newMacro reads it as the new macro's name.
        if (over(el::kNew)) return;
        if (over(el::kMacroSelect3)) {
            nameAbandoned();
            return;
        }
    }
    if (left)
        nameEntered();
    else
        nameAbandoned();
}

// ---- Drawing the rows

void TFormSetup::drawMacroItem(QPainter& p, const QRect& r, int row) {
    const QListWidgetItem* item = macroList_->item(row);
    if (item == nullptr) return;
    const QRect area = r.adjusted(4, 0, -2, 0);
    p.setPen(macroList_->isEnabled() ? kRowText : kRowTextDisabled);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(item->text(), Qt::ElideRight, area.width()));
}

void TFormSetup::drawEventItem(QPainter& p, const QRect& r, int row) {
    const std::vector<EventItem>& events = editor_.controls.events;
    // Events and rows can differ for a moment: deleteAllCommand clears the events while the list
    // still has its rows. A row without an event is not drawn.
    if (row < 0 || row >= static_cast<int>(events.size())) return;
    const EventItem& item = events[static_cast<size_t>(row)];
    const auto column = [&](size_t i) {
        return QRect(r.left() + columns_[i].left(), r.top(), columns_[i].width(), r.height());
    };
    p.setPen(eventList_->isEnabled() ? kRowText : kRowTextDisabled);
    if (!columns_[0].isEmpty()) p.drawText(column(0), Qt::AlignCenter, QString::number(row + 1));
    const auto icon = [&](const QImage& image, const QRect& place) {
        // An icon larger than its place is left out, not scaled. A smaller one is centred: 16 wide
        // in a column of 20 starts 2 in.
        if (image.isNull() || image.width() > place.width() || image.height() > place.height())
            return;
        p.drawImage(place.left() + (place.width() - image.width()) / 2,
                    place.top() + (place.height() - image.height()) / 2, image);
    };
    if (!columns_[1].isEmpty()) icon(DeviceIcon(item.kind), column(1));
    if (!columns_[2].isEmpty()) icon(ActionIcon(item.kind), column(2));
    // The text may use the rest of the row, whatever the width of the fourth column, and is
    // shortened with dots at the right edge.
    const int keyLeft = r.left() + columns_[3].left() + 4;
    const QRect key(keyLeft, r.top(), r.right() - keyLeft, r.height());
    p.drawText(key, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(QString::fromStdU16String(item.text), Qt::ElideRight,
                                          key.width()));
}

// ---- The event list as the recorder's target

int TFormSetup::itemCount() const {
    return static_cast<int>(editor_.controls.events.size());
}

bool TFormSetup::insertItem(int index, const EventItem& item) {
    std::vector<EventItem>& events = editor_.controls.events;
    // A full list refuses the event before anything is changed, so events and rows still match.
    if (events.size() >= ::macro::kMaxEvents) return false;
    // A negative index or one past the end means append: with five events both -1 and 9 insert at
    // 5.
    const bool append = index < 0 || index >= static_cast<int>(events.size());
    const int at = append ? static_cast<int>(events.size()) : index;
    // The event goes in before its row, so a row drawn at once finds its event.
    events.insert(events.begin() + at, item);
    const bool was = std::exchange(syncing_, true);
    eventList_->insertItem(at, QString::fromStdU16String(item.text));
    syncing_ = was;
    // A recorded key scrolls once it is shown (showInserted); other appends scroll here.
    if (append && !recorder_.recording) eventList_->scrollToBottom();
    return true;
}

void TFormSetup::showInserted(int index, bool appended) {
    setCurrentOnly(index);
    if (appended) {
        eventList_->scrollToBottom();
    } else {
        // The new event comes to the middle of the view.
        eventList_->setTopRow(index - eventList_->visibleRows() / 2);
    }
}

void TFormSetup::catchKey(const std::u16string& name, uint16_t word) {
    keyCatcher_->setText(QString::fromStdU16String(name));
    // The name and the word belong to the same key and are replaced together, along with the shown
    // text.
    editor_.controls.keyName = name;
    editor_.controls.keyWord = word;
}

void TFormSetup::recordingFull() {
    SetRecording(false, true);
}

}  // namespace ui
