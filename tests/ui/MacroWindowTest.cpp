// The macro window with the generated skins, offscreen: recording, the insert panel, list
// editing, names, files, and the key-combination, repeat and selection uses.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <deque>
#include <filesystem>
#include <fstream>

#include "keys/KeyNames.h"
#include "lang/StringTable.h"
#include "lang/TextIds.h"
#include "macro/MacroEditor.h"
#include "macro/MacroEvent.h"
#include "macro/MacroStore.h"
#include "skin/Census.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "skin/SkinScrollBars.h"
#include "skin/SkinView.h"
#include "skin/TestProbe.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroListBox.h"
#include "ui/macro/MacroWindow.h"
#include "util/Files.h"

namespace el = ui::macrowin::el;

namespace {

namespace fs = std::filesystem;
using macro::EditorUse;
using macro::KeyRecord;

// Works the macro window as a user does and checks what it shows, what the store's slot holds and
// what reaches the disk. Most tests seed the store file with Keep, open the window for one
// EditorUse, act through Driver, ClickRow or Press, and close it to read the answer and
// WorkingRecord. Questions, menus and file dialogs are answered from fixture fields, which
// therefore have to be set before the click that leads to them. A closing census goes through the
// window's uses and its insert panel.
constexpr uint32_t kUp = 0x80;
// Scan codes, as the keyboard callback receives them. Recording turns them into the event words
// below: 0x1E comes out as 0x04.
constexpr uint32_t kA = 0x1E;
constexpr uint32_t kB = 0x30;
// Event words for a key going down. The same word with 0x4000 added is its release, so 0x4004 ends
// what 0x04 began.
constexpr uint16_t kPressA = 0x04;
constexpr uint16_t kPressB = 0x05;
using ui::macrowin::EventCommand;

// Gives the event word for a wait, so that expected lists can mix waits with key words.
uint16_t Delay(uint16_t ms) {
    return macro::event::Delay(ms);
}

QString Bracketed(int id) {
    return QString("[%1]").arg(id);
}

// The window's texts: a few as a user reads them, the others as their id in brackets.
QString Text(int id) {
    switch (id) {
        case text::LeftClick:
            return "LB Click";
        case text::RightClick:
            return "RB Click";
        case text::MiddleClick:
            return "MB Click";
        case text::Start:
            return "START";
        case text::Stop:
            return "STOP";
        // The window fills a file name into these two texts, so they need a %1; the import and
        // export tests look for that name in the message.
        case text::MacroExportFailed:
        case text::MacroImportFailed:
            return "%1?";
        default:
            return Bracketed(id);
    }
}

using skintest::Key;
using skintest::Type;

// Builds on the default record, so what is not set here keeps its default. With no words it is
// just a name, which the tests hand to Open to have the stored macro of that name selected.
KeyRecord MacroRecord(const std::u16string& name, const std::vector<uint16_t>& words) {
    KeyRecord r = macro::DefaultKeyRecord();
    r.setName(name);
    for (size_t i = 0; i < words.size(); ++i) r.function().setEvent(i, words[i]);
    r.function().setEventCount(words.size());
    return r;
}

struct MacroWindow : ::testing::Test {
    MacroWindow() : application(argc, argv) {
        // Clears what an aborted run may have left behind, so that a test starts with no store
        // file unless it calls Keep.
        fs::remove_all(config);
        fs::create_directories(config);
        // Fixed answers instead of Qt's, so that the result does not hang on the machine's active
        // window, screen or mouse.
        probe.foreground = [](const QWidget*) { return true; };
        probe.screen = [] { return QSize(1280, 800); };
        probe.leftButton = [] { return false; };
    }
    ~MacroWindow() override {
        // The window goes first, while the store, the key names and the folder it works with still
        // exist.
        form.reset();
        fs::remove_all(config);
    }

