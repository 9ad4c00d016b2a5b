// Reading every key of a 1 MiB INI file through one IniFile, as the skin loader reads a big
// skin description: the file is parsed once, each key is a lookup.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "util/IniFile.h"

namespace {

struct IniFixture {
    IniFixture() {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/m412-ini-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) folder = made;
        path = folder + "/big.ini";
        // Binary mode keeps each "\r\n" as written, so size counts the real bytes. The stream
        // closes when the constructor ends, which puts the whole file on disk before it is read.
        std::ofstream out(path, std::ios::binary);
        size_t size = 0;
        // The size is tested between sections only, so the last section is complete and the file
        // ends slightly above 1 MiB.
        for (int section = 0; size < (1u << 20); ++section) {
            const std::string header = "[Element " + std::to_string(section) + "]\r\n";
            out << header;
            size += header.size();
            for (int key = 0; key < 20; ++key) {
                // Section 2, key 3 gives "Key3=65,120,64,24", as 2 * 31 + 3 = 65.
                const std::string line = "Key" + std::to_string(key) + "=" +
                                         std::to_string(section * 31 + key) + ",120,64,24\r\n";
                out << line;
                size += line.size();
                // Stored in another case than the file has ("element 2" for "[Element 2]"), so the
                // lookups must ignore case to succeed.
                keys.emplace_back("element " + std::to_string(section),
                                  "KEY" + std::to_string(key));
            }
        }
    }
    ~IniFixture() { std::filesystem::remove_all(folder); }
    std::string folder;
    std::string path;
    std::vector<std::pair<std::string, std::string>> keys;
};

void BM_IniRead1Mb(benchmark::State& state) {
    const IniFixture fixture;
    size_t found = 0;
    for (auto _ : state) {
        const util::IniFile ini(fixture.path);
        // Restarted on each pass, so the check after the loop compares one pass with the number of
        // keys.
        found = 0;
        for (const auto& [section, key] : fixture.keys) found += ini.read(section, key).has_value();
    }
    if (found != fixture.keys.size()) state.SkipWithError("keys missing");
    state.counters["keys"] = static_cast<double>(fixture.keys.size());
}
BENCHMARK(BM_IniRead1Mb)->Unit(benchmark::kMillisecond);

}  // namespace
