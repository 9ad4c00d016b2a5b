// What must hold after a fault: the configuration folder holds only valid files, read with the
// program's own loaders; keyboard, model and profile file agree.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "FaultSession.h"
#include "device/LightSyncRecord.h"
#include "macro/MacroStore.h"
#include "protocol/Protocol.h"
#include "util/IniFile.h"

namespace {

namespace checks {

inline bool IsProfileName(const std::string& name) {
    return name.size() == 13 && name.starts_with("Default") && name.ends_with(".M412") &&
           name[7] >= '1' && name[7] <= '5';
}

inline bool IsOwnName(const std::string& name) {
    static const std::array<std::string, 5> others = {"config_main.ini", "config_M412.ini",
                                                      "macro.qor", "lightSyncData.bin",
                                                      "customDefineColor.txt"};
    return IsProfileName(name) || std::find(others.begin(), others.end(), name) != others.end();
}

// "NAME.XXXXXX" beside one of the program's files: a write cut short by a crash.
inline bool IsTemporaryName(const std::string& name) {
    return name.size() > 7 && name[name.size() - 7] == '.' &&
           IsOwnName(name.substr(0, name.size() - 7));
}

// Empty when every file in `folder` is one of the program's and valid (and all five profile
// files are there); else what is wrong. Temporaries of cut writes are allowed when asked for
// (the next start removes them).
inline std::string FolderProblem(const std::string& folder, bool temporariesAllowed = false) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsOwnName(name)) continue;
        if (temporariesAllowed && IsTemporaryName(name)) continue;
        return "stray file " + name;
    }
    if (error) return "folder not readable: " + error.message();
    for (int n = 1; n <= 5; ++n) {
        std::array<uint8_t, device::kProfileSize> bytes{};
        const std::string name = "Default" + std::to_string(n) + ".M412";
        if (!util::ReadCheckedFile(folder + name, bytes.data(), bytes.size(),
                                   device::kProfileChecksumStart))
            return name + " is missing or not valid";
    }
    if (fs::exists(folder + "macro.qor")) {
        std::array<uint8_t, macro::kStoreFileSize> bytes{};
        if (!util::ReadCheckedFile(folder + "macro.qor", bytes.data(), bytes.size(),
                                   macro::kStoreChecksumStart))
            return "macro.qor is not valid";
    }
    if (fs::exists(folder + "lightSyncData.bin")) {
        device::LightSyncRecord record;
        if (!device::ReadLightSyncFile(folder + "lightSyncData.bin", record))
            return "lightSyncData.bin is not valid";
    }
    if (fs::exists(folder + "config_M412.ini")) {
        const util::IniFile ini(folder + "config_M412.ini");
        const int profile = util::ReadIniNumber(ini, "Setting", "ActiveProfile", 0, false);
        const int page = util::ReadIniNumber(ini, "Setting", "ActivePage", 0, false);
        if (profile < 0 || profile > 4 || page < 0 || page > 3)
            return "config_M412.ini holds no valid profile and page";
    }
    if (fs::exists(folder + "config_main.ini") &&
        util::IniFile(folder + "config_main.ini").sections().empty())
        return "config_main.ini holds nothing";
    return {};
}

// Empty when the keyboard holds what the active profile's file holds, and the model (its
// profile, its mirror of the keyboard and what it shows) holds the same; else what differs.
inline std::string Disagreement(Session& s) {
    namespace p = protocol;
    const device::TClassDevice7341* model = s.Model();
    if (model == nullptr) return "no keyboard model";
    const int active = model->activeProfile();
    std::array<uint8_t, device::kProfileSize> file{};
    if (!util::ReadCheckedFile(model->ProfileFilePath(active), file.data(), file.size(),
                               device::kProfileChecksumStart))
        return "the active profile's file is not valid";
    device::ProfileRecord stored;
    stored.fromBytes(file);
    device::KeyboardMirror expected;
    expected.loadFrom(stored);
    const auto same = [](const uint8_t* a, const uint8_t* b, size_t n) {
        return std::equal(a, a + n, b);
    };
    sim::SimKeyboard& kb = *s.keyboard;
    if (!same(kb.memory(p::kSettingsAddress, 24), expected.settings.data(), 24))
        return "keyboard settings differ from the profile file";
    if (!same(kb.memory(p::kColourMapAddress, 74), expected.colourMap.data(), 74))
        return "keyboard colour map differs from the profile file";
    if (!same(kb.memory(p::kKeyAreaAddress, 1024), expected.keyArea.data(), 1024))
        return "keyboard key area differs from the profile file";
    if (kb.previewing()) return "the keyboard still shows a preview";
    const auto bytesOf = [](device::ProfileRecord record) {
        record.refreshChecksum();
        std::array<uint8_t, device::kProfileSize> out{};
        record.toBytes(out);
        return out;
    };
    if (bytesOf(model->profiles()[static_cast<size_t>(active)]) != file)
        return "the model's active profile differs from its file";
    if (model->shownProfile() == active && bytesOf(model->shown()) != file)
        return "the shown profile differs from its file";
    if (!same(model->keyboardMirror().settings.data(), expected.settings.data(), 24) ||
        !same(model->keyboardMirror().colourMap.data(), expected.colourMap.data(), 74) ||
        model->keyboardMirror().keyArea != expected.keyArea)
        return "the model's mirror differs from the profile file";
    return {};
}

}  // namespace checks

}  // namespace
