// The macro manager's controls, its face, the clicks on it, the record loaded into the
// controls and built back from them, and the macro files.
#include "ui/macro/MacroManagerUse.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>

#include "lang/TextIds.h"
#include "macro/MacroEditor.h"
#include "skin/CenterEdit.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinScrollBars.h"
#include "skin/SkinView.h"
#include "ui/macro/MacroListBox.h"
#include "ui/macro/MacroLooks.h"
#include "ui/macro/MacroWindow.h"
#include "ui/macro/NumberEdit.h"

namespace ui::macrowin {

using ::macro::KeyRecord;

MacroManagerUse::MacroManagerUse(UseFrame frame)
    : MacroUse(std::move(frame)),
      choice_(frame_.window, frame_.env.store),
      playback_(frame_.window, {.modes = el::kRepeatModes3, .lowestCount = 1}) {
    const KeyRecord defaults = ::macro::DefaultKeyRecord();
    // Copies as many bytes as defaultSettings_ holds, starting at byte 32 of the default record,
    // so the record must reach at least that far.
    std::copy_n(defaults.bytes.begin() + 32, defaultSettings_.size(), defaultSettings_.begin());
    // The lists and edits have to exist before the event filters are installed further down, since
    // the loop there uses their pointers.
    makeLists();
    makeEdits();
    makeMenus();
    // Presses anywhere in the window close the in-place edits.
    frame_.window.view()->installEventFilter(this);
    // The edits are watched for keys and lost focus. For the lists it is the viewport that is
    // watched, because a scroll area gets its mouse events there and not on the list itself.
    for (QObject* watched : std::initializer_list<QObject*>{
             nameEdit_, delayEdit_, playback_.countEdit(), fixedDelay_, fixedDelay1_, insertDelay_,
             macroList_->viewport(), eventList_->viewport()})
        watched->installEventFilter(this);
}

MacroManagerUse::~MacroManagerUse() = default;

std::vector<QWidget*> MacroManagerUse::controls() const {
    return {macroList_,   eventList_,   nameEdit_, delayEdit_,  playback_.countEdit(), fixedDelay_,
            fixedDelay1_, insertDelay_, editMenu_, insertMenu_, &choice_.menu()};
}

void MacroManagerUse::makeLists() {
    macroList_ = new MacroListBox(&frame_.window, "TntListBoxMacro");
    macroList_->setItemHeight(16);
    macroList_->setSelectionMode(QAbstractItemView::SingleSelection);
    macroList_->setDrawRow(
        [this](QPainter& p, const QRect& r, int row) { drawMacroItem(p, r, row); });
    connect(macroList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Leaves out changes made by the code itself (syncing_), those that arrive while the
        // window has no face, and the row the store already has. Without the last two tests a
        // refill could load a macro again or touch a missing skin.
        if (syncing_ || face_ == nullptr || row == frame_.env.store.selected()) return;
        chooseMacro(row);
    });
    macroList_->onDoubleClick = [this](int row) {
        // A double click below the last row reports -1 and opens nothing.
        if (row < 0) return;
        macroListTag_ = row;
        openNameEditor(row);
    };

    eventList_ = new MacroListBox(&frame_.window, "TntListBoxMacroData");
    eventList_->setItemHeight(20);
    // Several events can be selected together, unlike in the macro list, so commands work from
    // selectedRows rather than from the current row.
    eventList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    eventList_->setDrawRow(
        [this](QPainter& p, const QRect& r, int row) { drawEventItem(p, r, row); });
    eventList_->onPress = [this](int row, Qt::MouseButton button) {
        return eventListPressed(row, button);
    };
    // The row is ignored: the selection decides. EventCommandsFor gives the same answer that
    // governs the command elsewhere, so a double click on anything but an editable delay does
    // nothing.
    eventList_->onDoubleClick = [this](int) {
        if (EventCommandsFor(eventState(), frame_.editor.controls().events).editDelay)
            eventCommand(EventCommand::EditDelay);
    };
    connect(eventList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (syncing_) return;
        // A click keeps one selection consistent: the one selected item is the current one.
        const std::vector<int> rows = selectedRows();
        // Say row 2 is current and a click leaves only row 5 selected: row 5 is then made current
        // too.
        if (rows.size() == 1 && rows.front() != eventList_->currentRow()) {
            const bool was = std::exchange(syncing_, true);
            // NoUpdate moves the current row without changing the selection, and syncing_ keeps
            // the resulting signals from running these handlers again.
            eventList_->setCurrentRow(rows.front(), QItemSelectionModel::NoUpdate);
            syncing_ = was;
        }
        refreshEventButtons();
    });
    // Both lists keep their skinned bars for the life of the window.
    frame_.env.skins.scrollBars().SetScrollBarBitmap(frame_.env.skinFolder + "ScrollBar.bmp");
    (void)skin::AttachSkinScrollBars(frame_.env.skins, macroList_);
    (void)skin::AttachSkinScrollBars(frame_.env.skins, eventList_);
}

