/*
 * Turns reports of new windows into posts that ask for a profile switch. The watcher's callback
 * leads to one handler, which drops reports that come while watching is off or from this process,
 * then asks the devices which of their profiles name the program. The wish and the active state
 * are kept apart, so a pause can end without the caller knowing whether watching was wanted.
 */
#include "app/ProgramWatch.h"

#include <unistd.h>

#include "app/DeviceTable.h"
#include "platform/WindowWatcher.h"

namespace app {

namespace {

constexpr int kProfiles = 5;

}  // namespace

ProgramWatch::ProgramWatch(DeviceTable& devices, Post post)
    : devices_(devices), post_(std::move(post)) {}

ProgramWatch::~ProgramWatch() {
    // The watcher's callback holds `this`, so it is silenced before the members go.
    if (watcher_) watcher_->SetActive(false);
}

void ProgramWatch::SetWatcher(std::unique_ptr<platform::WindowWatcher> watcher) {
    if (watcher_) watcher_->SetActive(false);
    watcher_ = std::move(watcher);
    if (!watcher_) return;
    watcher_->onCreated = [this](const platform::WindowCreated& created) {
        WindowCreated(created);
    };
    // A watcher that arrives late takes over the state already set.
    watcher_->SetActive(active_);
}

void ProgramWatch::SetShellHookActive(bool on, Change change) {
    if (change == Change::Remember) wish_ = on;
    // With Remember the wish was just set, so this changes nothing. With ForNow, on becomes off
    // while the wish is off.
    if (on) on = wish_;
    active_ = on;
    if (watcher_) watcher_->SetActive(on);
}

void ProgramWatch::WindowCreated(const platform::WindowCreated& created) {
    if (!active_) return;
    // Our own windows never switch anything.
    if (created.pid == static_cast<uint32_t>(::getpid())) return;
    if (created.executable.size() < 2) return;
    for (int i = 0; i < devices_.DeviceCount(); ++i) {
        const device::TClassDevice* device = devices_.At(i);
        if (device == nullptr) continue;
        // The search does not stop at a match: a program linked to profiles 1 and 3 posts twice,
        // in that order.
        for (int j = 0; j < kProfiles; ++j)
            if (device->FindProgramProfile(j, created.executable) >= 0 && post_) post_(j, i);
    }
}

}  // namespace app
