// Naming a function read from the keyboard: one that matches a template late in menu order
// and one that matches nothing (it is searched in full and replaced by "Button off").
#include <benchmark/benchmark.h>

#include <array>

#include "macro/AssignmentMenu.h"
#include "macro/KeyRecord.h"

namespace {

using FunctionBytes = std::array<uint8_t, macro::kFunctionDataSize>;

FunctionBytes Function(uint8_t type, uint16_t entry) {
    FunctionBytes b{};
    b[0] = type;
    b[3] = 1;
    macro::WriteU16(b.data() + 4, entry);
    return b;
}

void BM_IdentifyFunction(benchmark::State& state) {
    const FunctionBytes webSearch = Function(macro::kSystem, 0x1221);
    const FunctionBytes unknown = Function(macro::kMultimedia, 0x10FF);
    for (auto _ : state) {
        FunctionBytes a = webSearch;
        FunctionBytes b = unknown;
        benchmark::DoNotOptimize(macro::IdentifyFunction(macro::FunctionView(a.data())));
        benchmark::DoNotOptimize(macro::IdentifyFunction(macro::FunctionView(b.data())));
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_IdentifyFunction);

}  // namespace
