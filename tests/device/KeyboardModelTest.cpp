// The keyboard model against the simulated keyboard, in virtual time: attach, Apply, previews,
// Cancel, factory reset, re-reads, key actions and the profile files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AsUser.h"
#include "SimRig.h"
#include "device/KeyboardTables.h"
#include "macro/FunctionTemplates.h"
#include "util/Checksum.h"
#include "util/IniFile.h"

namespace {

using testing_support::Shown;
using testing_support::SimRig;
using Kind = sim::SimTransfer::Kind;
namespace p = protocol;
namespace s = device::settings;
namespace t = device::tables;

// Commands the keyboard received, in order, with the memory writes as (command, length).
std::vector<uint8_t> Commands(const sim::SimKeyboard& keyboard) {
    std::vector<uint8_t> out;
    for (const auto& transfer : keyboard.transfers())
        if (transfer.kind == Kind::Output) out.push_back(transfer.command);
    return out;
}

size_t Count(const sim::SimKeyboard& keyboard, Kind kind, uint8_t id) {
    size_t n = 0;
    for (const auto& transfer : keyboard.transfers())
        n += transfer.kind == kind && transfer.reportId == id;
    return n;
}

int KeyIndex(std::string_view name) {
    return static_cast<int>(std::find(t::kKeyNames.begin(), t::kKeyNames.end(), name) -
                            t::kKeyNames.begin());
}

TEST(KeyboardData, DefaultProfiles) {
    SimRig rig({}, false);
    auto& d = *rig.device;
    d.MakeDefaultProfile(-1);
    const device::ProfileRecord& third = d.profiles()[2];
    EXPECT_EQ(third.nameText(), u"PROFILE3");
    EXPECT_EQ(third.repeatDelay, 1);
    EXPECT_EQ(third.repeatSpeed, 31);
    EXPECT_EQ(macro::ReadU16(&third.settings[22]),
              util::Sum16(0x8032, t::kDefaultSettings.data(), 22));
    EXPECT_EQ(third.checksum, third.computeChecksum());
    EXPECT_EQ(std::count(third.colourMap.begin(), third.colourMap.begin() + 72, 8), 16);
    EXPECT_EQ(std::count(third.colourMap.begin(), third.colourMap.begin() + 72, 0), 56);
    // Every key starts disabled: the "Button off" function, in block and record alike.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(third.keyBlocks[k][1], 77);
        EXPECT_TRUE(std::equal(third.keyBlocks[k].begin(), third.keyBlocks[k].begin() + 254,
                               third.keyRecords[k].bytes.begin() + 46));
    }
}

TEST(KeyboardData, Effects) {
    SimRig rig({}, false);
    auto& d = *rig.device;
    d.MakeDefaultProfile(-1);
    auto& settings = Shown(d).settings;
    settings[s::EffectGroup] = 3;
    settings[s::EffectVariant + 3] = 0;
    EXPECT_EQ(d.CurrentEffectRow(), 9);
    EXPECT_EQ(d.CurrentEffectCode(), 5);
    EXPECT_EQ(d.EffectSpeed(5), settings[s::Speed]);
    EXPECT_EQ(d.EffectColour(5), settings[s::ColourIndex]);
    EXPECT_EQ(d.EffectSpeed(2), -1);   // constantly bright has no speed
    EXPECT_EQ(d.EffectColour(4), -1);  // trial of light has no colour
    t::Rgb rgb{};
    EXPECT_TRUE(d.EffectColourRgb(5, 6, rgb));
    EXPECT_EQ(rgb, (t::Rgb{255, 0, 255}));
    EXPECT_FALSE(d.EffectColourRgb(5, 8, rgb));  // multicolour has no one colour
    settings[s::EffectGroup] = 7;
    EXPECT_EQ(d.CurrentEffectRow(), 0);
    EXPECT_EQ(device::FindEffect(11), 17);
    EXPECT_EQ(device::FindEffect(42), -1);
}

