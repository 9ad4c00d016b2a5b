#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WindowHelperClient.h"
#include "platform/linux/WindowWatchers.h"
#include "platform/qt/QtLoop.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A window manager, for the desktop most programs run on: it puts a frame of its own around
// each shown window and shows that one too. Stopped with the test.
class WindowManager {
public:
    WindowManager() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char name[] = "openbox";
        char noSession[] = "--sm-disable";
        char* argv[] = {name, noSession, nullptr};
        if (posix_spawnp(&pid_, name, &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = 0;
};

// The window-making helper as a child process, driven one command a line.
class Helper : public testing_support::WindowHelperClient {
public:
    Helper() : WindowHelperClient(M412_WINDOW_HELPER) {}
};

struct Report {
    uint32_t pid = 0;
    std::u16string executable;
    uint64_t window = 0;
    bool operator==(const Report&) const = default;
};

void PrintTo(const Report& report, std::ostream* out) {
    *out << "{pid " << report.pid << ", " << fs::path(report.executable) << ", window "
         << report.window << "}";
}

std::u16string ExecutableOf(uint32_t pid) {
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe").u16string();
}

// Each test runs on the bare display and again under a window manager.
class X11WindowWatcherTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
        if (GetParam()) {
            windowManager_.emplace();
            if (!windowManager_->started()) GTEST_SKIP() << "openbox is not installed";
        }
        if (QCoreApplication::instance() == nullptr) app_.emplace(argc_, argv_);
        loop_.emplace();
        watcher_ = platform::MakeX11WindowWatcher();
        if (watcher_ == nullptr) GTEST_SKIP() << "cannot open the X display";
        watcher_->onCreated = [this](const platform::WindowCreated& created) {
            reports_.push_back({created.pid, created.executable, created.window});
        };
        helper_.emplace();
        ASSERT_NE(helper_->ask("hidden"), 0u) << "the window helper does not answer";
        if (GetParam()) {
            ASSERT_NE(helper_->ask("wm"), 0u) << "openbox did not start";
        }
    }

    // Handles events until `count` reports arrived (false after five seconds without).
    bool waitForReports(std::size_t count) {
        QElapsedTimer clock;
        clock.start();
        while (reports_.size() < count && clock.elapsed() < 5000) loop_->wait(50);
        return reports_.size() >= count;
    }

    int argc_ = 1;
    char name_[16] = "test_platform";
    char* argv_[2] = {name_, nullptr};
    std::optional<QCoreApplication> app_;
    std::optional<platform::QtLoop> loop_;
    std::optional<WindowManager> windowManager_;
    std::optional<Helper> helper_;
    std::unique_ptr<platform::WindowWatcher> watcher_;
    std::vector<Report> reports_;
};

// Events reach us in the order the helper made them, so once the last expected report is in,
// every earlier window has been judged too.
TEST_P(X11WindowWatcherTest, ReportsEachShownTopLevelWindowOnceWithItsProgram) {
    watcher_->SetActive(true);
    EXPECT_TRUE(watcher_->Active());
    const uint32_t self = static_cast<uint32_t>(getpid());

    helper_->ask("hidden");
    helper_->ask("override");
    // _NET_WM_PID names the process (here this one); without it the server tells the pid.
    const uint64_t named = helper_->ask("map pid " + std::to_string(self));
    const uint64_t unnamed = helper_->ask("map");
    ASSERT_TRUE(waitForReports(2));
    helper_->ask("remap " + std::to_string(named));
    const uint64_t last = helper_->ask("map");
    ASSERT_TRUE(waitForReports(3));

    const std::u16string helperExe = ExecutableOf(helper_->pid());
    const std::vector<Report> expected = {{self, ExecutableOf(self), named},
                                          {helper_->pid(), helperExe, unnamed},
                                          {helper_->pid(), helperExe, last}};
    EXPECT_EQ(reports_, expected);
}

// A window manager can frame and show a window before the watcher has read of its making; the
// window counts all the same, once.
TEST_P(X11WindowWatcherTest, AWindowShownBeforeItsMakingIsReadIsReported) {
    watcher_->SetActive(true);
    const uint64_t window = helper_->ask("shown");
    ASSERT_TRUE(waitForReports(1));
    for (int i = 0; i < 4; ++i) loop_->wait(25);
    const std::vector<Report> expected = {{helper_->pid(), ExecutableOf(helper_->pid()), window}};
    EXPECT_EQ(reports_, expected);
}

TEST_P(X11WindowWatcherTest, StaysQuietWhileStoppedAndAfterTheCallbackEndsIt) {
    watcher_->SetActive(true);
    watcher_->SetActive(true);
    // Shown before the stop, its event still unread: it must not come out later.
    helper_->ask("map");
    watcher_->SetActive(false);
    EXPECT_FALSE(watcher_->Active());
    helper_->ask("map");
    for (int i = 0; i < 4; ++i) loop_->wait(25);
    EXPECT_TRUE(reports_.empty());

    watcher_->SetActive(true);
    const uint64_t after = helper_->ask("map");
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reports_.front().window, after);

    // A callback that destroys the watcher gets no further call, even with more events read.
    reports_.clear();
    watcher_->onCreated = [this](const platform::WindowCreated& created) {
        reports_.push_back({created.pid, created.executable, created.window});
        watcher_.reset();
    };
    helper_->ask("map");
    helper_->ask("map");
    ASSERT_TRUE(waitForReports(1));
    for (int i = 0; i < 4; ++i) loop_->wait(25);
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_EQ(watcher_, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Desktops, X11WindowWatcherTest, ::testing::Bool(),
                         [](const auto& desktop) { return desktop.param ? "Openbox" : "Bare"; });

}  // namespace
