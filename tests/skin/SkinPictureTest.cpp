// Skin pictures as other tools save them: 16-bit BMPs, run-length encoded ones, short files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/SkinImage.h"
#include "skin/SkinRegion.h"

namespace {

struct BmpLayout {
    int bits = 24;
    uint32_t compression = 0;
    int width = 1;
    int height = 1;
    std::vector<uint32_t> palette{};  // 0x00RRGGBB
    std::vector<uint32_t> fields{};   // bit-field masks (red, green, blue) when compression 3
    std::vector<uint8_t> pixels{};    // the pixel data as stored
};

std::vector<uint8_t> MakeBmp(const BmpLayout& s) {
    const uint32_t extra = static_cast<uint32_t>(s.palette.size() * 4 + s.fields.size() * 4);
    const uint32_t offset = 14 + 40 + extra;
    std::vector<uint8_t> f(offset, 0);
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(10, offset);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(s.width));
    put32(22, static_cast<uint32_t>(s.height));
    f[26] = 1;
    f[28] = static_cast<uint8_t>(s.bits);
    put32(30, s.compression);
    put32(46, static_cast<uint32_t>(s.palette.size()));
    size_t at = 54;
    for (uint32_t mask : s.fields) put32(std::exchange(at, at + 4), mask);
    for (uint32_t colour : s.palette) put32(std::exchange(at, at + 4), colour);
    f.insert(f.end(), s.pixels.begin(), s.pixels.end());
    put32(2, static_cast<uint32_t>(f.size()));
    return f;
}

// The same picture with the 12-byte OS/2 core header (ImageMagick's "BMP2:"): 16-bit sides and
// 3-byte palette entries.
std::vector<uint8_t> MakeCoreBmp(const BmpLayout& s) {
    const auto offset = static_cast<uint32_t>(14 + 12 + s.palette.size() * 3);
    std::vector<uint8_t> f(offset, 0);
    const auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put(10, offset, 4);
    put(14, 12, 4);
    put(18, static_cast<uint32_t>(s.width), 2);
    put(20, static_cast<uint32_t>(s.height), 2);
    put(22, 1, 2);
    put(24, static_cast<uint32_t>(s.bits), 2);
    for (size_t i = 0; i < s.palette.size(); ++i) put(26 + 3 * i, s.palette[i], 3);
    f.insert(f.end(), s.pixels.begin(), s.pixels.end());
    put(2, static_cast<uint32_t>(f.size()), 4);
    return f;
}

class Pictures : public ::testing::Test {
protected:
    Pictures() {
        char pattern[] = "/tmp/m412-pictures-XXXXXX";
        if (const char* made = mkdtemp(pattern)) folder_ = made;
    }
    ~Pictures() override { std::filesystem::remove_all(folder_); }
    QImage Load(const std::vector<uint8_t>& bytes) {
        const std::string path = folder_ + "/p.bmp";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return skin::LoadSkinImage(path);
    }
    std::string folder_;
};

