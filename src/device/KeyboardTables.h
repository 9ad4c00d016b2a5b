#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The keyboard model's constant tables: its keys, lamps, lighting effects and colours.
namespace device::tables {

constexpr int kKeyCount = 126;
constexpr int kEffectCount = 18;

// Keys by the index the keyboard uses in its key-position report; also the element names of
// the keys on the keyboard picture.
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "KEY_ESC",
    "KEY_F1",
    "KEY_F2",
    "KEY_F3",
    "KEY_F4",
    "KEY_F5",
    "KEY_F6",
    "KEY_F7",
    "KEY_F8",
    "KEY_F9",
    "KEY_F10",
    "KEY_F11",
    "KEY_F12",
    "KEY_PRINTSCREEN",
    "KEY_SCROLLLOCK",
    "KEY_PAUSEBREAK",
    "KEY_GRAVE_ACCENT",
    "KEY_1",
    "KEY_2",
    "KEY_3",
    "KEY_4",
    "KEY_5",
    "KEY_6",
    "KEY_7",
    "KEY_8",
    "KEY_9",
    "KEY_0",
    "KEY_DASH",
    "KEY_EQU",
    "KEY_BACKSPACE",
    "KEY_INSERT",
    "KEY_HOME",
    "KEY_PAGEUP",
    "KEY_NUMLOCK",
    "KEY_NDIV",
    "KEY_NMUL",
    "KEY_NSUB",
    "KEY_TAB",
    "KEY_Q",
    "KEY_W",
    "KEY_E",
    "KEY_R",
    "KEY_T",
    "KEY_Y",
    "KEY_U",
    "KEY_I",
    "KEY_O",
    "KEY_P",
    "KEY_LBRACKETS",
    "KEY_RBRACKETS",
    "KEY_BACK_OBLIQUELINE",
    "KEY_DELETE",
    "KEY_END",
    "KEY_PAGEDOWN",
    "KEY_N7",
    "KEY_N8",
    "KEY_N9",
    "KEY_NADD",
    "KEY_CAPSLOCK",
    "KEY_A",
    "KEY_S",
    "KEY_D",
    "KEY_F",
    "KEY_G",
    "KEY_H",
    "KEY_J",
    "KEY_K",
    "KEY_L",
    "KEY_SEMICOLON",
    "KEY_QUOTATION_MARK",
    "KEY_ENTER",
    "KEY_N4",
    "KEY_N5",
    "KEY_N6",
    "KEY_LSHIFT",
    "KEY_Z",
    "KEY_X",
    "KEY_C",
    "KEY_V",
    "KEY_B",
    "KEY_N",
    "KEY_M",
    "KEY_COMMA",
    "KEY_DOT",
    "KEY_OBLIQUELINE",
    "KEY_RSHIFT",
    "KEY_UP",
    "KEY_N1",
    "KEY_N2",
    "KEY_N3",
    "KEY_NENTER",
    "KEY_LCTRL",
    "KEY_LWIN",
    "KEY_LALT",
    "KEY_SPACE",
    "KEY_RALT",
    "KEY_FN",
    "KEY_APP",
    "KEY_RWIN",
    "KEY_RCTRL",
    "KEY_LEFT",
    "KEY_DOWN",
    "KEY_RIGHT",
    "KEY_N0",
    "KEY_NDOT",
    "KEY_NONUS_BACK_OBLIQUELINE",
    "KEY_BACK_OBLIQUELINE1",
    "KEY_WIN_LOCK",
    "KEY_KEY_LOCK",
    "KEY_MUTE",
    "KEY_BACK_NONUS_PRIME",
    "KEY_K56",
    "KEY_G1",
    "KEY_G2",
    "KEY_G3",
    "KEY_G4",
    "KEY_G5",
    "KEY_G6",
    "KEY_G7",
    "KEY_G8",
    "KEY_G9",
    "KEY_G10",
    "KEY_SCROLL_FUNC",
    "KEY_PREV_TRACK",
    "KEY_PLAY_PAUSE",
    "KEY_NEXT_TRACK",
};

inline constexpr std::array<std::string_view, 5> kIndicatorNames = {
    "STATE_LED_WIN_LOCK",    "STATE_LED_NUM_LOCK", "STATE_LED_CAPS_LOCK",
    "STATE_LED_SCROLL_LOCK", "STATE_LED_BTL",
};

struct Effect {
    uint8_t code;     // the keyboard's effect code
    uint16_t textId;  // its name in the string table
};

// Effects in group order: row = 3 × group + variant.
inline constexpr std::array<Effect, kEffectCount> kEffects = {{
    {4, 266},
    {3, 267},
    {2, 268},  // Trial of light, Breathe, Constantly bright
    {1, 269},
    {0, 270},
    {10, 271},  // Drip, No trace of snow, Running away
    {13, 272},
    {16, 273},
    {15, 274},  // Dapeng wings, Thick and thin hair, Digital age
    {5, 275},
    {6, 276},
    {8, 277},  // Flow by direction, Colorful clouds, Peak circuit
    {12, 278},
    {9, 279},
    {7, 280},  // Hundreds of flowers, Starry, Meteor
    {14, 281},
    {17, 282},
    {11, 283},  // Right and left, Zhongzhichengcheng, Speed passion
}};

// What each effect code lets the user set.
constexpr uint8_t kEffectHasSpeed = 0x80;
constexpr uint8_t kEffectHasColour = 0x40;
inline constexpr std::array<uint8_t, kEffectCount> kEffectFlags = {
    0xC0, 0xC0, 0x40, 0xC0, 0x80, 0xE0, 0xE0, 0xE0, 0xE0,
    0xC0, 0xC0, 0xA0, 0x80, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0,
};

struct Rgb {
    uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr std::array<Rgb, 8> kBasicColours = {{
    {255, 0, 0},
    {255, 85, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 255, 255},
    {0, 0, 255},
    {255, 0, 255},
    {255, 255, 255},
}};
constexpr uint8_t kMulticolour = 8;

// Factory settings bytes 0..21 (checksum follows).
inline constexpr std::array<uint8_t, 22> kDefaultSettings = {0, 0, 5, 0, 1, 8, 2, 0, 3, 0, 0,
                                                             0, 0, 0, 0, 0, 0, 7, 1, 2, 1, 1};
// Key positions lit white in a new profile's colour map.
inline constexpr std::array<uint8_t, 16> kDefaultLitPositions = {
    0x0E, 0x0F, 0x16, 0x17, 0x1E, 0x1F, 0x26, 0x0C, 0x0D, 0x14, 0x15, 0x2D, 0x0A, 0x0B, 0x12, 0x13,
};
// A disabled key ("Button off"): the first three bytes of its function block.
inline constexpr std::array<uint8_t, 3> kDisabledKeyFunction = {0x07, 0x4D, 0x01};

// Colour-map cells: 8 rows × 9 columns.
constexpr int kMapColumns = 9;
constexpr int kMapRows = 8;
// A position code names column × 8 + row; 254 and 255 name no key.
[[nodiscard]] constexpr int PositionRow(uint8_t code) {
    return code & 7;
}
[[nodiscard]] constexpr int PositionColumn(uint8_t code) {
    return code >> 3;
}
// The map cell of a position, -1 when the position has none.
[[nodiscard]] constexpr int MapCell(uint8_t code) {
    return code >= 254 || PositionColumn(code) >= kMapColumns
               ? -1
               : PositionRow(code) * kMapColumns + PositionColumn(code);
}

}  // namespace device::tables
