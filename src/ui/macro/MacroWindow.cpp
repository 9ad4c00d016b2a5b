// The macro window as a whole: its controls, opening and closing for each use, the skin's
// elements and what a click on each does, the record loaded into the controls and built back
// from them, the macro popup, the number edits and the refresh after outside changes. The
// list editing is in MacroEditing.cpp, recording and the insert panel in MacroRecording.cpp.
#include "ui/macro/MacroWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>
#include <algorithm>
#include <span>

#include "keys/KeyNames.h"
#include "lang/TextIds.h"
#include "skin/CaptionLook.h"
#include "skin/CenterEdit.h"
#include "skin/ControlPlacement.h"
#include "skin/Focus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinScrollBars.h"
#include "skin/SkinView.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroListBox.h"
#include "util/Text.h"

namespace ui {

using namespace macrowin;
namespace c = skin::colours;
using ::macro::KeyRecord;

namespace {

constexpr skin::TColor kFieldText = c::kWhite;

// The looks of the window's captions.
const skin::CaptionLook kTitleLook = skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite);
const skin::CaptionLook kLabelLook = skin::Label(skin::CaptionAlign::Left, 10, c::kSilver);
// The labels beside toggles go dark with their toggles.
const skin::CaptionLook kOptionLook = {.label = true,
                                       .align = skin::CaptionAlign::Left,
                                       .size = 10,
                                       .colours = {c::kSilver, c::kSilver, c::kSilver, c::kDark}};
const skin::CaptionLook kHintLook = skin::Label(skin::CaptionAlign::Left, 9, c::kGrey, true);
const skin::CaptionLook kHeaderLook = skin::Label(skin::CaptionAlign::Centre, 9, c::kGrey);
const skin::CaptionLook kButtonLook =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kToggleLook =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kSelectLook =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kSilver, c::kWhite, c::kWhite, c::kDark});

bool IsOptionLabel(std::string_view element) {
    for (const Link& link : kManagerLinks)
        if (element == link.label) return true;
    return false;
}

bool IsHint(std::string_view element) {
    return element.find("Hint") != std::string_view::npos || element == "Caption Macro Select";
}

}  // namespace

TFormSetup::TFormSetup(MacroWindowEnv env, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      env_(std::move(env)),
      editor_(env_.store, env_.keyNames, [this](int id) { return text(id).toStdU16String(); }),
      recorder_(env_.keyNames) {
    setObjectName("FormSetup");
    view_ = new skin::SkinView(this);
    view_->installEventFilter(this);
    makeControls();
    env_.store.working = ::macro::DefaultKeyRecord();
    std::copy_n(env_.store.working.bytes.begin() + 32, defaultSettings_.size(),
                defaultSettings_.begin());
}

TFormSetup::~TFormSetup() {
    if (open_) env_.store.setObserver(nullptr);
    releaseSkins();
}

QListWidget* TFormSetup::MacroList() const {
    return macroList_;
}

QListWidget* TFormSetup::EventList() const {
    return eventList_;
}

QLineEdit* TFormSetup::KeyCatcher() const {
    return keyCatcher_;
}

QLineEdit* TFormSetup::CentreEdit(const QString& name) const {
    for (skin::TCenterEdit* edit :
         {speed_, repeat_, fixedDelay_, fixedDelay1_, insertDelay_, smartKey_, keyCatcher_})
        if (edit->objectName() == name) return edit;
    return nullptr;
}

QString TFormSetup::text(int id) const {
    return env_.texts ? env_.texts(id) : QString();
}

void TFormSetup::makeControls() {
    macroList_ = new MacroListBox(this, "TntListBoxMacro");
    macroList_->setItemHeight(16);
    macroList_->setSelectionMode(QAbstractItemView::SingleSelection);
    macroList_->setDrawRow(
        [this](QPainter& p, const QRect& r, int row) { drawMacroItem(p, r, row); });
    connect(macroList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_ || !open_ || row == env_.store.selected()) return;
        chooseMacro(row);
    });
    macroList_->onDoubleClick = [this](int row) {
        if (row >= 0) openNameEditor(row, true);
    };

    eventList_ = new MacroListBox(this, "TntListBoxMacroData");
    eventList_->setItemHeight(20);
    eventList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    eventList_->setDrawRow(
        [this](QPainter& p, const QRect& r, int row) { drawEventItem(p, r, row); });
    eventList_->onPress = [this](int row, Qt::MouseButton button) {
        return eventListPressed(row, button);
    };
    eventList_->onDoubleClick = [this](int) {
        if (EventCommandsFor(eventState(), editor_.controls.events).editDelay)
            eventCommand(EventCommand::EditDelay);
    };
    connect(eventList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (syncing_) return;
        // A click keeps one selection consistent: the one selected item is the current one.
        const std::vector<int> rows = selectedRows();
        if (rows.size() == 1 && rows.front() != eventList_->currentRow()) {
            const bool was = std::exchange(syncing_, true);
            eventList_->setCurrentRow(rows.front(), QItemSelectionModel::NoUpdate);
            syncing_ = was;
        }
        refreshEventButtons();
    });

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("TntEditMacroName");
    nameEdit_->setMaxLength(static_cast<int>(::macro::kNameChars));
    nameEdit_->setFrame(false);
    nameEdit_->setContextMenuPolicy(Qt::PreventContextMenu);
    nameEdit_->installEventFilter(this);
    nameEdit_->hide();
    connect(nameEdit_, &QLineEdit::textEdited, this, [this] { nameEdited(); });

    delayEdit_ = new QLineEdit(this);
    delayEdit_->setObjectName("TntEditDelayTime");
    delayEdit_->setFrame(false);
    delayEdit_->setContextMenuPolicy(Qt::PreventContextMenu);
    delayEdit_->installEventFilter(this);
    delayEdit_->hide();

    const struct {
        skin::TCenterEdit** edit;
        const char* name;
        int digits;
    } centred[] = {{&speed_, "CenterEditSpeed", 3},
                   {&repeat_, "CenterEditRepeat", 3},
                   {&fixedDelay_, "CenterEditFixedDelay", 4},
                   {&fixedDelay1_, "CenterEditFixedDelay1", 4},
                   {&insertDelay_, "CenterEditInsertDelay", 4},
                   {&smartKey_, "CenterEditSmartKey", 3}};
    for (const auto& [edit, name, digits] : centred) {
        *edit = new skin::TCenterEdit(this);
        (*edit)->setObjectName(name);
        (*edit)->setMaxLength(digits);
        (*edit)->setFrame(false);
        (*edit)->setContextMenuPolicy(Qt::PreventContextMenu);
        (*edit)->installEventFilter(this);
        (*edit)->hide();
        skin::TCenterEdit* self = *edit;
        connect(self, &QLineEdit::textChanged, this, [this, self] { centreEditChanged(self); });
    }
    insertDelay_->setText(QStringLiteral("20"));

    keyCatcher_ = new skin::TTntCenterEdit(this);
    keyCatcher_->setObjectName("TntCenterEditKeyboard");
    keyCatcher_->setFrame(false);
    keyCatcher_->setReadOnly(true);
    keyCatcher_->setContextMenuPolicy(Qt::PreventContextMenu);
    keyCatcher_->hide();

    popup_ = new QMenu(this);
    popup_->setObjectName("TntPopupMenu");
    editMenu_ = new QMenu(this);
    editMenu_->setObjectName("TntPopupMenuMacroEdit");
    for (const EventMenuItem& item : kEventMenu) {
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
    insertMenu_ = new QMenu(this);
    insertMenu_->setObjectName("TntPopupMenuMacroInsert");
    const char* const insertNames[] = {"InsertRecordBefore", "InsertRecordAfter",
                                       "InsertDelayBefore", "InsertDelayAfter"};
    for (int i = 0; i < 4; ++i) {
        QAction* action = insertMenu_->addAction(QString());
        action->setObjectName(insertNames[i]);
        action->setData(i);
    }

    // Presses on the lists count as presses in the window (they close the in-place edits).
    macroList_->viewport()->installEventFilter(this);
    eventList_->viewport()->installEventFilter(this);

    // Both lists keep their skinned bars for the life of the window.
    env_.skins.scrollBars.SetScrollBarBitmap(env_.skinFolder + "ScrollBar.bmp");
    (void)skin::AttachSkinScrollBars(env_.skins, macroList_);
    (void)skin::AttachSkinScrollBars(env_.skins, eventList_);
}

