#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/HidDevice.h"

namespace platform {

// The rule, installed with the package, that gives the user at the screen access to the
// keyboard's node where the system asks for one (udev).
constexpr const char* kAccessRuleName = "60-vextrion-m412.rules";

// Receives the bus's events, always on the user-interface thread (from inside Loop::pump()).
class HidBusListener {
public:
    virtual ~HidBusListener() = default;
    // Devices arrived or left. Checked-out devices that left stay valid (pluggedIn() false)
    // until they are checked in.
    virtual void hidDeviceChange() = 0;
    // An input report of a checked-out device; `data` excludes the report id.
    virtual void hidDeviceData(HidDevice& device, uint8_t reportId, const uint8_t* data,
                               size_t size) = 0;
};

// The set of HID interfaces present on the machine. A device is opened when it is checked out
// and closed when it is checked in; only checked-out devices deliver input reports.
class HidBus {
public:
    virtual ~HidBus() = default;

    virtual void setListener(HidBusListener* listener) = 0;
    // Every interface currently known, checked out or not.
    [[nodiscard]] virtual std::vector<HidDevice*> devices() = 0;
    // Offers every plugged-in device that is not checked out to `match` and checks out the
    // first one it accepts. Null when none matched or the match could not be opened.
    [[nodiscard]] virtual HidDevice* checkOutByCallback(
        const std::function<bool(HidDevice&)>& match) = 0;
    virtual void checkIn(HidDevice* device) = 0;
};

}  // namespace platform
