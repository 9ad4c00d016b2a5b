/*
 * Builds the assignment menu as a tree and uses the same tree to put names to functions read from
 * a keyboard. SearchOrder flattens a fresh tree into template indexes once, FindTemplate compares
 * a function with those templates in turn, and IdentifyFunction writes the outcome back into the
 * function. Visibility plays no part in that search, so a hidden item still names its function.
 * ApplyDeviceVisibility works on the caller's tree and does not affect the search.
 */
#include "macro/AssignmentMenu.h"

#include <utility>

#include "macro/FunctionTemplates.h"

namespace macro {
namespace {

constexpr bool kHidden = false;

// A leaf captioned by its template unless told otherwise.
MenuItem Item(std::string name, int templateIndex, bool visible = true, int caption = 0) {
    MenuItem item;
    item.name = std::move(name);
    item.templateIndex = templateIndex;
    item.visible = visible;
    // A caption of 0 means the template's own: Item("Copy", 23) gets 36 from row 23. The index is
    // not checked, so it must be a valid row.
    item.caption = caption != 0
                       ? caption
                       : FunctionTemplates()[static_cast<size_t>(templateIndex)].captionId();
    return item;
}

// The template index stays at -1, which is how AppendSearchOrder knows to add nothing for the
// group itself.
MenuItem Group(std::string name, int caption, bool visible, std::vector<MenuItem> children) {
    MenuItem item;
    item.name = std::move(name);
    item.caption = caption;
    item.visible = visible;
    item.children = std::move(children);
    return item;
}

void SetVisible(MenuTree& tree, std::string_view name, bool visible) {
    // A name that is not in the tree is ignored.
    if (MenuItem* item = FindMenuItem(tree, name)) item->visible = visible;
}

// Sub-items are searched before the item's own tag.
void AppendSearchOrder(const MenuTree& items, std::vector<int>& order) {
    for (const MenuItem& item : items) {
        AppendSearchOrder(item.children, order);
        if (item.templateIndex >= 0) order.push_back(item.templateIndex);
    }
}

// Built on the first call and kept. A template without a menu item, such as rows 58 to 60, is not
// in the list, so FindTemplate cannot return it.
const std::vector<int>& SearchOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> result;
        AppendSearchOrder(BuildAssignmentMenu(), result);
        return result;
    }();
    return order;
}

// Captions are not compared, because IdentifyFunction asks about functions whose caption is still
// 0. Type, parameter, count and entries must all agree: MouseBtnLeft {0x2001} and FireButton
// {0x2001, 0x6001} share type and parameter and are told apart by the count.
bool Matches(const FunctionTemplate& t, const FunctionView& f) {
    if (t.type() != f.type()) return false;
    if (t.type() == kMacro) return true;  // any macro is a macro
    // The clamped count keeps a damaged count from leading past the 254 bytes; no template
    // has more than a few entries, so such a count never matches anyway.
    const size_t n = f.eventCount();
    if (t.parameter() != f.parameter() || t.eventCount() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (t.event(i) != f.event(i)) return false;
    return true;
}

}  // namespace

