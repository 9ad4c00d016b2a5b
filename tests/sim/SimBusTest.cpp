// The simulated keyboard and its bus: what tests and the --sim program rely on.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/virtual/VirtualLoop.h"
#include "protocol/Protocol.h"
#include "sim/SimHidBus.h"

namespace {

namespace p = protocol;

// Runs the simulated keyboard on its bus by virtual time. The fixture plugs the keyboard in, pumps
// the loop once and checks out the interface with the protocol's usage page, so each test starts
// with one change already counted. Tests then send 64-byte reports to that interface and read what
// the shared recorder has collected. Answers reach the recorder only when the loop runs, so a test
// has to pump or run it before it looks.
struct Recorder : platform::HidBusListener {
    void hidDeviceChange() override { ++changes; }
    void hidDeviceData(platform::HidDevice&, uint8_t id, const uint8_t* data,
                       size_t size) override {
        // The bytes are copied, so tests can read them after the call. The report id is stored
        // apart from them, which makes data[0] the command.
        reports.push_back({id, std::vector<uint8_t>(data, data + size)});
    }
    int changes = 0;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> reports;
};

struct Bus : ::testing::Test {
    Bus() {
        bus.setListener(&recorder);
        keyboard = &bus.addKeyboard();
        bus.plug(*keyboard);
        loop.pump();
        vendor = bus.checkOutByCallback(
            [](platform::HidDevice& d) { return d.caps().usagePage == p::kUsagePage; });
    }
    bool send(uint8_t command, uint16_t address, uint8_t length) {
        // The address goes low byte first: 0x0102 becomes 2, 1. Bytes not listed here are zero.
        std::array<uint8_t, 64> report{p::kCommandReportId, command, static_cast<uint8_t>(address),
                                       static_cast<uint8_t>(address >> 8), length};
        size_t written = 0;
        // A partly written report counts as a failure too.
        return vendor->writeOutput(report.data(), report.size(), written) && written == 64;
    }
    // Declared before the bus, which is built from it and must be destroyed before it.
    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    Recorder recorder;
    sim::SimKeyboard* keyboard = nullptr;
    platform::HidDevice* vendor = nullptr;
};

TEST_F(Bus, PlugShowsTwoInterfacesAndOnlyCheckedOutOnesTalk) {
    // Two interfaces appear, yet plugging in gives a single change notice.
    EXPECT_EQ(recorder.changes, 1);
    ASSERT_EQ(bus.devices().size(), 2u);
    ASSERT_NE(vendor, nullptr);
    EXPECT_EQ(vendor->caps().inputReportByteLength, 64);
    EXPECT_EQ(vendor->caps().featureReportByteLength, 774);
    // The order of the two interfaces is left open; the typing one is whichever is not the vendor
    // one.
    platform::HidDevice* typing = bus.devices()[0] == vendor ? bus.devices()[1] : bus.devices()[0];
    EXPECT_EQ(typing->caps().usagePage, 1);
    size_t written = 0;
    const uint8_t led[2] = {0, 1};
    EXPECT_FALSE(typing->writeOutput(led, 2, written));  // not checked out
}

TEST_F(Bus, ReadAnswersCarryAddressLengthAndContent) {
    uint8_t* settings = keyboard->memory(0, 24);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(keyboard->memory(0x10, 59), nullptr);  // runs past the area
    settings[3] = 0x77;
    // Reads four bytes from address 2. Content starts at data[4], so settings[3], the second byte
    // read, comes back in data[5].
    ASSERT_TRUE(send(p::cmd::ReadMemory, 0x0002, 4));
    EXPECT_TRUE(recorder.reports.empty());  // answers come through the loop, not inside the call
    loop.pump();
    ASSERT_EQ(recorder.reports.size(), 1u);
    const auto& [id, data] = recorder.reports[0];
    EXPECT_EQ(id, p::kCommandReportId);
    ASSERT_EQ(data.size(), 63u);
    EXPECT_EQ(data[0], p::cmd::ReadMemory);
    EXPECT_EQ(data[1], 2);
    EXPECT_EQ(data[3], 4);
    EXPECT_EQ(data[5], 0x77);
}

TEST_F(Bus, WritesOnlyReachTheAreaOfTheirCommand) {
    std::array<uint8_t, 64> report{
        p::kCommandReportId, p::cmd::WriteKeys, 0x00, 0x00, 4, 1, 2, 3, 4};
    size_t written = 0;
    ASSERT_TRUE(vendor->writeOutput(report.data(), 64, written));
    EXPECT_NE(*keyboard->memory(0, 1), 1);  // the key command cannot touch the settings
    // Only the command byte differs from the refused change above, so the command alone decides
    // which area is written.
    report[1] = p::cmd::WriteSettings;
    ASSERT_TRUE(vendor->writeOutput(report.data(), 64, written));
    EXPECT_EQ(*keyboard->memory(0, 1), 1);
    // Short or foreign reports are refused.
    EXPECT_FALSE(vendor->writeOutput(report.data(), 63, written));
    report[0] = 7;
    EXPECT_FALSE(vendor->writeOutput(report.data(), 64, written));
}

TEST_F(Bus, UsbTimingModelCostsOneFramePerTransferAndOneForTheAnswer) {
    bus.setUsbTiming(true);
    loop.blockUntilUs(5000);  // on a frame boundary
    const uint64_t start = loop.nowUs();
    ASSERT_TRUE(send(p::cmd::ReadSettings, 0, 0));
    EXPECT_EQ(loop.nowUs() - start, 1000u);  // the write takes its frame
    ASSERT_TRUE(loop.runUntil([&] { return !recorder.reports.empty(); }, 10));
    EXPECT_EQ(loop.nowUs() - start, 2000u);  // the answer arrives on the next frame
    std::array<uint8_t, 25> feature{p::feature::SettingsArea};
    // A feature read has its answer when the call returns, so it costs one frame: from 2000 to
    // 3000 microseconds.
    ASSERT_TRUE(vendor->getFeature(feature.data(), feature.size()));
    EXPECT_EQ(loop.nowUs() - start, 3000u);
}

TEST_F(Bus, UnpluggedDeviceStaysValidUntilCheckedIn) {
    bus.unplug(*keyboard);
    EXPECT_FALSE(vendor->pluggedIn());
    EXPECT_FALSE(send(p::cmd::ReadSettings, 0, 0));
    loop.pump();
    // One change is from plugging in by the fixture, the second from unplugging.
    EXPECT_EQ(recorder.changes, 2);
    ASSERT_EQ(bus.devices().size(), 1u);  // the typing interface is gone, ours is kept
    EXPECT_EQ(bus.devices()[0], vendor);
    bus.checkIn(vendor);
    EXPECT_TRUE(bus.devices().empty());
}

TEST_F(Bus, AnswerToAKeyboardThatLeftMeanwhileIsDropped) {
    // The write succeeds while the keyboard is still plugged in, so its answer is pending when the
    // keyboard goes.
    ASSERT_TRUE(send(p::cmd::ReadSettings, 0, 0));
    bus.unplug(*keyboard);
    loop.runFor(2);
    EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace
