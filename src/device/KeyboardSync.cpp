// Keeping keyboard, profiles and files in step: reading after attach, Apply, live previews,
// Cancel, factory reset and re-reading after the keyboard changed itself.
#include <algorithm>
#include <cstring>
#include <utility>

#include "device/Keyboard7341.h"
#include "macro/AssignmentMenu.h"
#include "macro/MacroStore.h"

namespace device {

namespace p = protocol;

// The lamp flags are cleared before these commands go out, so they are gone even if sending fails.
// PreviewEnd instead carries the flags, with a second byte that is 1 while the shown profile is
// not the active one.
bool TClassDevice7341::SendModelCommand(uint8_t command) {
    if (command == p::cmd::StoreEnd || command == p::cmd::PreviewDrop ||
        command == p::cmd::FactoryReset)
        indicatorFlags_ = 0;
    if (command == p::cmd::PreviewEnd) {
        const uint8_t data[2] = {indicatorFlags_,
                                 shownProfile() != activeProfile() ? uint8_t{1} : uint8_t{0}};
        return SendCommand(command, 0, data, 2);
    }
    return SendCommand(command, 0, nullptr, 0);
}

void TClassDevice7341::ApplyRepeat(int delay, int speed, bool persist) {
    if (!IsConnected() || !firmwareSupported()) return;
    platform::System& sys = system();
    // For real, a value that the desktop shows but that is not the one last kept is set again:
    // the sliders change the session's repeat at once, and Apply must then make it last.
    const bool keepDelay = persist && delay != restoreDelay_;
    // Example: the slider moved the session from speed 20 to 25 while 20 is the value last kept.
    // The desktop already reports 25, yet 25 differs from 20, so it is set again with persist.
    const bool keepSpeed = persist && speed != restoreSpeed_;
    if (keepDelay || sys.keyboardDelay() != delay) sys.setKeyboardDelay(delay, persist);
    if (keepSpeed || sys.keyboardSpeed() != speed) sys.setKeyboardSpeed(speed, persist);
    liveDelay_ = delay;
    liveSpeed_ = speed;
}

void TClassDevice7341::ApplyShownRepeat() {
    ApplyRepeat(shown().repeatDelay, shown().repeatSpeed, false);
    // ApplyRepeat returns early without a connected, supported keyboard, and the live values must
    // follow the shown profile even then.
    liveDelay_ = shown().repeatDelay;
    liveSpeed_ = shown().repeatSpeed;
}

// The flag keeps ProfileSelected from sending a preview while the pages are still refreshed.
void TClassDevice7341::SelectProfileQuietly(int n) {
    suppressSend_ = true;
    SelectProfile(n);
    suppressSend_ = false;
}

void TClassDevice7341::ApplyRepeatForReal(const ProfileRecord& profile) {
    // This must run before the two lines below: ApplyRepeat compares with the values kept so far,
    // and with the new ones already in place it would see nothing to persist. The new values are
    // then what DiscardChanges goes back to.
    ApplyRepeat(profile.repeatDelay, profile.repeatSpeed, true);
    restoreDelay_ = profile.repeatDelay;
    restoreSpeed_ = profile.repeatSpeed;
}

// The layout is read first because the sizes of the later reports are computed from it. Either all
// four reports arrive or everything is cleared, so no caller sees a layout without its positions
// or colours.
bool TClassDevice7341::ReadLighting() {
    lighting_.clear();
    auto& layout = lighting_.layout;
    bool ok = GetFeatureReport(p::feature::LightLayout, layout.data(), 7);
    if (ok) {
        // The limits are the dimensions of the buffers in LiveLighting. At most 3 * 8 * 32 + 5 =
        // 773 colour bytes are requested, exactly what colours holds; 6 rows of 22 columns need
        // 401.
        layout[2] = std::min<uint8_t>(layout[2], 8);
        layout[3] = std::min<uint8_t>(layout[3], 32);
        layout[4] = std::min<uint8_t>(layout[4], 8);
        layout[5] = std::min<uint8_t>(layout[5], 32);
        ok = layout[2] != 0 && layout[3] != 0 && layout[4] != 0 && layout[5] != 0 &&
             GetFeatureReport(p::feature::KeyPositions, lighting_.keyPositions.data(), 256) &&
             GetFeatureReport(p::feature::LightColours, lighting_.colours.data(),
                              static_cast<uint16_t>(3 * layout[2] * layout[3] + 5)) &&
             GetFeatureReport(p::feature::LightAux, lighting_.aux.data(),
                              static_cast<uint16_t>(layout[4] * layout[5]));
    }
    if (!ok) lighting_.clear();
    lighting_.valid = ok;
    return ok;
}

void TClassDevice7341::RefreshLiveLighting() {
    // Only the colours are read again; layout and positions stay from ReadLighting. A failed read
    // does not invalidate them, and the pages are repainted either way.
    if (lighting_.valid)
        (void)GetFeatureReport(
            p::feature::LightColours, lighting_.colours.data(),
            static_cast<uint16_t>(3 * lighting_.rows() * lighting_.columns() + 5));
    if (pageSet()) pageSet()->PaintLiveLighting();
}

// Loads the active profile, then fills the mirror with what the keyboard holds. Settings and
// colour map are asked for as feature reports first, with a memory read as the fallback. On false
// the mirror may be partly new, so callers go on to AdoptKeyboard only after true.
bool TClassDevice7341::ReadAll() {
    LoadProfiles(activeProfile());
    if (!firmwareSupported()) return false;
    if (!SendModelCommand(p::cmd::ReadSettings)) return false;
    if (!GetFeatureReport(p::feature::SettingsArea, keyboardMirror_.settings.data(),
                          p::kSettingsSize) &&
        !ReadDeviceMemory(p::kSettingsAddress, p::kSettingsSize))
        return false;
    if (!GetFeatureReport(p::feature::ColourMapArea, keyboardMirror_.colourMap.data(),
                          p::kColourMapSize) &&
        !ReadDeviceMemory(p::kColourMapAddress, p::kColourMapSize))
        return false;
    return ReadDeviceMemory(p::kKeyAreaAddress, p::kKeyAreaSize);
}

// Takes the mirror into the active profile. False means the keyboard needs a store, for one of two
// reasons: a checksum is wrong and the profile was left alone, or the content was adopted but a
// key function had to be repaired. Callers that have just read the keyboard answer false with a
// store of the shown profile. Unsupported firmware also gives false.
bool TClassDevice7341::AdoptKeyboard() {
    if (!firmwareSupported()) return false;
    KeyboardMirror& mirror = keyboardMirror_;
    if (!AreaChecksumValid(mirror.settings.data(), mirror.settings.size()) ||
        !AreaChecksumValid(mirror.colourMap.data(), mirror.colourMap.size()))
        return false;
    // All key blocks are checked before the first assignment to the profile, so one damaged block
    // cannot leave it half adopted.
    for (int k = 0; k < kProgrammableKeys; ++k)
        if (!AreaChecksumValid(mirror.keyBlock(k), 256)) return false;

    ProfileRecord& active = profiles_[static_cast<size_t>(activeProfile())];
    active.settings = mirror.settings;
    active.colourMap = mirror.colourMap;
    bool repaired = false;
    for (int k = 0; k < kProgrammableKeys; ++k) {
        KeyBlock& block = active.keyBlocks[static_cast<size_t>(k)];
        std::copy_n(mirror.keyBlock(k), 256, block.begin());
        // The function is identified in the profile's copy, not in the mirror. The mirror keeps
        // the keyboard's bytes, so the following store sees the repaired block as different and
        // writes it.
        repaired |= macro::IdentifyFunction(macro::FunctionView(block.data()));
        macro::KeyRecord& record = active.keyRecords[static_cast<size_t>(k)];
        if (!std::equal(block.begin(), block.begin() + 254,
                        record.bytes.begin() + macro::kFunctionOffset))
            std::copy_n(block.begin(), 254, record.bytes.begin() + macro::kFunctionOffset);
        if (record.function().type() == macro::kMacro && macros_ != nullptr)
            macros_->AdoptMacroByEvents(record);
    }
    active.refreshChecksum();
    SaveProfiles(activeProfile());
    return !repaired;
}

void TClassDevice7341::Store(StoreMode mode) {
    StoreProfile(shownProfile(), mode);
}

void TClassDevice7341::StoreProfile(int n, StoreMode mode) {
    // When AfterSequence takes the call, this one ends at once and the lambda repeats it with the
    // same arguments. Nothing may be changed before this line, or it would happen twice.
    if (AfterSequence([this, n, mode] { StoreProfile(n, mode); })) return;
    const SequenceScope sequence(*this);
    const int outerSource = std::exchange(storeSource_, n);
    // Stores can nest. The depth count lets only the outermost one send ReadSettings before and
    // after, and the exchanged source is put back at the end for the outer store.
    if (storeDepth_ == 0) (void)SendModelCommand(p::cmd::ReadSettings);
    ++storeDepth_;
    if (pageSet()) pageSet()->ClearKeySelection();
    // A waiting preview or reread must not fire in the middle of the store.
    sendTimer_->stop();
    rereadTimer_->stop();
    const BusyControls busyControls(host());
    if (mode == StoreMode::Activate) SetActiveProfile(n);
    // Key blocks are rebuilt from the key records here. Without this, the comparisons below would
    // miss edits made in the records and skip the write.
    RefreshChecksums();
    const ProfileRecord& profile = profiles_[static_cast<size_t>(n)];
    ApplyRepeatForReal(profile);

    if (firmwareSupported() && SendModelCommand(p::cmd::StoreBegin)) {
        KeyboardMirror& mirror = keyboardMirror_;
        // Cleared at the start so that only a request raised during this store leads to the extra
        // settings write below.
        resyncNeeded_ = false;
        // The mirror's checksums stay as the keyboard has them: recomputing them would hide
        // a damaged checksum, and the keyboard would never be repaired. The mirror takes over
        // exactly the areas whose write got through, whatever happens after: an area that
        // failed is written again by the next Apply, one that was written is not mistaken
        // for the keyboard's old content.
        bool written = true;
        // Areas equal to the mirror are skipped. The first failed write also ends the later ones
        // through written.
        if (profile.settings != mirror.settings) {
            written = WriteDeviceMemory(p::kSettingsAddress, p::kSettingsSize,
                                        profile.settings.data(), true);
            if (written) mirror.settings = profile.settings;
        }
        if (written && profile.colourMap != mirror.colourMap) {
            written = WriteDeviceMemory(p::kColourMapAddress, p::kColourMapSize,
                                        profile.colourMap.data(), true);
            if (written) mirror.colourMap = profile.colourMap;
        }
        for (int k = 0; written && k < kProgrammableKeys; ++k) {
            const KeyBlock& block = profile.keyBlocks[static_cast<size_t>(k)];
            // Key k lies at offset 256 * k in both the mirror and the keyboard's key area, so key
            // 3 starts at 768.
            uint8_t* mirrored = mirror.keyArea.data() + 256 * k;
            if (std::equal(block.begin(), block.end(), mirrored)) continue;
            written = WriteDeviceMemory(static_cast<uint16_t>(p::kKeyAreaAddress + 256 * k), 256,
                                        block.data(), false);
            if (written) std::copy(block.begin(), block.end(), mirrored);
        }
        // Settings are written again when a resync was asked for meanwhile. A write that gets
        // through ends the loop; after a failed one, another round follows only if the flag has
        // been raised again during the write or the wait.
        while (resyncNeeded_) {
            resyncNeeded_ = false;
            if (loop().terminating()) break;
            if (WriteDeviceMemory(p::kSettingsAddress, p::kSettingsSize, profile.settings.data(),
                                  true)) {
                mirror.settings = profile.settings;
                break;
            }
            Wait(0);
        }
        (void)SendModelCommand(p::cmd::StoreEnd);
        RefreshLiveLighting();
    }

    if (--storeDepth_ == 0) (void)SendModelCommand(p::cmd::ReadSettings);
    storeSource_ = outerSource;
    // All profiles are saved even if the keyboard took nothing. The edits are kept, and the areas
    // that failed still differ from the mirror for the next store.
    SaveProfiles(-1);
    // From here nothing waits to be sent, and RevertPreview has nothing to undo until the next
    // preview.
    previewSent_ = false;
    pendingPreview_ = 0;
}

void TClassDevice7341::Preview(PreviewPart part) {
    if (!firmwareSupported()) return;
    // What waits is recorded first: a preview put off for any reason must still send it.
    if (part == PreviewPart::Settings) pendingPreview_ |= 1;
    if (part == PreviewPart::ColourMap) pendingPreview_ |= 2;
    // An update or another sequence is waiting for the keyboard: the timer sends it once
    // the keyboard is free.
    if (firmwareUpdate().running() || busy() || InsideWait()) {
        sendTimer_->start();
        return;
    }
    const SequenceScope sequence(*this);
    if (SendModelCommand(p::cmd::PreviewBegin)) {
        // The bits are looked at only once PreviewBegin has gone through; if it fails, they stay
        // set for the next preview. Each bit is cleared before its write, so a failed write is not
        // repeated by itself.
        if (pendingPreview_ & 1) {
            pendingPreview_ &= static_cast<uint8_t>(~1);
            (void)WriteDeviceMemory(p::kSettingsAddress, p::kSettingsSize, shown().settings.data(),
                                    true);
        }
        if (pendingPreview_ & 2) {
            pendingPreview_ &= static_cast<uint8_t>(~2);
            (void)WriteFeatureAndWait(p::feature::LiveColourMap, shown().colourMap.data(), 72, 100);
        }
    }
    (void)SendModelCommand(p::cmd::PreviewEnd);
    RefreshLiveLighting();
    // Set even if PreviewBegin failed, so that a later discard still sends PreviewDrop.
    previewSent_ = true;
}

void TClassDevice7341::RevertPreview(DiscardReason reason) {
    if (!firmwareSupported()) return;
    if (firmwareUpdate().running()) {
        sendTimer_->start();
        return;
    }
    if (!previewSent_) return;
    if (AfterSequence([this, reason] { RevertPreview(reason); })) return;
    const SequenceScope sequence(*this);
    // On exit the keyboard is only told to drop the preview. Reading it back and possibly storing
    // is left out.
    if (reason == DiscardReason::ProgramExit) {
        (void)SendModelCommand(p::cmd::PreviewDrop);
        pendingPreview_ = 0;
        return;
    }
    const BusyControls busyControls(host());
    // Each step needs the one before: the keyboard is read only after the drop was sent, and a
    // store follows only when the read succeeded but could not be adopted as it was. A failed read
    // stores nothing.
    if (SendModelCommand(p::cmd::PreviewDrop) && ReadAll() && !AdoptKeyboard())
        Store(StoreMode::KeepActive);
    pendingPreview_ = 0;
}

void TClassDevice7341::Reread() {
    if (!firmwareSupported()) return;
    // A reread that cannot run now is put off with the timer, and onRereadTimer tries again.
    if (busy() || InsideWait() || firmwareUpdate().running()) {
        rereadTimer_->start();
        return;
    }
    const SequenceScope sequence(*this);
    if (ReadAll() && !AdoptKeyboard()) Store(StoreMode::KeepActive);
    if (pageSet()) pageSet()->RefreshPages(-1);
}

void TClassDevice7341::FactoryReset() {
    if (!firmwareSupported()) return;
    if (AfterSequence([this] { FactoryReset(); })) return;
    const SequenceScope sequence(*this);
    const BusyControls busyControls(host());
    // ReadAll brings the mirror to the reset content. Without it, StoreProfile would compare with
    // the content from before the reset and skip areas the keyboard has just lost.
    if (SendModelCommand(p::cmd::FactoryReset) && ReadAll()) {
        if (shownProfile() == activeProfile()) {
            if (!AdoptKeyboard()) Store(StoreMode::KeepActive);
        } else {
            // Only the shown profile was reset: the keyboard goes back to the active profile,
            // which keeps its settings and keys.
            StoreProfile(activeProfile(), StoreMode::KeepActive);
        }
    }
}

// DeviceFound calls this so that flags and counts from an earlier connection cannot affect the new
// one.
void TClassDevice7341::resetState() {
    indicatorFlags_ = 0;
    previewSent_ = false;
    pendingPreview_ = 0;
    storeDepth_ = 0;
    resyncNeeded_ = false;
    lighting_.clear();
}

// With the lighting cleared, LiveCell returns -1 for every key while the keyboard is away.
void TClassDevice7341::DeviceLost() {
    lighting_.clear();
    indicatorFlags_ = 0;
}

void TClassDevice7341::DeviceFound() {
    const SequenceScope sequence(*this);
    resetState();
    LoadProfiles(activeProfile());
    if (firmwareSupported()) {
        if (SendModelCommand(p::cmd::ReadSettings) && SendModelCommand(p::cmd::ReadSettings)) {
            (void)ReadLighting();
            // The preview is dropped before reading, so that the active profile does not adopt
            // previewed settings as its own.
            if (SendModelCommand(p::cmd::PreviewDrop) && ReadAll() && !AdoptKeyboard())
                Store(StoreMode::KeepActive);
        }
        // Runs after adoption and also when reading failed: the desktop's repeat follows the
        // active profile in both cases, and DiscardChanges gets its values to return to.
        ApplyRepeatForReal(profiles_[static_cast<size_t>(activeProfile())]);
    }
    // Reached on every path, also with unsupported firmware or a failed read.
    markDataReady();
}

void TClassDevice7341::ProfileSelected(int) {
    // The flags belong to keys painted in the profile shown before.
    indicatorFlags_ = 0;
    if (pageSet()) pageSet()->RefreshPages(-1);
    if (!suppressSend_) Preview(PreviewPart::Settings);
}

void TClassDevice7341::WindowShown(WindowState state) {
    if (AfterSequence([this, state] { WindowShown(state); })) return;
    if (!IsConnected() && !IsSimulated()) {
        lightingTimer_->stop();
        return;
    }
    // The window starts from the active profile, whichever one was shown last.
    SelectProfile(activeProfile());
    (void)SendModelCommand(p::cmd::ReadSettings);
    // The live lighting is only drawn on a visible window; hidden in the tray the program
    // stays idle instead of waking every 50 ms.
    if (state == WindowState::Shown)
        lightingTimer_->start();
    else
        lightingTimer_->stop();
}

void TClassDevice7341::DiscardChanges(DiscardReason reason) {
    if (AfterSequence([this, reason] { DiscardChanges(reason); })) return;
    const SequenceScope sequence(*this);
    lightingTimer_->stop();
    // Negative values mean that no repeat has been kept yet, so there is nothing to restore.
    // Persist is false because the session alone has moved away from the kept values.
    if (restoreDelay_ >= 0 && restoreSpeed_ >= 0) ApplyRepeat(restoreDelay_, restoreSpeed_, false);
    if (reason == DiscardReason::Cancel) {
        // Profiles are reloaded before the selection so that the pages refresh with the reloaded
        // content. The selection is quiet because RevertPreview below deals with the keyboard, and
        // a new preview would work against it.
        LoadProfiles(-1);
        SelectProfileQuietly(activeProfile());
        if (pageSet()) pageSet()->ClearKeySelection();
    }
    RevertPreview(reason);
}

void TClassDevice7341::ApplyChanges(ApplyReason reason) {
    if (AfterSequence([this, reason] { ApplyChanges(reason); })) return;
    TClassDevice::ApplyChanges(reason);
    // Activate makes the shown profile the active one before it is written.
    Store(StoreMode::Activate);
}

void TClassDevice7341::ResetProfile() {
    if (AfterSequence([this] { ResetProfile(); })) return;
    const SequenceScope sequence(*this);
    if (pageSet()) pageSet()->ClearKeySelection();
    MakeDefaultProfile(shownProfile());
    // Saving must come before FactoryReset: its ReadAll loads the active profile again, which
    // would bring back the old content in place of the defaults.
    SaveProfiles(shownProfile());
    FactoryReset();
    if (pageSet()) pageSet()->RefreshPages(-1);
}

bool TClassDevice7341::BuildPages(const std::string& skinFolder, int left, int top) {
    LoadProfiles(-1);
    PageSet* pages = createPageSet();
    if (pages == nullptr) return true;  // no windows to build
    const int made = pages->Build(skinFolder, left, top);
    // One bit per page: four pages give 15, and a result of 13 means page 1 was not built, so the
    // build counts as failed. A negative result fails too.
    const int all = (1 << PageTable().size()) - 1;
    return made >= 0 && (made & all) == all;
}

// The index is returned unchanged; what matters is that the key selection ends and the lighting
// timer runs.
int TClassDevice7341::MapPageIndex(int n) {
    if (pageSet()) pageSet()->ClearKeySelection();
    // The timer itself waits while the window is hidden or covered; hidden in the tray it
    // is not started at all.
    if (host().mainWindowVisible()) lightingTimer_->start();
    return n;
}

void TClassDevice7341::PageSelected(int n) {
    if (pageSet()) pageSet()->PageSelected(n);
}

void TClassDevice7341::LanguageChanged() {
    if (pageSet()) pageSet()->LanguageChanged();
}

void TClassDevice7341::WindowMoved() {
    // Only a timer that is already enabled is started again, so moving the window does not switch
    // on lighting that was stopped.
    if (lightingTimer_->enabled()) lightingTimer_->start();
}

void TClassDevice7341::onSendTimer() {
    // Stopped before the call, because Preview may start the timer again to retry; stopping it
    // afterwards would cancel that retry. onRereadTimer keeps the same order for Reread.
    sendTimer_->stop();
    Preview(PreviewPart::Pending);
}

void TClassDevice7341::onRereadTimer() {
    rereadTimer_->stop();
    Reread();
}

void TClassDevice7341::onLightingTimer() {
    // Repeating timer: when it may not refresh now it simply comes back in 50 ms.
    if (loop().terminating() || firmwareUpdate().running() || busy() || InsideWait() ||
        !pageSet() || !pageSet()->LightingAllowed())
        return;
    RefreshLiveLighting();
}

}  // namespace device
