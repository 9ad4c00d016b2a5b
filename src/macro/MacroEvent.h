#pragma once

#include <cstdint>

// A macro event word: bits 15-14 the action (00 press, 01 release, 11 delay), for presses and
// releases bits 13-12 the device (00 keyboard usage, 01 consumer usage, 10 mouse buttons,
// 11 device function) and bits 11-0 the key or buttons; a delay carries 1..16383 ms in 13-0.
namespace macro::event {

enum class Action : uint8_t { Press = 0, Release = 1, Unused = 2, Delay = 3 };
enum class Source : uint8_t { Keyboard = 0, Consumer = 1, Mouse = 2, Device = 3 };

constexpr uint16_t kMaxDelay = 16383;

[[nodiscard]] constexpr Action ActionOf(uint16_t word) {
    return static_cast<Action>(word >> 14);
}
[[nodiscard]] constexpr Source SourceOf(uint16_t word) {
    return static_cast<Source>((word >> 12) & 3);
}
[[nodiscard]] constexpr uint16_t DelayOf(uint16_t word) {
    return word & 0x3FFF;
}
[[nodiscard]] constexpr uint16_t Delay(uint16_t ms) {
    return static_cast<uint16_t>(0xC000 | (ms & 0x3FFF));
}
// The matching release of a press (bits 13-0 kept, action 01).
[[nodiscard]] constexpr uint16_t ReleaseOf(uint16_t word) {
    return static_cast<uint16_t>((word & 0x3FFF) | 0x4000);
}
// A press of a key code (keyboard usage below 256, or 0x8000 + consumer usage).
[[nodiscard]] constexpr uint16_t PressOfKey(uint16_t code) {
    return code & 0x8000 ? static_cast<uint16_t>(0x1000 | (code & 0x0FFF))
                         : static_cast<uint16_t>(code & 0x00FF);
}
// The key code of a keyboard or consumer press/release word (0 for other words).
[[nodiscard]] constexpr uint16_t KeyCodeOf(uint16_t word) {
    if (SourceOf(word) == Source::Keyboard) return word & 0x0FFF;
    if (SourceOf(word) == Source::Consumer) return static_cast<uint16_t>(0x8000 | (word & 0x0FFF));
    return 0;
}
[[nodiscard]] constexpr uint16_t MousePress(uint8_t buttons) {
    return static_cast<uint16_t>(0x2000 | buttons);
}

}  // namespace macro::event
