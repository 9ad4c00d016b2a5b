#pragma once

#include "device/FirmwareImage.h"

namespace device {

class TClassDevice7341;

// Status texts of an update (string-table ids).
namespace firmware_text {
constexpr int FileError = 220;
constexpr int Confirm = 221;
constexpr int Initialising = 222;
constexpr int InitialiseFailed = 223;
constexpr int Writing = 224;
constexpr int WriteFailed = 225;
constexpr int Verifying = 226;
constexpr int VerifyFailed = 227;
constexpr int Rebooting = 228;
constexpr int RestartFailed = 229;
constexpr int Done = 230;
}  // namespace firmware_text

// Updates the keyboard's firmware: the carried image (useSelected) or a HEX file the user
// picks, after every check of the file and the image and the user's confirmation. Returns -1
// when no file was chosen, 0 when the update ran (its outcome is in the status text), 1 for a
// bad file or a declined confirmation. The keyboard is never touched before all checks pass.
int RunFirmwareUpdate(TClassDevice7341& device, bool confirmWithVersion, bool useSelected);

// The loader sequence on the update target: enter the loader, erase, write, verify (up to five
// attempts), leave the loader and wait for the keyboard to come back. True on success.
bool TransferFirmware(TClassDevice7341& device, const firmware::Image& image);

}  // namespace device
