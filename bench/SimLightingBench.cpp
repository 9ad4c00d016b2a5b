// Cost of one live colour report from the simulated keyboard, as a host polling the
// lighting several times a second asks for it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "sim/SimLighting.h"

namespace {

void LightColours(benchmark::State& state, uint8_t group, uint8_t variant) {
    // Full brightness, multicolour, fastest speed.
    std::array<uint8_t, 22> settings = {0, 0, 5, 0, 1, 8, 5, 0, group, 0, 0,
                                        0, 0, 0, 0, 0, 0, 7, 1, 2,     1, 1};
    settings[9 + group] = variant;
    const std::array<uint8_t, 72> map{};
    uint64_t nowUs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            sim::lighting::LightColoursReport(settings.data(), map.data(), nowUs, {}));
        nowUs += 16'667;  // one frame at 60 Hz
    }
}

// A hash per key and colour changes per key: the most work per cell.
void BM_SimLightColoursFlowers(benchmark::State& state) {
    LightColours(state, 4, 0);
}
BENCHMARK(BM_SimLightColoursFlowers);

// Three overlapping waves per key.
void BM_SimLightColoursClouds(benchmark::State& state) {
    LightColours(state, 3, 1);
}
BENCHMARK(BM_SimLightColoursClouds);

}  // namespace
