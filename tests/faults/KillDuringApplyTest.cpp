// An Apply killed with SIGKILL at any write, flush or rename of the files it touches leaves
// every file valid, holding either what it held before or what the Apply meant to store.
// The Apply runs in a child process with a preloaded counter that kills it at call K.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FaultChecks.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

using Files = std::map<std::string, std::string>;  // name -> content

Files Snapshot(const std::string& folder) {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

void Restore(const std::string& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) std::ofstream(folder + name, std::ios::binary) << bytes;
}

struct Child {
    bool killed = false;  // ended by SIGKILL
    int exitCode = -1;    // when it exited
    std::string out, err;
};

// Runs the Apply child at `stage` on `folder`; with `killAt` >= 0 the counter is preloaded.
Child RunChild(const std::string& folder, const char* stage, long killAt) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string_view(*e).starts_with("LD_PRELOAD=")) env.emplace_back(*e);
    env.push_back("M412_FOLDER=" + folder);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    if (killAt >= 0) {
        env.push_back(std::string("LD_PRELOAD=") + M412_KILL_SHIM);
        env.push_back("M412_KILL_FOLDER=" + folder);
        env.push_back("M412_KILL_AT=" + std::to_string(killAt));
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string outPath = folder.substr(0, folder.size() - 1) + ".out";
    const std::string errPath = folder.substr(0, folder.size() - 1) + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string program = M412_APPLY_CHILD;
    std::string stageArg = stage;
    char* argv[] = {program.data(), stageArg.data(), nullptr};
    pid_t pid = 0;
    Child child;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return child;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    child.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) child.exitCode = WEXITSTATUS(status);
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        fs::remove(path);
        return text.str();
    };
    child.out = read(outPath);
    child.err = read(errPath);
    return child;
}

// Empty when every file that was there is there, and each holds its old or its new content.
std::string Mixed(const std::string& folder, const Files& before, const Files& after) {
    const Files now = Snapshot(folder);
    for (const auto& [name, bytes] : before)
        if (!now.contains(name)) return name + " went missing";
    for (const auto& [name, bytes] : now) {
        const auto old = before.find(name);
        const auto fresh = after.find(name);
        if (old == before.end() && fresh == after.end()) continue;  // a temporary
        if ((old == before.end() || old->second != bytes) &&
            (fresh == after.end() || fresh->second != bytes))
            return name + " holds neither its old nor its new content";
    }
    return {};
}

TEST(KillDuringApply, EveryWriteFlushAndRenameLeavesOldOrNewFiles) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the preloaded kill counter does not run under AddressSanitizer";
    const std::string folder =
        (fs::temp_directory_path() / ("m412-kill-apply-" + std::to_string(::getpid()))).string() +
        "/";
    fs::remove_all(folder);
    const Child prepared = RunChild(folder, "prepare", -1);
    ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
    const Files before = Snapshot(folder);

    const Child clean = RunChild(folder, "apply", 0);
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    long points = 0;
    ASSERT_EQ(std::sscanf(clean.out.c_str(), "calls %ld", &points), 1) << clean.out;
    const Files after = Snapshot(folder);
    // The Apply stores the profile, the page shown and the macro.
    for (const char* name : {"Default1.M412", "config_M412.ini", "macro.qor"}) {
        ASSERT_TRUE(before.contains(name) && after.contains(name)) << name;
        EXPECT_NE(before.at(name), after.at(name)) << name << " did not change";
    }
    ASSERT_GE(points, 3);  // at least a write for each of them
    std::printf("%ld kill points\n", points);
    RecordProperty("killPoints", static_cast<int>(points));

    for (long at = 1; at <= points; ++at) {
        Restore(folder, before);
        const Child cut = RunChild(folder, "apply", at);
        EXPECT_TRUE(cut.killed) << "call " << at << ": " << cut.err;
        EXPECT_EQ(Mixed(folder, before, after), "") << "killed at call " << at;
        EXPECT_EQ(checks::FolderProblem(folder, true), "") << "killed at call " << at;
    }
    fs::remove_all(folder);
}

}  // namespace
