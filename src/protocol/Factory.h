#pragma once

#include <array>
#include <cstdint>

// What a keyboard holds when it leaves the factory (and after command 0x71).
namespace protocol {

// Factory settings bytes 0..21 (checksum follows).
inline constexpr std::array<uint8_t, 22> kDefaultSettings = {0, 0, 5, 0, 1, 8, 2, 0, 3, 0, 0,
                                                             0, 0, 0, 0, 0, 0, 7, 1, 2, 1, 1};
// Key positions lit white in a new profile's colour map.
inline constexpr std::array<uint8_t, 16> kDefaultLitPositions = {
    0x0E, 0x0F, 0x16, 0x17, 0x1E, 0x1F, 0x26, 0x0C, 0x0D, 0x14, 0x15, 0x2D, 0x0A, 0x0B, 0x12, 0x13,
};
// A disabled key ("Button off"): the first three bytes of its function block.
inline constexpr std::array<uint8_t, 3> kDisabledKeyFunction = {0x07, 0x4D, 0x01};

}  // namespace protocol
