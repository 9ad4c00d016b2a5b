#include "macro/AssignFunction.h"

#include <array>
#include <cstring>
#include <string_view>

#include "macro/FunctionTemplates.h"

namespace macro {
namespace {

constexpr int kHintEnterProgram = 169;
constexpr int kHintEnterString = 170;
constexpr int kHintSecond = 178;

struct MacroWindowItem {
    std::string_view name;
    int mode;
    const char* skin;
};

constexpr std::array<MacroWindowItem, 5> kMacroWindowItems = {{
    {"HotKey", 0, "skin_shortcut.ini"},
    {"MouseBtnRepeat", 1, "skin_fire_button.ini"},
    {"KeyboardRepeat", 2, "skin_fire_keyboard.ini"},
    {"MacroManagement", 3, "skin_macro_manager.ini"},
    {"MacroSelect", 4, "skin_select_macro.ini"},
}};

bool AssignText(const MenuItem& item, int key, bool launch, const FunctionTemplate& tmpl,
                KeyRecord* record, AssignContext& context) {
    if (key < 0) return false;
    int slot = 0;
    uint8_t* buffer = launch ? context.keyProgram(key, slot) : context.keyText(key, slot);
    if (record == nullptr || buffer == nullptr) return false;
    std::u16string entered;
    const int answer = context.showTextDialog(
        launch ? "skin_lanuch_program.ini" : "skin_send_string.ini", item.caption,
        launch ? kHintEnterProgram : kHintEnterString, kHintSecond, BufferText(buffer), entered);
    if (answer != 1 || entered.empty()) return false;
    SetBufferText(buffer, entered);
    tmpl.copyTo(record->function());
    // The first entry's low byte names the buffer slot.
    record->bytes[kFunctionOffset + 4] |= static_cast<uint8_t>(slot);
    return true;
}

bool EditInMacroWindow(const MacroWindowItem& window, const FunctionTemplate& tmpl,
                       KeyRecord* record, AssignContext& context) {
    KeyRecord work;
    if (record != nullptr) {
        // Repeat modes take only the function; the others edit name and settings as well.
        if (window.mode == 1 || window.mode == 2)
            std::memcpy(work.bytes.data() + kFunctionOffset, record->bytes.data() + kFunctionOffset,
                        kFunctionDataSize);
        else
            work = *record;
    }
    // A new function starts from the template; the same function keeps its settings.
    if (work.function().captionId() != tmpl.captionId()) tmpl.copyTo(work.function());
    if (context.showMacroWindow(window.skin, window.mode, work) != 1 || record == nullptr)
        return false;
    *record = work;
    return true;
}

}  // namespace

std::u16string BufferText(const uint8_t* buffer) {
    return ReadUtf16(buffer, kTextUnits);
}

void SetBufferText(uint8_t* buffer, const std::u16string& text) {
    // The 16-bit value after the text is cleared with it.
    WriteUtf16(buffer, kTextUnits + 1, kTextUnits, text);
}

bool AssignFunction(const MenuItem& item, int key, int templateIndex, AssignContext& context) {
    if (!IsTemplateIndex(templateIndex)) return false;
    const FunctionTemplate& tmpl = FunctionTemplates()[static_cast<size_t>(templateIndex)];
    KeyRecord* record = key >= 0 ? context.keyRecord(key) : nullptr;

    if (item.name == "AssignLaunch" || item.name == "AssignString")
        return AssignText(item, key, item.name == "AssignLaunch", tmpl, record, context);
    for (const MacroWindowItem& window : kMacroWindowItems)
        if (item.name == window.name) return EditInMacroWindow(window, tmpl, record, context);

    if (record == nullptr) return false;
    tmpl.copyTo(record->function());
    return true;
}

}  // namespace macro
