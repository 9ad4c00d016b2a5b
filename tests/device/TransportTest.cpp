// The keyboard link against the simulated keyboard, in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "SimRig.h"
#include "device/FirmwareFrames.h"
#include "platform/hid/ReportDescriptor.h"
#include "protocol/Protocol.h"
#include "sim/Descriptors.h"
#include "util/Checksum.h"

namespace {

using testing_support::SimRig;
using Kind = sim::SimTransfer::Kind;
namespace p = protocol;

// Returns copies in log order, so the result stays valid when the keyboard's log is cleared or
// grows.
std::vector<sim::SimTransfer> outputs(const sim::SimKeyboard& keyboard) {
    std::vector<sim::SimTransfer> out;
    for (const auto& t : keyboard.transfers())
        if (t.kind == Kind::Output) out.push_back(t);
    return out;
}

TEST(Attach, TakesOnlyTheVendorInterfaceAndReadsItsAttributes) {
    SimRig rig;
    ASSERT_TRUE(rig.device->IsConnected());
    EXPECT_EQ(rig.device->hidDevice()->caps().usagePage, 0xFF19);
    EXPECT_EQ(rig.device->firmwareVersion(), 0x0005);
    EXPECT_EQ(rig.device->productName(), rig.keyboard->config().productName);
    EXPECT_TRUE(rig.device->firmwareSupported());
    // A single 1 means that one poll reported the attach and no other poll result was recorded.
    EXPECT_EQ(rig.pollResults, std::vector<int>{1});

    // The typing interface of the same keyboard is never accepted.
    int refused = 0;
    // Counting the refusals proves that the loop met the other interface; without the count an
    // empty loop would pass too.
    for (platform::HidDevice* hid : rig.bus.devices()) {
        if (hid == rig.device->hidDevice()) continue;
        EXPECT_FALSE(rig.device->MatchHidDevice(*hid));
        ++refused;
    }
    EXPECT_EQ(refused, 1);
}

// The cases sit on both sides of each limit: 4 and 5 below, 0x0099 (153) and 154 above. Versions
// compare as plain numbers, so 0x0153, which is 339, is refused although its digits read 153.
TEST(Attach, FirmwareOutsideTheSupportedRangeAttachesUnsupported) {
    const struct {
        uint16_t version;
        bool supported;
    } cases[] = {{4, false}, {5, true}, {0x0153, false}, {0x0099, true}, {154, false}};
    for (const auto& c : cases) {
        sim::SimConfig config;
        config.firmwareVersion = c.version;
        SimRig rig(config);
        SCOPED_TRACE(c.version);
        // An unsupported version still connects; it is the exchanges that are refused, as the next
        // checks show.
        ASSERT_TRUE(rig.device->IsConnected());
        EXPECT_EQ(rig.device->firmwareSupported(), c.supported);
        rig.keyboard->clearTransfers();
        EXPECT_EQ(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0), c.supported);
        uint8_t byte = 0;
        EXPECT_EQ(rig.device->GetFeatureReport(p::feature::TransferDone, &byte, 1), c.supported);
        // Refused exchanges never reach the keyboard.
        if (!c.supported) {
            EXPECT_TRUE(rig.keyboard->transfers().empty());
        }
    }
}

// One lost echo costs the full time-out. The upper bound of 5005 ticks also catches a wait that
// overshoots or starts over.
TEST(SendCommand, MissingEchoFailsAfterFiveSecondsWithBusyClear) {
    SimRig rig;
    rig.keyboard->faults().dropEchoes = 1;
    const uint32_t start = rig.loop.tick();
    EXPECT_FALSE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
    const uint32_t waited = rig.loop.tick() - start;
    EXPECT_GE(waited, 5000u);
    EXPECT_LE(waited, 5005u);
    EXPECT_FALSE(rig.device->busy());
    // The link is fine afterwards.
    EXPECT_TRUE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
}

// The delay of 4000 ms stays below the 5000 ms limit that the test above measures.
TEST(SendCommand, LateEchoWithinTheTimeOutStillCounts) {
    SimRig rig;
    rig.keyboard->faults().echoDelayMs = 4000;
    EXPECT_TRUE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
}

