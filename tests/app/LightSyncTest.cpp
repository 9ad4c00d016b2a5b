// The light-sync record on disk and handed to the devices that take part, in virtual time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AsUser.h"
#include "FakeSystem.h"
#include "StubTableWindow.h"
#include "TestHost.h"
#include "app/DeviceTable.h"
#include "app/LightSync.h"
#include "device/Keyboard7341.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"

namespace {

namespace fs = std::filesystem;

using Window = testing_support::StubTableWindow;

// A keyboard that shows light-sync frames (the M412 itself only keeps the record), in the
// zones its facts say.
struct SyncingKeyboard final : device::TClassDevice7341 {
    // RecordsGoToTheDevicesThatTakePart changes the fixture's facts after construction and expects
    // the device to answer differently, so it relies on the facts being reached through this
    // reference and not copied.
    SyncingKeyboard(device::DeviceEnv env, const device::ModelFacts& facts)
        : TClassDevice7341(env, nullptr, facts) {}
    struct Frame {
        // False when the frame pointer was null, which is how a device is told to leave light
        // sync; the frame's bytes are not kept.
        bool record;
        int mode;
        int flag;
    };
    std::vector<Frame> frames;
    void ApplyLightSyncFrame(const uint8_t* frame, int mode, int flag) override {
        frames.push_back({frame != nullptr, mode, flag});
    }
};

// Members are built in the order they are declared and destroyed in reverse, so the loop, bus,
// host, system, update state and facts exist before the table and outlast it.
struct LightSync : ::testing::Test {
    LightSync() {
        // The test's name in the folder keeps the tests from sharing files; the closing slash is
        // needed because file names are appended to the string directly.
        host.config =
            (fs::temp_directory_path() /
             ("m412-lightsync-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string() +
            "/";
        fs::remove_all(host.config);
        fs::create_directories(host.config);
        auto made = std::make_unique<SyncingKeyboard>(
            device::DeviceEnv{loop, bus, host, system, update}, facts);
        // Taken before the move empties made; the table owns the keyboard and this pointer only
        // looks at it.
        keyboard = made.get();
        EXPECT_TRUE(table.Add(std::move(made)));
        bus.setListener(&table);
    }
    ~LightSync() override {
        // Clears the table while the objects handed to the device still exist and before its
        // folder is removed; keyboard must not be used after this.
        table.Clear();
        fs::remove_all(host.config);
    }
    std::string File() const { return host.config + "lightSyncData.bin"; }
    std::vector<uint8_t> Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Opening for output truncates, so an empty vector leaves a file of zero bytes, not a missing
    // one.
    void Write(const std::vector<uint8_t>& bytes) const {
        std::ofstream(File(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    testing_support::TestHost host;
    testing_support::FakeSystem system;
    device::FirmwareUpdateState update;
    device::ModelFacts facts = device::kM412Facts;
    Window window;
    app::DeviceTable table{window};
    SyncingKeyboard* keyboard = nullptr;
};

// The 48 record bytes followed by their checksum, low byte first: 0x64F0 is stored as F0 64, which
// makes 50 bytes in all.
std::vector<uint8_t> DefaultFile() {
    const device::LightSyncRecord r = device::DefaultLightSyncRecord();
    std::vector<uint8_t> bytes(r.bytes.begin(), r.bytes.end());
    bytes.push_back(0xF0);  // 0x5678 + 0x0E78
    bytes.push_back(0x64);
    return bytes;
}

TEST_F(LightSync, MissingOrDamagedFilesBecomeTheDefaultsAndGoodOnesRoundTrip) {
    app::LightSync sync(host.config, table);
    sync.Load();
    // Load does more than fall back in memory: it also writes the defaults where no file was.
    EXPECT_EQ(Bytes(), DefaultFile());
    EXPECT_EQ(sync.stored().checksum, 0x64F0);
    EXPECT_EQ(sync.beginEdit(), sync.stored());

    // A changed record is written and read back byte for byte.
    device::LightSyncRecord changed = sync.stored();
    changed.setEffect(3);
    changed.setColour(0x0000FF80);
    changed.setUserColour(2, 0x00123456);
    sync.setStored(changed);
    ASSERT_TRUE(sync.Save());
    const std::vector<uint8_t> saved = Bytes();
    // A second object on the same folder can know the change only from the file.
    app::LightSync again(host.config, table);
    again.Load();
    EXPECT_EQ(again.stored(), sync.stored());
    EXPECT_EQ(Bytes(), saved);

    // Damage of every kind is replaced; the user's other files stay as they are.
    const std::vector<uint8_t> macros(30004, 7);
    std::ofstream(host.config + "macro.qor", std::ios::binary)
        .write(reinterpret_cast<const char*>(macros.data()), 30004);
    std::vector<uint8_t> long51 = DefaultFile();
    long51.push_back(0);  // the checksum in 48-49 is right, the size is not
    std::vector<uint8_t> badSum = saved;
    // One flipped bit with the stored checksum left alone, so the size is right and the sum is
    // not.
    badSum[5] ^= 1;
    const std::vector<uint8_t> damaged[] = {
        {}, std::vector<uint8_t>(saved.begin(), saved.end() - 1), long51, badSum};
    for (const auto& bytes : damaged) {
        Write(bytes);
        app::LightSync reloaded(host.config, table);
        reloaded.Load();
        EXPECT_EQ(reloaded.stored(), device::DefaultLightSyncRecord()) << bytes.size();
        EXPECT_EQ(Bytes(), DefaultFile()) << bytes.size();
    }
    std::ifstream in(host.config + "macro.qor", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), macros);
}

TEST_F(LightSync, AFileThatCannotBeReadIsKept) {
    // Root may read a file whatever its permission bits say, so the refusal shows only under an
    // ordinary user.
    testing_support::RunAsOrdinaryUser([&] {
        // A folder of the user's own (the fixture's belongs to whoever ran the test).
        const std::string folder =
            (fs::temp_directory_path() / ("m412-lightsync-own-" + std::to_string(::getpid())))
                .string() +
            "/";
        fs::create_directories(folder);
        std::vector<uint8_t> bytes = DefaultFile();
        bytes[0] = 2;
        std::ofstream(folder + "lightSyncData.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 50);
        fs::permissions(folder + "lightSyncData.bin", fs::perms::none);
        app::LightSync sync(folder, table);
        sync.Load();
        EXPECT_EQ(sync.stored(), device::DefaultLightSyncRecord());
        // Save refuses after the failed read; otherwise the defaults in memory would replace the
        // user's record.
        EXPECT_FALSE(sync.Save());
        fs::permissions(folder + "lightSyncData.bin", fs::perms::owner_read);
        std::ifstream in(folder + "lightSyncData.bin", std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
        fs::remove_all(folder);
    });
}

TEST_F(LightSync, RecordsGoToTheDevicesThatTakePart) {
    app::LightSync sync(host.config, table);
    device::LightSyncRecord record = device::DefaultLightSyncRecord();
    // Absent: nobody is asked.
    EXPECT_EQ(sync.Apply(record, app::LightSync::Step::Keep), 1);
    // The device is in the table but no keyboard is plugged in, so it counts for no zone and gets
    // no frame.
    EXPECT_TRUE(keyboard->frames.empty());
    EXPECT_EQ(sync.Zones(), 0);

    bus.plug(bus.addKeyboard());
    loop.runFor(3000);
    ASSERT_TRUE(keyboard->IsAvailable());
    EXPECT_EQ(sync.Zones(), 1);
    record.setZoneMask(1);
    (void)sync.Apply(record, app::LightSync::Step::Keep);  // takes part: the record
    record.setZoneMask(2);
    // Another kind only: it leaves light sync.
    (void)sync.Apply(record, app::LightSync::Step::Preview);
    (void)sync.Leave();                                          // the stored settings again
    (void)sync.Apply(record, app::LightSync::Step::Preview, 1);  // a zone it has no part in
    // Zone 1 is bit 1 of the mask, value 2, so with this fact the same call now reaches the
    // keyboard.
    facts.lightSyncZoneMask = 2;
    (void)sync.Apply(record, app::LightSync::Step::Preview, 1);
    // Five calls since the plug give four frames, so one of them reached nobody. ASSERT stops here
    // because the indexes below need four entries.
    ASSERT_EQ(keyboard->frames.size(), 4u);
    EXPECT_TRUE(keyboard->frames[0].record);
    EXPECT_EQ(keyboard->frames[0].mode, 1);
    EXPECT_FALSE(keyboard->frames[1].record);
    EXPECT_EQ(keyboard->frames[1].mode, 0);
    EXPECT_EQ(keyboard->frames[1].flag, 0);
    EXPECT_FALSE(keyboard->frames[2].record);
    EXPECT_TRUE(keyboard->frames[3].record);
    EXPECT_EQ(keyboard->frames[3].flag, 1);
}

}  // namespace
