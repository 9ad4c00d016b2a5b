#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// A program showed its first window (or, where windows cannot be watched, started).
struct WindowCreated {
    uint32_t pid = 0;
    std::u16string executable;  // what /proc/PID/exe names, in full; never empty
    uint64_t window = 0;        // the X window; 0 when processes are watched instead
};

// Tells the user-interface thread which programs open windows, so the profile linked to a
// program can follow it. Create, use and destroy it on the user-interface thread.
class WindowWatcher {
public:
    virtual ~WindowWatcher() = default;

    // Starts (a no-op while running) or stops watching. Once SetActive(false) returned, no
    // callback arrives until the next SetActive(true); what happened in between is not told.
    virtual void SetActive(bool on) = 0;
    [[nodiscard]] virtual bool Active() const = 0;

    // Called once per shown top-level window (or new process) whose executable could be read,
    // including this program's own. It may destroy the watcher or stop it.
    std::function<void(const WindowCreated&)> onCreated;
};

}  // namespace platform
