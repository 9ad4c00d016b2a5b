// The event list's rules: delay texts, the commands on offer, moving blocks and the scroll
// after a move, removing a selection.
#include <gtest/gtest.h>

#include "macro/EventListRules.h"
#include "macro/KeyRecord.h"

namespace {

using macro::EventItem;

// Numbers the rows 1 to n by their delay, so that a row can still be recognised after it has moved
// or its neighbours are gone.
std::vector<EventItem> Items(int n) {
    std::vector<EventItem> items;
    for (int i = 0; i < n; ++i) items.push_back(macro::DelayItem(static_cast<uint16_t>(i + 1)));
    return items;
}

// Masking to the low 14 bits, which can hold up to 16383, leaves the number that Items gave the
// row.
std::vector<int> Values(const std::vector<EventItem>& items) {
    std::vector<int> out;
    for (const EventItem& item : items) out.push_back(item.word & 0x3FFF);
    return out;
}

TEST(EventListRules, DelayText) {
    // The leading number counts and a unit after it is ignored. Results are held between 1 and
    // 16383, so 20000 becomes 16383. Text without a readable number gives 10, and so do a number
    // far too large, which is not clamped, and digits split by a space.
    const struct {
        const char16_t* typed;
        uint16_t ms;
    } cases[] = {{u"250", 250},        {u"250 ms", 250},  {u" 40ms 7ms", 40}, {u"0", 1},
                 {u"-5", 1},           {u"20000", 16383}, {u"abc", 10},       {u"", 10},
                 {u"99999999999", 10}, {u"+12", 12},      {u"1 2", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        EXPECT_EQ(macro::ParseDelayText(c.typed), c.ms);
    }
    EXPECT_EQ(macro::DelayText(16383), u"16383 ms");
}

TEST(EventListRules, CommandsOnOffer) {
    std::vector<EventItem> items = Items(3);
    // A key between two delays, so that the middle row has neighbours on both sides but no delay
    // to edit.
    items[1] = {0x04, 0, u"A"};
    macro::EventListState s{.macroSelected = true,
                            .count = 3,
                            .current = 1,
                            .selected = {1},
                            .insertSkinsLoaded = true};
    macro::EventCommands c = macro::EventCommandsFor(s, items);
    EXPECT_TRUE(c.allowed && c.insertDelay && c.startRecord && c.remove && c.up && c.down &&
                c.insertPanel && c.deleteAll);
    EXPECT_FALSE(c.editDelay);  // a key, not a delay

    s.current = 0;
    s.selected = {0};
    // Row 0 is a delay and can be edited, but it has no row above it to move past.
    EXPECT_TRUE(macro::EventCommandsFor(s, items).editDelay);
    EXPECT_FALSE(macro::EventCommandsFor(s, items).up);

    s.selected = {0, 2};  // two selected: no inserting
    c = macro::EventCommandsFor(s, items);
    EXPECT_FALSE(c.insertDelay || c.startRecord || c.insertPanel || c.editDelay);
    EXPECT_TRUE(c.remove);

    // A full list refuses whatever would add a row, while editing and removing a row stay
    // possible.
    std::vector<EventItem> full = Items(static_cast<int>(macro::kMaxEvents));
    c = macro::EventCommandsFor({.macroSelected = true,
                                 .count = static_cast<int>(macro::kMaxEvents),
                                 .current = 3,
                                 .selected = {3},
                                 .insertSkinsLoaded = true},
                                full);
    EXPECT_FALSE(c.insertDelay || c.startRecord || c.insertPanel);
    EXPECT_TRUE(c.editDelay && c.remove);

    // Three separate reasons to refuse: no macro chosen, a recording in progress, and rows present
    // without a current one.
    for (const macro::EventListState& off :
         {macro::EventListState{.macroSelected = false, .count = 0},
          macro::EventListState{.macroSelected = true, .recording = true, .count = 0},
          macro::EventListState{.macroSelected = true, .count = 3, .current = -1}})
        EXPECT_FALSE(macro::EventCommandsFor(off, items).allowed);
    // An empty list of a selected macro: inserting is offered, nothing else.
    c = macro::EventCommandsFor({.macroSelected = true, .selected = {}}, {});
    // A missing current row matters only when there are rows, unlike the refused case above with
    // three rows and current -1.
    EXPECT_TRUE(c.allowed);
    EXPECT_FALSE(c.remove || c.deleteAll || c.up || c.down);
}

TEST(EventListRules, MovingBlocks) {
    // Either the whole selection moves by one row or nothing does: with rows 3 and 4 of five
    // selected, row 4 cannot go down, so row 3 stays too. The selection and the current row follow
    // their items.
    const struct {
        const char* what;
        std::vector<int> selected;
        int current;
        int step;
        bool moved;
        std::vector<int> order;
        std::vector<int> after;
        int currentAfter;
    } cases[] = {
        {"one down", {1}, 1, 1, true, {1, 3, 2, 4, 5}, {2}, 2},
        {"block up", {2, 3}, 3, -1, true, {1, 3, 4, 2, 5}, {1, 2}, 2},
        {"gapped block down", {0, 2}, 0, 1, true, {2, 1, 4, 3, 5}, {1, 3}, 1},
        {"first up", {0}, 0, -1, false, {1, 2, 3, 4, 5}, {0}, 0},
        {"touching the end", {3, 4}, 4, 1, false, {1, 2, 3, 4, 5}, {3, 4}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EventItem> items = Items(5);
        std::vector<int> selected = c.selected;
        int current = c.current;
        // For the gapped block, 1 trades places with 2 and 3 with 4, giving 2 1 4 3 5. The gap
        // between the selected rows is kept.
        EXPECT_EQ(macro::MoveSelected(items, selected, current, c.step), c.moved);
        EXPECT_EQ(Values(items), c.order);
        EXPECT_EQ(selected, c.after);
        EXPECT_EQ(current, c.currentAfter);
    }
}

TEST(EventListRules, ScrollAfterMove) {
    // first, last, visible rows, top, count -> top
    EXPECT_EQ(macro::TopAfterMove(4, 4, 10, 5, 30), 0);      // above the view: e + n - v, clamped
    // With top 12 and 10 visible rows, rows 12 to 21 are in view, so row 19 needs no scrolling.
    EXPECT_EQ(macro::TopAfterMove(19, 19, 10, 12, 30), 12);  // still inside
    EXPECT_EQ(macro::TopAfterMove(22, 22, 10, 12, 30), 22);  // past the bottom: t + v - n + 1
    // The block has four rows and ends below row 21, so the new top is 12 + 10 - 4 + 1 = 19.
    EXPECT_EQ(macro::TopAfterMove(20, 23, 10, 12, 30), 19);
    EXPECT_EQ(macro::TopAfterMove(15, 40, 10, 12, 30), 13);  // taller than the view: by one
}

TEST(EventListRules, RemovingASelection) {
    std::vector<EventItem> items = Items(5);
    // The result is the row to make current. Value 5 moves up into row 1, where the removed block
    // began.
    EXPECT_EQ(macro::RemoveSelected(items, {1, 2, 3}), 1);
    EXPECT_EQ(Values(items), (std::vector<int>{1, 5}));
    EXPECT_EQ(macro::RemoveSelected(items, {1}), 0);  // the last one: the new last is current
    // Nothing is left, so there is no current row.
    EXPECT_EQ(macro::RemoveSelected(items, {0}), -1);
}

}  // namespace
