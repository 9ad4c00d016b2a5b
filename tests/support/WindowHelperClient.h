// The tests' window-making X client (tests/platform/helper) as a child process.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern char** environ;

namespace testing_support {

// Driven one command a line (see the helper); ends when its input closes.
class WindowHelperClient {
public:
    explicit WindowHelperClient(const char* helperPath) {
        signal(SIGPIPE, SIG_IGN);  // a helper that died fails the test, not the whole run
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (const int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        std::string path = helperPath;
        char* argv[] = {path.data(), nullptr};
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~WindowHelperClient() {
        if (to_ != nullptr) fclose(to_);  // its input ends: it closes its windows and exits
        if (from_ != nullptr) fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    WindowHelperClient(const WindowHelperClient&) = delete;
    WindowHelperClient& operator=(const WindowHelperClient&) = delete;

    [[nodiscard]] uint32_t pid() const { return static_cast<uint32_t>(pid_); }

    // Runs one command; the window it made or worked on, 0 when the helper failed.
    uint64_t ask(const std::string& command) {
        if (pid_ <= 0 || to_ == nullptr || from_ == nullptr) return 0;
        std::fputs((command + "\n").c_str(), to_);
        std::fflush(to_);
        unsigned long window = 0;
        return std::fscanf(from_, "%lu", &window) == 1 ? window : 0;
    }

private:
    pid_t pid_ = 0;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

}  // namespace testing_support
