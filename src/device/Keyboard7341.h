#pragma once

#include <array>
#include <cstdint>

#include "device/ClassDevice.h"
#include "device/LoaderUnlock.h"
#include "device/Protocol.h"

namespace device {

// The last known content of the keyboard's three memory areas.
struct KeyboardMirror {
    std::array<uint8_t, protocol::kSettingsSize> settings{};
    std::array<uint8_t, protocol::kColourMapSize> colourMap{};
    std::array<uint8_t, protocol::kKeyAreaSize> keyArea{};

    // Stores `size` bytes read at keyboard `address` when they fall inside one area; false
    // (nothing stored) otherwise.
    bool store(uint16_t address, const uint8_t* data, size_t size);
};

// The M412 keyboard.
class TClassDevice7341 : public TClassDevice {
public:
    explicit TClassDevice7341(DeviceEnv env);
    ~TClassDevice7341() override;

    bool suppressSend = false;  // selecting a profile sends no preview while set
    KeyboardMirror keyboardMirror;

    // The loader's unlock bytes: a setting shared with the keyboard's loader.
    [[nodiscard]] const LoaderUnlock& loaderUnlock() const { return loaderUnlock_; }
    void setLoaderUnlock(const LoaderUnlock& bytes) { loaderUnlock_ = bytes; }

    // Memory transfers in 59-byte commands; read answers land in keyboardMirror.
    [[nodiscard]] bool ReadDeviceMemory(uint16_t address, uint16_t length);
    [[nodiscard]] bool WriteDeviceMemory(uint16_t address, uint16_t length, const uint8_t* data,
                                         bool settings);
    // Sends a feature report and polls report 22 until the keyboard says it took it over.
    [[nodiscard]] bool WriteFeatureAndWait(uint8_t reportId, const uint8_t* data, uint16_t length,
                                           int polls);

    [[nodiscard]] bool HandleInputReport(uint8_t reportId, const uint8_t* data,
                                         size_t size) override;
    [[nodiscard]] uint8_t LoaderEntryReportId() const override { return 6; }
    [[nodiscard]] uint8_t FirmwareReportId() const override { return 5; }
    [[nodiscard]] uint8_t CommandReportId() const override { return protocol::kCommandReportId; }
    [[nodiscard]] bool MatchHidDevice(platform::HidDevice& hid) override;
    [[nodiscard]] bool HasMouseFunctions() const override { return false; }
    [[nodiscard]] std::string FirmwareFileLabel() const override { return "M412 F/W file"; }
    void DeleteStoredData() override;
    [[nodiscard]] std::string DeviceImageFile() const override { return "M412/Device_Image.bmp"; }
    [[nodiscard]] std::string GetModelName() const override { return "M412"; }
    [[nodiscard]] int LightSyncZoneMask() const override { return 1; }
    [[nodiscard]] uint16_t MinFirmwareVersion() const override { return protocol::kFirmwareMin; }
    [[nodiscard]] uint16_t MaxFirmwareVersion() const override { return protocol::kFirmwareMax; }
    [[nodiscard]] std::string ProfileFileExtension() const override { return ".M412"; }
    [[nodiscard]] std::string ProfileFileFilter() const override { return "M412 Profile"; }
    [[nodiscard]] bool SupportsFirmwareUpdate() const override { return true; }
    [[nodiscard]] int FirmwareProtocolType() const override { return 3; }
    [[nodiscard]] std::string FirmwareFileMask() const override {
        return "QX-7341-RB2741D-"
               "??????"
               "-*."
               "??"
               "-"
               "????"
               "-"
               "????";  // no trigraphs
    }
    [[nodiscard]] std::string FirmwareCode() const override { return "QX-7341-RB2741D"; }
    [[nodiscard]] bool ParseFirmwareFileName(const std::string& name, int& version,
                                             int& checksum) const override;

private:
    LoaderUnlock loaderUnlock_ = kDefaultLoaderUnlock;
    bool featureTransfer_ = false;  // a WriteFeatureAndWait is in progress
};

}  // namespace device
