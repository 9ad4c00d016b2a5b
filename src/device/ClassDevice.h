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
#include "device/ModelFacts.h"
#include "device/Page.h"
#include "device/ProfileRecord.h"
#include "macro/KeyRecord.h"
#include "platform/HidBus.h"
#include "platform/Loop.h"
#include "platform/System.h"

namespace device {

class TClassDevice7341;

int RunFirmwareUpdate(TClassDevice7341& device, FlashFrom from);

// Why the window's edits are dropped: the user cancelled (the device shows its stored state
// again), or the program ends (only what was previewed is taken back).
enum class DiscardReason { Cancel, ProgramExit };
// Which way a profile file goes: into a profile, or out of it.
enum class ProfileTransfer { Import, Export };
// Whether the main window is on the screen or away in the tray.
enum class WindowState { Shown, Hidden };
// Why a profile is applied: the user's Apply (it becomes the applied one), or a switch to it
// (a profile key, a linked program).
enum class ApplyReason { UserApply, ProfileSwitch };

// The collaborators every device object is handed by its creator.
struct DeviceEnv {
    platform::Loop& loop;
    platform::HidBus& bus;
    Host& host;
    platform::System& system;
    FirmwareUpdateState& firmwareUpdate;  // shared by every device of the program
};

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
    // `facts` outlives the device (a model's constant record).
    TClassDevice(DeviceEnv env, const ModelFacts& facts);
    virtual ~TClassDevice();
    TClassDevice(const TClassDevice&) = delete;
    TClassDevice& operator=(const TClassDevice&) = delete;

