#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/Fields.h"

// A keyboard firmware image: 64 KiB of flash as an Intel-HEX file describes it, its checks and
// its file name.
namespace device::firmware {

constexpr size_t kImageSize = 0x10000;
constexpr uint16_t kApplicationStart = 0x8000;
constexpr size_t kMaxLineLength = 255;
constexpr uint8_t kIdentification[5] = {0x80, 0x08, 0x08, 0x80, 0x01};
constexpr size_t kEndAddressAt = 0x8004;
constexpr size_t kIdentificationAt = 0x8026;
constexpr size_t kCodeAt = 0x802B;

struct Image {
    std::array<uint8_t, kImageSize> bytes{};
    uint16_t sum = 0;  // the low 16 bits of the sum of all 65536 bytes

    void clear() { bytes.fill(0xFF); }
    void computeSum();
    [[nodiscard]] uint16_t endAddress() const { return util::ReadU16(&bytes[kEndAddressAt]); }
};

// Splits text into lines (CR dropped, LF ends a line, text after the last LF is a last line)
// and reads them. False on a format error, also for a line longer than 255 characters.
[[nodiscard]] bool ReadHexText(Image& image, std::string_view text);
// Reads Intel-HEX records into the image (filled with 0xFF first). False on the first format
// error: no ':' at the start, an invalid or odd digit, more than 256 bytes, a wrong checksum,
// a data record reaching beyond 0xFFFF.
[[nodiscard]] bool ReadHexLines(Image& image, const std::vector<std::string>& lines);
// The image's application bytes from `from` to `to` (inclusive) as Intel-HEX text.
[[nodiscard]] std::string WriteHexText(const Image& image, uint16_t from, uint16_t to);

// Loads an image: from the file `name` (no lines), from `image` bytes (lines and bytes given)
// or from `lines`. The name must end in "hex" or "HEX". True means failure.
[[nodiscard]] bool LoadFirmwareImage(Image& out, const std::string& name,
                                     const std::vector<std::string>* lines, const uint8_t* image,
                                     size_t size);
// The application header: identification, code text, version text, end address, 32-bit sum.
[[nodiscard]] bool CheckFirmwareImage(const Image& image, const std::string& code, int version);
// "hh.ll" from the four BCD digits of a version.
[[nodiscard]] std::string VersionText(int version);

}  // namespace device::firmware
