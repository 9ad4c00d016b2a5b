/*
 * Runs the whole program against a simulated keyboard on a real X display, with a window manager
 * and a tray host started for each test. SetUp() prepares folders, the QApplication and the two
 * helper processes; Start() then builds the program and plugs the keyboard in. Run() keeps the
 * event loop on the test's thread while the journey drives the program from a second one through a
 * Hand. The two threads meet only through calls queued to the event loop, so a journey reads
 * program state by way of Read() or WaitFor(). TearDown() takes it all apart, users before what
 * they use.
 */
#include "JourneyRig.h"

#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "WindowHelperClient.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/MainWindow.h"
#include "platform/linux/WindowWatchers.h"
#include "util/Files.h"

// Qt's xcb platform loads the keymap through libxkbcommon-x11, which hands strndup() X atom
// names that are not terminated within the length it gives; AddressSanitizer's strndup check
// reads on to the terminator and reports it.
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime looks this function up by name at startup, hence the C linkage; in a
    // build without it nothing calls this.
    return "intercept_strndup=0";
}

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Polls `done` while this thread's events are handled, at most `ms`.
bool Pump(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

}  // namespace

void JourneyRig::SetUp() {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
    // Has to be set before the QApplication is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");  // the XEmbed tray (trayer), not a D-Bus one
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The test's name keeps the folders of different tests apart. The closing slash matters, since
    // file names are appended directly.
    config = (fs::temp_directory_path() / ("m412-e2e-" + test)).string() + "/";
    shots = (fs::temp_directory_path() / ("m412-e2e-shots-" + test)).string() + "/";
    // Clears what an earlier run left; the shots of a failed test are kept on purpose.
    fs::remove_all(config);
    fs::remove_all(shots);
    fs::create_directories(config);
    fs::create_directories(shots);

    application = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setApplicationName("vextrion-m412");
    QApplication::setQuitOnLastWindowClosed(false);  // the program lives in the tray

    windowManager = std::make_unique<QProcess>();
    windowManager->start("openbox", {});
    ASSERT_TRUE(windowManager->waitForStarted(5000))
        << "openbox is missing (scripts/deps.sh installs it)";
    {
        // waitForStarted only tells that the process was launched, so the probe asks whether a
        // window manager is really there. The block ends the probe before the tray host starts.
        testing_support::WindowHelperClient probe(M412_WINDOW_HELPER);
        ASSERT_NE(probe.ask("wm"), 0u) << "openbox did not come up on " << std::getenv("DISPLAY");
    }
    trayHost = std::make_unique<QProcess>();
    trayHost->start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel",
                               "--width", "120", "--heighttype", "pixel", "--height", "32"});
    ASSERT_TRUE(trayHost->waitForStarted(5000)) << "trayer is missing (scripts/deps.sh)";
    // A started trayer has not yet claimed the tray; events are handled until Qt sees it, so that
    // Start() finds one.
    ASSERT_TRUE(Pump([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
        << "trayer did not offer a tray";
}

// gtest calls this after a skipped or failed SetUp() too, so any of the members may still be
// empty.
void JourneyRig::TearDown() {
    if (loop) loop->setTerminating(true);
    form = nullptr;
    // `form` points into the program, and the program was given references to the loop, bus,
    // system and desktop, so it goes before them. The bus refers to the loop, which therefore goes
    // last.
    program.reset();
    desktop.reset();
    system.reset();
    bus.reset();
    loop.reset();
    for (std::unique_ptr<QProcess>* process : {&trayHost, &windowManager}) {
        if (!*process) continue;
        (*process)->terminate();
        // A process gets 3 s to end by itself after terminate() and is killed otherwise.
        if (!(*process)->waitForFinished(3000)) (*process)->kill();
        (*process)->waitForFinished(1000);
        process->reset();
    }
    application.reset();
    // After a failure the shots stay, because the failure messages name files in them.
    if (!HasFailure()) fs::remove_all(shots);
    fs::remove_all(config);
}

bool JourneyRig::Start(const StartOptions& options) {
    app::CommandLine line;
    line.sim = true;
    line.configDir = config;
    line.simFirmware = options.firmware;
    const app::DataFolders folders = app::FoldersFor(line, util::GetProgramFolder());
    // Kept for Run(), whose Hand reads the element rectangles from the same skins the program
    // shows.
    skinFolder = folders.skins;

    loop = std::make_unique<platform::QtLoop>();
    bus = std::make_unique<sim::SimHidBus>(*loop);
    platform::LinuxSystemOptions systemOptions;
    systemOptions.desktopRepeat.reset();  // as with --sim: the repeat changes for this session
    system = std::make_unique<platform::LinuxSystem>(std::move(systemOptions));
    desktop = std::make_unique<platform::X11Desktop>();
    program = app::Assemble({
        .loop = *loop,
        .bus = *bus,
        .system = *system,
        .desktop = desktop.get(),
        .folders = folders,
        .line = line,
        .systemLocale = "en_US",  // the journeys read English captions
        .instance = nullptr,      // no second start in these journeys
        .makeWindowWatcher = [l = loop.get()] { return platform::MakeWindowWatcher(*l); },
    });
    form = &program->Form();
    if (!program->Start()) {
        ADD_FAILURE() << "the program ended while starting: " << program->ExitCode();
        return false;
    }
    sim::SimConfig simConfig;
    // A negative version means the simulator's own default.
    if (options.firmware >= 0) simConfig.firmwareVersion = static_cast<uint16_t>(options.firmware);
    keyboard = &bus->addKeyboard(simConfig);
    // The program is already started here, so it meets the keyboard as one plugged in later;
    // WaitReady() waits until it has been read.
    bus->plug(*keyboard);
    return true;
}

void JourneyRig::Run(const std::function<void(Hand&)>& journey) {
    // Tells the two ways exec() can end apart: if it returns while this is still false, the
    // program quit before the journey was through.
    std::atomic<bool> over{false};
    std::thread thread([&] {
        {
            // The inner block closes the hand's display connection before the journey counts as
            // over.
            Hand hand(skinFolder, shots);
            if (hand.usable())
                journey(hand);
            else
                ADD_FAILURE() << "the hand cannot open the X display or it has no XTest";
        }
        over = true;
        // Queued, because a journey may finish before exec() has begun, and an exit() called then
        // would have no effect.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    exitCode = QApplication::exec();
    if (!over) programEnded = true;
    // The thread uses this function's locals by reference, so it must end first. If the program
    // quit early, the journey's remaining questions to the event loop go unanswered and time out
    // one by one.
    thread.join();
}

bool JourneyRig::WaitReady(Hand& hand) {
    if (!hand.WaitFor(
            [this] {
                // The order matters: At(0) is tested for null before the keyboard is asked
                // anything.
                return form->Devices().AnyReady() && form->Devices().At(0) != nullptr &&
                       Keyboard().IsConnected() && form->Window().isVisible();
            },
            10000, "the main window with the keyboard read"))
        return false;
    // No answer in time counts as not active and leads to the click.
    if (Read<bool>([this] { return form->Window().isActiveWindow(); }).value_or(false)) return true;
    // Not in front (the window manager may not have focused it): a click on its caption does.
    (void)hand.ClickElement("skin_main.ini", "Page Caption");
    return hand.WaitFor([this] { return form->Window().isActiveWindow(); }, 3000,
                        "the main window in front");
}

std::string JourneyRig::ConfigFile(const std::string& name) const {
    // Read in binary, so a test can compare exact bytes, line ends included. A file that cannot be
    // opened gives an empty string, the same as an empty file.
    std::ifstream file(config + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace e2e
