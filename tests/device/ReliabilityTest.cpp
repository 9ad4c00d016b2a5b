// Every keyboard sequence survives the keyboard going away or an answer getting lost at any
// exchange, and a long random session ends with keyboard, mirror, profiles and files agreeing.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "SimRig.h"
#include "device/KeyboardTables.h"
#include "macro/FunctionTemplates.h"

namespace {

using testing_support::Shown;
using testing_support::SimRig;
namespace s = device::settings;
namespace t = device::tables;

// One row of the fault table. A row holds no rig of its own, so the same row can be replayed on a
// fresh rig for each fault position.
struct Sequence {
    const char* name;
    bool attached;                         // the rig starts with the keyboard attached
    std::function<void(SimRig&)> prepare;  // before the counted exchanges
    std::function<void(SimRig&)> run;      // the sequence under test
};

// Writes two values between 0 and 5 that differ from each other: value 2 gives 2 and 3, value 5
// would give 5 and 0. Nothing is sent from here; the sequences call Preview or ApplyChanges
// themselves.
void ChangeSettings(SimRig& rig, int value) {
    auto& settings = Shown(*rig.device).settings;
    settings[s::Brightness] = static_cast<uint8_t>(value % 6);
    settings[s::Speed] = static_cast<uint8_t>((value + 1) % 6);
}

// Built on the first call and shared afterwards. The lambdas capture no outside state and work on
// the rig passed in. In "re-read" the run step just lets time pass, so its exchanges are those the
// program starts by itself after the memory change.
const std::vector<Sequence>& Sequences() {
    static const std::vector<Sequence> sequences = {
        {"attach", false, [](SimRig&) {},
         [](SimRig& rig) {
             rig.bus.plug(*rig.keyboard);
             // The outcome of the wait is not looked at here, because a fault may keep the data
             // from becoming ready. RunWithFault judges the state afterwards.
             rig.loop.runUntil([&] { return rig.device->dataReady(); }, 60000);
         }},
        {"apply", true,
         [](SimRig& rig) {
             ChangeSettings(rig, 2);
             rig.device->Preview(device::PreviewPart::Settings);
             Shown(*rig.device).colourMap[3] = 4;
             // Keys 0 to 3 get templates 20 to 23, so the apply has key functions to store besides
             // the settings and the colour map.
             for (int k = 0; k < 4; ++k)
                 macro::FunctionTemplates()[static_cast<size_t>(20 + k)].copyTo(
                     rig.device->GetKeyRecord(k, -1)->function());
         },
         [](SimRig& rig) { rig.device->ApplyChanges(device::ApplyReason::UserApply); }},
        {"preview", true, [](SimRig& rig) { ChangeSettings(rig, 1); },
         [](SimRig& rig) {
             Shown(*rig.device).colourMap[9] = 2;
             rig.device->Preview(device::PreviewPart::Settings);
             rig.device->Preview(device::PreviewPart::ColourMap);
         }},
        {"revert", true,
         [](SimRig& rig) {
             // Previewed but not applied, so the discard has something to take back from the
             // keyboard.
             ChangeSettings(rig, 3);
             rig.device->Preview(device::PreviewPart::Settings);
         },
         [](SimRig& rig) { rig.device->DiscardChanges(device::DiscardReason::Cancel); }},
        {"factory reset", true,
         [](SimRig& rig) {
             // Values 4 and 5 are applied first, so the reset meets stored changes and not just
             // factory values.
             ChangeSettings(rig, 4);
             rig.device->Preview(device::PreviewPart::Settings);
             rig.device->ApplyChanges(device::ApplyReason::UserApply);
         },
         [](SimRig& rig) { rig.device->FactoryReset(); }},
        {"re-read", true, [](SimRig& rig) { rig.keyboard->changeMemoryByUser(0x180 + 1, {24}); },
         [](SimRig& rig) { rig.loop.runFor(400); }},
    };
    return sequences;
}

enum class Fault { Unplug, DropEcho };

// Runs one sequence with one fault; returns what went wrong, or nothing.
std::string RunWithFault(const Sequence& sequence, Fault fault, int at) {
    // A new rig for each call keeps one fault from influencing the next.
    SimRig rig({}, sequence.attached);
    if (sequence.attached && !rig.device->IsConnected()) return "did not attach";
    sequence.prepare(rig);
    // CleanExchanges takes the same steps up to this point. Keep the two alike, or position "at"
    // no longer means the same exchange in both.
    rig.loop.runFor(5);
    if (fault == Fault::Unplug)
        rig.keyboard->faults().unplugAtExchange = at;
    else
        rig.keyboard->faults().dropEchoAt = at;
    const uint64_t start = rig.loop.nowUs();
    sequence.run(rig);
    // The limit is 120 seconds of virtual time, counted in microseconds.
    if (rig.loop.nowUs() - start > 120'000'000) return "a wait did not end";
    // Clears a fault that has not fired, so it cannot hit the recovery below.
    rig.keyboard->faults() = {};
    rig.loop.runFor(500);
    if (rig.device->busy()) return "left busy";

    // The next attach brings keyboard and profile into agreement.
    rig.bus.unplug(*rig.keyboard);
    // Lets the loop handle the loss before the keyboard returns; otherwise both events would be
    // seen together.
    rig.loop.runFor(5);
    rig.bus.plug(*rig.keyboard);
    if (!rig.attach()) return "did not attach again";
    rig.loop.runFor(500);
    return rig.disagreement();
}

// Counts the transfers of a faultless run. The log is cleared after the preparation, so its
// transfers do not count, and the result is the highest position worth a fault.
int CleanExchanges(const Sequence& sequence) {
    SimRig rig({}, sequence.attached);
    sequence.prepare(rig);
    rig.loop.runFor(5);
    rig.keyboard->clearTransfers();
    sequence.run(rig);
    return static_cast<int>(rig.keyboard->transfers().size());
}

TEST(FaultMatrix, UnplugOrLoseAnAnswerAtEveryExchange) {
    for (const Sequence& sequence : Sequences()) {
        const int exchanges = CleanExchanges(sequence);
        // With zero exchanges the loop below would not run at all and the sequence would pass
        // untested.
        ASSERT_GT(exchanges, 0) << sequence.name;
        for (int at = 1; at <= exchanges; ++at) {
            // Both faults are tried at each position, so 30 exchanges mean 60 runs.
            for (Fault fault : {Fault::Unplug, Fault::DropEcho}) {
                const std::string problem = RunWithFault(sequence, fault, at);
                EXPECT_EQ(problem, "") << sequence.name << ", "
                                       << (fault == Fault::Unplug ? "unplugged" : "answer lost")
                                       << " at exchange " << at << " of " << exchanges;
            }
        }
    }
}

TEST(Soak, ThousandRandomEditsEndInAgreement) {
    SimRig rig;
    auto& d = *rig.device;
    // The fixed seed repeats the same session on every run. An added or removed pick shifts all
    // later choices.
    std::mt19937 random(412);
    // Gives 0 to n - 1, so n must be positive.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 1000; ++step) {
        // Cases 0 and 1 share a body, and 8 and 9 fall to the default, so setting edits and pauses
        // are about twice as frequent as the other steps.
        switch (pick(10)) {
            case 0:
            case 1: {  // a lighting setting on the page
                auto& settings = Shown(d).settings;
                settings[s::Brightness] = static_cast<uint8_t>(pick(6));
                settings[s::EffectGroup] = static_cast<uint8_t>(pick(6));
                settings[s::ColourIndex] = static_cast<uint8_t>(pick(9));
                d.Preview(device::PreviewPart::Settings);
                break;
            }
            case 2:  // painting a key
                d.PaintKey(pick(t::kKeyCount));
                d.Preview(device::PreviewPart::ColourMap);
                break;
            case 3:  // a key function from the menu
                // Templates 4 to 66 go to keys 0 to 3. No Preview follows, unlike in the two cases
                // above.
                macro::FunctionTemplates()[static_cast<size_t>(4 + pick(63))].copyTo(
                    d.GetKeyRecord(pick(4), -1)->function());
                break;
            case 4:
                d.SelectProfile(pick(5));
                break;
            case 5:
                d.ApplyChanges(device::ApplyReason::UserApply);
                break;
            case 6:
                d.DiscardChanges(device::DiscardReason::Cancel);
                break;
            case 7: {  // the user changes something on the keyboard itself
                auto settings = t::kDefaultSettings;
                settings[s::Brightness] = static_cast<uint8_t>(pick(6));
                // Half the time the whole settings block changes, otherwise one memory byte from
                // 22 to 29 at 0x181, 0x281, 0x381 or 0x481.
                if (pick(2) == 0)
                    rig.keyboard->changeSettingsByUser(settings);
                else
                    rig.keyboard->changeMemoryByUser(
                        static_cast<uint16_t>(0x180 + 256 * pick(4) + 1),
                        {static_cast<uint8_t>(22 + pick(8))});
                break;
            }
            default:
                // Pauses of 0 to 299 ms let the next edit fall at varying points of whatever work
                // is still under way.
                rig.loop.runFor(static_cast<uint32_t>(pick(300)));
                break;
        }
    }
    // The session may stop with edits that were never applied. This apply and the pause after it
    // settle them before the comparison.
    d.ApplyChanges(device::ApplyReason::UserApply);
    rig.loop.runFor(1000);
    EXPECT_EQ(rig.disagreement(), "");
}

}  // namespace