    // Stores macros and saves the store, as an earlier session would have left it.
    void Keep(const std::vector<KeyRecord>& records) {
        (void)store.LoadMacroStore(macro::StoreList::Keep);
        for (const KeyRecord& r : records) {
            store.working() = r;
            (void)store.AppendMacroRecord(r.name(), r);
        }
        // Ends up in macro.qor, which some tests read back or remove. A failed ASSERT here leaves
        // Keep but not the calling test, which would go on with an incomplete store file.
        ASSERT_TRUE(store.SaveMacroStore());
    }
    // Builds the window on the first call, so a test can set `texts` or fill the store beforehand.
    // Later calls return the same object, also after Close, which is how the tests still read
    // WorkingRecord then.
    ui::TFormSetup& Form() {
        if (!form) {
            form = std::make_unique<ui::TFormSetup>(ui::MacroWindowEnv{
                .skins = context,
                .skinFolder = util::GetProgramFolder() + "skins/",
                .store = store,
                .keyNames = names,
                .texts = texts,
                .ownerRect = [] { return QRect(100, 100, 900, 644); },
                .ask =
                    [this](const std::string&, const QString& message) {
                        asked << message;
                        // With no answer queued a question is declined (2), so one that a test did
                        // not expect cannot confirm a deletion. 1 confirms.
                        if (answers.empty()) return 2;
                        const int a = answers.front();
                        answers.pop_front();
                        return a;
                    },
                .popup = [this](QMenu& menu, const QPoint&) -> QAction* {
                    // Plays the user at a menu: the first visible entry whose data equals popupTag
                    // is chosen, and null means the menu was closed without a choice. Entries that
                    // open a submenu are passed over and their contents are not searched. An entry
                    // without data reads as 0, so it would match tag 0.
                    ++popupsShown;
                    for (QAction* a : menu.actions())
                        if (a->isVisible() && a->menu() == nullptr && a->data().toInt() == popupTag)
                            return a;
                    return nullptr;
                },
                .chooseSaveFile =
                    [this](const QString&) {
                        // Counted for the census, where a dialog that was opened and given up is
                        // still an effect. The path is empty until a test sets it.
                        ++fileDialogs;
                        return saveFile;
                    },
                .chooseOpenFile =
                    [this] {
                        ++fileDialogs;
                        return openFile;
                    },
                .setKeyboardHook = [this](bool on) { hook = on; }});
        }
        return *form;
    }
    // The skin file follows from the use. For the manager and the selection use, the name in
    // `record` picks the stored macro that starts out selected.
    bool Open(EditorUse use, const KeyRecord& record = macro::DefaultKeyRecord()) {
        return Form().OpenMacroWindow(ui::macrowin::SkinOf(use).skinFile, use, record);
    }
    // Made anew for each call, because the manager's skin is gone after Close and Skin() then
    // returns null. Call it only while the window is open.
    skintest::SkinDriver Driver() { return skintest::SkinDriver(*Form().Skin()); }
    // Calls the window's key handler directly; the hook itself is just the `hook` flag here. The
    // times are the test's own, so recorded waits are exact however slowly the test runs.
    bool Press(uint32_t scan, uint32_t flags, uint32_t time) {
        return Form().KeyCallback({0, scan, flags, time});
    }
    // Moves `time` past the press and past the release, so strokes in a row keep the same spacing.
    // From 0 with a gap of 40 the press is at 0, the release at 40, and the next stroke starts at
    // 80.
    void Stroke(uint32_t scan, uint32_t& time, uint32_t gap = 100) {
        Press(scan, 0, time);
        time += gap;
        Press(scan, kUp, time);
        time += gap;
    }
    // The events as the window holds them. Stored reads the store's slot instead, and a test
    // compares the two to show that a change was committed as well as displayed.
    std::vector<uint16_t> Words() {
        std::vector<uint16_t> out;
        for (const macro::EventItem& item : Form().Events()) out.push_back(item.word);
        return out;
    }
    std::vector<uint16_t> Stored(int slot) {
        std::vector<uint16_t> out;
        const auto f = store.record(slot).function();
        for (size_t i = 0; i < f.eventCount(); ++i) out.push_back(f.event(i));
        return out;
    }
    // A click on an event row (Ctrl held or not), as the hand makes it.
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}) {
        QListWidget* list = Form().EventList();
        // A row scrolled out of sight has its rectangle outside the viewport, where a click would
        // miss it, so the row is brought into view before the point is taken.
        list->scrollToItem(list->item(row));
        const QRect r = list->visualItemRect(list->item(row));
        skintest::MouseClick(list->viewport(), r.center(), button, modifiers);
    }
    // Selects `rows` with clicks and Ctrl-clicks, `current` last so it becomes the current one.
    void SelectEvents(std::initializer_list<int> rows, int current) {
        // The first click goes without Ctrl and drops any older selection; the following ones add
        // to it. Rows {1, 2, 3} with 1 as current give a plain click on 2, then Ctrl-clicks on 3
        // and 1.
        bool first = true;
        for (int row : rows) {
            if (row == current) continue;
            ClickRow(row, Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
        // `current` has to be one of `rows`: it is clicked too, and the number selected is
        // compared with rows.size() below.
        ClickRow(current, Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier);
        ASSERT_EQ(Form().EventList()->currentRow(), current);
        ASSERT_EQ(Form().EventList()->selectedItems().size(), static_cast<qsizetype>(rows.size()));
    }
    // The event popup's command on the current row, chosen after a right click.
    void EventCommandOn(int row, EventCommand command) {
        // Set before the click because the menu is answered while the click is being handled. It
        // goes back to -1 afterwards, so that a later menu does not choose this command again.
        popupTag = static_cast<int>(command);
        ClickRow(row, Qt::RightButton);
        popupTag = -1;
    }
    // Replaces an edit's text as a user does: the old text deleted, the new one typed.
    static void Retype(QLineEdit* edit, const QString& text) {
        skintest::MouseClick(edit, edit->rect().center());
        // With everything selected, the first typed character replaces the old text. An empty text
        // has no such character, so Backspace has to remove the selection.
        Key(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            Key(edit, Qt::Key_Backspace);
        else
            Type(edit, text);
    }
    void ClickMacroRow(int row) {
        QListWidget* list = Form().MacroList();
        skintest::MouseClick(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    // QApplication keeps using argc and argv for as long as it lives, so they are members declared
    // ahead of it.
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application;
    // Named after the test, so tests running side by side in separate processes do not empty each
    // other's folder. The closing slash matters, since file names are appended directly. Declared
    // before `store`, which is built from it.
    std::string config =
        (fs::temp_directory_path() /
         ("m412-macro-window-" +
          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
            .string() +
        "/";
    skintest::TestProbe probe;
    skin::SkinContext context{probe};
    keys::KeyNames names;
    macro::MacroStore store{config};
    std::function<QString(int)> texts = Text;  // the window's language
    std::deque<int> answers;
    QStringList asked;
    int popupTag = -1;
    QString saveFile, openFile;
    bool hook = false;
    int popupsShown = 0, fileDialogs = 0;
    std::unique_ptr<ui::TFormSetup> form;

    // What a click may change beside the window's picture, for the census.
    std::string StateText() {
        std::string text = std::to_string(store.count()) + "/" + std::to_string(store.selected()) +
                           "/" + std::to_string(popupsShown) + "/" + std::to_string(fileDialogs) +
                           "/" + std::to_string(hook) + "/" + asked.join('|').toStdString() + "/";
        const macro::KeyRecord& w = Form().WorkingRecord();
        // The record's raw bytes, so a change in any of its fields alters the text.
        text.append(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size());
        // File names and contents take part too, so that a save or an export counts as an effect
        // even when the window looks the same afterwards.
        for (const auto& entry : fs::directory_iterator(config))
            text += entry.path().filename().string() + "=" +
                    util::ReadFile(entry.path().string(), 1 << 20).bytes;
        return text;
    }
};

TEST_F(MacroWindow, RecordsTypedKeysWithTheirGapsAndSavesOnOk) {
    ASSERT_TRUE(Open(EditorUse::Manager));
    EXPECT_TRUE(context.IsSkinDialogOpen());
    EXPECT_EQ(Driver().Caption(el::kTitle), Bracketed(text::MacroManagerTitle));
    // Both lists wear the skinned bars.
    EXPECT_NE(Form().MacroList()->findChild<skin::QorSkinScrollBarInfo*>(), nullptr);
    EXPECT_NE(Form().EventList()->findChild<skin::QorSkinScrollBarInfo*>(), nullptr);

    Retype(Form().NameEdit(), "Alpha");
    ASSERT_TRUE(Driver().Click(el::kNew));
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.record(0).name(), u"Alpha");
    EXPECT_EQ(Form().MacroList()->currentRow(), 0);

    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    EXPECT_TRUE(Form().Recording());
    EXPECT_TRUE(hook);
    EXPECT_EQ(Driver().Caption(el::kStartRecord), "STOP");
    // A recording pins the window and switches New off. The record button itself stays enabled, as
    // it is also the way to stop.
    EXPECT_FALSE(Form().Skin()->movable());
    EXPECT_FALSE(Driver().IsEnabled(el::kNew));

    EXPECT_TRUE(Press(kA, 0, 1000));
    // Repeats of the held key at 1030, 1060 and 1090 must add nothing: the wait before the release
    // is still the 100 from the first press at 1000 to 1100.
    for (uint32_t t = 1030; t < 1100; t += 30) Press(kA, 0, t);  // auto-repeat
    EXPECT_TRUE(Driver().IsEnabled(el::kStartRecord));
    Press(kA, kUp, 1100);
    Press(kB, 0, 3000);
    Press(kB, kUp, 3050);
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    EXPECT_FALSE(Form().Recording());
    EXPECT_FALSE(hook);
    EXPECT_EQ(Driver().Caption(el::kStartRecord), "START");
    EXPECT_TRUE(Form().Skin()->movable());
    // Waits are differences between callback times: 1100 - 1000 = 100, 3000 - 1100 = 1900, 3050 -
    // 3000 = 50. Nothing is stored for the time after the last release, so two strokes make seven
    // words.
    const std::vector<uint16_t> expected = {kPressA, Delay(100), 0x4004, Delay(1900),
                                            kPressB, Delay(50),  0x4005};
    EXPECT_EQ(Words(), expected);
    EXPECT_EQ(Stored(0), expected);  // the slot holds what is shown
    EXPECT_EQ(Form().EventList()->count(), 7);

    ASSERT_TRUE(Driver().Click(el::kOk));
    EXPECT_EQ(Form().Close(), 1);
    EXPECT_FALSE(context.IsSkinDialogOpen());
    // A second store on the same folder reads the file itself, so the check does not rest on what
    // `store` still has in memory.
    macro::MacroStore reread(config);
    ASSERT_TRUE(reread.LoadMacroStore(macro::StoreList::Keep));
    ASSERT_EQ(reread.count(), 1);
    EXPECT_EQ(reread.record(0).name(), u"Alpha");
    EXPECT_EQ(reread.record(0).function().eventCount(), 7u);
    EXPECT_EQ(Form().WorkingRecord().name(), u"Alpha");
}

TEST_F(MacroWindow, FixedDelaysAndTheEventLimitEndRecording) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    ASSERT_EQ(store.selected(), 0);
    Retype(Form().CentreEdit("CenterEditFixedDelay"), "50");
    // This mode puts the number from the edit in place of the measured gaps.
    ASSERT_TRUE(Driver().Click(el::kDelayModes[2]));
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    EXPECT_TRUE(Words().empty());  // a fresh recording replaces the events
    uint32_t t = 0;
    // Gaps of 7 and 3000 must both come out as 50, which shows that the measured time is not used.
    Stroke(kA, t, 7);
    Stroke(kB, t, 3000);
    EXPECT_EQ(Words(), (std::vector<uint16_t>{kPressA, Delay(50), 0x4004, Delay(50), kPressB,
                                              Delay(50), 0x4005}));
    // Keep typing: the 125th event ends the recording and commits the list.
    while (Form().Recording() && t < 100000) Stroke(t % 2 ? kA : kB, t);
    // Some 30 strokes are enough, as each adds four events to the first seven. The bound on `t`
    // leaves room for about 470, so the loop ends even when the limit does not stop the recording,
    // and this check then fails.
    EXPECT_FALSE(Form().Recording());
    EXPECT_EQ(Form().Events().size(), macro::kMaxEvents);
    EXPECT_EQ(Stored(0).size(), macro::kMaxEvents);
    EXPECT_EQ(Driver().Caption(el::kStartRecord), "START");
    // With 125 events nothing more can be inserted.
    ClickRow(3);
    EXPECT_FALSE(Driver().IsEnabled(el::kInsertDelay));
    EXPECT_FALSE(Driver().IsEnabled(el::kItemInsert));
}

TEST_F(MacroWindow, RecordingNeedsASelectedMacro) {
    ASSERT_TRUE(Open(EditorUse::Manager));
    EXPECT_FALSE(Driver().IsEnabled(el::kStartRecord));
    // Click answers true because the element exists, not because it acted. That the disabled
    // button did nothing is shown by the checks below.
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    popupTag = static_cast<int>(
        EventCommand::RecordAfter);  // a right click on the empty list offers nothing
    skintest::MouseClick(Form().EventList()->viewport(), {20, 10}, Qt::RightButton);
    EXPECT_FALSE(Form().Recording());
    EXPECT_FALSE(hook);
    EXPECT_FALSE(Driver().IsDown(el::kStartRecord));
}

TEST_F(MacroWindow, RecordsBeforeAndAfterAChosenEvent) {
    Keep({MacroRecord(u"Alpha", {kPressA, Delay(30), 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    SelectEvents({2}, 2);
    EventCommandOn(2, EventCommand::RecordAfter);
    ASSERT_TRUE(Form().Recording());
    uint32_t t = 0;
    Stroke(kB, t, 40);
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    // No wait stands between the old release and the new press: the first key of a recording has
    // no earlier one to be measured from.
    EXPECT_EQ(Words(),
              (std::vector<uint16_t>{kPressA, Delay(30), 0x4004, kPressB, Delay(40), 0x4005}));
    SelectEvents({0}, 0);
    EventCommandOn(0, EventCommand::RecordBefore);
    t = 0;
    // The recording is stopped with B still down, so a lone press goes in and six events become
    // seven.
    Press(kB, 0, t);
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    EXPECT_FALSE(Form().Recording());
    EXPECT_EQ(Words().front(), kPressB);
    EXPECT_EQ(Words().size(), 7u);
    EXPECT_EQ(Stored(0), Words());
}

TEST_F(MacroWindow, InsertPanelCancelPutsTheEventsBack) {
    const std::vector<uint16_t> before = {kPressA, Delay(30), 0x4004};
    Keep({MacroRecord(u"Alpha", before)});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    SelectEvents({1}, 1);
    ASSERT_TRUE(Driver().Click(el::kItemInsert));
    ASSERT_NE(Form().InsertSkin(), nullptr);
    // This driver is used again after the panel was cancelled and reopened, so it relies on the
    // panel's skin being the same object throughout.
    skintest::SkinDriver panel(*Form().InsertSkin());
    EXPECT_TRUE(Form().InsertSkin()->view()->isVisible());
    EXPECT_FALSE(panel.IsEnabled(el::kOk));
    EXPECT_FALSE(Driver().IsEnabled(el::kNew));  // the main panel waits
    ASSERT_TRUE(panel.Click(el::kStartRecord));
    ASSERT_TRUE(Form().Recording());
    EXPECT_EQ(panel.Caption(el::kStartRecord), "STOP");
    uint32_t t = 0;
    Stroke(kB, t, 40);
    // Press, wait and release have joined the three old events before any OK. Cancel therefore has
    // to take them out again, both from the window and from the store's slot.
    EXPECT_EQ(Words().size(), 6u);
    ASSERT_TRUE(panel.Click(el::kCancel));
    EXPECT_FALSE(Form().Recording());
    EXPECT_EQ(Words(), before);
    EXPECT_EQ(Stored(0), before);
    EXPECT_FALSE(Form().InsertSkin()->view()->isVisible());
    EXPECT_TRUE(Driver().IsEnabled(el::kNew));

    // The delay mode inserts the panel's delay after the current event on OK.
    SelectEvents({0}, 0);
    // Used by the menu that the panel's mode button opens, where 3 is the entry for the delay
    // mode.
    popupTag = 3;
    ASSERT_TRUE(Driver().Click(el::kItemInsert));
    ASSERT_TRUE(panel.Click(el::kInsertModeSelect));
    ASSERT_TRUE(Form().InsertDelaySkin()->view()->isVisible());
    Retype(Form().CentreEdit("CenterEditInsertDelay"), "75");
    ASSERT_TRUE(panel.Click(el::kOk));
    // The current row was 0, so the 75 ms wait lands in row 1, ahead of the old 30 ms one, and
    // becomes the current event.
    EXPECT_EQ(Words(), (std::vector<uint16_t>{kPressA, Delay(75), Delay(30), 0x4004}));
    EXPECT_EQ(Form().EventList()->currentRow(), 1);
}

TEST_F(MacroWindow, ATakenNameShowsInFuchsiaAndEnterGoesToItsOwner) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004}), MacroRecord(u"Beta", {kPressB, 0x4005})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Beta", {})));
    ASSERT_EQ(store.selected(), 1);
    ASSERT_TRUE(Driver().Click(el::kNew));  // "Beta" is taken: a macro without a name
    ASSERT_EQ(store.count(), 3);
    ASSERT_EQ(store.selected(), 2);
    QLineEdit* edit = Form().NameEdit();
    edit->clear();
    Type(edit, "Alpha");
    // Checked before Enter, since the colour has to warn while the name is still being typed.
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 255));
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(store.count(), 2);  // the new, unnamed macro went again
    // Enter chose the macro that already has the name. The dropped one was in the last slot, so
    // Alpha and Beta keep slots 0 and 1.
    EXPECT_EQ(store.selected(), 0);
    EXPECT_EQ(store.record(0).name(), u"Alpha");
    EXPECT_EQ(store.record(1).name(), u"Beta");
    EXPECT_NE(edit->palette().color(QPalette::Text), QColor(255, 0, 255));

    // A free name renames the selected macro.
    edit->clear();
    Type(edit, "Gamma");
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(store.record(0).name(), u"Gamma");
    EXPECT_EQ(Form().MacroList()->item(0)->text(), "Gamma");
}

TEST_F(MacroWindow, AMacroWithoutANameButWithEventsIsNeverLost) {
    Keep({MacroRecord(u"", {kPressA, 0x4004}), MacroRecord(u"Beta", {kPressB, 0x4005})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Beta", {})));
    QLineEdit* edit = Form().NameEdit();
    Retype(edit, "Zed");
    ASSERT_TRUE(Driver().Click(el::kNew));  // not into the unnamed slot: it has events
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.record(2).name(), u"Zed");
    EXPECT_EQ(Stored(0), (std::vector<uint16_t>{kPressA, 0x4004}));

    ClickMacroRow(0);
    ASSERT_EQ(store.selected(), 0);
    edit->setFocus();
    // Leaving the name edit can drop an unnamed macro, as the test above shows for one without
    // events. This one has events, so Escape must leave slot 0 as it is.
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(Stored(0), (std::vector<uint16_t>{kPressA, 0x4004}));
}

TEST_F(MacroWindow, DelayEditsAreReadClampedAndKept) {
    Keep({MacroRecord(u"Alpha", {kPressA, Delay(30), 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    // What is typed is read as a number and held within 1 to 16383, so 0 becomes 1 and 20000
    // becomes 16383. Text without a number gives 10, and a unit after the digits is ignored. The
    // order of the rows matters: Escape drops 999, and what remains is the 250 of the row before.
    const struct {
        const char* typed;
        int key;
        uint16_t stored;
    } cases[] = {{"0", Qt::Key_Return, 1},
                 {"20000", Qt::Key_Return, 16383},
                 {"abc", Qt::Key_Return, 10},
                 {"250 ms", Qt::Key_Return, 250},
                 {"999", Qt::Key_Escape, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectEvents({1}, 1);
        EventCommandOn(1, EventCommand::EditDelay);
        ASSERT_TRUE(Form().DelayEdit()->isVisible());
        // The list takes no input while the edit is open, so the row being edited cannot be
        // changed for another by a click.
        EXPECT_FALSE(Form().EventList()->isEnabled());
        Retype(Form().DelayEdit(), c.typed);
        Key(Form().DelayEdit(), c.key);
        EXPECT_FALSE(Form().DelayEdit()->isVisible());
        EXPECT_TRUE(Form().EventList()->isEnabled());
        EXPECT_EQ(Words()[1], Delay(c.stored));
        EXPECT_EQ(Stored(0)[1], Delay(c.stored));
    }
    // Insert Delay Before: 20 ms before the current event, opened for editing.
    SelectEvents({0}, 0);
    ASSERT_TRUE(Driver().Click(el::kInsertDelay));
    EXPECT_TRUE(Form().DelayEdit()->isVisible());
    EXPECT_EQ(Form().DelayEdit()->text(), "20 ms");
    Key(Form().DelayEdit(), Qt::Key_Return);
    // The new wait stands before the press that was current. The 250 further on is what the last
    // cases above left behind.
    EXPECT_EQ(Words(), (std::vector<uint16_t>{Delay(20), kPressA, Delay(250), 0x4004}));
}

TEST_F(MacroWindow, MovingDeletingAndDeletingAll) {
    // Waits of 1 to 5 ms serve as labels: each event is different, so the resulting order can be
    // read off directly.
    Keep({MacroRecord(u"Alpha", {Delay(1), Delay(2), Delay(3), Delay(4), Delay(5)})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    EXPECT_TRUE(Driver().IsEnabled(el::kItemDeleteAll));  // no event needs to be current
    SelectEvents({0}, 0);
    EXPECT_FALSE(Driver().IsEnabled(el::kItemUp));
    ASSERT_TRUE(Driver().Click(el::kItemDown));
    EXPECT_EQ(Words(), (std::vector<uint16_t>{Delay(2), Delay(1), Delay(3), Delay(4), Delay(5)}));
    EXPECT_EQ(Form().EventList()->currentRow(), 1);
    EXPECT_EQ(Stored(0), Words());

    // The list now reads 2, 1, 3, 4, 5. Taking out rows 1 to 3 leaves 2 and 5, and the event that
    // moves up into row 1 becomes the current and sole selected one.
    SelectEvents({1, 2, 3}, 1);
    ASSERT_TRUE(Driver().Click(el::kItemDelete));
    EXPECT_EQ(Words(), (std::vector<uint16_t>{Delay(2), Delay(5)}));
    EXPECT_EQ(Form().EventList()->currentRow(), 1);
    EXPECT_EQ(Form().EventList()->selectedItems().size(), 1);

    answers = {2};
    ASSERT_TRUE(Driver().Click(el::kItemDeleteAll));
    EXPECT_EQ(asked, QStringList{Bracketed(text::DeleteMacroContent)});
    // The declined question must leave both remaining events in place; the confirmed one after it
    // empties the window's list and the store's slot.
    EXPECT_EQ(Words().size(), 2u);
    answers = {1};
    ASSERT_TRUE(Driver().Click(el::kItemDeleteAll));
    EXPECT_TRUE(Words().empty());
    EXPECT_TRUE(Stored(0).empty());
}

// A click that stands for Escape (on el::kMacroSelect3, a right click) returns to the macro chosen
// since the window opened; one that stands for Enter with the name unchanged leaves the chosen
// event for the button under the pointer.
TEST_F(MacroWindow, ClicksThatLeaveTheNameEditKeepTheChoice) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004}),
          MacroRecord(u"Beta", {Delay(1), Delay(2), Delay(3)})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Beta", {})));
    // Beta sits in slot 1 on purpose: a click that fell back to the first macro would show up as 0
    // in the checks below.
    ASSERT_EQ(store.selected(), 1);
    popupTag = -1;  // the macro menu closes without a choice
    ASSERT_TRUE(Driver().Click(el::kMacroSelect3));
    EXPECT_EQ(store.selected(), 1);
    ASSERT_TRUE(Driver().RightClick(el::kTitle));
    EXPECT_EQ(store.selected(), 1);
    EXPECT_EQ(Form().NameEdit()->text(), "Beta");

    // A name typed and then abandoned by a right click goes back to the macro's own.
    Retype(Form().NameEdit(), "Bet");
    ASSERT_TRUE(Driver().RightClick(el::kTitle));
    EXPECT_EQ(Form().NameEdit()->text(), "Beta");
    EXPECT_EQ(store.record(1).name(), u"Beta");

    SelectEvents({2}, 2);
    ASSERT_TRUE(Driver().Click(el::kItemUp));
    // Row 2 moved up one place. Had the click on the button cleared the chosen event first, the
    // order would still be 1, 2, 3.
    EXPECT_EQ(Words(), (std::vector<uint16_t>{Delay(1), Delay(3), Delay(2)}));
    ASSERT_TRUE(Driver().Click(el::kOk));
    ASSERT_EQ(Form().Close(), 1);
    EXPECT_EQ(Form().WorkingRecord().name(), u"Beta");
}

TEST_F(MacroWindow, ImportIsWrittenByOkOnly) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004}), MacroRecord(u"Beta", {kPressB, 0x4005})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    saveFile = QString::fromStdString(config + "alpha.macro");
    ASSERT_TRUE(Driver().Click(el::kExport));
    // The store file as Keep left it, read after the export, which writes a file of its own. It is
    // the measure for what Cancel must leave untouched.
    const std::string before = util::ReadFile(config + "macro.qor", 1 << 20).bytes;
    ASSERT_FALSE(before.empty());

    answers = {1};
    ASSERT_TRUE(Driver().Click(el::kDelete));
    openFile = saveFile;
    ASSERT_TRUE(Driver().Click(el::kImport));
    // Two again, one deleted and one imported, although the store in memory now differs from the
    // file.
    EXPECT_EQ(Form().MacroList()->count(), 2);
    ASSERT_TRUE(Driver().Click(el::kCancel));
    EXPECT_EQ(Form().Close(), 2);
    EXPECT_EQ(util::ReadFile(config + "macro.qor", 1 << 20).bytes,
              before);  // neither change on disk

    // Reopening starts from the two macros on disk, and openFile still names the exported one. Its
    // import makes three, which OK then writes.
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    ASSERT_TRUE(Driver().Click(el::kImport));
    ASSERT_TRUE(Driver().Click(el::kOk));
    (void)Form().Close();
    macro::MacroStore reread(config);
    ASSERT_TRUE(reread.LoadMacroStore(macro::StoreList::Keep));
    EXPECT_EQ(reread.count(), 3);
}

TEST_F(MacroWindow, AnEmptyMacroIsNotOfferedForExport) {
    ASSERT_TRUE(Open(EditorUse::Manager));
    Retype(Form().NameEdit(), "Empty");
    ASSERT_TRUE(Driver().Click(el::kNew));
    ASSERT_EQ(store.selected(), 0);
    EXPECT_FALSE(Driver().IsEnabled(el::kExport));
    // A valid path is given so that an export would succeed if the disabled button acted after
    // all. The missing file then shows that it did not.
    saveFile = QString::fromStdString(config + "empty.macro");
    ASSERT_TRUE(Driver().Click(el::kExport));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(fs::exists(config + "empty.macro"));
    // One recorded key makes it a macro worth a file.
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    uint32_t t = 0;
    Stroke(kA, t);
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    EXPECT_TRUE(Driver().IsEnabled(el::kExport));
    ASSERT_TRUE(Driver().Click(el::kExport));
    EXPECT_EQ(fs::file_size(config + "empty.macro"), macro::kMacroFileSize);
}

// While recording, the lists and edits that take no input are drawn dim.
TEST_F(MacroWindow, ControlsHeldByARecordingLookDisabled) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    // Counts the pixels of a widget's picture that are close to white, with red, green and blue
    // all above 180. Light text yields some, dimmed text none.
    const auto brightText = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int bright = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                bright += c.red() > 180 && c.green() > 180 && c.blue() > 180;
            }
        return bright;
    };
    QWidget* list = Form().MacroList()->viewport();
    // There has to be bright text before the recording, or the zero checked afterwards would prove
    // nothing.
    ASSERT_GT(brightText(list), 0);
    ASSERT_TRUE(Driver().Click(el::kStartRecord));
    ASSERT_TRUE(Form().Recording());
    EXPECT_EQ(brightText(list), 0);
    for (QLineEdit* edit : {Form().NameEdit(), Form().CentreEdit("CenterEditRepeat"),
                            Form().CentreEdit("CenterEditFixedDelay")}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_FALSE(edit->isEnabled());
        const QPalette p = edit->palette();
        const auto lightness = [&](QPalette::ColorGroup g) {
            return p.color(g, QPalette::Text).lightness();
        };
        // Lightness runs from 0 to 255; a gap of more than 30 is asked for, so that a barely
        // visible difference does not pass as dim.
        EXPECT_LT(lightness(QPalette::Disabled), lightness(QPalette::Active) - 30);
    }
}

// The manager's tools carry no text in their pictures; the pointer resting on one tells what
// it does, in the window's language.
TEST_F(MacroWindow, ToolsTellWhatTheyDoInTheWindowsLanguage) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    for (const auto& [element, hint] : {std::pair{el::kNew, Bracketed(text::New)},
                                        {el::kDelete, Bracketed(text::Delete)},
                                        {el::kCopy, Bracketed(text::Copy)},
                                        {el::kImport, Bracketed(text::Import)},
                                        {el::kExport, Bracketed(text::Export)}}) {
        SCOPED_TRACE(element);
        // The pointer leaves the view first, so that each tool is entered afresh and its hint is
        // not left over from the one before.
        Driver().Leave();
        ASSERT_TRUE(Driver().Hover(element));
        EXPECT_TRUE(Form().Skin()->balloon().showing);
        EXPECT_EQ(Form().Skin()->balloon().text, hint);
    }
}

TEST_F(MacroWindow, DeletingAMacroAsksFirst) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004}), MacroRecord(u"Beta", {kPressB, 0x4005})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    answers = {2};
    ASSERT_TRUE(Driver().Click(el::kDelete));
    EXPECT_EQ(store.count(), 2);
    answers = {1};
    ASSERT_TRUE(Driver().Click(el::kDelete));
    // The declined click asked as well, hence two entries. Only the second answer, 1, let the
    // macro go.
    EXPECT_EQ(asked, (QStringList{Bracketed(text::DeleteMacroQuestion),
                                  Bracketed(text::DeleteMacroQuestion)}));
    ASSERT_EQ(store.count(), 1);
    // Beta has moved from slot 1 to slot 0, as the slots close up after a deletion.
    EXPECT_EQ(store.record(0).name(), u"Beta");
    EXPECT_EQ(Form().MacroList()->count(), 1);
}

