/*
 * Holds the macros in memory and moves them between one checksummed store file, single-macro files
 * and the key records of a keyboard or profile. Adding, copying and importing stage their data in
 * the working record, which is then copied whole into a slot while the list item and the observer
 * follow. The slots in use are the first count_ ones; the list can be shorter after a load that
 * kept it, so slot edits check its size separately. These edits change memory and leave the file
 * to SaveMacroStore, whereas the two adopt methods reload the file first and save what they add.
 */
#include "macro/MacroStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "macro/FunctionTemplates.h"
#include "util/Checksum.h"
#include "util/Files.h"

namespace macro {

namespace {

// Widens char by char, which is enough because the patterns used here give plain ASCII: "New-%05d"
// with 1 becomes New-00001. Text beyond 31 characters would be cut by snprintf.
std::u16string Numbered(const char* pattern, int n) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, n);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

KeyRecord DefaultKeyRecord() {
    KeyRecord record;
    const auto& macroTemplate = FunctionTemplates()[kTemplateMacro].bytes;
    // The copy is not bounds-checked: the template has to fit into the record from kFunctionOffset
    // on.
    std::copy(macroTemplate.begin(), macroTemplate.end(), record.bytes.begin() + kFunctionOffset);
    record.setRepeatCount(1);
    record.setDelayOptions(kRecordDelays | kRecordAfter);
    record.setFixedDelay(20);
    record.setRepeatMode(0);
    return record;
}

// Loads nothing, so the store is empty until LoadMacroStore runs. The path is joined to the file
// name without a separator and has to bring its own: "cfg/" gives "cfg/macro.qor".
MacroStore::MacroStore(std::string configPath) : configPath_(std::move(configPath)) {}

// An index outside the list becomes -1. The observer is told even when the selection stays the
// same, which NameEmptyMacros uses to announce it again; the working record is not touched here.
void MacroStore::select(int index) {
    selected_ = index >= 0 && static_cast<size_t>(index) < list_.size() ? index : -1;
    if (observer_ != nullptr) observer_->selectionChanged(selected_);
}

// Drops the selection without a selectionChanged call: observers have to take listRebuilt as
// meaning that nothing is selected.
void MacroStore::rebuildList() {
    list_.clear();
    for (int i = 0; i < count_; ++i) list_.push_back(records_[static_cast<size_t>(i)].name());
    selected_ = -1;
    if (observer_ != nullptr) observer_->listRebuilt(list_);
}

bool MacroStore::LoadMacroStore(StoreList list) {
    auto image = std::make_unique<std::array<uint8_t, kStoreFileSize>>();
    util::ReadStatus status = util::ReadStatus::Ok;
    int error = 0;
    bool valid = util::ReadCheckedFile(storePath(), image->data(), image->size(),
                                       kStoreChecksumStart, &status, &error);
    // Worked out anew on each load, so a later load that can read the file makes saving possible
    // again.
    unreadable_ = !valid && status == util::ReadStatus::Unreadable;
    const uint16_t stored = ReadU16(image->data());
    // A matching checksum does not bound the count. Without this test a stored 101 would send the
    // loops over the slots in use past the end of records_.
    valid = valid && stored <= kMaxMacros;
    if (valid) {
        count_ = stored;
        // Slots past the count are copied too. Slot i starts at byte 2 + i * 300, after the two
        // count bytes, so slot 1 starts at 302.
        for (size_t i = 0; i < kMaxMacros; ++i)
            std::copy_n(image->data() + 2 + i * kRecordSize, kRecordSize,
                        records_[i].bytes.begin());
        for (int i = 0; i < count_; ++i) records_[static_cast<size_t>(i)].terminateName();
    } else if (unreadable_) {
        // It exists but cannot be read: an empty store in memory, the file stays as it is.
        count_ = 0;
        records_.fill(KeyRecord{});
        // The adopt methods load again for each macro they handle; reported_ keeps that from
        // repeating the same message.
        if (!reported_) report(util::FileProblemText(storePath(), status, error, true));
        reported_ = true;
    } else {
        // A missing or damaged store is replaced at once by an empty one that is valid.
        count_ = 0;
        records_.fill(KeyRecord{});
        if (status == util::ReadStatus::NotRegular)
            report(util::FileProblemText(storePath(), status, error, false));
        (void)SaveMacroStore();
    }
    // With Keep, the list and the selection stay as they were even if the number of macros
    // changed.
    if (list == StoreList::Rebuild) rebuildList();
    return valid;
}

void MacroStore::report(const std::string& text) const {
    std::fprintf(stderr, "vextrion-m412: %s\n", text.c_str());
    if (onFileProblem_) onFileProblem_(text);
}

bool MacroStore::SaveMacroStore() {
    if (unreadable_) {
        // What could not be read is never replaced.
        report("\"" + storePath() +
               "\" was not saved: it could not be read when the program started, and it is "
               "left as it is.");
        return false;
    }
    // A failure to create the directory is ignored here because the write below then fails and its
    // result is returned.
    std::error_code ignored;
    std::filesystem::create_directories(configPath_, ignored);
    auto image = std::make_unique<std::array<uint8_t, kStoreFileSize>>();
    WriteU16(image->data(), count_);
    for (size_t i = 0; i < kMaxMacros; ++i)
        std::copy(records_[i].bytes.begin(), records_[i].bytes.end(),
                  image->data() + 2 + i * kRecordSize);
    // The sum covers the count and the 100 slots, 30002 bytes, and goes into the last two, so it
    // has to be computed after everything else is in place.
    WriteU16(image->data() + kStoreFileSize - 2,
             util::Sum16(kStoreChecksumStart, image->data(), kStoreFileSize - 2));
    return util::WriteFileAtomic(storePath(), image->data(), image->size());
}

// The lowest matching slot wins. An empty name finds the first unnamed macro, which
// ImportMacroFile uses to pick a slot to fill.
int MacroStore::FindMacroByName(const std::u16string& name) const {
    for (int i = 0; i < count_; ++i)
        if (records_[static_cast<size_t>(i)].name() == name) return i;
    return -1;
}

// Compares the event counts and then event by event; names and repeat settings play no part. A
// negative start counts as 0, and a start at or past count_ finds nothing.
int MacroStore::FindMacroByEvents(const KeyRecord& record, int start) const {
    const ConstFunctionView wanted = record.function();
    for (int i = start < 0 ? 0 : start; i < count_; ++i) {
        const ConstFunctionView slot = records_[static_cast<size_t>(i)].function();
        if (slot.rawEventCount() != wanted.rawEventCount()) continue;
        bool same = true;
        for (size_t e = 0; e < wanted.eventCount() && same; ++e)
            same = slot.event(e) == wanted.event(e);
        if (same) return i;
    }
    return -1;
}

int MacroStore::AddMacro(const std::u16string& name) {
    if (list_.size() >= kMaxMacros || count_ >= kMaxMacros) return -1;
    const int index = count_;
    // The item goes at the end of the list: a list not rebuilt since the store was loaded (or
    // since a key's macro was adopted) is shorter than the store.
    const size_t item = list_.size();
    // With 5 macros stored and 3 list items, the new item is number 3 while the slot is 5.
    // StoreWorkingRecord then finds slot 5 beyond the list and leaves the items alone.
    list_.push_back(name);
    if (observer_ != nullptr) observer_->itemAdded(item, name);
    working_ = DefaultKeyRecord();
    // Raised before storing, because StoreWorkingRecord and SetWorkingName refuse an index that is
    // not below count_.
    ++count_;
    const bool stored = name.empty() ? StoreWorkingRecord(index) : SetWorkingName(index, name);
    if (!stored) {
        --count_;
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(item));
        if (observer_ != nullptr) observer_->itemRemoved(item);
        return -1;
    }
    return index;
}

