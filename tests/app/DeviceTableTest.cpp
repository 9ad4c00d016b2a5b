// The device table following plug and unplug on the simulated bus, in virtual time.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeSystem.h"
#include "StubTableWindow.h"
#include "TestHost.h"
#include "app/DeviceTable.h"
#include "device/Keyboard7341.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"

namespace {

using Window = testing_support::StubTableWindow;

// One simulated keyboard and one device in the table. The device is handed the loop, bus, host,
// system and update state, so those are declared before `table` and outlive it.
struct Table : ::testing::Test {
    Table() {
        // The test's name is part of the folder, so different tests never share configuration
        // files.
        host.config =
            (std::filesystem::temp_directory_path() /
             ("m412-table-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string() +
            "/";
        std::filesystem::create_directories(host.config);
        keyboard = &bus.addKeyboard();
        EXPECT_TRUE(table.Add(std::make_unique<device::TClassDevice7341>(
            device::DeviceEnv{loop, bus, host, system, update})));
        // From here on plugging and unplugging reach the table, which already holds its device.
        bus.setListener(&table);
    }
    ~Table() override {
        // Devices go first, while everything they were given still exists and before their
        // configuration folder is deleted.
        table.Clear();
        std::filesystem::remove_all(host.config);
    }
    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    testing_support::TestHost host;
    testing_support::FakeSystem system;
    device::FirmwareUpdateState update;
    Window window;
    app::DeviceTable table{window};
    // Belongs to the bus; added there but not plugged in until a test does so.
    sim::SimKeyboard* keyboard = nullptr;
};

TEST_F(Table, FirstKeyboardShowsTheWindowLaterOnesDoNot) {
    window.isReady = false;
    bus.plug(*keyboard);
    // The change is delivered as virtual time runs, not inside plug().
    loop.runFor(10);
    EXPECT_FALSE(table.AnyAttached());  // before start-up finished nothing changes
    window.isReady = true;
    // The earlier notice had no effect, so the table must be told again to find the keyboard
    // already plugged in.
    table.hidDeviceChange();  // as the end of start-up does
    EXPECT_TRUE(table.IsReady(0));
    EXPECT_EQ(window.shows, 1);
    EXPECT_TRUE(window.lastShow);

    bus.unplug(*keyboard);
    loop.runFor(10);
    EXPECT_EQ(window.hides, 1);
    EXPECT_FALSE(table.AnyPresent());
    EXPECT_FALSE(table.SelectDevice(0, false));

    bus.plug(*keyboard);
    loop.runFor(20);
    EXPECT_EQ(window.shows, 2);
    EXPECT_FALSE(window.lastShow);  // shown only on the first arrival
    EXPECT_TRUE(table.SelectDevice(0, false));
    EXPECT_TRUE(table.SelectNextDevice());  // one device: the same again
    EXPECT_EQ(table.CurrentDevice(), 0);
}

TEST_F(Table, DemoModeIsPresentWithoutHardware) {
    table.SetDemoMode(true);
    // The table takes up the new mode when it next handles a device change.
    table.hidDeviceChange();
    EXPECT_TRUE(table.AnyPresent());
    EXPECT_FALSE(table.AnyAttached());
    // Ready without being attached: demo mode stands in for the hardware.
    EXPECT_TRUE(table.IsReady(-1));
    // Profile 3 for index 7, while the table's single device has index 0.
    table.SelectDeviceProfile(3, 7);  // an index outside the table means the current device
    EXPECT_EQ(table.Current()->shownProfile(), 3);
}

}  // namespace
