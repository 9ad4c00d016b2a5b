// Protocol cost of the keyboard link against the simulated keyboard.
//
// Protocol figures run in virtual time with the simulator's USB timing model: an output report
// and each feature transfer take one 1 ms frame, the keyboard answers at once and its input
// report reaches the host at the next frame boundary. They are compared with
//  - the rule minimum: what our own pacing rules allow in that model (each paced exchange
//    starts no earlier than 2 ms after the previous stamp and after the previous exchange
//    finished; a command costs its write frame plus its echo frame), and
//  - the USB minimum: the same without the 2 ms pacing (2 frames per command).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "device/BuiltInFirmware.h"
#include "device/FirmwareUpdate.h"
#include "device/Keyboard7341.h"
#include "macro/KeyRecord.h"
#include "platform/virtual/VirtualLoop.h"
#include "protocol/Protocol.h"
#include "sim/SimHidBus.h"

namespace {

namespace p = protocol;

// A keyboard model attached to one simulated keyboard, bus events routed to it, with its
// files in a folder of its own.
struct Rig : platform::HidBusListener {
    using BenchHost = bench::BenchHost;
    using BenchSystem = bench::BenchSystem;

    explicit Rig(bool usbTiming) {
        char pattern[] = "/tmp/m412-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) host.folder = std::string(made) + "/";
        model.LoadProfiles(-1);
        bus.setUsbTiming(usbTiming);
        bus.setListener(this);
        bus.plug(bus.addKeyboard());
        loop.runUntil([this] { return model.IsConnected(); }, 100);
        loop.runFor(10);  // the attach exchange is long past
    }
    ~Rig() override {
        if (host.folder != "/nonexistent/") std::filesystem::remove_all(host.folder);
    }
    void hidDeviceChange() override { (void)model.PollConnection(); }
    void hidDeviceData(platform::HidDevice& hid, uint8_t id, const uint8_t* data,
                       size_t size) override {
        (void)model.DispatchInputReport(&hid, id, size, data);
    }
    BenchHost host;
    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    BenchSystem system;
    device::FirmwareUpdateState update;
    device::TClassDevice7341 model{{loop, bus, host, system, update}};
};

constexpr double kFrameMs = 1.0;

// Measurements start on a frame boundary, as the minimums assume.
void AlignToFrame(platform::VirtualLoop& loop) {
    loop.blockUntilUs((loop.nowUs() + 999) / 1000 * 1000);
}

// Least time `commands` paced commands take under the rules, in ms.
double RuleMinimumMs(int commands) {
    double stamp = -1e9;
    double finished = 0;
    double start = 0;
    for (int i = 0; i < commands; ++i) {
        start = std::max(stamp + p::kPacingMs, finished);
        stamp = start + kFrameMs;     // the write takes its frame; stamped when it returns
        finished = stamp + kFrameMs;  // the echo arrives on the next frame
    }
    return finished;
}

double UsbMinimumMs(int commands) {
    return commands * 2 * kFrameMs;
}

// The same two minimums for any logged sequence of commands and feature transfers.
struct Minimums {
    double rule = 0;
    double usb = 0;
};
Minimums MinimumsOf(const std::vector<sim::SimTransfer>& transfers) {
    Minimums m;
    double stamp = -1e9;
    double finished = 0;
    for (const auto& transfer : transfers) {
        const double start = std::max(stamp + p::kPacingMs, finished);
        const bool command = transfer.kind == sim::SimTransfer::Kind::Output;
        stamp = start + kFrameMs;
        finished = stamp + (command ? kFrameMs : 0);
        m.usb += command ? 2 * kFrameMs : kFrameMs;
    }
    m.rule = finished;
    return m;
}

// Shown profile with new settings, a painted colour map and new functions on all four keys.
void ChangeEverything(device::TClassDevice7341& model, int round) {
    auto& profile = model.editProfile(model.shownProfile());
    profile.settings[device::settings::Brightness] = static_cast<uint8_t>(round % 5);
    profile.colourMap[static_cast<size_t>(round % 72)] ^= 1;
    for (int k = 0; k < 4; ++k) {
        macro::FunctionView f = model.GetKeyRecord(k, -1)->function();
        f.setType(macro::kMultimedia);
        f.setCaptionId(static_cast<uint8_t>(22 + (round + k) % 8));
        f.setEventCount(1);
        f.setEvent(0, static_cast<uint16_t>(0x10B0 + round % 16 + k));
    }
}

constexpr int kRead1024Commands = (1024 + p::kChunk - 1) / p::kChunk;  // 18

void BM_Read1024(benchmark::State& state) {
    double measuredMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(true);
        state.ResumeTiming();
        AlignToFrame(rig->loop);
        const uint64_t start = rig->loop.nowUs();
        const bool ok = rig->model.ReadDeviceMemory(p::kKeyAreaAddress, 1024);
        measuredMs = static_cast<double>(rig->loop.nowUs() - start) / 1000.0;
        if (!ok) state.SkipWithError("read failed");
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["protocol.read1024.ms"] = measuredMs;
    state.counters["protocol.read1024.ratio"] = measuredMs / RuleMinimumMs(kRead1024Commands);
    state.counters["protocol.read1024.vs_usb"] = measuredMs / UsbMinimumMs(kRead1024Commands);
}
BENCHMARK(BM_Read1024)->Iterations(20)->Unit(benchmark::kMillisecond);

// Everything the model does when a keyboard arrives: settings, lighting, the whole memory.
// Runs `sequence` on a fresh attached keyboard (after `prepare`) in the USB timing model and
// reports its time against both minimums under `name`.
void MeasureSequence(benchmark::State& state, const std::string& name,
                     const std::function<void(Rig&, int)>& prepare,
                     const std::function<void(Rig&)>& sequence) {
    Minimums minimum;
    double measuredMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig(true);
        prepare(rig, ++round);
        rig.bus.keyboard(0).clearTransfers();
        AlignToFrame(rig.loop);
        state.ResumeTiming();
        const uint64_t start = rig.loop.nowUs();
        sequence(rig);
        measuredMs = static_cast<double>(rig.loop.nowUs() - start) / 1000.0;
        state.PauseTiming();
        minimum = MinimumsOf(rig.bus.keyboard(0).transfers());
        state.ResumeTiming();
    }
    state.counters["protocol." + name + ".ms"] = measuredMs;
    state.counters["protocol." + name + ".ratio"] = measuredMs / minimum.rule;
    state.counters["protocol." + name + ".vs_usb"] = measuredMs / minimum.usb;
}

