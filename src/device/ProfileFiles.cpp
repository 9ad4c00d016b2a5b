// The five profile files and config_M412.ini.
#include <cstdio>
#include <filesystem>
#include <string>

#include "device/Keyboard7341.h"
#include "lang/TextIds.h"
#include "util/Files.h"
#include "util/IniFile.h"
#include "util/Text.h"

namespace device {

namespace {

// Reads into a local buffer first, so on failure `into` keeps what it held.
bool ReadProfile(const std::string& path, ProfileRecord& into, util::ReadStatus* status = nullptr,
                 int* error = nullptr) {
    std::array<uint8_t, kProfileSize> bytes{};
    if (!util::ReadCheckedFile(path, bytes.data(), bytes.size(), kProfileChecksumStart, status,
                               error))
        return false;
    into.fromBytes(bytes);
    return true;
}

// Takes the profile by plain reference because its checksum field is renewed. That comes before
// toBytes, which serialises the checksum along with the rest.
bool WriteProfile(const std::string& path, ProfileRecord& profile) {
    profile.refreshChecksum();
    std::array<uint8_t, kProfileSize> bytes{};
    profile.toBytes(bytes);
    return util::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// Brings a path to one comparable spelling. weakly_canonical also accepts a path whose end does
// not exist yet; if it fails, the absolute path is tidied by its text alone, and if even that path
// cannot be had, the input comes back as it was.
std::string Normalised(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : canonical).string();
}

}  // namespace

// Profile 0 lives in "Default1" plus the model's extension. An index outside 0 to 4 gives the
// folder alone, so check n before using the answer as a file.
std::string TClassDevice7341::ProfileFilePath(int n) const {
    const std::string folder = host().configPath();
    if (n < 0 || n >= kProfileCount) return folder;
    return folder + "Default" + std::to_string(n + 1) + ProfileFileExtension();
}

// Loads profile n, or all five for -1. Whichever was loaded, the program links, the keyboard
// mirror and the key repeat values to restore are then taken from memory again, the last two from
// the active profile.
void TClassDevice7341::LoadProfiles(int n) {
    if (n < -1 || n >= kProfileCount) return;
    for (int p = 0; p < kProfileCount; ++p) {
        if (n != -1 && n != p) continue;
        const auto at = static_cast<size_t>(p);
        const std::string path = ProfileFilePath(p);
        util::ReadStatus status = util::ReadStatus::Ok;
        int error = 0;
        // Cleared at each attempt, so a file that has become readable again can be saved again.
        unreadableProfiles_[at] = false;
        if (ReadProfile(path, profiles_[at], &status, &error)) continue;
        // The failed read left the old record in place; it must not pass for the contents of this
        // file.
        MakeDefaultProfile(p);
        // A folder in its place is never replaced (nothing of the user's is removed): like a
        // file that cannot be read, it is left alone.
        std::error_code ignored;
        const bool folder =
            status == util::ReadStatus::NotRegular && std::filesystem::is_directory(path, ignored);
        if (status == util::ReadStatus::Unreadable || folder) {
            // It exists but cannot be read: defaults in memory, the file stays as it is.
            unreadableProfiles_[at] = true;
            // Tells the user once per profile: the flag outlasts this call, so loading again stays
            // quiet.
            if (!reportedProfiles_[at]) {
                if (folder) {
                    // A folder is said in the user's language; it stays as it is.
                    std::u16string told = host().getText(text::ProfileUnreadable);
                    const std::u16string quoted = u"\"" + util::Utf8ToUtf16(path) + u"\"";
                    if (const size_t at1 = told.find(u"%1"); at1 != std::u16string::npos)
                        told.replace(at1, 2, quoted);
                    else
                        told += u" " + quoted;
                    host().showMessage(told, GetModelName());
                } else {
                    ReportFileProblem(util::FileProblemText(path, status, error, true));
                }
            }
            reportedProfiles_[at] = true;
            continue;
        }
        // Missing or damaged: a default profile takes its place, on disk too.
        if (status == util::ReadStatus::NotRegular)
            ReportFileProblem(util::FileProblemText(path, status, error, false));
        // unreadableProfiles_ is false for this profile here, so SaveProfiles does write it.
        SaveProfiles(p);
    }
    // Needed even after SaveProfiles has synced: that may have happened before later profiles were
    // loaded.
    SyncProgramLinks();
    const ProfileRecord& active = profiles_[static_cast<size_t>(activeProfile())];
    keyboardMirror_.loadFrom(active);
    restoreDelay_ = active.repeatDelay;
    restoreSpeed_ = active.repeatSpeed;
}

// Saves profile n, or all five for -1; other values do nothing.
void TClassDevice7341::SaveProfiles(int n) {
    if (n < -1 || n >= kProfileCount) return;
    std::error_code ignored;
    std::filesystem::create_directories(host().configPath(), ignored);
    for (int p = 0; p < kProfileCount; ++p) {
        if (n != -1 && n != p) continue;
        const std::string path = ProfileFilePath(p);
        if (unreadableProfiles_[static_cast<size_t>(p)]) {
            // What could not be read is never replaced; the user hears why it was not saved.
            // A folder was told once at load, and that it stays: no word at every save.
            std::error_code folderError;
            if (!std::filesystem::is_directory(path, folderError))
                ReportFileProblem("\"" + path +
                                  "\" was not saved: it could not be read when the program "
                                  "started, and it is left as it is.");
            continue;
        }
        (void)WriteProfile(path, profiles_[static_cast<size_t>(p)]);  // silent
    }
    SyncProgramLinks();
}

void TClassDevice7341::ReportFileProblem(const std::string& text) {
    host().showMessage(util::Utf8ToUtf16(text), GetModelName());
}

void TClassDevice7341::SaveActiveState() {
    util::IniFile ini(host().configPath() + "config_M412.ini");
    util::WriteIniNumber(ini, "Setting", "ActiveProfile", activeProfile(), false);
    util::WriteIniNumber(ini, "Setting", "ActivePage", activePage(), false);
}

// -1 means the profile now shown. The choice is stored at once, so it does not depend on an
// orderly exit.
void TClassDevice7341::SetActiveProfile(int n) {
    if (n == -1) n = shownProfile();
    if (n < 0 || n >= kProfileCount) return;
    setActiveProfileIndex(n);
    SaveActiveState();
}

bool TClassDevice7341::WriteProfileFile(int n, const std::string& path) {
    ProfileRecord* profile = profileAt(n);
    return profile != nullptr && WriteProfile(path, *profile);
}

// Replaces the whole record, name and program link included, hence the sync. The scratch record
// keeps a damaged file from touching the profile. Only memory changes here: the profile's own file
// stays old until it is saved.
bool TClassDevice7341::ReadProfileFile(int n, const std::string& path) {
    ProfileRecord* profile = profileAt(n);
    ProfileRecord scratch;
    if (profile == nullptr || !ReadProfile(path, scratch)) return false;
    *profile = scratch;
    SyncProgramLinks();
    return true;
}

// False when the path names one of the five profile files, however it is spelled: "x/../Default1"
// and "Default1" in the same folder compare equal.
bool TClassDevice7341::IsForeignProfilePath(const std::string& path) const {
    const std::string wanted = Normalised(path);
    for (int p = 0; p < kProfileCount; ++p)
        if (Normalised(ProfileFilePath(p)) == wanted) return false;
    return true;
}

// Only an import changes what the pages show, so only a successful import refreshes them.
bool TClassDevice7341::TransferProfileFile(ProfileTransfer direction, int profile,
                                           const std::string& path) {
    if (direction == ProfileTransfer::Export) return WriteProfileFile(profile, path);
    if (!ReadProfileFile(profile, path)) return false;
    if (pageSet()) pageSet()->RefreshPages(-1);
    return true;
}

// A file that is already gone is no error: the results of remove are dropped. The profiles in
// memory stay as they are.
void TClassDevice7341::DeleteStoredData() {
    std::remove((host().configPath() + "config_M412.ini").c_str());
    for (int p = 0; p < kProfileCount; ++p) std::remove(ProfileFilePath(p).c_str());
}

// Puts only the name and program link from memory into the record read from disk, so other unsaved
// changes in memory do not reach the file this way.
bool TClassDevice7341::StoreProfileNamesAndLinks() {
    bool stored = true;
    for (int p = 0; p < kProfileCount; ++p) {
        const auto at = static_cast<size_t>(p);
        if (unreadableProfiles_[at]) continue;  // never written over
        const std::string path = ProfileFilePath(p);
        ProfileRecord onDisk;
        if (!ReadProfile(path, onDisk)) onDisk = profiles_[at];  // missing: all of it, once
        if (onDisk.name == profiles_[at].name && onDisk.programLink == profiles_[at].programLink)
            continue;
        onDisk.name = profiles_[at].name;
        onDisk.programLink = profiles_[at].programLink;
        // WriteProfile stands first in the && so that one failed write does not keep the later
        // profiles from being written.
        stored = WriteProfile(path, onDisk) && stored;
    }
    SyncProgramLinks();
    return stored;
}

// Copies the links of the profiles in memory to the device's link list. The watch is paused
// meanwhile so it does not act on a half-changed list. Link j belongs to profile j, so the list
// must not be longer than profiles_.
void TClassDevice7341::SyncProgramLinks() {
    host().pauseProgramWatch(true);
    for (size_t j = 0; j < programLinks().size(); ++j) setProgramLink(j, profiles_[j].programLink);
    host().pauseProgramWatch(false);
}

}  // namespace device