// ---- Opening and closing

bool TFormSetup::loadSkins(const std::string& skinFile) {
    releaseSkins();
    mainSkin_ = skin::TSkin::CreateSkin(
        env_.skins, env_.skinFolder, skinFile, this, view_,
        [this](skin::TSkin* skin, skin::TSkinButton* element) {
            if (element != nullptr) onClick(skin, *element);
        },
        0, 0, 0, 0);
    return mainSkin_ != nullptr;
}

void TFormSetup::releaseSkins() {
    insertDelaySkin_.reset();
    insertSkin_.reset();
    if (mainSkin_) view_->detachSkin(mainSkin_.get());
    mainSkin_.reset();
}

bool TFormSetup::OpenMacroWindow(const std::string& skinFile, int mode, const KeyRecord& record) {
    // 1. A skinned dialog is up; the window edits a copy.
    env_.skins.EnterSkinDialog();
    open_ = true;
    editor_.mode = mode;
    env_.store.working = record;
    backup_ = {};
    recorder_.insertRun = false;
    recorder_.recording = false;
    closeDelayEditor(false);
    nameEdit_->hide();
    env_.store.setObserver(this);
    {
        const bool was = std::exchange(syncing_, true);
        macroList_->clear();
        eventList_->clear();
        syncing_ = was;
    }
    editor_.controls.events.clear();
    // 2. The popup; the macro uses read the store again (the macro list follows it).
    if (mode == kManager || mode == kSelect) (void)env_.store.LoadMacroStore(true);
    rebuildMacroPopup();
    // 3. The skin.
    for (QWidget* w : std::initializer_list<QWidget*>{macroList_, eventList_, nameEdit_, speed_,
                                                      repeat_, fixedDelay_, fixedDelay1_,
                                                      insertDelay_, smartKey_, keyCatcher_})
        w->hide();
    if (!loadSkins(skinFile)) {
        finish(2);
        return false;
    }
    // 4-5. Captions, toggles and places of the mode; the title.
    setUpMode();
    // 6. The key filter is off until a use needs it.
    selectHookWish(false);
    // 7-8. The macro uses start from the stored macro of the key (selecting it loads the
    // controls); the others from the key's record.
    if (mode == kManager || mode == kSelect) {
        if (mode == kSelect && env_.store.count == 0) {
            finish(2);
            return false;
        }
        chooseMacro(env_.store.FindMacroByName(env_.store.working.name()));
    } else {
        showControls(true);
    }
    // 9. The key catcher hears keys through the filter.
    if (mode == kCombination || mode == kKeyRepeat) selectHookWish(true);
    // 10.
    RefreshMacroWindow(true);
    mainSkin_->RedrawButtons("", false);
    mainSkin_->Refresh(true);
    centre();
    focusPending_ = true;
    show();
    return true;
}

