/*
 * Keeps the light-sync record in memory and on disk and hands it to the devices. Apply and Leave
 * both end in give, which walks the device table and sends each participating device either the
 * record or an empty frame. An edit goes through beginEdit, keepEdit, Save and Apply, in that
 * order.
 */
#include "app/LightSync.h"

#include "app/DeviceTable.h"

namespace app {

void LightSync::Load() {
    // When the read fails the defaults take over and are written back, except that Save declines
    // if the read has marked the file unreadable.
    if (!device::ReadLightSyncFile(path_, stored_, &unreadable_)) {
        stored_ = device::DefaultLightSyncRecord();
        (void)Save();
    }
    edit_ = stored_;
}

bool LightSync::Save() {
    // A file there that cannot be read (its permissions) is the user's: it stays as it is.
    return !unreadable_ && device::WriteLightSyncFile(path_, stored_);
}

device::LightSyncRecord& LightSync::beginEdit() {
    edit_ = stored_;
    return edit_;
}

int LightSync::Apply(const device::LightSyncRecord& record, Step step, int zone) {
    return give(&record, step, zone);
}

int LightSync::Leave(int zone) {
    return give(nullptr, Step::Preview, zone);
}

// A frame's mode and flag: 1, 0 for a record kept; 0, 1 for one shown; 0, 0 to leave.
int LightSync::give(const device::LightSyncRecord* record, Step step, int zone) {
    const int mode = record != nullptr && step == Step::Keep ? 1 : 0;
    const int flag = record != nullptr && step == Step::Preview ? 1 : 0;
    for (int i = 0; i < devices_.DeviceCount(); ++i) {
        device::TClassDevice* device = devices_.At(i);
        if (device == nullptr || !device->IsAvailable() || !device->TakesPartInLightSync())
            continue;
        const auto mask = static_cast<uint32_t>(device->LightSyncZoneMask());
        // A negative zone accepts a device with at least one bit in its mask. Otherwise the zone
        // picks one bit: zone 2 tests 0x4. The check against 32 comes first because a shift by 32
        // or more is undefined.
        const bool chosen =
            zone < 0 ? mask != 0 : zone < 32 && (mask & (1u << static_cast<unsigned>(zone))) != 0;
        if (!chosen) continue;
        // Leaving goes this way too: a null record sends a null frame with 0, 0.
        if (record == nullptr || (mask & record->zoneMask()) != 0)
            device->ApplyLightSyncFrame(record != nullptr ? record->bytes.data() : nullptr, mode,
                                        flag);
        else
            device->ApplyLightSyncFrame(nullptr, 0, 0);  // this one leaves light sync
    }
    return devices_.DeviceCount();
}

int LightSync::Zones() const {
    int zones = 0;
    for (int i = 0; i < devices_.DeviceCount(); ++i) {
        const device::TClassDevice* device = devices_.At(i);
        if (device != nullptr && device->IsAvailable() && device->TakesPartInLightSync())
            zones |= device->LightSyncZoneMask();
    }
    return zones;
}

}  // namespace app
