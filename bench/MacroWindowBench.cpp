// The macro manager at its limits: both lists filled (100 macros, a macro of 125 events) and
// one typed key through the program's key filter into a recording.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QKeyEvent>
#include <QListWidget>
#include <filesystem>

#include "BenchSupport.h"
#include "app/KeyFilter.h"
#include "keys/KeyNames.h"
#include "macro/MacroEvent.h"
#include "macro/MacroStore.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "ui/macro/MacroWindow.h"
#include "util/Files.h"

namespace {

namespace fs = std::filesystem;

// The manager over a store of 100 macros, the first with 125 events, open and shown.
struct Manager {
    Manager() {
        fs::create_directories(folder);
        (void)store.LoadMacroStore(macro::StoreList::Keep);
        for (int i = 0; i < 100; ++i) {
            macro::KeyRecord r = macro::DefaultKeyRecord();
            const size_t events = i == 0 ? macro::kMaxEvents : 12;
            for (size_t e = 0; e < events; ++e)
                r.function().setEvent(e, e % 2 ? macro::event::Delay(static_cast<uint16_t>(10 + e))
                                               : static_cast<uint16_t>(0x04 + e % 26));
            r.function().setEventCount(events);
            const std::string name = "Macro " + std::to_string(i);
            (void)store.AppendMacroRecord(std::u16string(name.begin(), name.end()), r);
        }
        ok = store.SaveMacroStore();
        opened = store.record(0);
        ok = ok &&
             window.OpenMacroWindow("skin_macro_manager.ini", macro::EditorUse::Manager, opened);
        filter.SetRecorder([this](const app::HookEvent& key) { return window.KeyCallback(key); });
    }
    ~Manager() {
        (void)window.Close();
        fs::remove_all(folder);
    }
    void Click(const char* element) { bench::Click(*window.Skin(), element); }

    // Before every window: the application.
    bool application = (bench::EnsureApplication(), true);
    fs::path folder =
        fs::temp_directory_path() / ("m412-bench-macro-window-" + std::to_string(::getpid()));
    bench::FrontProbe probe;
    skin::SkinContext skins{probe};
    keys::KeyNames names;
    macro::MacroStore store{folder.string() + "/"};
    bench::BenchSystem system;
    app::KeyFilter filter{system};
    macro::KeyRecord opened;
    ui::TFormSetup window{{.skins = skins,
                           .skinFolder = util::GetProgramFolder() + "skins/",
                           .store = store,
                           .keyNames = names,
                           .texts = [](int id) { return QString::number(id); },
                           .setKeyboardHook = [this](bool on) { filter.SetKeyboardHook(on); }}};
    bool ok = false;
};

void BM_MacroListFill(benchmark::State& state) {
    Manager m;
    if (!m.ok || m.window.EventList()->count() != static_cast<int>(macro::kMaxEvents)) {
        state.SkipWithError("the manager did not open with its macros");
        return;
    }
    for (auto _ : state) {
        // Reads the store again, refills both lists and paints them.
        m.window.RefreshMacroWindow();
        m.window.repaint();
    }
    if (m.window.MacroList()->count() != 100) state.SkipWithError("the list was not filled");
}
BENCHMARK(BM_MacroListFill)->Unit(benchmark::kMillisecond);

void BM_RecordEvent(benchmark::State& state) {
    Manager m;
    if (!m.ok) {
        state.SkipWithError("the manager did not open");
        return;
    }
    m.Click("BUTTON_Start_Record");
    if (!m.window.Recording()) {
        state.SkipWithError("recording did not start");
        return;
    }
    QWidget* target = m.window.EventList();
    uint64_t time = 1000;
    int n = 0;
    for (auto _ : state) {
        // Press and release of A..Z in turn, 40 ms apart: each one a key and a delay.
        const int key = (n / 2) % 26;
        const bool release = n % 2 == 1;
        ++n;
        QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_A + key,
                        Qt::NoModifier, static_cast<quint32>(38 + (key % 9)), 0, 0);
        event.setTimestamp(time += 40);
        QCoreApplication::sendEvent(target, &event);
        if (m.window.Events().size() + 4 > macro::kMaxEvents) {
            state.PauseTiming();
            m.Click("BUTTON_Start_Record");  // stop: the list is stored
            m.Click("BUTTON_Start_Record");  // a fresh recording starts empty
            state.ResumeTiming();
        }
    }
    if (!m.window.Recording()) state.SkipWithError("recording stopped");
}
BENCHMARK(BM_RecordEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
