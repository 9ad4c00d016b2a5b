#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace macro {
class MacroStore;
}

namespace ui::macrowin {

// The choice of a stored macro, shared by the manager and the choice of a macro for a key:
// the menu of the stored macros' names and the name of the one the working record holds.
class MacroChoice {
public:
    MacroChoice(QWidget& parent, ::macro::MacroStore& store);

    // The store read again and the menu with it.
    void reload();
    // The menu of names; each item's data is its slot.
    void rebuildMenu();
    [[nodiscard]] QMenu& menu() const { return *menu_; }
    // The stored name of the working record's macro; empty when it has none.
    [[nodiscard]] QString chosenName() const;
    // The slot of the working record's macro, or -1.
    [[nodiscard]] int chosenSlot() const;
    // A macro of the store is selected.
    [[nodiscard]] bool selected() const;

private:
    ::macro::MacroStore& store_;
    QMenu* menu_;  // TntPopupMenu
};

}  // namespace ui::macrowin
