// The main form against the simulated keyboard in virtual time, offscreen, with its questions
// answered from a script: the rig of the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "FakeSystem.h"
#include "VirtualTime.h"
#include "app/Assemble.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "app/Tray.h"
#include "device/ClassDevice.h"
#include "macro/KeyRecord.h"
#include "platform/Desktop.h"
#include "platform/WindowWatcher.h"
#include "platform/linux/ScanCodes.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "skin/TestProbe.h"
#include "ui/dialogs/ProfileManagerData.h"
#include "util/Fields.h"
#include "util/Files.h"

namespace {

namespace fs = std::filesystem;

// Answers the form's questions from a script and remembers what it was asked.
struct ScriptPrompter final : app::Prompter {
    std::deque<int> answers;  // message window results; 2 when none is left
    QString saveFile, openFile;
    int popupTag = -1;  // the menu item (by tag) a popup answers; -1 closes it
    std::vector<QString> asked, notices;
    std::vector<QString> openFilters;  // every open dialog's filter list, in order
    std::vector<QStringList> popups;   // the captions of every menu shown

    int Ask(const std::string&, const QString& message, const QString&, const QString&) override {
        asked.push_back(message);
        if (answers.empty()) return 2;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Notice(const QString& text) override { notices.push_back(text); }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override {
        ++dialogs;
        return saveFile;
    }
    QString ChooseOpenFile(const QString& filter, const QString&) override {
        ++dialogs;
        openFilters.push_back(filter);
        return openFile;
    }
    QAction* Popup(QMenu& menu, const QPoint&) override {
        QStringList captions;
        for (QAction* action : menu.actions()) captions << action->text();
        popups.push_back(captions);
        popupMenus.push_back(&menu);
        return Find(menu);
    }
    // The visible leaf item of `popupTag`, in submenus too.
    QAction* Find(QMenu& menu) const {
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            if (action->menu() != nullptr) {
                if (QAction* inner = Find(*action->menu())) return inner;
            } else if (action->data().toInt() == popupTag) {
                return action;
            }
        }
        return nullptr;
    }
    int EditText(const std::string& skinFile, const QString& title, const QString&, const QString&,
                 QString& text) override {
        edits.push_back({skinFile, title, text});
        if (!editAnswer) return 2;
        text = *editAnswer;
        return 1;
    }
    struct Edit {
        std::string skin;
        QString title, opening;
    };
    int EditMacro(const std::string& skinFile, macro::EditorUse use,
                  macro::KeyRecord& record) override {
        macroWindows.push_back({skinFile, use});
        return macroWindow ? macroWindow(skinFile, use, record) : 2;
    }
    int ManageProfiles(ui::ProfileManagerData& block, const QRect&) override {
        ++dialogs;
        return manageProfiles ? manageProfiles(block) : 2;
    }
    // Works the profile manager while it is "modal"; none: cancel.
    std::function<int(ui::ProfileManagerData&)> manageProfiles;
    int EditLightSync(device::LightSyncRecord& record) override {
        ++dialogs;
        return editLightSync ? editLightSync(record) : 2;
    }
    std::function<int(device::LightSyncRecord&)> editLightSync;
    int ShowUpdates(ui::UpdateStart start) override {
        ++dialogs;
        return showUpdates ? showUpdates(start) : 2;
    }
    std::function<int(ui::UpdateStart)> showUpdates;
    std::vector<std::pair<std::string, macro::EditorUse>> macroWindows;
    // Works the macro window while it is "modal"; none: cancel.
    std::function<int(const std::string&, macro::EditorUse, macro::KeyRecord&)> macroWindow;
    std::vector<Edit> edits;
    std::optional<QString> editAnswer;  // the text the text dialog answers; none: cancel
    std::vector<QMenu*> popupMenus;
    int dialogs = 0;  // file choosers and the manager, light-sync and update windows opened
};

struct RecordingDesktop final : platform::Desktop {
    std::vector<std::u16string> typed, opened;
    bool typeText(const std::u16string& text) override {
        typed.push_back(text);
        return true;
    }
    bool open(const std::u16string& path) override {
        opened.push_back(path);
        return true;
    }
};

struct FormRig : ::testing::Test {
    FormRig() : application(argc, argv) {
        config = (fs::temp_directory_path() /
                  ("m412-form-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                     .string() +
                 "/";
        fs::remove_all(config);
        probe.foreground = [](const QWidget*) { return true; };
        system.keys = platform::HookKeyFromX11;  // the X server's key codes, as tests send them
    }
    ~FormRig() override {
        End();
        fs::remove_all(config);
    }

    app::TForm1& Start(app::CommandLine line = {}, const std::string& locale = "en_US") {
        const std::string build = util::GetProgramFolder();
        program = app::Assemble({
            .loop = loop,
            .bus = bus,
            .system = system,
            .desktop = &desktop,
            .prompter = programPrompter            ? nullptr
                        : otherPrompter != nullptr ? otherPrompter
                                                   : &prompter,
            .skins = &skins,
            .folders = {.skins = build + "skins/",
                        .data = programFolder.empty() ? build : programFolder,
                        .config = config},
            .line = std::move(line),
            .systemLocale = locale,
            .x11OnlyTyping = x11OnlyTyping,
            .makeWindowWatcher = makeWindowWatcher,
        });
        form = &program->Form();
        (void)program->Start();
        return *form;
    }
    // Ends the program as its process would.
    void End() {
        form = nullptr;
        program.reset();
    }
    // Runs virtual time (and Qt's posted events) until `done` or `ms` passed.
    bool RunUntil(const std::function<bool()>& done, uint32_t ms = 2000) {
        return testing_support::RunUntil(loop, done, ms);
    }
    bool Plug() {
        if (keyboard == nullptr) keyboard = &bus.addKeyboard();
        bus.plug(*keyboard);
        return RunUntil([this] { return form->Devices().AnyReady(); });
    }
    void Unplug() {
        bus.unplug(*keyboard);
        RunUntil([this] { return !form->TrayIcon().Config().isEnabled(); });
    }
    QString Caption(const char* element) const {
        return skintest::SkinDriver(*form->Window().MainSkin()).Caption(element);
    }
    bool Click(const char* element) {
        return skintest::SkinDriver(*form->Window().MainSkin()).Click(element);
    }
    device::TClassDevice& Keyboard() const { return *form->Devices().At(0); }
    // Links `path` to profile `n` in the game-profile manager, confirms it and stores the
    // profiles (the links count once stored).
    void LinkProgram(int n, const std::u16string& path) {
        prompter.manageProfiles = [&](ui::ProfileManagerData& block) {
            util::WriteUtf16(block.link(n), ui::ProfileManagerData::kPathChars,
                             ui::ProfileManagerData::kPathChars, path);
            return 1;
        };
        ASSERT_TRUE(Click("Profile Management"));
        prompter.manageProfiles = nullptr;
        ASSERT_TRUE(Click("Apply"));
    }
    void Post(int message, uintptr_t wParam, uintptr_t lParam) {
        QCoreApplication::postEvent(form, new app::FormMessage(message, wParam, lParam));
        QCoreApplication::processEvents();
    }

    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application;
    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    testing_support::FakeSystem system;
    skintest::TestProbe probe;
    skin::SkinContext skins{probe};
    ScriptPrompter prompter;
    app::Prompter* otherPrompter = nullptr;  // answers the form's questions instead of `prompter`
    bool programPrompter = false;            // the program's own windows answer them
    RecordingDesktop desktop;
    std::string config;
    std::string programFolder;   // empty: the test's own folder
    bool x11OnlyTyping = false;  // a Wayland session
    // What tells of new windows; none: no per-program switching.
    std::function<std::unique_ptr<platform::WindowWatcher>()> makeWindowWatcher;
    sim::SimKeyboard* keyboard = nullptr;
    std::unique_ptr<app::Program> program;
    app::TForm1* form = nullptr;
};

}  // namespace
