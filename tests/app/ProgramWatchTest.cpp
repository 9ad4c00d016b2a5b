// Per-program profile switching through the main form: a linked program's window switches the
// keyboard's profile; unlinked programs, our own windows and windows appearing while the watch
// is paused switch nothing.
#include <unistd.h>

#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "FormRig.h"
#include "app/ProgramWatch.h"
#include "device/ProfileRecord.h"
#include "lang/TextIds.h"
#include "skin/SkinDriver.h"
#include "ui/dialogs/EditDialog.h"
#include "util/Fields.h"

namespace {

// Tells of windows the test makes up, only while it is on (like a real watcher).
struct FakeWatcher final : platform::WindowWatcher {
    bool on = false;
    void SetActive(bool active) override { on = active; }
    [[nodiscard]] bool Active() const override { return on; }
    void Show(uint32_t pid, const std::u16string& exe) {
        if (on && onCreated) onCreated({.pid = pid, .executable = exe, .window = 1});
    }
};

struct Watch : FormRig {
    Watch() {
        makeWindowWatcher = [this] {
            auto made = std::make_unique<FakeWatcher>();
            watcher = made.get();
            return made;
        };
    }
    FakeWatcher* watcher = nullptr;
};

TEST_F(Watch, ALinkedProgramSwitchesTheProfileOthersDoNot) {
    Start();
    ASSERT_NE(watcher, nullptr);
    EXPECT_FALSE(watcher->on);  // no keyboard: nothing is watched
    ASSERT_TRUE(Plug());
    EXPECT_TRUE(watcher->on);
    LinkProgram(2, u"/usr/games/supertuxkart");
    EXPECT_EQ(Keyboard().shownProfile(), 0);

    watcher->Show(4242, u"/usr/bin/gedit");                                        // not linked
    watcher->Show(static_cast<uint32_t>(::getpid()), u"/usr/games/supertuxkart");  // ourselves
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(Keyboard().activeProfile(), 0);

    watcher->Show(4243, u"/USR/GAMES/SuperTuxKart");  // letter case does not matter
    EXPECT_TRUE(RunUntil([this] { return Keyboard().activeProfile() == 2; }, 2000));
    EXPECT_EQ(Keyboard().shownProfile(), 2);

    // While the profile manager is open the watch is paused: the game appears, nothing moves.
    ASSERT_TRUE(Click("Profile Select"));  // back to profile 1 through the menu
    prompter.popupTag = 0;
    ASSERT_TRUE(Click("Profile Select"));
    RunUntil([this] { return Keyboard().shownProfile() == 0; }, 1000);
    prompter.manageProfiles = [&](ui::ProfileManagerData& block) {
        ui::TFormEdit& dialog = form->FormEdit();
        (void)dialog.OpenProfileManager("skin_profile_manager.ini", &block, {});
        EXPECT_FALSE(watcher->on);
        watcher->Show(4244, u"/usr/games/supertuxkart");
        return dialog.CloseDialog();
    };
    ASSERT_TRUE(Click("Profile Management"));
    EXPECT_TRUE(watcher->on);  // back on after the dialog
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(Keyboard().shownProfile(), 0);

    // Unplugged: nothing is watched.
    Unplug();
    EXPECT_FALSE(watcher->on);
}

// An import in the open profile manager stores the links anew; the watch stays off until the
// dialog closes, so the game cannot switch the profiles being edited.
TEST_F(Watch, AnImportInTheProfileManagerKeepsTheWatchOff) {
    const std::u16string game = u"/usr/games/supertuxkart";
    Start();
    ASSERT_TRUE(Plug());
    LinkProgram(2, game);
    const std::string file = config + "profile-one.M412";  // a profile file of the user's
    ASSERT_TRUE(Keyboard().TransferProfileFile(device::ProfileTransfer::Export, 0, file));
    prompter.openFile = QString::fromStdString(file);

    prompter.manageProfiles = [&](ui::ProfileManagerData& block) {
        ui::TFormEdit& dialog = form->FormEdit();
        if (!dialog.OpenProfileManager("skin_profile_manager.ini", &block, {})) return 2;
        EXPECT_TRUE(skintest::SkinDriver(*dialog.Skin()).Click("Import"));
        EXPECT_FALSE(watcher->on);
        watcher->Show(4245, game);
        RunUntil([] { return false; }, 300);
        EXPECT_EQ(Keyboard().activeProfile(), 0);
        return dialog.CloseDialog();
    };
    ASSERT_TRUE(Click("Profile Management"));
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(Keyboard().activeProfile(), 0);

    EXPECT_TRUE(watcher->on);
    watcher->Show(4246, game);
    EXPECT_TRUE(RunUntil([this] { return Keyboard().activeProfile() == 2; }, 2000));
}

// Programs are often chosen through a symbolic link (/usr/games/...), while the watcher names
// the file the link leads to: the link still switches, and stays what the user chose.
TEST_F(Watch, AProgramChosenThroughASymbolicLinkSwitchesTheProfile) {
    const fs::path folder = fs::path(config).parent_path().string() + "-programs";
    fs::remove_all(folder);
    fs::create_directories(folder / "lib");
    std::ofstream(folder / "lib" / "game-bin") << "#!/bin/sh\n";
    std::ofstream(folder / "lib" / "other-bin") << "#!/bin/sh\n";
    fs::create_symlink(folder / "lib" / "game-bin", folder / "game");
    const std::u16string link = (folder / "game").u16string();

    Start();
    ASSERT_TRUE(Plug());
    LinkProgram(3, link);
    watcher->Show(4250, fs::canonical(folder / "lib" / "other-bin").u16string());  // not linked
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(Keyboard().activeProfile(), 0);

    watcher->Show(4251, fs::canonical(folder / "lib" / "game-bin").u16string());
    EXPECT_TRUE(RunUntil([this] { return Keyboard().activeProfile() == 3; }, 2000));
    EXPECT_EQ(device::ProgramLinkPath(Keyboard().programLinks()[3]), link);
    fs::remove_all(folder);
}

// What the game-profile manager keeps with OK is kept: a name shows in the main window at
// once, in every language, and both name and link outlive the main window closed with its X
// (which forgets unapplied page edits); the link switches without the main window's Apply.
TEST_F(Watch, TheManagersOkKeepsNamesAndLinks) {
    const std::u16string game = u"/usr/games/supertuxkart";
    for (const char* locale : {"en_US", "zh_CN", "zh_TW"}) {
        SCOPED_TRACE(locale);
        if (keyboard != nullptr) bus.unplug(*keyboard);
        End();
        fs::remove_all(config);
        Start({}, locale);
        ASSERT_TRUE(Plug());
        const QString profile1 = form->GetText(text::Profile) + "1";
        EXPECT_EQ(Caption("Profile Select"), profile1);
        prompter.manageProfiles = [&](ui::ProfileManagerData& block) {
            ui::TFormEdit& dialog = form->FormEdit();
            if (!dialog.OpenProfileManager("skin_profile_manager.ini", &block, {})) return 2;
            skintest::SkinDriver driver(*dialog.Skin());
            EXPECT_TRUE(driver.Click("Profile3"));
            auto* nameEdit = dialog.findChild<QLineEdit*>("TntEditName");
            auto* path = dialog.findChild<QLineEdit*>("TntEditExeName");
            skintest::MouseClick(nameEdit, nameEdit->rect().center());
            skintest::Key(nameEdit, Qt::Key_A, Qt::ControlModifier);
            skintest::Type(nameEdit, "R&D");
            skintest::Key(nameEdit, Qt::Key_Return);
            skintest::MouseClick(path, path->rect().center());
            skintest::Type(path, QString::fromStdU16String(game));
            skintest::Key(path, Qt::Key_Return);
            EXPECT_TRUE(driver.Click("Ok"));
            return dialog.CloseDialog();
        };
        ASSERT_TRUE(Click("Profile Management"));
        prompter.manageProfiles = nullptr;
        EXPECT_EQ(Caption("Profile Select"), "R&D");  // the profile chosen in the manager
        const QList<QAction*> items = form->Window().ProfileMenu().actions();
        ASSERT_GE(items.size(), 3);
        EXPECT_EQ(items[0]->text(), profile1);
        EXPECT_EQ(items[2]->text(), "R&&D");  // menu-escaped: shows as typed

        ASSERT_TRUE(Click("Exit"));  // the X: page edits are forgotten, the files read again
        watcher->Show(4260, game);
        ASSERT_TRUE(RunUntil([this] { return Keyboard().activeProfile() == 2; }, 2000));
        uint8_t* link = nullptr;
        EXPECT_EQ(Keyboard().GetProfileRecord(2, link)->nameText(), u"R&D");  // read anew
    }
}

}  // namespace
