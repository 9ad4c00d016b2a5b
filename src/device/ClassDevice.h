#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "device/FirmwareUpdateState.h"
#include "device/Host.h"
#include "device/Page.h"
#include "device/ProfileRecord.h"
#include "macro/KeyRecord.h"
#include "platform/HidBus.h"
#include "platform/Loop.h"
#include "platform/System.h"

namespace device {

// The collaborators every device object is handed by its creator.
struct DeviceEnv {
    platform::Loop& loop;
    platform::HidBus& bus;
    Host& host;
    platform::System& system;
    FirmwareUpdateState& firmwareUpdate;  // shared by every device of the program
};

// (caption id, hint id) of one page.
using PageEntry = std::pair<int, int>;

// A device the program configures. It owns the HID link to one physical device and the
// framed exchange with it; concrete models say what they are through the virtual operations,
// whose base answers are written for a mouse-like device.
//
// All of it runs on the user-interface thread. Waits pump the loop, so timers and device
// events may run inside an exchange; `busy`, the generation counters and the plugged-in test
// keep such re-entry safe, and no keyboard sequence starts inside another one's wait: work
// that arrives there is put off until the running sequence has ended (see AfterSequence).
class TClassDevice {
public:
    TClassDevice(DeviceEnv env, uint16_t vendorId, uint16_t productId);
    virtual ~TClassDevice();
    TClassDevice(const TClassDevice&) = delete;
    TClassDevice& operator=(const TClassDevice&) = delete;

    // ---- State (read by the main window and the pages) ----
    bool busy = false;
    bool firmwareSupported = true;
    int32_t lastReplyCommand = -1;
    int32_t firmwareVersion = -1;
    std::u16string productName;
    uint32_t lastExchangeTick = 0;
    bool simulated = false;
    int32_t connectGeneration = 0;
    int32_t exchangeGeneration = 0;
    int32_t vendorId;
    int32_t productId;
    platform::HidDevice* hidDevice = nullptr;
    bool polledOnce = false;
    bool dataReady = false;
    bool hardwareFault = false;
    int32_t activeProfile = 0;
    int32_t appliedProfile = 0;
    int32_t shownProfile = 0;
    std::array<ProgramLinkRecord, 5> programLinks{};
    std::array<std::unique_ptr<Page>, 4> pageSkins;
    // The windows behind pageSkins (made by the application); after them, so that it goes
    // first.
    std::unique_ptr<PageSet> pageSet;
    int32_t activePage = 0;
    int32_t pageRequest = -1;
    std::string firmwareFileName;
    std::vector<std::string> firmwareFileText;
    int32_t firmwareFileVersion = -1;
    bool updateOffered = false;
    bool deselected = true;
    const uint8_t* builtInFirmware = nullptr;
    int32_t builtInFirmwareSize = 0;
    bool downloadFlag = false;  // take the update from firmwareFileText

    // ---- Connection, profiles and pages ----
    // 1 attached (or simulated), -1 just lost, 0 no change.
    [[nodiscard]] int PollConnection();
    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] bool IsSimulated() const;
    void SetSimulated(bool on);
    [[nodiscard]] bool IsAvailable(bool requireData) const;
    void SelectProfile(int n);
    void SelectPage(int n);
    [[nodiscard]] int PageCaptionId(int i) const;
    [[nodiscard]] int PageHintId(int i) const;
    void DestroyPageSkins();
    void HidePageSkins();
    [[nodiscard]] bool SendClock();
    // Offers an input report of `hid`; true when this device took it.
    [[nodiscard]] bool DispatchInputReport(platform::HidDevice* hid, uint8_t reportId, size_t size,
                                           const uint8_t* data);

    // ---- The exchange ----
    // Sends a command report and waits for its echo (false on refusal, failure or time-out).
    [[nodiscard]] bool SendCommand(uint8_t command, uint16_t parameter, const uint8_t* data,
                                   uint32_t length);
    [[nodiscard]] bool GetFeatureReport(uint8_t reportId, uint8_t* destination, uint16_t length);
    [[nodiscard]] bool SetFeatureReport(uint8_t reportId, const uint8_t* data, uint16_t length);
    [[nodiscard]] bool WaitForTurn();
    void StampExchange();
    // Handles events for `ms` milliseconds, sleeping while there are none.
    void PumpWait(uint32_t ms);
    // One wait of a keyboard sequence: handles pending events, or sleeps until one arrives or
    // at most `maxMs` passed. Work started from inside it is put off (see AfterSequence).
    void Wait(uint32_t maxMs);

    // ---- Sequences ----
    // Marks a keyboard sequence (an exchange, an Apply, a preview...) for its lifetime; work
    // put off by AfterSequence runs when the outermost one ends.
    class SequenceScope {
    public:
        explicit SequenceScope(TClassDevice& device) : device_(device) { ++device_.sequenceDepth_; }
        ~SequenceScope();
        SequenceScope(const SequenceScope&) = delete;
        SequenceScope& operator=(const SequenceScope&) = delete;

    private:
        TClassDevice& device_;
    };
    // True while a sequence of this device waits for the keyboard, i.e. when the caller runs
    // from inside that wait (a timer, a click, a posted message).
    [[nodiscard]] bool InsideWait() const { return waitDepth_ > 0; }
    // Inside a wait: keeps `work` to run once the running sequence has ended, and answers
    // true. Elsewhere answers false and the caller goes on at once.
    [[nodiscard]] bool AfterSequence(std::function<void()> work);

