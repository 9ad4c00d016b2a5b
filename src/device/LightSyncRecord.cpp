/*
 * Carries the shared light-sync settings between memory and a 50-byte file: 48 bytes of record,
 * then a 16-bit sum. The sum sits beside the bytes, so a setter leaves it stale until it is
 * computed again. Writing does that itself; reading takes over the sum found in the file.
 */
#include "device/LightSyncRecord.h"

#include <algorithm>

#include "util/Checksum.h"
#include "util/Files.h"

namespace device {

uint16_t LightSyncRecord::computeChecksum() const {
    return util::Sum16(kLightSyncChecksumStart, bytes.data(), bytes.size());
}

LightSyncRecord DefaultLightSyncRecord() {
    LightSyncRecord r;
    // Colours start at byte 8: 00 00 FF 00 reads as 0x00FF0000, blue. User colour 1, at byte 16,
    // is FF 7F 00 00, or 0x00007FFF, orange.
    r.bytes = {0x01, 0x00, 0x03, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
               0xFF, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
               0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00,
               0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
    r.checksum = r.computeChecksum();
    return r;
}

bool ReadLightSyncFile(const std::string& path, LightSyncRecord& record, bool* unreadable) {
    std::array<uint8_t, kLightSyncFileSize> file{};
    util::ReadStatus status = util::ReadStatus::Ok;
    const bool read =
        util::ReadCheckedFile(path, file.data(), file.size(), kLightSyncChecksumStart, &status);
    // Set before the early return, so a failed read is answered too.
    if (unreadable != nullptr) *unreadable = status == util::ReadStatus::Unreadable;
    if (!read) return false;
    std::copy_n(file.begin(), kLightSyncRecordSize, record.bytes.begin());
    record.checksum = util::ReadU16(file.data() + kLightSyncRecordSize);
    return true;
}

bool WriteLightSyncFile(const std::string& path, LightSyncRecord& record) {
    record.checksum = record.computeChecksum();
    std::array<uint8_t, kLightSyncFileSize> file{};
    std::copy(record.bytes.begin(), record.bytes.end(), file.begin());
    util::WriteU16(file.data() + kLightSyncRecordSize, record.checksum);
    return util::WriteFileAtomic(path, file.data(), file.size());
}

}  // namespace device