TEST_F(MacroWindow, ExportAndImportAMacroAndRefuseBadFiles) {
    Keep({MacroRecord(u"Alpha", {kPressA, Delay(30), 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    saveFile = QString::fromStdString(config + "alpha.macro");
    ASSERT_TRUE(Driver().Click(el::kExport));
    ASSERT_EQ(fs::file_size(config + "alpha.macro"), macro::kMacroFileSize);

    openFile = saveFile;
    ASSERT_TRUE(Driver().Click(el::kImport));
    ASSERT_EQ(store.count(), 2);
    // The name Alpha is taken by the macro that was exported, so the import gets a "#1" behind it.
    // It goes into the next slot and becomes the selected macro.
    EXPECT_EQ(store.record(1).name(), u"Alpha#1");
    EXPECT_EQ(Stored(1), Stored(0));
    EXPECT_EQ(store.selected(), 1);

    const struct {
        const char* what;
        size_t size;
        bool spoil;
    } bad[] = {{"short", 100, false}, {"long", 400, false}, {"checksum", 302, true}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        std::vector<char> bytes(c.size, 1);
        if (c.size == 302 && !c.spoil) bytes.assign(302, 0);
        std::ofstream(config + "bad.macro", std::ios::binary).write(bytes.data(), bytes.size());
        openFile = QString::fromStdString(config + "bad.macro");
        // Emptied for each file, so that the one message expected below belongs to this import.
        asked.clear();
        ASSERT_TRUE(Driver().Click(el::kImport));
        // A refused file adds no macro. The single message is the "%1?" text with the file's name
        // filled in.
        EXPECT_EQ(store.count(), 2);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains("bad.macro"));
    }
}

TEST_F(MacroWindow, FileFailuresAreToldInTheWindowsLanguage) {
    lang::StringTable chinese;
    ASSERT_TRUE(chinese.Load(std::string(M412_LANG_DIR) + "/zh-CN.txt"));
    // Set before the first call of Form, which hands `texts` to the window.
    texts = [&chinese](int id) { return QString::fromStdU16String(chinese.Text(id)); };
    Keep({MacroRecord(u"Alpha", {kPressA, Delay(30), 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    std::ofstream(config + "bad.macro") << "no macro";

    const struct {
        const char* button;
        std::string file;
        int text;
    } cases[] = {{el::kExport, config + "no-such-folder/alpha.macro", text::MacroExportFailed},
                 {el::kImport, config + "bad.macro", text::MacroImportFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button uses just one of the two paths. The export fails because its folder does not
        // exist, the import because the file holds a few letters and no macro.
        saveFile = openFile = QString::fromStdString(c.file);
        asked.clear();
        ASSERT_TRUE(Driver().Click(c.button));
        const QString told = texts(c.text);
        ASSERT_FALSE(told.isEmpty());  // the table has the text
        ASSERT_EQ(asked.size(), 1);
        // The message names the file without its folder, hence fileName() and not the whole path.
        EXPECT_EQ(asked[0], told.arg(QFileInfo(QString::fromStdString(c.file)).fileName()));
    }
}

TEST_F(MacroWindow, AFullStoreOffersNoNewMacro) {
    std::vector<KeyRecord> all;
    // The tens and units of `i` become two digits, so 7 gives M07 and 42 gives M42, and the
    // hundred names all differ.
    for (int i = 0; i < 100; ++i)
        all.push_back(MacroRecord(u"M" + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                                      static_cast<char16_t>(u'0' + i % 10),
                                  {kPressA, 0x4004}));
    Keep(all);
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"M00", {})));
    EXPECT_EQ(Form().MacroList()->count(), 100);
    // A hundred macros fill the store. New, Import and Copy would each need another slot, so all
    // three are switched off.
    EXPECT_FALSE(Driver().IsEnabled(el::kNew));
    EXPECT_FALSE(Driver().IsEnabled(el::kImport));
    EXPECT_FALSE(Driver().IsEnabled(el::kCopy));
}

TEST_F(MacroWindow, OkWithoutASelectedMacroSavesButAnswersCancel) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004})});
    // Removed so that finding the file again at the end can only mean that OK wrote it.
    fs::remove(config + "macro.qor");
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Nobody", {})));
    EXPECT_EQ(store.selected(), -1);
    ASSERT_TRUE(Driver().Click(el::kOk));
    // No stored macro is called Nobody, so none is selected and there is none to hand back. The
    // answer is therefore 2, although the store was saved.
    EXPECT_EQ(Form().Close(), 2);
    EXPECT_TRUE(fs::exists(config + "macro.qor"));
}