// By the time the waiting call looks, a later report may have arrived. The echo must be
// remembered, not just compared with the latest report.
TEST(SendCommand, AnEchoWithAnotherReportRightBehindItStillCounts) {
    SimRig rig;
    rig.keyboard->faults().keyPressBehindEchoAt = 1;
    const uint32_t start = rig.loop.tick();
    EXPECT_TRUE(rig.device->SendCommand(p::cmd::StoreBegin, 0, nullptr, 0));
    // Far below the 5000 ms time-out, so success cannot come from a wait that ran to its end.
    EXPECT_LT(rig.loop.tick() - start, 10u);
    EXPECT_EQ(rig.host.keyActions, std::vector<int>{0x80});  // the key press was handled too
}

// A report the keyboard does not take can bring no echo, so the call must return without starting
// the long wait.
TEST(SendCommand, RefusedReportFailsAtOnce) {
    SimRig rig;
    rig.keyboard->faults().refuseReports = 1;
    const uint32_t start = rig.loop.tick();
    EXPECT_FALSE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
    EXPECT_LT(rig.loop.tick() - start, 10u);
    EXPECT_FALSE(rig.device->busy());
}

// The buffer holds 300 bytes, more than the 252 asked for, so the length alone is the reason for
// the refusal.
TEST(SendCommand, RefusesOversizedDataWithoutSending) {
    SimRig rig;
    rig.keyboard->clearTransfers();
    std::array<uint8_t, 300> data{};
    EXPECT_FALSE(rig.device->SendCommand(p::cmd::WriteKeys, 0, data.data(), 252));
    EXPECT_TRUE(rig.keyboard->transfers().empty());
}

TEST(SendCommand, BackToBackExchangesAreAtLeastTwoMillisecondsApart) {
    // Also across the 32-bit wrap of the tick.
    for (const uint32_t startTick : {0u, 0xFFFFFFF0u}) {
        SimRig rig({}, true, startTick);
        ASSERT_TRUE(rig.device->IsConnected());
        auto& keyboard = *rig.keyboard;
        auto& device = *rig.device;
        keyboard.clearTransfers();
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(device.SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
        uint8_t byte = 0;
        // A feature read keeps the same distance as commands, so it is put last in the same log.
        ASSERT_TRUE(device.GetFeatureReport(p::feature::SettingsArea, &byte, 1));
        const auto& log = keyboard.transfers();
        // Five commands and one feature read make six entries; the echoes are not logged as
        // transfers.
        ASSERT_EQ(log.size(), 6u);
        for (size_t i = 1; i < log.size(); ++i)
            EXPECT_GE(log[i].atUs - log[i - 1].atUs, 2000u) << "transfer " << i;
    }
}

// Seventeen commands of 59 bytes cover 1003 bytes, and the eighteenth fetches the remaining 21.
TEST(Memory, ReadOf1024BytesIs18CommandsAdvancingBy59) {
    SimRig rig;
    uint8_t* keys = rig.keyboard->memory(p::kKeyAreaAddress, p::kKeyAreaSize);
    ASSERT_NE(keys, nullptr);
    // Chunk i starts with 7 + 59 * i modulo 256, which differs for all 18 chunks, so a swapped or
    // repeated chunk shows in the final comparison.
    std::iota(keys, keys + p::kKeyAreaSize, uint8_t{7});
    rig.keyboard->clearTransfers();

    ASSERT_TRUE(rig.device->ReadDeviceMemory(p::kKeyAreaAddress, 1024));
    const auto sent = outputs(*rig.keyboard);
    ASSERT_EQ(sent.size(), 18u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].command, p::cmd::ReadMemory);
        EXPECT_EQ(sent[i].parameter, p::kKeyAreaAddress + 59 * i);
        EXPECT_EQ(sent[i].length, i < 17 ? 59 : 21);
    }
    EXPECT_TRUE(std::equal(keys, keys + 1024, rig.device->keyboardMirror().keyArea.begin()));
}

TEST(Memory, WriteSplitsIntoChunksAndZeroBytesSendNothing) {
    SimRig rig;
    rig.keyboard->clearTransfers();
    // With a length of zero a null pointer is accepted, and the call counts as a success.
    EXPECT_TRUE(rig.device->WriteDeviceMemory(p::kKeyAreaAddress, 0, nullptr, false));
    EXPECT_TRUE(rig.keyboard->transfers().empty());

    std::array<uint8_t, 74> map{};
    std::iota(map.begin(), map.end(), uint8_t{1});
    // 74 bytes split into 59 and 15, so the second chunk starts at offset 59. With true as the
    // last argument the data goes out as WriteSettings.
    ASSERT_TRUE(rig.device->WriteDeviceMemory(p::kColourMapAddress, 74, map.data(), true));
    const auto sent = outputs(*rig.keyboard);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, p::cmd::WriteSettings);
    EXPECT_EQ(sent[1].parameter, p::kColourMapAddress + 59);
    EXPECT_TRUE(std::equal(map.begin(), map.end(), rig.keyboard->memory(p::kColourMapAddress, 74)));
}

