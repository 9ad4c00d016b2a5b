#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "macro/KeyRecord.h"

namespace macro {

constexpr size_t kMaxMacros = 100;
constexpr size_t kStoreFileSize = 2 + kMaxMacros * kRecordSize + 2;  // 30004
constexpr size_t kMacroFileSize = kRecordSize + 2;                   // 302
constexpr uint16_t kStoreChecksumStart = 0xDBDB;
constexpr uint16_t kMacroFileChecksumStart = 0x9999;

// The record every new macro starts from: the macro template, one play, delays recorded as
// measured, recording after the selection, fixed delay 20 ms, repeat a counted number of times.
[[nodiscard]] KeyRecord DefaultKeyRecord();

// Receives every change of the macro list, so a list box can mirror it item by item.
class MacroListObserver {
public:
    virtual ~MacroListObserver() = default;
    virtual void listRebuilt(const std::vector<std::u16string>& items) = 0;
    virtual void itemAdded(size_t index, const std::u16string& name) = 0;
    virtual void itemChanged(size_t index, const std::u16string& name) = 0;
    virtual void itemRemoved(size_t index) = 0;
    virtual void selectionChanged(int index) = 0;
    // The store on disk changed under an open macro window (an adopt added a macro).
    virtual void storeChanged() {}
};

// The user's macros: up to 100 key records kept in "macro.qor", the macro list that mirrors
// them, and the working record that the macro window edits.
class MacroStore {
public:
    explicit MacroStore(std::string configPath);

    // ---- State ----
    uint16_t count = 0;
    std::array<KeyRecord, kMaxMacros> records{};
    KeyRecord working = DefaultKeyRecord();  // the record on screen
    std::u16string nameEdit;                 // the macro-name edit

    [[nodiscard]] const std::vector<std::u16string>& listItems() const { return list_; }
    [[nodiscard]] int selected() const { return selected_; }
    void select(int index);
    void setObserver(MacroListObserver* observer) { observer_ = observer; }
    [[nodiscard]] std::string storePath() const { return configPath_ + "macro.qor"; }

    // ---- The store file ----
    // Reads "macro.qor"; a missing or damaged file is replaced by an empty valid store at once.
    // One that exists but cannot be read is left alone (the store starts empty in memory and
    // is not written while that lasts); the user is told through onFileProblem and stderr.
    // True when the file was valid.
    bool LoadMacroStore(bool rebuildList);
    // Writes the whole store (silently nothing when the file cannot be written).
    bool SaveMacroStore();
    // Shows a problem with the store file to the user (the message window); may be empty.
    std::function<void(const std::string& text)> onFileProblem;

    // ---- Lookups ----
    [[nodiscard]] int FindMacroByName(const std::u16string& name) const;
    [[nodiscard]] int FindMacroByEvents(const KeyRecord& record, int start) const;

    // ---- Edits ----
    int AddMacro(const std::u16string& name);
    int AppendMacroRecord(const std::u16string& name, const KeyRecord& record);
    bool StoreWorkingRecord(int index);
    bool SetWorkingName(int index, const std::u16string& name);
    bool RenameMacro(int index, const std::u16string& name, bool alsoWorking);
    void DeleteMacro(int index);
    // Names empty macros New-00001, New-00002, ... (all, or only the selected one). True when
    // any got a name.
    bool NameEmptyMacros(bool all);
    // Adds a copy of the working record named Copy-00000, Copy-00001, ...; the new index or -1.
    int CopyMacro();

    // ---- Files of single macros ----
    // Adds the macro of a ".macro" file under a free name; the new index, or -1 when the file
    // is not a valid macro file or the store is full.
    int ImportMacroFile(const std::string& path);
    // Writes the working record as a ".macro" file.
    bool ExportMacroFile(const std::string& path) const;
    [[nodiscard]] bool CanExport() const;

    // ---- Keys that carry macros ----
    // A key's macro as read from the keyboard: named after the stored macro with the same
    // events, or added under the first free "[00000]" name.
    void AdoptMacroByEvents(KeyRecord& record);
    // A key's macro from a profile file, carrying its name: matched by name and events, else
    // added under its name (or "name#k").
    void AdoptMacroByName(KeyRecord& record);

private:
    [[nodiscard]] bool used(int index) const { return index >= 0 && index < count; }
    [[nodiscard]] std::u16string suffixed(const std::u16string& base, int k) const;
    void rebuildList();
    void report(const std::string& text) const;

    std::string configPath_;
    std::vector<std::u16string> list_;
    int selected_ = -1;
    MacroListObserver* observer_ = nullptr;
    bool unreadable_ = false;  // the store file exists but could not be read
    bool reported_ = false;
};

}  // namespace macro
