/*
 * Turns the bytes of a mask bitmap into window-shape rectangles, one row at a time. The header is
 * checked first, run-length data is decoded, and the key colour is converted once into the form
 * that the pixel depth needs. A single loop then walks the rows from the top of the picture and
 * collects runs of pixels that are not the key. Runs are not merged across rows, so every
 * rectangle is one pixel high.
 */
#include "skin/SkinRegion.h"

#include <cstdint>

#include "skin/Bmp.h"
#include "util/Fields.h"

namespace skin {

namespace {

using util::ReadU16;
using util::ReadU32;

// Lowest byte first, as bitmaps store pixels: the bytes 10 20 30 (hex) give 0x302010.
uint32_t Le24(const uint8_t* p) {
    return ReadU16(p) | uint32_t{p[2]} << 16;
}

}  // namespace

std::optional<std::vector<RegionRect>> MaskRegion(const uint8_t* bytes, size_t size,
                                                  uint32_t keyColor) {
    // The header's own checks keep a forged one from asking for gigabytes of rectangles.
    const std::optional<bmp::Header> header = bmp::ReadHeader(bytes, size);
    if (!header) return std::nullopt;
    const uint32_t bitCount = header->bitCount;
    const uint32_t compression = header->compression;
    const uint32_t infoSize = header->infoSize;
    const uint32_t pixelOffset = header->pixelOffset;
    uint32_t colorsUsed = header->colorsUsed;
    const bool topDown = header->topDown;
    const int32_t width = header->width;
    const int64_t height = header->height;
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return std::nullopt;
    // An 8-bit mask may come run-length encoded (ImageMagick's default): decoded first, it is
    // read like an uncompressed one.
    std::optional<std::vector<uint8_t>> decoded;
    if (compression == bmp::kRle8 && bitCount == 8) {
        decoded = bmp::DecodeRle(bytes, size, *header);
        if (!decoded) return std::nullopt;
    } else if (compression != bmp::kRgb &&
               !(compression == bmp::kBitfields && bitCount != 8 && bitCount != 24)) {
        return std::nullopt;
    }

    const uint32_t red = keyColor & 0xFF;
    const uint32_t green = (keyColor >> 8) & 0xFF;
    const uint32_t blue = (keyColor >> 16) & 0xFF;

    // For 8 bits: which palette entries equal the key.
    bool paletteIsKey[256] = {};
    if (bitCount == 8) {
        // A count of 0 stands for the full palette in the bitmap format, and a larger count is cut
        // to the 256 slots of the table.
        if (colorsUsed == 0 || colorsUsed > 256) colorsUsed = 256;
        // The palette follows the 14-byte file header and the info header. Its entries hold blue,
        // green and red in that order.
        const uint64_t paletteStart = 14 + uint64_t{infoSize};
        for (uint32_t i = 0; i < colorsUsed; ++i) {
            const uint64_t at = paletteStart + uint64_t{i} * header->paletteEntryBytes;
            if (at + header->paletteEntryBytes > size) break;  // entries beyond the file are black
            const uint8_t* q = bytes + at;
            paletteIsKey[i] = q[0] == blue && q[1] == green && q[2] == red;
        }
        // Indexes past the declared colours count as black, so they match only a key of 0.
        for (uint32_t i = colorsUsed; i < 256; ++i) paletteIsKey[i] = keyColor == 0;
    }
    // Keeps the top 5, 6 and 5 bits: the key 0x00FF00FF becomes 0xF81F. Keys that differ only in
    // the dropped low bits are the same key here.
    const uint32_t key16 = (red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3);
    // Red and blue change places, because the key has red in its lowest byte and the pixel value
    // has it in bits 16 to 23: the key 0x000000FF becomes 0xFF0000.
    const uint32_t key24 = red << 16 | green << 8 | blue;

    // Decoded rows are exactly width bytes long, without the padding that rows in the file may
    // have.
    const uint64_t stride = decoded ? static_cast<uint64_t>(width) : bmp::Stride(*header);
    // The offset is compared first, so that the subtraction cannot wrap below zero. After this
    // check every row read lies within the file's bytes.
    if (!decoded &&
        (pixelOffset > size || stride * static_cast<uint64_t>(height) > size - pixelOffset))
        return std::nullopt;
    const uint8_t* pixels = decoded ? decoded->data() : bytes + pixelOffset;

    std::vector<RegionRect> rects;
    rects.reserve(static_cast<size_t>(height));
    for (int64_t y = 0; y < height; ++y) {
        // Bitmaps are normally stored bottom row first: with a height of 100, picture row 0 is
        // file row 99.
        const int64_t fileRow = topDown ? y : height - 1 - y;
        const uint8_t* row = pixels + static_cast<size_t>(stride * static_cast<uint64_t>(fileRow));
        int runStart = -1;
        for (int x = 0; x < width; ++x) {
            bool isKey = false;
            switch (bitCount) {
                case 8:
                    isKey = paletteIsKey[row[x]];
                    break;
                case 16:
                    isKey = ReadU16(row + x * 2) == key16;
                    break;
                case 24:
                    isKey = Le24(row + x * 3) == key24;
                    break;
                default:
                    isKey = ReadU32(row + x * 4) == key24;
                    break;
            }
            // In a row of six pixels where only 2, 3 and 4 differ from the key, the run opens at 2
            // and closes at 5, giving left 2 and right 5.
            if (!isKey && runStart < 0) runStart = x;
            if (isKey && runStart >= 0) {
                rects.push_back({runStart, static_cast<int>(y), x, static_cast<int>(y) + 1});
                runStart = -1;
            }
        }
        // A run that reaches the right edge meets no key pixel to close it, so it is closed here
        // with the width.
        if (runStart >= 0)
            rects.push_back({runStart, static_cast<int>(y), width, static_cast<int>(y) + 1});
    }
    return rects;
}

}  // namespace skin