void MacroManagerUse::makeEdits() {
    // The edits start hidden and frameless; they show once placed on a skin element or opened in a
    // list.
    const auto plainEdit = [this](const char* name) {
        auto* edit = new QLineEdit(&frame_.window);
        edit->setObjectName(name);
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        edit->hide();
        return edit;
    };
    nameEdit_ = plainEdit("TntEditMacroName");
    // Limits typing to what the name field of a record can hold.
    nameEdit_->setMaxLength(static_cast<int>(::macro::kNameChars));
    connect(nameEdit_, &QLineEdit::textEdited, this, [this] { nameEdited(); });
    delayEdit_ = plainEdit("TntEditDelayTime");

    // The three delay edits share one range, 1 to 1000 ms, which is why four digits are allowed.
    // They differ in what happens to a value that is kept.
    const auto delayEdit = [this](const char* name, std::function<void(int)> kept) {
        return MakeNumberEdit(
            frame_.window,
            {.name = name, .digits = 4, .low = 1, .high = 1000, .kept = std::move(kept)});
    };
    // Goes straight into the working record, so the macro has the new delay before any commit.
    fixedDelay_ = delayEdit("CenterEditFixedDelay",
                            [this](int ms) { frame_.env.store.working().setFixedDelay(ms); });
    // The panel's delay is held apart in panelFixedDelay_ and leaves the macro's own fixed delay
    // alone.
    fixedDelay1_ = delayEdit("CenterEditFixedDelay1", [this](int ms) { panelFixedDelay_ = ms; });
    // Has no callback, so a change of its value is not stored anywhere by the edit.
    insertDelay_ = delayEdit("CenterEditInsertDelay", {});
    insertDelay_->setText(QStringLiteral("20"));
}

void MacroManagerUse::makeMenus() {
    editMenu_ = new QMenu(&frame_.window);
    editMenu_->setObjectName("TntPopupMenuMacroEdit");
    for (const EventMenuItem& item : kEventMenu) {
        // Created without text; setUpMenus fills it in each time a face is set up.
        QAction* action = editMenu_->addAction(QString());
        action->setObjectName(item.name);
        action->setData(static_cast<int>(item.command));
        if (item.command == EventCommand::DelayAfter) {
            // The mouse events a macro could carry; the keyboard plays none, so the submenu
            // is never offered.
            mouseEventMenu_ = new QMenu(editMenu_);
            mouseEventMenu_->setObjectName("InsertMouseEvent");
            QAction* sub = editMenu_->addMenu(mouseEventMenu_);
            sub->setObjectName("InsertMouseEvent");
            sub->setVisible(false);
        }
    }
    insertMenu_ = new QMenu(&frame_.window);
    insertMenu_->setObjectName("TntPopupMenuMacroInsert");
    for (size_t i = 0; i < kInsertMenu.size(); ++i) {
        QAction* action = insertMenu_->addAction(QString());
        action->setObjectName(kInsertMenu[i].name);
        // The position in kInsertMenu is the insert mode this action stands for.
        action->setData(static_cast<int>(i));
    }
}

// ---- Opening and closing

void MacroManagerUse::open() {
    // The insert run and the recording are ended and the delay edit dropped before the lists are
    // emptied, so none of them still refers to an event row that is gone.
    backup_ = {};
    frame_.recorder.endInsertRun();
    frame_.recorder.stopRecording();
    closeDelayEditor(Leave::Drop);
    nameEdit_->hide();
    {
        // Clearing emits row and selection signals. The former value is put back rather than
        // false, so a nested call does not lift an outer guard too early.
        const bool was = std::exchange(syncing_, true);
        macroList_->clear();
        eventList_->clear();
        syncing_ = was;
    }
    choice_.reload();
}

