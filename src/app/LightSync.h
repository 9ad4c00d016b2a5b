#pragma once

#include <string>

#include "device/LightSyncRecord.h"

namespace app {

class DeviceTable;

// The light-sync setting of all devices: the stored copy (what "lightSyncData.bin" holds) and
// the edit copy the dialog works on, and handing a record to the devices that take part.
// User-interface thread only.
class LightSync {
public:
    LightSync(std::string configPath, DeviceTable& devices)
        : path_(std::move(configPath) + kFileName), devices_(devices) {}

    static constexpr const char* kFileName = "lightSyncData.bin";

    device::LightSyncRecord stored = device::DefaultLightSyncRecord();
    device::LightSyncRecord edit = stored;

    // LoadLightSync: a missing or damaged file (size, checksum) is replaced by the defaults.
    void Load();
    // SaveLightSync: false (and nothing else) when the file cannot be written.
    bool Save();
    // ApplyLightSync: gives the record (or, with none, "leave light sync") to every present
    // device that takes part, of zone kind `zone` (-1: any). The number of devices in the table.
    int Apply(const device::LightSyncRecord* record, int mode, uint8_t flag, int zone);
    // LightSyncZones: the device kinds present that take part.
    [[nodiscard]] int Zones() const;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    DeviceTable& devices_;
    bool unreadable_ = false;
};

}  // namespace app