TEST(Memory, UnplugDuringAReadFailsAtOnceAndIsSeenAsLostOnce) {
    SimRig rig;
    // Three exchanges get through and the fourth takes the keyboard away, so the read breaks off
    // in the middle.
    rig.keyboard->faults().unplugAtExchange = 4;
    const uint32_t start = rig.loop.tick();
    EXPECT_FALSE(rig.device->ReadDeviceMemory(p::kKeyAreaAddress, 1024));
    // The loss has to end the wait itself; running into the echo time-out would take 5000 ticks.
    EXPECT_LT(rig.loop.tick() - start, 50u);
    EXPECT_FALSE(rig.device->busy());
    rig.loop.runFor(10);
    // The 1 comes from the first attach and the -1 from the loss, which is reported once the loop
    // runs again.
    EXPECT_EQ(rig.pollResults, (std::vector<int>{1, -1}));
    EXPECT_EQ(rig.device->hidDevice(), nullptr);
    EXPECT_EQ(rig.device->firmwareVersion(), -1);
    EXPECT_TRUE(rig.device->productName().empty());
    EXPECT_EQ(rig.device->PollConnection(), 0);  // lost once, not again

    // Plugged in again it attaches with a new generation.
    const int generation = rig.device->connectGeneration();
    rig.bus.plug(*rig.keyboard);
    ASSERT_TRUE(rig.attach());
    // The generation rises by exactly one per attach here, which lets data from before the unplug
    // be told from data read after it.
    EXPECT_EQ(rig.device->connectGeneration(), generation + 1);
    EXPECT_TRUE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
}

TEST(Memory, ReplugBetweenEventsDropsTheOldLinkAndTakesTheNewOne) {
    SimRig rig;
    const uint64_t identity = rig.device->hidDevice()->identity();
    // The loop does not run between unplug and plug, so the model first looks when the keyboard is
    // already back under a new identity.
    rig.bus.unplug(*rig.keyboard);
    rig.bus.plug(*rig.keyboard);
    rig.loop.runFor(5);
    ASSERT_TRUE(rig.device->IsConnected());
    EXPECT_NE(rig.device->hidDevice()->identity(), identity);
    // The second plug event arrives while the first attach still reads the keyboard (waits
    // handle events), so its "no change" is recorded first.
    auto results = rig.pollResults;
    // Sorting makes the check independent of that order. The two ones are the attach in the rig's
    // constructor and the new one; no -1 appears.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<int>{0, 1, 1}));
}

// Each refused call breaks one condition: the report number, the length or the interface. The same
// bytes with report 8, length 63 and the right interface are then accepted, so the form decides
// and not the content.
TEST(Input, ReportsThatAreNotOursAreNotConsumed) {
    SimRig rig;
    std::array<uint8_t, 64> data{};
    data[0] = 0x42;
    EXPECT_FALSE(rig.device->DispatchInputReport(rig.device->hidDevice(), 9, 63, data.data()));
    EXPECT_FALSE(rig.device->DispatchInputReport(rig.device->hidDevice(), 8, 62, data.data()));
    EXPECT_FALSE(rig.device->DispatchInputReport(rig.device->hidDevice(), 8, 64, data.data()));
    EXPECT_FALSE(rig.device->DispatchInputReport(rig.device->hidDevice(), 8, 0, nullptr));
    platform::HidDevice* other = nullptr;
    for (platform::HidDevice* hid : rig.bus.devices())
        if (hid != rig.device->hidDevice()) other = hid;
    EXPECT_FALSE(rig.device->DispatchInputReport(other, 8, 63, data.data()));
    // A refused report must leave no trace in the reply state, or a waiting command could take it
    // for its echo.
    EXPECT_NE(rig.device->lastReplyCommand(), 0x42);
    EXPECT_TRUE(rig.device->DispatchInputReport(rig.device->hidDevice(), 8, 63, data.data()));
    EXPECT_EQ(rig.device->lastReplyCommand(), 0x42);
}