TEST(KeyboardData, UserCellsAndIndicatorKeys) {
    SimRig rig;
    auto& d = *rig.device;
    ASSERT_TRUE(d.lighting().valid);
    const int caps = KeyIndex("KEY_CAPSLOCK");
    EXPECT_EQ(d.UserCell(0, caps, false), 0);
    d.PaintKey(caps);
    EXPECT_EQ(d.UserCell(0, caps, false), 1);  // paint colour 0 + 1
    EXPECT_EQ(d.indicatorFlags() & 0x02, 0x02);
    d.clearIndicatorFlags();
    EXPECT_EQ(d.UserCell(0, caps, true), 0);  // Caps Lock off and not painted now: dark
    rig.system.lamps = 0x01;                  // Caps Lock on
    EXPECT_EQ(d.UserCell(0, caps, true), 1);
    d.PaintKey(caps);
    EXPECT_EQ(d.UserCell(0, caps, false), 0);  // painting again clears it

    // A key without a position, or out in the columns the map does not cover, changes nothing.
    const auto before = d.shown().colourMap;
    d.SetUserCell(0, KeyIndex("KEY_K56"), 3);
    d.SetUserCell(0, 500, 3);
    EXPECT_EQ(d.shown().colourMap, before);
}

TEST(Attach, ReadsTheKeyboardAndAgreesWithIt) {
    SimRig rig;
    EXPECT_TRUE(rig.device->dataReady());
    EXPECT_TRUE(rig.device->lighting().valid);
    EXPECT_EQ(rig.disagreement(), "");
    // A factory keyboard matches the default profile: nothing is written.
    EXPECT_EQ(rig.keyboard->commandCount(p::cmd::StoreBegin), 0u);
    EXPECT_EQ(rig.keyboard->commandCount(p::cmd::WriteSettings), 0u);
}

TEST(Attach, DamagedKeyboardSettingsAreReplacedByTheProfile) {
    SimRig rig({}, false);
    rig.keyboard->memory(0, 24)[23] ^= 0x55;  // settings checksum wrong
    rig.bus.plug(*rig.keyboard);
    ASSERT_TRUE(rig.attach());
    rig.loop.runFor(10);
    const auto commands = Commands(*rig.keyboard);
    const auto begin = std::find(commands.begin(), commands.end(), p::cmd::StoreBegin);
    ASSERT_NE(begin, commands.end());
    EXPECT_EQ(*(begin + 1), p::cmd::WriteSettings);
    EXPECT_EQ(*(begin + 2), p::cmd::StoreEnd);  // only the area that differs
    EXPECT_EQ(rig.disagreement(), "");
}

TEST(Attach, KeyboardContentIsTakenOverAndMacrosNamed) {
    SimRig rig({}, false);
    // The keyboard holds a settings change and a macro on key 2 that the program never saw.
    rig.keyboard->memory(0, 24)[s::Brightness] = 2;
    device::RefreshAreaChecksum(rig.keyboard->memory(0, 24), 24);
    uint8_t* block = rig.keyboard->memory(p::kKeyAreaAddress + 512, 256);
    std::fill(block, block + 256, 0);
    block[0] = macro::kMacro;
    block[1] = 7;
    block[2] = 1;
    block[3] = 2;
    block[4] = 0x04;
    block[6] = 0x04;
    block[7] = 0x40;
    device::RefreshAreaChecksum(block, 256);
    rig.bus.plug(*rig.keyboard);
    ASSERT_TRUE(rig.attach());
    const auto& active = rig.device->profiles()[0];
    EXPECT_EQ(active.settings[s::Brightness], 2);
    EXPECT_EQ(active.keyRecords[2].name(), u"[00000]");
    EXPECT_EQ(rig.macros->count(), 1);
    EXPECT_EQ(rig.keyboard->commandCount(p::cmd::StoreBegin), 0u);
    EXPECT_EQ(rig.disagreement(), "");
}

