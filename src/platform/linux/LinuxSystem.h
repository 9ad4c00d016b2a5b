#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/System.h"
#include "platform/linux/DesktopRepeat.h"

struct _XDisplay;

namespace platform {

struct LinuxSystemOptions {
    // Where a repeat change made to last (`persist`) is written besides X; none: X alone, for
    // this session only.
    std::optional<DesktopRepeatEnvironment> desktopRepeat = ThisProcessRepeatEnvironment();
};

// Key, button and lock-lamp state and the key repeat from the X server. Without a display (no
// X session) every key reads as up, every lamp as off, and the repeat as unknown.
class LinuxSystem final : public System {
public:
    explicit LinuxSystem(LinuxSystemOptions options = {});
    ~LinuxSystem() override;
    LinuxSystem(const LinuxSystem&) = delete;
    LinuxSystem& operator=(const LinuxSystem&) = delete;

    [[nodiscard]] bool hasDisplay() const { return display_ != nullptr; }

    [[nodiscard]] bool isKeyDown(int virtualKey) const override;
    [[nodiscard]] uint32_t lockStates() const override;
    [[nodiscard]] int keyboardDelay() const override;
    [[nodiscard]] int keyboardSpeed() const override;
    // X has no lasting setting of its own: with `persist` the pair now in effect is also written
    // as the desktop's own setting (see DesktopRepeat).
    void setKeyboardDelay(int value, bool persist) override;
    void setKeyboardSpeed(int value, bool persist) override;
    [[nodiscard]] HookKey hookKey(uint32_t nativeKeyCode) const override;
    void askDetectableAutoRepeat() override;

private:
    [[nodiscard]] bool repeatRate(unsigned& delayMs, unsigned& intervalMs) const;
    void setRepeatRate(unsigned delayMs, unsigned intervalMs, bool persist);

    _XDisplay* display_ = nullptr;
    bool xkb_ = false;
    std::unique_ptr<DesktopRepeat> desktopRepeat_;
};

}  // namespace platform