// The manager's edits keep the focus after the window has closed: Enter and Escape reaching
// them then change nothing (they once chose a macro on the window's released face).
TEST_F(MacroWindow, KeysReachingTheClosedManagerChangeNothing) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004}), MacroRecord(u"Beta", {kPressA, 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    skintest::Type(Form().NameEdit(), "x/y");  // a name begun and left open
    // Closed with no button clicked, which counts as cancel.
    EXPECT_EQ(Form().Close(), 2);
    for (QLineEdit* edit : {Form().NameEdit(), Form().DelayEdit()})
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) skintest::Key(edit, key);
    EXPECT_FALSE(Form().IsOpen());
    EXPECT_EQ(Form().Skin(), nullptr);
}

TEST_F(MacroWindow, SelectingAMacroForAKey) {
    // No macros: nothing is shown, and no dialog stays registered.
    EXPECT_FALSE(Open(EditorUse::Select));
    EXPECT_FALSE(context.IsSkinDialogOpen());
    // Close may also be called when opening failed, and it then answers cancel.
    EXPECT_EQ(Form().Close(), 2);

    Keep({MacroRecord(u"A&B", {kPressA, 0x4004}), MacroRecord(u"Beta", {kPressB, 0x4005})});
    // A key that has a macro opens with it chosen.
    ASSERT_TRUE(Open(EditorUse::Select, MacroRecord(u"Beta", {})));
    EXPECT_EQ(Driver().Caption(el::kMacroSelect), "Beta");
    EXPECT_EQ(store.selected(), 1);
    EXPECT_TRUE(Driver().IsEnabled(el::kRepeatModes4[0]));
    ASSERT_TRUE(Driver().Click(el::kCancel));
    EXPECT_EQ(Form().Close(), 2);

    ASSERT_TRUE(Open(EditorUse::Select));
    popupTag = 0;
    ASSERT_TRUE(Driver().Click(el::kMacroSelect));
    // Qt menus read & as the mark of a shortcut letter, so this name checks that going through the
    // menu neither loses nor doubles it.
    EXPECT_EQ(Driver().Caption(el::kMacroSelect), "A&B");
    ASSERT_TRUE(Driver().Click(el::kRepeatModes4[1]));
    ASSERT_TRUE(Driver().Click(el::kOk));
    ASSERT_EQ(Form().Close(), 1);
    const KeyRecord& chosen = Form().WorkingRecord();
    EXPECT_EQ(chosen.name(), u"A&B");
    EXPECT_EQ(chosen.function().event(0), kPressA);
    EXPECT_TRUE(chosen.function().repeatUntilPressed());
}