void BM_Attach(benchmark::State& state) {
    MeasureSequence(
        state, "attach", [](Rig&, int) {}, [](Rig& rig) { rig.model.DeviceFound(); });
}
BENCHMARK(BM_Attach)->Iterations(10)->Unit(benchmark::kMillisecond);

// Apply after changing settings, colour map and all four keys.
void BM_ApplyAll(benchmark::State& state) {
    MeasureSequence(
        state, "apply_all", [](Rig& rig, int round) { ChangeEverything(rig.model, round); },
        [](Rig& rig) { rig.model.ApplyChanges(device::ApplyReason::UserApply); });
}
BENCHMARK(BM_ApplyAll)->Iterations(10)->Unit(benchmark::kMillisecond);

// CPU time of that Apply, five profile files included (no bus timing: the keyboard answers
// at once).
void BM_ApplyAllCpu(benchmark::State& state) {
    Rig rig(false);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeEverything(rig.model, ++round);
        state.ResumeTiming();
        rig.model.ApplyChanges(device::ApplyReason::UserApply);
    }
}
BENCHMARK(BM_ApplyAllCpu)->Unit(benchmark::kMicrosecond);

// Loader entry, erase, write and verify of the carried image. Loader frames are not paced:
// each costs one SET and one GET transfer of one frame; the entry is nine SET transfers.
void BM_Flash(benchmark::State& state) {
    double measuredMs = 0;
    double minimumMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig(true);
        rig.update.setTarget(&rig.model);
        rig.update.setRunning(true);
        rig.update.setTargetInLoader(true);
        device::firmware::Image image;
        const std::vector<std::string> noLines;
        (void)device::firmware::LoadFirmwareImage(image, device::firmware::kBuiltInName, &noLines,
                                                  device::firmware::kBuiltInImage,
                                                  device::firmware::kBuiltInSize);
        rig.bus.setRestartDelayMs(100);
        rig.bus.keyboard(0).clearTransfers();
        AlignToFrame(rig.loop);
        state.ResumeTiming();
        const uint64_t start = rig.loop.nowUs();
        (void)device::TransferFirmware(rig.model, image);
        state.PauseTiming();
        // Up to the last verify answer: leaving the loader and the restart are the keyboard's.
        uint64_t end = start;
        double frames = 0;
        for (const auto& t : rig.bus.keyboard(0).transfers()) {
            if (t.reportId == 6) frames += 1;
            if (t.reportId != 5 || t.command == 0x84) continue;
            frames += t.kind == sim::SimTransfer::Kind::SetFeature ? 1 : 0;
            if (t.kind == sim::SimTransfer::Kind::GetFeature) {
                frames += 1;
                end = t.atUs;
            }
        }
        measuredMs = static_cast<double>(end - start) / 1000.0;
        minimumMs = frames * kFrameMs;
        state.ResumeTiming();
    }
    state.counters["protocol.flash.ms"] = measuredMs;
    state.counters["protocol.flash.ratio"] = measuredMs / minimumMs;
}
BENCHMARK(BM_Flash)->Iterations(3)->Unit(benchmark::kMillisecond);

// Reading a HEX file of the whole carried image.
void BM_HexParse(benchmark::State& state) {
    device::firmware::Image image;
    const std::vector<std::string> noLines;
    (void)device::firmware::LoadFirmwareImage(image, device::firmware::kBuiltInName, &noLines,
                                              device::firmware::kBuiltInImage,
                                              device::firmware::kBuiltInSize);
    const std::string hex = device::firmware::WriteHexText(image, 0x8000, image.endAddress());
    for (auto _ : state) {
        device::firmware::Image parsed;
        if (!device::firmware::ReadHexText(parsed, hex)) state.SkipWithError("bad HEX");
        benchmark::DoNotOptimize(parsed.sum);
    }
}
BENCHMARK(BM_HexParse)->Unit(benchmark::kMillisecond);

// CPU spent on one command: framing, pacing, the write, the echo wait and its dispatch.
void BM_CommandCpu(benchmark::State& state) {
    Rig rig(false);
    for (auto _ : state) {
        if (!rig.model.SendCommand(p::cmd::ReadMemory, p::kKeyAreaAddress, nullptr, 59)) {
            state.SkipWithError("command failed");
            break;
        }
    }
}
BENCHMARK(BM_CommandCpu)->Unit(benchmark::kMicrosecond);

}  // namespace
