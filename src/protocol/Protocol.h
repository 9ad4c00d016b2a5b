#pragma once

#include <cstddef>
#include <cstdint>

// The keyboard's HID protocol: report ids, command codes, frame layouts and the memory map.
// Shared by the device layer and the simulated keyboard so both speak exactly one protocol.
namespace protocol {

constexpr uint16_t kVendorId = 0x062A;
constexpr uint16_t kProductId = 0x8556;
constexpr uint16_t kUsagePage = 0xFF19;
constexpr uint16_t kUsage = 0xFF19;
constexpr uint16_t kFirmwareMin = 5;
constexpr uint16_t kFirmwareMax = 0x0099;

// Command reports (output) and their answers (input): report id, then 63 bytes.
constexpr uint8_t kCommandReportId = 8;
constexpr size_t kReportSize = 64;                       // with the report id
constexpr size_t kReportDataSize = 63;                   // without it
constexpr size_t kCommandHeader = 5;                     // id, command, parameter (2), length
constexpr size_t kMaxCommandData = 251;                  // what the frame buffer takes
constexpr size_t kChunk = kReportSize - kCommandHeader;  // 59 data bytes per command
constexpr uint32_t kEchoTimeoutMs = 5000;
constexpr uint32_t kPacingMs = 2;

namespace cmd {
constexpr uint8_t ReadSettings = 0x01;
constexpr uint8_t StoreBegin = 0x02;
constexpr uint8_t ReadMemory = 0x03;
constexpr uint8_t WriteKeys = 0x04;
constexpr uint8_t WriteSettings = 0x05;
constexpr uint8_t StoreEnd = 0x07;
constexpr uint8_t KeyAction = 0x11;
constexpr uint8_t PreviewBegin = 0x21;
constexpr uint8_t PreviewEnd = 0x22;
constexpr uint8_t PreviewDrop = 0x23;
constexpr uint8_t FactoryReset = 0x71;
constexpr uint8_t StoredDataChanged = 0x72;
}  // namespace cmd

// Feature reports.
namespace feature {
constexpr uint8_t FirmwareFrame = 5;
constexpr uint8_t LoaderEntry = 6;
constexpr uint8_t LightLayout = 16;
constexpr uint8_t KeyPositions = 17;
constexpr uint8_t LightAux = 18;
constexpr uint8_t LightColours = 19;
constexpr uint8_t SettingsArea = 20;
constexpr uint8_t ColourMapArea = 21;
constexpr uint8_t TransferDone = 22;
constexpr uint8_t LiveColourMap = 32;
}  // namespace feature

// Keyboard memory map.
constexpr uint16_t kSettingsAddress = 0x000;
constexpr uint16_t kSettingsSize = 24;
constexpr uint16_t kColourMapAddress = 0x100;
constexpr uint16_t kColourMapSize = 74;  // 72 cells and their checksum
constexpr uint16_t kKeyAreaAddress = 0x180;
constexpr uint16_t kKeyAreaSize = 1024;
constexpr uint16_t kMemoryEnd = kKeyAreaAddress + kKeyAreaSize;
constexpr uint16_t kAreaChecksumStart = 0x8032;

// Firmware loader frames (feature report 5, 135 bytes both ways).
namespace frame {
constexpr size_t kSize = 135;
constexpr size_t kReportId = 0;
constexpr size_t kCommand = 1;
constexpr size_t kStatus = 2;
constexpr size_t kAddress = 3;  // 16-bit little-endian
constexpr size_t kLength = 5;
constexpr size_t kData = 6;
constexpr size_t kMaxData = 128;
constexpr size_t kChecksum = 134;
constexpr uint8_t Start = 0x80;
constexpr uint8_t Erase = 0x81;
constexpr uint8_t Write = 0x82;
constexpr uint8_t Verify = 0x83;
constexpr uint8_t Leave = 0x84;
constexpr uint8_t kLeaveStatus = 0x32;
}  // namespace frame

constexpr size_t kLoaderEntrySize = 8;  // report id and 7 data bytes
constexpr int kLoaderUnlockReports = 8;

}  // namespace protocol
