/*
 * Carries firmware update frames to the update target as HID feature reports. EnterLoader sends
 * the entry and unlock reports and then a start frame through ExchangeFirmwareFrame. That function
 * sends a frame with retries, polls for the matching answer, checks it and copies it over the
 * caller's frame. Events are handled between tries, so the connection is tested again before each
 * one.
 */
#include "device/FirmwareFrames.h"

#include <array>
#include <cstring>

#include "device/ClassDevice.h"
#include "protocol/Protocol.h"
#include "util/Checksum.h"
#include "util/Fields.h"

namespace device {

namespace fr = protocol::frame;

namespace {

// Sending and reading each get this many tries; with the 1 ms pause after a failure, that is
// roughly a tenth of a second each, plus the calls themselves.
constexpr int kAttempts = 101;

// The target is still there and the program is not ending; pumps once, as every retry does.
bool stillThere(TClassDevice& target) {
    if (target.loop().terminating() || !target.IsConnected()) return false;
    // Events handled here may detach the device and null hidDevice(), which the callers use right
    // afterwards; hence the second test.
    target.Wait(0);
    return target.IsConnected();
}

uint16_t addressOf(const uint8_t* frame) {
    return util::ReadU16(frame + fr::kAddress);
}

}  // namespace

int ExchangeFirmwareFrame(FirmwareUpdateState& update, const uint8_t* image, uint8_t* frame) {
    TClassDevice* target = update.target();
    if (target == nullptr || !target->IsConnected() || frame == nullptr) return -1;

    const uint8_t command = frame[fr::kCommand];
    if (command == fr::Leave) frame[fr::kStatus] = fr::kLeaveStatus;
    frame[fr::kReportId] = target->FirmwareReportId();
    // The sum covers the bytes in front of the checksum field, so any change to them has to come
    // before this line.
    frame[fr::kChecksum] = util::Sum8(frame, fr::kChecksum);

    bool sent = false;
    for (int attempt = 0; attempt < kAttempts && !sent; ++attempt) {
        if (!stillThere(*target)) return -1;
        sent = target->hidDevice()->setFeature(frame, fr::kSize);
        if (!sent) target->PumpWait(1);
    }
    if (!sent) return -1;
    if (command == fr::Leave) {
        update.setTargetInLoader(false);  // the keyboard restarts; there is no answer
        return 0;
    }

    std::array<uint8_t, fr::kSize> answer{};
    bool received = false;
    for (int attempt = 0; attempt < kAttempts && !received; ++attempt) {
        if (!stillThere(*target)) return -1;
        // A buffer the platform did not fill still carries the complemented command.
        answer.fill(0);
        answer[fr::kReportId] = frame[fr::kReportId];
        // For command 0x80 the buffer starts with 0x7F, so an untouched one fails the match below
        // and is read again.
        answer[fr::kCommand] = static_cast<uint8_t>(~command);
        received = target->hidDevice()->getFeature(answer.data(), answer.size()) &&
                   answer[fr::kReportId] == frame[fr::kReportId] && answer[fr::kCommand] == command;
        if (!received) target->PumpWait(1);
    }
    if (!received) return -1;

    // An answer that matched the command but fails here is not read again; the exchange ends at
    // once.
    if (util::Sum8(answer.data(), fr::kChecksum) != answer[fr::kChecksum] ||
        addressOf(answer.data()) != addressOf(frame) || answer[fr::kLength] != frame[fr::kLength] ||
        answer[fr::kCommand] != command)
        return -1;

    if (command == fr::Verify && image != nullptr) {
        const size_t length = answer[fr::kLength];
        const size_t address = addressOf(answer.data());
        // The bounds keep the comparison inside the answer's data and the 64 KiB image: address
        // 0xFFFF with length 1 reaches exactly 0x10000 and is still compared.
        if (length <= fr::kMaxData && address + length <= 0x10000 &&
            std::memcmp(&answer[fr::kData], image + address, length) != 0)
            return 3;
    }
    // Only a checked answer replaces the caller's frame; after -1 or 3 it still holds what was to
    // be sent.
    std::memcpy(frame, answer.data(), fr::kSize);
    return answer[fr::kStatus];
}

int EnterLoader(FirmwareUpdateState& update, const protocol::LoaderUnlock& unlock) {
    TClassDevice* target = update.target();
    if (target != nullptr && target->IsConnected()) {
        std::array<uint8_t, protocol::kLoaderEntrySize> report{};
        report[0] = target->LoaderEntryReportId();
        // A refused entry report only skips the unlock reports; the start frame is still tried and
        // its result decides.
        if (target->hidDevice()->setFeature(report.data(), report.size())) {
            for (int i = 0; i < protocol::kLoaderUnlockReports; ++i) {
                // Each report carries the next seven unlock bytes behind the id in report[0]: i =
                // 1 takes bytes 7 to 13.
                std::memcpy(&report[1], &unlock[static_cast<size_t>(i) * 7], 7);
                if (!target->IsConnected() ||
                    !target->hidDevice()->setFeature(report.data(), report.size()))
                    return 2;
            }
        }
    }
    std::array<uint8_t, fr::kSize> start{};
    start[fr::kCommand] = fr::Start;
    return ExchangeFirmwareFrame(update, nullptr, start.data());
}

}  // namespace device
