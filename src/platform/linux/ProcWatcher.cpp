/*
 * Lists the process folder on a timer and reports newly seen executables through onCreated. Each
 * scan updates known_ completely before the first report goes out, since a callback may stop,
 * restart or destroy the watcher.
 */
#include "platform/linux/ProcWatcher.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/linux/ProcessExecutable.h"

namespace platform {
namespace {

// Scans after its first one in which a new process is read again.
constexpr int kRereads = 2;

// The pid an entry of /proc names, or 0 for the other entries ("self", "sys", ...).
uint32_t PidOf(const char* name) {
    uint32_t pid = 0;
    const char* end = name + std::strlen(name);
    const auto [rest, error] = std::from_chars(name, end, pid);
    // The whole name must be digits: "12ab" parses as 12 but leaves a rest, so it gives 0.
    return error == std::errc{} && rest == end ? pid : 0;
}

}  // namespace

ProcWatcher::ProcWatcher(Loop& loop, int intervalMs, std::string procRoot)
    : timer_(loop.createTimer()), procRoot_(std::move(procRoot)) {
    timer_->setInterval(static_cast<uint32_t>(std::max(intervalMs, 1)));
    timer_->setCallback([this] { scan(true); });
}

ProcWatcher::~ProcWatcher() = default;

void ProcWatcher::SetActive(bool on) {
    if (on == active_) return;
    active_ = on;
    // Ends a round of reports still running in scan(), even if the watcher is switched on again at
    // once.
    ++session_;
    known_.clear();
    if (!on) {
        timer_->stop();
        return;
    }
    scan(false);
    timer_->start();
}

void ProcWatcher::scan(bool report) {
    DIR* dir = opendir(procRoot_.c_str());
    if (dir == nullptr) return;
    const uint64_t scan = ++scans_;
    std::vector<WindowCreated> found;
    while (const dirent* entry = readdir(dir)) {
        const uint32_t pid = PidOf(entry->d_name);
        if (pid == 0) continue;
        const auto [it, added] = known_.try_emplace(pid);
        Process& process = it->second;
        process.scan = scan;
        if (added) {
            if (!report) continue;  // already running when we started
            process.rereads = kRereads;
        } else if (process.rereads == 0) {
            continue;
        } else {
            // A new process is read in the scan that finds it and in the next two, as rereads goes
            // 2, 1, 0.
            --process.rereads;
        }
        std::u16string exe = ProcessExecutable(pid, procRoot_);
        if (!exe.empty() && exe != process.exe) found.push_back({.pid = pid, .executable = exe});
        process.exe = process.rereads == 0 ? std::u16string() : std::move(exe);
    }
    closedir(dir);
    // Forgetting processes that have gone lets a reused pid count as new.
    std::erase_if(known_, [scan](const auto& entry) { return entry.second.scan != scan; });

    const std::weak_ptr<bool> alive = alive_;
    const uint64_t session = session_;
    for (const WindowCreated& created : found) {
        // The callback may stop or destroy this watcher.
        if (alive.expired() || session_ != session) return;
        // The copy keeps the function alive if it replaces onCreated or destroys the watcher.
        if (auto callback = onCreated) callback(created);
    }
}

}  // namespace platform
