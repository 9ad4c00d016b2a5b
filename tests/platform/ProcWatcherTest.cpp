/*
 * Runs a process watcher over a made-up process folder and, in the last test, over the real /proc.
 * The watcher takes its time from a VirtualLoop, so its polling moves forward as a test calls
 * runFor and no real time has to pass. Reports come in through onCreated and gather in the
 * fixture. The tests change the set of processes, advance the clock, and then compare what
 * arrived.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/ProcWatcher.h"
#include "platform/virtual/VirtualLoop.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Report {
    uint32_t pid = 0;
    std::u16string executable;
    bool operator==(const Report&) const = default;
};

void PrintTo(const Report& report, std::ostream* out) {
    *out << "{pid " << report.pid << ", " << fs::path(report.executable) << "}";
}

// A folder standing in for /proc: one folder per process with its `exe` link.
class FakeProc {
public:
    // The test's own pid in the name keeps runs in parallel apart, and the removal clears what a
    // killed run with the same pid left behind.
    FakeProc() : root_(fs::temp_directory_path() / ("m412-proc-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~FakeProc() { fs::remove_all(root_); }
    FakeProc(const FakeProc&) = delete;
    FakeProc& operator=(const FakeProc&) = delete;

    [[nodiscard]] std::string root() const { return root_.string(); }

    // An empty `exe` gives a process without a readable executable (a kernel thread).
    void start(uint32_t pid, const std::string& exe) {
        const fs::path folder = root_ / std::to_string(pid);
        fs::create_directories(folder);
        // create_symlink throws when the link exists, so the old one goes first. That lets a
        // second start() for a pid swap its program while the folder stays, as exec does.
        fs::remove(folder / "exe");
        if (!exe.empty()) fs::create_symlink(exe, folder / "exe");
    }
    void end(uint32_t pid) { fs::remove_all(root_ / std::to_string(pid)); }

private:
    fs::path root_;
};

class ProcWatcherTest : public ::testing::Test {
protected:
    void watch(platform::ProcWatcher& watcher) {
        watcher.onCreated = [this](const platform::WindowCreated& created) {
            EXPECT_EQ(created.window, 0u);
            reports_.push_back({created.pid, created.executable});
        };
    }
    // The reports since the last call.
    std::vector<Report> take() { return std::exchange(reports_, {}); }

    platform::VirtualLoop loop_;
    std::vector<Report> reports_;
};

TEST_F(ProcWatcherTest, ReportsNewProcessesOnceInVirtualTime) {
    FakeProc proc;
    proc.start(1, "/sbin/init");
    proc.start(2, "");  // a kernel thread
    // The real /proc also has entries that are not numbers. Followed as a process, this one would
    // lead to pid 1 again.
    fs::create_directory_symlink("1", proc.root() + "/self");
    platform::ProcWatcher watcher(loop_, 1000, proc.root());
    watch(watcher);

    watcher.SetActive(true);
    loop_.runFor(1000);
    EXPECT_EQ(take(), std::vector<Report>{}) << "what already ran is not new";

    proc.start(300, "/opt/game/run");
    proc.start(301, "");
    // The tick is due after 1000 ms: at 999 nothing may have arrived, and the one millisecond more
    // brings pid 300. Pid 301 has no executable link and stays out.
    loop_.runFor(999);
    EXPECT_EQ(take(), std::vector<Report>{});
    loop_.runFor(1);
    EXPECT_EQ(take(), (std::vector<Report>{{300, u"/opt/game/run"}}));
    loop_.runFor(5000);
    EXPECT_EQ(take(), std::vector<Report>{});

    // A launcher that replaces itself with the game is seen under both names.
    proc.start(400, "/bin/sh");
    loop_.runFor(1000);
    proc.start(400, "/opt/game/bin");
    loop_.runFor(1000);
    EXPECT_EQ(take(), (std::vector<Report>{{400, u"/bin/sh"}, {400, u"/opt/game/bin"}}));

    // A process that ended is forgotten: its pid, used again, is a new process.
    proc.end(300);
    // This tick polls while the folder is missing, which is how the watcher learns that pid 300
    // ended.
    loop_.runFor(1000);
    proc.start(300, "/opt/other");
    loop_.runFor(1000);
    EXPECT_EQ(take(), (std::vector<Report>{{300, u"/opt/other"}}));

    // Stopped, nothing is read; started again, what runs by then is old.
    watcher.SetActive(false);
    EXPECT_FALSE(watcher.Active());
    proc.start(500, "/opt/late");
    loop_.runFor(3000);
    watcher.SetActive(true);
    loop_.runFor(3000);
    EXPECT_EQ(take(), std::vector<Report>{});
}

TEST_F(ProcWatcherTest, SeesARealProcessWithinTwoTicks) {
    platform::ProcWatcher watcher(loop_, 1000);
    watch(watcher);
    watcher.SetActive(true);

    pid_t child = 0;
    char path[] = "/bin/sleep";
    char seconds[] = "5";
    char* argv[] = {path, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&child, path, nullptr, nullptr, argv, environ), 0);
    // Read while the child lives, since the link goes with it. It gives the resolved file, which
    // can differ from /bin/sleep where that is itself a link.
    const std::u16string exe =
        fs::read_symlink("/proc/" + std::to_string(child) + "/exe").u16string();
    // Two virtual ticks take little real time, so the five-second sleeper is still running when it
    // is polled.
    loop_.runFor(2000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    // Other programs may start on the machine meanwhile, so the test counts reports for the child
    // alone.
    int seen = 0;
    for (const Report& report : reports_)
        if (report.pid == static_cast<uint32_t>(child)) {
            EXPECT_EQ(report.executable, exe);
            ++seen;
        }
    EXPECT_EQ(seen, 1);
}

}  // namespace