TEST_F(MacroWindow, ATypedRepeatCountIsKeptAsTyped) {
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004})});
    // Both ends of a byte's range and a value between them. 0 is a valid count here, while the
    // manager's edit starts at 1.
    for (const auto& [typed, count] : {std::pair{"0", 0}, {"255", 255}, {"12", 12}}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(Open(EditorUse::Select, MacroRecord(u"Alpha", {})));
        ASSERT_TRUE(Driver().Click(el::kRepeatModes4[0]));
        Retype(Form().CentreEdit("CenterEditRepeat"), typed);
        ASSERT_TRUE(Driver().Click(el::kOk));
        ASSERT_EQ(Form().Close(), 1);
        EXPECT_EQ(Form().WorkingRecord().repeatCount(), count);
        // The count is found in two places, the record and its function's parameter, and the two
        // have to agree.
        EXPECT_EQ(Form().WorkingRecord().function().parameter(), count);
    }
}

TEST_F(MacroWindow, KeyCombinationFromTheKeyCatcher) {
    KeyRecord record;
    record.function().setType(macro::kKeyCombination);
    ASSERT_TRUE(Open(EditorUse::Combination, record));
    EXPECT_TRUE(hook);  // the catcher listens
    // Focus is handed over through events, so the queue has to run before the check. The ASSERT
    // ends the test here if the catcher did not get the focus.
    Form().activateWindow();
    Form().KeyCatcher()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Form().KeyCatcher()->hasFocus());
    // Flag 1 marks an extended key. Scan code 0x53 without it is the key on the numeric pad, so
    // the release below carries the flag too.
    EXPECT_TRUE(Press(0x53, 1, 0));  // Delete
    Press(0x53, 1 | kUp, 10);
    EXPECT_EQ(Form().KeyCatcher()->text(), "Delete");
    ASSERT_TRUE(Driver().Click(el::kModifiers[0]));
    ASSERT_TRUE(Driver().Click(el::kModifiers[2]));
    ASSERT_TRUE(Driver().Click(el::kOk));
    ASSERT_EQ(Form().Close(), 1);
    KeyRecord result = Form().WorkingRecord();
    // The modifiers come before the key. The two clicked ones give 0x0100 in place 0 and 0x0400 in
    // place 2, and the caught key follows in place 4.
    EXPECT_EQ(result.function().event(0), 0x0100);
    EXPECT_EQ(result.function().event(2), 0x0400);
    EXPECT_EQ(result.function().event(4), 0x004C);
    EXPECT_EQ(macro::DescribeKeyFunction(EditorUse::Combination, result, names, {}),
              u"Ctrl+Alt+Delete");

    // el::kNone holds the modifiers off; with no key at all OK answers cancel.
    ASSERT_TRUE(Open(EditorUse::Combination, record));
    ASSERT_TRUE(Driver().Click(el::kNone));
    EXPECT_FALSE(Driver().IsEnabled(el::kModifiers[0]));
    ASSERT_TRUE(Driver().Click(el::kOk));
    EXPECT_EQ(Form().Close(), 2);
}