TEST(Apply, NothingChangedSendsOnlyTheBracket) {
    SimRig rig;
    rig.keyboard->clearTransfers();
    rig.device->ApplyChanges(device::ApplyReason::UserApply);
    EXPECT_EQ(Commands(*rig.keyboard),
              (std::vector<uint8_t>{p::cmd::ReadSettings, p::cmd::StoreBegin, p::cmd::StoreEnd,
                                    p::cmd::ReadSettings}));
    EXPECT_EQ(rig.disagreement(), "");
    EXPECT_TRUE(rig.host.controlsEnabled);
}

TEST(Apply, EverythingChangedIsWrittenAndStored) {
    SimRig rig;
    auto& d = *rig.device;
    d.SelectProfile(3);
    Shown(d).settings[s::Brightness] = 1;
    d.Preview(device::PreviewPart::Settings);  // as the page does after every change
    d.PaintKey(KeyIndex("KEY_Q"));
    for (int k = 0; k < 4; ++k)
        macro::FunctionTemplates()[static_cast<size_t>(16 + k)].copyTo(
            d.GetKeyRecord(k, -1)->function());
    Shown(d).repeatDelay = 3;
    Shown(d).repeatSpeed = 10;
    d.ApplyChanges(device::ApplyReason::UserApply);
    EXPECT_EQ(d.activeProfile(), 3);
    EXPECT_EQ(rig.disagreement(), "");
    EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 1);
    EXPECT_EQ(rig.keyboard->memory(p::kKeyAreaAddress + 256 * 3, 256)[1], 26);  // Stop
    EXPECT_EQ(rig.system.delay, 3);
    EXPECT_EQ(rig.system.speed, 10);
    EXPECT_TRUE(rig.system.lastPersist);
    util::IniFile ini(rig.host.config + "config_M412.ini");
    EXPECT_EQ(util::ReadIniNumber(ini, "Setting", "ActiveProfile", -1, false), 3);

    // A new model on the same folder starts where this one ended.
    device::TClassDevice7341 again({rig.loop, rig.bus, rig.host, rig.system, rig.update});
    again.LoadProfiles(-1);
    EXPECT_EQ(again.activeProfile(), 3);
    EXPECT_EQ(again.profiles()[3].settings[s::Brightness], 1);
}

// The repeat sliders change the session's repeat at once, not to last. Apply then makes the
// shown pair last although the session already has it; Cancel goes back for the session only,
// and an Apply that changes no repeat keeps nothing.
TEST(Apply, RepeatShownBeforeApplyIsKept) {
    const struct {
        int delay;
        int speed;
        bool apply;  // else Cancel
        int persisted;
    } cases[] = {
        {3, 10, true, 2},
        {1, 10, true, 1},
        {1, 31, true, 0},
        {3, 10, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.delay << "/" << c.speed << (c.apply ? " Apply" : " Cancel"));
        SimRig rig;
        auto& d = *rig.device;
        ASSERT_EQ(rig.system.delay, 1);
        ASSERT_EQ(rig.system.speed, 31);
        Shown(d).repeatDelay = c.delay;
        Shown(d).repeatSpeed = c.speed;
        d.ApplyRepeat(c.delay, c.speed, false);  // as the sliders do
        EXPECT_EQ(rig.system.persistedChanges, 0);
        if (c.apply)
            d.ApplyChanges(device::ApplyReason::UserApply);
        else
            d.DiscardChanges(device::DiscardReason::Cancel);
        EXPECT_EQ(rig.system.persistedChanges, c.persisted);
        EXPECT_EQ(rig.system.delay, c.apply ? c.delay : 1);
        EXPECT_EQ(rig.system.speed, c.apply ? c.speed : 31);
    }
}