TEST(Input, ReadAnswerOutsideEveryAreaIsIgnored) {
    SimRig rig;
    std::array<uint8_t, 63> data{};
    data[0] = p::cmd::ReadMemory;
    data[1] = 0x10;  // 0x0010 + 59 runs past the settings area
    data[3] = 59;
    data[4] = 0xAB;
    // Taken by value; a reference would follow the mirror and the comparison below could never
    // fail.
    const auto before = rig.device->keyboardMirror().settings;
    // The report counts as consumed although its data is not stored: 0x10 + 59 ends at 0x4B, and
    // the whole answer is dropped, not just its tail.
    EXPECT_TRUE(rig.device->DispatchInputReport(rig.device->hidDevice(), 8, 63, data.data()));
    EXPECT_EQ(rig.device->keyboardMirror().settings, before);
}

TEST(Feature, WriteFeatureAndWaitPollsUntilTheKeyboardIsDone) {
    sim::SimConfig config;
    config.colourMapBusyMs = 20;
    SimRig rig(config);
    std::array<uint8_t, 72> map{};
    // The keyboard stays busy for 20 ms after a colour map write, so a limit of 1 runs out and the
    // call reports failure.
    EXPECT_FALSE(rig.device->WriteFeatureAndWait(p::feature::LiveColourMap, map.data(), 72, 1));
    // Lets the busy period of the first write end, so the second call waits for its own write
    // alone.
    rig.loop.runFor(30);
    EXPECT_TRUE(rig.device->WriteFeatureAndWait(p::feature::LiveColourMap, map.data(), 72, 100));
    EXPECT_GE(rig.keyboard->transfers().size(), 4u);
}

TEST(Feature, WrongReportIdInTheAnswerLeavesTheDestinationAlone) {
    SimRig rig;
    std::array<uint8_t, 24> settings{};
    // A marker value, so that a failed read that still touches the buffer is noticed.
    settings.fill(0xEE);
    EXPECT_FALSE(rig.device->GetFeatureReport(99, settings.data(), 24));  // unknown report
    EXPECT_EQ(settings[0], 0xEE);
    EXPECT_FALSE(rig.device->GetFeatureReport(p::feature::SettingsArea, settings.data(), 0));
    EXPECT_TRUE(rig.device->GetFeatureReport(p::feature::SettingsArea, settings.data(), 24));
    EXPECT_EQ(settings[2], 5);  // factory brightness
}

// ---- Loader frames ----

class LoaderTest : public ::testing::Test {
protected:
    // The loader functions get their device through the update object, so the target is set before
    // any frame is sent. The image is 0xFF except for two blocks of 128 bytes at 0x8000, whose
    // pattern gives each of the 256 bytes a different value.
    void SetUp() override {
        rig.update.setRunning(true);
        rig.update.setTarget(rig.device.get());
        rig.update.setTargetInLoader(true);
        image.fill(0xFF);
        for (size_t i = 0x8000; i < 0x8100; ++i) image[i] = static_cast<uint8_t>(i * 7);
    }
    // Builds a frame and returns the result of the exchange. The address goes low byte first, so
    // 0x802B becomes 0x2B, 0x80. Data starts at byte 6 of 135, which leaves room for 129 bytes;
    // the size is not checked here.
    int frame(uint8_t command, uint16_t address, std::vector<uint8_t> data) {
        std::array<uint8_t, 135> f{};
        f[1] = command;
        f[3] = static_cast<uint8_t>(address);
        f[4] = static_cast<uint8_t>(address >> 8);
        f[5] = static_cast<uint8_t>(data.size());
        std::copy(data.begin(), data.end(), f.begin() + 6);
        return device::ExchangeFirmwareFrame(rig.update, image.data(), f.data());
    }
    // Reads 128 bytes of the image, so the address may be at most 0xFF80.
    std::vector<uint8_t> block(uint16_t address) {
        return {image.begin() + address, image.begin() + address + 128};
    }
    SimRig rig;
    std::array<uint8_t, 0x10000> image{};
};