void MacroManagerUse::setUp(skin::TSkin& face) {
    // From here until finish clears it, a set face_ means the window is live; the event filter and
    // the refresh methods do nothing without it.
    face_ = &face;
    skin::TSkin& s = face;
    ApplyCaptions(s, kManagerCaptions, [this](int id) { return text(id); });
    // Linking lets a label act with its toggle.
    for (const Link& link : kManagerLinks) s.LinkButton(link.button, link.label, true, true, true);
    for (const ToolHint& tool : kManagerToolHints)
        s.SetHint(tool.element, text(tool.text), true, false);
    // The three groups have different numbers, so choosing a delay mode does not release the
    // record place or the playback mode. The toggles with -1 belong to no group and switch on
    // their own.
    s.SetToggle({el::kDelayModes.begin(), el::kDelayModes.end()}, 2);
    s.SetToggle({el::kRecordAfter, el::kRecordBefore}, 3);
    s.SetToggle({el::kRepeatModes3.begin(), el::kRepeatModes3.end()}, 4);
    s.SetToggle(el::kDelayOnOff, -1, false);
    s.SetToggle(el::kStartRecord, -1, false);
    s.SetToggle(el::kItemInsert, -1, false);
    skin::ApplyLook(s, el::kMacroSelect3, kSelectLook, QString());
    skin::ApplyLook(s, el::kStartRecord, kButtonLook, text(::text::Start));
    skin::ApplyLook(s, el::kEditDelayUnit, kLabelLook, QStringLiteral("ms"));
    for (size_t i = 0; i < el::kColumns.size(); ++i)
        skin::ApplyLook(s, el::kColumns[i], kHeaderLook, text(el::kColumnTexts[i]));
    setUpMenus();

    PasteEditPicture(s, frame_.env.skinFolder, el::kEditTimes, kRepeatEditPicture);
    PasteEditPicture(s, frame_.env.skinFolder, el::kEditFixedDelay, kDelayEditPicture);
    PlaceEdit(s, el::kEditTimes, playback_.countEdit());
    PlaceEdit(s, el::kEditFixedDelay, fixedDelay_);
    // Skins may leave this element out. The flag is remembered because showChosenName treats a
    // name edit with a fixed place differently from one that is opened in the list.
    hasNameElement_ = s.FindButton(el::kEditMacroName) != nullptr;
    if (hasNameElement_) PlaceEdit(s, el::kEditMacroName, nameEdit_);
    // Read after the edit is placed, since placing sets its text colour. showControls puts this
    // colour back whenever a macro is loaded.
    nameColour_ = nameEdit_->palette().color(QPalette::Active, QPalette::Text);
    setUpLists(s);
    setUpPanels(s);
    frame_.recorder.stopRecording();
    refreshRecordButtons();
}

void MacroManagerUse::setUpMenus() {
    // Actions are matched by object name and not by position, because the mouse-event submenu sits
    // among them. Its name is in no table row, so it gets its text separately below.
    for (QAction* action : editMenu_->actions())
        for (const EventMenuItem& item : kEventMenu)
            if (action->objectName() == item.name) action->setText(text(item.text));
    mouseEventMenu_->menuAction()->setText(text(::text::InsertMouseEvent));
    const QList<QAction*> inserts = insertMenu_->actions();
    // Here the position is enough: this menu holds nothing but the kInsertMenu actions, added in
    // that order.
    for (int i = 0; i < inserts.size(); ++i)
        inserts[i]->setText(text(kInsertMenu[static_cast<size_t>(i)].text));
}