TEST_F(MacroWindow, RepeatedMouseButtonWithItsNumberRanges) {
    KeyRecord record;
    record.function().setType(macro::kMouseRepeat);
    ASSERT_TRUE(Open(EditorUse::MouseRepeat, record));
    QLineEdit* speed = Form().CentreEdit("CenterEditSpeed");
    QLineEdit* times = Form().CentreEdit("CenterEditRepeat");
    EXPECT_EQ(speed->text(), "1");  // 0 is below the range
    Retype(speed, "");
    // An edit left without a number goes to the lowest value of its range, and a number beyond the
    // range to the highest, so 300 becomes 255.
    EXPECT_EQ(speed->text(), "1");
    Retype(speed, "300");
    EXPECT_EQ(speed->text(), "255");
    Retype(times, "0");
    EXPECT_EQ(times->text(), "0");
    Type(times, "x");  // letters never arrive
    EXPECT_EQ(times->text(), "0");
    popupTag = 2;
    ASSERT_TRUE(Driver().Click(el::kButton));
    EXPECT_EQ(Driver().Caption(el::kButton), "MB Click");
    ASSERT_TRUE(Driver().Click(el::kOk));
    ASSERT_EQ(Form().Close(), 1);
    const auto f = Form().WorkingRecord().function();
    // Press, wait, release, wait: 0x6004 is 0x2004 with the release bit 0x4000 added, and the low
    // byte of both waits is the speed of 255. The number of times is kept apart from them, as the
    // parameter.
    EXPECT_EQ(f.event(0), 0x2004);
    EXPECT_EQ(f.event(1), 0xC0FF);
    EXPECT_EQ(f.event(2), 0x6004);
    EXPECT_EQ(f.event(3), 0xC0FF);
    EXPECT_EQ(f.parameter(), 0);

    // In the manager the repeat count starts at 1.
    Keep({MacroRecord(u"Alpha", {kPressA, 0x4004})});
    ASSERT_TRUE(Open(EditorUse::Manager, MacroRecord(u"Alpha", {})));
    times = Form().CentreEdit("CenterEditRepeat");
    Retype(times, "0");
    EXPECT_EQ(times->text(), "1");
}

