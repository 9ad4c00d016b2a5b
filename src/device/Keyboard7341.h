#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/ClassDevice.h"
#include "device/KeyboardModel.h"
#include "device/KeyboardTables.h"
#include "device/ProfileRecord.h"
#include "protocol/LoaderUnlock.h"
#include "protocol/Protocol.h"

namespace macro {
class MacroStore;
}

namespace device {

// The last known content of the keyboard's three memory areas.
struct KeyboardMirror {
    SettingsBlock settings{};
    UserColourMap colourMap{};
    std::array<uint8_t, protocol::kKeyAreaSize> keyArea{};

    // Stores `size` bytes read at keyboard `address` when they fall inside one area; false
    // (nothing stored) otherwise.
    bool store(uint16_t address, const uint8_t* data, size_t size);
    // Takes the keyboard's part of a profile.
    void loadFrom(const ProfileRecord& profile);
    [[nodiscard]] const uint8_t* keyBlock(int key) const { return keyArea.data() + 256 * key; }
};

// Whether a store also makes its profile the active one.
enum class StoreMode { KeepActive, Activate };

// What the M412 is.
inline constexpr ModelFacts kM412Facts{
    .modelName = "M412",
    .deviceImageFile = "M412/Device_Image.bmp",
    .vendorId = protocol::kVendorId,
    .productId = protocol::kProductId,
    .minFirmwareVersion = protocol::kFirmwareMin,
    .maxFirmwareVersion = protocol::kFirmwareMax,
    .profileFileExtension = ".M412",
    .profileFileFilter = "M412 Profile",
    .commandReportId = protocol::kCommandReportId,
    .loaderEntryReportId = 6,
    .firmwareReportId = 5,
    .supportsFirmwareUpdate = true,
    .firmwareProtocolType = 3,
    .firmwareFileLabel = "M412 F/W file",
    .firmwareFileMask =
        "QX-7341-RB2741D-"
        "??????"
        "-*."
        "??"
        "-"
        "????"
        "-"
        "????",  // no trigraphs
    .firmwareCode = "QX-7341-RB2741D",
    .lightSyncZoneMask = 1,
    .functions = {.mouse = false},
};

// The M412 keyboard: five profiles in memory and in files, the mirror of the keyboard's
// memory, and the sequences that keep keyboard, profiles and files in step.
class TClassDevice7341 : public KeyboardModel {
public:
    // `macros` takes over the macros found on keys (may be null: then keys keep theirs as
    // they come). `facts` outlives the device.
    TClassDevice7341(DeviceEnv env, macro::MacroStore* macros = nullptr,
                     const ModelFacts& facts = kM412Facts);
    ~TClassDevice7341() override;

    // ---- Data ----
    [[nodiscard]] const std::array<ProfileRecord, kProfileCount>& profiles() const {
        return profiles_;
    }
    // Profile n (0-4) to change in memory; what is shown or stored follows only on request.
    [[nodiscard]] ProfileRecord& editProfile(int n) { return profiles_.at(static_cast<size_t>(n)); }
    // The last known content of the keyboard's memory.
    [[nodiscard]] const KeyboardMirror& keyboardMirror() const { return keyboardMirror_; }
    [[nodiscard]] const LiveLighting& lighting() const override { return lighting_; }
    // Bit 0 settings, bit 1 colour map: what a preview still has to send.
    [[nodiscard]] uint8_t pendingPreview() const { return pendingPreview_; }
    // The lock lamps the user painted since the last preview end.
    [[nodiscard]] uint8_t indicatorFlags() const { return indicatorFlags_; }
    void clearIndicatorFlags() override { indicatorFlags_ = 0; }
    // The repeat the desktop has now, -1 before any.
    [[nodiscard]] int liveDelay() const { return liveDelay_; }
    [[nodiscard]] int liveSpeed() const { return liveSpeed_; }

    [[nodiscard]] const ProfileRecord& shown() const override {
        return profiles_[static_cast<size_t>(shownProfile())];
    }

    // The loader's unlock bytes: a setting shared with the keyboard's loader.
    [[nodiscard]] const protocol::LoaderUnlock& loaderUnlock() const { return loaderUnlock_; }
    void setLoaderUnlock(const protocol::LoaderUnlock& bytes) { loaderUnlock_ = bytes; }

    // ---- Model data ----
    void MakeDefaultProfile(int profile);
    void RefreshChecksums();
    [[nodiscard]] int CurrentEffectRow() const;
    [[nodiscard]] int CurrentEffectCode() const override;
    [[nodiscard]] int EffectSpeed(int code) const override;
    [[nodiscard]] int EffectColour(int code) const override;
    [[nodiscard]] bool EffectColourRgb(int code, int index, tables::Rgb& rgb) const override;
    void SetUserCell(int layer, int keyNameIndex, int value) override;
    [[nodiscard]] int UserCell(int layer, int keyNameIndex, bool forDisplay) const;
    void PaintKey(int keyNameIndex) override;
    [[nodiscard]] uint32_t LockState() const;
    [[nodiscard]] int LiveCell(int keyNameIndex) const override;

    // ---- Profiles on disk ----
    [[nodiscard]] std::string ProfileFilePath(int n) const;
    void LoadProfiles(int n);
    void SaveProfiles(int n);
    void SaveActiveState();
    void SetActiveProfile(int n);
    bool WriteProfileFile(int n, const std::string& path);
    [[nodiscard]] bool ReadProfileFile(int n, const std::string& path);
    void SyncProgramLinks();
    [[nodiscard]] bool StoreProfileNamesAndLinks() override;
    // Shows profile n without previewing it on the keyboard.
    void SelectProfileQuietly(int n);

