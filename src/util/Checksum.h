#pragma once

#include <cstddef>
#include <cstdint>

namespace util {

// 16-bit additive checksum: the start value plus every byte, modulo 65536.
[[nodiscard]] inline uint16_t Sum16(uint16_t start, const uint8_t* data, size_t size) {
    uint32_t sum = start;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<uint16_t>(sum);
}

// Low 8 bits of the byte sum (firmware frames).
[[nodiscard]] inline uint8_t Sum8(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<uint8_t>(sum);
}

}  // namespace util
