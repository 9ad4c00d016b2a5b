// The windows survive the keyboard leaving at any moment: each user journey is run once whole
// to count its keyboard exchanges, then again with the keyboard unplugged at every one of them.
// After each cut nothing hangs, every file in the configuration folder is valid, and once the
// keyboard is back, keyboard, model and profile file agree.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "FaultChecks.h"
#include "Journeys.h"

namespace {

namespace journey {
// Test names and failure messages name the journey.
void PrintTo(const Journey& journey, std::ostream* out) {
    *out << journey.name;
}
}  // namespace journey

namespace fs = std::filesystem;

// Keyboard time one journey may take, cut or not: the model's longest waits end well before.
constexpr uint32_t kMaxJourneyMs = 60000;

struct Outcome {
    std::string problem;  // empty when all held
    int exchanges = 0;    // transfers the journey made
};

// Runs `journey` in a fresh session with the keyboard unplugged at exchange `cut` (0: never).
Outcome RunJourney(const journey::Journey& journey, const std::string& folder, int cut) {
    fs::remove_all(folder);
    Session s(folder, journey.firmware);
    s.Start();
    if (!s.Plug()) return {.problem = "did not attach"};
    s.RunFor(500);
    s.keyboard->clearTransfers();
    s.keyboard->faults().unplugAtExchange = cut;
    const uint32_t start = s.loop.tick();
    const bool landed = journey.run(s);
    const uint32_t took = s.loop.tick() - start;
    Outcome run{.problem = {}, .exchanges = static_cast<int>(s.keyboard->transfers().size())};
    const auto fail = [&run](std::string what) {
        run.problem = std::move(what);
        return run;
    };
    if (took > kMaxJourneyMs) return fail("took " + std::to_string(took) + " ms");
    if (cut == 0) {
        if (!landed) return fail("a click missed");
        if (std::string stored = journey.stored(s); !stored.empty()) return fail(stored);
    } else if (s.bus.isPlugged(*s.keyboard) || s.keyboard->faults().unplugAtExchange != 0) {
        return fail("the keyboard was not cut");
    }
    s.keyboard->faults() = {};
    s.RunFor(1000);
    if (std::string files = checks::FolderProblem(folder); !files.empty())
        return fail("while unplugged: " + files);
    if (cut != 0) {
        if (!s.Plug()) return fail("did not attach again");
        s.RunFor(1000);
        if (s.keyboard->firmwareVersion() != 0x0005) {
            // A flash cut short: the program offers it again, and the repeat brings it back.
            if (!s.form->Devices().At(0)->updateOffered()) return fail("update not offered again");
            if (!journey::UpdateFirmware(s)) return fail("the repeated update failed");
            s.RunFor(1000);
        }
    }
    if (std::string files = checks::FolderProblem(folder); !files.empty()) return fail(files);
    if (std::string differs = checks::Disagreement(s); !differs.empty()) return fail(differs);
    return run;
}

struct UnplugJourneys : ::testing::TestWithParam<journey::Journey> {
    int argc = 1;
    char name[7] = "faults";
    char* argv[2] = {name, nullptr};
    QApplication application{argc, argv};
    std::string folder =
        (fs::temp_directory_path() /
         ("m412-unplug-" + std::string(GetParam().name) + "-" + std::to_string(::getpid())))
            .string() +
        "/";
    ~UnplugJourneys() override { fs::remove_all(folder); }
};

TEST_P(UnplugJourneys, EveryExchangeCutLeavesValidFilesAndAgreementOnReplug) {
    const journey::Journey& journey = GetParam();
    const Outcome clean = RunJourney(journey, folder, 0);
    ASSERT_EQ(clean.problem, "");
    ASSERT_GT(clean.exchanges, 0);
    std::printf("%s: %d exchanges\n", journey.name, clean.exchanges);
    std::fflush(stdout);
    RecordProperty("exchanges", clean.exchanges);
    for (int cut = 1; cut <= clean.exchanges; ++cut) {
        if (!journey.cutsAt(cut, clean.exchanges)) continue;
        EXPECT_EQ(RunJourney(journey, folder, cut).problem, "")
            << journey.name << ", unplugged at exchange " << cut << " of " << clean.exchanges;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, UnplugJourneys, ::testing::ValuesIn(journey::Journeys()),
                         [](const ::testing::TestParamInfo<journey::Journey>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
