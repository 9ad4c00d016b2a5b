// The main window as a user clicks through it: a click on a page tab until the page is
// painted, with the simulated keyboard in virtual time behind it.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <memory>

#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "app/Assemble.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "ui/update/UpdateWindow.h"
#include "util/Files.h"

namespace {

namespace fs = std::filesystem;

// The program's main form with one simulated keyboard, its window shown.
struct FormRig {
    explicit FormRig(uint16_t firmware = 0x0005) {
        bench::EnsureApplication();
        folder = fs::temp_directory_path() / ("m412-bench-pages-" + std::to_string(::getpid()));
        const std::string build = util::GetProgramFolder();
        program = app::Assemble(
            {.loop = loop,
             .bus = bus,
             .system = system,
             .prompter = &prompter,
             .skins = &skins,
             .folders = {
                 .skins = build + "skins/", .data = build, .config = folder.string() + "/"}});
        form = &program->Form();
        (void)program->Start();
        bus.plug(bus.addKeyboard({.firmwareVersion = firmware}));
        for (int i = 0; i < 2000 && !form->Devices().AnyReady(); ++i) {
            loop.pump();
            QCoreApplication::processEvents();
        }
    }
    ~FormRig() {
        program.reset();
        fs::remove_all(folder);
    }
    // Moves onto the element, presses and releases, as the mouse would.
    void Click(const char* element) { bench::Click(*form->Window().MainSkin(), element); }

    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    bench::BenchSystem system;
    bench::FrontProbe probe;
    skin::SkinContext skins{probe};
    bench::SilentPrompter prompter;
    fs::path folder;
    std::unique_ptr<app::Program> program;
    app::TForm1* form = nullptr;
};

void BM_PageSwitch(benchmark::State& state) {
    FormRig rig;
    app::MainWindow& window = rig.form->Window();
    if (!rig.form->Devices().AnyReady() || !window.isVisible()) {
        state.SkipWithError("the keyboard did not come up");
        return;
    }
    const char* tabs[] = {"Page1", "Page2", "Page3"};
    size_t next = 0;
    for (auto _ : state) {
        rig.Click(tabs[next++ % 3]);
        QCoreApplication::processEvents();
        window.repaint();  // painted now, not at the next turn of the loop
    }
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);

// A click on "Update Tool" until the update window is painted, with a keyboard whose firmware
// is older than the program's (so an update is offered).
void BM_UpdateWindowOpen(benchmark::State& state) {
    FormRig rig(0x0004);
    for (int i = 0; i < 200; ++i) {  // the offer is counted once the keyboard is read
        rig.loop.pump();
        QCoreApplication::processEvents();
    }
    ui::TFormUpdate* window = rig.form->FormUpdate();
    bool painted = false;
    rig.prompter.showUpdates = [&](ui::UpdateStart start) {
        painted = window->OpenUpdateWindow(start);
        window->repaint();  // painted now, not at the next turn of the loop
        state.PauseTiming();
        const int answer = window->CloseWindow();
        state.ResumeTiming();
        return answer;
    };
    for (auto _ : state) {
        rig.Click("Update Tool");
        if (!painted) {
            state.SkipWithError("the update window did not open");
            break;
        }
        painted = false;
    }
}
BENCHMARK(BM_UpdateWindowOpen)->Unit(benchmark::kMillisecond);

}  // namespace
