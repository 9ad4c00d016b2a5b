// Loading the macro window's controls from a record and building the record back.
#include <gtest/gtest.h>

#include <filesystem>

#include "keys/KeyNames.h"
#include "macro/MacroEditor.h"
#include "macro/MacroEvent.h"
#include "macro/MacroStore.h"

namespace {

using macro::EditorControls;
using macro::EditorUse;
using macro::KeyRecord;

// Stands in for the text lookup handed to the editor. Ids 102 to 104 give the mouse button names
// that the descriptions are compared with, and any other id gives "?", so a wrong id shows up as a
// failed comparison instead of an empty string.
std::u16string Text(int id) {
    switch (id) {
        case 102:
            return u"LB Click";
        case 103:
            return u"RB Click";
        case 104:
            return u"MB Click";
        default:
            return u"?";
    }
}

// Only the function type is set; the rest stays as a new KeyRecord has it. The tests assign the
// result to the working record so that no event from an earlier commit is left in it.
KeyRecord OfType(uint8_t type) {
    KeyRecord r;
    r.function().setType(type);
    return r;
}

// Members are initialised in the order they are declared, and the editor is built from the store
// and the key names, so it has to stay last.
class Editor : public ::testing::Test {
protected:
    Editor() : store(folder()), editor(store, names, Text) {}
    // Static because the constructor calls it before the store exists. The test's name is part of
    // the path, so tests do not meet each other's files, and the trailing slash is part of the
    // string the store is given.
    static std::string folder() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return (std::filesystem::temp_directory_path() / ("m412-editor-" + test + "/")).string();
    }
    // Reads exactly as many words as the working record says it has, so one comparison checks both
    // the event count and the events.
    std::vector<uint16_t> events() {
        std::vector<uint16_t> out;
        const auto f = store.working().function();
        for (size_t i = 0; i < f.eventCount(); ++i) out.push_back(f.event(i));
        return out;
    }
    keys::KeyNames names;
    macro::MacroStore store;
    macro::MacroEditor editor;
};

TEST_F(Editor, MouseRepeatCommit) {
    // Each commit gives press, delay, release, delay. The press is 0x2000 plus one bit for the
    // button, so button 2 gives 0x2004, and the release adds 0x4000 to that. A delay is 0xC000
    // plus the speed: 20 gives 0xC014, 300 is held at 255 and gives 0xC0FF, and text that is no
    // number gives 0. Button 7 does not exist and falls back to the left button.
    const struct {
        int button;
        const char16_t* speed;
        const char16_t* count;
        std::vector<uint16_t> words;
        uint8_t repeat;
    } cases[] = {
        {2, u"300", u"0", {0x2004, 0xC0FF, 0x6004, 0xC0FF}, 0},
        {0, u"20", u"5", {0x2001, 0xC014, 0x6001, 0xC014}, 5},
        {1, u"x", u"", {0x2002, 0xC000, 0x6002, 0xC000}, 0},
        {7, u"1", u"255", {0x2001, 0xC001, 0x6001, 0xC001}, 255},
    };
    for (const auto& c : cases) {
        store.working() = OfType(macro::kMouseRepeat);
        editor.setUse(EditorUse::MouseRepeat);
        editor.controls().button = c.button;
        editor.controls().speed = c.speed;
        editor.controls().repeat = c.count;
        ASSERT_TRUE(editor.Commit());
        EXPECT_EQ(events(), c.words) << c.button;
        EXPECT_EQ(store.working().function().parameter(), c.repeat);
    }
    // And back: the controls show what was committed.
    editor.controls() = {};
    editor.LoadControls();
    // The last case was committed with button 7, which was stored as the left button, so 0 comes
    // back and not 7.
    EXPECT_EQ(editor.controls().button, 0);
    EXPECT_EQ(editor.controls().speed, u"1");
    EXPECT_EQ(editor.controls().repeat, u"255");
    EXPECT_EQ(macro::DescribeKeyFunction(EditorUse::MouseRepeat, store.working(), names, Text),
              u"LB Click");
}

