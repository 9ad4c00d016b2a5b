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

    // What a record given to the devices is for: shown while the dialog is up, or kept.
    enum class Step { Preview, Keep };

    [[nodiscard]] const device::LightSyncRecord& stored() const { return stored_; }
    void setStored(const device::LightSyncRecord& record) { stored_ = record; }
    // The edit copy the dialog works on, afresh from the stored one; keepEdit stores it.
    [[nodiscard]] device::LightSyncRecord& beginEdit();
    void keepEdit() { stored_ = edit_; }

    // LoadLightSync: a missing or damaged file (size, checksum) is replaced by the defaults.
    void Load();
    // SaveLightSync: false (and nothing else) when the file cannot be written.
    bool Save();
    // ApplyLightSync: gives the record to every present device that takes part, of zone kind
    // `zone` (-1: any); one whose kind the record leaves out leaves light sync. The number of
    // devices in the table.
    int Apply(const device::LightSyncRecord& record, Step step, int zone = -1);
    // Every such device leaves light sync and shows its own lighting again.
    int Leave(int zone = -1);
    // LightSyncZones: the device kinds present that take part.
    [[nodiscard]] int Zones() const;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    int give(const device::LightSyncRecord* record, Step step, int zone);

    device::LightSyncRecord stored_ = device::DefaultLightSyncRecord();
    device::LightSyncRecord edit_ = stored_;
    std::string path_;
    DeviceTable& devices_;
    bool unreadable_ = false;
};

}  // namespace app
