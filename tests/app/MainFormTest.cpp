// The main form against the simulated keyboard in virtual time, offscreen: start-up, tray,
// plug and unplug, the messages it answers, languages, captions and the skin's buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "FormRig.h"
#include "app/FunctionMenu.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/MessageWindow.h"
#include "app/Prompter.h"
#include "app/SingleInstance.h"
#include "app/Tray.h"
#include "device/ClassDevice.h"
#include "lang/StringTable.h"
#include "lang/TextIds.h"
#include "platform/Desktop.h"
#include "platform/linux/LinuxHidBus.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "util/Files.h"
#include "util/IniFile.h"
#include "util/Text.h"

namespace {

using MainForm = FormRig;

// Walks one session through plug, hide, unplug and plug again. The window and the tray icon are
// checked after each step, because the icon follows the keyboard while the window also follows
// what the user last did.
TEST_F(MainForm, FollowsTheKeyboardFromTheTray) {
    app::TForm1& f = Start();
    ASSERT_TRUE(f.InitDone());
    EXPECT_TRUE(f.Ready());
    EXPECT_FALSE(f.Window().isVisible());
    EXPECT_TRUE(f.TrayIcon().Visible());
    EXPECT_TRUE(f.TrayIcon().ShowsUnplugged());
    EXPECT_FALSE(f.TrayIcon().Config().isEnabled());
    EXPECT_FALSE(f.TrayIcon().CheckUpdate().isVisible());
    EXPECT_TRUE(f.LightSyncTimerRunning());

    ASSERT_TRUE(Plug());
    EXPECT_TRUE(f.Window().isVisible());
    EXPECT_FALSE(f.TrayIcon().ShowsUnplugged());
    EXPECT_TRUE(f.TrayIcon().Config().isEnabled());
    EXPECT_EQ(Caption("Device Caption"), QString::fromStdString(Keyboard().GetModelName()));

    // The close button and "Exit" only hide the window; the program goes on.
    ASSERT_TRUE(Click("Exit"));
    EXPECT_FALSE(f.Window().isVisible());
    EXPECT_FALSE(f.terminating());
    // The tray's own command brings back the window that "Exit" has just hidden.
    f.ConfigClick();
    EXPECT_TRUE(f.Window().isVisible());

    Unplug();
    EXPECT_FALSE(f.Window().isVisible());
    EXPECT_TRUE(f.TrayIcon().ShowsUnplugged());
    EXPECT_FALSE(f.TrayIcon().Config().isEnabled());
    f.TrayDoubleClick();  // no keyboard: nothing to show
    EXPECT_FALSE(f.Window().isVisible());

    // Back again: only the first keyboard of the session opens the window by itself.
    ASSERT_TRUE(Plug());
    EXPECT_FALSE(f.Window().isVisible());
    f.TrayDoubleClick();
    EXPECT_TRUE(f.Window().isVisible());

    // Unlike the skin's "Exit" button, the tray's exit command does end the program.
    f.ExitClick();
    EXPECT_TRUE(f.terminating());
}

// An unattended run (--shots) has nobody to click: its messages never wait for one.
TEST_F(MainForm, AnUnattendedRunNeverWaitsForAClick) {
    // Chosen before Start so that the message goes through the program's own prompter and not the
    // rig's recording one, which would never open a window.
    programPrompter = true;
    app::CommandLine line;
    line.shotsDir = config + "shots";
    line.hide = true;
    app::TForm1& f = Start(line);
    bool waited = false;
    // Queued before the question is asked: if Ask did wait, this would fire inside its event loop,
    // note the open window and click it away, so a failure is reported and the test does not hang.
    QTimer::singleShot(1000, &f, [&] {
        waited = f.FormHint().isVisible();
        if (waited) (void)skintest::SkinDriver(*f.FormHint().Skin()).Click("Ok");
    });
    // With nobody to answer, the question counts as declined, which is 2.
    EXPECT_EQ(program->Questions().Ask("skin_message_hint.ini", "Nobody reads this", "M412", {}),
              2);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(skins.IsSkinDialogOpen());
}

// With hide set, plugging in the first keyboard no longer opens the window, though the tray icon
// still follows it. A second start of the program, which posts UM_SHOWINSTANCE, does open it.
TEST_F(MainForm, HideKeepsTheWindowInTheTray) {
    app::CommandLine line;
    line.hide = true;
    app::TForm1& f = Start(line);
    ASSERT_TRUE(Plug());
    EXPECT_FALSE(f.Window().isVisible());
    EXPECT_FALSE(f.TrayIcon().ShowsUnplugged());
    Post(app::UM_SHOWINSTANCE, app::kInstanceCode, app::kInstanceGuard);
    EXPECT_TRUE(f.Window().isVisible());
}

// The refused messages are wrong in one respect each, so a check that is dropped shows up by
// itself. The correct form of each kind follows its refusals, except for showing the window, which
// HideKeepsTheWindowInTheTray covers.
TEST_F(MainForm, MessagesWithWrongGuardsOrHandlesChangeNothing) {
    app::CommandLine line;
    line.hide = true;
    app::TForm1& f = Start(line);
    ASSERT_TRUE(Plug());
    const uintptr_t handle = f.ApplicationHandle();

    // A right code with a guard one too high, then a wrong code with the right guard: both values
    // have to match.
    Post(app::UM_SHOWINSTANCE, app::kInstanceCode, app::kInstanceGuard + 1);
    Post(app::UM_SHOWINSTANCE, 0x1234, app::kInstanceGuard);
    EXPECT_FALSE(f.Window().isVisible());
    // The same pair of tests for closing. Neither message may end the program nor mark the data
    // for deletion.
    Post(app::UM_CLOSEINSTANCE, app::kInstanceDeleteCode, 0);
    Post(app::UM_CLOSEINSTANCE, 7, app::kInstanceGuard);
    EXPECT_FALSE(f.terminating());
    EXPECT_FALSE(f.WipesDataOnExit());

    Post(app::UM_SELECTPROFILE, 0x0003, handle + 1);  // profile 3, device 0, foreign handle
    // The low byte is the profile and the next byte the device, so 0x0103 asks for profile 3 on
    // device 1.
    Post(app::UM_SELECTPROFILE, 0x0103, handle);      // device 1 does not exist
    Post(app::UM_SELECTPROFILE, 0x0005, handle);      // no profile 5
    // The condition is never true, so this simply lets 200 ms pass; a message accepted by mistake
    // would have time to change the profile.
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(Keyboard().shownProfile(), 0);
    Post(app::UM_SELECTPROFILE, 0x0003, handle);
    // The switch is not finished when Post returns, so the test waits for the active profile
    // before it looks at the shown one.
    RunUntil([this] { return Keyboard().activeProfile() == 3; }, 1000);
    EXPECT_EQ(Keyboard().shownProfile(), 3);

    // A key with a text: typed only for this program's handle, a pressed key and no profile key.
    int keyIndex = 0;
    uint8_t* text = Keyboard().GetKeyText(1, keyIndex, Keyboard().activeProfile());
    ASSERT_NE(text, nullptr);
    // Writes straight into the key's own text buffer, so no dialog or store is needed before the
    // key can type it.
    macro::WriteUtf16(text, 520, 520, u"gg 好");
    Post(app::UM_KEYACTION, 0xC1, handle + 1);
    // 0x41 is 0xC1 without bit 7, the mark of a pressed key.
    Post(app::UM_KEYACTION, 0x41, handle);  // released
    Post(app::UM_KEYACTION, 0xF1, handle);
    EXPECT_TRUE(desktop.typed.empty());
    Post(app::UM_KEYACTION, 0xC1, handle);
    ASSERT_EQ(desktop.typed.size(), 1u);
    EXPECT_EQ(desktop.typed[0], u"gg 好");

    // With one of our own windows in front, the focused edit gets the text itself.
    QLineEdit edit;
    edit.show();
    // Offscreen there is no window manager to activate the edit, and the program has to see one of
    // its own windows in front.
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    // The emoji takes two UTF-16 units, so this text of three characters is four units long and
    // must not be split on its way into the edit.
    macro::WriteUtf16(text, 520, 520, u"a😀b");
    Post(app::UM_KEYACTION, 0xC1, handle);
    // Lets pending events reach the edit before its text is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), QString::fromUtf8("a😀b"));
    // Still the one entry from before: the text went into the edit and not through the desktop as
    // well.
    EXPECT_EQ(desktop.typed.size(), 1u);

    // The delete code does two things, ending the program and marking the user's data for removal.
    Post(app::UM_CLOSEINSTANCE, app::kInstanceDeleteCode, app::kInstanceGuard);
    EXPECT_TRUE(f.terminating());
    EXPECT_TRUE(f.WipesDataOnExit());
}

TEST_F(MainForm, DeleteUserDataLeavesNoFolderBehind) {
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    f.SetLanguage(1);  // writes config_main.ini
    ASSERT_TRUE(fs::exists(config + "config_main.ini"));
    ASSERT_TRUE(fs::exists(config + "macro.qor"));
    // This only sets the mark; the folder goes when End shuts the program down, after the program
    // has done its own last work in it.
    f.WipeDataOnExit();
    End();
    EXPECT_FALSE(fs::exists(config));
}

// A folder where the active profile's file belongs: the keyboard comes up on defaults, the
// user hears of it once however often the profiles are read, and the folder stays.
TEST_F(MainForm, AFolderInTheActiveProfilesPlaceIsToldOnce) {
    // Created before Start, so that the folder is already there when the profiles are first read.
    fs::create_directories(config + "Default1.M412");
    Start();
    ASSERT_TRUE(Plug());
    ASSERT_TRUE(Click("Reset"));  // reads the profiles again
    Unplug();
    ASSERT_TRUE(Plug());
    // Two plugs and one Reset have read the profiles by now, yet the question was asked once.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked[0].contains(QStringLiteral("Default1.M412")));
    EXPECT_TRUE(prompter.asked[0].contains(QStringLiteral("could not be read")));
    EXPECT_FALSE(prompter.asked[0].contains(QStringLiteral("replaced")));
    EXPECT_TRUE(fs::is_directory(config + "Default1.M412"));
}

TEST_F(MainForm, LanguagesFollowTheChoiceAndTheSystem) {
    {
        app::TForm1& f = Start();
        ASSERT_TRUE(Plug());
        EXPECT_EQ(f.GetText(-1), "[???]");
        EXPECT_EQ(f.GetText(lang::kTextCount), QString("[%1]").arg(lang::kTextCount));
        EXPECT_EQ(Caption("Language"), "ENGLISH");
        EXPECT_EQ(Caption("Profile Select"), "PROFILE1");

        f.SetLanguage(-1);  // the choice it has: nothing is written
        // The missing file proves that keeping the language does not count as a choice to be
        // saved.
        EXPECT_FALSE(fs::exists(config + "config_main.ini"));

        f.SetLanguage(1);
        EXPECT_EQ(Caption("Language"), QString::fromUtf8("中文(简体)"));
        EXPECT_EQ(Caption("Page1"), f.GetText(Keyboard().PageCaptionId(0)));
        EXPECT_NE(Caption("Page1"), "Performance");
        // Menu positions count from 0 and the profile numbers shown to the user from 1.
        EXPECT_EQ(f.Window().ProfileMenu().actions()[0]->text(), f.GetText(text::Profile) + "1");
        EXPECT_EQ(f.TrayIcon().Exit().text(), f.GetText(text::Exit));
        EXPECT_EQ(util::IniFile(config + "config_main.ini").readString("Setting", "Language", ""),
                  "1");
    }
    // The first program must be gone before the setting is changed behind its back; the second one
    // then reads the file at start.
    End();
    // 7 is no language: the system's is used, and Chinese of Singapore reads Traditional.
    ASSERT_TRUE(util::IniFile(config + "config_main.ini").write("Setting", "Language", "7"));
    app::TForm1& f = Start({}, "zh_SG");
    EXPECT_EQ(f.Language().CurrentTable(), 2);
    EXPECT_EQ(Caption("Language"), QString::fromUtf8("中文(繁體)"));
}

// Each row pairs the state of the access rule with the text the user should see. The rule's name
// appears only while the rule is not installed, since only then has the user something to install.
TEST_F(MainForm, AKeyboardThisUserMayNotOpenIsToldInTheWindowsLanguage) {
    app::TForm1& f = Start({}, "zh_TW");
    const QString rule = platform::LinuxHidBus::kRuleName;
    const struct {
        bool ruleInstalled;
        int text;
        bool namesRule;
    } cases[] = {{false, text::AccessDenied, true}, {true, text::AccessDeniedRuleInstalled, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ruleInstalled);
        // Questions pile up in the prompter, so it is emptied for the count of one to hold in the
        // second round too.
        prompter.asked.clear();
        f.ShowAccessDenied(c.ruleInstalled);
        const QString told = f.GetText(c.text);
        // A missing text would come back as a bracketed placeholder and would match itself in the
        // comparison below, so that is excluded first.
        ASSERT_FALSE(told.startsWith('['));  // the table has the text
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0], c.namesRule ? told.arg(rule) : told);
    }
}

