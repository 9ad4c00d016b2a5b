#include "platform/linux/SysfsDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform::linux_hid {

std::optional<std::string> SysfsDescriptorPath(const std::string& devicePath) {
    constexpr std::string_view kPrefix = "/dev/hidraw";
    const std::string_view path = devicePath;
    if (path.size() <= kPrefix.size() || path.size() > kPrefix.size() + 10 ||
        path.substr(0, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    const std::string_view number = path.substr(kPrefix.size());
    for (char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return "/sys/class/hidraw/hidraw" + std::string(number) + "/device/report_descriptor";
}

std::optional<std::vector<uint8_t>> ReadDescriptorFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // One byte of room beyond the limit tells an oversized file from one that fits exactly.
    std::vector<uint8_t> bytes(kMaxReportDescriptorSize + 1);
    size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    if (failed || filled == 0 || filled > kMaxReportDescriptorSize) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadHidrawDescriptor(const std::string& devicePath) {
    const auto path = SysfsDescriptorPath(devicePath);
    if (!path) return std::nullopt;
    return ReadDescriptorFile(*path);
}

}  // namespace platform::linux_hid
