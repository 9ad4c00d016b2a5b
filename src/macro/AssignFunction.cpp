/*
 * Puts the function behind a picked menu item into a key's record. AssignFunction chooses one of
 * three paths by the item's name: a text dialog that also fills the key's buffer, the macro
 * window, or a plain copy of the template. Both dialog paths write to the record only after an
 * answer of 1, so a cancelled dialog leaves the key as it was.
 */
#include "macro/AssignFunction.h"

#include <array>
#include <cstring>
#include <string_view>

#include "macro/FunctionTemplates.h"

namespace macro {
namespace {

// The three hints have the same values as text::EnterProgram, text::EnterString and
// text::NeedsSetUp; a renumbering there must be repeated here.
constexpr int kHintEnterProgram = 169;
constexpr int kHintEnterString = 170;
constexpr int kHintSecond = 178;

struct MacroWindowItem {
    std::string_view name;
    EditorUse use;
    const char* skin;
};

constexpr std::array<MacroWindowItem, kEditorUseCount> kMacroWindowItems = {{
    {"HotKey", EditorUse::Combination, "skin_shortcut.ini"},
    {"MouseBtnRepeat", EditorUse::MouseRepeat, "skin_fire_button.ini"},
    {"KeyboardRepeat", EditorUse::KeyRepeat, "skin_fire_keyboard.ini"},
    {"MacroManagement", EditorUse::Manager, "skin_macro_manager.ini"},
    {"MacroSelect", EditorUse::Select, "skin_select_macro.ini"},
}};

// What a key's text buffer holds: a program to launch, or a string to type.
enum class KeyText { Program, String };

bool AssignText(const MenuItem& item, int key, KeyText kind, const FunctionTemplate& tmpl,
                KeyRecord* record, AssignContext& context) {
    if (key < 0) return false;
    const bool launch = kind == KeyText::Program;
    int slot = 0;
    uint8_t* buffer = launch ? context.keyProgram(key, slot) : context.keyText(key, slot);
    if (record == nullptr || buffer == nullptr) return false;
    std::u16string entered;
    const int answer = context.showTextDialog(
        launch ? "skin_lanuch_program.ini" : "skin_send_string.ini", item.caption,
        launch ? kHintEnterProgram : kHintEnterString, kHintSecond, BufferText(buffer), entered);
    // An empty entry counts as a cancel, so this path cannot blank a stored text.
    if (answer != 1 || entered.empty()) return false;
    SetBufferText(buffer, entered);
    // The template goes in before the slot is merged, or the copy would overwrite the slot. With
    // the AssignLaunch template and slot 2, the entry 0x3080 becomes 0x3082.
    tmpl.copyTo(record->function());
    // The first entry's low byte names the buffer slot.
    record->bytes[kFunctionOffset + 4] |= static_cast<uint8_t>(slot);
    return true;
}

// Edits a copy and writes it back only on OK. Without a record the window still opens, but its
// result is dropped and the answer is false.
bool EditInMacroWindow(const MacroWindowItem& window, const FunctionTemplate& tmpl,
                       KeyRecord* record, AssignContext& context) {
    KeyRecord work;
    if (record != nullptr) {
        // The repeats take only the function; the other uses edit name and settings as well.
        if (window.use == EditorUse::MouseRepeat || window.use == EditorUse::KeyRepeat)
            std::memcpy(work.bytes.data() + kFunctionOffset, record->bytes.data() + kFunctionOffset,
                        kFunctionDataSize);
        else
            work = *record;
    }
    // A new function starts from the template; the same function keeps its settings.
    if (work.function().captionId() != tmpl.captionId()) tmpl.copyTo(work.function());
    if (context.showMacroWindow(window.skin, window.use, work) != 1 || record == nullptr)
        return false;
    *record = work;
    return true;
}

}  // namespace

std::u16string BufferText(const uint8_t* buffer) {
    return ReadUtf16(buffer, kTextUnits);
}

// Touches 521 units of two bytes, the 1042 bytes of kTextBufferSize, so a shorter buffer would be
// overrun.
void SetBufferText(uint8_t* buffer, const std::u16string& text) {
    // The 16-bit value after the text is cleared with it.
    WriteUtf16(buffer, kTextUnits + 1, kTextUnits, text);
}

// The template comes from templateIndex; the item's own tag is not read.
bool AssignFunction(const MenuItem& item, int key, int templateIndex, AssignContext& context) {
    if (!IsTemplateIndex(templateIndex)) return false;
    const FunctionTemplate& tmpl = FunctionTemplates()[static_cast<size_t>(templateIndex)];
    KeyRecord* record = key >= 0 ? context.keyRecord(key) : nullptr;

    if (item.name == "AssignLaunch" || item.name == "AssignString")
        return AssignText(item, key,
                          item.name == "AssignLaunch" ? KeyText::Program : KeyText::String, tmpl,
                          record, context);
    for (const MacroWindowItem& window : kMacroWindowItems)
        if (item.name == window.name) return EditInMacroWindow(window, tmpl, record, context);

    // Tested this late because the macro window may open without a record; AssignText makes its
    // own test.
    if (record == nullptr) return false;
    tmpl.copyTo(record->function());
    return true;
}

}  // namespace macro
