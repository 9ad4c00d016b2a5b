#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/MacroEditor.h"

// The rules of the macro manager's event list that need no window: delay texts, which
// commands are offered, moving a block of events and where the view scrolls after it.
namespace macro {

constexpr uint16_t kInsertedDelay = 20;  // a delay inserted by a command, in ms
constexpr uint16_t kUnreadableDelay = 10;

// "%d ms".
[[nodiscard]] std::u16string DelayText(uint16_t ms);
// A typed delay: the part before the first "ms" without blanks around it, as a number
// (kUnreadableDelay when it is none), kept within 1-16383.
[[nodiscard]] uint16_t ParseDelayText(const std::u16string& text);
// The list item of a delay of `ms`.
[[nodiscard]] EventItem DelayItem(uint16_t ms);

// What the event list looks like for the command rules.
struct EventListState {
    bool macroSelected = false;
    bool recording = false;
    int count = 0;
    int current = -1;
    std::vector<int> selected{};  // ascending
    bool insertSkinsLoaded = false;
};

// The event commands (popup items and their skin buttons) that are offered now.
struct EventCommands {
    bool allowed = false;  // false: the buttons are off and the popup is not shown
    bool insertDelay = false;
    bool editDelay = false;
    bool startRecord = false;
    bool remove = false;
    bool up = false;
    bool down = false;
    bool insertPanel = false;
    bool deleteAll = false;
};
[[nodiscard]] EventCommands EventCommandsFor(const EventListState& state,
                                             const std::vector<EventItem>& items);

// Moves every selected item one place by `step` (-1 up, +1 down), starting at the end the
// block moves towards; false (nothing moved) without room. `selected` (ascending) and
// `current` follow their items.
bool MoveSelected(std::vector<EventItem>& items, std::vector<int>& selected, int& current,
                  int step);

// The top row after a move: the moved block (rows first..last) stays in a view of `visible`
// rows that showed `top` first.
[[nodiscard]] int TopAfterMove(int first, int last, int visible, int top, int count);

// Removes the selected items; the index that becomes current (the first removed one, kept
// inside the list), -1 for an empty list.
int RemoveSelected(std::vector<EventItem>& items, const std::vector<int>& selected);

}  // namespace macro
