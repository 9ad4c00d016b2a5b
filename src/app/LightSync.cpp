#include "app/LightSync.h"

#include "app/DeviceTable.h"

namespace app {

void LightSync::Load() {
    if (!device::ReadLightSyncFile(path_, stored, &unreadable_)) {
        stored = device::DefaultLightSyncRecord();
        (void)Save();
    }
    edit = stored;
}

bool LightSync::Save() {
    // A file there that cannot be read (its permissions) is the user's: it stays as it is.
    return !unreadable_ && device::WriteLightSyncFile(path_, stored);
}

int LightSync::Apply(const device::LightSyncRecord* record, int mode, uint8_t flag, int zone) {
    for (int i = 0; i < devices_.DeviceCount(); ++i) {
        device::TClassDevice* device = devices_.At(i);
        if (device == nullptr || !device->IsAvailable() || !device->TakesPartInLightSync())
            continue;
        const auto mask = static_cast<uint32_t>(device->LightSyncZoneMask());
        const bool chosen =
            zone < 0 ? mask != 0 : zone < 32 && (mask & (1u << static_cast<unsigned>(zone))) != 0;
        if (!chosen) continue;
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