// Takes the bytes from kFunctionOffset on from the given record; the settings before them come
// from the default record. Neither the working record nor the file is touched, so callers save
// afterwards.
int MacroStore::AppendMacroRecord(const std::u16string& name, const KeyRecord& record) {
    if (count_ >= kMaxMacros) return -1;
    KeyRecord& slot = records_[count_];
    slot = DefaultKeyRecord();
    slot.setName(name);
    std::copy(record.bytes.begin() + kFunctionOffset, record.bytes.end(),
              slot.bytes.begin() + kFunctionOffset);
    return count_++;
}

bool MacroStore::StoreWorkingRecord(int index) {
    if (!used(index)) return false;
    const auto i = static_cast<size_t>(index);
    if (i < list_.size()) {
        list_[i] = working_.name();
        if (observer_ != nullptr) observer_->itemChanged(i, list_[i]);
    }
    records_[i] = working_;
    return true;
}

// Both checks come before the change, so a refused call leaves the working record as it was.
bool MacroStore::SetWorkingName(int index, const std::u16string& name) {
    if (!used(index) || name.empty()) return false;
    working_.setName(name);
    return StoreWorkingRecord(index);
}

// Unlike SetWorkingName, this accepts an empty name.
bool MacroStore::RestartMacro(int index, const std::u16string& name) {
    if (!used(index)) return false;
    working_ = DefaultKeyRecord();
    working_.setName(name);
    return StoreWorkingRecord(index);
}