TEST(Preview, BrightnessGoesOutAsOneSettingsWriteInsideTheBracket) {
    SimRig rig;
    auto& d = *rig.device;
    rig.keyboard->clearTransfers();
    Shown(d).settings[s::Brightness] = 3;
    Shown(d).settings[s::LightingFlag] = 1;
    d.Preview(device::PreviewPart::Settings);
    EXPECT_EQ(
        Commands(*rig.keyboard),
        (std::vector<uint8_t>{p::cmd::PreviewBegin, p::cmd::WriteSettings, p::cmd::PreviewEnd}));
    EXPECT_EQ(rig.keyboard->transfers()[1].length, 24);
    EXPECT_EQ(rig.keyboard->previewEndBytes(), (std::array<uint8_t, 2>{0, 0}));
    EXPECT_EQ(rig.keyboard->liveSettings()[s::Brightness], 3);
    EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 5);  // shown, not stored

    // While another command waits the preview goes out 100 ms later.
    rig.keyboard->clearTransfers();
    Shown(d).settings[s::Brightness] = 4;
    {
        const auto busy = d.markBusy();
        d.Preview(device::PreviewPart::Settings);
        EXPECT_TRUE(rig.keyboard->transfers().empty());
    }
    rig.loop.runFor(90);
    EXPECT_TRUE(rig.keyboard->transfers().empty());
    rig.loop.runFor(20);
    EXPECT_EQ(rig.keyboard->commandCount(p::cmd::WriteSettings), 1u);
    EXPECT_EQ(rig.keyboard->liveSettings()[s::Brightness], 4);

    // Another profile shown than the active one: the preview end says so.
    d.SelectProfileQuietly(1);
    d.Preview(device::PreviewPart::Settings);
    EXPECT_EQ(rig.keyboard->previewEndBytes()[1], 1);
}

TEST(Preview, PaintingSendsTheLiveMapAndPollsUntilTaken) {
    sim::SimConfig config;
    config.colourMapBusyMs = 5;
    SimRig rig(config);
    auto& d = *rig.device;
    rig.keyboard->clearTransfers();
    d.PaintKey(KeyIndex("KEY_CAPSLOCK"));
    d.Preview(device::PreviewPart::ColourMap);
    EXPECT_EQ(Count(*rig.keyboard, Kind::SetFeature, p::feature::LiveColourMap), 1u);
    EXPECT_GE(Count(*rig.keyboard, Kind::GetFeature, p::feature::TransferDone), 2u);
    EXPECT_EQ(rig.keyboard->previewEndBytes()[0], 0x02);  // the Caps Lock key was painted
}

TEST(Cancel, WithoutPreviewSendsNothingAndRestoresRepeat) {
    SimRig rig;
    auto& d = *rig.device;
    rig.system.delay = 0;
    rig.system.speed = 5;
    Shown(d).settings[s::Brightness] = 1;  // an edit that was never previewed
    rig.keyboard->clearTransfers();
    d.DiscardChanges(device::DiscardReason::Cancel);
    EXPECT_TRUE(rig.keyboard->transfers().empty());
    EXPECT_EQ(rig.system.delay, 1);
    EXPECT_EQ(rig.system.speed, 31);
    EXPECT_EQ(d.shown().settings[s::Brightness], 5);  // reloaded from the file
}

TEST(Cancel, AfterAPreviewTheKeyboardDropsItAndIsReadAgain) {
    SimRig rig;
    auto& d = *rig.device;
    Shown(d).settings[s::Brightness] = 1;
    d.Preview(device::PreviewPart::Settings);
    ASSERT_EQ(rig.keyboard->liveSettings()[s::Brightness], 1);
    rig.keyboard->clearTransfers();
    d.DiscardChanges(device::DiscardReason::Cancel);
    EXPECT_EQ(Commands(*rig.keyboard).front(), p::cmd::PreviewDrop);
    EXPECT_EQ(rig.keyboard->liveSettings()[s::Brightness], 5);
    EXPECT_EQ(d.shown().settings[s::Brightness], 5);
    EXPECT_EQ(rig.disagreement(), "");
}

