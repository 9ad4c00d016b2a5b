// The framed exchange with the device: command reports confirmed by their echo, and feature
// reports, all paced at least 2 ms apart and abandoned at once when the device goes away.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "device/ClassDevice.h"
#include "protocol/Protocol.h"

namespace device {

namespace p = protocol;

namespace {

// A feature report with its id byte: up to 1 KiB on the stack, larger ones on the heap.
class ReportBuffer {
public:
    explicit ReportBuffer(size_t size) : size_(size) {
        if (size > local_.size()) heap_ = std::make_unique<uint8_t[]>(size);
    }
    [[nodiscard]] uint8_t* data() { return heap_ ? heap_.get() : local_.data(); }
    [[nodiscard]] size_t size() const { return size_; }

private:
    size_t size_;
    std::array<uint8_t, 1025> local_;
    std::unique_ptr<uint8_t[]> heap_;
};

}  // namespace

bool TClassDevice::ExchangeAllowed() const {
    if (!firmwareSupported_ || !IsConnected()) return false;
    return !(firmwareUpdate().isTarget(this) && firmwareUpdate().targetInLoader());
}

void TClassDevice::StampExchange() {
    lastExchangeTick_ = loop().tick();
}

void TClassDevice::PumpWait(uint32_t ms) {
    const SequenceScope scope(*this);
    ++waitDepth_;
    platform::WaitWithMessages(loop(), ms);
    --waitDepth_;
}

bool TClassDevice::WaitForTurn() {
    for (uint32_t since = platform::ticksSince(loop().tick(), lastExchangeTick_);
         !loop().terminating() && IsConnected() && exchangeGeneration_ == connectGeneration_ &&
         since < p::kPacingMs;
         since = platform::ticksSince(loop().tick(), lastExchangeTick_))
        Wait(p::kPacingMs - since);
    return exchangeGeneration_ == connectGeneration_ && IsConnected();
}

bool TClassDevice::SendCommand(uint8_t command, uint16_t parameter, const uint8_t* data,
                               uint32_t length) {
    const SequenceScope sequence(*this);
    const BusyScope busy(*this);
    exchangeGeneration_ = connectGeneration_;
    const auto finish = [this](bool result) {
        exchangeGeneration_ = connectGeneration_;
        return result;
    };
    if (hidDevice_ == nullptr || length > p::kMaxCommandData || !ExchangeAllowed())
        return finish(false);

    std::array<uint8_t, 256> frame{};
    frame[0] = CommandReportId();
    frame[1] = command;
    frame[2] = static_cast<uint8_t>(parameter);
    frame[3] = static_cast<uint8_t>(parameter >> 8);
    frame[4] = static_cast<uint8_t>(length);
    if (data != nullptr && length > 0) std::memcpy(&frame[p::kCommandHeader], data, length);
    lastReplyCommand_ = -1;

    if (!WaitForTurn()) {
        StampExchange();
        return finish(false);
    }
    // The report goes out at its declared length; a device declaring none or more than the
    // frame holds cannot be ours.
    const size_t reportLength = hidDevice_->caps().outputReportByteLength;
    size_t written = 0;
    if (reportLength == 0 || reportLength > frame.size()) {
        StampExchange();
        return finish(false);
    }
    // Counted from the write on: a report that came in while waiting for the turn is no echo.
    const uint32_t echoesBefore = replyCounts_[command];
    const auto echoed = [&] { return replyCounts_[command] != echoesBefore; };
    const bool sent = hidDevice_->writeOutput(frame.data(), reportLength, written);
    StampExchange();
    // The write may have let the device go (unplugged during the transfer).
    if (!sent || hidDevice_ == nullptr || written != hidDevice_->caps().outputReportByteLength)
        return finish(false);

    const uint32_t start = loop().tick();
    for (uint32_t waited = 0; !loop().terminating() && exchangeGeneration_ == connectGeneration_ &&
                              IsConnected() && !echoed() && waited < p::kEchoTimeoutMs;
         waited = platform::ticksSince(loop().tick(), start))
        Wait(p::kEchoTimeoutMs - waited);
    return finish(exchangeGeneration_ == connectGeneration_ && echoed());
}

bool TClassDevice::GetFeatureReport(uint8_t reportId, uint8_t* destination, uint16_t length) {
    const SequenceScope sequence(*this);
    exchangeGeneration_ = connectGeneration_;
    if (length == 0 || !ExchangeAllowed()) return false;

    ReportBuffer report(size_t{length} + 1);
    uint8_t* buffer = report.data();
    const size_t size = report.size();
    std::memset(buffer, 0, size);
    buffer[0] = reportId;

    bool ok = false;
    if (WaitForTurn() && hidDevice_->getFeature(buffer, size) && buffer[0] == reportId) {
        if (destination != nullptr) std::memcpy(destination, buffer + 1, length);
        ok = true;
    }
    StampExchange();
    exchangeGeneration_ = connectGeneration_;
    return ok;
}

bool TClassDevice::SetFeatureReport(uint8_t reportId, const uint8_t* data, uint16_t length) {
    const SequenceScope sequence(*this);
    exchangeGeneration_ = connectGeneration_;
    if (length == 0 || data == nullptr || !ExchangeAllowed()) return false;

    ReportBuffer report(size_t{length} + 1);
    uint8_t* buffer = report.data();
    const size_t size = report.size();
    buffer[0] = reportId;
    std::memcpy(buffer + 1, data, length);

    const bool ok = WaitForTurn() && hidDevice_->setFeature(buffer, size);
    StampExchange();
    exchangeGeneration_ = connectGeneration_;
    return ok;
}

}  // namespace device
