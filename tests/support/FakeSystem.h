#pragma once

#include <functional>
#include <set>

#include "platform/System.h"

namespace testing_support {

// Key states, lamps and key repeat as plain fields; counts the repeat changes, and those made
// to last.
class FakeSystem final : public platform::System {
public:
    std::set<int> down;
    uint32_t lamps = 0;
    int delay = 1;
    int speed = 31;
    int repeatChanges = 0;
    int persistedChanges = 0;
    bool lastPersist = false;

    [[nodiscard]] bool isKeyDown(int virtualKey) const override {
        return down.count(virtualKey) != 0;
    }
    [[nodiscard]] uint32_t lockStates() const override { return lamps; }
    [[nodiscard]] int keyboardDelay() const override { return delay; }
    [[nodiscard]] int keyboardSpeed() const override { return speed; }
    void setKeyboardDelay(int value, bool persist) override {
        delay = value;
        lastPersist = persist;
        ++repeatChanges;
        persistedChanges += persist ? 1 : 0;
    }
    void setKeyboardSpeed(int value, bool persist) override {
        speed = value;
        lastPersist = persist;
        ++repeatChanges;
        persistedChanges += persist ? 1 : 0;
    }
    // Tells the physical key of a native key code; none: no key has one.
    std::function<platform::HookKey(uint32_t)> keys;
    [[nodiscard]] platform::HookKey hookKey(uint32_t nativeKeyCode) const override {
        return keys ? keys(nativeKeyCode) : platform::HookKey{};
    }
    void askDetectableAutoRepeat() override {}
};

}  // namespace testing_support
