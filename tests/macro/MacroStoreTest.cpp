// The macro store, its files and naming rules, against real files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "macro/MacroStore.h"
#include "util/Checksum.h"

namespace {

using macro::KeyRecord;
using macro::MacroStore;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into the bytes.
std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncating matters where a test writes several images to the same path: a shorter one must not
// keep the tail of a longer one. The stream closes on return, so the file is complete before the
// store reads it.
void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A store image of `count` with `names`, checksum right unless told otherwise.
std::vector<uint8_t> StoreImage(uint16_t count, const std::vector<std::u16string>& names,
                                bool goodChecksum = true) {
    // The image is a two-byte count, room for 100 records of 300 bytes and a two-byte checksum,
    // 30004 bytes in all. Record i starts at 2 + i * 300, so the second one is at 302. The count
    // is written as given and not compared with the names, which lets a test ask for a count that
    // is out of range under a checksum that is right.
    std::vector<uint8_t> image(macro::kStoreFileSize, 0);
    macro::WriteU16(image.data(), count);
    for (size_t i = 0; i < names.size(); ++i) {
        KeyRecord r = macro::DefaultKeyRecord();
        r.setName(names[i]);
        // Each record gets a different first event, 0x0004, 0x0005 and so on, so no two of them
        // are the same macro.
        r.function().setEvent(0, static_cast<uint16_t>(0x0004 + i));
        r.function().setEventCount(1);
        std::copy(r.bytes.begin(), r.bytes.end(), image.begin() + 2 + static_cast<long>(i) * 300);
    }
    // The sum starts at 0xDBDB and covers everything except its own two bytes, so it has to be
    // worked out after the count and the records are in place.
    uint16_t sum = util::Sum16(0xDBDB, image.data(), image.size() - 2);
    if (!goodChecksum) sum ^= 1;
    macro::WriteU16(image.data() + image.size() - 2, sum);
    return image;
}

// The repeat count goes into the function's parameter, where a key's own record carries it. The
// record keeps its default name, so tests that look at names set one afterwards.
KeyRecord MacroWithEvents(std::vector<uint16_t> words, uint8_t repeat = 1) {
    KeyRecord r = macro::DefaultKeyRecord();
    for (size_t i = 0; i < words.size(); ++i) r.function().setEvent(i, words[i]);
    r.function().setEventCount(words.size());
    r.function().setParameter(repeat);
    return r;
}

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("m412-macro-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since TearDown did not get to run then.
        // The store is made last, on a folder that exists and is empty.
        fs::remove_all(folder);
        fs::create_directories(folder);
        store = std::make_unique<MacroStore>(folder.string() + "/");
    }
    void TearDown() override { fs::remove_all(folder); }
    // Has to be the same name the store itself uses in its folder, because tests both plant files
    // here and read back what the store wrote.
    fs::path file() const { return folder / "macro.qor"; }
    int add(const std::u16string& name) {
        const int i = store->AddMacro(name);
        return i;
    }

    fs::path folder;
    std::unique_ptr<MacroStore> store;
};