    // ---- Keyboard sequences ----
    void ApplyRepeat(int delay, int speed, bool persist);
    // The shown profile's repeat on the desktop for this session only.
    void ApplyShownRepeat() override;
    // A profile's pair applied for real: kept for later sessions and restored on Cancel.
    void ApplyRepeatForReal(const ProfileRecord& profile);
    // Reads the live colours again (when the layout is known) and redraws the picture.
    void RefreshLiveLighting() override;
    [[nodiscard]] bool ReadLighting();
    [[nodiscard]] bool ReadAll();
    [[nodiscard]] bool AdoptKeyboard();
    // Writes the shown profile to the keyboard and its file; Activate makes it the active one.
    void Store(StoreMode mode);
    // Shows `part` of the shown profile on the keyboard without storing it (later, when
    // the keyboard is busy now).
    void Preview(PreviewPart part) override;
    // Drops what previews showed: the keyboard goes back to what it stores.
    void RevertPreview(DiscardReason reason);
    void Reread();
    void FactoryReset();
    // Sends 0x07, 0x23 or 0x71 (clearing the indicator flags first) or any other command;
    // 0x22 always carries its two bytes.
    [[nodiscard]] bool SendModelCommand(uint8_t command);

    // Memory transfers in 59-byte commands; read answers land in keyboardMirror.
    [[nodiscard]] bool ReadDeviceMemory(uint16_t address, uint16_t length);
    [[nodiscard]] bool WriteDeviceMemory(uint16_t address, uint16_t length, const uint8_t* data,
                                         bool settings);
    // Sends a feature report and polls report 22 until the keyboard says it took it over.
    [[nodiscard]] bool WriteFeatureAndWait(uint8_t reportId, const uint8_t* data, uint16_t length,
                                           int polls);

    [[nodiscard]] platform::Timer& sendTimer() { return *sendTimer_; }
    [[nodiscard]] platform::Timer& rereadTimer() { return *rereadTimer_; }
    [[nodiscard]] platform::Timer& lightingTimer() { return *lightingTimer_; }

    // ---- The model's answers ----
    void DeviceLost() override;
    void DeviceFound() override;
    [[nodiscard]] bool HandleInputReport(uint8_t reportId, const uint8_t* data,
                                         size_t size) override;
    void SelectBuiltInFirmware() override;
    [[nodiscard]] bool MatchHidDevice(platform::HidDevice& hid) override;
    void ProfileSelected(int n) override;
    [[nodiscard]] int MapPageIndex(int n) override;
    void PageSelected(int n) override;
    [[nodiscard]] bool BuildPages(const std::string& skinFolder, int left, int top) override;
    void LanguageChanged() override;
    void WindowShown(WindowState state) override;
    void DiscardChanges(DiscardReason reason) override;
    void ApplyChanges(ApplyReason reason) override;
    void ResetProfile() override;
    void WindowMoved() override;
    [[nodiscard]] bool IsForeignProfilePath(const std::string& path) const override;
    [[nodiscard]] bool TransferProfileFile(ProfileTransfer direction, int profile,
                                           const std::string& path) override;
    [[nodiscard]] macro::KeyRecord* GetKeyRecord(int key, int profile) override;
    [[nodiscard]] uint8_t* GetKeyProgram(int key, int& keyIndex, int profile) override;
    [[nodiscard]] uint8_t* GetKeyText(int key, int& keyIndex, int profile) override;
    [[nodiscard]] ProfileRecord* GetProfileRecord(int profile, uint8_t*& programLink) override;
    void DeleteStoredData() override;
    [[nodiscard]] bool ParseFirmwareFileName(const std::string& name, int& version,
                                             int& checksum) const override;

protected:
    [[nodiscard]] ProfileRecord& editShown() override {
        return profiles_[static_cast<size_t>(shownProfile())];
    }

private:
    [[nodiscard]] ProfileRecord* profileAt(int profile);
    [[nodiscard]] uint8_t keyPosition(int keyNameIndex) const;
    void onSendTimer();
    void onRereadTimer();
    void onLightingTimer();
    void resetState();
    // Tells the user (message window and stderr) about a profile file that cannot be used.
    void ReportFileProblem(const std::string& text);
    // Store with profile `n` as the source (the shown one for Apply).
    void StoreProfile(int n, StoreMode mode);

    bool suppressSend_ = false;  // selecting a profile sends no preview while set
    std::array<ProfileRecord, kProfileCount> profiles_{};
    KeyboardMirror keyboardMirror_;
    LiveLighting lighting_;
    int storeDepth_ = 0;
    bool resyncNeeded_ = false;
    bool previewSent_ = false;
    uint8_t pendingPreview_ = 0;
    uint8_t indicatorFlags_ = 0;
    int restoreDelay_ = -1;
    int restoreSpeed_ = -1;
    int liveDelay_ = -1;
    int liveSpeed_ = -1;
    macro::MacroStore* macros_;
    protocol::LoaderUnlock loaderUnlock_ = protocol::kDefaultLoaderUnlock;
    bool featureTransfer_ = false;  // a WriteFeatureAndWait is in progress
    int storeSource_ = -1;          // the profile a running store writes, -1 outside
    std::array<bool, kProfileCount> unreadableProfiles_{};  // exist but cannot be read
    std::array<bool, kProfileCount> reportedProfiles_{};    // the user was told so once
    std::unique_ptr<platform::Timer> sendTimer_;
    std::unique_ptr<platform::Timer> rereadTimer_;
    std::unique_ptr<platform::Timer> lightingTimer_;
};

}  // namespace device