TEST(Input, KeyActionsAndForeignAnswers) {
    SimRig rig;
    rig.keyboard->pressProgrammableKey(0xC2);
    rig.loop.runFor(2);
    EXPECT_EQ(rig.host.keyActions, std::vector<int>{0xC2});

    std::array<uint8_t, 63> answer{};
    answer[0] = p::cmd::ReadMemory;
    answer[1] = 0x70;  // 0x170: between the colour map and the key area
    answer[2] = 0x01;
    answer[3] = 8;
    answer[4] = 0xEE;
    const auto mirror = rig.device->keyboardMirror().keyArea;
    const auto map = rig.device->keyboardMirror().colourMap;
    EXPECT_TRUE(rig.device->DispatchInputReport(rig.device->hidDevice(), 8, 63, answer.data()));
    EXPECT_EQ(rig.device->keyboardMirror().keyArea, mirror);
    EXPECT_EQ(rig.device->keyboardMirror().colourMap, map);
}

TEST(Input, TheKeyboardChangingItselfIsFollowed) {
    SimRig rig;
    auto changed = t::kDefaultSettings;
    changed[s::Brightness] = 0;
    rig.keyboard->changeSettingsByUser(changed);
    rig.loop.runFor(2);
    EXPECT_EQ(rig.device->shown().settings[s::Brightness], 0);

    rig.keyboard->changeMemoryByUser(p::kKeyAreaAddress + 1, {101});  // key 0 now types a text
    rig.loop.runFor(150);
    EXPECT_NE(rig.device->profiles()[0].keyRecords[0].function().captionId(), 101);
    rig.loop.runFor(100);  // the re-read comes 200 ms later
    EXPECT_EQ(rig.device->profiles()[0].keyRecords[0].function().captionId(), 101);
    EXPECT_EQ(rig.disagreement(), "");
}

TEST(Reset, ProfileAndKeyboardGoBackToFactoryState) {
    SimRig rig;
    auto& d = *rig.device;
    Shown(d).settings[s::Brightness] = 2;
    d.Preview(device::PreviewPart::Settings);
    d.ApplyChanges(device::ApplyReason::UserApply);
    ASSERT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 2);
    rig.keyboard->clearTransfers();
    d.ResetProfile();
    EXPECT_EQ(rig.keyboard->commandCount(p::cmd::FactoryReset), 1u);
    EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 5);
    EXPECT_EQ(d.shown().settings[s::Brightness], 5);
    EXPECT_EQ(rig.disagreement(), "");
}

// A store that failed part-way: the mirror holds exactly what got through, so the user's next
// choice is written and nothing the keyboard still holds comes back into the profile.
TEST(Apply, AStoreThatFailedPartWayLeavesNothingStale) {
    const struct {
        const char* what;
        uint8_t lostEcho;
    } cases[] = {
        {"closing store command", p::cmd::StoreEnd},
        {"key area write", p::cmd::WriteKeys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimRig rig;
        auto& d = *rig.device;
        Shown(d).settings[s::Brightness] = 1;
        d.Preview(device::PreviewPart::Settings);
        macro::FunctionTemplates()[16].copyTo(d.GetKeyRecord(0, -1)->function());
        rig.keyboard->faults().dropEchoOf = c.lostEcho;
        d.ApplyChanges(device::ApplyReason::UserApply);
        ASSERT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 1);

        Shown(d).settings[s::Brightness] = 5;  // the user goes back and applies again
        d.Preview(device::PreviewPart::Settings);
        d.ApplyChanges(device::ApplyReason::UserApply);
        EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 5);
        EXPECT_EQ(d.shown().settings[s::Brightness], 5);
        EXPECT_TRUE(std::equal(d.shown().keyBlocks[0].begin(), d.shown().keyBlocks[0].end(),
                               rig.keyboard->memory(p::kKeyAreaAddress, 256)));
        EXPECT_EQ(rig.disagreement(), "");
    }
}

