// Taking over a key's macro as read from the keyboard: load the store file, find the macro
// by its events, name the key after it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "macro/MacroStore.h"

namespace {

void BM_AdoptMacroByEvents(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "m412-bench-macro";
    std::filesystem::remove_all(folder);  // an empty store to start from
    std::filesystem::create_directories(folder);
    macro::MacroStore store(folder.string() + "/");
    store.LoadMacroStore(macro::StoreList::Keep);
    macro::KeyRecord last;
    for (int i = 0; i < 100; ++i) {
        macro::KeyRecord record = macro::DefaultKeyRecord();
        for (size_t e = 0; e < 40; ++e)
            record.function().setEvent(
                e, static_cast<uint16_t>(0x0004 + (e + static_cast<size_t>(i)) % 90));
        record.function().setEventCount(40);
        store.AppendMacroRecord(u"macro", record);
        last = record;
    }
    if (!store.SaveMacroStore()) state.SkipWithError("cannot write the store");
    for (auto _ : state) {
        macro::KeyRecord key = last;  // matches the last slot: the longest search
        store.AdoptMacroByEvents(key);
        benchmark::DoNotOptimize(key);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AdoptMacroByEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
