#pragma once

#include <cstdint>

#include "platform/System.h"

namespace platform {

// The hook's view of a Linux input key code (an X key code minus 8). Unknown keys give scan 0.
[[nodiscard]] HookKey HookKeyFromLinux(uint32_t linuxKeyCode);
[[nodiscard]] inline HookKey HookKeyFromX11(uint32_t x11KeyCode) {
    return x11KeyCode < 8 ? HookKey{} : HookKeyFromLinux(x11KeyCode - 8);
}

}  // namespace platform