TEST_F(MainForm, AWaylandSessionSaysWhereTypedTextGoes) {
    // Set before Start, because the menu captions are made while the form starts.
    x11OnlyTyping = true;
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    // Looks the item up by object name, as its caption changes with the language. A missing item
    // gives an empty string, which fails the comparison.
    const auto textChoice = [&f] {
        for (QAction* action : f.Window().Functions().Menu().actions())
            if (action->objectName() == "AssignString") return action->text();
        return QString();
    };
    constexpr int kAssignStringCaption = 101;
    EXPECT_EQ(textChoice(), f.GetText(kAssignStringCaption) + " (X11 windows only)");
    f.SetLanguage(2);  // follows the language
    EXPECT_EQ(textChoice(),
              f.GetText(kAssignStringCaption) + QString::fromUtf8("（僅限 X11 視窗）"));
}

TEST_F(MainForm, DemoShowsAVirtualDevice) {
    app::CommandLine line;
    line.demo = true;
    app::TForm1& f = Start(line);
    // Nothing is plugged in here; the virtual device has to bring up the window by itself within
    // half a second.
    RunUntil([&f] { return f.Window().isVisible(); }, 500);
    EXPECT_TRUE(f.Window().isVisible());
    EXPECT_TRUE(Caption("SW/FW Version").startsWith("DEMO-SW: "));
    EXPECT_TRUE(Caption("SW/FW Version").endsWith("FW: (Virtual Device)"));
    EXPECT_TRUE(Caption("SW Version").startsWith("DEMO\n"));
}

