#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/Fields.h"

namespace device {

constexpr size_t kLightSyncRecordSize = 48;
constexpr size_t kLightSyncFileSize = kLightSyncRecordSize + 2;
constexpr uint16_t kLightSyncChecksumStart = 0x5678;
constexpr int kLightSyncUserColours = 9;

// The one light-sync setting all lighting devices share: effect, colour mode, brightness,
// speed, the device kinds that join in, the colour and nine user colours. Colours are stored
// red, green, blue, 0 and read as 0x00BBGGRR.
struct LightSyncRecord {
    std::array<uint8_t, kLightSyncRecordSize> bytes{};
    uint16_t checksum = 0;  // travels with the record; the dialog hands it back unchanged

    [[nodiscard]] uint8_t effect() const { return bytes[0]; }
    void setEffect(uint8_t v) { bytes[0] = v; }
    [[nodiscard]] uint8_t colourMode() const { return bytes[1]; }  // 1 RGB, 0 single colour
    void setColourMode(uint8_t v) { bytes[1] = v; }
    [[nodiscard]] uint8_t brightness() const { return bytes[2]; }
    void setBrightness(uint8_t v) { bytes[2] = v; }
    [[nodiscard]] uint8_t speed() const { return bytes[3]; }
    void setSpeed(uint8_t v) { bytes[3] = v; }
    [[nodiscard]] uint32_t zoneMask() const { return util::ReadU32(bytes.data() + 4); }
    void setZoneMask(uint32_t v) { util::WriteU32(bytes.data() + 4, v); }
    [[nodiscard]] uint32_t colour() const { return util::ReadU32(bytes.data() + 8); }
    void setColour(uint32_t v) { util::WriteU32(bytes.data() + 8, v); }
    [[nodiscard]] uint32_t userColour(int i) const {
        return util::ReadU32(bytes.data() + 12 + 4 * static_cast<size_t>(i));
    }
    void setUserColour(int i, uint32_t v) {
        util::WriteU32(bytes.data() + 12 + 4 * static_cast<size_t>(i), v);
    }

    [[nodiscard]] uint16_t computeChecksum() const;
    friend bool operator==(const LightSyncRecord&, const LightSyncRecord&) = default;
};

// Effect 1 ("Breathe"), single colour blue, brightest, fastest, no device kinds, the user
// colours red, orange, yellow, green, blue, cyan, purple, white, black; with its checksum.
[[nodiscard]] LightSyncRecord DefaultLightSyncRecord();

// Reads a light-sync file: exactly 50 bytes whose last two are the checksum of the record.
// `unreadable` (when given) tells a file that exists but cannot be read (never to be replaced).
[[nodiscard]] bool ReadLightSyncFile(const std::string& path, LightSyncRecord& record,
                                     bool* unreadable = nullptr);
// Writes the record with a fresh checksum (through a temporary file).
[[nodiscard]] bool WriteLightSyncFile(const std::string& path, LightSyncRecord& record);

}  // namespace device
