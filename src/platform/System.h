#pragma once

#include <cstdint>

namespace platform {

// Windows virtual-key codes used by callers of System::isKeyDown.
namespace vk {
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int MButton = 0x04;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;  // Alt
constexpr int Capital = 0x14;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int NumLock = 0x90;
constexpr int Scroll = 0x91;
constexpr int LShift = 0xA0;
constexpr int RShift = 0xA1;
constexpr int LControl = 0xA2;
constexpr int RControl = 0xA3;
constexpr int LMenu = 0xA4;
constexpr int RMenu = 0xA5;
}  // namespace vk

// A key as a PC keyboard reports it to a low-level hook: its set-1 scan code and the hook
// flags (bit 0 extended, bit 4 injected; media keys carry both).
struct HookKey {
    uint8_t scan = 0;
    uint32_t flags = 0;
};

constexpr uint32_t kHookExtended = 0x01;
constexpr uint32_t kHookInjected = 0x10;

// Services of the desktop the program runs on, beyond windows and HID.
class System {
public:
    virtual ~System() = default;

    // The key (a Windows virtual-key code) is held down right now. For the mouse buttons the
    // logical button is meant: left means the primary button, also for left-handed set-ups.
    [[nodiscard]] virtual bool isKeyDown(int virtualKey) const = 0;
    // Caps Lock, Num Lock and Scroll Lock lamps (bits 0, 1, 2).
    [[nodiscard]] virtual uint32_t lockStates() const = 0;

    // Keyboard auto-repeat in the classic units that profiles store: delay 0..3 (250 ms steps
    // from 250 ms) and speed 0..31 (about 2.5 to 30 characters per second). -1 when unknown.
    [[nodiscard]] virtual int keyboardDelay() const = 0;
    [[nodiscard]] virtual int keyboardSpeed() const = 0;
    // `persist`: keep the value for later sessions where the desktop can.
    virtual void setKeyboardDelay(int value, bool persist) = 0;
    virtual void setKeyboardSpeed(int value, bool persist) = 0;

    // The physical key behind a native key code of the desktop's key events (Qt's
    // nativeScanCode) as a keyboard hook sees it; scan 0 for keys without one.
    [[nodiscard]] virtual HookKey hookKey(uint32_t nativeKeyCode) const = 0;
    // Asks the desktop to send a held key as presses marked as repeats and one release, not as
    // release and press pairs, so that a recorder hears one stroke. Does nothing where the
    // desktop cannot tell them apart. User-interface thread only.
    virtual void askDetectableAutoRepeat() = 0;
};

// Conversions between those units and milliseconds.
[[nodiscard]] inline int RepeatDelayMs(int delay) {
    return (delay < 0 ? 0 : delay > 3 ? 3 : delay) * 250 + 250;
}
[[nodiscard]] inline int RepeatIntervalMs(int speed) {
    const int s = speed < 0 ? 0 : speed > 31 ? 31 : speed;
    // 2.5 characters per second at 0 up to 30 at 31, in even steps.
    const double rate = 2.5 + s * (27.5 / 31.0);
    return static_cast<int>(1000.0 / rate + 0.5);
}

}  // namespace platform
