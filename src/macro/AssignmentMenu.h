#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "macro/KeyRecord.h"

// The function-assignment menu as data: the menu widget is built from this tree, and the same
// tree, in menu order, decides which template names a function read from the keyboard.
namespace macro {

struct MenuItem {
    std::string name;        // the item's name, e.g. "MacroSelect"
    int caption = 0;         // caption text id
    bool visible = true;     // visibility when the menu is built
    int templateIndex = -1;  // the item's tag; -1 for groups
    std::vector<MenuItem> children;
};

using MenuTree = std::vector<MenuItem>;

// The menu in its initial state.
[[nodiscard]] MenuTree BuildAssignmentMenu();

// Depth-first search by name; null when there is no such item.
[[nodiscard]] MenuItem* FindMenuItem(MenuTree& tree, std::string_view name);
[[nodiscard]] const MenuItem* FindMenuItem(const MenuTree& tree, std::string_view name);

// Shows or hides the items that depend on what the device can do; other items keep their
// visibility.
void ApplyDeviceVisibility(MenuTree& tree, bool hasMouse, bool hasDpi, bool hasReportRate,
                           bool hasShift);

// The template that names a function (index into FunctionTemplates()), or -1.
[[nodiscard]] int FindTemplate(const FunctionView& function);

// Names a function read from the keyboard: fills its caption id from the matching template,
// or turns an unknown function into "Button off". True when the function was changed.
bool IdentifyFunction(FunctionView function);

}  // namespace macro
