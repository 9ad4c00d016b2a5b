/*
 * Drives AssignFunction with items of the real assignment menu and compares the key record and
 * text buffers with what each item has to leave behind. A test fills the maps of a FakeContext,
 * scripts its answers, then calls assign, which finds the item by name and passes on its own
 * template index. Text items write a per-key buffer and put its slot number into the record,
 * window items hand a work record to the macro window, and the others copy their template straight
 * into the key. Expected records are built from the same templates, so a comparison also covers
 * the bytes that must stay untouched.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "macro/AssignFunction.h"
#include "macro/AssignmentMenu.h"
#include "macro/FunctionTemplates.h"

namespace {

using namespace macro;

// One key's record and buffers; the dialogs answer as scripted and record what they saw.
class FakeContext : public AssignContext {
public:
    std::map<int, KeyRecord> records;
    // AssignLaunch writes to programs and AssignString to texts. Indexing a missing key creates a
    // zero-filled buffer, so tests that want a key without one must not touch these maps.
    std::map<int, std::array<uint8_t, kTextBufferSize>> programs, texts;
    int slot = 0;

    int dialogAnswer = 1;
    std::u16string dialogText;
    struct TextDialogCall {
        std::string skin;
        int title, hint, hint2;
        std::u16string current;
    };
    // Stays empty until the dialog is shown, which lets a test tell "no dialog" from a dialog
    // opened with empty values. A second call replaces the first.
    std::optional<TextDialogCall> textDialog;

    int windowAnswer = 1;
    std::optional<KeyRecord> windowResult;  // what the window leaves in the work record
    struct MacroWindowCall {
        std::string skin;
        EditorUse use;
        KeyRecord work;
    };
    std::optional<MacroWindowCall> macroWindow;

    // Uses find instead of indexing, so asking for an unknown key gives null and does not add a
    // record that would spoil the before and after comparison of the map.
    KeyRecord* keyRecord(int key) override {
        auto it = records.find(key);
        return it == records.end() ? nullptr : &it->second;
    }
    uint8_t* keyProgram(int key, int& s) override { return Buffer(programs, key, s); }
    uint8_t* keyText(int key, int& s) override { return Buffer(texts, key, s); }
    int showTextDialog(const std::string& skin, int titleId, int hintId, int hint2Id,
                       const std::u16string& current, std::u16string& entered) override {
        textDialog = TextDialogCall{skin, titleId, hintId, hint2Id, current};
        entered = dialogText;
        return dialogAnswer;
    }
    int showMacroWindow(const std::string& skin, EditorUse use, KeyRecord& work) override {
        macroWindow = MacroWindowCall{skin, use, work};
        // The work record is saved above before it is replaced here. macroWindow->work therefore
        // shows what the window was given, and the key's record shows what the window left.
        if (windowResult) work = *windowResult;
        return windowAnswer;
    }

private:
    // Sets s only when the key has a buffer; on null the caller's slot stays as it was. The
    // pointer leads into the map's own array, so a test sees what AssignFunction writes through
    // it.
    uint8_t* Buffer(std::map<int, std::array<uint8_t, kTextBufferSize>>& buffers, int key, int& s) {
        auto it = buffers.find(key);
        if (it == buffers.end()) return nullptr;
        s = slot;
        return it->second.data();
    }
};

constexpr int kKey = 7;

// Adds a name, a repeat count and a modifier so that losing them shows up when whole records are
// compared. The index must be valid: the -1 of a group item would become a huge size_t.
KeyRecord RecordWith(int templateIndex) {
    KeyRecord r;
    r.setName(u"Existing");
    r.setRepeatCount(9);
    r.setModifier(0, true);
    FunctionTemplates()[static_cast<size_t>(templateIndex)].copyTo(r.function());
    return r;
}

class AssignFunctionTest : public ::testing::Test {
protected:
    MenuTree menu = BuildAssignmentMenu();
    FakeContext context;

    // The name has to exist in the menu because the result is dereferenced either way. The
    // reference points into menu and lasts as long as the fixture.
    const MenuItem& item(const char* name) {
        const MenuItem* found = FindMenuItem(menu, name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Passes the index the item carries; a test that needs an index the item does not have calls
    // AssignFunction directly.
    bool assign(const char* name, int key = kKey) {
        const MenuItem& i = item(name);
        return AssignFunction(i, key, i.templateIndex, context);
    }
};

TEST_F(AssignFunctionTest, LaunchStoresTheFullPathAndNamesTheSlot) {
    context.records[kKey] = RecordWith(20);
    auto& buffer = context.programs[kKey];
    buffer.fill(0xAB);  // left-overs: cleared before the copy
    SetBufferText(buffer.data(), u"/usr/bin/old");
    context.slot = 3;
    // Exactly fills the text part of the buffer, with a different last unit so that dropping the
    // final character would be noticed.
    context.dialogText = std::u16string(kTextUnits, u'x');
    context.dialogText.back() = u'z';

    ASSERT_TRUE(assign("AssignLaunch"));
    ASSERT_TRUE(context.textDialog);
    EXPECT_EQ(context.textDialog->skin, "skin_lanuch_program.ini");
    EXPECT_EQ(context.textDialog->title, 76);
    EXPECT_EQ(context.textDialog->hint, 169);
    EXPECT_EQ(context.textDialog->hint2, 178);
    EXPECT_EQ(context.textDialog->current, u"/usr/bin/old");

    EXPECT_EQ(BufferText(buffer.data()), context.dialogText);
    EXPECT_EQ(ReadU16(buffer.data() + 2 * kTextUnits), 0);

    KeyRecord expected = RecordWith(20);
    FunctionTemplates()[kTemplateAssignLaunch].copyTo(expected.function());
    // Byte 50 is the low byte of the first event word. Adding slot 3 there gives the 0x3083
    // checked below, while the name and settings of the old record stay.
    expected.bytes[50] |= 3;
    EXPECT_EQ(context.records[kKey], expected);
    EXPECT_EQ(context.records[kKey].function().event(0), 0x3083);
}

TEST_F(AssignFunctionTest, StringTruncatesAtTheBufferAndClearsTheRest) {
    context.records[kKey] = RecordWith(20);
    auto& buffer = context.texts[kKey];
    SetBufferText(buffer.data(), std::u16string(300, u'o'));
    // A non-zero unit after the text, so the later check for 0 proves that assigning "hi" clears
    // the buffer to its end and not just up to the new text.
    WriteU16(buffer.data() + 2 * kTextUnits, 0x1234);
    context.slot = 1;
    context.dialogText = u"hi";

    ASSERT_TRUE(assign("AssignString"));
    EXPECT_EQ(context.textDialog->skin, "skin_send_string.ini");
    EXPECT_EQ(context.textDialog->title, 101);
    EXPECT_EQ(context.textDialog->hint, 170);
    EXPECT_EQ(BufferText(buffer.data()), u"hi");
    EXPECT_EQ(ReadU16(buffer.data() + 2 * kTextUnits), 0);
    // The template's 0x30C0 with slot 1 added.
    EXPECT_EQ(context.records[kKey].function().event(0), 0x30C1);

    // Longer than the buffer: 520 units kept, the value after them still 0.
    context.dialogText = std::u16string(kTextUnits + 5, u'y');
    ASSERT_TRUE(assign("AssignString"));
    EXPECT_EQ(BufferText(buffer.data()), std::u16string(kTextUnits, u'y'));
    EXPECT_EQ(ReadU16(buffer.data() + 2 * kTextUnits), 0);
}

TEST_F(AssignFunctionTest, TextDialogFailuresChangeNothing) {
    const struct {
        const char* what;
        int answer;
        std::u16string text;
        bool record, buffer;
    } cases[] = {
        {"cancel", 0, u"/bin/x", true, true},
        {"empty text", 1, u"", true, true},
        {"no record", 1, u"/bin/x", false, true},
        {"no buffer", 1, u"/bin/x", true, false},
    };
    for (const auto& c : cases) {
        for (const char* name : {"AssignLaunch", "AssignString"}) {
            // A fresh context for each of the eight runs; otherwise the dialog call or buffers of
            // an earlier run could decide this one.
            context = FakeContext{};
            if (c.record) context.records[kKey] = RecordWith(20);
            if (c.buffer) {
                SetBufferText(context.programs[kKey].data(), u"old");
                SetBufferText(context.texts[kKey].data(), u"old");
            }
            // Copied once the storage is filled. The script set below differs from this copy, so
            // the three maps are compared one by one and not the contexts.
            const FakeContext before = context;
            context.dialogAnswer = c.answer;
            context.dialogText = c.text;
            EXPECT_FALSE(assign(name)) << c.what << " " << name;
            EXPECT_EQ(context.records, before.records) << c.what;
            EXPECT_EQ(context.programs, before.programs) << c.what;
            EXPECT_EQ(context.texts, before.texts) << c.what;
            // Without a record or buffer there is nothing to edit, so no dialog.
            EXPECT_EQ(context.textDialog.has_value(), c.record && c.buffer) << c.what;
        }
    }
}

TEST_F(AssignFunctionTest, ComboKeyEditsTheExistingCombinationOrStartsFromTheTemplate) {
    // Five events with the first and last set make this differ from the plain template, so the
    // check on the work record shows that editing starts from the key's own combination.
    KeyRecord combination = RecordWith(kTemplateHotKey);
    combination.function().setEventCount(5);
    combination.function().setEvent(0, 0x0100);
    combination.function().setEvent(4, 0x0006);
    context.records[kKey] = combination;
    context.windowAnswer = 0;
    EXPECT_FALSE(assign("HotKey"));
    ASSERT_TRUE(context.macroWindow);
    EXPECT_EQ(context.macroWindow->skin, "skin_shortcut.ini");
    EXPECT_EQ(context.macroWindow->use, EditorUse::Combination);
    EXPECT_EQ(context.macroWindow->work, combination);
    EXPECT_EQ(context.records[kKey], combination);

    const KeyRecord multimedia = RecordWith(20);
    context.records[kKey] = multimedia;
    // Carries a different name from the key's record, so the last check can tell the window's
    // result from the work record it was given.
    KeyRecord edited = RecordWith(kTemplateHotKey);
    edited.setName(u"Edited");
    context.windowResult = edited;
    context.windowAnswer = 1;
    EXPECT_TRUE(assign("HotKey"));
    KeyRecord expected = multimedia;  // a combination keeps name and settings
    FunctionTemplates()[kTemplateHotKey].copyTo(expected.function());
    EXPECT_EQ(context.macroWindow->work, expected);
    EXPECT_EQ(context.records[kKey], edited);
}

TEST_F(AssignFunctionTest, MacroWindowUsesAndWorkRecords) {
    const struct {
        const char* item;
        EditorUse use;
        const char* skin;
        // True where the work record starts with zeros in front of kFunctionOffset, so what the
        // key kept there is not carried over when the window confirms.
        bool functionOnly;
    } cases[] = {
        {"HotKey", EditorUse::Combination, "skin_shortcut.ini", false},
        {"MouseBtnRepeat", EditorUse::MouseRepeat, "skin_fire_button.ini", true},
        {"KeyboardRepeat", EditorUse::KeyRepeat, "skin_fire_keyboard.ini", true},
        {"MacroManagement", EditorUse::Manager, "skin_macro_manager.ini", false},
        {"MacroSelect", EditorUse::Select, "skin_select_macro.ini", false},
    };
    for (const auto& c : cases) {
        context = FakeContext{};
        const int tmpl = item(c.item).templateIndex;
        // The key already has this function, with settings of its own.
        KeyRecord existing = RecordWith(tmpl);
        // Sets the key's own function apart from a new copy of the template, which shows that the
        // existing one is reused.
        existing.function().setParameter(42);
        context.records[kKey] = existing;
        // windowResult is empty here, so the window hands the work record back as it got it and
        // that is what must be stored.
        EXPECT_TRUE(assign(c.item)) << c.item;
        ASSERT_TRUE(context.macroWindow) << c.item;
        EXPECT_EQ(context.macroWindow->use, c.use) << c.item;
        EXPECT_EQ(context.macroWindow->skin, c.skin) << c.item;
        KeyRecord expected = existing;
        if (c.functionOnly)
            std::fill(expected.bytes.begin(), expected.bytes.begin() + kFunctionOffset, 0);
        EXPECT_EQ(context.macroWindow->work, expected) << c.item;
        EXPECT_EQ(context.records[kKey], expected) << c.item;

        // No key record: the window still opens, from the template, but nothing is assigned.
        context = FakeContext{};
        // The window still answers 1, so the missing record alone makes this fail.
        EXPECT_FALSE(assign(c.item, -1)) << c.item;
        KeyRecord fresh;
        FunctionTemplates()[static_cast<size_t>(tmpl)].copyTo(fresh.function());
        ASSERT_TRUE(context.macroWindow) << c.item;
        EXPECT_EQ(context.macroWindow->work, fresh) << c.item;
    }
}

TEST_F(AssignFunctionTest, OtherItemsCopyTheTemplate) {
    for (const char* name : {"Mute", "Copy", "WebSearch", "KeyDisabled", "DpiCycle"}) {
        context = FakeContext{};
        KeyRecord r = RecordWith(kTemplateMacro);
        r.function().setEventCount(125);  // a long macro, its 125th event in the value
        // Event n, counted from 0, starts at byte 50 + 2 * n, so event 124 lies at 50 + 248 = 298,
        // the word that also holds the value.
        WriteU16(r.bytes.data() + 298, 0x4004);
        context.records[kKey] = r;
        ASSERT_TRUE(assign(name)) << name;
        KeyRecord expected = r;
        FunctionTemplates()[static_cast<size_t>(item(name).templateIndex)].copyTo(
            expected.function());
        EXPECT_EQ(context.records[kKey], expected) << name;
        // expected went through copyTo too, so comparing the records would not reveal a value that
        // copyTo left behind. The word is therefore checked against 0 itself.
        EXPECT_EQ(ReadU16(context.records[kKey].bytes.data() + 298), 0) << name;
        EXPECT_FALSE(context.macroWindow || context.textDialog) << name;

        EXPECT_FALSE(assign(name, 8)) << name;   // a key without a record
        EXPECT_FALSE(assign(name, -1)) << name;  // no key
        // 66 is the highest index a menu item uses, so 67 and -1 lie just outside on either side.
        // Both must be refused before the record is written.
        EXPECT_FALSE(AssignFunction(item(name), kKey, 67, context)) << name;
        EXPECT_FALSE(AssignFunction(item(name), kKey, -1, context)) << name;
        EXPECT_EQ(context.records[kKey], expected) << name;
    }
}

}  // namespace
