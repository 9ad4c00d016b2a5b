#pragma once

#include <cstdint>

#include "device/FirmwareUpdateState.h"
#include "protocol/LoaderUnlock.h"

namespace device {

// Exchanges one 135-byte loader frame with the firmware update target: fills in the report
// id, the leave status and the checksum, sends it and reads the matching answer into `frame`.
// Returns -1 (target gone, frame refused, no or a malformed answer), 3 (verify data differ
// from `image`, a 64 KiB image or null to skip the comparison) or the answer's status byte.
[[nodiscard]] int ExchangeFirmwareFrame(FirmwareUpdateState& update, const uint8_t* image,
                                        uint8_t* frame);

// Opens the target's loader (the zero entry report and the eight unlock reports) and starts
// it with frame 0x80. Returns 2 when an unlock report is refused, else the start frame's result.
[[nodiscard]] int EnterLoader(FirmwareUpdateState& update, const protocol::LoaderUnlock& unlock);

}  // namespace device