void MacroManagerUse::setUpLists(skin::TSkin& s) {
    // The two lists: their places, item heights and the face they draw on.
    const struct {
        MacroListBox* list;
        const char* element;
    } lists[] = {{macroList_, el::kMacroList}, {eventList_, el::kEventList}};
    for (const auto& [list, element] : lists) {
        const skin::TSkinButton* area = s.FindButton(element);
        // A skin without the element leaves this list unplaced, and the other is still set up.
        if (area == nullptr) continue;
        const skin::SkinRect r = area->Main.rect();
        s.SetPlaceOnly(element);
        list->setGeometry(r.left, r.top, r.width(), r.height());
        // The list keeps this pointer to the skin's own image and draws from it at each repaint,
        // so the face has to outlive its use by the list.
        list->setFace(&s.normalImage(), QPoint(r.left, r.top));
        list->setFont(QFont(s.surfaceFont().family(), 9));
        list->show();
        list->raise();
    }
    // Overrides the 16 pixels from makeLists for the macro list; the event list keeps its 20.
    if (const skin::TSkinButton* h = s.FindButton(el::kMacroListItemHeight))
        macroList_->setItemHeight(h->Main.rect().height());
    // The event list's columns, relative to the list's left edge.
    const skin::TSkinButton* listArea = s.FindButton(el::kEventList);
    for (size_t i = 0; i < el::kColumns.size(); ++i) {
        const skin::TSkinButton* column = s.FindButton(el::kColumns[i]);
        if (column == nullptr || listArea == nullptr) {
            // An empty rectangle marks a missing column and also clears what an earlier skin left
            // there.
            columns_[i] = {};
            continue;
        }
        const skin::SkinRect r = column->Main.rect();
        // A list at x 300 and a column at x 340 give x 40, ready to be added to a row's left edge.
        // Only x and width carry a meaning; the row supplies the vertical place.
        columns_[i] = QRect(r.left - listArea->Main.rect().left, 0, r.width(), 1);
        s.SetPlaceOnly(el::kColumns[i]);
    }
}

void MacroManagerUse::setUpPanels(skin::TSkin& s) {
    // The insert panel and its delay page lie over "Page Insert Option". The areas only
    // place things: they take no mouse (and are never drawn on their own, which would paint
    // over the elements inside them).
    if (const skin::TSkinButton* page = s.FindButton(el::kInsertOptionPage)) {
        s.SetPlaceOnly(el::kInsertOptionPage);
        const skin::SkinRect r = page->Main.rect();
        const auto onClick = [this](skin::TSkin& skin, const skin::TSkinButton& element) {
            panelClicked(skin, element);
        };
        // Both panels share one click handler, which receives the skin and can tell them apart by
        // it.
        insertSkin_ = frame_.window.addSkin(kInsertSkin, onClick, QPoint(r.left, r.top));
        if (insertSkin_) {
            // The offset starts at the panel's corner and grows by the delay page's corner if
            // there is one. Without a page the delay skin lies at the panel's corner.
            int dx = r.left;
            int dy = r.top;
            if (const skin::TSkinButton* delayPage =
                    insertSkin_->FindButton(el::kInsertDelayPage)) {
                insertSkin_->SetPlaceOnly(el::kInsertDelayPage);
                dx += delayPage->Main.rect().left;
                dy += delayPage->Main.rect().top;
            }
            insertDelaySkin_ = frame_.window.addSkin(kInsertDelaySkin, onClick, QPoint(dx, dy));
        }
    }
    // A press on a panel goes to the panel's own view, so without these filters it would not close
    // an open in-place edit.
    for (skin::TSkin* panel : {insertSkin_, insertDelaySkin_})
        if (panel != nullptr && panel->view() != nullptr) panel->view()->installEventFilter(this);
    if (insertSkin_) {
        skin::TSkin& p = *insertSkin_;
        for (const Link& link : kInsertPanelLinks)
            p.LinkButton(link.button, link.label, true, true, true);
        for (const Caption& caption : kInsertPanelCaptions)
            skin::ApplyLook(
                p, caption.element,
                std::string_view(caption.element).starts_with("Caption") ? kLabelLook : kButtonLook,
                text(caption.text));
        skin::ApplyLook(p, el::kStartRecord, kButtonLook, text(::text::Start));
        skin::ApplyLook(p, el::kInsertModeSelect, kSelectLook, QString());
        p.SetToggle({el::kDelayModes.begin(), el::kDelayModes.end()}, 2);
        p.SetToggle(el::kDelayOnOff, -1, false);
        p.SetToggle(el::kStartRecord, -1, false);
        PasteEditPicture(p, frame_.env.skinFolder, el::kEditFixedDelay, kDelayEditPicture);
        // Hidden until openInsertPanel is called; until then the playback options in the same area
        // stay visible.
        if (p.view() != nullptr) p.view()->hide();
    }
    if (insertDelaySkin_) {
        skin::TSkin& d = *insertDelaySkin_;
        for (const Caption& caption : kInsertDelayCaptions)
            skin::ApplyLook(d, caption.element, kLabelLook, text(caption.text));
        skin::ApplyLook(d, el::kEditDelayUnit, kLabelLook, QStringLiteral("ms"));
        PasteEditPicture(d, frame_.env.skinFolder, el::kEditFixedDelay, kDelayEditPicture);
        if (d.view() != nullptr) d.view()->hide();
    }
}

