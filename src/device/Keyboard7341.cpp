/*
 * Links the M412 keyboard's reports to the profiles and the memory mirror held by the device
 * object. ReadDeviceMemory only sends requests; the bytes come back through HandleInputReport,
 * which puts them into the mirror. The store state, storeDepth_ and storeSource_, decides whether
 * reported settings are copied into the shown profile or merely compared. The rest recognises the
 * HID interface, hands out pointers into the profiles and reads version and checksum from firmware
 * file names.
 */
#include "device/Keyboard7341.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "device/BuiltInFirmware.h"
#include "platform/HidDevice.h"
#include "util/Fields.h"
#include "util/IniFile.h"

namespace device {

namespace p = protocol;

bool KeyboardMirror::store(uint16_t address, const uint8_t* data, size_t size) {
    const auto into = [&](auto& area, uint16_t base) {
        // The whole range has to fit: an area of 256 bytes at 0x1000 would take 16 bytes at 0x10F0
        // but not 17. The sum is formed in size_t, so it does not wrap at 0xFFFF.
        if (address < base || address + size > size_t{base} + area.size()) return false;
        std::memcpy(area.data() + (address - base), data, size);
        return true;
    };
    return into(settings, p::kSettingsAddress) || into(colourMap, p::kColourMapAddress) ||
           into(keyArea, p::kKeyAreaAddress);
}

void KeyboardMirror::loadFrom(const ProfileRecord& profile) {
    settings = profile.settings;
    colourMap = profile.colourMap;
    // Key blocks lie 256 bytes apart, as keyBlock() expects: key 3 starts at offset 768.
    for (int k = 0; k < kProgrammableKeys; ++k)
        std::copy(profile.keyBlocks[static_cast<size_t>(k)].begin(),
                  profile.keyBlocks[static_cast<size_t>(k)].end(), keyArea.begin() + 256 * k);
}

TClassDevice7341::TClassDevice7341(DeviceEnv env, macro::MacroStore* macros,
                                   const ModelFacts& facts)
    : KeyboardModel(env, facts), macros_(macros) {
    const util::IniFile ini(host().configPath() + "config_M412.ini");
    int profile = util::ReadIniNumber(ini, "Setting", "ActiveProfile", 0, false);
    // shown() and editShown() index the five profiles without a check, so a number outside 0-4
    // from the file must not get through.
    if (profile < 0 || profile > 4) profile = 0;
    int page = util::ReadIniNumber(ini, "Setting", "ActivePage", 2, false);
    // The sign is tested first, since a negative page would turn into a huge number in the cast.
    if (page < 0 || static_cast<size_t>(page) >= PageTable().size()) page = 2;
    restoreChoice(profile, page);
    lighting_.clear();

    // Builds a timer that calls a member function. The callback keeps a plain `this`, so the
    // timers must not outlive the device; they are members for that reason. Nothing is started
    // here.
    const auto timer = [this](uint32_t ms, void (TClassDevice7341::*handler)()) {
        auto made = loop().createTimer();
        made->setInterval(ms);
        made->setCallback([this, handler] { (this->*handler)(); });
        return made;
    };
    sendTimer_ = timer(100, &TClassDevice7341::onSendTimer);
    rereadTimer_ = timer(200, &TClassDevice7341::onRereadTimer);
    lightingTimer_ = timer(50, &TClassDevice7341::onLightingTimer);
}

TClassDevice7341::~TClassDevice7341() = default;

bool TClassDevice7341::MatchHidDevice(platform::HidDevice& hid) {
    if (!hid.pluggedIn()) return false;
    const platform::HidAttributes attributes = hid.attributes();
    if (attributes.vendorId != vendorId() || attributes.productId != productId()) return false;
    const platform::HidCaps caps = hid.caps();
    // The interfaces of one USB device share its vendor and product ids, so usage page and usage
    // pick the one that takes commands.
    if (caps.usagePage != p::kUsagePage || caps.usage != p::kUsage) return false;
    if (caps.inputReportByteLength != p::kReportSize ||
        caps.outputReportByteLength != p::kReportSize)
        return false;
    return platform::HasInputReport(&hid, p::kCommandReportId) &&
           platform::HasOutputReport(&hid, p::kCommandReportId);
}

// True means the report was recognised, even when its content is then ignored; false means it has
// another id or size, or no data. The size check comes before any of the fixed offsets below is
// read.
bool TClassDevice7341::HandleInputReport(uint8_t reportId, const uint8_t* data, size_t size) {
    if (reportId != p::kCommandReportId || size != p::kReportDataSize || data == nullptr)
        return false;
    if (!firmwareSupported()) return true;
    switch (data[0]) {
        case p::cmd::ReadSettings: {
            if (shownProfile() != activeProfile() && !host().mainWindowVisible()) break;
            // While the keyboard is given back a profile that is not the shown one, what it
            // reports belongs to that profile: it is checked against it and never copied
            // into the shown profile.
            const int target = storeSource_ >= 0 ? storeSource_ : shownProfile();
            // No store is running: the answer replaces the first settings::Checked bytes of the
            // shown profile, and its later settings bytes stay as they are. The payload starts
            // after the command byte.
            if (storeDepth_ == 0) {
                if (target != shownProfile()) break;
                std::copy_n(data + 1, settings::Checked, editShown().settings.begin());
                if (pageSet()) pageSet()->RefreshSettingsDisplay();
            } else if (!std::equal(data + 1, data + 1 + settings::Checked,
                                   profiles_[static_cast<size_t>(target)].settings.begin())) {
                // During a store the profile is what the keyboard should hold, so a difference is
                // only noted and the profile stays unchanged.
                resyncNeeded_ = true;
            }
            break;
        }
        case p::cmd::ReadMemory: {
            const auto address = util::ReadU16(data + 1);
            // The length byte comes from the keyboard; the cap keeps a value such as 200 from
            // reaching past one chunk of the report.
            const size_t length = std::min<size_t>(data[3], p::kChunk);
            (void)keyboardMirror_.store(address, data + 4, length);  // outside every area: ignored
            break;
        }
        case p::cmd::KeyAction:
            // Action byte 5 from the device at index 2 is posted as 517.
            host().postKeyAction(data[1] + 256 * host().deviceIndex(this));
            break;
        case p::cmd::StoredDataChanged:
            // Only starts the 200 ms timer, so the rereading is left to its handler and not done
            // inside the report handling.
            rereadTimer_->start();
            break;
        default:
            break;
    }
    return true;
}

// -1 stands for the shown profile; any other number outside the range gives null. The pointer
// leads into the device's own profiles, so writing through it changes them directly.
ProfileRecord* TClassDevice7341::profileAt(int profile) {
    if (profile == -1) profile = shownProfile();
    return profile >= 0 && profile < kProfileCount ? &profiles_[static_cast<size_t>(profile)]
                                                   : nullptr;
}

macro::KeyRecord* TClassDevice7341::GetKeyRecord(int key, int profile) {
    ProfileRecord* record = profileAt(profile);
    if (record == nullptr || key < 0 || key >= kProgrammableKeys) return nullptr;
    return &record->keyRecords[static_cast<size_t>(key)];
}

uint8_t* TClassDevice7341::GetKeyProgram(int key, int& keyIndex, int profile) {
    // Set before the checks, so the caller gets the index back even when the result is null. On
    // this model it is the key number itself.
    keyIndex = key;
    ProfileRecord* record = profileAt(profile);
    if (record == nullptr || key < 0 || key >= kProgrammableKeys) return nullptr;
    return record->keyPrograms[static_cast<size_t>(key)].data();
}

uint8_t* TClassDevice7341::GetKeyText(int key, int& keyIndex, int profile) {
    keyIndex = key;
    ProfileRecord* record = profileAt(profile);
    if (record == nullptr || key < 0 || key >= kProgrammableKeys) return nullptr;
    return record->keyTexts[static_cast<size_t>(key)].data();
}

ProfileRecord* TClassDevice7341::GetProfileRecord(int profile, uint8_t*& programLink) {
    ProfileRecord* record = profileAt(profile);
    // Null exactly when the returned record is null.
    programLink = record != nullptr ? record->programLink.data() : nullptr;
    return record;
}

bool TClassDevice7341::ReadDeviceMemory(uint16_t address, uint16_t length) {
    if (!firmwareSupported()) return false;
    while (length > 0) {
        // With 59-byte chunks, 200 bytes go as 59, 59, 59 and 23. A length of 0 sends nothing and
        // succeeds.
        const auto chunk = static_cast<uint16_t>(std::min<size_t>(length, p::kChunk));
        if (!SendCommand(p::cmd::ReadMemory, address, nullptr, chunk)) return false;
        address = static_cast<uint16_t>(address + chunk);
        length = static_cast<uint16_t>(length - chunk);
    }
    return true;
}

bool TClassDevice7341::WriteDeviceMemory(uint16_t address, uint16_t length, const uint8_t* data,
                                         bool settingsArea) {
    if (!firmwareSupported()) return false;
    if (length > 0 && data == nullptr) return false;
    // The caller's flag alone chooses the command; the address is not compared with it.
    const uint8_t command = settingsArea ? p::cmd::WriteSettings : p::cmd::WriteKeys;
    while (length > 0) {
        const auto chunk = static_cast<uint16_t>(std::min<size_t>(length, p::kChunk));
        // Chunks sent before a failure are not taken back, so after false the area may be partly
        // written.
        if (!SendCommand(command, address, data, chunk)) return false;
        address = static_cast<uint16_t>(address + chunk);
        data += chunk;
        length = static_cast<uint16_t>(length - chunk);
    }
    return true;
}

bool TClassDevice7341::WriteFeatureAndWait(uint8_t reportId, const uint8_t* data, uint16_t length,
                                           int polls) {
    // Transfers never nest (sequences do not start inside another one's wait); should one try,
    // it fails instead of waiting for a flag only the outer transfer can clear.
    if (featureTransfer_) return false;
    featureTransfer_ = true;
    // Every exit from here on has to go through this; a flag left set would make all later
    // transfers fail at once.
    const auto finish = [this](bool result) {
        featureTransfer_ = false;
        return result;
    };
    if (!SetFeatureReport(reportId, data, length)) return finish(false);
    if (polls <= 0) polls = 1;
    // Each round uses up one poll. An answer of 0 is asked again at once, while a failed read
    // first checks that the program and the connection are still there and then waits briefly.
    for (int i = 0; i < polls; ++i) {
        uint8_t done = 0;
        if (GetFeatureReport(p::feature::TransferDone, &done, 1)) {
            if (done != 0) return finish(true);
            continue;
        }
        if (loop().terminating() || !IsConnected()) return finish(false);
        PumpWait(1);
    }
    return finish(false);
}

void TClassDevice7341::SelectBuiltInFirmware() {
    int version = -1;
    int sum = -1;
    // The sum is parsed but not compared here; RunFirmwareUpdate checks it against the loaded
    // image.
    if (ParseFirmwareFileName(firmware::kBuiltInName, version, sum) &&
        version >= MinFirmwareVersion() && version <= MaxFirmwareVersion()) {
        selectFirmware({.fileName = firmware::kBuiltInName,
                        .version = version,
                        .image = firmware::kBuiltInImage,
                        .size = static_cast<int32_t>(firmware::kBuiltInSize)});
        return;
    }
    TClassDevice::SelectBuiltInFirmware();
    const std::string text = GetModelName() + ", \"" + firmware::kBuiltInName + "\" define Error!";
    host().showMessage(std::u16string(text.begin(), text.end()), GetModelName());
}

bool TClassDevice7341::ParseFirmwareFileName(const std::string& name, int& version,
                                             int& checksum) const {
    // Reset first, so that a refused name leaves -1 in both and no old values.
    version = -1;
    checksum = -1;
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    // tolower needs a value in the unsigned char range, hence the parameter type.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".hex") return false;
    // Without "hex" the name ends in the dot that closes the sum field.
    const std::string stem = name.substr(0, name.size() - 3);
    unsigned parsedVersion = 0;
    unsigned parsedSum = 0;
    // The starred fields are skipped and not counted, so the result is 2 at most.
    // QX-7341-RB2741D-ABCDEF-X.01-0103-9A7F.hex skips ABCDEF, X and 01, then gives version 0x0103
    // and sum 0x9A7F.
    const int assigned =
        std::sscanf(stem.c_str(), "QX-7341-RB2741D-%*[^-]-%*[^.].%*[^-]-%04x-%04x.", &parsedVersion,
                    &parsedSum);
    if (assigned >= 1) version = static_cast<int>(parsedVersion);
    if (assigned >= 2) checksum = static_cast<int>(parsedSum);
    // The version alone is enough for true; callers that need the sum must check for -1
    // themselves.
    return assigned >= 1;
}

}  // namespace device
