/*
 * Holds the event list's logic apart from its window: turning delays into text and back, deciding
 * which commands are offered, and moving or removing the selected events. The functions share no
 * state; the caller passes the items, the selection and the current index, and takes back the
 * adjusted ones. Moving, removing and the up and down commands read the ends of the selection as
 * its lowest and highest index, so it must be ascending.
 */
#include "macro/EventListRules.h"

#include <algorithm>

#include "macro/KeyRecord.h"
#include "macro/MacroEvent.h"

namespace macro {

std::u16string DelayText(uint16_t ms) {
    const std::string digits = std::to_string(ms);
    return std::u16string(digits.begin(), digits.end()) + u" ms";
}

// " 250 ms" gives 250, "abc" gives 10, and "-5" is a valid number that the clamp raises to 1.
uint16_t ParseDelayText(const std::u16string& text) {
    std::u16string number = text;
    if (const size_t ms = number.find(u"ms"); ms != std::u16string::npos) number.resize(ms);
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!number.empty() && blank(number.back())) number.pop_back();
    size_t start = 0;
    while (start < number.size() && blank(number[start])) ++start;
    number.erase(0, start);
    // A signed decimal number that fits an int, as the edit's users type it; anything else
    // is no number.
    long long value = 0;
    // Skips one sign; an empty text or a sign alone leaves no digit and is not a number.
    size_t i = !number.empty() && (number[0] == u'-' || number[0] == u'+') ? 1 : 0;
    bool valid = i < number.size();
    for (; valid && i < number.size(); ++i) {
        // Testing the value before each further digit keeps the multiplication well inside long
        // long.
        if (number[i] < u'0' || number[i] > u'9' || value > 2147483647LL)
            valid = false;
        else
            value = value * 10 + (number[i] - u'0');
    }
    if (!valid || value > 2147483647LL) value = kUnreadableDelay;
    if (valid && number[0] == u'-') value = -value;
    return static_cast<uint16_t>(std::clamp(value, 1LL, static_cast<long long>(event::kMaxDelay)));
}

EventItem DelayItem(uint16_t ms) {
    return {event::Delay(ms), 2, DelayText(ms)};
}

EventCommands EventCommandsFor(const EventListState& s, const std::vector<EventItem>& items) {
    EventCommands c;
    // Clearing the whole list needs no current event.
    c.deleteAll = s.macroSelected && !s.recording && s.count > 0;
    const bool currentValid = s.current >= 0 && s.current < s.count;
    // An empty list has no current event and still passes; a filled one needs a valid current
    // index.
    if (!s.macroSelected || s.recording || (s.count > 0 && !currentValid)) return c;
    c.allowed = true;
    const int selected = static_cast<int>(s.selected.size());
    const bool room = s.count < static_cast<int>(kMaxEvents);
    c.insertDelay = selected == 1 && room;
    c.startRecord = c.insertDelay;
    // The count and the items arrive separately, so the index is checked against both before the
    // item is read.
    c.editDelay = s.count > 0 && selected == 1 && currentValid &&
                  static_cast<size_t>(s.current) < items.size() &&
                  items[static_cast<size_t>(s.current)].kind == 2;
    c.remove = s.count > 0 && selected > 0;
    // Only the outermost selected rows count: with 0 and 2 selected out of 5, up is refused and
    // down is offered.
    c.up = selected > 0 && s.selected.front() > 0;
    c.down = selected > 0 && s.selected.back() < s.count - 1;
    c.insertPanel = s.insertSkinsLoaded && selected == 1 && room;
    return c;
}

bool MoveSelected(std::vector<EventItem>& items, std::vector<int>& selected, int& current,
                  int step) {
    const int count = static_cast<int>(items.size());
    if (count < 2 || current < 0 || current >= count || selected.empty()) return false;
    if (selected.front() + step < 0 || selected.front() + step >= count ||
        selected.back() + step < 0 || selected.back() + step >= count)
        return false;
    // The current index follows its item even when that item is not selected but displaced by the
    // block.
    const auto move = [&](int index) {
        std::swap(items[static_cast<size_t>(index)], items[static_cast<size_t>(index + step)]);
        if (current == index)
            current = index + step;
        else if (current == index + step)
            current = index;
    };
    // With A B C D, rows 1 and 2 selected and step 1, C moves first and then B, giving A D B C.
    // The other order would carry B two places and leave C behind.
    if (step > 0)
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) move(*it);
    else
        for (int index : selected) move(index);
    for (int& index : selected) index += step;
    return true;
}

int TopAfterMove(int first, int last, int visible, int top, int count) {
    if (visible < 1) visible = 1;
    // A block taller than the view is judged by its first visible rows only.
    const int height = std::min(last - first + 1, visible);
    const int lastRow = last - first + 1 > visible ? first + visible - 1 : last;
    // Rows 20 to 21 in a view of 10 that began at 21 give a top of 12, with the block at the
    // bottom edge.
    if (first < top)
        top = first + height - visible;
    else if (lastRow >= top + visible)
        top = top + visible - height + 1;
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
    return std::clamp(top, 0, std::max(count - 1, 0));
}

int RemoveSelected(std::vector<EventItem>& items, const std::vector<int>& selected) {
    if (selected.empty()) return items.empty() ? -1 : 0;
    // Erasing from the back keeps the remaining indexes valid.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int>(items.size())) items.erase(items.begin() + *it);
    if (items.empty()) return -1;
    // Removing rows 3 and 4 of five leaves three items, so row 2 becomes current.
    return std::min(selected.front(), static_cast<int>(items.size()) - 1);
}

}  // namespace macro
