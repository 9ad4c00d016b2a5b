#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// BMP headers and run-length data as other tools write them, for skin pictures and masks.
namespace skin::bmp {

// The header fields the decoders need; nullopt for anything that is no sane BMP. Both the
// Windows headers (40 bytes and more) and the OS/2 core header (12 bytes) are read.
struct Header {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;  // always positive
    bool topDown = false;
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t paletteEntryBytes = 4;  // 3 in an OS/2 (12-byte core header) file
};
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitfields = 3;

[[nodiscard]] std::optional<Header> ReadHeader(const uint8_t* data, size_t size);

// RLE8 or RLE4 pixel data as one palette index per pixel, rows in file order (bottom-up
// unless the header says otherwise), `width` bytes a row. Pixels the data skips (delta and
// end-of-line codes) are index 0, never left undefined. nullopt for broken data.
[[nodiscard]] std::optional<std::vector<uint8_t>> DecodeRle(const uint8_t* data, size_t size,
                                                            const Header& header);

// True when the uncompressed pixel data the header announces lies inside the file.
[[nodiscard]] bool PixelsInside(const Header& header, size_t size);
// Bytes of one uncompressed row, padded to 32 bits.
[[nodiscard]] uint64_t Stride(const Header& header);

}  // namespace skin::bmp
