#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <utility>

#include "BuildInfo.h"
#include "app/CommandLine.h"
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

// config/ beside the program, or the user's configuration folder when the program folder is
// not writable (an installed copy); --config overrides both. Always ends in '/'.
std::string ResolveConfigPath(const std::string& requested, const std::string& programFolder) {
    QString folder = QString::fromStdString(requested);
    if (folder.isEmpty()) {
        if (QFileInfo(QString::fromStdString(programFolder)).isWritable())
            folder = QString::fromStdString(programFolder) + "config";
        else
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     "/vextrion-m412";
    }
    return QDir(folder).absolutePath().toStdString() + "/";
}

// Skins beside the program, else in the installed data folder.
std::string ResolveSkinPath(const std::string& programFolder) {
    const QString beside = QString::fromStdString(programFolder) + "skins/";
    if (QFileInfo::exists(beside + "skin_main.ini")) return beside.toStdString();
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, "vextrion-m412/skins",
                               QStandardPaths::LocateDirectory);
    return installed.isEmpty() ? beside.toStdString() : installed.toStdString() + "/";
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

    QApplication application(argc, argv);
    QApplication::setApplicationName("vextrion-m412");
    QApplication::setApplicationVersion(M412_VERSION_TEXT);
    QApplication::setQuitOnLastWindowClosed(false);  // the program lives in the tray

    const std::string programFolder = util::GetProgramFolder();
    const bool shots = !line.shotsDir.empty();
    // Screenshots start from a clean configuration of their own, beside any running instance;
    // only they need a temporary folder.
    std::unique_ptr<QTemporaryDir> shotConfig;
    if (shots && line.configDir.empty()) shotConfig = std::make_unique<QTemporaryDir>();
    const std::string configPath = shotConfig ? shotConfig->path().toStdString() + "/"
                                              : ResolveConfigPath(line.configDir, programFolder);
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
    app::SingleInstance instance(app::SingleInstance::DefaultFolder());

    app::FormEnv env{loop, *bus, system, skins, prompter};
    env.desktop = &desktop;
    env.instance = shots ? nullptr : &instance;
    env.programFolder = programFolder;
    env.skinPath = ResolveSkinPath(programFolder);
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
    form.FinishStartUp();
    if (simBus) {  // the simulated keyboard arrives now
        sim::SimConfig config;
        if (line.simFirmware >= 0) config.firmwareVersion = static_cast<uint16_t>(line.simFirmware);
        simBus->plug(simBus->addKeyboard(config));
    }
    if (shots)
        app::TakeShotsWhenReady(form, QString::fromStdString(line.shotsDir),
                                QString::fromStdString(programFolder), 5000);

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