TEST_F(Editor, KeyCombinationCommitAndDescription) {
    const uint16_t del = macro::event::PressOfKey(0x4C);
    store.working() = OfType(macro::kKeyCombination);
    editor.setUse(EditorUse::Combination);
    EXPECT_FALSE(editor.Commit());  // nothing chosen

    editor.controls().modifiers = {true, false, false, false};
    ASSERT_TRUE(editor.Commit());  // Ctrl alone is a combination
    // A combination always takes five words: four modifier places and then the key. A place that
    // is not used holds 0 instead of being left out, so Ctrl and Alt together fill the first and
    // third places and the key stays fifth.
    EXPECT_EQ(events(), (std::vector<uint16_t>{0x0100, 0, 0, 0, 0}));

    editor.controls().modifiers = {true, false, true, false};
    editor.controls().keyWord = del;
    ASSERT_TRUE(editor.Commit());
    EXPECT_EQ(events(), (std::vector<uint16_t>{0x0100, 0, 0x0400, 0, del}));
    EXPECT_EQ(macro::DescribeKeyFunction(EditorUse::Combination, store.working(), names, Text),
              u"Ctrl+Alt+Delete");

    // Ctrl and Alt are still ticked from the step before. The "none" choice outranks them, so all
    // four modifier places are written as 0 while the key is kept.
    editor.controls().none = true;
    ASSERT_TRUE(editor.Commit());
    EXPECT_EQ(events(), (std::vector<uint16_t>{0, 0, 0, 0, del}));
    EXPECT_EQ(macro::DescribeKeyFunction(EditorUse::Combination, store.working(), names, Text),
              u"Delete");

    // The controls are emptied first, so what is checked next can only have come from the
    // committed record.
    editor.controls() = {};
    editor.LoadControls();
    EXPECT_TRUE(editor.controls().none);
    EXPECT_FALSE(editor.controls().modifiersEnabled);
    EXPECT_EQ(editor.controls().keyName, u"Delete");
    EXPECT_EQ(editor.controls().keyWord, del);
}

// Speed and count alone are not enough: without a key word the commit is refused. With key 0x0004
// and speed 10 the result is press, delay 0xC00A, release 0x4004 and the same delay again.
TEST_F(Editor, KeyRepeatNeedsAKey) {
    store.working() = OfType(macro::kKeyRepeat);
    editor.setUse(EditorUse::KeyRepeat);
    editor.controls().speed = u"10";
    editor.controls().repeat = u"3";
    EXPECT_FALSE(editor.Commit());
    editor.controls().keyWord = 0x0004;  // A
    ASSERT_TRUE(editor.Commit());
    EXPECT_EQ(events(), (std::vector<uint16_t>{0x0004, 0xC00A, 0x4004, 0xC00A}));
    EXPECT_EQ(macro::DescribeKeyFunction(EditorUse::KeyRepeat, store.working(), names, Text), u"A");
}

// Nine words go in and five come out. 0x6003, 0x00FF, 0x8004 and 0x3001 cannot be shown in the
// list, and as a commit builds the record from the list, they are lost from the macro when it is
// saved.
TEST_F(Editor, MacroEventsRoundTripAndUnshowableEventsDrop) {
    store.LoadMacroStore(macro::StoreList::Rebuild);
    ASSERT_EQ(store.AddMacro(u"m"), 0);
    editor.setUse(EditorUse::Manager);
    KeyRecord source = macro::DefaultKeyRecord();
    const std::vector<uint16_t> words = {0x0004,
                                         0xC014,
                                         0x4004,
                                         0x2001,
                                         0x6003 /* two buttons */,
                                         0x00FF /* no name */,
                                         0x8004 /* unused */,
                                         0x3001,
                                         0x10E2 /* Mute */};
    for (size_t i = 0; i < words.size(); ++i) source.function().setEvent(i, words[i]);
    source.function().setEventCount(words.size());
    // This replaces the whole working record, its name included, so the name has to be set again
    // before the record goes into slot 0.
    store.working() = source;
    store.working().setName(u"m");
    ASSERT_TRUE(store.StoreWorkingRecord(0));
    editor.SelectMacro(0);
    ASSERT_EQ(editor.controls().events.size(), 5u);
    EXPECT_EQ(editor.controls().events[1].text, u"20 ms");
    EXPECT_EQ(editor.controls().events[3].text, u"Left");
    EXPECT_EQ(editor.controls().events[4].text, u"Mute");
    EXPECT_TRUE(store.working().delayOptions() & macro::kRecordDelays);
    ASSERT_TRUE(editor.Commit());
    EXPECT_EQ(events(), (std::vector<uint16_t>{0x0004, 0xC014, 0x4004, 0x2001, 0x10E2}));
    // The commit also writes the selected slot of the store, not just the working record, so the
    // slot's count falls from nine to five.
    EXPECT_EQ(store.record(0).function().eventCount(), 5u);
}