int TFormSetup::ShowMacroWindow(const std::string& skinFile, int mode, KeyRecord& record) {
    if (!OpenMacroWindow(skinFile, mode, record)) return 2;
    const int result = exec() == 1 ? 1 : 2;
    finish(result);
    if (result == 1) record = env_.store.working;
    return result;
}

int TFormSetup::Close() {
    const int answer = result() == 1 ? 1 : 2;
    if (open_) {
        hide();
        finish(answer);
    }
    return answer;
}

void TFormSetup::finish(int result) {
    if (!open_) return;
    setResult(result);
    focusPending_ = false;
    closeDelayEditor(false);
    recorder_.recording = false;
    recorder_.insertRun = false;
    selectHookWish(false);
    mouseHookWish_ = false;
    insertPanelOpen_ = false;
    releaseSkins();
    env_.store.setObserver(nullptr);
    open_ = false;
    env_.skins.LeaveSkinDialog();
}

void TFormSetup::centre() {
    QRect over = env_.ownerRect ? env_.ownerRect() : QRect();
    if (over.isEmpty()) over = QRect(QPoint(0, 0), env_.skins.screenSize());
    mainSkin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true,
                           c::kWhite);
}

void TFormSetup::placeEdit(skin::TSkin& skin, const char* element, QWidget* edit) {
    (void)skin::PlaceControlAtElement(&skin, element, edit, {.font = kFieldText});
}

void TFormSetup::setUpMode() {
    skin::TSkin& s = *mainSkin_;
    const int mode = editor_.mode;
    skin::ApplyLook(s, el::kTitle, kTitleLook, text(kModes[static_cast<size_t>(mode)].titleText));
    skin::ApplyLook(s, el::kOk, kButtonLook, text(mode == kManager ? text::kSave : text::kOk));
    skin::ApplyLook(s, el::kCancel, kButtonLook, text(text::kCancel));
    const auto captions = [&](std::span<const Caption> list) {
        for (const Caption& caption : list)
            skin::ApplyLook(s, caption.element,
                            IsHint(caption.element)          ? kHintLook
                            : IsOptionLabel(caption.element) ? kOptionLook
                                                             : kLabelLook,
                            text(caption.text));
    };
    switch (mode) {
        case kCombination:
            captions(kCombinationCaptions);
            skin::ApplyLook(s, el::kNone, kButtonLook, text(text::kNone));
            s.SetToggle(el::kNone, -1, false);
            for (size_t i = 0; i < el::kModifiers.size(); ++i) {
                static constexpr const char* kNames[] = {"Ctrl", "Shift", "Alt", "Win"};
                skin::ApplyLook(s, el::kModifiers[i], kButtonLook, kNames[i]);
                s.SetToggle(el::kModifiers[i], -1, false);
            }
            placeEdit(s, el::kSingleKey, keyCatcher_);
            break;
        case kMouseRepeat:
        case kKeyRepeat:
            captions(kRepeatCaptions);
            if (mode == kMouseRepeat)
                skin::ApplyLook(s, el::kButton, kSelectLook, text(text::kLeftClick));
            else
                placeEdit(s, el::kButton, keyCatcher_);
            placeEdit(s, el::kSpeed, speed_);
            placeEdit(s, el::kTimes, repeat_);
            break;
        case kSelect:
            captions(kSelectCaptions);
            skin::ApplyLook(s, el::kMacroSelect, kSelectLook, QString());
            s.SetToggle({el::kRepeatModes4.begin(), el::kRepeatModes4.end()}, 1);
            for (size_t i = 0; i < el::kRepeatModes4.size(); ++i)
                skin::ApplyLook(s, el::kRepeatModes4[i], kToggleLook,
                                text(kSelectCaptions[i + 1].text));
            if (s.FindButton(el::kEditTimes) != nullptr) {
                (void)s.SetButtonImages(el::kEditTimes, env_.skinFolder, kRepeatEditPicture,
                                        kRepeatEditPicture, kRepeatEditPicture, kRepeatEditPicture,
                                        false);
                placeEdit(s, el::kEditTimes, repeat_);
            }
            break;
        case kManager:
            captions(kManagerCaptions);
            setUpManager();
            break;
        default:
            break;
    }
}

