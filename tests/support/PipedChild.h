#pragma once

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace testing_support {

// A helper program started with its standard input and output on pipes to the test.
struct PipedChild {
    pid_t pid = 0;  // 0: it could not be started
    int to = -1;    // its standard input
    int from = -1;  // its standard output
};

inline PipedChild SpawnPiped(const char* path) {
    signal(SIGPIPE, SIG_IGN);  // a helper that died fails the test, not the whole run
    PipedChild child;
    int in[2], out[2];
    if (pipe(in) != 0) return child;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (const int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        child.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    child.to = in[1];
    child.from = out[0];
    return child;
}

}  // namespace testing_support