bool MacroStore::RenameMacro(int index, const std::u16string& name) {
    if (!used(index) || name.empty()) return false;
    const auto i = static_cast<size_t>(index);
    records_[i].setName(name);
    if (i < list_.size()) {
        list_[i] = records_[i].name();
        if (observer_ != nullptr) observer_->itemChanged(i, list_[i]);
    }
    // Copies just the 32 name bytes, so edits in the working record that are not stored yet
    // survive the rename.
    if (index == selected_) std::copy_n(records_[i].bytes.begin(), 32, working_.bytes.begin());
    return true;
}

void MacroStore::DeleteMacro(int index) {
    if (!used(index) || static_cast<size_t>(index) >= list_.size()) return;
    const int previous = selected_;
    list_.erase(list_.begin() + index);
    // The observer hears of the removal while the records and count_ are still the old ones; it
    // should not look up slots from this call.
    if (observer_ != nullptr) observer_->itemRemoved(static_cast<size_t>(index));
    for (int i = index; i + 1 < count_; ++i)
        records_[static_cast<size_t>(i)] = records_[static_cast<size_t>(i) + 1];
    --count_;
    // The same position again, kept within the list; nothing selected stays so.
    const int last = static_cast<int>(list_.size()) - 1;
    // It is the position that is kept, not the macro. With three items and item 2 selected,
    // deleting item 0 leaves 1 as the last place, so 1 is selected; with item 1 selected, 1 stays
    // and now shows the former item 2.
    select(list_.empty() || previous < 0 ? -1 : std::min(previous, last));
}

bool MacroStore::NameEmptyMacros(MacroScope scope) {
    std::vector<int> candidates;
    if (scope == MacroScope::All) {
        for (size_t i = 0; i < list_.size(); ++i) candidates.push_back(static_cast<int>(i));
    } else if (selected_ >= 0) {
        candidates.push_back(selected_);
    }
    // Shared by the candidates, so the search goes on from the last number instead of starting
    // over. If New-00001 exists, two empty macros become New-00002 and New-00003.
    int n = 0;
    bool named = false;
    for (int index : candidates) {
        if (!list_[static_cast<size_t>(index)].empty()) continue;
        for (; n < static_cast<int>(kMaxMacros); ++n) {
            const std::u16string name = Numbered("New-%05d", n + 1);
            if (FindMacroByName(name) >= 0) continue;
            named |= RenameMacro(index, name);
            break;
        }
    }
    if (named) select(selected_);
    return named;
}

