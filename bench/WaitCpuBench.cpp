// Processor time the program spends while the keyboard link waits, in real time: the Qt event
// loop, the simulated keyboard with its USB timing, and the whole process's CPU time divided by
// the wall time of the sequence. Waits sleep in the event loop, so these stay far below one
// core even when the keyboard does not answer at all.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "device/BuiltInFirmware.h"
#include "device/FirmwareUpdate.h"
#include "device/Keyboard7341.h"
#include "macro/KeyRecord.h"
#include "platform/qt/QtLoop.h"
#include "sim/SimHidBus.h"

namespace {

// Adds user and kernel time of all threads in this process, so the simulated keyboard's own work
// counts as well as the model's.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A keyboard model on one simulated keyboard in real time, attached and settled.
struct RealTimeRig : platform::HidBusListener {
    // The comma expression creates the Qt application before the loop is constructed, then passes
    // 0 to the loop. The members below are initialised after it, since the bus and the model take
    // references to the loop.
    RealTimeRig() : loop((bench::EnsureApplication(), 0)) {
        char pattern[] = "/tmp/m412-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) host.folder = std::string(made) + "/";
        model.LoadProfiles(-1);
        bus.setUsbTiming(true);
        // The listener is registered before the plug, so that a device change announced by
        // plugging in can reach hidDeviceChange().
        bus.setListener(this);
        bus.plug(bus.addKeyboard());
        // A timeout is not reported here; MeasureCpu() checks dataReady() again and marks the run
        // as failed.
        waitUntil([this] { return model.dataReady(); }, 3000);
    }
    ~RealTimeRig() override {
        // The placeholder path means no temporary folder was made, so there is nothing to delete.
        if (host.folder != "/nonexistent/") std::filesystem::remove_all(host.folder);
    }
    void hidDeviceChange() override { (void)model.PollConnection(); }
    void hidDeviceData(platform::HidDevice& hid, uint8_t id, const uint8_t* data,
                       size_t size) override {
        (void)model.DispatchInputReport(&hid, id, size, data);
    }
    // Runs the event loop until `done` holds or `ms` have passed. The condition is tested before
    // the time, so one that already holds succeeds even with `ms` at 0.
    bool waitUntil(const std::function<bool()>& done, uint32_t ms) {
        const uint32_t start = loop.tick();
        while (!done()) {
            const uint32_t spent = platform::ticksSince(loop.tick(), start);
            if (spent >= ms) return false;
            // A wait may end early, so each pass asks only for what is left: with 1200 of 3000 ms
            // spent, at most 1800.
            loop.wait(ms - spent);
        }
        return true;
    }

    // Order matters: the model refers to every member above it, so it is built last and destroyed
    // first.
    platform::QtLoop loop;
    sim::SimHidBus bus{loop};
    bench::BenchHost host;
    bench::BenchSystem system;
    device::FirmwareUpdateState update;
    device::TClassDevice7341 model{{loop, bus, host, system, update}};
};

// Runs `sequence` on a fresh rig (after `prepare`) and reports CPU ÷ wall time as `figure`.
void MeasureCpu(benchmark::State& state, const std::string& figure,
                const std::function<void(RealTimeRig&)>& prepare,
                const std::function<void(RealTimeRig&)>& sequence) {
    double percent = 0;
    for (auto _ : state) {
        RealTimeRig rig;
        if (!rig.model.dataReady()) state.SkipWithError("the keyboard did not attach");
        // Building the rig and preparing it happen before both clocks are read, so neither counts
        // towards the figure.
        prepare(rig);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        sequence(rig);
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        // Percent of one core: 0.05 s of CPU over a 5 s sequence gives 1. Several busy threads
        // could push it above 100.
        percent = 100.0 * cpu / wall.count();
        state.SetIterationTime(wall.count());
    }
    // Holds the last iteration's value, which is the only one because the benchmarks here register
    // Iterations(1).
    state.counters[figure] = percent;
}

// Needs no preparation: the rig is already attached, so this times a further DeviceFound() on a
// connected keyboard.
void BM_AttachWaitCpu(benchmark::State& state) {
    MeasureCpu(
        state, "cpu.attach.percent", [](RealTimeRig&) {},
        [](RealTimeRig& rig) { rig.model.DeviceFound(); });
}
BENCHMARK(BM_AttachWaitCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplyAllWaitCpu(benchmark::State& state) {
    MeasureCpu(
        state, "cpu.apply_all.percent",
        [](RealTimeRig& rig) {
            auto& profile = rig.model.editProfile(rig.model.shownProfile());
            profile.settings[device::settings::Brightness] = 2;
            // Flipping a bit guarantees a changed byte whatever the profile held.
            profile.colourMap[5] ^= 1;
            // Gives four keys distinct functions: k = 0 to 3 yields captions 22 to 25 and events
            // 0x10B0 to 0x10B3.
            for (int k = 0; k < 4; ++k) {
                macro::FunctionView f = rig.model.GetKeyRecord(k, -1)->function();
                f.setType(macro::kMultimedia);
                f.setCaptionId(static_cast<uint8_t>(22 + k));
                f.setEventCount(1);
                f.setEvent(0, static_cast<uint16_t>(0x10B0 + k));
            }
        },
        [](RealTimeRig& rig) { rig.model.ApplyChanges(device::ApplyReason::UserApply); });
}
BENCHMARK(BM_ApplyAllWaitCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prepares the update state as if the target were already in its loader, so the sequence goes
// straight to the transfer.
void BM_FlashWaitCpu(benchmark::State& state) {
    MeasureCpu(
        state, "cpu.flash.percent",
        [](RealTimeRig& rig) {
            rig.bus.setRestartDelayMs(100);
            rig.update.setTarget(&rig.model);
            rig.update.setRunning(true);
            rig.update.setTargetInLoader(true);
        },
        [](RealTimeRig& rig) {
            // Loading the image is inside the sequence, so its CPU time is part of the figure.
            device::firmware::Image image;
            const std::vector<std::string> noLines;
            (void)device::firmware::LoadFirmwareImage(image, device::firmware::kBuiltInName,
                                                      &noLines, device::firmware::kBuiltInImage,
                                                      device::firmware::kBuiltInSize);
            (void)device::TransferFirmware(rig.model, image);
        });
}
BENCHMARK(BM_FlashWaitCpu)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One command the keyboard never answers: five seconds of waiting for its echo.
void BM_EchoTimeoutWaitCpu(benchmark::State& state) {
    // The fault is set in the prepare step, after the rig has attached, so the dropped echo is not
    // used up by the attach traffic.
    MeasureCpu(
        state, "cpu.echo_timeout.percent",
        [](RealTimeRig& rig) { rig.bus.keyboard(0).faults().dropEchoes = 1; },
        [](RealTimeRig& rig) { (void)rig.model.SendModelCommand(protocol::cmd::ReadSettings); });
}
BENCHMARK(BM_EchoTimeoutWaitCpu)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