bool MacroManagerUse::start() {
    // The stored macro of the key is chosen (selecting it loads the controls).
    chooseMacro(choice_.chosenSlot());
    return true;
}

void MacroManagerUse::abandon() {
    // Drop discards a half-typed delay, because leaving must not change the record.
    closeDelayEditor(Leave::Drop);
    frame_.recorder.stopRecording();
}

void MacroManagerUse::finish() {
    // The recorder and the delay edit are stopped while the face is still set. The pointers are
    // cleared only after that.
    abandon();
    frame_.recorder.endInsertRun();
    insertPanelOpen_ = false;
    // The window releases the panels with its face.
    insertDelaySkin_ = nullptr;
    insertSkin_ = nullptr;
    // From now on late list signals and edit events find no face and are left alone.
    face_ = nullptr;
}

void MacroManagerUse::reload() {
    // The backup belongs to the state being replaced, so it is cleared before the new choice is
    // loaded.
    backup_ = {};
    frame_.recorder.endInsertRun();
    choice_.reload();
    closeInsertPanel();
    dropRecording();
    // The panel is closed and the recording dropped first, so the new macro's controls are loaded
    // and enabled without being held by either.
    selectMacro(choice_.chosenSlot());
}

QWidget* MacroManagerUse::firstFocus() const {
    // With a null result the caller has no control to focus, which happens when the skin has no
    // event list.
    return eventList_->isVisible() ? eventList_ : nullptr;
}

// ---- Clicks

void MacroManagerUse::click(const skin::TSkinButton& element) {
    const std::string& name = element.Name;
    if (name == el::kNew) {
        newMacro();
    } else if (name == el::kDelete) {
        deleteMacro();
    } else if (name == el::kCopy) {
        copyMacro();
    } else if (name == el::kExport) {
        exportMacro();
    } else if (name == el::kImport) {
        importMacro();
    } else if (name == el::kMacroSelect3) {
        showMacroPopup(element);
    } else if (name == el::kStartRecord || name == el::kRecordStart || name == el::kRecordStop) {
        recordButton();
    } else {
        // Both handlers are tried in turn. Each ignores names it does not know, and they have no
        // name in common, so at most one acts.
        recordOptionClicked(name);
        listToolClicked(name);
    }
}

void MacroManagerUse::recordOptionClicked(const std::string& name) {
    // face_ is used without a test, so clicks may arrive only between setUp and finish.
    skin::TSkin& s = *face_;
    KeyRecord& working = frame_.env.store.working();
    if (name == el::kDelayOnOff) {
        // Replaces bit 0 and keeps the others: options 7 with the toggle up become 6, and 6 with
        // it down become 7.
        working.setDelayOptions(
            static_cast<uint8_t>((working.delayOptions() & ~1) | (s.IsDown(name) ? 1 : 0)));
    } else if (const int delay = DelayModeOf(name); delay >= 0) {
        const uint8_t bits = kDelayModeBits[static_cast<size_t>(delay)];
        // Clears bits 0 and 1 and sets the mode's own, leaving the record place in bit 2. From 5,
        // Fixed gives 4 | 3 = 7 and Off gives 4.
        working.setDelayOptions(static_cast<uint8_t>((working.delayOptions() & ~3) | bits));
        // Keeps the single toggle of older skins in step: it is down for On (1) and Fixed (3),
        // whose bit 0 is set, and up for Off (0).
        s.SetDown(el::kDelayOnOff, bits & 1);
    } else if (name == el::kRecordAfter || name == el::kRecordBefore) {
        // The toggles form one group, so the state of After alone decides, whichever of the two
        // was clicked.
        const bool after = s.IsDown(el::kRecordAfter);
        // Bit 2 holds the choice: options 3 become 7 for After and stay 3 for Before.
        working.setDelayOptions(
            static_cast<uint8_t>((working.delayOptions() & ~4) | (after ? 4 : 0)));
    } else if (const int mode = playback_.modeOf(name); mode >= 0) {
        working.setRepeatMode(mode);
        commitEvents();
    }
}