    // ---- State (read by the main window and the pages) ----
    // True while a command waits for its echo.
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] bool firmwareSupported() const { return firmwareSupported_; }
    [[nodiscard]] int32_t lastReplyCommand() const { return lastReplyCommand_; }
    // -1 while nothing is attached.
    [[nodiscard]] int32_t firmwareVersion() const { return firmwareVersion_; }
    [[nodiscard]] const std::u16string& productName() const { return productName_; }
    [[nodiscard]] int32_t connectGeneration() const { return connectGeneration_; }
    [[nodiscard]] int32_t vendorId() const { return vendorId_; }
    [[nodiscard]] int32_t productId() const { return productId_; }
    // The attached device, null when none.
    [[nodiscard]] platform::HidDevice* hidDevice() const { return hidDevice_; }
    // The profiles have been read (from the keyboard, or the files for a simulated one).
    [[nodiscard]] bool dataReady() const { return dataReady_; }
    [[nodiscard]] bool hardwareFault() const { return hardwareFault_; }
    [[nodiscard]] int32_t activeProfile() const { return activeProfile_; }
    [[nodiscard]] int32_t appliedProfile() const { return appliedProfile_; }
    [[nodiscard]] int32_t shownProfile() const { return shownProfile_; }
    [[nodiscard]] const std::array<ProgramLinkRecord, 5>& programLinks() const {
        return programLinks_;
    }
    // The windows of the pages, null where the application made none.
    [[nodiscard]] PageSet* pageSet() const { return pageSet_.get(); }
    [[nodiscard]] int32_t activePage() const { return activePage_; }
    // The page last asked for, -1 before any; may be one the device has no face for.
    [[nodiscard]] int32_t pageRequest() const { return pageRequest_; }

    // ---- The firmware update on offer ----
    [[nodiscard]] const std::string& firmwareFileName() const { return firmwareFileName_; }
    [[nodiscard]] const std::vector<std::string>& firmwareFileText() const {
        return firmwareFileText_;
    }
    [[nodiscard]] int32_t firmwareFileVersion() const { return firmwareFileVersion_; }
    [[nodiscard]] bool updateOffered() const { return updateOffered_; }
    // The user took the device out of the update list.
    [[nodiscard]] bool deselected() const { return deselected_; }
    [[nodiscard]] const uint8_t* builtInFirmware() const { return builtInFirmware_; }
    [[nodiscard]] int32_t builtInFirmwareSize() const { return builtInFirmwareSize_; }
    // Take the update from firmwareFileText.
    [[nodiscard]] bool downloadFlag() const { return downloadFlag_; }
    // The update window lists the device (until it is lost or the offer is withdrawn).
    void offerUpdate() { updateOffered_ = true; }
    void withdrawUpdateOffer() { updateOffered_ = false; }
    // The user's tick in the update list.
    void setDeselected(bool deselected) { deselected_ = deselected; }
    // The text of a downloaded update is only kept for its one run.
    void forgetFirmwareText() { firmwareFileText_.clear(); }

    // ---- Busy ----
    // Marks the device busy for the scope's lifetime: previews and re-reads wait for its end.
    class BusyScope {
    public:
        explicit BusyScope(TClassDevice& device) : device_(device) { device_.busy_ = true; }
        ~BusyScope() { device_.busy_ = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TClassDevice& device_;
    };
    [[nodiscard]] BusyScope markBusy() { return BusyScope(*this); }

    // ---- Connection, profiles and pages ----
    // 1 attached (or simulated), -1 just lost, 0 no change.
    [[nodiscard]] int PollConnection();
    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] bool IsSimulated() const;
    void SetSimulated(bool on);
    // Connected, simulated or being updated; ready once its data has been read as well.
    [[nodiscard]] bool IsAvailable() const;
    [[nodiscard]] bool IsReady() const;
    void SelectProfile(int n);
    void SelectPage(int n);
    [[nodiscard]] int PageCaptionId(int i) const;
    [[nodiscard]] int PageHintId(int i) const;
    // The page set hands the device the face of page n (0-3) it made.
    void setPageFace(int n, std::unique_ptr<Page> face);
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

    // ---- What the model is (its facts) ----
    [[nodiscard]] const ModelFacts& facts() const { return facts_; }
    [[nodiscard]] std::string GetModelName() const { return std::string(facts_.modelName); }
    [[nodiscard]] std::string DeviceImageFile() const {
        return std::string(facts_.deviceImageFile);
    }
    [[nodiscard]] uint16_t MinFirmwareVersion() const { return facts_.minFirmwareVersion; }
    [[nodiscard]] uint16_t MaxFirmwareVersion() const { return facts_.maxFirmwareVersion; }
    [[nodiscard]] std::string ProfileFileExtension() const {
        return std::string(facts_.profileFileExtension);
    }
    [[nodiscard]] std::string ProfileFileFilter() const {
        return std::string(facts_.profileFileFilter);
    }
    [[nodiscard]] uint8_t CommandReportId() const { return facts_.commandReportId; }
    [[nodiscard]] uint8_t LoaderEntryReportId() const { return facts_.loaderEntryReportId; }
    [[nodiscard]] uint8_t FirmwareReportId() const { return facts_.firmwareReportId; }
    [[nodiscard]] uint8_t ClockReportId() const { return facts_.clockReportId; }
    [[nodiscard]] bool SupportsFirmwareUpdate() const { return facts_.supportsFirmwareUpdate; }
    [[nodiscard]] int FirmwareProtocolType() const { return facts_.firmwareProtocolType; }
    [[nodiscard]] std::string FirmwareFileLabel() const {
        return std::string(facts_.firmwareFileLabel);
    }
    [[nodiscard]] std::string FirmwareFileMask() const {
        return std::string(facts_.firmwareFileMask);
    }
    [[nodiscard]] std::string FirmwareCode() const { return std::string(facts_.firmwareCode); }
    [[nodiscard]] int LightSyncZoneMask() const { return facts_.lightSyncZoneMask; }
    [[nodiscard]] bool TakesPartInLightSync() const { return facts_.functions.lightSync; }
    [[nodiscard]] bool HasMouseFunctions() const { return facts_.functions.mouse; }
    [[nodiscard]] bool HasDpiFunctions() const { return facts_.functions.dpi; }
    [[nodiscard]] bool HasReportRateFunctions() const { return facts_.functions.reportRate; }
    [[nodiscard]] bool HasShiftFunction() const { return facts_.functions.shift; }
    [[nodiscard]] std::span<const PageEntry> PageTable() const { return facts_.pages; }

    // ---- How a model behaves ----
    virtual void DeviceLost() {}
    virtual void DeviceFound() {}
    [[nodiscard]] virtual bool HandleInputReport(uint8_t reportId, const uint8_t* data,
                                                 size_t size);
    virtual void SelectBuiltInFirmware();
    [[nodiscard]] virtual bool MatchHidDevice(platform::HidDevice& hid);
    [[nodiscard]] virtual int MapProfileIndex(int n) { return n; }
    virtual void ProfileSelected(int /*n*/) {}
    [[nodiscard]] virtual int MapPageIndex(int n) { return n; }
    virtual void PageSelected(int /*n*/) {}
    virtual void WindowShown(WindowState state);
    virtual void DiscardChanges(DiscardReason /*reason*/) {}
    virtual void ApplyChanges(ApplyReason reason);
    virtual void ResetProfile() {}
    [[nodiscard]] virtual bool IsForeignProfilePath(const std::string& /*path*/) const {
        return true;
    }
    [[nodiscard]] virtual bool TransferProfileFile(ProfileTransfer /*direction*/, int /*profile*/,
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
    [[nodiscard]] virtual int FindProgramProfile(int profile, const std::u16string& path) const;
    [[nodiscard]] virtual bool BuildPages(const std::string& skinFolder, int left, int top);
    virtual void SetPageFont(const std::string& fontName, int charset);
    virtual void LanguageChanged() {}
    virtual void WindowMoved() {}
    virtual void ApplyLightSyncFrame(const uint8_t* /*frame*/, int /*a*/, int /*b*/) {}
    virtual void DeleteStoredData() = 0;
    [[nodiscard]] virtual bool ParseFirmwareFileName(const std::string& name, int& version,
                                                     int& checksum) const = 0;

protected:
    // The profile and page a model starts with (kept from an earlier session).
    void restoreChoice(int profile, int page);
    // The profile the keyboard now runs.
    void setActiveProfileIndex(int n) { activeProfile_ = n; }
    void markDataReady() { dataReady_ = true; }
    // The link of profile j as the program watch sees it (its last two bytes cleared).
    void setProgramLink(size_t j, const ProgramLinkRecord& link);
    // The firmware file the update offers.
    struct FirmwareChoice {
        std::string fileName;
        int32_t version = -1;
        const uint8_t* image = nullptr;
        int32_t size = 0;
    };
    void selectFirmware(const FirmwareChoice& choice);
    // The application makes the page windows; null when it makes none.
    PageSet* createPageSet();

    // May this device exchange reports now? (supported firmware, plugged in and checked out,
    // and not a firmware update target that sits in its loader)
    [[nodiscard]] bool ExchangeAllowed() const;

private:
    // The update run fills the firmware text it reads from a download.
    friend int RunFirmwareUpdate(TClassDevice7341& device, FlashFrom from);

    void Detach();
    void RunPutOffWork();

    bool busy_ = false;
    bool firmwareSupported_ = true;
    int32_t lastReplyCommand_ = -1;
    int32_t firmwareVersion_ = -1;
    std::u16string productName_;
    uint32_t lastExchangeTick_ = 0;
    bool simulated_ = false;
    int32_t connectGeneration_ = 0;
    int32_t exchangeGeneration_ = 0;
    int32_t vendorId_;
    int32_t productId_;
    platform::HidDevice* hidDevice_ = nullptr;
    bool polledOnce_ = false;
    bool dataReady_ = false;
    bool hardwareFault_ = false;
    int32_t activeProfile_ = 0;
    int32_t appliedProfile_ = 0;
    int32_t shownProfile_ = 0;
    std::array<ProgramLinkRecord, 5> programLinks_{};
    std::array<std::unique_ptr<Page>, 4> pageSkins_;
    // The windows behind pageSkins_ (made by the application); after them, so that it goes
    // first.
    std::unique_ptr<PageSet> pageSet_;
    int32_t activePage_ = 0;
    int32_t pageRequest_ = -1;
    std::string firmwareFileName_;
    std::vector<std::string> firmwareFileText_;
    int32_t firmwareFileVersion_ = -1;
    bool updateOffered_ = false;
    bool deselected_ = true;
    const uint8_t* builtInFirmware_ = nullptr;
    int32_t builtInFirmwareSize_ = 0;
    bool downloadFlag_ = false;

    DeviceEnv env_;
    const ModelFacts& facts_;
    int sequenceDepth_ = 0;
    int waitDepth_ = 0;
    std::deque<std::function<void()>> putOff_;
    // How many reports with each first byte arrived: an echo wait sees every report of its
    // turn, not only the last one.
    std::array<uint32_t, 256> replyCounts_{};
};

}  // namespace device
