/*
 * Builds a popup menu from the store's macros and finds the working record's macro by its name.
 * The menu is a copy, so it must be rebuilt after the store changes, or an item's slot may point
 * to another macro.
 */
#include "ui/macro/MacroChoice.h"

#include <QMenu>

#include "macro/MacroStore.h"
#include "util/Text.h"

namespace ui::macrowin {

MacroChoice::MacroChoice(QWidget& parent, ::macro::MacroStore& store)
    : store_(store), menu_(new QMenu(&parent)) {
    menu_->setObjectName("TntPopupMenu");
}

void MacroChoice::reload() {
    (void)store_.LoadMacroStore(::macro::StoreList::Rebuild);
    rebuildMenu();
}

void MacroChoice::rebuildMenu() {
    menu_->clear();
    for (int i = 0; i < store_.count(); ++i)
        menu_
            ->addAction(QString::fromStdU16String(util::EscapeMenuCaption(store_.record(i).name())))
            ->setData(i);
}

int MacroChoice::chosenSlot() const {
    return store_.FindMacroByName(store_.working().name());
}

QString MacroChoice::chosenName() const {
    const int found = chosenSlot();
    return found >= 0 ? QString::fromStdU16String(store_.record(found).name()) : QString();
}

bool MacroChoice::selected() const {
    const int selected = store_.selected();
    // A selection past the end counts as none: slot 5 is refused when the store holds five macros,
    // 0 to 4.
    return selected >= 0 && selected < store_.count();
}

}  // namespace ui::macrowin
