#pragma once

#include <cstddef>
#include <cstdint>

// The firmware image the program carries, generated at build time.
namespace device::firmware {

constexpr size_t kBuiltInSize = 59776;  // 0x0000..0xE97F
extern const char kBuiltInName[];
extern const uint8_t kBuiltInImage[kBuiltInSize];

}  // namespace device::firmware
