#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace skin {

// One rectangle of a window shape, right and bottom exclusive.
struct RegionRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const RegionRect&, const RegionRect&) = default;
};

// The window shape of a mask bitmap (the bytes of a ".bmp" file): for every row from the top
// of the picture down, one rectangle per maximal run of pixels that differ from `keyColor`
// (0x00BBGGRR). Uncompressed 8, 16 (key packed 5-6-5), 24 and 32 bits per pixel are read;
// any other depth and anything unreadable give nullopt (no shape: a plain rectangular window).
// An all-key mask gives an empty list (a window with an empty shape).
[[nodiscard]] std::optional<std::vector<RegionRect>> MaskRegion(const uint8_t* bytes, size_t size,
                                                                uint32_t keyColor);

}  // namespace skin