TEST(MacroListBox, SelectionTint) {
    // One white and one black pixel pin down both ends of the tint. Red goes from 54 to 225, a
    // span of 171 out of 255, which fits a blend that keeps about two thirds of the picture and
    // adds a fixed bluish share.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    ui::macrowin::TintSelected(image);
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(225, 237, 250));
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(54, 66, 78));
}

}  // namespace

namespace census {

// Every element of every use of the macro window, clicked once on a fresh window.
TEST_F(MacroWindow, CensusOfEveryUse) {
    Keep({MacroRecord(u"Alpha", {kPressA, Delay(30), 0x4004}), MacroRecord(u"Beta", {kPressB})});
    // The store file's bytes, written back before each opening, so that a click that deleted or
    // saved something does not carry over to the next.
    const std::string kept = util::ReadFile(config + "macro.qor", 1 << 20).bytes;
    const auto fresh = [&] {
        // The window is closed before its folder is emptied, so it is not open on files that are
        // being replaced.
        if (form && form->IsOpen()) (void)form->Close();
        for (const auto& entry : fs::directory_iterator(config)) fs::remove_all(entry.path());
        std::ofstream(config + "macro.qor", std::ios::binary).write(kept.data(), kept.size());
        // Enough for three confirmed questions in a row; a fourth would be declined by `ask`.
        answers = {1, 1, 1};
        asked.clear();
        popupTag = 1;
        saveFile = QString::fromStdString(config + "out.macro");
        openFile = QString::fromStdString(config + "in.macro");
        // Writes zero bytes, so the file exists but holds no macro. An import then ends in a
        // message, which shows up in `asked` and so in the state text.
        std::ofstream(config + "in.macro", std::ios::binary).write(kept.data(), 0);
    };
    KeyRecord repeat;
    repeat.function().setType(macro::kMouseRepeat);
    KeyRecord combination;
    combination.function().setType(macro::kKeyCombination);
    const struct {
        const char* name;
        EditorUse editorUse;
        KeyRecord record;
        // Elements whose click is expected to change nothing, each with the reason. The reasons
        // hold for a freshly opened window, where for instance the first repeat mode is already
        // chosen.
        std::vector<std::pair<std::string, std::string>> noEffect;
    } uses[] = {
        {"key combination",
         EditorUse::Combination,
         combination,
         {{el::kPlus, "a label between the keys"}}},
        {"repeated mouse button", EditorUse::MouseRepeat, repeat, {}},
        {"repeated key", EditorUse::KeyRepeat, repeat, {}},
        {"macro manager",
         EditorUse::Manager,
         MacroRecord(u"Alpha", {}),
         {{el::kMacroListItemHeight, "only its height counts (the list's rows)"},
          {el::kRecordAfter, "the option is already chosen"},
          {el::kRecordAfterCaption, "its option is already chosen"},
          {el::kDelayModes[0], "the option is already chosen"},
          {el::kDelayModeCaptions[0], "its option is already chosen"},
          {el::kRepeatModes3[0], "the option is already chosen"},
          {el::kRepeatModeCaptions3[0], "its option is already chosen"}}},
        {"select a macro",
         EditorUse::Select,
         MacroRecord(u"Alpha", {}),
         {{el::kRepeatModes4[0], "the option is already chosen"}}},
    };
    for (const auto& use : uses) {
        skintest::RunCensus({.name = use.name,
                             .open = [&]() -> skin::TSkin* {
                                 // Reset before opening, as the window reads the store file and
                                 // the fixture's answers from here on.
                                 fresh();
                                 return Open(use.editorUse, use.record) ? Form().Skin() : nullptr;
                             },
                             .close = [&] { fresh(); },
                             .state = [&] { return StateText(); },
                             .noEffect = use.noEffect});
    }
    // The insert panel over the manager, in its record mode and in its delay mode.
    using Exempt = std::vector<std::pair<std::string, std::string>>;
    const Exempt chosenDelay = {{el::kDelayModes[0], "the option is already chosen"}};
    const Exempt underTheDelayPage = {{el::kDelayModes[0], "covered by the delay page"},
                                      {el::kDelayModes[1], "covered by the delay page"},
                                      {el::kDelayModes[2], "covered by the delay page"}};
    for (const bool delayMode : {false, true}) {
        skintest::RunCensus(
            {.name = delayMode ? "insert panel, delay" : "insert panel, record",
             .open = [&]() -> skin::TSkin* {
                 fresh();
                 if (!Open(EditorUse::Manager, MacroRecord(u"Alpha", {}))) return nullptr;
                 // The panel inserts next to the current event, so a row has to be chosen before
                 // the insert button is clicked.
                 ClickRow(0);
                 if (!Driver().Click(el::kItemInsert) || Form().InsertSkin() == nullptr)
                     return nullptr;
                 if (delayMode) {
                     // The delay page lies on the panel and has no buttons of its own.
                     popupTag = 3;
                     skintest::SkinDriver(*Form().InsertSkin()).Click(el::kInsertModeSelect);
                     // Back to the value that `fresh` sets, so the clicks that follow get the same
                     // menu answer in both modes.
                     popupTag = 1;
                 }
                 // The panel's own skin, not the window's, so the census works on the panel lying
                 // over the manager.
                 return Form().InsertSkin();
             },
             .close = [&] { fresh(); },
             .state = [&] { return StateText(); },
             .noEffect = delayMode ? underTheDelayPage : chosenDelay});
    }
}

}  // namespace census
