#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// An external program and its arguments, run directly (never through a shell).
struct Command {
    std::string program;  // a bare name, looked up on PATH
    std::vector<std::string> arguments;

    bool operator==(const Command&) const = default;
};

struct CommandResult {
    enum class Outcome {
        Succeeded,  // ran and exited with 0
        Missing,    // not found on PATH
        Failed,     // could not start, crashed, exited with another code or took too long
    };
    Outcome outcome = Outcome::Failed;
    std::string why;  // for the log when it failed: "exit code 1: ...", "no answer within 2 s"
};

// Runs a command and waits at most `timeout` for it; a command still running then is killed.
using CommandRunner =
    std::function<CommandResult(const Command& command, std::chrono::milliseconds timeout)>;

// The command line as a user would type it, for the log.
[[nodiscard]] std::string CommandText(const Command& command);

// The real runner: QProcess on the program found on PATH, input from /dev/null.
[[nodiscard]] CommandResult RunCommand(const Command& command, std::chrono::milliseconds timeout);

}  // namespace platform
