// Per-program switching as a user meets it: a game linked to profile 3 shows its window on the
// X display, and the keyboard (simulated, in real time) is switched. Needs $DISPLAY (Xvfb).
// Xlib last: its Bool and Status macros clash with Qt's headers.
// clang-format off
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <memory>

#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "app/Assemble.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "device/ClassDevice.h"
#include "platform/linux/WindowWatchers.h"
#include "platform/qt/QtLoop.h"
#include "sim/SimHidBus.h"
#include "skin/SkinContext.h"
#include "util/Fields.h"
#include "util/Files.h"

#include <X11/Xlib.h>
// clang-format on

namespace {

namespace fs = std::filesystem;

// A game: a child process that shows one window when told and ends when its pipe closes.
class Game {
public:
    // Forks at once but leaves the child waiting, so that creating the process stays out of the
    // measured time. Without an exec the child keeps this program's executable path, the one
    // linked to the profile.
    Game() {
        // One pipe for each direction: go carries the order to the child, shown its reply.
        int go[2], shown[2];
        if (::pipe(go) != 0 || ::pipe(shown) != 0) return;
        pid_ = ::fork();
        // The child closes the ends it does not use. With its own copy of go[1] open, it would
        // never see the end of the pipe.
        if (pid_ == 0) {
            ::close(go[1]);
            ::close(shown[0]);
            char c = 0;
            // Anything but one byte means the parent closed the pipe without asking for a window.
            // _exit skips the exit handlers and static destructors inherited from the parent.
            if (::read(go[0], &c, 1) != 1) ::_exit(0);
            Display* display = XOpenDisplay(nullptr);
            if (display == nullptr) ::_exit(1);
            const Window w =
                XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 48, 0, 0, 0);
            XMapWindow(display, w);
            // Waits until the server has processed the map request, so the reply is not sent
            // early.
            XSync(display, False);
            (void)!::write(shown[1], "m", 1);
            (void)::read(go[0], &c, 1);  // until the pipe closes
            XCloseDisplay(display);
            ::_exit(0);
        }
        ::close(go[0]);
        ::close(shown[1]);
        go_ = go[1];
        shown_ = shown[0];
    }
    ~Game() {
        // Closing this end first ends the child's last read. Waiting for the child before that
        // would block forever.
        if (go_ >= 0) ::close(go_);
        if (shown_ >= 0) ::close(shown_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    // Shows the window; true once the server has it.
    bool Show() {
        char c = 'g';
        // If the child exits without a reply, the read returns 0 and the result is false.
        return go_ >= 0 && ::write(go_, &c, 1) == 1 && ::read(shown_, &c, 1) == 1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    int shown_ = -1;
};

std::u16string SelfPath() {
    return fs::canonical("/proc/self/exe").u16string();
}

void BM_ProfileSwitchLatency(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display (bench/run.sh starts Xvfb)");
        return;
    }
    bench::EnsureApplication();
    const fs::path folder =
        fs::temp_directory_path() / ("m412-bench-switch-" + std::to_string(::getpid()));
    platform::QtLoop loop;
    sim::SimHidBus bus{loop};
    bench::BenchSystem system;
    bench::FrontProbe probe;
    skin::SkinContext skins{probe};
    bench::SilentPrompter prompter;
    const std::string build = util::GetProgramFolder();
    std::unique_ptr<app::Program> program = app::Assemble(
        {.loop = loop,
         .bus = bus,
         .system = system,
         .prompter = &prompter,
         .skins = &skins,
         .folders = {.skins = build + "skins/", .data = build, .config = folder.string() + "/"},
         .makeWindowWatcher = [] { return platform::MakeX11WindowWatcher(); }});
    app::TForm1* form = &program->Form();
    (void)program->Start();
    bus.plug(bus.addKeyboard());
    const auto waitFor = [](const std::function<bool()>& done, int ms) {
        QElapsedTimer timer;
        timer.start();
        // Events must be processed here, as the keyboard and the window watcher are served by this
        // thread's loop. The short sleep avoids a busy loop and limits how finely the latency is
        // resolved.
        while (!done() && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(200);
        }
        return done();
    };
    if (!waitFor([&] { return form->Devices().AnyReady(); }, 10000)) {
        state.SkipWithError("the keyboard did not come up");
        return;
    }
    device::TClassDevice& keyboard = *form->Devices().At(0);
    // The game (this very program, as a child) linked to profile 3, and stored.
    prompter.manageProfiles = [](ui::ProfileManagerData& block) {
        // Links count from 0, so link 2 is profile 3, the same index the loop below waits for.
        util::WriteUtf16(block.link(2), ui::ProfileManagerData::kPathChars,
                         ui::ProfileManagerData::kPathChars, SelfPath());
        return 1;
    };
    (void)form->Window().OpenProfileManager(app::MainWindow::ManagerStep::Edit, QRect());
    keyboard.ApplyChanges(device::ApplyReason::UserApply);

    for (auto _ : state) {
        state.PauseTiming();
        // Back to the first profile before each round. Otherwise the second round would find
        // profile 2 already active and measure no switch.
        form->Devices().SelectDeviceProfile(0, 0);
        keyboard.ApplyChanges(device::ApplyReason::ProfileSwitch);
        (void)waitFor([&] { return keyboard.activeProfile() == 0; }, 5000);
        // Lives for one round: its destructor ends the child, and the window with it, before the
        // next round resets the profile.
        Game game;
        state.ResumeTiming();
        // The span covers the child's connection to the display, the mapping of the window, its
        // detection and the switch on the keyboard.
        const auto start = std::chrono::steady_clock::now();
        if (!game.Show()) {
            state.SkipWithError("the game's window did not appear");
            break;
        }
        if (!waitFor([&] { return keyboard.activeProfile() == 2; }, 5000)) {
            state.SkipWithError("the profile was not switched");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The program is destroyed before its folder is removed, so it cannot use the folder after
    // that.
    program.reset();
    fs::remove_all(folder);
}
// Manual time makes the report use the value set in each round. With the default five repetitions,
// the figure is the median of five means over 10 switches.
BENCHMARK(BM_ProfileSwitchLatency)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
