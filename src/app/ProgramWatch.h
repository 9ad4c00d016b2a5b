#pragma once

#include <functional>
#include <memory>

namespace platform {
class WindowWatcher;
struct WindowCreated;
}  // namespace platform

namespace app {

class DeviceTable;

// Per-program profile switching: when a program linked to a profile shows a window, that
// profile's switch is posted to the main form. The watching is on while a keyboard is present
// (the remembered wish), and paused without forgetting the wish while the keyboard is written
// or a dialog edits the profiles. User-interface thread only.
class ProgramWatch {
public:
    // Posts the switch of device `device` to profile `profile` (UM_SELECTPROFILE).
    using Post = std::function<void(int profile, int device)>;

    ProgramWatch(DeviceTable& devices, Post post);
    ~ProgramWatch();

    // Takes the watcher that reports new windows (none: nothing is ever switched).
    void SetWatcher(std::unique_ptr<platform::WindowWatcher> watcher);
    // Remember stores `on` as the wish (keyboards there or not); ForNow pauses or resumes
    // around a dialog, and resuming only works while the wish is on.
    enum class Change { Remember, ForNow };
    void SetShellHookActive(bool on, Change change);
    [[nodiscard]] bool Active() const { return active_; }
    [[nodiscard]] bool Wish() const { return wish_; }
    // A top-level window of a program appeared.
    void WindowCreated(const platform::WindowCreated& created);

private:
    DeviceTable& devices_;
    Post post_;
    std::unique_ptr<platform::WindowWatcher> watcher_;
    bool wish_ = false;
    bool active_ = false;
};

}  // namespace app
