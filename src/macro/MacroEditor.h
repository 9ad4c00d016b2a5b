#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lang/TextIds.h"
#include "macro/EditorUse.h"
#include "macro/KeyRecord.h"

namespace keys {
class KeyNames;
}

namespace macro {

class MacroStore;

// A UI text by its string-table id.
using TextLookup = std::function<std::u16string(int id)>;

// One line of the event list: the event word, how it is shown (0 key press, 1 key release,
// 2 delay, 3 mouse press, 4 mouse release) and its text.
struct EventItem {
    uint16_t word = 0;
    int kind = 0;
    std::u16string text;
};

// The macro window's controls as plain data; the window shows them and writes user input back.
struct EditorControls {
    // Repeated mouse button: 0 left, 1 right, 2 middle, and the caption id of that choice.
    int button = 0;
    int buttonCaption = text::LeftClick;
    // Centred edits, as typed.
    std::u16string speed;
    std::u16string repeat;
    std::u16string fixedDelay;
    // The key catcher: name of the key and its press word (0: none).
    std::u16string keyName;
    uint16_t keyWord = 0;
    // Key combination: "None" and Ctrl, Shift, Alt, Win.
    bool none = false;
    std::array<bool, 4> modifiers{};
    bool modifiersEnabled = true;
    // Macro: the name edit, its events and option buttons.
    std::u16string macroName;
    std::vector<EventItem> events;
    int delayEditIndex = -1;
    bool delayOnOff = false;
    bool delayOn = false;
    bool delayOff = false;
    bool delayFixed = false;
    bool recordAfter = false;
    bool recordBefore = false;
    std::array<bool, 3> repeatMode{};  // times, until pressed, until released
};

// The macro window without its window: the working record, the controls loaded from it and
// the record built back from them, for the four kinds of function it edits.
class MacroEditor {
public:
    MacroEditor(MacroStore& store, const keys::KeyNames& names, TextLookup texts);

    // What the window is opened for; the manager until it is told otherwise.
    [[nodiscard]] EditorUse use() const { return use_; }
    void setUse(EditorUse use) { use_ = use; }
    // The controls as the window shows them; the window writes what the user does back here.
    [[nodiscard]] const EditorControls& controls() const { return controls_; }
    [[nodiscard]] EditorControls& controls() { return controls_; }

    // Fills the controls from the working record; for a macro also its name and the editor
    // settings.
    void LoadControls();
    // Builds the working record's function from the controls; false when they describe none
    // (no key, no macro selected, too many events). A macro is also stored in its slot.
    bool Commit();
    // OK: the commit; in the macro manager also names empty macros and saves the store,
    // whether or not the commit succeeded.
    bool CommitForOk();
    // Makes `index` the selected macro: the working record takes its name and function and
    // keeps its own editor settings (the default record when nothing valid is selected).
    void SelectMacro(int index);

    [[nodiscard]] KeyRecord& working();

private:
    MacroStore& store_;
    const keys::KeyNames& names_;
    TextLookup texts_;
    EditorUse use_ = EditorUse::Manager;
    EditorControls controls_;
};

// The name of the key in a press or release word; empty for other words and unnamed keys.
[[nodiscard]] std::u16string KeyNameOfWord(uint16_t word, const keys::KeyNames& names);
// Fills the controls of a repeated button, a key combination or a repeated key from a record;
// false for other functions.
bool LoadFunctionControls(const KeyRecord& record, const keys::KeyNames& names,
                          EditorControls& controls);

// Parses an edit's text as a decimal number; `fallback` when it is not one.
[[nodiscard]] int NumberOr(const std::u16string& text, int fallback);

// The short text for a key's function: a macro's name, the chosen mouse button, the repeated
// key, or the combination ("Ctrl+Alt+Delete").
[[nodiscard]] std::u16string DescribeKeyFunction(EditorUse use, KeyRecord& record,
                                                 const keys::KeyNames& names,
                                                 const TextLookup& texts);

}  // namespace macro
