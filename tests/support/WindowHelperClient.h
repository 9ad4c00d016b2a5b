// The tests' window-making X client (tests/platform/helper) as a child process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "PipedChild.h"

namespace testing_support {

// Driven one command a line (see the helper); ends when its input closes.
class WindowHelperClient {
public:
    explicit WindowHelperClient(const char* helperPath) {
        const PipedChild child = SpawnPiped(helperPath);
        pid_ = child.pid;
        if (child.to >= 0) to_ = fdopen(child.to, "w");
        if (child.from >= 0) from_ = fdopen(child.from, "r");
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
