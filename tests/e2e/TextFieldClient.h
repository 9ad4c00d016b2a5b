// The tests' text field (tests/e2e/helper) as a child process: a second X program whose window
// id and received text the test reads.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "PipedChild.h"

namespace e2e {

class TextFieldClient {
public:
    explicit TextFieldClient(const char* path) {
        const testing_support::PipedChild child = testing_support::SpawnPiped(path);
        pid_ = child.pid;
        to_ = child.to;
        from_ = child.from;
    }
    ~TextFieldClient() {
        if (to_ >= 0) close(to_);  // its input ends: it closes its window and exits
        if (from_ >= 0) close(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    TextFieldClient(const TextFieldClient&) = delete;
    TextFieldClient& operator=(const TextFieldClient&) = delete;

    // Its window, once shown (the first line it prints); 0 when it failed.
    unsigned long Window(int ms = 5000) {
        if (window_ == 0 &&
            ReadUntil([this] { return received_.find('\n') != std::string::npos; }, ms)) {
            window_ = std::stoul(received_.substr(0, received_.find('\n')));
            received_.erase(0, received_.find('\n') + 1);
        }
        return window_;
    }
    // What was typed into it so far, once it holds `expected` or `ms` passed.
    std::string WaitForText(const std::string& expected, int ms) {
        (void)Window();
        ReadUntil([&] { return received_.find(expected) != std::string::npos; }, ms);
        return received_;
    }

private:
    template <class Done>
    bool ReadUntil(Done done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 || from_ < 0) return false;
            pollfd fd{.fd = from_, .events = POLLIN, .revents = 0};
            if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(from_, buffer, sizeof buffer);
            if (n <= 0) return done();
            received_.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    pid_t pid_ = 0;
    int to_ = -1, from_ = -1;
    unsigned long window_ = 0;
    std::string received_;
};

}  // namespace e2e