void MacroManagerUse::listToolClicked(const std::string& name) {
    if (name == el::kInsertDelay) {
        eventCommand(EventCommand::DelayBefore);
    } else if (name == el::kItemDelete) {
        eventCommand(EventCommand::Remove);
    } else if (name == el::kItemDeleteAll) {
        deleteAllCommand();
    } else if (name == el::kItemUp || name == el::kItemDown) {
        // The argument is the direction in rows, -1 for up and 1 for down.
        moveCommand(name == el::kItemUp ? -1 : 1);
    } else if (name == el::kItemInsert) {
        // The toggle has already changed when the click arrives, so down means the panel is to be
        // opened, in the mode last kept in insertMode_.
        if (face_->IsDown(name)) {
            openInsertPanel(insertMode_);
        } else {
            closeInsertPanel();
        }
    }
}

// ---- Controls and the record

void MacroManagerUse::showControls() {
    ::macro::MacroEditor& editor = frame_.editor;
    // Fills the editor's control values from the working record; the rest of this method copies
    // them into the widgets.
    editor.LoadControls();
    // The low four bits of the first function byte tell the kind of function. For anything but a
    // macro the values do not belong in these controls, so they are left as they are.
    if ((editor.working().function().bytes()[0] & 0x0F) != ::macro::kMacro) return;
    const ::macro::EditorControls& ctl = editor.controls();
    rebuildEvents();
    if (eventList_->count() > 0) eventList_->scrollToBottom();
    // Shown after the events are rebuilt, from the same loaded values, so list and settings
    // describe one record.
    playback_.show(*face_, ctl);
    fixedDelay_->setText(QString::fromStdU16String(ctl.fixedDelay));
    // Starts from the edit's current palette and changes only the text colour, which undoes a
    // colour set while a name was being typed.
    QPalette palette = nameEdit_->palette();
    skin::SetTextColour(palette, nameColour_.isValid() ? nameColour_ : Qt::white);
    nameEdit_->setPalette(palette);
    nameEdit_->setText(QString::fromStdU16String(ctl.macroName));
    skin::TSkin& s = *face_;
    s.SetDown(el::kDelayOnOff, ctl.delayOnOff);
    s.SetDown(el::kDelayModes[0], ctl.delayOn);
    s.SetDown(el::kDelayModes[1], ctl.delayOff);
    s.SetDown(el::kDelayModes[2], ctl.delayFixed);
    s.SetDown(el::kRecordAfter, ctl.recordAfter);
    s.SetDown(el::kRecordBefore, ctl.recordBefore);
    // The insert panel has its own delay toggles and edit, which must follow the newly loaded
    // macro too.
    loadPanelControls();
}

void MacroManagerUse::readControls() {
    ::macro::EditorControls& ctl = frame_.editor.controls();
    // Only the values that are typed need to be fetched here; the toggles write to the working
    // record when they are clicked.
    playback_.read(ctl);
    ctl.fixedDelay = fixedDelay_->text().toStdU16String();
}

bool MacroManagerUse::commit() {
    // The edits are read first because Commit works on the editor's controls and does not see the
    // widgets.
    readControls();
    return frame_.editor.Commit();
}

void MacroManagerUse::selectMacro(int index) {
    // What is typed in the edits goes to the editor before the selection moves, or SelectMacro
    // would work with stale values of the macro being left.
    readControls();
    // The store's change of selection is mirrored into the list. The guard keeps that from calling
    // chooseMacro again.
    const bool wasSyncing = std::exchange(syncing_, true);
    frame_.editor.SelectMacro(index);
    syncing_ = wasSyncing;
    // The controls and the name come before the refresh calls, which decide by what is now loaded.
    showControls();
    showChosenName();
    refreshEnabled();
    refreshEventButtons();
    refreshRecordButtons();
}

void MacroManagerUse::chooseMacro(int index) {
    selectMacro(index);
    // Takes the selection the store ended up with instead of the index asked for, as the two may
    // differ.
    macroListTag_ = frame_.env.store.selected();
}

