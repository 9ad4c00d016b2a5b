// The command line and the interim device window, driven offscreen with the simulated bus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "FakeSystem.h"
#include "TestHost.h"
#include "app/CommandLine.h"
#include "app/DeviceListWindow.h"
#include "device/Keyboard7341.h"
#include "platform/qt/QtLoop.h"
#include "sim/SimHidBus.h"

namespace {

TEST(CommandLine, WordsAndOptions) {
    const auto line = app::ParseCommandLine({"Hide", "Demo", "--sim", "--config", "/tmp/c"});
    EXPECT_TRUE(line.error.empty());
    EXPECT_TRUE(line.hide);
    EXPECT_TRUE(line.demo);
    // A word in other letter case, or an unknown word, has no effect.
    const auto other = app::ParseCommandLine({"hide", "DESTROY", "whatever"});
    EXPECT_TRUE(other.error.empty());
    EXPECT_FALSE(other.hide);
    EXPECT_FALSE(other.destroy);
    EXPECT_TRUE(line.sim);
    EXPECT_EQ(line.configDir, "/tmp/c");
    EXPECT_FALSE(line.destroy);

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--config"}, {"--shots", ""}, {"--frobnicate"}})
        EXPECT_FALSE(app::ParseCommandLine(bad).error.empty()) << bad[0];
}

TEST(DeviceListWindow, FollowsPlugAndUnplugAndMarksUnsupportedFirmware) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication application(argc, argv);
    platform::QtLoop loop;
    sim::SimHidBus bus(loop);
    testing_support::TestHost host;
    host.config = "/tmp/";
    testing_support::FakeSystem system;
    auto made =
        std::make_unique<device::TClassDevice7341>(device::DeviceEnv{loop, bus, host, system});
    device::TClassDevice7341& keyboard = *made;
    app::DeviceListWindow window(bus, keyboard, &bus);
    app::DeviceTable table(window);
    ASSERT_TRUE(table.Add(std::move(made)));
    bus.setListener(&table);

    const auto settle = [&] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 50) loop.pump();
    };
    EXPECT_EQ(window.listedKeyboards(), 0);
    window.addSimulated();
    settle();
    EXPECT_EQ(window.listedKeyboards(), 1);
    EXPECT_TRUE(keyboard.IsConnected());
    window.addSimulated();  // the second one carries firmware 0.04
    settle();
    EXPECT_EQ(window.listedKeyboards(), 2);
    window.plugSimulated(false);
    settle();
    EXPECT_EQ(window.listedKeyboards(), 1);
    EXPECT_FALSE(keyboard.firmwareSupported);  // the model moved on to the one left
    bus.setListener(nullptr);
}

}  // namespace
