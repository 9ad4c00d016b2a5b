#pragma once

#include <cstdint>

namespace platform {

// A key as a PC keyboard reports it to a low-level hook: its set-1 scan code and the hook
// flags (bit 0 extended, bit 4 injected; media keys carry both).
struct HookKey {
    uint8_t scan = 0;
    uint32_t flags = 0;
};

constexpr uint32_t kHookExtended = 0x01;
constexpr uint32_t kHookInjected = 0x10;

// The hook's view of a Linux input key code (an X key code minus 8). Unknown keys give scan 0.
[[nodiscard]] HookKey HookKeyFromLinux(uint32_t linuxKeyCode);
[[nodiscard]] inline HookKey HookKeyFromX11(uint32_t x11KeyCode) {
    return x11KeyCode < 8 ? HookKey{} : HookKeyFromLinux(x11KeyCode - 8);
}

}  // namespace platform
