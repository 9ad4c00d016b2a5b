/*
 * Loads a firmware image, checks it, has the user confirm it and takes the keyboard through erase,
 * write, verify and restart. RunFirmwareUpdate calls TransferFirmware only once the checks have
 * passed and the user has not declined. TransferFirmware sends its frames through Frame and Blocks
 * and watches the restart with WaitFor. The shared FirmwareUpdateState names the target from
 * before the file choice until the end, and its running and in-loader flags are set just around
 * the transfer.
 */
#include "device/FirmwareUpdate.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "device/FirmwareFrames.h"
#include "device/Keyboard7341.h"
#include "lang/TextIds.h"
#include "util/Text.h"

namespace device {

namespace fr = protocol::frame;
using firmware::Image;

namespace {

constexpr int kAttempts = 5;
constexpr uint32_t kRestartWaitMs = 30000;

std::u16string Wide(const std::string& s) {
    return {s.begin(), s.end()};
}

// One frame to the target; the result of ExchangeFirmwareFrame.
int Frame(FirmwareUpdateState& update, const Image& image, uint8_t command, uint16_t address,
          const uint8_t* data, size_t length) {
    std::array<uint8_t, fr::kSize> frame{};
    frame[fr::kCommand] = command;
    // The address goes low byte first: 0x8000 is sent as 00 80.
    frame[fr::kAddress] = static_cast<uint8_t>(address);
    frame[fr::kAddress + 1] = static_cast<uint8_t>(address >> 8);
    frame[fr::kLength] = static_cast<uint8_t>(length);
    if (data != nullptr) std::copy_n(data, length, frame.begin() + fr::kData);
    return ExchangeFirmwareFrame(update, image.bytes.data(), frame.data());
}

// Writes (or verifies) the application blocks, updating the progress every KiB.
bool Blocks(Host& host, FirmwareUpdateState& update, const Image& image, uint8_t command) {
    // The end address is inclusive, so an image ending at 0xBFFF gives 0x4000 bytes. The count is
    // unsigned, so the end address must be at least 0x8000.
    const size_t total = size_t{image.endAddress()} - 0x7FFF;
    host.setFirmwareProgress(0, static_cast<int>(total));
    for (size_t offset = 0; offset < total; offset += fr::kMaxData) {
        const size_t length = std::min(total - offset, fr::kMaxData);
        const auto address = static_cast<uint16_t>(firmware::kApplicationStart + offset);
        // The image covers the flash from address 0, so the flash address is also the index into
        // its bytes. Any result but 0 ends the run.
        if (Frame(update, image, command, address, image.bytes.data() + address, length) != 0) {
            host.setFirmwareProgress(static_cast<int>(total), static_cast<int>(total));
            return false;
        }
        if ((offset + fr::kMaxData) % 1024 == 0)
            host.setFirmwareProgress(static_cast<int>(offset + fr::kMaxData),
                                     static_cast<int>(total));
    }
    host.setFirmwareProgress(static_cast<int>(total), static_cast<int>(total));
    return true;
}

// Waits until `done` or the time is up; false on time-out or when the program ends.
bool WaitFor(TClassDevice7341& device, uint32_t ms, const std::function<bool()>& done) {
    const uint32_t start = device.loop().tick();
    while (!done()) {
        const uint32_t spent = platform::ticksSince(device.loop().tick(), start);
        if (device.loop().terminating() || spent >= ms) return false;
        // Each wait gets only the rest of the time: after 12000 of 30000 ms it is 18000, so early
        // returns do not stretch the total.
        device.Wait(ms - spent);
    }
    return true;
}

}  // namespace

bool TransferFirmware(TClassDevice7341& device, const Image& image) {
    Host& host = device.host();
    FirmwareUpdateState& update = device.firmwareUpdate();
    // The connection is tested first because hidDevice() is dereferenced right after it. A feature
    // report has to hold a whole frame.
    if (!device.IsConnected() || device.hidDevice()->caps().featureReportByteLength < fr::kSize) {
        host.setFirmwareStatus(text::FirmwareInitialiseFailed);
        return false;
    }
    // Kept across attempts: after a failed write or verify the loader is not entered again. A
    // failed entry uses up an attempt too.
    bool inLoader = false;
    bool written = false;
    for (int attempt = 0; attempt < kAttempts && !written; ++attempt) {
        if (device.loop().terminating() || !device.IsConnected()) return false;
        if (!inLoader) {
            host.setFirmwareStatus(text::FirmwareInitialising);
            if (EnterLoader(device.firmwareUpdate(), device.loaderUnlock()) != 0) {
                host.setFirmwareStatus(text::FirmwareInitialiseFailed);
                continue;
            }
            inLoader = true;
        }
        // Erase, write, verify; a failure anywhere starts again at the erase.
        host.setFirmwareStatus(text::FirmwareWriting);
        // Every page that is written is erased, the partial last one too (flash writes can
        // only clear bits). The image check keeps the count below 256.
        const uint8_t pages = static_cast<uint8_t>((image.endAddress() - 0x7FFF + 127) >> 7);
        // The page count is the erase command's single data byte, in pages of 128 bytes: an end
        // address of 0x8FFF gives 32 pages, 0x9000 gives 33. Nothing is written unless the erase
        // returned 0.
        if (Frame(update, image, fr::Erase, firmware::kApplicationStart, &pages, 1) != 0 ||
            !Blocks(host, update, image, fr::Write)) {
            host.setFirmwareStatus(text::FirmwareWriteFailed);
            continue;
        }
        host.setFirmwareStatus(text::FirmwareVerifying);
        if (!Blocks(host, update, image, fr::Verify)) {
            host.setFirmwareStatus(text::FirmwareVerifyFailed);
            continue;
        }
        written = true;
    }
    // Without a verified image no Leave is sent, and the status text of the last failure stays.
    if (!written) return false;

    host.setFirmwareStatus(text::FirmwareRebooting);
    bool left = false;
    for (int attempt = 0; attempt < kAttempts && !left; ++attempt) {
        // Leaves only the loop, as a keyboard that is gone may already be restarting; the waits
        // below decide the outcome, whether or not Leave succeeded.
        if (device.loop().terminating() || !device.IsConnected()) break;
        device.Wait(0);
        device.PumpWait(10);
        // Any result from 0 up counts as left, while the erase and data frames need exactly 0.
        left = Frame(update, image, fr::Leave, 0, nullptr, 0) >= 0;
    }
    // The keyboard restarts: it leaves the bus and comes back as a new device.
    const uint64_t identity = device.hidDevice() != nullptr ? device.hidDevice()->identity() : 0;
    const auto sameDevice = [&] {
        return device.IsConnected() && device.hidDevice()->identity() == identity;
    };
    const bool gone = WaitFor(device, kRestartWaitMs, [&] { return !sameDevice(); });
    // Starts a new 30 seconds, and only if the old device went away. A different identity is
    // required, so the old device showing up again does not count as the restart.
    const bool back = gone && WaitFor(device, kRestartWaitMs, [&] {
                          return device.IsConnected() && device.hidDevice()->identity() != identity;
                      });
    host.setFirmwareStatus(back ? text::FirmwareDone : text::FirmwareRestartFailed);
    return back;
}

int RunFirmwareUpdate(TClassDevice7341& device, FlashFrom from) {
    const bool useSelected = from != FlashFrom::ChosenFile;
    Host& host = device.host();
    FirmwareUpdateState& update = device.firmwareUpdate();
    update.setTarget(&device);
    const std::string filter = device.FirmwareFileLabel() + "|" + device.FirmwareFileMask();
    const std::string file =
        useSelected ? device.firmwareFileName() : host.chooseFirmwareFile(filter);
    int result = -1;
    bool declined = false;
    int version = -1;
    // On the heap, because the image holds a 64 KiB array.
    auto image = std::make_unique<Image>();
    if (!file.empty()) {
        // The file counts as bad until every check below has passed.
        result = 1;
        const bool failed = useSelected
                                ? firmware::LoadFirmwareImage(
                                      *image, file, &device.firmwareFileText_,
                                      device.downloadFlag() ? nullptr : device.builtInFirmware(),
                                      static_cast<size_t>(device.builtInFirmwareSize()))
                                : firmware::LoadFirmwareImage(*image, file, nullptr, nullptr, 0);
        // A name without a sum field leaves -1 here, which never equals the image's 16-bit sum, so
        // such a file is refused.
        int sum = -1;
        const std::string base = std::filesystem::path(file).filename().string();
        // The order matters: the image's sum is looked at only after a successful load, and the
        // version passed to the header check is the one just parsed from the name. The header
        // check applies to protocol type 3 only.
        if (!failed && device.ParseFirmwareFileName(base, version, sum) && sum == image->sum &&
            (device.FirmwareProtocolType() != 3 ||
             firmware::CheckFirmwareImage(*image, device.FirmwareCode(), version)))
            result = 0;
        host.setFirmwareName(from == FlashFrom::OfferedImage
                                 ? Wide(device.GetModelName() + "(V: " +
                                        util::FormatVersionNumber(
                                            static_cast<uint16_t>(device.firmwareFileVersion())) +
                                        ")")
                                 : Wide(file));
    }
    if (result == 0) {
        if (from != FlashFrom::ConfirmedImage) {
            const std::u16string question =
                host.getText(text::FirmwareConfirm) +
                Wide("\n\n(FW: " + util::FormatVersionNumber(static_cast<uint16_t>(version)) + ")");
            declined = !host.confirm(question, device.GetModelName());
        }
        if (declined) {
            // Shares its value with a bad file; `declined` tells them apart, so that no file error
            // is shown after a plain no.
            result = 1;
        } else {
            // Lives to the end of this block, so the controls are released only after both flags
            // are cleared.
            const BusyControls busy(host);
            update.setRunning(true);
            update.setTargetInLoader(true);
            (void)TransferFirmware(device, *image);  // the outcome is in the status text
            update.setRunning(false);
            update.setTargetInLoader(false);
        }
    }
    if (result == 1 && !declined)
        host.showMessage(host.getText(text::FirmwareFileError), device.GetModelName());
    update.setTarget(nullptr);
    return result;
}

}  // namespace device
