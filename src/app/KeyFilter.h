#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "macro/MacroRecorder.h"

namespace platform {
class System;
}

namespace app {

// One key event as the macro recorder sees it (virtual-key code, PC scan code, flags, time).
using HookEvent = macro::RecordedKey;
constexpr uint32_t kHookReleased = 0x80;

// The program-wide key filter that stands in for a low-level keyboard hook: while it is on,
// every key the program's windows receive is turned into scan code and flags and offered to
// the recorder, which may swallow it.
class KeyFilter final : public QObject {
    Q_OBJECT
public:
    using Recorder = std::function<bool(const HookEvent&)>;

    // `system` tells the physical keys; it outlives the filter.
    explicit KeyFilter(platform::System& system) : system_(system) {}

    // SetKeyboardHook: installs or removes the filter (doing nothing when already so).
    void SetKeyboardHook(bool on);
    [[nodiscard]] bool Installed() const { return installed_; }
    void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

    // The event for a native key code; false for keys without a scan code.
    [[nodiscard]] bool Translate(uint32_t nativeKeyCode, uint32_t virtualKey, bool release,
                                 uint32_t time, HookEvent& out) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::System& system_;
    Recorder recorder_;
    bool installed_ = false;
    struct LastKey {
        const QEvent* event = nullptr;
        int type = 0;
        quint32 code = 0;
        quint64 time = 0;
        bool operator==(const LastKey&) const = default;
    };
    LastKey last_;
    bool lastAnswer_ = false;
};

}  // namespace app
