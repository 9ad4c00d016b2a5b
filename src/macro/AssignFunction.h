#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "macro/AssignmentMenu.h"
#include "macro/EditorUse.h"
#include "macro/KeyRecord.h"

// What happens when the user picks an item of the assignment menu for a key.
namespace macro {

// A program-path or string buffer: 520 UTF-16LE code units, then a 16-bit value.
constexpr size_t kTextUnits = 520;
constexpr size_t kTextBufferSize = 2 * kTextUnits + 2;

// The device and the dialogs, as the assignment needs them.
class AssignContext {
public:
    virtual ~AssignContext() = default;
    // The key's record in the shown profile of the current device; null when there is none.
    virtual KeyRecord* keyRecord(int key) = 0;
    // The key's program-path / string buffer (kTextBufferSize bytes) and its slot; null when
    // there is none.
    virtual uint8_t* keyProgram(int key, int& slot) = 0;
    virtual uint8_t* keyText(int key, int& slot) = 0;
    // The text dialog; returns 1 on OK with the entered text.
    virtual int showTextDialog(const std::string& skin, int titleId, int hintId, int hint2Id,
                               const std::u16string& current, std::u16string& entered) = 0;
    // The macro window for `use` editing the work record; returns 1 on OK.
    virtual int showMacroWindow(const std::string& skin, EditorUse use, KeyRecord& work) = 0;
};

// Assigns the chosen item's function to the key. True when the key's record changed and the
// device should update the key.
[[nodiscard]] bool AssignFunction(const MenuItem& item, int key, int templateIndex,
                                  AssignContext& context);

// The text of a buffer up to its first 0 (at most 520 code units).
[[nodiscard]] std::u16string BufferText(const uint8_t* buffer);
// Clears the 520 code units, stores at most 520 of the text and sets the value after to 0.
void SetBufferText(uint8_t* buffer, const std::u16string& text);

}  // namespace macro
