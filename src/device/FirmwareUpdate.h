#pragma once

#include "device/FirmwareImage.h"
#include "device/FirmwareUpdateState.h"

namespace device {

class TClassDevice7341;

// Updates the keyboard's firmware from what `from` says, after every check of the file and the
// image and the user's confirmation. Returns -1 when no file was chosen, 0 when the update ran (its
// outcome is in the status text), 1 for a bad file or a declined confirmation. The keyboard is
// never touched before all checks pass.
int RunFirmwareUpdate(TClassDevice7341& device, FlashFrom from);

// The loader sequence on the update target: enter the loader, erase, write, verify (up to five
// attempts), leave the loader and wait for the keyboard to come back. True on success.
bool TransferFirmware(TClassDevice7341& device, const firmware::Image& image);

}  // namespace device
