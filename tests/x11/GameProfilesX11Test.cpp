// Per-program profile switching for real: the program's watcher on the X display (or on /proc)
// sees a linked game's window (or process) appear, and the simulated keyboard switches.
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "RealTime.h"
#include "WindowHelperClient.h"
#include "app/FormRig.h"
#include "platform/linux/WindowWatchers.h"
#include "util/Fields.h"

namespace {

namespace fs = std::filesystem;

struct Games : FormRig {
    // Real time (the X server answers in it) with virtual time pumped along.
    bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
        return testing_support::WaitFor(done, ms, [this] { loop.pump(); });
    }
    // The story: the helper linked to profile 3 (another game to profile 4), then it starts.
    void Story(const std::function<void(testing_support::WindowHelperClient&)>& show) {
        ASSERT_TRUE(Plug());
        const std::u16string game = fs::canonical(M412_WINDOW_HELPER).u16string();
        LinkProgram(2, game);
        ASSERT_EQ(Keyboard().activeProfile(), 0);

        LinkProgram(3, u"/usr/games/not-this-one");
        testing_support::WindowHelperClient game1(M412_WINDOW_HELPER);
        show(game1);
        EXPECT_TRUE(WaitFor([this] { return Keyboard().activeProfile() == 2; }))
            << "the linked program's window did not switch the profile";
        EXPECT_EQ(Keyboard().shownProfile(), 2);
    }
};

TEST_F(Games, AGameWindowOnTheDisplaySwitchesTheProfile) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
    makeWindowWatcher = [] { return platform::MakeX11WindowWatcher(); };
    Start();
    Story([](testing_support::WindowHelperClient& helper) { EXPECT_NE(helper.ask("map"), 0u); });

    // Paused (as while the profile manager is open): another window of it switches nothing.
    ASSERT_TRUE(Click("Profile Select"));
    prompter.popupTag = 0;
    ASSERT_TRUE(Click("Profile Select"));
    ASSERT_TRUE(WaitFor([this] { return Keyboard().shownProfile() == 0; }));
    form->SetShellHookActive(false, app::ProgramWatch::Change::ForNow);
    testing_support::WindowHelperClient second(M412_WINDOW_HELPER);
    EXPECT_NE(second.ask("map"), 0u);
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Keyboard().shownProfile(), 0);
    form->SetShellHookActive(true, app::ProgramWatch::Change::ForNow);
}

TEST_F(Games, AGameProcessSwitchesTheProfileWithoutX11) {
    makeWindowWatcher = [this] { return platform::MakeProcWatcher(loop, 100); };
    Start();
    // The process alone is enough: it never needs to show a window.
    Story([](testing_support::WindowHelperClient&) {});
}

}  // namespace