TEST_F(LoaderTest, EntryUnlockWriteVerifyAndLeave) {
    // The frames below need an open loader, so the entry is asserted and the test stops if it
    // fails.
    ASSERT_EQ(device::EnterLoader(rig.update, rig.device->loaderUnlock()), 0);
    EXPECT_TRUE(rig.keyboard->inLoader());
    // Normal traffic is refused while the target sits in its loader.
    EXPECT_FALSE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));

    EXPECT_EQ(frame(0x81, 0x8000, {2}), 0);
    EXPECT_EQ(frame(0x82, 0x8000, block(0x8000)), 0);
    EXPECT_EQ(frame(0x82, 0x8080, block(0x8080)), 0);
    EXPECT_EQ(frame(0x83, 0x8000, block(0x8000)), 0);
    EXPECT_EQ(frame(0x83, 0x8080, block(0x8080)), 0);

    EXPECT_EQ(frame(0x84, 0, {}), 0);
    // The leave frame 0x84 also clears the flag that held back normal traffic.
    EXPECT_FALSE(rig.update.targetInLoader());
}

TEST_F(LoaderTest, WrongUnlockBytesAreRefused) {
    // A copy, so flipping one bit leaves the device's own unlock bytes as they were.
    protocol::LoaderUnlock wrong = rig.device->loaderUnlock();
    wrong[20] ^= 1;
    EXPECT_EQ(device::EnterLoader(rig.update, wrong), 2);
    EXPECT_FALSE(rig.keyboard->inLoader());
}

TEST_F(LoaderTest, VerifyMismatchIsThreeEvenWithStatusZero) {
    ASSERT_EQ(device::EnterLoader(rig.update, rig.device->loaderUnlock()), 0);
    EXPECT_EQ(frame(0x81, 0x8000, {1}), 0);
    auto data = block(0x8000);
    // Byte 5 of the block is 0x23 in the image and goes out as 0xDC. The write itself returns 0;
    // the difference comes to light when 0x83 compares against the unchanged image block.
    data[5] ^= 0xFF;
    EXPECT_EQ(frame(0x82, 0x8000, data), 0);
    EXPECT_EQ(frame(0x83, 0x8000, block(0x8000)), 3);
}

TEST_F(LoaderTest, AnswerNotYetThereIsPolledAgain) {
    ASSERT_EQ(device::EnterLoader(rig.update, rig.device->loaderUnlock()), 0);
    rig.keyboard->faults().firmwareNotReady = 3;
    // Entering the loader makes transfers too, so the log is emptied before counting.
    rig.keyboard->clearTransfers();
    EXPECT_EQ(frame(0x81, 0x8000, {1}), 0);
    size_t reads = 0;
    for (const auto& t : rig.keyboard->transfers()) reads += t.kind == Kind::GetFeature;
    // Three reads find no answer yet and the fourth brings it.
    EXPECT_EQ(reads, 4u);
}

TEST_F(LoaderTest, BadAnswersAndStatusErrors) {
    ASSERT_EQ(device::EnterLoader(rig.update, rig.device->loaderUnlock()), 0);
    // This fault spends itself on one answer, while firmwareStatus stays in force until it is set
    // back to 0 below.
    rig.keyboard->faults().corruptFirmwareChecksum = 1;
    EXPECT_EQ(frame(0x81, 0x8000, {1}), -1);
    rig.keyboard->faults().firmwareStatus = 0x21;
    EXPECT_EQ(frame(0x81, 0x8000, {1}), 0x21);
    rig.keyboard->faults().firmwareStatus = 0;
    // A keyboard that never takes the frame: 101 attempts, then -1.
    rig.keyboard->faults().refuseReports = 1000;
    EXPECT_EQ(frame(0x81, 0x8000, {1}), -1);
    // The counter drops by one for each refused report, so 899 left over proves the 101 attempts.
    EXPECT_EQ(rig.keyboard->faults().refuseReports, 1000 - 101);
}

TEST_F(LoaderTest, TargetGoneGivesMinusOne) {
    // The loop has not run since the unplug, so the target is still set and the exchange itself
    // must find out that the keyboard is gone. The second half covers a target that is null.
    rig.bus.unplug(*rig.keyboard);
    EXPECT_EQ(frame(0x81, 0x8000, {1}), -1);
    rig.update.setTarget(nullptr);
    EXPECT_EQ(frame(0x81, 0x8000, {1}), -1);
}