TEST_F(MainForm, CaptionsTabsAndButtonsOfOneKeyboard) {
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    // With a single keyboard there is no other device to page to or pick.
    for (const char* element : {"Prev Device Page", "Next Device Page", "Device Select Popup"})
        EXPECT_FALSE(f.Window().MainSkin()->IsEnabled(element)) << element;
    EXPECT_TRUE(f.Window().MainSkin()->IsEnabled("Light Sync"));
    EXPECT_EQ(Caption("HW Version"),
              "FW: " + QString::fromStdString(util::FormatVersionNumber(
                           static_cast<uint16_t>(Keyboard().firmwareVersion()))));
    // Three pages, three tabs: light sync has its own button, no tab without a page.
    EXPECT_EQ(Caption("Page1"), "Performance");
    EXPECT_EQ(Caption("Page3"), "Assignment");
    // The skin may lack the fourth tab altogether or carry it hidden; both count as no tab.
    const skin::TSkinButton* fourth = f.Window().MainSkin()->FindButton("Page4");
    EXPECT_TRUE(fourth == nullptr || !fourth->Visible);
    for (const skin::TSkinButton& b : f.Window().MainSkin()->elements())
        EXPECT_FALSE(b.Visible && b.Caption == "[???]") << b.Name;
    // Every window leaves its title to the desktop: the product name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Vextrion M412-TQX");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w->windowTitle().isEmpty()) << w->objectName().toStdString();
    ASSERT_TRUE(Click("Page2"));
    EXPECT_TRUE(f.Window().MainSkin()->IsDown("Page2"));
    EXPECT_FALSE(f.Window().MainSkin()->IsDown("Page1"));
    EXPECT_EQ(Caption("Page Caption"), "Backlight");

    // The language menu picks the language by the item's tag.
    prompter.popupTag = 2;
    ASSERT_TRUE(Click("Language"));
    EXPECT_EQ(f.Language().CurrentTable(), 2);
    ASSERT_EQ(prompter.popups.size(), 1u);
    // One entry for each language, whose tags are the table numbers that SetLanguage takes.
    EXPECT_EQ(prompter.popups[0].size(), 3);

    // The profile menu selects the profile.
    prompter.popupTag = 4;
    ASSERT_TRUE(Click("Profile Select"));
    // The item's tag is the profile's index counted from 0, so 4 is the fifth entry of the menu.
    EXPECT_EQ(Keyboard().shownProfile(), 4);
    EXPECT_EQ(Caption("Profile Select"), f.Window().ProfileName(4));
    EXPECT_EQ(f.Window().ProfileMenu().defaultAction(), f.Window().ProfileMenu().actions()[4]);
}