// Each image is wrong in one way: no file, a count above 100, one byte too short, one byte too
// long, or a checksum off by one bit. Loading reports false for each of them, but leaves a usable
// empty store in memory and on disk, so the second load succeeds.
TEST_F(Store, BadStoreFilesAreReplacedByAnEmptyValidStore) {
    const struct {
        const char* what;
        std::vector<uint8_t> image;
    } cases[] = {
        {"missing", {}},
        {"count 101", StoreImage(101, {})},
        {"short", std::vector<uint8_t>(30003, 0)},
        {"long",
         [] {
             auto i = StoreImage(0, {});
             i.push_back(0);
             return i;
         }()},
        {"checksum", StoreImage(1, {u"A"}, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file());
        // An empty image stands for the missing file: nothing is written after the old file is
        // removed.
        if (!c.image.empty()) WriteAll(file(), c.image);
        EXPECT_FALSE(store->LoadMacroStore(macro::StoreList::Rebuild));
        EXPECT_EQ(store->count(), 0);
        EXPECT_TRUE(store->listItems().empty());
        const auto written = ReadAll(file());
        ASSERT_EQ(written.size(), 30004u);
        // In an empty store all the summed bytes are 0, so the checksum is just its starting
        // value.
        EXPECT_EQ(macro::ReadU16(written.data() + 30002), 0xDBDB);
        EXPECT_TRUE(store->LoadMacroStore(macro::StoreList::Keep));  // now valid
    }
}

// The first name has exactly 15 characters and stays whole; the second has 16 and loses its last
// one. The cut applies to the record as well as the list, so it is still there after saving and
// loading again.
TEST_F(Store, ValidStoreLoadsWithNamesCutTo15Characters) {
    WriteAll(file(), StoreImage(2, {u"Fifteen-chars-x", u"Sixteen-chars-xY"}));
    ASSERT_TRUE(store->LoadMacroStore(macro::StoreList::Rebuild));
    EXPECT_EQ(store->count(), 2);
    EXPECT_EQ(store->listItems(),
              (std::vector<std::u16string>{u"Fifteen-chars-x", u"Sixteen-chars-x"}));
    // Saving gives back a file that loads the same.
    ASSERT_TRUE(store->SaveMacroStore());
    MacroStore again(folder.string() + "/");
    ASSERT_TRUE(again.LoadMacroStore(macro::StoreList::Keep));
    EXPECT_EQ(again.record(1).name(), u"Sixteen-chars-x");
}

TEST_F(Store, NewAndCopyNames) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"New-00001");
    add(u"");
    add(u"");
    // New-00001 is taken by a macro that was named by hand, so the two empty ones get the next
    // free numbers. The list and the records must change together.
    EXPECT_TRUE(store->NameEmptyMacros(macro::MacroScope::All));
    EXPECT_EQ(store->listItems(),
              (std::vector<std::u16string>{u"New-00001", u"New-00002", u"New-00003"}));
    EXPECT_EQ(store->record(2).name(), u"New-00003");

    store->working() = MacroWithEvents({0x0004, 0x4004});
    // CopyMacro adds the working record as a new macro and selects it. Copy names count from
    // 00000, while New names count from 00001.
    ASSERT_EQ(store->CopyMacro(), 3);
    ASSERT_EQ(store->CopyMacro(), 4);
    EXPECT_EQ(store->record(3).name(), u"Copy-00000");
    EXPECT_EQ(store->record(4).name(), u"Copy-00001");
    EXPECT_EQ(store->record(4).function().event(1), 0x4004);  // the copy keeps the events
    EXPECT_EQ(store->selected(), 4);
}

TEST_F(Store, NamingTheSelectedMacroNamesTheRecordOnScreenToo) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"");
    add(u"");
    store->select(1);
    // Only slot 1 is selected, so slot 0 stays without a name. The result tells whether something
    // was named, which is why the same call gives false the second time.
    EXPECT_TRUE(store->NameEmptyMacros(macro::MacroScope::Selected));
    EXPECT_EQ(store->listItems(), (std::vector<std::u16string>{u"", u"New-00001"}));
    EXPECT_EQ(store->working().name(), u"New-00001");
    EXPECT_FALSE(store->NameEmptyMacros(macro::MacroScope::Selected));  // named already
    // The others are named in the store only: the record on screen is the selected one.
    EXPECT_TRUE(store->NameEmptyMacros(macro::MacroScope::All));
    // The number comes from the names in use, not from the slot: slot 1 already has New-00001, so
    // slot 0 gets New-00002.
    EXPECT_EQ(store->record(0).name(), u"New-00002");
    EXPECT_EQ(store->working().name(), u"New-00001");
}

TEST_F(Store, ARestartedSlotHoldsANewMacro) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"a");
    store->working() = MacroWithEvents({0x0004, 0x4004});
    store->working().setFixedDelay(99);
    ASSERT_TRUE(store->StoreWorkingRecord(0));
    // Restarting must clear the events and the fixed delay of 99 as well as the name, both in the
    // slot and in the working record, so each is compared whole with a new default record.
    ASSERT_TRUE(store->RestartMacro(0, u"b"));
    KeyRecord fresh = macro::DefaultKeyRecord();
    fresh.setName(u"b");
    EXPECT_EQ(store->record(0), fresh);
    EXPECT_EQ(store->working(), fresh);
    EXPECT_EQ(store->listItems(), (std::vector<std::u16string>{u"b"}));
    // Only slot 0 is in use. Restarting a slot beyond the count is refused and must not make a
    // macro there.
    EXPECT_FALSE(store->RestartMacro(1, u"c"));  // not in use
    EXPECT_EQ(store->count(), 1);
}