void TFormSetup::setUpManager() {
    skin::TSkin& s = *mainSkin_;
    for (const Link& link : kManagerLinks) s.LinkButton(link.button, link.label, true, true, true);
    for (const ToolHint& tool : kManagerToolHints)
        s.SetHint(tool.element, text(tool.text), true, false);
    s.SetToggle({el::kDelayModes.begin(), el::kDelayModes.end()}, 2);
    s.SetToggle({el::kRecordAfter, el::kRecordBefore}, 3);
    s.SetToggle({el::kRepeatModes3.begin(), el::kRepeatModes3.end()}, 4);
    s.SetToggle(el::kDelayOnOff, -1, false);
    s.SetToggle(el::kStartRecord, -1, false);
    s.SetToggle(el::kItemInsert, -1, false);
    skin::ApplyLook(s, el::kMacroSelect3, kSelectLook, QString());
    skin::ApplyLook(s, el::kStartRecord, kButtonLook, text(text::kStart));
    skin::ApplyLook(s, "Caption Edit Delay", kLabelLook, QStringLiteral("ms"));
    for (size_t i = 0; i < el::kColumns.size(); ++i)
        skin::ApplyLook(s, el::kColumns[i], kHeaderLook, text(el::kColumnTexts[i]));

    for (QAction* action : editMenu_->actions())
        for (const EventMenuItem& item : kEventMenu)
            if (action->objectName() == item.name) action->setText(text(item.text));
    if (QAction* mouse = editMenu_->findChild<QMenu*>("InsertMouseEvent")->menuAction())
        mouse->setText(text(kInsertMouseEventText));
    const QList<QAction*> inserts = insertMenu_->actions();
    for (int i = 0; i < inserts.size(); ++i)
        inserts[i]->setText(text(text::kInsertModes[static_cast<size_t>(i)]));

    (void)s.SetButtonImages(el::kEditTimes, env_.skinFolder, kRepeatEditPicture, kRepeatEditPicture,
                            kRepeatEditPicture, kRepeatEditPicture, false);
    (void)s.SetButtonImages(el::kEditFixedDelay, env_.skinFolder, kDelayEditPicture,
                            kDelayEditPicture, kDelayEditPicture, kDelayEditPicture, false);
    placeEdit(s, el::kEditTimes, repeat_);
    placeEdit(s, el::kEditFixedDelay, fixedDelay_);
    hasNameElement_ = s.FindButton(el::kEditMacroName) != nullptr;
    if (hasNameElement_) placeEdit(s, el::kEditMacroName, nameEdit_);
    nameColour_ = nameEdit_->palette().color(QPalette::Active, QPalette::Text);

    // The two lists: their places, item heights and the face they draw on.
    const struct {
        MacroListBox* list;
        const char* element;
    } lists[] = {{macroList_, el::kMacroList}, {eventList_, el::kEventList}};
    for (const auto& [list, element] : lists) {
        skin::TSkinButton* area = s.FindButton(element);
        if (area == nullptr) continue;
        const skin::SkinRect r = area->Main.rect();
        area->Enabled = false;
        list->setGeometry(r.left, r.top, r.width(), r.height());
        list->setFace(&s.NormalImage, QPoint(r.left, r.top));
        list->setFont(QFont(s.surfaceFont.family(), 9));
        list->show();
        list->raise();
    }
    if (skin::TSkinButton* h = s.FindButton(el::kMacroListItemHeight))
        macroList_->setItemHeight(h->Main.rect().height());
    // The event list's columns, relative to the list's left edge.
    const skin::TSkinButton* listArea = s.FindButton(el::kEventList);
    for (size_t i = 0; i < el::kColumns.size(); ++i) {
        skin::TSkinButton* column = s.FindButton(el::kColumns[i]);
        if (column == nullptr || listArea == nullptr) {
            columns_[i] = {};
            continue;
        }
        const skin::SkinRect r = column->Main.rect();
        columns_[i] = QRect(r.left - listArea->Main.rect().left, 0, r.width(), 1);
        column->Enabled = false;
    }

    // The insert panel and its delay page lie over "Page Insert Option". The areas only
    // place things: they take no mouse (and are never drawn on their own, which would paint
    // over the elements inside them).
    if (skin::TSkinButton* page = s.FindButton(el::kInsertOptionPage)) {
        page->Enabled = false;
        const skin::SkinRect r = page->Main.rect();
        const auto panelClick = [this](skin::TSkin* skin, skin::TSkinButton* element) {
            if (element != nullptr) onClick(skin, *element);
        };
        insertSkin_ = skin::TSkin::CreateSkin(env_.skins, env_.skinFolder, kInsertSkin, this,
                                              panelClick, r.left, r.top, 0, 0);
        if (insertSkin_) {
            int dx = r.left;
            int dy = r.top;
            if (skin::TSkinButton* delayPage = insertSkin_->FindButton(el::kInsertDelayPage)) {
                delayPage->Enabled = false;
                dx += delayPage->Main.rect().left;
                dy += delayPage->Main.rect().top;
            }
            insertDelaySkin_ = skin::TSkin::CreateSkin(
                env_.skins, env_.skinFolder, kInsertDelaySkin, this, panelClick, dx, dy, 0, 0);
        }
    }
    for (skin::TSkin* panel : {insertSkin_.get(), insertDelaySkin_.get()})
        if (panel != nullptr && panel->Image != nullptr) panel->Image->installEventFilter(this);
    if (insertSkin_) {
        skin::TSkin& p = *insertSkin_;
        for (const Link& link : kInsertPanelLinks)
            p.LinkButton(link.button, link.label, true, true, true);
        for (const Caption& caption : kInsertPanelCaptions)
            skin::ApplyLook(
                p, caption.element,
                std::string_view(caption.element).starts_with("Caption") ? kLabelLook : kButtonLook,
                text(caption.text));
        skin::ApplyLook(p, el::kStartRecord, kButtonLook, text(text::kStart));
        skin::ApplyLook(p, el::kInsertModeSelect, kSelectLook, QString());
        p.SetToggle({el::kDelayModes.begin(), el::kDelayModes.end()}, 2);
        p.SetToggle(el::kDelayOnOff, -1, false);
        p.SetToggle(el::kStartRecord, -1, false);
        (void)p.SetButtonImages(el::kEditFixedDelay, env_.skinFolder, kDelayEditPicture,
                                kDelayEditPicture, kDelayEditPicture, kDelayEditPicture, false);
        if (p.Image != nullptr) p.Image->hide();
    }
    if (insertDelaySkin_) {
        skin::TSkin& d = *insertDelaySkin_;
        for (const Caption& caption : kInsertDelayCaptions)
            skin::ApplyLook(d, caption.element, kLabelLook, text(caption.text));
        skin::ApplyLook(d, "Caption Edit Delay", kLabelLook, QStringLiteral("ms"));
        (void)d.SetButtonImages(el::kEditFixedDelay, env_.skinFolder, kDelayEditPicture,
                                kDelayEditPicture, kDelayEditPicture, kDelayEditPicture, false);
        if (d.Image != nullptr) d.Image->hide();
    }
    recorder_.recording = false;
    refreshRecordButtons();
}