TEST_F(LoaderTest, LeavingRestartsTheKeyboardWithTheFlashedVersion) {
    ASSERT_EQ(device::EnterLoader(rig.update, rig.device->loaderUnlock()), 0);
    // Header of a "00.07" image.
    const char header[] = "QX-7341-RB2741D";
    std::copy(header, header + sizeof(header), image.begin() + 0x802B);
    // sizeof counts the closing zero, so the name takes 16 bytes and the next field starts at
    // 0x803B. The version follows at 0x803C, and all of it lies inside the block at 0x8000, so a
    // single write frame carries it.
    const size_t at = 0x802B + sizeof(header);
    image[at] = 0x02;
    const char version[] = "00.07";
    std::copy(version, version + sizeof(version), image.begin() + at + 1);
    EXPECT_EQ(frame(0x81, 0x8000, {1}), 0);
    EXPECT_EQ(frame(0x82, 0x8000, block(0x8000)), 0);
    // Noted before leaving, because the restarted keyboard comes back under a new identity.
    const uint64_t identity = rig.device->hidDevice()->identity();
    EXPECT_EQ(frame(0x84, 0, {}), 0);
    // Gives the keyboard time to restart and the model time to attach and read its version.
    rig.loop.runFor(2000);
    ASSERT_TRUE(rig.device->IsConnected());
    EXPECT_NE(rig.device->hidDevice()->identity(), identity);
    EXPECT_EQ(rig.device->firmwareVersion(), 0x0007);
}

// ---- Model state ----

TEST(Model, SimulatedDeviceAttachesOnEveryPollWithoutHardware) {
    SimRig rig({}, false);
    rig.device->SetSimulated(true);
    // Available at once, but its data only once the first poll has read it.
    EXPECT_TRUE(rig.device->IsAvailable());
    EXPECT_FALSE(rig.device->IsReady());
    // With real hardware a poll without a change gives 0; a simulated device answers 1 each time.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.device->PollConnection(), 1);
    EXPECT_TRUE(rig.device->IsAvailable());
    // Simulated means available and ready but never connected, which is why the command below is
    // refused.
    EXPECT_FALSE(rig.device->IsConnected());
    EXPECT_TRUE(rig.device->IsReady());
    EXPECT_FALSE(rig.device->SendCommand(p::cmd::ReadSettings, 0, nullptr, 0));
}

TEST(Model, ProfileAndPageSelectionStayInRange) {
    SimRig rig;
    rig.device->SelectProfile(3);
    EXPECT_EQ(rig.device->shownProfile(), 3);
    // Valid profiles run from 0 to 4. Anything else is ignored and the previous choice stays.
    for (int bad : {5, -1}) {
        rig.device->SelectProfile(bad);
        EXPECT_EQ(rig.device->shownProfile(), 3);
    }
    const int page = rig.device->activePage();
    // Selecting a page just records a request; the active page does not move by this call.
    rig.device->SelectPage(3);
    EXPECT_EQ(rig.device->pageRequest(), 3);
    EXPECT_EQ(rig.device->activePage(), page);
    EXPECT_EQ(rig.device->PageCaptionId(1), 88);
    EXPECT_EQ(rig.device->PageCaptionId(3), -1);
}