void MacroManagerUse::refreshEnabled() {
    if (face_ == nullptr) return;
    skin::TSkin& s = *face_;
    const bool valid = macroSelected();
    // Recording and an insert run hold everything; the open insert panel holds all but the
    // event list, where the user picks the place to insert at.
    const bool busy = frame_.recorder.insertRun() || frame_.recorder.recording();
    const bool held = controlsHeld();
    // The settings need both a chosen macro and nothing holding the window; the name edit and the
    // list below need only the second.
    const bool settings = valid && !held;
    playback_.setEnabled(s, settings);
    fixedDelay_->setEnabled(settings);
    std::vector<std::string> options = {el::kDelayOnOff, el::kRecordAfter, el::kRecordBefore};
    options.insert(options.end(), el::kDelayModes.begin(), el::kDelayModes.end());
    s.SetEnabled(options, settings);
    // Labels are separate elements, so they have to be switched with their toggles to go dark.
    for (const Link& link : kManagerLinks) s.SetEnabled(link.label, settings);
    nameEdit_->setEnabled(!held);
    const uint16_t count = frame_.env.store.count();
    s.SetEnabled(el::kMacroSelect3, count > 0 && !held);
    s.SetEnabled(el::kDelete, valid && !held);
    refreshExport();
    // A copy takes a new place in the store, so it is offered only below kMaxMacros, even if a
    // nameless record exists.
    s.SetEnabled(el::kCopy, valid && count < ::macro::kMaxMacros && !held);
    refreshNewAndImport();
    macroList_->setEnabled(!held);
    // Also off while a delay is being edited, so the row under the in-place edit cannot change.
    eventList_->setEnabled(!busy && delayEditIndex_ < 0);
    s.SetEnabled(el::kOk, !held);
}

void MacroManagerUse::refreshNewAndImport() {
    if (face_ == nullptr) return;
    const ::macro::MacroStore& store = frame_.env.store;
    bool room = store.count() < ::macro::kMaxMacros;
    // In a full store a record without a name still counts as room, so New and Import stay
    // available. The loop runs only if the count gave no room and stops at the first such record.
    for (int i = 0; i < store.count() && !room; ++i) room = store.record(i).name().empty();
    face_->SetEnabled(el::kNew, room && !controlsHeld());
    face_->SetEnabled(el::kImport, room && !controlsHeld());
}

void MacroManagerUse::showMacroPopup(const skin::TSkinButton& element) {
    if (choice_.menu().isEmpty()) return;
    // Dismissing the popup gives null and leaves the choice as it is.
    if (QAction* chosen = popupUnder(choice_.menu(), *face_, element))
        chooseMacro(chosen->data().toInt());
}

void MacroManagerUse::showChosenName() {
    if (face_ == nullptr) return;
    const QString name = choice_.chosenName();
    face_->SetCaption(el::kMacroSelect3, name);
    // With a fixed place on the skin the edit may be in use, so an equal text is not set again:
    // setText would move the cursor to the end and clear the undo history.
    if (!hasNameElement_ || nameEdit_->text() != name) nameEdit_->setText(name);
}

// ---- The macro files and the store

void MacroManagerUse::copyMacro() {
    // The copy is made in the store, so typed values must be handed over first.
    readControls();
    // A negative result means no copy was made, and the menu and selection stay.
    if (frame_.env.store.CopyMacro() < 0) return;
    choice_.rebuildMenu();
    selectMacro(frame_.env.store.selected());
}

void MacroManagerUse::deleteMacro() {
    const MacroWindowEnv& env = frame_.env;
    // Without a way to ask, nothing is deleted.
    if (!macroSelected() || !env.ask) return;
    // Only the answer 1 deletes; any other result, such as a closed message, keeps the macro.
    if (env.ask("skin_message.ini", text(::text::DeleteMacroQuestion)) != 1) return;
    env.store.DeleteMacro(env.store.selected());
    choice_.rebuildMenu();
    // The store has picked its next selection after the deletion, and loading it replaces the
    // deleted macro's controls.
    selectMacro(env.store.selected());
}

void MacroManagerUse::exportMacro() {
    const MacroWindowEnv& env = frame_.env;
    if (!macroSelected() || !env.chooseSaveFile) return;
    // The file is written from the store, so the values on screen are put there before the dialog
    // opens.
    readControls();
    (void)commit();
    const QString name = QString::fromStdU16String(env.store.working().name());
    const QString path = env.chooseSaveFile(name + QStringLiteral(".macro"));
    // Comes before the test for an empty path, because cancelling the dialog is also done with a
    // mouse press.
    waitForButtonRelease();
    if (path.isEmpty()) return;
    if (!env.store.ExportMacroFile(path.toStdString()) && env.ask)
        (void)env.ask("skin_message_hint.ini",
                      text(::text::MacroExportFailed).arg(QFileInfo(path).fileName()));
}

