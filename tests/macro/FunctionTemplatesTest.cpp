/*
 * Checks the built-in function templates, the assignment menu that refers to them by index, and
 * the lookup that gives a name to a function read from a keyboard. Expected functions are
 * assembled byte by byte with MakeFunction, apart from the template code, and compared as whole
 * images. CollectLeaves flattens the menu tree so that tests can look at visibility, captions and
 * template use across all levels. The parts depend on each other: an item's caption has to agree
 * with its template's caption byte, and IdentifyFunction writes that same byte into a function it
 * recognises.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "macro/AssignmentMenu.h"
#include "macro/FunctionTemplates.h"

namespace {

using namespace macro;

using FunctionBytes = std::array<uint8_t, kFunctionDataSize>;

// Lays out a function as type, caption, parameter, entry count and then 16-bit entries from byte
// 4. The array starts zeroed, so the unused entries and the value after them are 0. The entries
// have to fit, as the count is cut to one byte and the writes are not checked.
FunctionBytes MakeFunction(uint8_t type, uint8_t caption, uint8_t parameter,
                           std::vector<uint16_t> entries) {
    FunctionBytes b{};
    b[0] = type;
    b[1] = caption;
    b[2] = parameter;
    b[3] = static_cast<uint8_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) WriteU16(b.data() + 4 + 2 * i, entries[i]);
    return b;
}

// Walks the tree depth first, with a parent ahead of its children. Despite the name, all receives
// groups as well as leaves. Its pointers lead into the tree and are good only while that tree
// lives, whereas byTemplate holds copies of the names.
void CollectLeaves(const MenuTree& items, std::map<int, std::set<std::string>>& byTemplate,
                   std::vector<const MenuItem*>& all) {
    for (const MenuItem& item : items) {
        all.push_back(&item);
        // Groups carry -1 and stay out of the map. A set per index lets two items share one
        // template, as MacroSelect and MacroManagement do.
        if (item.templateIndex >= 0) byTemplate[item.templateIndex].insert(item.name);
        CollectLeaves(item.children, byTemplate, all);
    }
}

TEST(FunctionTemplates, ImagesHoldTheRowsAndZeroElsewhere) {
    const auto& t = FunctionTemplates();
    const struct {
        int index;
        FunctionBytes expected;
    } cases[] = {
        {kTemplateMacro, MakeFunction(8, 7, 1, {})},
        {9, MakeFunction(0, 16, 2, {0x2001, 0xC014, 0x6001, 0xC014})},
        {23, MakeFunction(6, 36, 0, {0x0100, 0x0006})},
        {37,
         MakeFunction(7, 50, 1,
                      {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x001B, 0xC00A, 0x401B})},
        {kTemplateKeyDisabled, MakeFunction(7, 77, 1, {})},
        {kTemplateCtrlKey, MakeFunction(7, 105, 0, {0x0100})},
        {kTemplateAssignString, MakeFunction(9, 101, 1, {0x30C0})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t[static_cast<size_t>(c.index)].bytes, c.expected) << c.index;

    // Every template: value 0, words beyond the count 0, and it names itself.
    std::set<uint8_t> captions;
    for (size_t i = 0; i < kTemplateCount; ++i) {
        const FunctionTemplate& f = t[i];
        EXPECT_EQ(ReadU16(f.bytes.data() + kFunctionSize), 0) << i;
        // Starts at the first byte after the used entries: with two entries that is 4 + 2 * 2 = 8.
        // Stale bytes there would break comparisons of whole functions.
        for (size_t b = 4 + 2 * f.eventCount(); b < kFunctionDataSize; ++b)
            ASSERT_EQ(f.bytes[b], 0) << i;
        // insert reports false for a caption already seen. Captions have to be unique because the
        // caption byte is what tells a named function from the others.
        EXPECT_TRUE(captions.insert(f.captionId()).second) << "caption repeated at " << i;
    }
}

TEST(AssignmentMenu, TopLevelOrderCaptionsAndVisibility) {
    const MenuTree menu = BuildAssignmentMenu();
    std::vector<std::string> names;
    for (const MenuItem& item : menu) names.push_back(item.name);
    const std::vector<std::string> expected = {"Macro",
                                               "MacroManagement",
                                               "AssignLaunch",
                                               "AssignString",
                                               "MultiMedia",
                                               "Profile",
                                               "Dpi",
                                               "ReportRate",
                                               "Window",
                                               "Editor",
                                               "MouseBtnLeft",
                                               "MouseBtnRight",
                                               "MouseBtnMid",
                                               "MouseBtn4B",
                                               "MouseBtn5F",
                                               "MouseBtnLDBClick",
                                               "FireButton",
                                               "MouseBtnRepeat",
                                               "KeyboardRepeat",
                                               "HotKey",
                                               "ScrollUp",
                                               "ScrollDown",
                                               "TiltLeft",
                                               "TiltRight",
                                               "WindowsKey",
                                               "Shift",
                                               "OpenDriver",
                                               "KeyDisabled"};
    EXPECT_EQ(names, expected);

    // Covers nested items too: MacroSelect is not in the top-level list above, so finding it shows
    // that FindMenuItem looks below the first level.
    const std::map<std::string, int> groupCaptions = {
        {"Macro", 7},          {"MacroSelect", 55}, {"MacroManagement", 54}, {"AssignLaunch", 76},
        {"AssignString", 101}, {"MultiMedia", 8},   {"Profile", 72},         {"Dpi", 9},
        {"ReportRate", 10},    {"Window", 12},      {"Editor", 11},          {"KeyDisabled", 77}};
    for (const auto& [name, caption] : groupCaptions) {
        const MenuItem* item = FindMenuItem(menu, name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->caption, caption) << name;
    }
    // A group only opens a submenu, and -1 keeps it from being taken for something that can be
    // assigned.
    for (const char* group :
         {"Macro", "MultiMedia", "Profile", "Dpi", "ReportRate", "Window", "Editor"})
        EXPECT_EQ(FindMenuItem(menu, group)->templateIndex, -1) << group;

    std::map<int, std::set<std::string>> byTemplate;
    std::vector<const MenuItem*> all;
    CollectLeaves(menu, byTemplate, all);
    std::set<std::string> hidden;
    for (const MenuItem* item : all) {
        // Reads the item's own flag, whatever its parent's says. ReportRate is hidden, for
        // instance, while ReportRateCycle below it is not expected in the set.
        if (!item->visible) hidden.insert(item->name);
        // Leaves other than the two macro entries are captioned by their template.
        if (item->templateIndex >= 0 && item->name != "MacroSelect" &&
            item->name != "MacroManagement") {
            // The two macro entries are left out because they share template 0 but are captioned
            // 55 and 54, so one caption byte could not match both.
            EXPECT_EQ(item->caption,
                      FunctionTemplates()[static_cast<size_t>(item->templateIndex)].captionId())
                << item->name;
        }
    }
    // The state straight after building, before ApplyDeviceVisibility has run. ReportRate and
    // Shift start hidden and can be turned on for a device; Dpi starts visible.
    const std::set<std::string> expectedHidden = {
        "Macro",     "Profile",    "ReportRate", "Execute",   "CloseWindow", "Max",
        "Min",       "Repeat",     "Print",      "ScrollUp",  "ScrollDown",  "TiltLeft",
        "TiltRight", "WindowsKey", "Shift",      "OpenDriver"};
    EXPECT_EQ(hidden, expectedHidden);

    const std::vector<std::string> window = {"Calculator",  "Email",     "Favorites",  "WebForward",
                                             "WebBackward", "WebStop",   "MyComputer", "WebRefresh",
                                             "ACHome",      "WebSearch", "Desktop",    "Execute",
                                             "CloseWindow", "Max",       "Min"};
    std::vector<std::string> windowNames;
    for (const MenuItem& item : FindMenuItem(menu, "Window")->children)
        windowNames.push_back(item.name);
    EXPECT_EQ(windowNames, window);
}

// The menu item that names each template (58-60 hang on no item).
TEST(AssignmentMenu, EveryTemplateHangsOnExactlyItsItems) {
    // Compared as a whole map, so a missing index, an additional one and an item hung on the wrong
    // template all fail. A new menu item with a template needs an entry here.
    const std::map<int, std::set<std::string>> expected = {{0, {"MacroManagement", "MacroSelect"}},
                                                           {1, {"KeyboardRepeat"}},
                                                           {2, {"MouseBtnRepeat"}},
                                                           {3, {"HotKey"}},
                                                           {4, {"MouseBtnLeft"}},
                                                           {5, {"MouseBtnRight"}},
                                                           {6, {"MouseBtnMid"}},
                                                           {7, {"MouseBtn4B"}},
                                                           {8, {"MouseBtn5F"}},
                                                           {9, {"MouseBtnLDBClick"}},
                                                           {10, {"TiltLeft"}},
                                                           {11, {"TiltRight"}},
                                                           {12, {"FireButton"}},
                                                           {13, {"ScrollUp"}},
                                                           {14, {"ScrollDown"}},
                                                           {15, {"MediaCenter"}},
                                                           {16, {"PreviousTrack"}},
                                                           {17, {"NextTrack"}},
                                                           {18, {"PlayPause"}},
                                                           {19, {"Stop"}},
                                                           {20, {"Mute"}},
                                                           {21, {"VolInc"}},
                                                           {22, {"VolDec"}},
                                                           {23, {"Copy"}},
                                                           {24, {"Cut"}},
                                                           {25, {"New"}},
                                                           {26, {"Open"}},
                                                           {27, {"Paste"}},
                                                           {28, {"Print"}},
                                                           {29, {"Repeat"}},
                                                           {30, {"Save"}},
                                                           {31, {"SelectAll"}},
                                                           {32, {"Cancel"}},
                                                           {33, {"Search"}},
                                                           {34, {"MyComputer"}},
                                                           {35, {"ACHome"}},
                                                           {36, {"CloseWindow"}},
                                                           {37, {"Max"}},
                                                           {38, {"Min"}},
                                                           {39, {"Desktop"}},
                                                           {40, {"Execute"}},
                                                           {41, {"Calculator"}},
                                                           {42, {"Email"}},
                                                           {43, {"Favorites"}},
                                                           {44, {"WebForward"}},
                                                           {45, {"WebBackward"}},
                                                           {46, {"WebStop"}},
                                                           {47, {"WebRefresh"}},
                                                           {48, {"WebSearch"}},
                                                           {49, {"DpiCycle"}},
                                                           {50, {"DpiInc"}},
                                                           {51, {"DpiDec"}},
                                                           {52, {"ReportRateCycle"}},
                                                           {53, {"ReportRateInc"}},
                                                           {54, {"ReportRateDec"}},
                                                           {55, {"Shift"}},
                                                           {56, {"KeyDisabled"}},
                                                           {57, {"WindowsKey"}},
                                                           {61, {"OpenDriver"}},
                                                           {62, {"ProfileCycle"}},
                                                           {63, {"ProfileUp"}},
                                                           {64, {"ProfileDown"}},
                                                           {65, {"AssignLaunch"}},
                                                           {66, {"AssignString"}}};
    std::map<int, std::set<std::string>> byTemplate;
    std::vector<const MenuItem*> all;
    // The menu is a temporary that is gone after this statement, so the pointers in all must not
    // be used afterwards. byTemplate stays valid because it owns its strings.
    CollectLeaves(BuildAssignmentMenu(), byTemplate, all);
    EXPECT_EQ(byTemplate, expected);
}

TEST(AssignmentMenu, DeviceVisibility) {
    // These follow the mouse flag alone, whichever of the other three are set.
    const std::set<std::string> mouseItems = {"MouseBtnLeft",     "MouseBtnRight",  "MouseBtnMid",
                                              "MouseBtnLDBClick", "MouseBtnRepeat", "MouseBtn4B",
                                              "MouseBtn5F",       "FireButton"};
    // The first row sets dpi, rate and shift but not mouse, and all three items stay hidden: the
    // mouse flag comes first. The other two rows give the flags opposite values, so a mix-up
    // between dpi and rate would show.
    const struct {
        bool mouse, dpi, rate, shift;
        bool dpiShown, rateShown, shiftShown;
    } cases[] = {
        {false, true, true, true, false, false, false},  // the keyboard: no mouse functions
        {true, true, false, true, true, false, true},
        {true, false, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        // Kept unchanged beside the copy that is altered, to show what the visibility was. Both
        // trees outlive the pointers collected from them below.
        const MenuTree before = BuildAssignmentMenu();
        MenuTree menu = before;
        ApplyDeviceVisibility(menu, c.mouse, c.dpi, c.rate, c.shift);
        EXPECT_EQ(FindMenuItem(menu, "Dpi")->visible, c.dpiShown);
        EXPECT_EQ(FindMenuItem(menu, "ReportRate")->visible, c.rateShown);
        EXPECT_EQ(FindMenuItem(menu, "Shift")->visible, c.shiftShown);
        // Needed for the call but not checked; both walks add to it.
        std::map<int, std::set<std::string>> unused;
        std::vector<const MenuItem*> was, now;
        CollectLeaves(before, unused, was);
        CollectLeaves(menu, unused, now);
        // Visibility changes flags and not the shape of the tree, so both walks give the same
        // items in the same order and can be compared by position. Unequal sizes must stop the
        // test before the indexing below.
        ASSERT_EQ(was.size(), now.size());
        for (size_t i = 0; i < now.size(); ++i) {
            const std::string& name = now[i]->name;
            if (mouseItems.count(name)) {
                // Compared with the flag itself, so a mouse has to show these items and a keyboard
                // has to hide them.
                EXPECT_EQ(now[i]->visible, c.mouse) << name;
            } else if (name != "Dpi" && name != "ReportRate" && name != "Shift") {
                // Anything not tied to a device feature keeps its flag, so an item that was built
                // hidden must not become visible.
                EXPECT_EQ(now[i]->visible, was[i]->visible) << name;
            }
        }
    }
}

TEST(IdentifyFunction, NamesFunctionsReadFromTheKeyboard) {
    // What an unrecognised function turns into: type 7, caption 77, parameter 1 and no entries.
    const auto& disabled = FunctionTemplates()[kTemplateKeyDisabled].bytes;
    // A caption of 0 marks a function that has no name yet. Matching leaves the caption out but
    // needs the same type, parameter, count and entries: Copy with parameter 1 fails, and so does
    // Mute with a second entry. Macros are the exception, being found by type 8 or 0x88 whatever
    // their parameter and entries, and they are left as they are. A function that already has a
    // caption, or has no entries, is not changed even when no template is found for it.
    const struct {
        const char* what;
        FunctionBytes in;
        int found;
        bool changed;
        uint8_t caption;  // caption afterwards (0 = unchanged input expected)
    } cases[] = {
        {"copy", MakeFunction(6, 0, 0, {0x0100, 0x0006}), 23, true, 36},
        {"mute", MakeFunction(5, 0, 0, {0x10E2}), 20, true, 27},
        {"web search", MakeFunction(7, 0, 0, {0x1221}), 48, true, 70},
        {"double click", MakeFunction(0, 0, 2, {0x2001, 0xC014, 0x6001, 0xC014}), 9, true, 16},
        {"profile down", MakeFunction(9, 0, 1, {0x30F3}), 64, true, 75},
        {"unknown consumer key", MakeFunction(5, 0, 0, {0x10FF}), -1, true, 77},
        {"right parameter differs", MakeFunction(6, 0, 1, {0x0100, 0x0006}), -1, true, 77},
        {"extra entry", MakeFunction(5, 0, 0, {0x10E2, 0x50E2}), -1, true, 77},
        {"alt key has no item", MakeFunction(7, 0, 0, {0x0400}), -1, true, 77},
        {"macro", MakeFunction(8, 0, 3, {0x0004, 0xC010, 0x4004}), kTemplateMacro, false, 0},
        {"until-pressed macro", MakeFunction(0x88, 0, 0, {0x0005}), kTemplateMacro, false, 0},
        {"already named", MakeFunction(5, 27, 0, {0x10FF}), -1, false, 0},
        {"no entries", MakeFunction(5, 0, 0, {}), -1, false, 0},
    };
    for (const auto& c : cases) {
        FunctionBytes f = c.in;
        // Has to run before IdentifyFunction, which changes f and may replace it altogether.
        EXPECT_EQ(FindTemplate(FunctionView(f.data())), c.found) << c.what;
        EXPECT_EQ(IdentifyFunction(FunctionView(f.data())), c.changed) << c.what;
        if (!c.changed) {
            // When false is returned, not a single byte may differ, including the caption.
            EXPECT_EQ(f, c.in) << c.what;
        } else if (c.found < 0) {
            // The whole function is replaced, not just its caption, so none of the unknown entries
            // stay behind. In the "unknown consumer key" row, 0x10FF is gone afterwards.
            EXPECT_EQ(f, disabled) << c.what;
        } else {
            FunctionBytes expected = c.in;
            // A recognised function gets its caption and nothing else: for "copy", byte 1 goes
            // from 0 to 36 while the type, parameter and entries stay as they were read.
            expected[1] = c.caption;
            EXPECT_EQ(f, expected) << c.what;
        }
    }
}

TEST(IdentifyFunction, DamagedCountStaysInsideTheFunction) {
    // The function ends exactly at the end of its allocation so a stray read is caught by
    // the sanitizers.
    auto bytes = std::make_unique<uint8_t[]>(kFunctionDataSize);
    // Begins as a valid Copy function, so its first two entries agree with a template and the
    // count alone has to prevent a match.
    const FunctionBytes copy = MakeFunction(6, 0, 0, {0x0100, 0x0006});
    std::memcpy(bytes.get(), copy.data(), copy.size());
    // Fills everything after the two real entries, from byte 4 + 2 * 2 = 8, with non-zero words,
    // so that the replacement below also has to clear the tail.
    for (size_t i = 8; i < kFunctionDataSize; i += 2) WriteU16(bytes.get() + i, 0x0006);
    // 200 entries would reach to byte 4 + 2 * 200 = 404, although the 125th entry already falls on
    // the value. The lookup therefore cannot use this count as a loop limit without a check.
    bytes[3] = 200;
    EXPECT_EQ(FindTemplate(FunctionView(bytes.get())), -1);
    // A damaged count is handled like an unknown function: it is not zero and there is no caption,
    // so the function is replaced and true is returned.
    EXPECT_TRUE(IdentifyFunction(FunctionView(bytes.get())));
    // Compares the full size, value included, so leftovers of the 0x0006 fill would be found
    // anywhere in the function.
    EXPECT_EQ(0, std::memcmp(bytes.get(), FunctionTemplates()[kTemplateKeyDisabled].bytes.data(),
                             kFunctionDataSize));
}

}  // namespace