TEST(Model, FindProgramProfileComparesWithoutCase) {
    SimRig rig;
    // Stores the path as 16-bit units, low byte first, so U+0418 becomes 0x18, 0x04. Clearing the
    // record first keeps the tail of a longer earlier path from remaining behind the new one.
    const auto link = [&](int profile, std::u16string_view path) {
        auto& record = rig.device->editProfile(profile).programLink;
        record.fill(0);
        for (size_t i = 0; i < path.size(); ++i) {
            record[2 * i] = static_cast<uint8_t>(path[i]);
            record[2 * i + 1] = static_cast<uint8_t>(path[i] >> 8);
        }
        // Has to follow each edit, so that the lookups work with the link just written.
        rig.device->SyncProgramLinks();
    };
    // Profile 4 applied: the one a linked program switches to.
    rig.device->SelectProfile(4);
    rig.device->ApplyChanges(device::ApplyReason::UserApply);
    link(2, u"/usr/games/Quake");
    // The first argument picks whose link is compared, while the result is the applied profile: a
    // match on link 2 gives 4, not 2.
    EXPECT_EQ(rig.device->FindProgramProfile(2, u"/USR/GAMES/quake"), 4);
    // The whole path must match; a linked path that is merely the beginning of the started one
    // does not count.
    EXPECT_EQ(rig.device->FindProgramProfile(2, u"/usr/games/quake2"), -1);
    // Every script folds, not only A to Z.
    const struct {
        // Case is folded but accents are not, so "jörg" and "jorg" stay different. The Deseret
        // letters take two 16-bit units each, so folding unit by unit would miss that match.
        std::u16string_view linked, started;
        bool match;
    } paths[] = {
        {u"/home/jörg/Spiele/Ärger.exe", u"/HOME/JÖRG/spiele/ärger.EXE", true},
        {u"/opt/ΠΑΙΧΝΊΔΙ/run", u"/opt/παιχνίδι/RUN", true},
        {u"/opt/Игра/start", u"/opt/иГРА/start", true},
        {u"/opt/\U00010400/x", u"/opt/\U00010428/x", true},  // Deseret, beyond 16 bits
        {u"/home/jörg/Ärger", u"/home/jorg/Arger", false},
        {u"/opt/игра", u"/opt/игры", false},
    };
    for (const auto& c : paths) {
        link(3, c.linked);
        EXPECT_EQ(rig.device->FindProgramProfile(3, std::u16string(c.started)), c.match ? 4 : -1)
            << "case " << (&c - paths);
    }
    EXPECT_EQ(rig.device->FindProgramProfile(1, u""), 4);  // empty link matches empty path only
    EXPECT_EQ(rig.device->FindProgramProfile(1, u"x"), -1);
    // Profile 7 does not exist, so even an empty path finds nothing.
    EXPECT_EQ(rig.device->FindProgramProfile(7, u""), -1);
}

TEST(Model, StartStateComesFromTheConfigurationFile) {
    // Values outside the range or not numeric fall back to profile 0 and page 2, the same as an
    // empty file. Each value is judged by itself.
    const struct {
        const char* text;
        int profile;
        int page;
    } cases[] = {{"[Setting]\nActiveProfile=3\nActivePage=1\n", 3, 1},
                 {"[setting]\nactiveprofile=7\nACTIVEPAGE=5\n", 0, 2},
                 {"[Setting]\nActiveProfile=-1\nActivePage=x\n", 0, 2},
                 {"", 0, 2}};
    for (const auto& c : cases) {
        // The rig supplies the host and its configuration folder. Its own device already exists
        // before the file is written, so a second model is built below to read it.
        SimRig rig({}, false);
        const std::string file = rig.host.config + "config_M412.ini";
        FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.text, f);
        // Closing writes out the buffered text, so it must happen before the model is constructed.
        std::fclose(f);
        device::TClassDevice7341 model({rig.loop, rig.bus, rig.host, rig.system, rig.update});
        EXPECT_EQ(model.activeProfile(), c.profile) << c.text;
        EXPECT_EQ(model.shownProfile(), c.profile);
        EXPECT_EQ(model.activePage(), c.page) << c.text;
    }
}

TEST(Model, FirmwareFileNames) {
    SimRig rig({}, false);
    const struct {
        const char* name;
        bool ok;
        int version;
        int sum;
    } cases[] = {
        {"QX-7341-RB2741D-200420-1.00-0005-9A4B.hex", true, 5, 0x9A4B},
        {"QX-7341-RB2741D-200420-1.00-0005-9A4B.HEX", true, 5, 0x9A4B},
        {"QX-7341-RB2741D-200420-1.00-0005-9A4B.Hex", true, 5, 0x9A4B},
        {"QX-7341-RB2741D-200420-1.00-0012.hex", true, 0x12, -1},
        {"QX-7341-RB2741D-200420-1.00-0005-9A4B.bin", false, -1, -1},
        {"other-0005-9A4B.hex", false, -1, -1},
        {"hex", false, -1, -1},
    };
    for (const auto& c : cases) {
        // Starts at 0 so that the -1 expected for a refused name shows that the parser sets both
        // results even when it fails.
        int version = 0;
        int sum = 0;
        EXPECT_EQ(rig.device->ParseFirmwareFileName(c.name, version, sum), c.ok) << c.name;
        // The version digits are read as hexadecimal: "0012" gives 0x12, which is 18. A name
        // without a checksum is still accepted and reports -1 for the sum.
        EXPECT_EQ(version, c.version) << c.name;
        EXPECT_EQ(sum, c.sum) << c.name;
    }
}

}  // namespace