int MacroStore::CopyMacro() {
    std::u16string name;
    for (int j = 0; j < static_cast<int>(kMaxMacros) && name.empty(); ++j) {
        const std::u16string candidate = Numbered("Copy-%05d", j);
        if (FindMacroByName(candidate) < 0) name = candidate;
    }
    if (name.empty()) return -1;
    // AddMacro resets the working record to the default one, so the content to copy has to be set
    // aside first and put back before SetWorkingName stores it.
    const KeyRecord kept = working_;
    const int index = AddMacro(u"");
    if (index < 0) return -1;
    working_ = kept;
    (void)SetWorkingName(index, name);
    select(index);
    return index;
}

// The suffix counts towards kNameChars and the base gives way: "#12" takes three characters, so a
// longer base is cut to kNameChars - 3. Cutting can make different bases give the same name, so
// callers look up each result.
std::u16string MacroStore::suffixed(const std::u16string& base, int k) const {
    const std::string digits = std::to_string(k);
    std::u16string suffix = u"#";
    suffix.append(digits.begin(), digits.end());
    const size_t room = kNameChars > suffix.size() ? kNameChars - suffix.size() : 0;
    std::u16string name = base.size() + suffix.size() > kNameChars ? base.substr(0, room) : base;
    name += suffix;  // appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "x" + text
    return name;
}

int MacroStore::ImportMacroFile(const std::string& path) {
    std::array<uint8_t, kMacroFileSize> file{};
    if (!util::ReadCheckedFile(path, file.data(), file.size(), kMacroFileChecksumStart)) return -1;
    KeyRecord imported;
    std::copy_n(file.begin(), kRecordSize, imported.bytes.begin());
    imported.terminateName();
    // A valid file of another kind of key function is not a macro.
    if (imported.function().type() != kMacro) return -1;

    const std::u16string base = imported.name();
    std::u16string candidate = base;
    // Tries up to 101 suffixes, one more than there are slots, so that even a full store cannot
    // hold them all.
    for (int k = 1; FindMacroByName(candidate) >= 0 && k <= static_cast<int>(kMaxMacros) + 1; ++k)
        candidate = suffixed(base, k);
    if (FindMacroByName(candidate) >= 0) return -1;

    // Only the function comes from the file: name and editor settings stay what is on screen.
    std::array<uint8_t, kFunctionOffset> onScreen{};
    // Saved before AddMacro, which would overwrite these bytes with the defaults.
    std::copy_n(working_.bytes.begin(), kFunctionOffset, onScreen.begin());
    // An unnamed macro is filled in preference to adding one, so an import can succeed in a full
    // store.
    int slot = FindMacroByName(u"");
    if (slot < 0) slot = AddMacro(candidate);
    if (slot < 0) return -1;

    working_ = imported;
    std::copy(onScreen.begin(), onScreen.end(), working_.bytes.begin());
    // A file without a name still lands; the empty name is given a New-number below.
    if (!SetWorkingName(slot, candidate)) {
        working_.setName(candidate);
        (void)StoreWorkingRecord(slot);
    }
    (void)NameEmptyMacros(MacroScope::All);
    select(slot);
    return slot;
}

// Looks at the working record, not at the selected slot, so edits on screen count even before they
// are stored.
bool MacroStore::CanExport() const {
    return !list_.empty() && selected_ >= 0 && working_.function().eventCount() > 0 &&
           !working_.name().empty();
}

bool MacroStore::ExportMacroFile(const std::string& path) const {
    if (!CanExport()) return false;
    std::array<uint8_t, kMacroFileSize> file{};
    std::copy(working_.bytes.begin(), working_.bytes.end(), file.begin());
    WriteU16(file.data() + kRecordSize,
             util::Sum16(kMacroFileChecksumStart, file.data(), kRecordSize));
    return util::WriteFileAtomic(path, file.data(), file.size());
}

