/*
 * Reads, writes and checks firmware images in Intel HEX form. LoadFirmwareImage picks the source:
 * a file, bytes in memory or lines already split. Text passes through ReadHexText and ReadHexLines
 * to ReadRecord, which checks each record before copying it into the image. CheckFirmwareImage
 * tests an image against an expected model code and version. Mind the results: LoadFirmwareImage
 * returns true on failure, the readers and the check return true on success.
 */
#include "device/FirmwareImage.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "util/Fields.h"
#include "util/Files.h"

namespace device::firmware {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One record into the image; false on any format error.
bool ReadRecord(Image& image, const std::string& line) {
    // For example ":0100100041AE" is length 1, address 0x0010, type 0, data 0x41 and checksum
    // 0xAE; its bytes add up to 0x100, which is 0 in eight bits.
    if (line.empty() || line[0] != ':') return false;
    std::array<uint8_t, 256> bytes{};
    size_t count = 0;
    for (size_t at = 1; at < line.size(); at += 2) {
        if (count == bytes.size()) return false;  // more than 256 bytes
        const int high = HexDigit(line[at]);
        // An odd number of digits leaves the last byte without a low half, and the record is
        // refused.
        const int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
        if (high < 0 || low < 0) return false;
        bytes[count++] = static_cast<uint8_t>(high << 4 | low);
    }
    // Length, two address bytes, type and checksum make five bytes, the least a record can have.
    if (count < 5) return false;
    const size_t length = bytes[0];
    if (count != length + 5) return false;
    uint8_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    if (sum != 0) return false;
    if (bytes[3] != 0) return true;  // other record types carry nothing for the image
    const size_t address = static_cast<size_t>(bytes[1]) << 8 | bytes[2];
    if (address + length > kImageSize) return false;
    std::copy_n(bytes.begin() + 4, length, image.bytes.begin() + static_cast<long>(address));
    return true;
}

}  // namespace

void Image::computeSum() {
    // Added up in 32 bits; only the low 16 are kept.
    uint32_t total = 0;
    for (uint8_t b : bytes) total += b;
    sum = static_cast<uint16_t>(total);
}

bool ReadHexText(Image& image, std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next line
            // is collected.
            line.clear();
            continue;
        }
        if (line.size() == kMaxLineLength) return false;  // the line is too long
        line.push_back(c);
    }
    // A final line end adds no empty line here, but a blank line within the text does reach
    // ReadRecord, which refuses it.
    if (!line.empty()) lines.push_back(std::move(line));  // text after the last line end
    return ReadHexLines(image, lines);
}

bool ReadHexLines(Image& image, const std::vector<std::string>& lines) {
    // Records are applied as they are read, so after false the image holds those before the bad
    // one and its sum has not been computed.
    image.clear();
    for (const std::string& line : lines)
        if (!ReadRecord(image, line)) return false;
    image.computeSum();
    return true;
}

std::string WriteHexText(const Image& image, uint16_t from, uint16_t to) {
    std::string text;
    char line[64];
    // A size_t counter can pass 0xFFFF; a 16-bit one would wrap and never end the loop when `to`
    // is 0xFFFF.
    for (size_t at = from; at <= to; at += 16) {
        // The last record may be short: 0x10 to 0x25 gives one of 16 bytes and one of 6.
        const size_t length = std::min<size_t>(16, size_t{to} + 1 - at);
        // The type byte is 0 and adds nothing. Writing the negated sum at the end makes the record
        // total 0, as ReadRecord demands.
        uint8_t sum = static_cast<uint8_t>(length + (at >> 8) + (at & 0xFF));
        int used = std::snprintf(line, sizeof line, ":%02X%04X00", static_cast<unsigned>(length),
                                 static_cast<unsigned>(at));
        for (size_t i = 0; i < length; ++i) {
            const uint8_t b = image.bytes[at + i];
            sum = static_cast<uint8_t>(sum + b);
            used += std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "%02X", b);
        }
        std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "%02X\n",
                      static_cast<unsigned>(static_cast<uint8_t>(-sum)));
        text += line;
    }
    text += ":00000001FF\n";
    return text;
}

bool LoadFirmwareImage(Image& out, const std::string& name, const std::vector<std::string>* lines,
                       const uint8_t* image, size_t size) {
    if (name.size() < 3) return true;
    const std::string extension = name.substr(name.size() - 3);
    // Only these two spellings pass; a mixed one such as "Hex" counts as a failure.
    if (extension != "hex" && extension != "HEX") return true;
    if (lines == nullptr) {
        // A HEX file of the whole flash is well under 200 KiB; refuse anything absurd, and
        // anything that is no regular file.
        const util::FileRead file = util::ReadFile(name, util::kMaxTextBytes);
        if (file.status != util::ReadStatus::Ok) return true;
        return !ReadHexText(out, file.bytes);
    }
    // `image` is looked at only when `lines` is given, and then takes precedence over it.
    if (image != nullptr) {
        out.clear();
        if (size == 0 || size >= kImageSize) return true;
        std::copy_n(image, size, out.bytes.begin());
        out.computeSum();
        return false;
    }
    return !ReadHexLines(out, *lines);
}

std::string VersionText(int version) {
    const auto digit = [&](int shift) {
        // 0x0123 becomes "01.23". A nibble above 9 does not turn into a letter: 0xA gives ':'.
        return static_cast<char>('0' + ((version >> shift) & 0xF));
    };
    return {digit(12), digit(8), '.', digit(4), digit(0)};
}

bool CheckFirmwareImage(const Image& image, const std::string& code, int version) {
    const auto& b = image.bytes;
    if (!std::equal(std::begin(kIdentification), std::end(kIdentification),
                    b.begin() + kIdentificationAt))
        return false;
    size_t at = kCodeAt;
    // The 8 bytes behind the code are a zero, 0x02, the five version characters and a closing
    // zero.
    if (at + code.size() + 8 > kImageSize) return false;
    if (!std::equal(code.begin(), code.end(), b.begin() + static_cast<long>(at))) return false;
    at += code.size();
    if (b[at++] != 0 || b[at++] != 0x02) return false;
    const std::string text = VersionText(version);
    if (!std::equal(text.begin(), text.end(), b.begin() + static_cast<long>(at))) return false;
    at += text.size();
    if (b[at] != 0) return false;
    const uint16_t end = image.endAddress();
    // The upper limit also keeps the summing loop inside the image.
    if (end <= kApplicationStart || end >= 0xF400) return false;
    uint32_t sum = 0;
    // The byte at `end` belongs to the sum. At most 0xF400 bytes of 255 are added, so 32 bits
    // cannot overflow.
    for (size_t i = kEndAddressAt; i <= end; ++i) sum += b[i];
    const uint32_t stored = util::ReadU32(&b[0x8000]);
    return sum == stored;
}

}  // namespace device::firmware
