#pragma once

#include <array>
#include <cstdint>

// The keyboard's lighting as the wire carries it: effect codes, their options, the basic
// colours of the colour index, and the cells of the user colour map.
namespace protocol {

constexpr int kEffectCount = 18;

// Effect codes in the program's group order: row = 3 × group + variant.
inline constexpr std::array<uint8_t, kEffectCount> kEffectCodes = {
    4,  3,  2,   // Trial of light, Breathe, Constantly bright
    1,  0,  10,  // Drip, No trace of snow, Running away
    13, 16, 15,  // Dapeng wings, Thick and thin hair, Digital age
    5,  6,  8,   // Flow by direction, Colorful clouds, Peak circuit
    12, 9,  7,   // Hundreds of flowers, Starry, Meteor
    14, 17, 11,  // Right and left, Zhongzhichengcheng, Speed passion
};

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

}  // namespace protocol
