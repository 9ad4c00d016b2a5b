#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <utility>

#include "BuildInfo.h"
#include "app/Assemble.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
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

// --help, --version and a command line it cannot read end here; their exit code, or -1 to go on.
int AnswerWithoutStarting(const app::CommandLine& line) {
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
    return -1;
}

// The keyboards: simulated ones (--sim) or the machine's hidraw nodes.
struct Buses {
    Buses(const app::CommandLine& line, platform::QtLoop& loop) {
        if (line.sim) {
            sim = std::make_unique<sim::SimHidBus>(loop);
        } else {
            hidraw = std::make_unique<platform::LinuxHidBus>();
        }
    }
    [[nodiscard]] platform::HidBus& bus() const {
        return sim ? static_cast<platform::HidBus&>(*sim) : *hidraw;
    }
    // A keyboard this user may not open: the message window says which rule to install,
    // once, after the device scan that found it has finished.
    void tellAccessDenied(app::TForm1& form) const {
        if (!hidraw) return;
        hidraw->onAccessDenied = [&form](bool ruleInstalled) {
            QTimer::singleShot(0, &form,
                               [&form, ruleInstalled] { form.ShowAccessDenied(ruleInstalled); });
        };
    }
    // The simulated keyboard arrives once the program has started.
    void plugSimulated(const app::CommandLine& line) const {
        if (!sim) return;
        sim::SimConfig config;
        if (line.simFirmware >= 0) config.firmwareVersion = static_cast<uint16_t>(line.simFirmware);
        sim->plug(sim->addKeyboard(config));
    }

    std::unique_ptr<sim::SimHidBus> sim;
    std::unique_ptr<platform::LinuxHidBus> hidraw;
};

// For start-up measurements: one line once the keyboard is read and the window is up (or kept
// in the tray, with "Hide").
void ReportWhenReady(app::TForm1& form, bool hide) {
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, hide] {
        if (!form.Devices().AnyReady() || (!hide && !form.Window().isVisible())) return;
        poll->stop();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    poll->start(2);
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const int answered = AnswerWithoutStarting(line); answered >= 0) return answered;

    const bool wayland = PreferXWayland();
    QApplication application(argc, argv);
    QApplication::setApplicationName("vextrion-m412");
    QApplication::setApplicationVersion(M412_VERSION_TEXT);
    QApplication::setQuitOnLastWindowClosed(false);  // the program lives in the tray

    const bool shots = !line.shotsDir.empty();
    // Screenshots read and keep the configuration like any run (--config gives them one of
    // their own).
    const app::DataFolders folders = app::FoldersFor(line, util::GetProgramFolder());
    platform::QtLoop loop;
    const Buses buses(line, loop);
    // A simulated keyboard and screenshots leave the user's desktop settings alone: their key
    // repeat changes last for this session only.
    platform::LinuxSystemOptions systemOptions;
    if (line.sim || shots) systemOptions.desktopRepeat.reset();
    platform::LinuxSystem system(std::move(systemOptions));
    platform::X11Desktop desktop;
    app::SingleInstance instance(app::SingleInstance::DefaultFolder());

    const std::unique_ptr<app::Program> program = app::Assemble({
        .loop = loop,
        .bus = buses.bus(),
        .system = system,
        .desktop = &desktop,
        .folders = folders,
        .line = line,
        .systemLocale = QLocale::system().name().toStdString(),
        .instance = shots ? nullptr : &instance,
        .x11OnlyTyping = wayland,
        // Screenshots switch nothing; a real run watches for the games linked to profiles.
        .makeWindowWatcher = shots ? std::function<std::unique_ptr<platform::WindowWatcher>()>()
                                   : [&loop] { return platform::MakeWindowWatcher(loop); },
    });
    app::TForm1& form = program->Form();
    buses.tellAccessDenied(form);
    if (!program->Start()) return program->ExitCode();
    buses.plugSimulated(line);
    if (shots)
        app::TakeShotsWhenReady(form, QString::fromStdString(line.shotsDir),
                                QString::fromStdString(folders.data), 5000);
    if (line.reportReady) ReportWhenReady(form, line.hide);

    const int result = QApplication::exec();
    loop.setTerminating(true);
    return result;
}
