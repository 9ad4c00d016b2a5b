#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "BuildInfo.h"
#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/DeviceListWindow.h"
#include "app/MessageWindow.h"
#include "app/SingleInstance.h"
#include "device/Keyboard7341.h"
#include "macro/MacroStore.h"
#include "platform/linux/LinuxHidBus.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/qt/QtLoop.h"
#include "sim/SimHidBus.h"
#include "skin/SkinContext.h"
#include "skin/util/Utilities.h"

namespace {

// config/ beside the program, or the user's configuration folder when the program folder is
// not writable (an installed copy); --config overrides both. Always ends in '/'.
std::string ResolveConfigPath(const std::string& requested) {
    QString folder = QString::fromStdString(requested);
    if (folder.isEmpty()) {
        const QString programFolder = QString::fromStdString(util::GetProgramFolder());
        if (QFileInfo(programFolder).isWritable())
            folder = programFolder + "config";
        else
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     "/vextrion-m412";
    }
    QDir().mkpath(folder);
    return QDir(folder).absolutePath().toStdString() + "/";
}

// Renders the message window in both of its skins.
void ShootMessages(const QString& folder) {
    skin::SkinContext context;
    app::MessageWindow message(context, util::GetProgramFolder() + "skins/", [](int id) {
        return id == 80 ? QString("OK") : id == 82 ? QString("CANCEL") : QString("Warning!");
    });
    const struct {
        const char* skin;
        const char* file;
        const char* text;
    } shots[] = {
        {"skin_message.ini", "message.png", "Restore the default settings of this profile?"},
        {"skin_message_hint.ini", "message_hint.png", "Firmware file error!"}};
    for (const auto& shot : shots) {
        if (!message.Open(shot.skin, shot.text, "M412", "")) continue;
        const QString path = QDir(folder).filePath(shot.file);
        if (message.grab().save(path)) std::printf("%s\n", qPrintable(path));
        message.hide();
    }
}

// Renders the window now, and again after the simulated keyboard was unplugged.
void TakeShots(app::DeviceListWindow& window, const QString& folder, bool simulated) {
    QDir().mkpath(folder);
    ShootMessages(folder);
    const auto shoot = [&window, folder](const QString& name) {
        const QString path = QDir(folder).filePath(name);
        if (window.grab().save(path))
            std::printf("%s\n", qPrintable(path));
        else
            std::fprintf(stderr, "vextrion-m412: cannot write %s\n", qPrintable(path));
    };
    shoot("device-list.png");
    if (simulated) {
        window.plugSimulated(false);
        QTimer::singleShot(300, &window, [&window, shoot] {
            shoot("device-list-unplugged.png");
            QApplication::quit();
        });
    } else {
        QApplication::quit();
    }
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

    // One instance per user. Rendering screenshots runs beside a running instance.
    app::SingleInstance instance(app::SingleInstance::DefaultFolder());
    if (line.destroy) {
        // End the running instance (deleting the user data with "DestroyDelete") and stop.
        return instance.destroyRunning(line.destroyDelete, 5000) ? 0 : 1;
    }
    if (line.shotsDir.empty() && !instance.claim()) {
        (void)instance.send(app::UM_SHOWINSTANCE, app::kInstanceCode);
        return 0;
    }

    platform::QtLoop loop;
    app::AppHost host(ResolveConfigPath(line.configDir));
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

    platform::LinuxSystem system;
    macro::MacroStore macros(host.configPath());
    auto made = std::make_unique<device::TClassDevice7341>(
        device::DeviceEnv{loop, *bus, host, system}, &macros);
    device::TClassDevice7341& keyboard = *made;
    keyboard.LoadProfiles(-1);
    host.setDevices({&keyboard});

    app::DeviceListWindow window(*bus, keyboard, simBus.get());
    app::DeviceTable table(window);
    (void)table.Add(std::move(made));
    table.SetDemoMode(line.demo);
    host.setOnChanged([&window] { window.refresh(); });
    bus->setListener(&table);
    table.hidDeviceChange();  // a keyboard already plugged in
    if (simBus) simBus->plug(simBus->addKeyboard());

    if (!line.shotsDir.empty()) {
        window.show();
        QTimer::singleShot(300, &window, [&] {
            TakeShots(window, QString::fromStdString(line.shotsDir), simBus != nullptr);
        });
    } else if (!line.hide) {
        window.show();
    }
    host.setWindowVisible(window.isVisible());

    bool wipeData = false;
    instance.onMessage = [&](int message, uint16_t code) {
        if (message == app::UM_SHOWINSTANCE) {
            window.show();
            window.raise();
            window.activateWindow();
        } else if (message == app::UM_CLOSEINSTANCE) {
            wipeData = code == app::kInstanceDeleteCode;
            QApplication::quit();
        }
    };

    const int result = QApplication::exec();
    if (wipeData) {
        // The user asked to leave nothing behind: every file of ours, then the folder if empty.
        keyboard.DeleteStoredData();
        for (const char* name : {"macro.qor", "config_main.ini", "lightSyncData.bin"})
            QFile::remove(QString::fromStdString(host.configPath() + name));
        QDir().rmdir(QString::fromStdString(host.configPath()));
    }
    loop.setTerminating(true);
    bus->setListener(nullptr);
    return result;
}
