/*
 * Encodes small pixel tables as bitmap files in memory and checks which rectangles MaskRegion
 * finds for the pixels that differ from a key colour. Bmp builds the bytes, Region passes them on
 * with white as the default key, and the tests compare the result with a list worked out by hand.
 * Rectangles read left, top, right, bottom, the last two exclusive. An empty list means a readable
 * picture holding nothing but the key, while nullopt means the input was refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "skin/SkinRegion.h"

namespace {

using skin::RegionRect;

// A Windows bitmap file; `rows` top to bottom, one value per pixel (a palette index for
// 8 bits, the raw pixel word otherwise).
std::vector<uint8_t> Bmp(int bits, const std::vector<std::vector<uint32_t>>& rows,
                         bool topDown = false, std::vector<uint32_t> palette = {}) {
    // `rows` must not be empty, and each row must be at least as long as the first, which sets the
    // width.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    // File rows are padded to a multiple of 4 bytes: 2 pixels of 24 bits take 6 bytes and are
    // stored in 8.
    const int stride = ((w * bits + 31) / 32) * 4;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size() * 4);
    const uint32_t offset = 14 + 40 + paletteBytes;
    // Zero filling covers the row padding and the header fields not set below.
    std::vector<uint8_t> f(offset + static_cast<size_t>(stride * h), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A negative height marks the rows as stored top to bottom.
    put32(22, static_cast<uint32_t>(topDown ? -h : h));
    f[26] = 1;
    f[28] = static_cast<uint8_t>(bits);
    put32(46, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) put32(54 + i * 4, palette[i]);
    for (int y = 0; y < h; ++y) {
        // Bottom-up files start with the lowest row: with h = 2, row 0 goes to file row 1.
        const int fileRow = topDown ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            const uint32_t v = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            const size_t at =
                offset + static_cast<size_t>(fileRow * stride) + static_cast<size_t>(x * bits / 8);
            for (int i = 0; i < bits / 8; ++i)
                f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    return f;
}

std::optional<std::vector<RegionRect>> Region(const std::vector<uint8_t>& file,
                                              uint32_t key = 0xFFFFFF) {
    return skin::MaskRegion(file.data(), file.size(), key);
}

TEST(SkinRegion, RunsPerRowForEveryDepth) {
    const uint32_t W24 = 0xFFFFFF, B = 0x000000;
    // Row 0 has black at x 1 and 2, giving {1, 0, 3, 1}; in row 1 the white pixel at x 1 splits
    // the black into two runs.
    const std::vector<RegionRect> expected = {{1, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 4, 2}};
    // 24 and 32 bits, bottom-up and top-down.
    const std::vector<std::vector<uint32_t>> rows = {{W24, B, B, W24}, {B, W24, B, B}};
    EXPECT_EQ(Region(Bmp(24, rows)), expected);
    EXPECT_EQ(Region(Bmp(24, rows, true)), expected);
    EXPECT_EQ(Region(Bmp(32, rows)), expected);
    // 32 bits compares the whole word: a set high byte is not the key.
    EXPECT_EQ(Region(Bmp(32, {{0xFF000000 | W24, W24}})), (std::vector<RegionRect>{{0, 0, 1, 1}}));
    // 8 bits compares palette entries; 16 bits the key packed 5-6-5.
    EXPECT_EQ(Region(Bmp(8, {{1, 0, 0, 1}, {0, 1, 0, 0}}, false, {0x000000, 0xFFFFFF})), expected);
    EXPECT_EQ(Region(Bmp(16, {{0xFFFF, 0, 0, 0xFFFF}, {0, 0xFFFF, 0, 0}})), expected);
    // Another key colour: magenta.
    EXPECT_EQ(Region(Bmp(24, {{0xFF00FF, 0x123456}}), 0xFF00FF),
              (std::vector<RegionRect>{{1, 0, 2, 1}}));
}

TEST(SkinRegion, EmptyAndUnsupported) {
    EXPECT_EQ(Region(Bmp(24, {{0xFFFFFF, 0xFFFFFF}})), std::vector<RegionRect>{});  // all white
    const std::vector<uint8_t> four = Bmp(8, {{0, 0}}, false, {0});
    std::vector<uint8_t> fourBit = four;
    // Only the depth field changes. Two pixels need a 4-byte row at either depth, so the size
    // still fits.
    fourBit[28] = 4;
    EXPECT_EQ(Region(fourBit), std::nullopt);
    std::vector<uint8_t> truncated = Bmp(24, {{0, 0}, {0, 0}});
    // Each row ends in 2 padding bytes, so cutting 3 also removes a byte of the last pixel.
    truncated.resize(truncated.size() - 3);
    EXPECT_EQ(Region(truncated), std::nullopt);
    EXPECT_EQ(skin::MaskRegion(nullptr, 0, 0xFFFFFF), std::nullopt);
    std::vector<uint8_t> zeroWide = Bmp(24, {{0}});
    // The width of 1 sits entirely in this low byte, so clearing it makes the width 0.
    zeroWide[18] = 0;
    EXPECT_EQ(Region(zeroWide), std::nullopt);
}

}  // namespace
