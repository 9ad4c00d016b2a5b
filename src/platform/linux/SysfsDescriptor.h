#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::linux_hid {

// The kernel never hands out a report descriptor larger than this.
inline constexpr size_t kMaxReportDescriptorSize = 4096;

// "/dev/hidraw3" -> "/sys/class/hidraw/hidraw3/device/report_descriptor"; nullopt for anything
// that is not a hidraw device node.
[[nodiscard]] std::optional<std::string> SysfsDescriptorPath(const std::string& devicePath);

// Reads a whole report descriptor file. nullopt when it is missing, unreadable, empty or larger
// than kMaxReportDescriptorSize (a cut-off descriptor would parse into wrong capabilities).
[[nodiscard]] std::optional<std::vector<uint8_t>> ReadDescriptorFile(const std::string& path);

// Both of the above for a hidraw device node.
[[nodiscard]] std::optional<std::vector<uint8_t>> ReadHidrawDescriptor(
    const std::string& devicePath);

}  // namespace platform::linux_hid
