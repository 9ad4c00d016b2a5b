#pragma once

#include <cstdint>

#include "platform/System.h"

struct _XDisplay;

namespace platform {

// Key, button and lock-lamp state from the X server. Without a display (no X session) every
// key reads as up and every lamp as off.
class LinuxSystem final : public System {
public:
    LinuxSystem();
    ~LinuxSystem() override;
    LinuxSystem(const LinuxSystem&) = delete;
    LinuxSystem& operator=(const LinuxSystem&) = delete;

    [[nodiscard]] bool hasDisplay() const { return display_ != nullptr; }

    [[nodiscard]] bool isKeyDown(int virtualKey) const override;
    [[nodiscard]] uint32_t lockStates() const override;
    [[nodiscard]] int keyboardDelay() const override;
    [[nodiscard]] int keyboardSpeed() const override;
    // X has no lasting setting of its own: `persist` changes nothing here.
    void setKeyboardDelay(int value, bool persist) override;
    void setKeyboardSpeed(int value, bool persist) override;

private:
    [[nodiscard]] bool repeatRate(unsigned& delayMs, unsigned& intervalMs) const;
    void setRepeatRate(unsigned delayMs, unsigned intervalMs);

    _XDisplay* display_ = nullptr;
    bool xkb_ = false;
};

}  // namespace platform
