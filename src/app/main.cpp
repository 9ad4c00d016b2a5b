#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "BuildInfo.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/DialogPrompter.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/Shots.h"
#include "app/SingleInstance.h"
#include "platform/linux/LinuxHidBus.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/WindowWatchers.h"
#include "platform/linux/X11Desktop.h"
#include "platform/qt/QtLoop.h"
#include "sim/SimHidBus.h"
#include "skin/SkinContext.h"
#include "util/Files.h"

namespace {

// A Wayland session: the program's own windows go through XWayland (the skinned windows place
// themselves, which a native Wayland window cannot), and what reaches other programs' windows
// (typing a key's text, per-program profiles) serves X11 windows only. True when it is one.
bool PreferXWayland() {
    const bool wayland =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wayland && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return wayland;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::CommandLine line = app::ParseCommandLine(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "vextrion-m412: %s\n%s", line.error.c_str(),
                     app::CommandLineHelp().c_str());
        return 2;
    }
    if (line.help) {
        std::printf("%s", app::CommandLineHelp().c_str());
        return 0;
    }
    if (line.version) {
        std::printf("vextrion-m412 %s\n", M412_VERSION_TEXT);
        return 0;
    }

    const bool wayland = PreferXWayland();
    QApplication application(argc, argv);
    QApplication::setApplicationName("vextrion-m412");
    QApplication::setApplicationVersion(M412_VERSION_TEXT);
    QApplication::setQuitOnLastWindowClosed(false);  // the program lives in the tray

    const std::string programFolder = util::GetProgramFolder();
    const bool shots = !line.shotsDir.empty();
    // Screenshots read and keep the configuration like any run (--config gives them one of
    // their own).
    const std::string configPath = app::ConfigFolder(line.configDir, programFolder);
    const app::DataFolders folders =
        app::FindDataFolders(app::DataRoots(programFolder), configPath);
    // What writes cut short by a crash left behind ("NAME.XXXXXX" beside our own files) goes.
    (void)util::RemoveStaleTemporaryFiles(
        configPath,
        {"config_main.ini", "config_M412.ini", "macro.qor", "lightSyncData.bin", "Default1.M412",
         "Default2.M412", "Default3.M412", "Default4.M412", "Default5.M412"});

    platform::QtLoop loop;
    std::unique_ptr<sim::SimHidBus> simBus;
    std::unique_ptr<platform::LinuxHidBus> linuxBus;
    platform::HidBus* bus = nullptr;
    if (line.sim) {
        simBus = std::make_unique<sim::SimHidBus>(loop);
        bus = simBus.get();
    } else {
        linuxBus = std::make_unique<platform::LinuxHidBus>();
        bus = linuxBus.get();
    }
    // A simulated keyboard and screenshots leave the user's desktop settings alone: their key
    // repeat changes last for this session only.
    platform::LinuxSystemOptions systemOptions;
    if (line.sim || shots) systemOptions.desktopRepeat.reset();
    platform::LinuxSystem system(std::move(systemOptions));
    platform::X11Desktop desktop;
    skin::SkinContext skins;
    skins.loop = &loop;
    app::DialogPrompter prompter;
    prompter.folder = QString::fromStdString(configPath);
    prompter.quiet = shots;  // screenshots run unattended: what they say goes to stderr only
    // An incomplete installation or a configuration folder that cannot be written is said
    // once, before anything else; only a missing main window ends the start.
    if (const std::vector<std::string> missing = app::MissingDataFiles(folders); !missing.empty()) {
        prompter.Notice(QString::fromStdString(app::MissingDataText(missing, folders)));
        if (std::find(missing.begin(), missing.end(), "skins/skin_main.ini") != missing.end())
            return 1;
    }
    if (const std::string problem = app::CheckConfigWritable(configPath); !problem.empty())
        prompter.Notice(QString::fromStdString(problem));
    if (wayland)
        std::fprintf(stderr,
                     "vextrion-m412: Wayland session: typing a key's text and switching profiles "
                     "by program reach X11 (XWayland) windows only, not native Wayland ones\n");
    app::SingleInstance instance(app::SingleInstance::DefaultFolder());

    app::FormEnv env{loop, *bus, system, skins, prompter};
    env.desktop = &desktop;
    env.instance = shots ? nullptr : &instance;
    env.dataFolder = folders.data;
    env.skinPath = folders.skins;
    env.x11OnlyTyping = wayland;
    env.configPath = configPath;
    env.systemLocale = QLocale::system().name().toStdString();
    env.line = line;
    // Screenshots switch nothing; a real run watches for the games linked to profiles.
    if (!shots) env.makeWindowWatcher = [&loop] { return platform::MakeWindowWatcher(loop); };

    app::TForm1 form(std::move(env));
    prompter.hint = &form.FormHint();
    prompter.edit = &form.FormEdit();
    prompter.setup = form.FormSetup();
    prompter.update = form.FormUpdate();
    prompter.parent = &form.Window();
    if (form.terminating()) return form.ExitCode();
    if (linuxBus) {
        // A keyboard this user may not open: the message window says which rule to install,
        // once, after the device scan that found it has finished.
        linuxBus->onAccessDenied = [&form](bool ruleInstalled) {
            QTimer::singleShot(0, &form,
                               [&form, ruleInstalled] { form.ShowAccessDenied(ruleInstalled); });
        };
    }
    form.FinishStartUp();
    if (simBus) {  // the simulated keyboard arrives now
        sim::SimConfig config;
        if (line.simFirmware >= 0) config.firmwareVersion = static_cast<uint16_t>(line.simFirmware);
        simBus->plug(simBus->addKeyboard(config));
    }
    if (shots)
        app::TakeShotsWhenReady(form, QString::fromStdString(line.shotsDir),
                                QString::fromStdString(folders.data), 5000);

    if (line.reportReady) {
        // For start-up measurements: one line once the keyboard is read and the window is up
        // (or kept in the tray, with "Hide").
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, hide = line.hide] {
            if (!form.Devices().AnyReady() || (!hide && !form.Window().isVisible())) return;
            poll->stop();
            std::printf("ready\n");
            std::fflush(stdout);
        });
        poll->start(2);
    }

    const int result = QApplication::exec();
    loop.setTerminating(true);
    return result;
}
