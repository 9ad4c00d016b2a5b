/*
 * Reads BMP headers and unpacks run-length pixel data into palette indices. ReadHeader comes
 * first: it limits the sides and the pixel offset, and DecodeRle and PixelsInside do their
 * arithmetic on the Header it returns. Broken input yields nullopt instead of a partly filled
 * header.
 */
#include "skin/Bmp.h"

#include <climits>

#include "util/Fields.h"

namespace skin::bmp {

namespace {

// Far above any window or picture; keeps a forged header from asking for gigabytes.
constexpr int64_t kMaxSide = 32768;

}  // namespace

// Works in 64 bits so width times depth cannot overflow. Five pixels of 24 bits are 120 bits,
// which round up to four 32-bit words, 16 bytes.
uint64_t Stride(const Header& h) {
    return ((uint64_t{static_cast<uint32_t>(h.width)} * h.bitCount + 31) / 32) * 4;
}

namespace {

// BITMAPCOREHEADER: 16-bit sides, always bottom-up, no compression, and a palette of 3-byte
// entries. OS/2 1.x knew no other depths than these.
std::optional<Header> ReadCoreHeader(const uint8_t* data, Header h) {
    // ReadHeader has checked for 26 bytes, which just covers the depth field at 24. The height is
    // unsigned here, so topDown keeps its default.
    h.width = util::ReadU16(data + 18);
    h.height = util::ReadU16(data + 20);
    h.bitCount = util::ReadU16(data + 24);
    h.compression = kRgb;
    h.paletteEntryBytes = 3;
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
        return std::nullopt;
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
        return std::nullopt;
    return h;
}

}  // namespace

std::optional<Header> ReadHeader(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    Header h;
    h.pixelOffset = util::ReadU32(data + 10);
    h.infoSize = util::ReadU32(data + 14);
    if (h.pixelOffset > size) return std::nullopt;
    if (h.infoSize == 12) return ReadCoreHeader(data, h);
    // At least 40 bytes of info header inside the file make the reads up to offset 49 valid. The
    // subtraction cannot wrap, as size is at least 26.
    if (h.infoSize < 40 || h.infoSize > size - 14) return std::nullopt;
    h.width = static_cast<int32_t>(util::ReadU32(data + 18));
    const auto rawHeight = static_cast<int32_t>(util::ReadU32(data + 22));
    // INT32_MIN has no positive counterpart, so it must go before the negation below.
    if (h.width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return std::nullopt;
    h.topDown = rawHeight < 0;
    h.height = h.topDown ? -rawHeight : rawHeight;
    if (h.width > kMaxSide || h.height > kMaxSide) return std::nullopt;
    h.bitCount = util::ReadU16(data + 28);
    h.compression = util::ReadU32(data + 30);
    h.colorsUsed = util::ReadU32(data + 46);
    return h;
}

bool PixelsInside(const Header& h, size_t size) {
    // The offset test comes first so that the subtraction cannot wrap.
    return h.pixelOffset <= size &&
           Stride(h) * static_cast<uint64_t>(h.height) <= size - h.pixelOffset;
}

// Expects a header that ReadHeader returned for the same data, since the offset and sides are used
// unchecked.
std::optional<std::vector<uint8_t>> DecodeRle(const uint8_t* data, size_t size, const Header& h) {
    const bool four = h.compression == kRle4;
    if (!(h.compression == kRle8 && h.bitCount == 8) && !(four && h.bitCount == 4))
        return std::nullopt;
    const auto width = static_cast<size_t>(h.width);
    const auto height = static_cast<size_t>(h.height);
    std::vector<uint8_t> out(width * height, 0);  // skipped pixels: index 0
    const uint8_t* p = data + h.pixelOffset;
    const uint8_t* end = data + size;
    size_t x = 0;
    size_t y = 0;
    // x keeps counting past the right edge, so surplus pixels are dropped instead of spilling into
    // the next row.
    const auto put = [&](uint8_t index) {
        if (x < width && y < height) out[y * width + x] = index;
        ++x;
    };
    // Data that stops without an end-of-picture code is accepted; the pixels not reached stay
    // index 0.
    while (p + 2 <= end && y < height) {
        const uint8_t count = p[0];
        const uint8_t value = p[1];
        p += 2;
        if (count > 0) {  // a run
            // A 4-bit run alternates its two nibbles, high one first: count 5 with 0x12 gives 1,
            // 2, 1, 2, 1.
            for (uint8_t i = 0; i < count; ++i)
                put(four ? static_cast<uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // delta: skip right and down
            if (p + 2 > end) return std::nullopt;
            // The skip is relative to the current position and writes nothing.
            x += p[0];
            y += p[1];
            p += 2;
        } else {  // `value` literal pixels, padded to 16 bits
            // Five literal pixels take 3 bytes in RLE4 and 5 in RLE8, and the padding then brings
            // them to 4 and 6.
            const size_t bytes = four ? (value + 1u) / 2 : value;
            if (static_cast<size_t>(end - p) < bytes) return std::nullopt;
            for (uint8_t i = 0; i < value; ++i)
                put(four ? static_cast<uint8_t>(i % 2 == 0 ? p[i / 2] >> 4 : p[i / 2] & 0x0F)
                         : p[i]);
            p += bytes + (bytes & 1);
        }
    }
    return out;
}

}  // namespace skin::bmp