void MacroManagerUse::importMacro() {
    const MacroWindowEnv& env = frame_.env;
    if (!env.chooseOpenFile) return;
    const QString path = env.chooseOpenFile();
    waitForButtonRelease();
    if (path.isEmpty()) return;
    const int index = env.store.ImportMacroFile(path.toStdString());
    // A negative index covers both a full store and an unreadable file; the count tells which
    // message to show, and only the second names the file.
    if (index < 0) {
        if (env.ask)
            (void)env.ask("skin_message_hint.ini",
                          env.store.count() >= ::macro::kMaxMacros
                              ? text(::text::MacroStoreFull)
                              : text(::text::MacroImportFailed).arg(QFileInfo(path).fileName()));
        return;
    }
    // Kept in memory like every other edit: OK writes the store, Cancel forgets the import.
    choice_.rebuildMenu();
    selectMacro(index);
}

void MacroManagerUse::waitForButtonRelease() {
    // The press that closed a file dialog must not reach this window as a click.
    while (frame_.env.skins.leftButtonDown() && !QCoreApplication::closingDown() &&
           frame_.window.isVisible()) {
        // Events other than input are still handled, so the window repaints while it waits. The
        // loop also ends when the program closes or the window is hidden, or it could wait for a
        // release that no longer matters.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::yieldCurrentThread();
    }
}

// ---- The store's list mirrored

void MacroManagerUse::listRebuilt(const std::vector<std::u16string>& items) {
    // Here and in the methods below the store has already changed and the list only follows, so
    // its signals must not be taken for a user's choice.
    const bool was = std::exchange(syncing_, true);
    macroList_->clear();
    for (const std::u16string& name : items) macroList_->addItem(QString::fromStdU16String(name));
    syncing_ = was;
}

void MacroManagerUse::itemAdded(size_t index, const std::u16string& name) {
    const bool was = std::exchange(syncing_, true);
    macroList_->insertItem(static_cast<int>(index), QString::fromStdU16String(name));
    syncing_ = was;
}

void MacroManagerUse::itemChanged(size_t index, const std::u16string& name) {
    // An index outside the list gives null and is ignored. A new text does not move the current
    // row, so no guard is needed.
    if (QListWidgetItem* item = macroList_->item(static_cast<int>(index)))
        item->setText(QString::fromStdU16String(name));
}

void MacroManagerUse::itemRemoved(size_t index) {
    const bool was = std::exchange(syncing_, true);
    // takeItem removes the item from the list and passes ownership to the caller, so it must be
    // deleted here; for a missing row it returns null, which delete accepts.
    delete macroList_->takeItem(static_cast<int>(index));
    syncing_ = was;
}

void MacroManagerUse::selectionChanged(int index) {
    const bool was = std::exchange(syncing_, true);
    macroList_->setCurrentRow(index);
    // Makes sure no row stays highlighted when the store has no selection.
    if (index < 0) macroList_->clearSelection();
    syncing_ = was;
}

// ---- Presses and keys in the window

bool MacroManagerUse::eventFilter(QObject* watched, QEvent* event) {
    // A closed window's edits may keep the focus a while: what reaches them then is not ours.
    if (face_ == nullptr) return MacroUse::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The press is only observed and then travels on, so the click that closes an edit
            // also does its usual work.
            pressedInWindow(watched, mouse->button(), mouse->globalPosition().toPoint());
            break;
        }
        case QEvent::KeyPress:
            // A key that was used is swallowed here, so the same Enter or Escape does not act on
            // the window as well.
            if (editKey(watched, static_cast<QKeyEvent*>(event)->key())) return true;
            break;
        case QEvent::FocusOut:
            // Losing the focus keeps the typed delay. closingDelay_ is tested because closing the
            // edit takes its focus away, which would otherwise start the closing a second time.
            if (watched == delayEdit_ && delayEditIndex_ >= 0 && !closingDelay_)
                closeDelayEditor(Leave::Keep);
            break;
        default:
            break;
    }
    return MacroUse::eventFilter(watched, event);
}

bool MacroManagerUse::editKey(QObject* watched, int key) {
    // Enter keeps what the name or delay edit holds, Escape drops it.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape) return false;
    if (watched == nameEdit_) {
        if (enter)
            nameEntered();
        else
            nameAbandoned();
        return true;
    }
    if (watched == delayEdit_) {
        // The edit is closed with either key; the argument alone decides whether the typed value
        // reaches the event.
        closeDelayEditor(enter ? Leave::Keep : Leave::Drop);
        return true;
    }
    // Enter and Escape in the number edits are not taken here and go on to their usual handling.
    return false;
}

}  // namespace ui::macrowin