// Every element that carries a text gets it from the table of its window.
TEST_F(MainForm, ElementsCarryTheirTexts) {
    Start();
    ASSERT_TRUE(Plug());
    const std::pair<const char*, const char*> expected[] = {
        {"Ok", "OK"},
        {"Apply", "SAVE"},
        {"Cancel", "CANCEL"},
        {"Reset", "RESET"},
        {"Import", "Import"},
        {"Export", "Export"},
        {"RESET DEFAULT", "Default"},
        {"Light Sync", "LIGHTING SYNCHRONIZATION"},
        {"Profile Management", "GAME PROFILE MANAGEMENT"},
        {"Update Button", "UPDATE"},
        {"Web", "www.vextrion.com"},
    };
    for (const auto& [element, caption] : expected) EXPECT_EQ(Caption(element), caption) << element;
}

// The buttons along the bottom: which keep the edits and which leave the window open.
TEST_F(MainForm, BottomButtonsKeepOrDropEditsAndStayOrClose) {
    // Four buttons, two questions: does the edited name survive, and is the window still there.
    // The rows share one form, so a kept name is the starting point of the next row.
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    // Asks the keyboard for the record every time and keeps no pointer, as a button that drops
    // edits may bring in the stored profile again.
    const auto shownName = [this] {
        uint8_t* link = nullptr;
        return Keyboard().GetProfileRecord(Keyboard().shownProfile(), link)->nameText();
    };
    const struct {
        const char* button;
        bool keeps, staysOpen;
    } cases[] = {{"Apply", true, true},
                 {"Reset", false, true},
                 {"Ok", true, false},
                 {"Cancel", false, false}};
    for (const auto& c : cases) {
        // Ok and Cancel hide the window, so each row opens it again first; where it is already
        // open this changes nothing.
        f.ConfigClick();
        ASSERT_TRUE(f.Window().isVisible()) << c.button;
        // Read inside the loop: after Apply the name is "Edited by Apply", and Reset has to come
        // back to exactly that, not to the name from start-up.
        const std::u16string before = shownName();
        const std::u16string edited = u"Edited by " + QString(c.button).toStdU16String();
        uint8_t* link = nullptr;
        Keyboard().GetProfileRecord(Keyboard().shownProfile(), link)->setName(edited);
        ASSERT_TRUE(Click(c.button)) << c.button;
        // Gives the work started by the button 300 ms of virtual time before the outcome is
        // judged.
        RunUntil([] { return false; }, 300);
        EXPECT_EQ(shownName(), c.keeps ? edited : before) << c.button;
        EXPECT_EQ(f.Window().isVisible(), c.staysOpen) << c.button;
    }
    EXPECT_FALSE(f.terminating());
}

