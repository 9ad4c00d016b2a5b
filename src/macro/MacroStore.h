#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// Whether reading the store also rebuilds the macro list (the observer hears of it and nothing
// is selected then), or leaves the list as it is.
enum class StoreList { Rebuild, Keep };
// Which macros an operation looks at: all of them, or only the selected one.
enum class MacroScope { All, Selected };

// The user's macros: up to 100 key records kept in "macro.qor", the macro list that mirrors
// them, and the working record that the macro window edits.
class MacroStore {
public:
    explicit MacroStore(std::string configPath);

    // ---- State ----
    // The macros in use are the first count() slots.
    [[nodiscard]] uint16_t count() const { return count_; }
    // Slot `index` (0 to kMaxMacros - 1); slots from count() on hold nothing of use.
    [[nodiscard]] const KeyRecord& record(int index) const {
        return records_[static_cast<size_t>(index)];
    }
    // The record on screen: the macro window edits it, the edits below store it in a slot.
    [[nodiscard]] KeyRecord& working() { return working_; }
    [[nodiscard]] const KeyRecord& working() const { return working_; }

    [[nodiscard]] const std::vector<std::u16string>& listItems() const { return list_; }
    [[nodiscard]] int selected() const { return selected_; }
    void select(int index);
    void setObserver(MacroListObserver* observer) { observer_ = observer; }
    [[nodiscard]] std::string storePath() const { return configPath_ + "macro.qor"; }

    // ---- The store file ----
    // Reads "macro.qor"; a missing or damaged file is replaced by an empty valid store at once.
    // One that exists but cannot be read is left alone (the store starts empty in memory and
    // is not written while that lasts); the user is told through the problem handler and
    // stderr. True when the file was valid.
    bool LoadMacroStore(StoreList list);
    // Writes the whole store (silently nothing when the file cannot be written).
    bool SaveMacroStore();
    // Shows a problem with the store file to the user (the message window); may be empty.
    void setFileProblemHandler(std::function<void(const std::string& text)> handler) {
        onFileProblem_ = std::move(handler);
    }

    // ---- Lookups ----
    [[nodiscard]] int FindMacroByName(const std::u16string& name) const;
    [[nodiscard]] int FindMacroByEvents(const KeyRecord& record, int start) const;

    // ---- Edits ----
    // A new macro at the end (the working record starts again from the default one, named
    // `name`); its index, or -1 when the store is full.
    int AddMacro(const std::u16string& name);
    // Appends a macro named `name` with the function of `record`, the list left as it is; its
    // index, or -1 when the store is full.
    int AppendMacroRecord(const std::u16string& name, const KeyRecord& record);
    // Puts the working record into slot `index`; false for a slot not in use.
    bool StoreWorkingRecord(int index);
    // Names the working record and stores it in slot `index`; false for an empty name or a
    // slot not in use.
    bool SetWorkingName(int index, const std::u16string& name);
    // Slot `index` starts over as a new macro: the working record becomes the default one
    // named `name` and is stored there. False for a slot not in use.
    bool RestartMacro(int index, const std::u16string& name);
    // Renames slot `index` (and the working record when it is the selected macro); false for
    // an empty name or a slot not in use.
    bool RenameMacro(int index, const std::u16string& name);
    // Removes slot `index` and its list item; the selection stays at its place in the list.
    void DeleteMacro(int index);
    // Names empty macros New-00001, New-00002, ... (all, or only the selected one). True when
    // any got a name.
    bool NameEmptyMacros(MacroScope scope);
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
    [[nodiscard]] bool used(int index) const { return index >= 0 && index < count_; }
    [[nodiscard]] std::u16string suffixed(const std::u16string& base, int k) const;
    void rebuildList();
    void report(const std::string& text) const;

    std::string configPath_;
    uint16_t count_ = 0;
    std::array<KeyRecord, kMaxMacros> records_{};
    KeyRecord working_ = DefaultKeyRecord();
    std::function<void(const std::string& text)> onFileProblem_;
    std::vector<std::u16string> list_;
    int selected_ = -1;
    MacroListObserver* observer_ = nullptr;
    bool unreadable_ = false;  // the store file exists but could not be read
    bool reported_ = false;
};

}  // namespace macro
