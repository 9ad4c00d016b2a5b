#pragma once

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "macro/AssignFunction.h"
#include "macro/AssignmentMenu.h"

class QAction;
class QMenu;
class QWidget;

namespace skin {
class TSkin;
class TSkinButton;
}  // namespace skin

namespace app {

class TForm1;

// The function-assignment menu of the programmable keys ("TntPopupMenuButtonConfig"): built
// from the menu tree of the macro core, labelled in the current language, shown with the items
// the current device can do, and assigning the chosen function to the key of the shown
// profile. User-interface thread only.
class FunctionMenu final : private macro::AssignContext {
public:
    FunctionMenu(TForm1& form, QWidget& parent);
    ~FunctionMenu() override;
    FunctionMenu(const FunctionMenu&) = delete;
    FunctionMenu& operator=(const FunctionMenu&) = delete;

    [[nodiscard]] QMenu& Menu() const { return *menu_; }
    void ApplyTexts();
    // Opens the menu under the element for programmable key `key` of the current device;
    // true when the key's function was changed.
    [[nodiscard]] bool Assign(int key, skin::TSkin& skin, const skin::TSkinButton& element);
    // Shows the items the current device can do (done on every opening).
    void ApplyDeviceVisibility();
    // The key the menu was last opened for (its tag), -1 before.
    [[nodiscard]] int Tag() const { return tag_; }

private:
    void build(QMenu& menu, const macro::MenuTree& items);
    [[nodiscard]] const macro::MenuItem* itemOf(const QAction* action) const;

    // macro::AssignContext, on the current device's shown profile.
    macro::KeyRecord* keyRecord(int key) override;
    uint8_t* keyProgram(int key, int& slot) override;
    uint8_t* keyText(int key, int& slot) override;
    int showTextDialog(const std::string& skin, int titleId, int hintId, int hint2Id,
                       const std::u16string& current, std::u16string& entered) override;
    int showMacroWindow(const std::string& skin, macro::EditorUse use,
                        macro::KeyRecord& work) override;

    TForm1& form_;
    macro::MenuTree tree_;
    QMenu* menu_;
    std::vector<std::pair<QAction*, const macro::MenuItem*>> actions_;
    int tag_ = -1;
};

}  // namespace app