TEST_F(MainForm, ResetDefaultOnlyOnOk) {
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    uint8_t* link = nullptr;
    device::ProfileRecord* record = Keyboard().GetProfileRecord(Keyboard().shownProfile(), link);
    ASSERT_NE(record, nullptr);
    record->setName(u"Mine");
    // A copy by value; record points at the live profile and would follow any change made to it.
    const auto before = *record;

    // 2 is the refusal and 1 the consent, as with the message window's own results.
    prompter.answers = {2};
    ASSERT_TRUE(Click("RESET DEFAULT"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0], f.GetText(text::ResetProfileQuestion));
    EXPECT_EQ(record->name, before.name);

    prompter.answers = {1};
    ASSERT_TRUE(Click("RESET DEFAULT"));
    EXPECT_NE(Keyboard().GetProfileRecord(Keyboard().shownProfile(), link)->nameText(), u"Mine");
}

// The name is changed without being stored, so an export that did write into the store would alter
// the file's bytes and be noticed.
TEST_F(MainForm, ExportAndImportRefuseTheProfileStore) {
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    const int shown = Keyboard().shownProfile();
    uint8_t* link = nullptr;
    device::ProfileRecord* record = Keyboard().GetProfileRecord(shown, link);
    record->setName(u"Exported");

    // The store's own files are never a target nor a source.
    const QString store = QString::fromStdString(config);
    for (const QString& file : QDir(store).entryList(QDir::Files)) {
        if (!file.endsWith(QString::fromStdString(Keyboard().ProfileFileExtension()))) continue;
        // The file is read inside a lambda so that it is closed again before the export could
        // touch it.
        const QByteArray before = [&] {
            QFile stored(store + file);
            return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
        }();
        prompter.saveFile = store + file;
        f.Window().ExportProfile(shown);
        QFile after(store + file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before) << file.toStdString();
    }

    // This folder lies below the store, yet it is allowed: the refusal concerns the profile files
    // directly in the store.
    const QString outside =
        store + "outside/exported" + QString::fromStdString(Keyboard().ProfileFileExtension());
    QDir().mkpath(store + "outside");
    prompter.saveFile = outside;
    ASSERT_TRUE(Click("Export"));
    ASSERT_TRUE(QFile::exists(outside));

    // Overwrites the name first, so that finding "Exported" again can only come from the imported
    // file.
    record->setName(u"Changed");
    prompter.openFile = outside;
    ASSERT_TRUE(Click("Import"));
    EXPECT_EQ(Keyboard().GetProfileRecord(shown, link)->nameText(), u"Exported");
}