TEST_F(Editor, MacroCommitLimitsAndRepeatModes) {
    store.LoadMacroStore(macro::StoreList::Rebuild);
    editor.setUse(EditorUse::Manager);
    EXPECT_FALSE(editor.Commit());  // no macro selected
    ASSERT_EQ(store.AddMacro(u"m"), 0);
    editor.SelectMacro(0);
    // 125 events is the most a macro can hold, so this commit must still succeed; the one event
    // added at the end of the test is the first that must not.
    editor.controls().events.assign(125, {0x0004, 0, u"A"});
    editor.controls().repeat = u"x";
    ASSERT_TRUE(editor.Commit());
    EXPECT_EQ(store.working().function().eventCount(), 125u);
    EXPECT_EQ(store.working().function().extra(), 0x0004);  // the 125th word follows the function
    EXPECT_EQ(store.working().repeatCount(), 1);            // no number: once
    EXPECT_EQ(store.working().function().parameter(), 1);
    // Typed counts are kept as typed, 0 too (the select window's edit takes 0-255).
    for (const auto& [typed, count] : {std::pair{u"0", 0}, {u"255", 255}, {u"7", 7}}) {
        editor.controls().repeat = typed;
        ASSERT_TRUE(editor.Commit());
        EXPECT_EQ(store.working().repeatCount(), count);
        EXPECT_EQ(store.working().function().parameter(), count);
    }

    // The repeat mode is set on the working record, not through the controls, and Commit reads it
    // from there. Mode 1 sets the until-pressed flag.
    store.working().setRepeatMode(1);
    ASSERT_TRUE(editor.Commit());
    EXPECT_TRUE(store.working().function().repeatUntilPressed());
    // Mode 2 has to clear the flag that mode 1 left in the same record. It also writes 0 as the
    // parameter, although the repeat control still says 7.
    store.working().setRepeatMode(2);
    ASSERT_TRUE(editor.Commit());
    EXPECT_FALSE(store.working().function().repeatUntilPressed());
    EXPECT_EQ(store.working().function().parameter(), 0);

    editor.controls().events.push_back({0x0005, 0, u"B"});
    EXPECT_FALSE(editor.Commit());  // 126 events do not fit
}

TEST_F(Editor, OkInTheManagerSavesEvenWithoutASelection) {
    // A store file left by an earlier run could satisfy the checks below, so the folder is removed
    // first.
    std::filesystem::remove_all(folder());
    store.LoadMacroStore(macro::StoreList::Rebuild);
    ASSERT_EQ(store.AddMacro(u""), 0);
    editor.setUse(EditorUse::Manager);
    store.select(-1);
    // With no macro selected there is nothing to commit and the result is false, yet the store is
    // still written. The macro added without a name gets New-00001 before that, which a second
    // store reading the same folder confirms.
    EXPECT_FALSE(editor.CommitForOk());
    macro::MacroStore onDisk(folder());
    ASSERT_TRUE(onDisk.LoadMacroStore(macro::StoreList::Keep));
    EXPECT_EQ(onDisk.count(), 1);
    EXPECT_EQ(onDisk.record(0).name(), u"New-00001");
    std::filesystem::remove_all(folder());
}

}  // namespace
