/*
 * Answers yes-or-no questions about one HID interface from its current state and its declared
 * report ids, taking a null device as a no.
 */
#include "platform/HidDevice.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool HasReport(const HidDevice* device, ReportType type, uint8_t reportId) {
    if (device == nullptr) return false;
    // Lists just the reports that carry a value, so an id without one counts as absent.
    const std::vector<uint8_t> ids = device->valueReportIds(type);
    return std::find(ids.begin(), ids.end(), reportId) != ids.end();
}

}  // namespace

bool IsDeviceUsable(const HidDevice* device) {
    return device != nullptr && device->pluggedIn() && device->checkedOut();
}

bool HasInputReport(const HidDevice* device, uint8_t reportId) {
    return HasReport(device, ReportType::Input, reportId);
}

bool HasOutputReport(const HidDevice* device, uint8_t reportId) {
    return HasReport(device, ReportType::Output, reportId);
}

}  // namespace platform