void TFormSetup::selectHookWish(bool on) {
    keyHookWish_ = on;
    if (env_.setKeyboardHook) env_.setKeyboardHook(on);
    recorder_.ResetLastKey();
}

// ---- Clicks

void TFormSetup::onClick(skin::TSkin* skin, const skin::TSkinButton& element) {
    // Any skin button first keeps an open delay edit.
    closeDelayEditor(true);
    const std::string& name = element.Name;
    if (skin != nullptr && skin != mainSkin_.get()) {
        if (skin == insertSkin_.get()) insertPanelClick(name);
        return;
    }
    skin::TSkin& s = *mainSkin_;
    if (name == el::kOk) {
        readControls();
        const bool committed = editor_.CommitForOk();
        recorder_.recording = false;
        selectHookWish(false);
        done(committed ? 1 : 2);
        return;
    }
    if (name == el::kCancel || name == el::kExit) {
        selectHookWish(false);
        done(2);
        return;
    }
    switch (editor_.mode) {
        case kCombination:
            if (name == el::kNone) {
                const bool none = s.IsDown(el::kNone);
                env_.store.working.setNoModifier(none);
                for (size_t i = 0; i < el::kModifiers.size(); ++i) {
                    s.SetDown(el::kModifiers[i],
                              !none && env_.store.working.modifier(static_cast<int>(i)));
                    s.SetEnabled(el::kModifiers[i], !none);
                }
                return;
            }
            for (size_t i = 0; i < el::kModifiers.size(); ++i)
                if (name == el::kModifiers[i])
                    env_.store.working.setModifier(static_cast<int>(i), s.IsDown(name));
            return;
        case kMouseRepeat:
            if (name == el::kButton) showButtonPopup(element);
            return;
        case kSelect:
            if (name == el::kMacroSelect) showMacroPopup(element);
            for (size_t i = 0; i < el::kRepeatModes4.size(); ++i)
                if (name == el::kRepeatModes4[i])
                    env_.store.working.setRepeatMode(static_cast<int>(i));
            return;
        case kManager:
            managerClick(name);
            return;
        default:
            return;
    }
}

void TFormSetup::managerClick(const std::string& name) {
    skin::TSkin& s = *mainSkin_;
    KeyRecord& working = env_.store.working;
    if (name == el::kNew) {
        newMacro();
    } else if (name == el::kDelete) {
        deleteMacro();
    } else if (name == el::kCopy) {
        readControls();
        if (env_.store.CopyMacro() >= 0) {
            rebuildMacroPopup();
            selectMacro(env_.store.selected());
        }
    } else if (name == el::kExport) {
        exportMacro();
    } else if (name == el::kImport) {
        importMacro();
    } else if (name == el::kMacroSelect3) {
        if (skin::TSkinButton* b = s.FindButton(name)) showMacroPopup(*b);
    } else if (name == el::kStartRecord || name == el::kRecordStart || name == el::kRecordStop) {
        recordButton();
    } else if (name == el::kDelayOnOff) {
        working.setDelayOptions(
            static_cast<uint8_t>((working.delayOptions() & ~1) | (s.IsDown(name) ? 1 : 0)));
    } else if (name == el::kDelayModes[0] || name == el::kDelayModes[1] ||
               name == el::kDelayModes[2]) {
        const uint8_t bits = name == el::kDelayModes[0] ? 1 : name == el::kDelayModes[1] ? 0 : 3;
        working.setDelayOptions(static_cast<uint8_t>((working.delayOptions() & ~3) | bits));
        s.SetDown(el::kDelayOnOff, bits & 1);
    } else if (name == el::kRecordAfter || name == el::kRecordBefore) {
        const bool after = s.IsDown(el::kRecordAfter);
        working.setDelayOptions(
            static_cast<uint8_t>((working.delayOptions() & ~4) | (after ? 4 : 0)));
    } else if (name == el::kInsertDelay) {
        eventCommand(EventCommand::DelayBefore);
    } else if (name == el::kItemDelete) {
        eventCommand(EventCommand::Remove);
    } else if (name == el::kItemDeleteAll) {
        deleteAllCommand();
    } else if (name == el::kItemUp || name == el::kItemDown) {
        moveCommand(name == el::kItemUp ? -1 : 1);
    } else if (name == el::kItemInsert) {
        if (s.IsDown(name))
            openInsertPanel(insertTag_);
        else
            closeInsertPanel(true);
    } else {
        for (size_t i = 0; i < el::kRepeatModes3.size(); ++i)
            if (name == el::kRepeatModes3[i]) {
                working.setRepeatMode(static_cast<int>(i));
                commitEvents(true);
            }
    }
}