// A click that arrives while a sequence waits for the keyboard (whose answers come 50 ms late)
// is handled once that sequence has ended, instead of waiting inside it for ever.
TEST(Reentry, WorkArrivingDuringAWaitRunsAfterTheSequence) {
    using Click = std::function<void(device::TClassDevice7341&)>;
    const struct {
        const char* what;
        Click click;
        uint8_t storedBrightness;
        uint8_t shownBrightness;
        bool settled;  // keyboard, profile and file agree afterwards (no edit left open)
    } cases[] = {
        {"Cancel", [](auto& d) { d.DiscardChanges(device::DiscardReason::Cancel); }, 5, 5, true},
        {"RESET DEFAULT", [](auto& d) { d.ResetProfile(); }, 5, 5, true},
        {"Apply", [](auto& d) { d.ApplyChanges(device::ApplyReason::UserApply); }, 1, 1, true},
        {"another profile", [](auto& d) { d.SelectProfile(2); }, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimRig rig;
        auto& d = *rig.device;
        rig.keyboard->faults().echoDelayMs = 50;
        const uint64_t now = rig.loop.nowUs();
        rig.loop.postAtUs(now + 10'000, [&] { c.click(d); });
        // Should anything still hang, unplugging ends it; the test then fails below.
        rig.loop.postAtUs(now + 60'000'000, [&] { rig.bus.unplug(*rig.keyboard); });
        Shown(d).settings[s::Brightness] = 1;
        d.Preview(device::PreviewPart::Settings);
        rig.loop.runFor(1000);
        ASSERT_TRUE(d.IsConnected());
        EXPECT_LT(rig.loop.nowUs() - now, 30'000'000u);
        EXPECT_TRUE(rig.host.controlsEnabled);
        EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], c.storedBrightness);
        EXPECT_EQ(d.shown().settings[s::Brightness], c.shownBrightness);
        rig.loop.runFor(1000);
        if (c.settled) {
            EXPECT_EQ(rig.disagreement(), "");
        }
    }
}

TEST(Reentry, PaintingDuringAColourMapTransferIsSentAfterIt) {
    sim::SimConfig config;
    config.colourMapBusyMs = 20;
    SimRig rig(config);
    auto& d = *rig.device;
    const uint64_t now = rig.loop.nowUs();
    rig.loop.postAtUs(now + 5'000, [&] {
        d.PaintKey(KeyIndex("KEY_W"));
        d.Preview(device::PreviewPart::ColourMap);
    });
    rig.loop.postAtUs(now + 60'000'000, [&] { rig.bus.unplug(*rig.keyboard); });
    d.PaintKey(KeyIndex("KEY_Q"));
    d.Preview(device::PreviewPart::ColourMap);
    rig.loop.runFor(500);
    ASSERT_TRUE(d.IsConnected());
    EXPECT_EQ(Count(*rig.keyboard, Kind::SetFeature, p::feature::LiveColourMap), 2u);
    EXPECT_TRUE(std::equal(rig.keyboard->liveColourMap().begin(),
                           rig.keyboard->liveColourMap().end(), d.shown().colourMap.begin()));
    EXPECT_EQ(d.pendingPreview(), 0);
}

TEST(Preview, AChangeDuringAFirmwareUpdateIsSentAfterIt) {
    SimRig rig;
    auto& d = *rig.device;
    rig.update.setRunning(true);
    Shown(d).settings[s::Brightness] = 2;
    d.Preview(device::PreviewPart::Settings);
    rig.loop.runFor(350);
    EXPECT_EQ(rig.keyboard->liveSettings()[s::Brightness], 5);  // nothing while it runs
    rig.update.setRunning(false);
    rig.loop.runFor(150);
    EXPECT_EQ(rig.keyboard->liveSettings()[s::Brightness], 2);
    d.ApplyChanges(device::ApplyReason::UserApply);
    EXPECT_EQ(d.shown().settings[s::Brightness], 2);
    EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 2);
    EXPECT_EQ(rig.disagreement(), "");
}

