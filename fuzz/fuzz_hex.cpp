// Feeds arbitrary text to the Intel-HEX reader and the image checks.
#include <cstdint>
#include <memory>
#include <string_view>

#include "device/FirmwareImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = std::make_unique<device::firmware::Image>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (device::firmware::ReadHexText(*image, text)) {
        (void)device::firmware::CheckFirmwareImage(*image, "QX-7341-RB2741D", 0x0005);
        (void)device::firmware::WriteHexText(*image, 0x8000, image->endAddress());
    }
    return 0;
}
