#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ReportType : uint8_t { Input = 0, Output = 1, Feature = 2 };

struct HidAttributes {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t versionNumber = 0;  // bcdDevice: the keyboard's firmware version
};

// Capabilities of one HID interface, as the report descriptor declares them. Report byte
// lengths follow the Windows convention: the longest report of that type plus one byte for the
// report id (also when the interface uses no report ids), 0 when there is no such report.
struct HidCaps {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t inputReportByteLength = 0;
    uint16_t outputReportByteLength = 0;
    uint16_t featureReportByteLength = 0;
};

// One HID interface on the bus. The object stays valid while it is checked out, also after the
// device was unplugged (pluggedIn() turns false); it is released by HidBus::checkIn. An object
// that is not checked out is valid until the next plug change is delivered.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    [[nodiscard]] virtual HidAttributes attributes() const = 0;
    [[nodiscard]] virtual std::u16string productName() const = 0;
    [[nodiscard]] virtual HidCaps caps() const = 0;
    // Report ids that carry at least one value (input, output or feature items) in reports of
    // the given type, in descriptor order, without repetitions.
    [[nodiscard]] virtual std::vector<uint8_t> valueReportIds(ReportType type) const = 0;

    [[nodiscard]] virtual bool pluggedIn() const = 0;
    [[nodiscard]] virtual bool checkedOut() const = 0;
    // Changes whenever the device is enumerated anew (a re-plug, a restart after a firmware
    // update), even when the same keyboard comes back on the same port.
    [[nodiscard]] virtual uint64_t identity() const = 0;

    // Writes one output report (byte 0 = report id); `written` receives the bytes accepted.
    [[nodiscard]] virtual bool writeOutput(const uint8_t* data, size_t length, size_t& written) = 0;
    // buffer[0] holds the report id on entry; on success the report follows it.
    [[nodiscard]] virtual bool getFeature(uint8_t* buffer, size_t length) = 0;
    [[nodiscard]] virtual bool setFeature(const uint8_t* buffer, size_t length) = 0;
};

// The device is there and ours: not null, plugged in and checked out.
[[nodiscard]] bool IsDeviceUsable(const HidDevice* device);
// The device's report descriptor declares an input (output) report with this id.
[[nodiscard]] bool HasInputReport(const HidDevice* device, uint8_t reportId);
[[nodiscard]] bool HasOutputReport(const HidDevice* device, uint8_t reportId);

}  // namespace platform
