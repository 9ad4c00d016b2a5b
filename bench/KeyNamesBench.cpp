// Cost of showing a stored key: one code lookup, as the macro window does per listed key.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "keys/KeyNames.h"

namespace {

void BM_KeyNameFromCode(benchmark::State& state) {
    const keys::KeyNames names;
    // Letters, modifiers, the fixed-up Korean keys, media keys and codes without a key.
    constexpr uint16_t kCodes[] = {0x04,   0x28,   0x32,   0x58, 0x91,  0xE5,
                                   0x80E2, 0x80E9, 0x8223, 0x01, 0x8500};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(names.KeyNameFromCode(kCodes[i]));
        i = (i + 1) % std::size(kCodes);
    }
}
BENCHMARK(BM_KeyNameFromCode);

}  // namespace
