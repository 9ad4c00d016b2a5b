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
#include <memory>

#include "device/Keyboard7341.h"
#include "device/Protocol.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"

namespace {

namespace p = device::protocol;

class BenchHost final : public device::Host {
public:
    [[nodiscard]] bool firmwareUpdateRunning() const override { return false; }
    [[nodiscard]] device::TClassDevice* firmwareUpdateTarget() const override { return nullptr; }
    [[nodiscard]] bool targetInLoader() const override { return false; }
    void setTargetInLoader(bool) override {}
    [[nodiscard]] int deviceIndex(const device::TClassDevice*) const override { return 0; }
    [[nodiscard]] std::string configPath() const override { return "/nonexistent/"; }
    [[nodiscard]] std::u16string getText(int) const override { return {}; }
    [[nodiscard]] bool mainWindowVisible() const override { return true; }
    void postKeyAction(int) override {}
    void refreshPages(device::TClassDevice&) override {}
    void refreshSettingDisplays(device::TClassDevice&) override {}
    void setControlsEnabled(bool) override {}
    void clearKeyHighlights(device::TClassDevice&) override {}
    void refreshLiveLighting(device::TClassDevice&) override {}
    [[nodiscard]] bool lightingRefreshAllowed(const device::TClassDevice&) const override {
        return false;
    }
    void pauseProgramWatch(bool) override {}
};

class BenchSystem final : public platform::System {
public:
    [[nodiscard]] bool isKeyDown(int) const override { return false; }
    [[nodiscard]] uint32_t lockStates() const override { return 0; }
    [[nodiscard]] int keyboardDelay() const override { return 1; }
    [[nodiscard]] int keyboardSpeed() const override { return 31; }
    void setKeyboardDelay(int, bool) override {}
    void setKeyboardSpeed(int, bool) override {}
};

// A keyboard model attached to one simulated keyboard, bus events routed to it.
struct Rig : platform::HidBusListener {
    explicit Rig(bool usbTiming) {
        bus.setUsbTiming(usbTiming);
        bus.setListener(this);
        bus.plug(bus.addKeyboard());
        loop.runUntil([this] { return model.IsConnected(); }, 100);
        loop.runFor(10);  // the attach exchange is long past
    }
    void hidDeviceChange() override { (void)model.PollConnection(); }
    void hidDeviceData(platform::HidDevice& hid, uint8_t id, const uint8_t* data,
                       size_t size) override {
        (void)model.DispatchInputReport(&hid, id, size, data);
    }
    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    BenchHost host;
    BenchSystem system;
    device::TClassDevice7341 model{{loop, bus, host, system}};
};

constexpr double kFrameMs = 1.0;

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

constexpr int kRead1024Commands = (1024 + p::kChunk - 1) / p::kChunk;  // 18

void BM_Read1024(benchmark::State& state) {
    double measuredMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(true);
        state.ResumeTiming();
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