    [[nodiscard]] platform::Loop& loop() const { return env_.loop; }
    [[nodiscard]] platform::HidBus& bus() const { return env_.bus; }
    [[nodiscard]] Host& host() const { return env_.host; }
    [[nodiscard]] platform::System& system() const { return env_.system; }
    [[nodiscard]] FirmwareUpdateState& firmwareUpdate() const { return env_.firmwareUpdate; }

    // ---- What a model says about itself and how it behaves ----
    virtual void DeviceLost() {}
    virtual void DeviceFound() {}
    [[nodiscard]] virtual bool HandleInputReport(uint8_t reportId, const uint8_t* data,
                                                 size_t size);
    virtual void SelectBuiltInFirmware();
    [[nodiscard]] virtual uint8_t LoaderEntryReportId() const { return 0; }
    [[nodiscard]] virtual uint8_t FirmwareReportId() const { return 0; }
    [[nodiscard]] virtual uint8_t ClockReportId() const { return 0; }
    [[nodiscard]] virtual uint8_t CommandReportId() const = 0;
    [[nodiscard]] virtual bool MatchHidDevice(platform::HidDevice& hid);
    [[nodiscard]] virtual int MapProfileIndex(int n) { return n; }
    virtual void ProfileSelected(int /*n*/) {}
    [[nodiscard]] virtual int MapPageIndex(int n) { return n; }
    virtual void PageSelected(int /*n*/) {}
    virtual void WindowShown(bool visible);
    virtual void DiscardChanges(bool /*exiting*/) {}
    virtual void ApplyChanges(bool commit);
    virtual void ResetProfile() {}
    [[nodiscard]] virtual bool IsForeignProfilePath(const std::string& /*path*/) const {
        return true;
    }
    [[nodiscard]] virtual bool TransferProfileFile(bool /*import*/, int /*profile*/,
                                                   const std::string& /*path*/) {
        return false;
    }
    [[nodiscard]] virtual macro::KeyRecord* GetKeyRecord(int /*key*/, int /*profile*/) {
        return nullptr;
    }
    [[nodiscard]] virtual uint8_t* GetKeyProgram(int /*key*/, int& keyIndex, int /*profile*/);
    [[nodiscard]] virtual uint8_t* GetKeyText(int /*key*/, int& keyIndex, int /*profile*/);
    [[nodiscard]] virtual ProfileRecord* GetProfileRecord(int profile, uint8_t*& programLink);
    // Keeps the profiles' names and program links as they are in memory in the profile files,
    // leaving everything else in the files as it is (unapplied edits stay unapplied), and lets
    // the links switch from now on. False when a file could not be written.
    [[nodiscard]] virtual bool StoreProfileNamesAndLinks() { return true; }
    [[nodiscard]] virtual std::span<const PageEntry> PageTable() const;
    [[nodiscard]] virtual int FindProgramProfile(int profile, const std::u16string& path) const;
    [[nodiscard]] virtual bool BuildPages(const std::string& skinFolder, int left, int top);
    virtual void SetPageFont(const std::string& fontName, int charset);
    virtual void LanguageChanged() {}
    virtual void WindowMoved() {}
    virtual void ApplyLightSyncFrame(const uint8_t* /*frame*/, int /*a*/, int /*b*/) {}
    [[nodiscard]] virtual bool TakesPartInLightSync() const { return true; }
    [[nodiscard]] virtual bool HasMouseFunctions() const { return true; }
    [[nodiscard]] virtual bool HasDpiFunctions() const { return true; }
    [[nodiscard]] virtual bool HasReportRateFunctions() const { return true; }
    [[nodiscard]] virtual bool HasShiftFunction() const { return false; }
    [[nodiscard]] virtual std::string FirmwareFileLabel() const { return "Hex file"; }
    virtual void DeleteStoredData() = 0;
    [[nodiscard]] virtual std::string DeviceImageFile() const = 0;
    [[nodiscard]] virtual std::string GetModelName() const = 0;
    [[nodiscard]] virtual int LightSyncZoneMask() const = 0;
    [[nodiscard]] virtual uint16_t MinFirmwareVersion() const = 0;
    [[nodiscard]] virtual uint16_t MaxFirmwareVersion() const = 0;
    [[nodiscard]] virtual std::string ProfileFileExtension() const = 0;
    [[nodiscard]] virtual std::string ProfileFileFilter() const = 0;
    [[nodiscard]] virtual bool SupportsFirmwareUpdate() const = 0;
    [[nodiscard]] virtual int FirmwareProtocolType() const = 0;
    [[nodiscard]] virtual std::string FirmwareFileMask() const = 0;
    [[nodiscard]] virtual std::string FirmwareCode() const = 0;
    [[nodiscard]] virtual bool ParseFirmwareFileName(const std::string& name, int& version,
                                                     int& checksum) const = 0;

protected:
    // May this device exchange reports now? (supported firmware, plugged in and checked out,
    // and not a firmware update target that sits in its loader)
    [[nodiscard]] bool ExchangeAllowed() const;

private:
    void Detach();
    void RunPutOffWork();

    DeviceEnv env_;
    int sequenceDepth_ = 0;
    int waitDepth_ = 0;
    std::deque<std::function<void()>> putOff_;
    // How many reports with each first byte arrived: an echo wait sees every report of its
    // turn, not only the last one.
    std::array<uint32_t, 256> replyCounts_{};
};

}  // namespace device
