/*
 * Builds a QMenu from the macro core's menu tree and turns the item a user picks into a new
 * function for one key. The constructor walks the tree once and lists every action beside its tree
 * item; captions, visibility and the lookup of a choice then go through that list. Assign
 * refreshes the visibility, opens the menu and passes the choice to macro::AssignFunction, which
 * comes back through the AssignContext overrides for the key's data and the dialogs. The list
 * holds addresses into tree_, so the tree may change its flags but not its shape.
 */
#include "app/FunctionMenu.h"

#include <QAction>
#include <QMenu>
#include <array>
#include <string_view>

#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"
#include "device/ClassDevice.h"
#include "lang/StringTable.h"
#include "util/Text.h"

namespace app {

// The menu is a child of `parent`, so Qt deletes it and the destructor has nothing to do for it.
FunctionMenu::FunctionMenu(TForm1& form, QWidget& parent)
    : form_(form), tree_(macro::BuildAssignmentMenu()), menu_(new QMenu(&parent)) {
    menu_->setObjectName("TntPopupMenuButtonConfig");
    build(*menu_, tree_);
}

FunctionMenu::~FunctionMenu() = default;

// Works depth first. An item without children becomes a plain action carrying its template index;
// one with children becomes a submenu, whose own action enters the list after those of its
// children.
void FunctionMenu::build(QMenu& menu, const macro::MenuTree& items) {
    for (const macro::MenuItem& item : items) {
        QAction* action = nullptr;
        if (item.children.empty()) {
            action = menu.addAction(QString());
            action->setData(item.templateIndex);
        } else {
            auto* sub = new QMenu(&menu);
            sub->setObjectName(QString::fromStdString(item.name));
            build(*sub, item.children);
            action = menu.addMenu(sub);
        }
        action->setObjectName(QString::fromStdString(item.name));
        action->setVisible(item.visible);
        actions_.emplace_back(action, &item);
    }
}

void FunctionMenu::ApplyTexts() {
    // In a Wayland session the typed text reaches X11 (XWayland) windows only.
    static constexpr std::array<std::u16string_view, lang::kTableCount> kX11Only = {
        u" (X11 windows only)", u"（仅限 X11 窗口）", u"（僅限 X11 視窗）"};
    // An index outside the string tables leaves the caption without the X11 note, as kX11Only has
    // one entry for each table.
    const int table = form_.Language().CurrentTable();
    for (const auto& [action, item] : actions_) {
        std::u16string caption =
            util::EscapeMenuCaption(form_.GetText(item->caption).toStdU16String());
        if (item->name == "AssignString" && form_.Env().x11OnlyTyping && table >= 0 &&
            table < lang::kTableCount)
            caption += kX11Only[static_cast<size_t>(table)];
        action->setText(QString::fromStdU16String(caption));
    }
}

// Without a current device the tree keeps the flags of the last one, and the actions are set from
// those.
void FunctionMenu::ApplyDeviceVisibility() {
    if (const device::TClassDevice* device = form_.Devices().Current()) {
        const bool mouse = device->HasMouseFunctions();
        macro::ApplyDeviceVisibility(tree_, mouse, device->HasDpiFunctions(),
                                     device->HasReportRateFunctions(), device->HasShiftFunction());
    }
    for (const auto& [action, item] : actions_) action->setVisible(item->visible);
}

const macro::MenuItem* FunctionMenu::itemOf(const QAction* action) const {
    for (const auto& [a, item] : actions_)
        if (a == action) return item;
    return nullptr;
}

bool FunctionMenu::Assign(int key, skin::TSkin& skin, const skin::TSkinButton& element) {
    tag_ = key;
    ApplyDeviceVisibility();
    const macro::MenuItem* chosen = nullptr;
    // `chosen` is captured by reference and read right after the call, so this relies on the
    // callback having run before PopupAtElement returns.
    form_.Window().PopupAtElement(
        *menu_, skin, element, false,
        [this, &chosen](QAction* action, int) { chosen = itemOf(action); });
    // A menu closed without a choice, or an action not in the list, leaves `chosen` null;
    // AssignFunction is then skipped and the key stays as it was.
    return chosen != nullptr && macro::AssignFunction(*chosen, tag_, chosen->templateIndex, *this);
}

macro::KeyRecord* FunctionMenu::keyRecord(int key) {
    device::TClassDevice* device = form_.Devices().Current();
    // The -1 stands where KeyAction passes a profile index; here it means the shown profile. A
    // null answer tells the macro core that there is no device.
    return device != nullptr ? device->GetKeyRecord(key, -1) : nullptr;
}

uint8_t* FunctionMenu::keyProgram(int key, int& slot) {
    device::TClassDevice* device = form_.Devices().Current();
    return device != nullptr ? device->GetKeyProgram(key, slot, -1) : nullptr;
}

uint8_t* FunctionMenu::keyText(int key, int& slot) {
    device::TClassDevice* device = form_.Devices().Current();
    return device != nullptr ? device->GetKeyText(key, slot, -1) : nullptr;
}

int FunctionMenu::showTextDialog(const std::string& skin, int titleId, int hintId, int hint2Id,
                                 const std::u16string& current, std::u16string& entered) {
    QString text = QString::fromStdU16String(current);
    const int result = form_.prompter().EditText(
        skin, form_.GetText(titleId), form_.GetText(hintId), form_.GetText(hint2Id), text);
    // `entered` is written whatever the result, so the caller has to look at the result before
    // using it.
    entered = text.toStdU16String();
    return result;
}

int FunctionMenu::showMacroWindow(const std::string& skin, macro::EditorUse use,
                                  macro::KeyRecord& work) {
    return form_.prompter().EditMacro(skin, use, work);
}

}  // namespace app