// ---- Controls and the record

void TFormSetup::showControls(bool withSettings) {
    editor_.LoadControls(withSettings);
    pushControls(withSettings);
}

void TFormSetup::pushControls(bool withSettings) {
    const ::macro::EditorControls& ctl = editor_.controls;
    const KeyRecord& working = env_.store.working;
    skin::TSkin* s = mainSkin_.get();
    const int type = working.function().bytes()[0] & 0x0F;
    const bool wasLoading = std::exchange(loading_, true);
    switch (type) {
        case ::macro::kMouseRepeat:
            popupTag_ = ctl.button;
            if (s != nullptr) s->SetCaption(el::kButton, text(ctl.buttonCaption));
            speed_->setText(QString::fromStdU16String(ctl.speed));
            repeat_->setText(QString::fromStdU16String(ctl.repeat));
            break;
        case ::macro::kKeyCombination:
            keyCatcher_->setText(QString::fromStdU16String(ctl.keyName));
            if (s != nullptr) {
                s->SetDown(el::kNone, ctl.none);
                for (size_t i = 0; i < el::kModifiers.size(); ++i) {
                    s->SetDown(el::kModifiers[i], ctl.modifiers[i]);
                    s->SetEnabled(el::kModifiers[i], ctl.modifiersEnabled);
                }
            }
            break;
        case ::macro::kKeyRepeat:
            keyCatcher_->setText(QString::fromStdU16String(ctl.keyName));
            speed_->setText(QString::fromStdU16String(ctl.speed));
            repeat_->setText(QString::fromStdU16String(ctl.repeat));
            break;
        case ::macro::kMacro:
            rebuildEvents(true);
            if (withSettings) {
                repeat_->setText(QString::fromStdU16String(ctl.repeat));
                fixedDelay_->setText(QString::fromStdU16String(ctl.fixedDelay));
                QPalette palette = nameEdit_->palette();
                skin::SetTextColour(palette, nameColour_.isValid() ? nameColour_ : Qt::white);
                nameEdit_->setPalette(palette);
                nameEdit_->setText(QString::fromStdU16String(env_.store.nameEdit));
                if (s != nullptr) {
                    s->SetDown(el::kDelayOnOff, ctl.delayOnOff);
                    s->SetDown(el::kDelayModes[0], ctl.delayOn);
                    s->SetDown(el::kDelayModes[1], ctl.delayOff);
                    s->SetDown(el::kDelayModes[2], ctl.delayFixed);
                    s->SetDown(el::kRecordAfter, ctl.recordAfter);
                    s->SetDown(el::kRecordBefore, ctl.recordBefore);
                    for (size_t i = 0; i < 3; ++i) {
                        s->SetDown(el::kRepeatModes3[i], ctl.repeatMode[i]);
                        s->SetDown(el::kRepeatModes4[i], ctl.repeatMode[i]);
                    }
                }
                loadPanelControls();
            }
            break;
        default:
            break;
    }
    loading_ = wasLoading;
}

void TFormSetup::readControls() {
    ::macro::EditorControls& ctl = editor_.controls;
    ctl.button = popupTag_;
    ctl.speed = speed_->text().toStdU16String();
    ctl.repeat = repeat_->text().toStdU16String();
    ctl.fixedDelay = fixedDelay_->text().toStdU16String();
    if (mainSkin_ && editor_.mode == kCombination) {
        ctl.none = mainSkin_->IsDown(el::kNone);
        for (size_t i = 0; i < el::kModifiers.size(); ++i)
            ctl.modifiers[i] = mainSkin_->IsDown(el::kModifiers[i]);
    }
}

bool TFormSetup::commit() {
    readControls();
    return editor_.Commit();
}

bool TFormSetup::macroSelected() const {
    const int selected = env_.store.selected();
    return selected >= 0 && selected < env_.store.count;
}

void TFormSetup::selectMacro(int index) {
    readControls();
    const bool wasSyncing = std::exchange(syncing_, true);
    editor_.SelectMacro(index);
    syncing_ = wasSyncing;
    pushControls(true);
    showChosenName();
    refreshEnabled();
    refreshEventButtons();
    refreshRecordButtons();
}

void TFormSetup::chooseMacro(int index) {
    selectMacro(index);
    macroListTag_ = env_.store.selected();
}