// Reloads the store, so changes in memory that were not saved are lost; save before calling. A
// record without events returns before that.
void MacroStore::AdoptMacroByEvents(KeyRecord& record) {
    FunctionView function = record.function();
    if (function.rawEventCount() == 0) return;
    // Copied before the leading bytes are cleared below.
    const KeyRecord received = record;
    LoadMacroStore(StoreList::Keep);

    std::fill_n(record.bytes.begin(), 41, uint8_t{0});
    record.setDelayOptions(kRecordDelays | kRecordAfter);
    record.setFixedDelay(20);
    record.setRepeatCount(function.parameter() != 0 ? function.parameter() : 1);
    // Parameter 5 gives count 5 and mode 0; parameter 0 gives count 1 and mode 2.
    // Repeat-until-pressed gives mode 1 whatever the parameter is.
    record.setRepeatMode(function.repeatUntilPressed() ? 1 : function.parameter() != 0 ? 0 : 2);

    const int found = FindMacroByEvents(record, 0);
    if (found >= 0) {
        std::copy_n(records_[static_cast<size_t>(found)].bytes.begin(), 32, record.bytes.begin());
    } else {
        for (int j = 0; j < static_cast<int>(kMaxMacros); ++j) {
            const std::u16string name = Numbered("[%05d]", j);
            if (FindMacroByName(name) >= 0) continue;
            // In a full store this returns -1 and the record keeps its cleared name bytes.
            const int added = AppendMacroRecord(name, received);
            if (added >= 0) {
                (void)SaveMacroStore();
                std::copy_n(records_[static_cast<size_t>(added)].bytes.begin(), 32,
                            record.bytes.begin());
            }
            break;
        }
    }
    // Sent whether the macro was found or added, unlike in AdoptMacroByName, which sends it after
    // adding one.
    if (observer_ != nullptr) observer_->storeChanged();
}

void MacroStore::AdoptMacroByName(KeyRecord& record) {
    if (record.function().rawEventCount() == 0) return;
    LoadMacroStore(StoreList::Keep);
    record.terminateName();
    const std::u16string name = record.name();

    bool needNew = false;
    std::u16string newName = name;
    const int a = FindMacroByName(name);
    if (a < 0) {
        needNew = true;
    } else {
        // The search starts at the holder of the name, so b equals a when that macro has the same
        // events, and is otherwise a later slot or -1.
        const int b = FindMacroByEvents(record, a);
        if (b == a) return;  // already there
        for (int k = 1; k <= static_cast<int>(kMaxMacros); ++k) {
            const std::u16string candidate = suffixed(name, k);
            const int holder = FindMacroByName(candidate);
            if (holder < 0) {
                needNew = true;
                newName = candidate;
                break;
            }
            // The macro with these events already has a suffixed name. If slot 0 is "Fire" with
            // other events and slot 1 is "Fire#1" with these, k = 1 stops here and the record
            // takes the name "Fire#1".
            if (holder == b) break;
        }
        if (!needNew && b >= 0)
            std::copy_n(records_[static_cast<size_t>(b)].bytes.begin(), 32, record.bytes.begin());
    }
    if (!needNew) return;

    const int added = AppendMacroRecord(newName, record);
    if (added < 0) return;
    KeyRecord& slot = records_[static_cast<size_t>(added)];
    // The order matters: the record first takes the new name from the slot, then its whole leading
    // part goes back, so that the slot gets the profile's editor settings. The other way round,
    // the slot would get the old name.
    std::copy_n(slot.bytes.begin(), 32, record.bytes.begin());
    std::copy_n(record.bytes.begin(), kFunctionOffset, slot.bytes.begin());
    (void)SaveMacroStore();
    if (observer_ != nullptr) observer_->storeChanged();
}

}  // namespace macro
