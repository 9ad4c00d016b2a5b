/*
 * Turns a profile into its 11753-byte stored form and back through one shared walk over the
 * fields, so both directions keep the same layout. The profile checksum is taken from that
 * serialised form, not from the struct. The area checksums instead work in place on a raw block
 * that ends in its own sum.
 */
#include "device/ProfileRecord.h"

#include <bit>
#include <cstring>

#include "util/Checksum.h"

namespace device {

namespace {

// Walks the serialised layout once, in one direction or the other.
template <typename Bytes, typename Record, typename Copy>
void Walk(Bytes* bytes, Record& record, Copy copy) {
    // The name starts at 0, the program link at 42 and the key records at 1084. Reordering these
    // calls changes the file format.
    size_t at = 0;
    // Fields are copied one by one because the struct may hold padding, for instance before the
    // 16-bit checksum; the file has none.
    const auto field = [&](auto& value) {
        copy(bytes + at, &value, sizeof value);
        at += sizeof value;
    };
    const auto array = [&](auto& block) {
        copy(bytes + at, block.data(), block.size());
        at += block.size();
    };
    array(record.name);
    array(record.programLink);
    for (auto& key : record.keyRecords) array(key.bytes);
    for (auto& text : record.keyPrograms) array(text);
    for (auto& text : record.keyTexts) array(text);
    for (auto& block : record.keyBlocks) array(block);
    array(record.settings);
    array(record.colourMap);
    field(record.repeatDelay);
    field(record.repeatSpeed);
    field(record.paintColour);
    // Must stay last, at offset 11751: computeChecksum leaves out exactly the final two bytes.
    field(record.checksum);
}

}  // namespace

// Little-endian machines only: the integers are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

void ProfileRecord::toBytes(std::array<uint8_t, kProfileSize>& out) const {
    Walk(out.data(), *this,
         [](uint8_t* at, const void* from, size_t n) { std::memcpy(at, from, n); });
}

void ProfileRecord::fromBytes(const std::array<uint8_t, kProfileSize>& in) {
    Walk(in.data(), *this, [](const uint8_t* at, void* to, size_t n) { std::memcpy(to, at, n); });
}

uint16_t ProfileRecord::computeChecksum() const {
    // Needs no clearing, as toBytes fills it all. The old checksum is copied too but not summed.
    std::array<uint8_t, kProfileSize> bytes;
    toBytes(bytes);
    return util::Sum16(kProfileChecksumStart, bytes.data(), kProfileSize - 2);
}

std::u16string ProfileRecord::nameText() const {
    return macro::ReadUtf16(name.data(), 20);
}

std::u16string DefaultProfileName(int n) {
    const std::string name = "PROFILE" + std::to_string(n + 1);
    return {name.begin(), name.end()};
}

// 42 bytes give room for 21 units: 20 characters and the terminator.
void ProfileRecord::setName(const std::u16string& text) {
    macro::WriteUtf16(name.data(), name.size() / 2, 20, text);
}

std::u16string ProgramLinkPath(const ProgramLinkRecord& link) {
    return macro::ReadUtf16(link.data(), 520);
}

// The size must be at least 2, or size - 2 wraps around. A 24-byte settings block sums bytes 0 to
// 21 and stores the result at 22.
void RefreshAreaChecksum(uint8_t* area, size_t size) {
    macro::WriteU16(area + size - 2, util::Sum16(protocol::kAreaChecksumStart, area, size - 2));
}

bool AreaChecksumValid(const uint8_t* area, size_t size) {
    return util::Sum16(protocol::kAreaChecksumStart, area, size - 2) ==
           macro::ReadU16(area + size - 2);
}

}  // namespace device