// The names serve as keys: AssignFunction and ApplyDeviceVisibility look items up by them, so a
// rename must be made there too. The plain numbers are row positions in the template table and
// must follow any reordering of it.
MenuTree BuildAssignmentMenu() {
    MenuTree tree;
    // MacroSelect and MacroManagement share one template, whose caption is 7, so each needs a
    // caption of its own.
    tree.push_back(Group("Macro", 7, kHidden, {Item("MacroSelect", kTemplateMacro, true, 55)}));
    tree.push_back(Item("MacroManagement", kTemplateMacro, true, 54));
    tree.push_back(Item("AssignLaunch", kTemplateAssignLaunch, true, 76));
    tree.push_back(Item("AssignString", kTemplateAssignString, true, 101));
    tree.push_back(Group("MultiMedia", 8, true,
                         {Item("MediaCenter", 15), Item("PreviousTrack", 16), Item("NextTrack", 17),
                          Item("PlayPause", 18), Item("Stop", 19), Item("Mute", 20),
                          Item("VolInc", 21), Item("VolDec", 22)}));
    tree.push_back(
        Group("Profile", 72, kHidden,
              {Item("ProfileCycle", 62), Item("ProfileUp", 63), Item("ProfileDown", 64)}));
    tree.push_back(
        Group("Dpi", 9, true, {Item("DpiCycle", 49), Item("DpiInc", 50), Item("DpiDec", 51)}));
    tree.push_back(
        Group("ReportRate", 10, kHidden,
              {Item("ReportRateCycle", 52), Item("ReportRateInc", 53), Item("ReportRateDec", 54)}));
    tree.push_back(Group(
        "Window", 12, true,
        {Item("Calculator", 41), Item("Email", 42), Item("Favorites", 43), Item("WebForward", 44),
         Item("WebBackward", 45), Item("WebStop", 46), Item("MyComputer", 34),
         Item("WebRefresh", 47), Item("ACHome", 35), Item("WebSearch", 48), Item("Desktop", 39),
         Item("Execute", 40, kHidden), Item("CloseWindow", 36, kHidden), Item("Max", 37, kHidden),
         Item("Min", 38, kHidden)}));
    tree.push_back(
        Group("Editor", 11, true,
              {Item("Cut", 24), Item("Copy", 23), Item("Paste", 27), Item("Cancel", 32),
               Item("Repeat", 29, kHidden), Item("SelectAll", 31), Item("Search", 33),
               Item("New", 25), Item("Save", 30), Item("Open", 26), Item("Print", 28, kHidden)}));
    tree.push_back(Item("MouseBtnLeft", 4));
    tree.push_back(Item("MouseBtnRight", 5));
    tree.push_back(Item("MouseBtnMid", 6));
    tree.push_back(Item("MouseBtn4B", 7));
    tree.push_back(Item("MouseBtn5F", 8));
    tree.push_back(Item("MouseBtnLDBClick", 9));
    tree.push_back(Item("FireButton", 12));
    tree.push_back(Item("MouseBtnRepeat", kTemplateMouseRepeat));
    tree.push_back(Item("KeyboardRepeat", kTemplateKeyboardRepeat));
    tree.push_back(Item("HotKey", kTemplateHotKey));
    tree.push_back(Item("ScrollUp", 13, kHidden));
    tree.push_back(Item("ScrollDown", 14, kHidden));
    tree.push_back(Item("TiltLeft", 10, kHidden));
    tree.push_back(Item("TiltRight", 11, kHidden));
    tree.push_back(Item("WindowsKey", kTemplateWindowsKey, kHidden));
    tree.push_back(Item("Shift", 55, kHidden));
    tree.push_back(Item("OpenDriver", 61, kHidden));
    tree.push_back(Item("KeyDisabled", kTemplateKeyDisabled, true, 77));
    return tree;
}

// Here a parent is tested before its children, the reverse of AppendSearchOrder, and the first
// match wins. The pointer leads into the tree and is lost when the vector holding the item
// reallocates.
const MenuItem* FindMenuItem(const MenuTree& tree, std::string_view name) {
    for (const MenuItem& item : tree) {
        if (item.name == name) return &item;
        if (const MenuItem* found = FindMenuItem(item.children, name)) return found;
    }
    return nullptr;
}

MenuItem* FindMenuItem(MenuTree& tree, std::string_view name) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting the const away is sound because the caller's tree is not const.
    return const_cast<MenuItem*>(FindMenuItem(std::as_const(tree), name));
}

void ApplyDeviceVisibility(MenuTree& tree, bool hasMouse, bool hasDpi, bool hasReportRate,
                           bool hasShift) {
    // Hiding a group leaves the flags of its children alone. A device with DPI but no mouse gets
    // no Dpi group, since both are required.
    SetVisible(tree, "Dpi", hasMouse && hasDpi);
    SetVisible(tree, "ReportRate", hasMouse && hasReportRate);
    SetVisible(tree, "Shift", hasMouse && hasShift);
    // The scroll and tilt items are not in this list, so they stay hidden even with a mouse.
    for (const std::string_view name :
         {"MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtnLDBClick", "MouseBtnRepeat",
          "MouseBtn4B", "MouseBtn5F", "FireButton"})
        SetVisible(tree, name, hasMouse);
}

int FindTemplate(const FunctionView& function) {
    const auto& templates = FunctionTemplates();
    for (const int index : SearchOrder())
        if (Matches(templates[static_cast<size_t>(index)], function)) return index;
    return -1;
}

bool IdentifyFunction(FunctionView function) {
    // A function that has a caption is already named, and one without entries offers nothing to
    // compare; both are left alone.
    if (function.captionId() != 0 || function.rawEventCount() == 0) return false;
    const int index = FindTemplate(function);
    const auto& templates = FunctionTemplates();
    if (index < 0) {
        // The copy also brings the caption 77, so a second call finds the function named and
        // returns false.
        templates[kTemplateKeyDisabled].copyTo(function);
        return true;
    }
    const FunctionTemplate& found = templates[static_cast<size_t>(index)];
    // A macro matches by type alone and its entries are the user's own, so it is reported as
    // unchanged and keeps its caption of 0.
    if (found.type() == kMacro) return false;
    function.setCaptionId(found.captionId());
    return true;
}

}  // namespace macro
