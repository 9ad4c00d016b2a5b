#include "platform/linux/ScanCodes.h"

#include <utility>

namespace platform {

namespace {

constexpr uint32_t E = kHookExtended;
constexpr uint32_t M = kHookExtended | kHookInjected;  // media and browser keys

// Linux key codes whose scan code is not their own number.
constexpr std::pair<uint32_t, HookKey> kKeys[] = {
    {54, {0x36, E}},   // right Shift reports as extended
    {69, {0x45, E}},   // Num Lock: the extended 0x45 (the plain one is Pause)
    {89, {0x73, 0}},   // Ro (JIS backslash)
    {92, {0x79, 0}},   // Henkan (Convert)
    {93, {0x70, 0}},   // Katakana/Hiragana (Kana)
    {94, {0x7B, 0}},   // Muhenkan (NonConvert)
    {96, {0x1C, E}},   // keypad Enter
    {97, {0x1D, E}},   // right Ctrl
    {98, {0x35, E}},   // keypad /
    {99, {0x37, E}},   // Print Screen
    {100, {0x38, E}},  // right Alt
    {102, {0x47, E}},  // Home
    {103, {0x48, E}},  // Up
    {104, {0x49, E}},  // Page Up
    {105, {0x4B, E}},  // Left
    {106, {0x4D, E}},  // Right
    {107, {0x4F, E}},  // End
    {108, {0x50, E}},  // Down
    {109, {0x51, E}},  // Page Down
    {110, {0x52, E}},  // Insert
    {111, {0x53, E}},  // Delete
    {113, {0x20, M}},  // Mute
    {114, {0x2E, M}},  // Volume down
    {115, {0x30, M}},  // Volume up
    {119, {0x45, 0}},  // Pause
    {122, {0xF2, E}},  // Hangul
    {123, {0xF1, E}},  // Hanja
    {124, {0x7D, 0}},  // Yen
    {125, {0x5B, E}},  // left Win
    {126, {0x5C, E}},  // right Win
    {127, {0x5D, E}},  // Menu
    {128, {0x68, M}},  // browser Stop
    {140, {0x21, M}},  // Calculator
    {155, {0x6C, M}},  // E-Mail
    {156, {0x66, M}},  // Favorites
    {157, {0x6B, M}},  // My Computer
    {158, {0x6A, M}},  // browser Back
    {159, {0x69, M}},  // browser Forward
    {163, {0x19, M}},  // Next Track
    {164, {0x22, M}},  // Play/Pause
    {165, {0x10, M}},  // Previous Track
    {166, {0x24, M}},  // Stop
    {172, {0x32, M}},  // browser Home
    {173, {0x67, M}},  // Refresh
    {194, {0x76, 0}},  // F24
    {217, {0x65, M}},  // browser Search
    {226, {0x6D, M}},  // Media Select
};

}  // namespace

HookKey HookKeyFromLinux(uint32_t code) {
    for (const auto& [linuxCode, key] : kKeys)
        if (linuxCode == code) return key;
    // Codes 1..83 and 86..88 are the set-1 scan codes themselves; F13..F23 follow at 0x64.
    if ((code >= 1 && code <= 83) || (code >= 86 && code <= 88))
        return {static_cast<uint8_t>(code), 0};
    if (code >= 183 && code <= 193) return {static_cast<uint8_t>(0x64 + (code - 183)), 0};
    return {};
}

}  // namespace platform