TEST_F(MainForm, ProfileNamesShowTheirAmpersand) {
    // A language whose profile word holds an ampersand.
    const fs::path folder = fs::path(config).parent_path().string() + "-program";
    // A sibling of the settings folder, named after it, so it neither mixes with the user's files
    // nor with the real program folder.
    fs::remove_all(folder);
    fs::create_directories(folder / "lang");
    for (const char* table : {"en.txt", "zh-CN.txt", "zh-TW.txt"}) {
        QFile in(QString::fromStdString(util::GetProgramFolder() + "lang/" + table));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        // A text's id is its line number in the table, so replacing this one line changes one
        // text. The closing space separates the word from the number that is appended: "R&D " and
        // 1 give "R&D 1".
        if (std::string(table) == "en.txt") lines[text::Profile] = "R&D ";
        QFile out(QString::fromStdString((folder / "lang" / table).string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
    }
    // Must be set before Start, which loads the language tables; the slash is there because names
    // are appended to it.
    programFolder = folder.string() + "/";
    app::TForm1& f = Start();
    ASSERT_TRUE(Plug());
    // A single ampersand in a menu text marks the shortcut letter and vanishes, so the menu needs
    // it doubled. The icon text and the skin's caption show the plain form.
    EXPECT_EQ(f.Window().ProfileMenu().actions()[0]->text(), "R&&D 1");
    EXPECT_EQ(f.Window().ProfileMenu().actions()[0]->iconText(), "R&D 1");
    EXPECT_EQ(Caption("Profile Select"), "R&D 1");
    // The program is ended before the folder it was started from is removed.
    End();
    fs::remove_all(folder);
}

}  // namespace