TEST(Reset, AProfileThatIsNotActiveLeavesTheActiveOneAlone) {
    SimRig rig;
    auto& d = *rig.device;
    Shown(d).settings[s::Brightness] = 2;
    macro::FunctionTemplates()[16].copyTo(d.GetKeyRecord(1, -1)->function());
    d.Preview(device::PreviewPart::Settings);
    d.ApplyChanges(device::ApplyReason::UserApply);  // profile 1 is active and on the keyboard
    const device::ProfileRecord active = d.profiles()[0];

    d.SelectProfile(2);
    Shown(d).settings[s::Brightness] = 0;
    Shown(d).setName(u"Mine");
    d.ResetProfile();
    EXPECT_EQ(d.activeProfile(), 0);
    EXPECT_EQ(d.profiles()[2].nameText(), u"PROFILE3");
    EXPECT_EQ(d.profiles()[2].settings[s::Brightness], 5);
    EXPECT_EQ(d.profiles()[0].settings, active.settings);
    EXPECT_EQ(d.profiles()[0].keyBlocks, active.keyBlocks);
    device::TClassDevice7341 fromFiles({rig.loop, rig.bus, rig.host, rig.system, rig.update});
    fromFiles.LoadProfiles(-1);
    EXPECT_EQ(fromFiles.profiles()[0].settings, active.settings);
    EXPECT_EQ(fromFiles.profiles()[0].keyBlocks, active.keyBlocks);
    EXPECT_EQ(rig.keyboard->commandCount(p::cmd::FactoryReset), 1u);
    EXPECT_EQ(rig.keyboard->memory(0, 24)[s::Brightness], 2);  // the keyboard has it back
    EXPECT_EQ(rig.disagreement(), "");
}

TEST(Files, DamagedAndMissingProfilesAreReplaced) {
    SimRig rig({}, false);
    auto& d = *rig.device;
    namespace fs = std::filesystem;
    fs::remove(d.ProfileFilePath(2));
    {
        std::ofstream grow(d.ProfileFilePath(1), std::ios::binary | std::ios::app);
        grow.put('\0');  // 11754 bytes: damaged though the first 11753 are fine
    }
    d.editProfile(1).setName(u"CHANGED");
    d.LoadProfiles(-1);
    EXPECT_EQ(d.profiles()[2].nameText(), u"PROFILE3");
    EXPECT_EQ(d.profiles()[1].nameText(), u"PROFILE2");
    EXPECT_EQ(fs::file_size(d.ProfileFilePath(2)), device::kProfileSize);
    EXPECT_EQ(fs::file_size(d.ProfileFilePath(1)), device::kProfileSize);
}

TEST(Files, AProfileThatCannotBeReadIsKeptAndNeverOverwritten) {
    testing_support::RunAsOrdinaryUser([] {
        SimRig rig({}, false);
        auto& d = *rig.device;
        const std::string path = d.ProfileFilePath(1);
        const auto size = std::filesystem::file_size(path);
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        d.editProfile(1).setName(u"CHANGED");
        d.LoadProfiles(-1);
        EXPECT_EQ(d.profiles()[1].nameText(), u"PROFILE2");  // defaults in memory
        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_NE(rig.host.messages[0].find(u"Default2.M412"), std::u16string::npos);
        d.LoadProfiles(-1);
        EXPECT_EQ(rig.host.messages.size(), 1u);  // told once
        d.SaveProfiles(-1);                       // as every Apply does
        EXPECT_EQ(rig.host.messages.size(), 2u);  // the save says it left the file alone
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 0777, 0u);
        EXPECT_EQ(static_cast<uintmax_t>(after.st_size), size);
    });
}