TEST_F(Store, FullStoreRefusesMore) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    // The names repeat after 26, so slots 0 and 26 are both "mA". AddMacro takes duplicate names,
    // and each call must return the next index up to 99.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(add(u"m" + std::u16string(1, u'A' + i % 26)), i);
    EXPECT_EQ(add(u"one more"), -1);
    // Every way of adding a macro has to respect the limit of 100: AddMacro, AppendMacroRecord and
    // CopyMacro each return -1 and leave the count alone.
    EXPECT_EQ(store->AppendMacroRecord(u"x", KeyRecord{}), -1);
    EXPECT_EQ(store->CopyMacro(), -1);
    EXPECT_EQ(store->count(), 100);
}

TEST_F(Store, DeleteKeepsTheSelectionInRange) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    for (const char16_t* name : {u"a", u"b", u"c"}) add(name);
    store->select(2);
    // Deleting the selected last macro moves the selection to the new last one, from 2 to 1. When
    // the final macro goes, the selection becomes -1, and one more delete on the empty store
    // changes nothing.
    store->DeleteMacro(2);
    EXPECT_EQ(store->selected(), 1);
    EXPECT_EQ(store->count(), 2);
    store->DeleteMacro(0);
    EXPECT_EQ(store->record(0).name(), u"b");
    store->DeleteMacro(0);
    EXPECT_EQ(store->selected(), -1);
    store->DeleteMacro(0);  // nothing left: nothing happens
    EXPECT_EQ(store->count(), 0);
}

TEST_F(Store, AMacroAddedToAStoreWhoseListWasNotRebuiltIsAppended) {
    // As at start-up: the store is read without its list, then the window adds and imports.
    WriteAll(file(), StoreImage(3, {u"a", u"b", u"c"}));
    ASSERT_TRUE(store->LoadMacroStore(macro::StoreList::Keep));
    ASSERT_TRUE(store->listItems().empty());
    // AddMacro returns the index of the record, 3, although the name lands at position 0 of the
    // list. Because Keep left the list empty, list positions and record indexes do not match here,
    // and the list position must not be used to choose the slot.
    EXPECT_EQ(add(u"d"), 3);
    EXPECT_EQ(store->record(3).name(), u"d");
    ASSERT_EQ(store->listItems().size(), 1u);
    EXPECT_EQ(store->listItems()[0], u"d");

    store->working() = MacroWithEvents({0x0004, 0x4004});
    store->working().setName(u"e");
    ASSERT_TRUE(store->StoreWorkingRecord(3));
    store->select(0);
    const std::string exported = (folder / "e.macro").string();
    ASSERT_TRUE(store->ExportMacroFile(exported));
    // The import too goes after the records in the store, at 4, and not after the single entry in
    // the list.
    EXPECT_EQ(store->ImportMacroFile(exported), 4);
    EXPECT_EQ(store->count(), 5);
}

TEST_F(Store, DeleteWithNothingSelectedSelectsNothing) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    for (const char16_t* name : {u"a", u"b"}) add(name);
    // With nothing selected, a delete must leave -1 as it is and not pull it up to a valid slot.
    // The other macro still moves down to slot 0.
    store->select(-1);
    store->DeleteMacro(0);
    EXPECT_EQ(store->selected(), -1);
    EXPECT_EQ(store->record(0).name(), u"b");
}