// 16-bit pixels widen by repeating their high bits: full channels are 255, so white stays
// white and a magenta colour key matches.
TEST_F(Pictures, SixteenBitChannelsReachFullBrightness) {
    const struct {
        const char* what;
        uint32_t compression;
        std::vector<uint32_t> fields;
        uint16_t pixel;
        QRgb expected;
    } cases[] = {
        {"5-5-5 white", 0, {}, 0x7FFF, qRgb(255, 255, 255)},
        {"5-6-5 white", 3, {0xF800, 0x07E0, 0x001F}, 0xFFFF, qRgb(255, 255, 255)},
        {"5-6-5 magenta", 3, {0xF800, 0x07E0, 0x001F}, 0xF81F, qRgb(255, 0, 255)},
        {"5-5-5 mid grey", 0, {}, 0x4210, qRgb(132, 132, 132)},
        {"5-6-5 black", 3, {0xF800, 0x07E0, 0x001F}, 0x0000, qRgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        const QImage image = Load(MakeBmp(
            {.bits = 16,
             .compression = c.compression,
             .fields = c.fields,
             .pixels = {static_cast<uint8_t>(c.pixel), static_cast<uint8_t>(c.pixel >> 8), 0, 0}}));
        ASSERT_FALSE(image.isNull()) << c.what;
        EXPECT_EQ(image.pixel(0, 0), c.expected) << c.what;
    }
}

// A file shorter than its pixel data is refused instead of showing memory nobody wrote.
TEST_F(Pictures, ATruncatedFileIsRefused) {
    for (int bits : {8, 16, 24, 32}) {
        BmpLayout layout{.bits = bits, .width = 40, .height = 40};
        if (bits == 8) layout.palette.assign(256, 0x00FFFFFF);
        layout.pixels.assign(static_cast<size_t>(((40 * bits + 31) / 32) * 4 * 40), 0x11);
        std::vector<uint8_t> whole = MakeBmp(layout);
        EXPECT_FALSE(Load(whole).isNull()) << bits;
        whole.resize(whole.size() - 100);
        EXPECT_TRUE(Load(whole).isNull()) << bits;
    }
}

// Run-length data that skips pixels leaves them in a defined colour (palette entry 0), the
// same at every load; an 8-bit RLE mask gives the window its shape.
TEST_F(Pictures, RunLengthPicturesAndMasks) {
    // 4 × 2, bottom row first: row 1 (bottom) = 2 × index 1, then a delta skipping to the next
    // row, where only the last pixel is given (index 1) after a skip of three.
    const BmpLayout layout{.bits = 8,
                           .compression = 1,
                           .width = 4,
                           .height = 2,
                           .palette = {0x000000, 0xFF00FF},
                           .pixels = {2, 1, 0, 0, 0, 2, 3, 0, 1, 1, 0, 1}};
    const std::vector<uint8_t> file = MakeBmp(layout);
    const QImage first = Load(file);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixel(0, 1), qRgb(255, 0, 255));  // bottom row, given
    EXPECT_EQ(first.pixel(2, 1), qRgb(0, 0, 0));      // bottom row, never given
    EXPECT_EQ(first.pixel(0, 0), qRgb(0, 0, 0));      // skipped by the delta
    EXPECT_EQ(first.pixel(3, 0), qRgb(255, 0, 255));
    EXPECT_EQ(Load(file), first);

    // As a mask with magenta see-through: the black pixels make the shape.
    const auto rects = skin::MaskRegion(file.data(), file.size(), 0x00FF00FF);
    ASSERT_TRUE(rects.has_value());
    EXPECT_EQ(*rects, (std::vector<skin::RegionRect>{{0, 0, 3, 1}, {2, 1, 4, 2}}));
}

// OS/2 bitmaps: 2 × 2 pictures, bottom row red | green, top row blue | white, at every depth
// the core header allows.
TEST_F(Pictures, Os2BitmapsAtEveryDepth) {
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const struct {
        int bits;
        std::vector<uint32_t> palette;
        std::vector<uint8_t> pixels;  // bottom row first, rows padded to 32 bits
    } cases[] = {
        {1, {0xFF0000, 0x0000FF}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}},  // 1 bit: red|blue, blue|red
        {4, palette, {0x01, 0, 0, 0, 0x23, 0, 0, 0}},
        {8, palette, {0, 1, 0, 0, 2, 3, 0, 0}},
        {24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},  // B, G, R
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const QImage image = Load(MakeCoreBmp(
            {.bits = c.bits, .width = 2, .height = 2, .palette = c.palette, .pixels = c.pixels}));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(2, 2));
        if (c.bits == 1) {
            EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
            EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
            EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
            EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0));
            continue;
        }
        EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    }

    // As an 8-bit mask the 3-byte palette entries decide what is see-through (magenta here).
    const std::vector<uint8_t> mask = MakeCoreBmp({.bits = 8,
                                                   .width = 2,
                                                   .height = 1,
                                                   .palette = {0x000000, 0xFF00FF},
                                                   .pixels = {0, 1, 0, 0}});
    const auto rects = skin::MaskRegion(mask.data(), mask.size(), 0x00FF00FF);
    ASSERT_TRUE(rects.has_value());
    EXPECT_EQ(*rects, (std::vector<skin::RegionRect>{{0, 0, 1, 1}}));
}

// Broken OS/2 files are refused, never read past their end.
TEST_F(Pictures, BrokenOs2BitmapsAreRefused) {
    const BmpLayout good{.bits = 8,
                         .width = 4,
                         .height = 4,
                         .palette = {0, 0xFFFFFF},
                         .pixels = std::vector<uint8_t>(16, 1)};
    const std::vector<uint8_t> whole = MakeCoreBmp(good);
    ASSERT_FALSE(Load(whole).isNull());
    const auto changed = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> f = whole;
        f[at] = value;
        return f;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"pixels cut short", {whole.begin(), whole.end() - 5}},
        {"header cut short", {whole.begin(), whole.begin() + 20}},
        {"zero width", changed(18, 0)},
        {"zero height", changed(20, 0)},
        {"16 bits", changed(24, 16)},
        {"32 bits", changed(24, 32)},
        {"pixels beyond the end", changed(13, 0x10)},
        {"wider than the data", changed(19, 0x7F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Load(c.bytes).isNull());
        EXPECT_FALSE(skin::MaskRegion(c.bytes.data(), c.bytes.size(), 0).has_value());
    }
}

}  // namespace