// A FIFO (which would block a plain open) or a link to /dev/zero (endless) in a profile's
// place is used as a damaged file: replaced by defaults at once, and the user is told.
TEST(Files, WhatIsNoRegularFileIsReplacedWithAMessage) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimRig rig({}, false);
        auto& d = *rig.device;
        const std::string path = d.ProfileFilePath(3);
        std::filesystem::remove(path);
        c.make(path);
        d.LoadProfiles(-1);
        EXPECT_EQ(d.profiles()[3].nameText(), u"PROFILE4");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(std::filesystem::file_size(path), device::kProfileSize);
        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_NE(rig.host.messages[0].find(u"Default4.M412"), std::u16string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

// A folder in a profile's place cannot be replaced, and nothing of the user's is removed:
// defaults in memory, the folder left as it is, the user told once that the file could not be
// read, and the keyboard still comes up when it is the active profile's folder.
TEST(Files, AFolderInAProfilesPlaceIsKeptAndToldOnce) {
    namespace fs = std::filesystem;
    SimRig rig({}, false);
    auto& d = *rig.device;
    const std::string path = d.ProfileFilePath(d.activeProfile());
    fs::remove(path);
    fs::create_directory(path);
    std::ofstream(path + "/note.txt") << "mine";
    d.editProfile(0).setName(u"CHANGED");
    d.LoadProfiles(-1);
    EXPECT_EQ(d.profiles()[0].nameText(), u"PROFILE1");  // defaults in memory
    ASSERT_EQ(rig.host.messages.size(), 1u);
    const std::u16string& told = rig.host.messages[0];
    EXPECT_NE(told.find(u"Default1.M412"), std::u16string::npos);
    EXPECT_NE(told.find(u"[291]"), std::u16string::npos);  // "could not be read; defaults..."
    EXPECT_EQ(told.find(u"replaced"), std::u16string::npos);

    d.LoadProfiles(-1);
    d.LoadProfiles(0);
    rig.bus.plug(*rig.keyboard);
    ASSERT_TRUE(rig.attach());
    EXPECT_TRUE(d.dataReady());
    EXPECT_EQ(rig.host.messages.size(), 1u);  // told once
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::exists(path + "/note.txt"));
}

// A damaged file the owner could not write is replaced by one the owner can read and write.
TEST(Files, AReplacedFileIsTheOwnersToReadAndWrite) {
    SimRig rig({}, false);
    auto& d = *rig.device;
    const std::string path = d.ProfileFilePath(0);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "tiny";
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    d.LoadProfiles(-1);
    EXPECT_EQ(std::filesystem::file_size(path), device::kProfileSize);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0600, 0600u);
}

TEST(Files, ExportImportAndTheirGuards) {
    SimRig rig({}, false);
    auto& d = *rig.device;
    const std::string exported = rig.host.config + "mine.M412";
    d.editProfile(0).setName(u"Mine");
    ASSERT_TRUE(d.TransferProfileFile(device::ProfileTransfer::Export, 0, exported));
    EXPECT_FALSE(d.IsForeignProfilePath(d.ProfileFilePath(1)));
    EXPECT_FALSE(d.IsForeignProfilePath(rig.host.config + "sub/../Default2.M412"));
    EXPECT_TRUE(d.IsForeignProfilePath(exported));
    EXPECT_FALSE(d.TransferProfileFile(device::ProfileTransfer::Export, 0,
                                       rig.host.config + "missing/dir/x.M412"));

    d.LoadProfiles(-1);  // back to the files: profile 0 is PROFILE1 again
    ASSERT_TRUE(d.TransferProfileFile(device::ProfileTransfer::Import, 0, exported));
    EXPECT_EQ(d.profiles()[0].nameText(), u"Mine");
    d.DiscardChanges(device::DiscardReason::Cancel);  // Cancel: the file's profile comes back
    EXPECT_EQ(d.profiles()[0].nameText(), u"PROFILE1");

    std::ofstream(rig.host.config + "short.M412") << "tiny";
    EXPECT_FALSE(
        d.TransferProfileFile(device::ProfileTransfer::Import, 0, rig.host.config + "short.M412"));
    EXPECT_EQ(d.profiles()[0].nameText(), u"PROFILE1");
}

}  // namespace
