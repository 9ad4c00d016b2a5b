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
#include "ui/macro/MacroManagerUse.h"
#include "ui/macro/MacroWindow.h"

namespace ui::macrowin {
using ::macro::EventItem;

namespace {

const QColor kRowText(0xc8, 0xc8, 0xc8);
const QColor kRowTextDisabled(0x68, 0x68, 0x68);  // a list that takes no input looks it
const QColor kClashColour(255, 0, 255);  // fuchsia: the typed name belongs to another macro

}  // namespace

// ---- The event list mirrored from the events

void MacroManagerUse::rebuildEvents() {
    // syncing_ marks list changes made by the code itself. The former value is put back rather
    // than false, so a call nested in another marked stretch does not end the outer one.
    const bool was = std::exchange(syncing_, true);
    eventList_->clear();
    for (const EventItem& item : frame_.editor.controls().events)
        eventList_->addItem(QString::fromStdU16String(item.text));
    syncing_ = was;
    // The row an open delay edit belonged to may be gone. With -1, closeDelayEditor only hides the
    // edit and writes nothing into the events.
    delayEditIndex_ = -1;
}

std::vector<int> MacroManagerUse::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : eventList_->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // The selection model promises no order, but moveCommand takes the first and last entries as
    // the top and bottom of the selection.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Makes one row both current and the whole selection. An index outside the list, such as -1,
// clears the selection but leaves the current row as it is.
void MacroManagerUse::setCurrentOnly(int index) {
    const bool was = std::exchange(syncing_, true);
    if (index >= 0 && index < eventList_->count())
        eventList_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        eventList_->clearSelection();
    syncing_ = was;
    // While keys are recorded every event command is off: nothing to refresh per key.
    if (!frame_.recorder.recording()) refreshEventButtons();
}

void MacroManagerUse::refreshExport() {
    // A macro file needs a name and at least one event: an empty macro is not offered for
    // export rather than failing after the file dialog.
    if (face_ == nullptr) return;
    const int selected = frame_.env.store.selected();
    // macroSelected() comes first so that the record is not asked for when no macro is selected.
    const bool named = macroSelected() && !frame_.env.store.record(selected).name().empty();
    face_->SetEnabled(el::kExport, named && eventList_->count() > 0 && !controlsHeld());
}

void MacroManagerUse::commitEvents() {
    // The scroll position is read before the commit and set again after it, so storing an edit
    // does not make the list jump under the user.
    const int top = eventList_->topRow();
    (void)commit();
    eventList_->setTopRow(top);
}

::macro::EventListState MacroManagerUse::eventState() const {
    return {.macroSelected = macroSelected(),
            .recording = frame_.recorder.recording(),
            .count = eventList_->count(),
            .current = eventList_->currentRow(),
            .selected = selectedRows(),
            .insertSkinsLoaded = insertSkin_ != nullptr && insertDelaySkin_ != nullptr};
}

// EventCommandsFor decides from the state and the events what is possible, and this narrows it for
// the buttons. The export button and the popup menu are refreshed along with them, so one call
// after a change brings all three up to date.
void MacroManagerUse::refreshEventButtons() {
    if (face_ == nullptr) return;
    const ::macro::EventCommands offered =
        EventCommandsFor(eventState(), frame_.editor.controls().events);
    skin::TSkin& s = *face_;
    // An insert run or an open insert panel holds the other event buttons back, even where the
    // command itself would be offered.
    const bool idle = !frame_.recorder.insertRun() && !insertPanelOpen_;
    s.SetEnabled(el::kInsertDelay, offered.insertDelay && idle);
    s.SetEnabled(el::kItemDelete, offered.remove && idle);
    s.SetEnabled(el::kItemUp, offered.up && idle);
    s.SetEnabled(el::kItemDown, offered.down && idle);
    // The insert button is the exception to idle: an open panel keeps it enabled even when the
    // panel is no longer offered. Recording turns it off in both cases.
    s.SetEnabled(el::kItemInsert,
                 (offered.insertPanel || insertPanelOpen_) && !frame_.recorder.recording());
    s.SetEnabled(el::kItemDeleteAll, offered.deleteAll && idle);
    refreshExport();
    refreshEventMenu(offered);
}

void MacroManagerUse::refreshEventMenu(const ::macro::EventCommands& offered) {
    for (QAction* action : editMenu_->actions()) {
        if (action->menu() != nullptr) {
            action->setVisible(false);  // the mouse events are never offered
            continue;
        }
        // Each item carries its EventCommand as an int in its data; eventListPressed casts the
        // chosen item's data back the same way, so a new menu item needs that data too.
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

void MacroManagerUse::eventCommand(EventCommand command) {
    // A delay still being typed is stored first. The state asked for below then sees the finished
    // events, and the list is no longer held disabled by the edit.
    closeDelayEditor(Leave::Keep);
    // Only the general permission is checked here. Inserting a delay, editing one and removing
    // rows each test their own conditions, such as a full list, an event of the wrong kind or an
    // empty selection.
    if (!EventCommandsFor(eventState(), frame_.editor.controls().events).allowed) return;
    switch (command) {
        case EventCommand::RecordBefore:
        case EventCommand::RecordAfter:
            startRecordAt(command == EventCommand::RecordAfter ? Place::After : Place::Before);
            break;
        case EventCommand::DelayBefore:
        case EventCommand::DelayAfter:
            insertDelayCommand(command == EventCommand::DelayAfter ? Place::After : Place::Before);
            break;
        case EventCommand::EditDelay:
            openDelayEditor(eventList_->currentRow());
            break;
        case EventCommand::Remove:
            removeCommand();
            break;
    }
}

void MacroManagerUse::insertDelayCommand(Place place) {
    std::vector<EventItem>& events = frame_.editor.controls().events;
    // insertItem refuses a full list as well, but by then the code below would still select,
    // commit and open an edit for an event that was not added.
    if (events.size() >= ::macro::kMaxEvents) return;
    const int current = eventList_->currentRow();
    // With five events and row 2 current, Before gives 2 and After gives 3. Without a current row
    // the delay goes to the end, at 5.
    int index =
        current < 0 ? static_cast<int>(events.size()) : current + (place == Place::After ? 1 : 0);
    index = std::min(index, static_cast<int>(events.size()));
    (void)insertItem(index, ::macro::DelayItem(::macro::kInsertedDelay));
    setCurrentOnly(index);
    commitEvents();
    refreshEventButtons();
    // The edit opens last because it takes the focus and disables the list, so selecting,
    // committing and refreshing must be over by then.
    openDelayEditor(index);
}

void MacroManagerUse::removeCommand() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    // Read before the rebuild, which empties the list and with it loses the scroll position.
    const int top = eventList_->topRow();
    // The events are changed first and the list is built from them again. The returned index is
    // the row to select afterwards.
    const int current = ::macro::RemoveSelected(frame_.editor.controls().events, rows);
    rebuildEvents();
    eventList_->setTopRow(top);
    setCurrentOnly(current);
    commitEvents();
    refreshEventButtons();
}

void MacroManagerUse::moveCommand(int step) {
    std::vector<int> rows = selectedRows();
    int current = eventList_->currentRow();
    const int top = eventList_->topRow();
    // When nothing can move, the list and the store stay untouched. After a move, rows and current
    // are used as the new positions, not as those read above.
    if (!::macro::MoveSelected(frame_.editor.controls().events, rows, current, step)) return;
    rebuildEvents();
    const bool was = std::exchange(syncing_, true);
    // NoUpdate moves the current row without selecting it. The rebuild left nothing selected, so
    // the loop below restores exactly the moved rows.
    eventList_->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    for (int row : rows) eventList_->item(row)->setSelected(true);
    syncing_ = was;
    // The view is placed from the new first and last rows and the old top row, since the plain old
    // position could leave the moved events out of sight.
    eventList_->setTopRow(::macro::TopAfterMove(
        rows.front(), rows.back(), eventList_->visibleRows(), top, eventList_->count()));
    commitEvents();
    refreshEventButtons();
}

// Without a way to ask the user nothing is deleted, and any answer but 1 keeps the events as well.
void MacroManagerUse::deleteAllCommand() {
    if (!macroSelected() || frame_.recorder.recording() ||
        frame_.editor.controls().events.empty() || !frame_.env.ask)
        return;
    if (frame_.env.ask("skin_message.ini", text(::text::DeleteMacroContent)) != 1) return;
    frame_.editor.controls().events.clear();
    // The list is empty after this, so the plain commit is enough: there is no scroll position for
    // commitEvents to keep.
    rebuildEvents();
    (void)commit();
    refreshEventButtons();
}

// ---- The delay edit

void MacroManagerUse::openDelayEditor(int index) {
    const std::vector<EventItem>& events = frame_.editor.controls().events;
    // For an index out of range or an event whose kind is not 2, nothing opens and delayEditIndex_
    // keeps its value.
    if (index < 0 || index >= static_cast<int>(events.size()) ||
        events[static_cast<size_t>(index)].kind != 2)
        return;
    delayEditIndex_ = index;
    // Scrolling has to come before measuring, because the item's rectangle is given for the
    // current scroll position.
    eventList_->scrollToItem(eventList_->item(index));
    const QRect item = eventList_->visualItemRect(eventList_->item(index));
    // The row's corner is translated from the list's viewport to the window, in whose coordinates
    // the edit is placed.
    const QPoint origin = eventList_->viewport()->mapTo(&frame_.window, item.topLeft());
    const int left = origin.x() + columns_[3].left();
    const int height = QFontMetrics(delayEdit_->font()).height() + 2;
    // The edit reaches from the fourth column to the end of the row. With the row at x 100 and 240
    // wide and the column at 90, it starts at 190 and is 150 wide. A 16 pixel edit in a 20 pixel
    // row sits 2 pixels down.
    delayEdit_->setGeometry(left, origin.y() + (item.height() - height) / 2,
                            origin.x() + item.width() - left, height);
    delayEdit_->setText(QString::fromStdU16String(events[static_cast<size_t>(index)].text));
    delayEdit_->show();
    delayEdit_->raise();
    delayEdit_->setFocus();
    delayEdit_->selectAll();
    // The list takes no input while one of its rows is edited; closeDelayEditor enables it again.
    // The edit already has the focus here, so disabling the list does not send the focus
    // elsewhere.
    eventList_->setEnabled(false);
}

// Ends the delay edit. Leave::Keep parses the typed text into a new delay event and commits it;
// any other value leaves the event as it was.
void MacroManagerUse::closeDelayEditor(Leave how) {
    if (delayEditIndex_ < 0) {
        delayEdit_->hide();
        return;
    }
    const bool was = std::exchange(closingDelay_, true);
    // The index is taken and reset before any work. Hiding the edit or committing can lead back
    // here, and a second call then finds -1 and cannot store the delay twice.
    const int index = std::exchange(delayEditIndex_, -1);
    std::vector<EventItem>& events = frame_.editor.controls().events;
    // The index is checked against the events again, since they may have become fewer while the
    // edit was open.
    if (how == Leave::Keep && index < static_cast<int>(events.size())) {
        const EventItem item =
            ::macro::DelayItem(::macro::ParseDelayText(delayEdit_->text().toStdU16String()));
        events[static_cast<size_t>(index)] = item;
        if (QListWidgetItem* row = eventList_->item(index))
            row->setText(QString::fromStdU16String(item.text));
        commitEvents();
    }
    delayEdit_->hide();
    // Closing the edit does not simply enable the list: a running recording or insert run still
    // keeps it disabled.
    eventList_->setEnabled(!frame_.recorder.recording() && !frame_.recorder.insertRun());
    eventList_->viewport()->update();
    if (frame_.window.isVisible()) eventList_->setFocus();
    closingDelay_ = was;
}

// ---- New macros and names

bool MacroManagerUse::unnamedAndEmpty(int index) const {
    // A macro without a name is dropped with the name edit only while it holds no events: one
    // that does (read from a file or a key) is never lost by a keystroke.
    const ::macro::MacroStore& store = frame_.env.store;
    // An index of -1 is allowed and answers false, so callers can pass on a failed name lookup or
    // a missing selection unchecked.
    if (index < 0 || index >= store.count()) return false;
    const ::macro::KeyRecord& record = store.record(index);
    return record.name().empty() && record.function().eventCount() == 0;
}

void MacroManagerUse::newMacro() {
    ::macro::MacroStore& store = frame_.env.store;
    // Remembers the row to return to if the new macro's name is abandoned; nameAbandoned reads it.
    macroListTag_ = macroList_->currentRow();
    const std::u16string name = nameEdit_->text().toStdU16String();
    const int emptySlot = store.FindMacroByName(std::u16string());
    int slot = -1;
    // A typed name that is still free goes to the new macro. If slot 3 has no name and no events
    // it is restarted under that name; if it holds events, another slot is added instead.
    if (!name.empty() && store.FindMacroByName(name) < 0) {
        // A slot without a name is reused; one that still holds events is kept as it is.
        if (unnamedAndEmpty(emptySlot)) {
            (void)store.RestartMacro(emptySlot, name);
            slot = emptySlot;
        } else {
            slot = store.AddMacro(name);
        }
    } else {
        // With no name typed, or one already taken, an existing unnamed slot is selected with
        // whatever it holds. A new unnamed slot is added only when there is none.
        slot = emptySlot >= 0 ? emptySlot : store.AddMacro(std::u16string());
    }
    // No slot could be had: the user is told where possible, and the selection stays as it was.
    if (slot < 0) {
        if (frame_.env.ask)
            (void)frame_.env.ask("skin_message_hint.ini", text(::text::MacroStoreFull));
        return;
    }
    choice_.rebuildMenu();
    selectMacro(slot);  // also refreshes the enabled states
    // A skin with a name element shows the name edit in a fixed place, so it only needs the focus.
    // Otherwise the edit has to be laid over the macro's row.
    if (hasNameElement_) {
        nameEdit_->setFocus();
        nameEdit_->selectAll();
    } else {
        openNameEditor(slot);
    }
}

void MacroManagerUse::openNameEditor(int index) {
    if (index < 0 || index >= macroList_->count()) return;
    // nameEntered and nameAbandoned work on the store's selected macro, not on a row of their own,
    // so the macro being named must be the selected one.
    if (frame_.env.store.selected() != index) selectMacro(index);
    if (!hasNameElement_) {
        const QRect item = macroList_->visualItemRect(macroList_->item(index));
        const QPoint origin = macroList_->viewport()->mapTo(&frame_.window, item.topLeft());
        nameEdit_->setGeometry(QRect(origin, item.size()));
        nameEdit_->setFont(macroList_->font());
        QPalette palette = nameEdit_->palette();
        palette.setColor(QPalette::Base, Qt::white);
        skin::SetTextColour(palette, Qt::black);
        nameEdit_->setPalette(palette);
        // nameEdited goes back to this colour when a clash is over. It has to match the black on
        // white set here, or the text would change colour while typing.
        nameColour_ = Qt::black;
        nameEdit_->setText(macroList_->item(index)->text());
        nameEdit_->show();
        nameEdit_->raise();
    }
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}

// Only colours the text while the user types; the store is not changed before nameEntered. The
// selected macro's own name is not a clash.
void MacroManagerUse::nameEdited() {
    const int owner = frame_.env.store.FindMacroByName(nameEdit_->text().toStdU16String());
    const bool clash = owner >= 0 && owner != frame_.env.store.selected();
    QPalette palette = nameEdit_->palette();
    skin::SetTextColour(palette,
                        clash ? kClashColour : (nameColour_.isValid() ? nameColour_ : Qt::white));
    nameEdit_->setPalette(palette);
}

// Settles the typed name. A free name is given to the selected macro, a name owned by another
// macro selects that one, and an empty text leads to a macro without a name if there is one.
void MacroManagerUse::nameEntered() {
    ::macro::MacroStore& store = frame_.env.store;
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
        // Without a selected macro, with an empty text or when the store refuses the name, the
        // method ends here and the selection does not change.
        if (selected < 0 || name.empty() || !store.SetWorkingName(selected, name)) return;
        choice_.rebuildMenu();
    } else if (name.empty()) {
        (void)store.NameEmptyMacros(::macro::MacroScope::Selected);
        // Asked again because naming macros may change which slot has no name, so the owner found
        // above may no longer fit.
        target = store.FindMacroByName(std::u16string());
        choice_.rebuildMenu();
    } else {
        // The name belongs to another macro: go there, dropping a macro New just made.
        bool onlyEmpty = selected >= 0 && store.record(selected).name().empty();
        for (int i = 0; i < store.count() && onlyEmpty; ++i)
            if (i != selected && store.record(i).name().empty()) onlyEmpty = false;
        if (onlyEmpty) store.DeleteMacro(selected);
        // Looked up again because a deletion can shift the slots behind it: with slot 2 removed, a
        // macro that was at 5 would be at 4.
        target = store.FindMacroByName(name);
        choice_.rebuildMenu();
    }
    chooseMacro(target);
}

void MacroManagerUse::nameAbandoned() {
    ::macro::MacroStore& store = frame_.env.store;
    if (!hasNameElement_) nameEdit_->hide();
    const int selected = store.selected();
    // Decided before the deletion, after which the same index may stand for another macro.
    const bool dropped = unnamedAndEmpty(selected);
    if (dropped) {
        store.DeleteMacro(selected);
        choice_.rebuildMenu();
    }
    // The remembered row is held within the slots that are left: row 4 with four macros becomes 3,
    // and with no macros at all the result is -1.
    const int back = macroListTag_ < store.count() ? macroListTag_ : store.count() - 1;
    // After a deletion the macro is chosen anew even if the index is the same, since another macro
    // may now be at it.
    if (!dropped && back == selected) {
        showChosenName();  // only the typed text goes back
        return;
    }
    chooseMacro(back);
}

// ---- The mouse

bool MacroManagerUse::eventListPressed(int row, Qt::MouseButton button) {
    // Other buttons are not handled here, which the false tells the caller. A right press is
    // always reported as handled, even when no menu comes up.
    if (button != Qt::RightButton) return false;
    if (row >= 0) {
        // A right press on an unselected row makes it the only selection. On a selected row it
        // moves just the current row, so a command from the menu still applies to several selected
        // events.
        if (!eventList_->item(row)->isSelected()) {
            setCurrentOnly(row);
        } else {
            const bool was = std::exchange(syncing_, true);
            eventList_->setCurrentRow(row, QItemSelectionModel::NoUpdate);
            syncing_ = was;
        }
    }
    eventList_->setFocus();
    // Also sets which menu items are visible, so it must follow the selection change and precede
    // the popup.
    refreshEventButtons();
    if (EventCommandsFor(eventState(), frame_.editor.controls().events).allowed &&
        frame_.env.popup) {
        if (QAction* chosen = frame_.env.popup(*editMenu_, QCursor::pos());
            chosen != nullptr && chosen->menu() == nullptr)
            eventCommand(static_cast<EventCommand>(chosen->data().toInt()));
    }
    return true;
}

void MacroManagerUse::pressedInWindow(QObject* watched, Qt::MouseButton button,
                                      const QPoint& global) {
    if (face_ == nullptr || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Presses in other top-level windows, a popup menu among them, do not end an edit here.
    if (widget == nullptr || widget->window() != &frame_.window) return;
    const bool left = button == Qt::LeftButton;
    // An open delay edit comes first and uses up the press: left keeps the typed delay, right
    // drops it. The name edit is not looked at for the same press.
    if (delayEditIndex_ >= 0 && widget != delayEdit_) {
        closeDelayEditor(left ? Leave::Keep : Leave::Drop);
        return;
    }
    if (!leavesNameEdit(widget)) return;
    if (left) {
        // The skin elements' rectangles are in the coordinates of the skin's view, so the screen
        // position is mapped there before it is compared.
        const QPoint at = frame_.window.view()->mapFromGlobal(global);
        const auto over = [&](const char* name) {
            const skin::TSkinButton* b = face_->FindButton(name);
            return b != nullptr && b->Main.rect().contains(at.x(), at.y());
        };
        // newMacro reads the typed name itself. Entering it here first would give the name to the
        // selected macro, and New would then find it taken.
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

bool MacroManagerUse::leavesNameEdit(QWidget* widget) const {
    // The edit counts as left only while it can be typed in, no recording runs and the window is
    // in the foreground.
    if (widget == nameEdit_ || !nameEdit_->isVisible() || !nameEdit_->isEnabled() ||
        frame_.recorder.recording() || !frame_.env.skins.isForeground(&frame_.window))
        return false;
    // With a fixed name edit, a press on either list leaves the typed name alone. An edit laid
    // over a row has no such exception and ends with a press on the lists too.
    if (hasNameElement_ && (macroList_->isAncestorOf(widget) || widget == macroList_ ||
                            eventList_->isAncestorOf(widget) || widget == eventList_))
        return false;
    // With no macro selected and no text typed there is nothing to enter or abandon.
    return frame_.env.store.selected() >= 0 || !nameEdit_->text().isEmpty();
}

// ---- Drawing the rows

void MacroManagerUse::drawMacroItem(QPainter& p, const QRect& r, int row) {
    const QListWidgetItem* item = macroList_->item(row);
    if (item == nullptr) return;
    // The same narrowed area is used for drawing and for shortening: a row 100 pixels wide leaves
    // 94 for the name, and a longer one ends in an ellipsis.
    const QRect area = r.adjusted(4, 0, -2, 0);
    p.setPen(macroList_->isEnabled() ? kRowText : kRowTextDisabled);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(item->text(), Qt::ElideRight, area.width()));
}

void MacroManagerUse::drawEventItem(QPainter& p, const QRect& r, int row) {
    const std::vector<EventItem>& events = frame_.editor.controls().events;
    // The events are changed before the list is, so a row may be drawn whose event is already
    // gone; it is left blank.
    if (row < 0 || row >= static_cast<int>(events.size())) return;
    const EventItem& item = events[static_cast<size_t>(row)];
    const auto column = [&](size_t i) {
        return QRect(r.left() + columns_[i].left(), r.top(), columns_[i].width(), r.height());
    };
    p.setPen(eventList_->isEnabled() ? kRowText : kRowTextDisabled);
    // A column with an empty rectangle is not drawn. Rows count from 0, the numbers shown from 1.
    if (!columns_[0].isEmpty()) p.drawText(column(0), Qt::AlignCenter, QString::number(row + 1));
    const auto icon = [&](const QImage& image, const QRect& place) {
        // An icon that does not fit is left out rather than scaled. One that fits is centred: 16
        // by 16 in a place of 20 by 18 is drawn 2 pixels in and 1 down.
        if (image.isNull() || image.width() > place.width() || image.height() > place.height())
            return;
        p.drawImage(place.left() + (place.width() - image.width()) / 2,
                    place.top() + (place.height() - image.height()) / 2, image);
    };
    if (!columns_[1].isEmpty()) icon(DeviceIcon(item.kind), column(1));
    if (!columns_[2].isEmpty()) icon(ActionIcon(item.kind), column(2));
    const int keyLeft = r.left() + columns_[3].left() + 4;
    // The text runs to the right end of the row and ignores the fourth column's own width, as the
    // delay edit laid over it does.
    const QRect key(keyLeft, r.top(), r.right() - keyLeft, r.height());
    p.drawText(key, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(QString::fromStdU16String(item.text), Qt::ElideRight,
                                          key.width()));
}

// ---- The event list as the recorder's target

int MacroManagerUse::itemCount() const {
    // Counted from the events, which are the data; the list only mirrors them.
    return static_cast<int>(frame_.editor.controls().events.size());
}

bool MacroManagerUse::insertItem(int index, const EventItem& item) {
    std::vector<EventItem>& events = frame_.editor.controls().events;
    if (events.size() >= ::macro::kMaxEvents) return false;
    // Any index outside the events appends. With three events, 1 inserts before the second, while
    // -1 and 3 both put the new one last.
    const bool append = index < 0 || index >= static_cast<int>(events.size());
    const int at = append ? static_cast<int>(events.size()) : index;
    events.insert(events.begin() + at, item);
    const bool was = std::exchange(syncing_, true);
    // The row goes in at the same position as the event, which keeps row and event indexes equal;
    // drawing and the delay edit rely on that. Nothing is committed here, so insertDelayCommand
    // does it afterwards.
    eventList_->insertItem(at, QString::fromStdU16String(item.text));
    syncing_ = was;
    // A recorded key scrolls once it is shown (showInserted); other appends scroll here.
    if (append && !frame_.recorder.recording()) eventList_->scrollToBottom();
    return true;
}

void MacroManagerUse::showInserted(int index, Inserted where) {
    setCurrentOnly(index);
    if (where == Inserted::AtEnd) {
        eventList_->scrollToBottom();
    } else {
        // The new event comes to the middle of the view.
        eventList_->setTopRow(index - eventList_->visibleRows() / 2);
    }
}

void MacroManagerUse::recordingFull() {
    stopRecording();
}

}  // namespace ui::macrowin