TEST_F(Store, ExportAndImportWithSuffixes) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"Combo");
    store->working() = MacroWithEvents({0x0004, 0xC014, 0x4004});
    store->working().setName(u"Combo");
    // Goes into the exported file, to show later that the import does not bring it back.
    store->working().setFixedDelay(777);  // editor settings in the file
    ASSERT_TRUE(store->StoreWorkingRecord(0));
    store->select(0);
    const std::string exported = (folder / "Combo.macro").string();
    ASSERT_TRUE(store->ExportMacroFile(exported));
    const auto bytes = ReadAll(exported);
    // A macro file is one 300-byte record and a two-byte checksum. The sum starts at 0x9999, not
    // at the 0xDBDB of the store file.
    ASSERT_EQ(bytes.size(), 302u);
    EXPECT_EQ(macro::ReadU16(bytes.data() + 300), util::Sum16(0x9999, bytes.data(), 300));

    add(u"Combo#1");
    store->working().setFixedDelay(55);  // what is on screen now
    // Combo and Combo#1 both exist, so the import becomes Combo#2. The name and the events come
    // from the file, but the fixed delay comes from the working record: 55, not the 777 in the
    // file.
    const int imported = store->ImportMacroFile(exported);
    ASSERT_GE(imported, 0);
    const KeyRecord& slot = store->record(imported);
    EXPECT_EQ(slot.name(), u"Combo#2");
    EXPECT_EQ(slot.function().event(1), 0xC014);
    EXPECT_EQ(slot.fixedDelay(), 55);

    // A 15-character name loses two characters before "#1".
    store->working().setName(u"ABCDEFGHIJKLMNO");
    // Slot 0 has to carry the long name, otherwise the import would meet no clash. The first 13
    // characters and "#1" make 15 again, the longest name allowed.
    ASSERT_TRUE(store->StoreWorkingRecord(0));
    ASSERT_TRUE(store->ExportMacroFile(exported));
    EXPECT_EQ(store->record(store->ImportMacroFile(exported)).name(), u"ABCDEFGHIJKLM#1");
}

TEST_F(Store, DamagedMacroFilesAreIgnored) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    // Works the checksum out again after a change, so that a changed file is refused for the
    // change itself and not for its sum.
    const auto checked = [](std::vector<uint8_t> b) {
        macro::WriteU16(b.data() + 300, util::Sum16(0x9999, b.data(), 300));
        return b;
    };
    std::vector<uint8_t> good(302, 0);
    // Byte 46 of the record holds the function type, and an import takes only macros.
    good[46] = macro::kMacro;
    good = checked(good);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"301 bytes", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"303 bytes",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"checksum",
         [&] {
             auto b = good;
             // The checksum is left as it was on purpose, so it no longer fits the bytes. The key
             // combination below is the opposite case: its sum is right and only the type is
             // wrong.
             b[5] = 1;
             return b;
         }()},
        {"a key combination, not a macro",
         [&] {
             auto b = good;
             b[46] = macro::kKeyCombination;
             return checked(b);
         }()},
    };
    for (const auto& c : cases) {
        WriteAll(folder / "x.macro", c.bytes);
        EXPECT_EQ(store->ImportMacroFile((folder / "x.macro").string()), -1) << c.what;
        EXPECT_EQ(store->count(), 0) << c.what;
    }
    // A file that does not exist gives the same -1 as a damaged one.
    EXPECT_EQ(store->ImportMacroFile((folder / "missing.macro").string()), -1);
    // A valid file without a name still arrives, and gets a New name.
    WriteAll(folder / "x.macro", good);
    const int index = store->ImportMacroFile((folder / "x.macro").string());
    ASSERT_EQ(index, 0);
    EXPECT_EQ(store->record(0).name(), u"New-00001");
}

