#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "macro/KeyRecord.h"
#include "protocol/Protocol.h"

namespace device {

constexpr size_t kProfileSize = 11753;
constexpr uint16_t kProfileChecksumStart = 0x8B80;
constexpr int kProfileCount = 5;
constexpr int kProgrammableKeys = 4;
constexpr size_t kTextRecordSize = 1042;  // 520 UTF-16 units, a terminator or value, 16 bits

// A program link: UTF-16 path of up to 520 characters and a 16-bit flag (1042 bytes).
using ProgramLinkRecord = std::array<uint8_t, 1042>;
[[nodiscard]] std::u16string ProgramLinkPath(const ProgramLinkRecord& link);

using SettingsBlock = std::array<uint8_t, protocol::kSettingsSize>;   // 22 bytes + checksum
using UserColourMap = std::array<uint8_t, protocol::kColourMapSize>;  // 72 cells + checksum
using KeyBlock = std::array<uint8_t, 256>;                            // function + checksum
using TextRecord = std::array<uint8_t, kTextRecordSize>;

// Settings bytes by meaning.
namespace settings {
constexpr size_t GameMode = 0;
constexpr size_t GameOptions = 1;
constexpr size_t Brightness = 2;
constexpr size_t LightingFlag = 4;
constexpr size_t ColourIndex = 5;
constexpr size_t Speed = 6;
constexpr size_t EffectGroup = 8;
constexpr size_t EffectVariant = 9;  // + group
constexpr size_t UserMode = 15;
constexpr size_t UserLayer = 16;
constexpr size_t RolloverMode = 20;
constexpr size_t Checked = 22;  // bytes covered by the checksum
}  // namespace settings

// One of the five profiles: what the keyboard holds (settings, colour map, key blocks) and
// what only the program keeps (name, program link, key functions with their texts and
// programs, Windows key repeat). Stored as an 11753-byte record, the last two bytes a Sum16
// over the rest; the fields below are serialised in that order.
struct ProfileRecord {
    std::array<uint8_t, 42> name{};  // 20 UTF-16 characters and a terminator
    ProgramLinkRecord programLink{};
    std::array<macro::KeyRecord, kProgrammableKeys> keyRecords{};
    std::array<TextRecord, kProgrammableKeys> keyPrograms{};
    std::array<TextRecord, kProgrammableKeys> keyTexts{};
    std::array<KeyBlock, kProgrammableKeys> keyBlocks{};
    SettingsBlock settings{};
    UserColourMap colourMap{};
    int32_t repeatDelay = 0;
    int32_t repeatSpeed = 0;
    uint8_t paintColour = 0;
    uint16_t checksum = 0;

    void toBytes(std::array<uint8_t, kProfileSize>& out) const;
    void fromBytes(const std::array<uint8_t, kProfileSize>& in);
    // Sum16 over the first 11751 serialised bytes.
    [[nodiscard]] uint16_t computeChecksum() const;
    void refreshChecksum() { checksum = computeChecksum(); }

    [[nodiscard]] std::u16string nameText() const;
    void setName(const std::u16string& text);
};

// The name a new profile n (0-4) is given: "PROFILE1" ... "PROFILE5".
[[nodiscard]] std::u16string DefaultProfileName(int n);

// Checksums of the keyboard's areas: Sum16 (0x8032) over all but the last two bytes, stored
// in those two.
void RefreshAreaChecksum(uint8_t* area, size_t size);
[[nodiscard]] bool AreaChecksumValid(const uint8_t* area, size_t size);

}  // namespace device
