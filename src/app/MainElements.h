// The main window's element names: what the main skin holds, what the window handles and what
// the skin generator draws. Data only (the skin generator and the tests include it too).
#pragma once

#include <array>

namespace app::main_elements {

// Title bar.
inline constexpr const char* kSwVersion = "SW Version";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kUpdateTool = "Update Tool";
inline constexpr const char* kHelp = "Help";
inline constexpr const char* kMin = "Min";
inline constexpr const char* kExit = "Exit";
// Device column.
inline constexpr const char* kDeviceImage = "Device Image";
inline constexpr const char* kDeviceCaption1 = "Device Caption1";
inline constexpr const char* kPrevDevice = "Prev Device Page";
inline constexpr const char* kDeviceSelect = "Device Select Popup";
inline constexpr const char* kNextDevice = "Next Device Page";
inline constexpr const char* kHwVersion = "HW Version";
inline constexpr const char* kNotSupported = "Not Support Caption";
inline constexpr const char* kProfileSelect = "Profile Select";
inline constexpr const char* kResetDefault = "RESET DEFAULT";
inline constexpr const char* kImport = "Import";
inline constexpr const char* kExport = "Export";
inline constexpr const char* kUpdateButton = "Update Button";
// Page tabs and the page area.
inline constexpr std::array<const char*, 4> kTabs = {"Page1", "Page2", "Page3", "Page4"};
inline constexpr const char* kPageCaption = "Page Caption";
inline constexpr const char* kDeviceCaption = "Device Caption";
inline constexpr const char* kPagePos = "Page Pos";  // hidden: only its rectangle
// Action row and bottom bar.
inline constexpr const char* kProfileManagement = "Profile Management";
inline constexpr const char* kLightSync = "Light Sync";
inline constexpr const char* kSwFwVersion = "SW/FW Version";
inline constexpr const char* kWeb = "Web";
inline constexpr const char* kReset = "Reset";
inline constexpr const char* kOk = "Ok";
inline constexpr const char* kApply = "Apply";
inline constexpr const char* kCancel = "Cancel";
// The firmware display that older skins of this family draw in the main window; ours shows
// the update window instead, so the generated skin has none of them.
inline constexpr const char* kFirmwareBrowse = "Update FW BORWSE";
inline constexpr const char* kFirmwareFileName = "Update FW local file name";
inline constexpr const char* kFirmwareProgress = "Update FW ProgressBar";
inline constexpr const char* kFirmwarePath = "Update PATH str";
inline constexpr const char* kFirmwareState = "Update FW State Caption";

// Every element the generated main skin holds.
inline constexpr std::array kGenerated = {kSwVersion,    kLanguage,
                                          kUpdateTool,   kHelp,
                                          kMin,          kExit,
                                          kDeviceImage,  kDeviceCaption1,
                                          kPrevDevice,   kDeviceSelect,
                                          kNextDevice,   kHwVersion,
                                          kNotSupported, kProfileSelect,
                                          kResetDefault, kImport,
                                          kExport,       kUpdateButton,
                                          kTabs[0],      kTabs[1],
                                          kTabs[2],      kTabs[3],
                                          kPageCaption,  kDeviceCaption,
                                          kPagePos,      kProfileManagement,
                                          kLightSync,    kSwFwVersion,
                                          kWeb,          kReset,
                                          kOk,           kApply,
                                          kCancel};

}  // namespace app::main_elements
