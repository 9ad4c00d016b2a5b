#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Loop.h"
#include "platform/WindowWatcher.h"

namespace platform {

// Where no window system can be watched, new processes stand in for new windows: a timer on
// the loop lists `procRoot` and reports each process it has not seen before. Starting takes a
// first list at once and reports none of it: those programs were already running.
//
// A process is read again on the next few scans after it appeared, so a launcher that
// replaces itself with the real program (a wrapper script's `exec`) is reported once more
// under the new executable.
class ProcWatcher final : public WindowWatcher {
public:
    ProcWatcher(Loop& loop, int intervalMs = 1000, std::string procRoot = "/proc");
    ~ProcWatcher() override;
    ProcWatcher(const ProcWatcher&) = delete;
    ProcWatcher& operator=(const ProcWatcher&) = delete;

    void SetActive(bool on) override;
    [[nodiscard]] bool Active() const override { return active_; }

private:
    struct Process {
        uint64_t scan = 0;   // the last scan that listed it
        int rereads = 0;     // scans left that read its executable again
        std::u16string exe;  // while it is read again: what was read last
    };

    void scan(bool report);

    std::unique_ptr<Timer> timer_;
    std::string procRoot_;
    bool active_ = false;
    uint64_t scans_ = 0;
    uint64_t session_ = 0;  // counts SetActive changes, so a stop ends a round of reports
    std::unordered_map<uint32_t, Process> known_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
