// Runs the benchmarks and prints one line per figure ("figure <name> <value> <unit>") from the
// medians of the repetitions, after the usual console report.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TimeFigure {
    const char* benchmark;
    const char* figure;
    const char* unit;
    bool wallClock = false;  // the time a user waits (manual time), not the CPU's
};
constexpr TimeFigure kTimeFigures[] = {
    {"BM_CommandCpu", "cpu.command.us", "us"},
    {"BM_ApplyAllCpu", "cpu.apply_all.us", "us"},
    {"BM_HexParse", "cpu.hex_parse.ms", "ms"},
    {"BM_IniRead1Mb", "cpu.ini.read_1mb.ms", "ms"},
    {"BM_AdoptMacroByEvents", "cpu.macro.adopt.us", "us"},
    {"BM_IdentifyFunction", "cpu.template.identify.ns", "ns"},
    {"BM_SkinHover", "cpu.skin.hover.us", "us"},
    {"BM_SkinLoadMain", "cpu.skin.load_main.ms", "ms"},
    {"BM_SkinTint126", "cpu.skin.tint126.us", "us"},
    {"BM_PageSwitch", "cpu.page_switch.ms", "ms"},
    {"BM_MacroListFill", "cpu.macro_list.fill.ms", "ms"},
    {"BM_RecordEvent", "cpu.record.event.us", "us"},
    {"BM_ProfileSwitchLatency", "latency.profile_switch.ms", "ms", true},
    {"BM_UpdateWindowOpen", "latency.update_window.ms", "ms", true},
};

class FigureReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The median of the repetitions, or the one run of a benchmark that runs once.
            const bool single = run.aggregate_name.empty() && run.repetitions <= 1;
            if (run.aggregate_name != "median" && !single) continue;
            const std::string name = run.run_name.function_name;
            for (const auto& [counter, value] : run.counters)
                if (counter.find('.') != std::string::npos)
                    figures_[counter] = {value.value, unitOf(counter)};
            // Benchmarks whose median time is itself a figure.
            for (const auto& [benchmarkName, figure, unit, wallClock] : kTimeFigures)
                if (name == benchmarkName)
                    figures_[figure] = {
                        wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime(), unit};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The console report may end inside a colour sequence: start the figures on a line
        // of their own, through the same stream.
        std::ostream& out = GetOutputStream();
        out << "\n";
        char line[160];
        for (const auto& [name, figure] : figures_) {
            std::snprintf(line, sizeof line, "figure %s %.3f %s\n", name.c_str(), figure.first,
                          figure.second.c_str());
            out << line;
        }
        out.flush();
    }

private:
    static std::string unitOf(const std::string& counter) {
        if (counter.ends_with(".ms")) return "ms";
        if (counter.ends_with(".us")) return "us";
        if (counter.ends_with(".mb")) return "MB";
        if (counter.ends_with(".percent")) return "%";
        return "x";
    }
    std::map<std::string, std::pair<double, std::string>> figures_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, aggregates.data());
    args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
