#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace device {

// (caption id, hint id) of one page.
using PageEntry = std::pair<int, int>;

// String-table ids of the page names (each page's hint is its name).
namespace page_text {
constexpr int Performance = 87;
constexpr int Backlight = 88;
constexpr int Assignment = 89;
}  // namespace page_text

inline constexpr PageEntry kStandardPages[] = {{page_text::Performance, page_text::Performance},
                                               {page_text::Backlight, page_text::Backlight},
                                               {page_text::Assignment, page_text::Assignment}};

// Which of the program's functions a model has.
struct ModelFunctions {
    bool mouse = true;
    bool dpi = true;
    bool reportRate = true;
    bool shift = false;
    bool lightSync = true;  // takes part in light sync
};

// What a model is, as one constant record: every device object of the model answers from it.
struct ModelFacts {
    std::string_view modelName;
    std::string_view deviceImageFile;  // under the skin folder
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // The firmware versions this program speaks with.
    uint16_t minFirmwareVersion = 0;
    uint16_t maxFirmwareVersion = 0;
    std::string_view profileFileExtension;  // with its dot
    std::string_view profileFileFilter;
    // Report ids; 0 where the model has no such report.
    uint8_t commandReportId = 0;
    uint8_t loaderEntryReportId = 0;
    uint8_t firmwareReportId = 0;
    uint8_t clockReportId = 0;
    bool supportsFirmwareUpdate = false;
    int firmwareProtocolType = 0;
    std::string_view firmwareFileLabel = "Hex file";
    std::string_view firmwareFileMask;  // the update file dialog's name pattern
    std::string_view firmwareCode;      // the code a firmware image carries
    int lightSyncZoneMask = 0;
    ModelFunctions functions{};
    std::span<const PageEntry> pages = kStandardPages;
};

}  // namespace device