TEST_F(Store, AdoptByEventsNamesKnownMacrosAndAddsNewOnes) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"Known");
    store->working() = MacroWithEvents({0x0005, 0x4005});
    store->working().setName(u"Known");
    ASSERT_TRUE(store->StoreWorkingRecord(0));
    ASSERT_TRUE(store->SaveMacroStore());

    KeyRecord key = MacroWithEvents({0x0005, 0x4005}, 3);
    key.function().setRepeatUntilPressed(true);
    // The macro is found by its events alone, and the key's record takes over its name. The repeat
    // settings are the key's own: the parameter 3 and the until-pressed flag in the function
    // become the record's repeat count and mode, although the stored macro was made with other
    // settings.
    store->AdoptMacroByEvents(key);
    EXPECT_EQ(key.name(), u"Known");
    EXPECT_TRUE(key.repeatUntilPressed());
    EXPECT_EQ(key.repeatCount(), 3);

    KeyRecord other = MacroWithEvents({0x0006});
    // No stored macro has these events, so the record is added under a number in brackets, and the
    // next unknown one takes the next number.
    store->AdoptMacroByEvents(other);
    EXPECT_EQ(other.name(), u"[00000]");
    KeyRecord third = MacroWithEvents({0x0007}, 0);
    store->AdoptMacroByEvents(third);
    EXPECT_EQ(third.name(), u"[00001]");
    // A parameter of 0 is read as repeating until the key is released.
    EXPECT_TRUE(third.repeatUntilReleased());

    // Nothing was saved by hand after the first macro, so finding all three on disk shows that
    // adopting a new macro also writes the store.
    MacroStore onDisk(folder.string() + "/");
    ASSERT_TRUE(onDisk.LoadMacroStore(macro::StoreList::Keep));
    EXPECT_EQ(onDisk.count(), 3);
    EXPECT_EQ(onDisk.record(2).name(), u"[00001]");

    KeyRecord empty = MacroWithEvents({});
    empty.setName(u"keep");
    // A macro without events is left alone: it is not matched or added, and it keeps its name.
    store->AdoptMacroByEvents(empty);
    EXPECT_EQ(empty.name(), u"keep");
}

TEST_F(Store, AdoptByNameKeepsMatchesAndSuffixesClashes) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"Run");
    store->working() = MacroWithEvents({0x0008});
    store->working().setName(u"Run");
    ASSERT_TRUE(store->StoreWorkingRecord(0));
    ASSERT_TRUE(store->SaveMacroStore());

    KeyRecord same = MacroWithEvents({0x0008});
    same.setName(u"Run");
    // Name and events both match, so nothing is added. Both have to match: the next record has the
    // same name but other events and must not be taken for this macro.
    store->AdoptMacroByName(same);
    EXPECT_EQ(store->count(), 1);

    KeyRecord clash = MacroWithEvents({0x0009});
    clash.setName(u"Run");
    clash.setFixedDelay(99);
    // The new macro is stored as Run#1 and the caller's record is renamed too, so the key and the
    // store agree on the name.
    store->AdoptMacroByName(clash);
    EXPECT_EQ(clash.name(), u"Run#1");
    ASSERT_EQ(store->count(), 2);
    EXPECT_EQ(store->record(1).fixedDelay(), 99);  // the profile's editor settings come along
    // The same clash again finds Run#1.
    KeyRecord again = MacroWithEvents({0x0009});
    again.setName(u"Run");
    // The search has to go on through the suffixed names. If it stopped at Run, whose events
    // differ, each further load of the same profile would add another copy.
    store->AdoptMacroByName(again);
    EXPECT_EQ(again.name(), u"Run#1");
    EXPECT_EQ(store->count(), 2);

    KeyRecord fresh = MacroWithEvents({0x000A});
    fresh.setName(u"Fresh");
    // A name that is not in use is taken as it is, without a suffix.
    store->AdoptMacroByName(fresh);
    EXPECT_EQ(store->count(), 3);
    EXPECT_EQ(store->record(2).name(), u"Fresh");
}

TEST_F(Store, DamagedEventCountsAreNeverFollowedPast125) {
    store->LoadMacroStore(macro::StoreList::Rebuild);
    add(u"big");
    // Byte 3 of the function holds the event count. It is written directly to get a count of 200
    // into the record, as a damaged file could; a macro has room for only 125 events.
    store->working().function().bytes()[3] = 200;
    ASSERT_TRUE(store->StoreWorkingRecord(0));
    KeyRecord probe;
    probe.function().bytes()[3] = 200;
    probe.function().setEvent(0, 0x1234);
    // Both counts are 200, so only the events can tell the two apart, and the first word already
    // does.
    EXPECT_EQ(store->FindMacroByEvents(probe, 0), -1);  // events differ in the first 125 words
    probe = store->record(0);
    // The probe is now a copy of the slot, bad count included, and is found. A negative second
    // argument is accepted and still finds slot 0.
    EXPECT_EQ(store->FindMacroByEvents(probe, -5), 0);
}

}  // namespace