void TFormSetup::refreshEnabled() {
    skin::TSkin* s = mainSkin_.get();
    if (s == nullptr || (editor_.mode != kManager && editor_.mode != kSelect)) return;
    const bool valid = macroSelected();
    // Recording and an insert run hold everything; the open insert panel holds all but the
    // event list, where the user picks the place to insert at.
    const bool busy = recorder_.insertRun || recorder_.recording;
    const bool held = controlsHeld();
    const bool settings = valid && !held;
    repeat_->setEnabled(settings);
    fixedDelay_->setEnabled(settings);
    std::vector<std::string> options = {el::kDelayOnOff, el::kRecordAfter, el::kRecordBefore};
    options.insert(options.end(), el::kDelayModes.begin(), el::kDelayModes.end());
    options.insert(options.end(), el::kRepeatModes3.begin(), el::kRepeatModes3.end());
    options.insert(options.end(), el::kRepeatModes4.begin(), el::kRepeatModes4.end());
    s->SetEnabled(options, settings);
    for (const Link& link : kManagerLinks) s->SetEnabled(link.label, settings);
    nameEdit_->setEnabled(!held);
    const uint16_t count = env_.store.count;
    s->SetEnabled(el::kMacroSelect3, count > 0 && !held);
    s->SetEnabled(el::kMacroSelect, count > 0);
    s->SetEnabled(el::kDelete, valid && !held);
    refreshExport();
    s->SetEnabled(el::kCopy, valid && count < ::macro::kMaxMacros && !held);
    refreshNewAndImport();
    macroList_->setEnabled(!held);
    eventList_->setEnabled(!busy && delayEditIndex_ < 0);
    s->SetEnabled(el::kOk, !held);
}

void TFormSetup::refreshNewAndImport() {
    if (!mainSkin_) return;
    const ::macro::MacroStore& store = env_.store;
    bool room = store.count < ::macro::kMaxMacros;
    for (int i = 0; i < store.count && !room; ++i)
        room = store.records[static_cast<size_t>(i)].name().empty();
    mainSkin_->SetEnabled(el::kNew, room && !controlsHeld());
    mainSkin_->SetEnabled(el::kImport, room && !controlsHeld());
}

void TFormSetup::rebuildMacroPopup() {
    popup_->clear();
    if (editor_.mode == kMouseRepeat) {
        for (int i = 0; i < 3; ++i) popup_->addAction(text(text::kLeftClick + i))->setData(i);
    } else if (editor_.mode == kManager || editor_.mode == kSelect) {
        for (int i = 0; i < env_.store.count; ++i)
            popup_
                ->addAction(QString::fromStdU16String(
                    util::EscapeMenuCaption(env_.store.records[static_cast<size_t>(i)].name())))
                ->setData(i);
    }
}

QAction* TFormSetup::popupUnder(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element) {
    if (!env_.popup) return nullptr;
    const skin::SkinRect area = element.AutoHitArea ? element.Rect : element.Main.rect();
    const QWidget* view = skin.Image != nullptr ? static_cast<QWidget*>(skin.Image) : this;
    env_.skins.menus.SetMenuMinWidth(area.width());
    skin.ResetMouse();
    return env_.popup(menu, view->mapToGlobal(QPoint(area.left + 1, area.bottom)));
}

void TFormSetup::showButtonPopup(const skin::TSkinButton& element) {
    QAction* chosen = popupUnder(*popup_, *mainSkin_, element);
    if (chosen == nullptr) return;
    popupTag_ = chosen->data().toInt();
    mainSkin_->SetCaption(el::kButton, chosen->text());
}

void TFormSetup::showMacroPopup(const skin::TSkinButton& element) {
    if (popup_->isEmpty()) return;
    QAction* chosen = popupUnder(*popup_, *mainSkin_, element);
    if (chosen == nullptr) return;
    popupTag_ = chosen->data().toInt();
    chooseMacro(popupTag_);
}

void TFormSetup::showChosenName() {
    if (!mainSkin_) return;
    const int found = env_.store.FindMacroByName(env_.store.working.name());
    const QString name =
        found >= 0
            ? QString::fromStdU16String(env_.store.records[static_cast<size_t>(found)].name())
            : QString();
    mainSkin_->SetCaption(el::kMacroSelect, name);
    mainSkin_->SetCaption(el::kMacroSelect3, name);
    if (!hasNameElement_ || nameEdit_->text() != name) nameEdit_->setText(name);
}

void TFormSetup::centreEditChanged(skin::TCenterEdit* edit) {
    if (edit == keyCatcher_) return;
    int low = 0;
    int high = 255;
    const bool manager = editor_.mode == kManager;
    if (edit == speed_) {
        low = 1;
    } else if (manager && (edit == fixedDelay_ || edit == fixedDelay1_ || edit == insertDelay_)) {
        low = 1;
        high = 1000;
    } else if (manager) {
        low = 1;
    }
    int value = ::macro::NumberOr(edit->text().toStdU16String(), low - 1);
    const int kept = std::clamp(value, low, high);
    if (kept != value) {
        edit->setText(QString::number(kept));  // comes back here with the kept value
        return;
    }
    if (manager && edit == fixedDelay_) env_.store.working.setFixedDelay(value);
    if (manager && edit == fixedDelay1_) panelFixedDelay_ = value;
}

void TFormSetup::deleteMacro() {
    if (!macroSelected() || !env_.ask) return;
    if (env_.ask("skin_message.ini", text(text::kDeleteMacro)) != 1) return;
    env_.store.DeleteMacro(env_.store.selected());
    rebuildMacroPopup();
    selectMacro(env_.store.selected());
}

void TFormSetup::exportMacro() {
    if (!macroSelected() || !env_.chooseSaveFile) return;
    readControls();
    (void)commit();
    const QString name = QString::fromStdU16String(env_.store.working.name());
    const QString path = env_.chooseSaveFile(name + QStringLiteral(".macro"));
    waitForButtonRelease();
    if (path.isEmpty()) return;
    if (!env_.store.ExportMacroFile(path.toStdString()) && env_.ask)
        (void)env_.ask("skin_message_hint.ini",
                       text(::text::MacroExportFailed).arg(QFileInfo(path).fileName()));
}

void TFormSetup::importMacro() {
    if (!env_.chooseOpenFile) return;
    const QString path = env_.chooseOpenFile();
    waitForButtonRelease();
    if (path.isEmpty()) return;
    const int index = env_.store.ImportMacroFile(path.toStdString());
    if (index < 0) {
        if (env_.ask)
            (void)env_.ask("skin_message_hint.ini",
                           env_.store.count >= ::macro::kMaxMacros
                               ? text(::text::MacroStoreFull)
                               : text(::text::MacroImportFailed).arg(QFileInfo(path).fileName()));
        return;
    }
    // Kept in memory like every other edit: OK writes the store, Cancel forgets the import.
    rebuildMacroPopup();
    selectMacro(index);
}

void TFormSetup::waitForButtonRelease() {
    // The press that closed a file dialog must not reach this window as a click.
    while (env_.skins.leftButtonDown() && !QCoreApplication::closingDown() && isVisible()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::yieldCurrentThread();
    }
}

void TFormSetup::RefreshMacroWindow(bool fromOpen) {
    if (!open_ || !mainSkin_ || (editor_.mode != kManager && editor_.mode != kSelect)) return;
    if (!isVisible()) {
        if (!fromOpen) {
            ++pendingRefresh_;
            return;
        }
        if (pendingRefresh_ == 0) return;
    }
    pendingRefresh_ = 0;
    backup_ = {};
    recorder_.insertRun = false;
    (void)env_.store.LoadMacroStore(true);
    rebuildMacroPopup();
    closeInsertPanel(false);
    SetRecording(false, false);
    selectMacro(env_.store.FindMacroByName(env_.store.working.name()));
}

// ---- The store's list mirrored

void TFormSetup::listRebuilt(const std::vector<std::u16string>& items) {
    const bool was = std::exchange(syncing_, true);
    macroList_->clear();
    for (const std::u16string& name : items) macroList_->addItem(QString::fromStdU16String(name));
    syncing_ = was;
}

void TFormSetup::itemAdded(size_t index, const std::u16string& name) {
    const bool was = std::exchange(syncing_, true);
    macroList_->insertItem(static_cast<int>(index), QString::fromStdU16String(name));
    syncing_ = was;
}

void TFormSetup::itemChanged(size_t index, const std::u16string& name) {
    if (QListWidgetItem* item = macroList_->item(static_cast<int>(index)))
        item->setText(QString::fromStdU16String(name));
}

void TFormSetup::itemRemoved(size_t index) {
    const bool was = std::exchange(syncing_, true);
    delete macroList_->takeItem(static_cast<int>(index));
    syncing_ = was;
}

void TFormSetup::selectionChanged(int index) {
    const bool was = std::exchange(syncing_, true);
    macroList_->setCurrentRow(index);
    if (index < 0) macroList_->clearSelection();
    syncing_ = was;
}

// ---- Window events

bool TFormSetup::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (open_ && env_.setKeyboardHook) env_.setKeyboardHook(keyHookWish_);
            recorder_.ResetLastKey();
            break;
        case QEvent::WindowDeactivate:
            if (open_ && env_.setKeyboardHook) env_.setKeyboardHook(false);
            recorder_.ResetLastKey();
            break;
        default:
            break;
    }
    const bool handled = QDialog::event(event);
    if (focusPending_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
        QWidget* first = keyCatcher_->isVisible()  ? static_cast<QWidget*>(keyCatcher_)
                         : eventList_->isVisible() ? static_cast<QWidget*>(eventList_)
                                                   : nullptr;
        if (first == nullptr || skin::FocusIfForeground(env_.skins, first)) focusPending_ = false;
    }
    return handled;
}

bool TFormSetup::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressedInWindow(watched, mouse->button(), mouse->globalPosition().toPoint());
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == nameEdit_) {
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    nameEntered();
                    return true;
                }
                if (key->key() == Qt::Key_Escape) {
                    nameAbandoned();
                    return true;
                }
            } else if (watched == delayEdit_) {
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    closeDelayEditor(true);
                    return true;
                }
                if (key->key() == Qt::Key_Escape) {
                    closeDelayEditor(false);
                    return true;
                }
            } else if (qobject_cast<skin::TCenterEdit*>(watched) != nullptr &&
                       watched != keyCatcher_) {
                // Digits and control keys only.
                const QString typed = key->text();
                if (!typed.isEmpty() && !typed.front().isDigit() && typed.front().unicode() >= 32)
                    return true;
            }
            break;
        }
        case QEvent::FocusOut:
            if (watched == delayEdit_ && delayEditIndex_ >= 0 && !closingDelay_)
                closeDelayEditor(true);
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSetup::reject() {
    // Escape in the name and delay edits never comes here (they take it themselves); this is
    // Escape elsewhere or the window being closed, also by the program.
    closeDelayEditor(false);
    recorder_.recording = false;
    selectHookWish(false);
    done(2);
}

bool TFormSetup::KeyCallback(const ::macro::RecordedKey& key) {
    if (!open_) return false;
    const ::macro::RecordContext context{
        .windowActive = env_.skins.isForeground(this),
        .catcherFocused = keyCatcher_->isVisible() && keyCatcher_->hasFocus(),
        .delayOptions = env_.store.working.delayOptions(),
        .fixedDelay = env_.store.working.fixedDelay()};
    return recorder_.KeyEvent(key, context, *this);
}

}  // namespace ui
