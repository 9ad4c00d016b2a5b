/*
 * Relays a use's store changes and text lookups to optional callbacks of its frame, and shows
 * popup menus under elements of a skin.
 */
#include "ui/macro/MacroUse.h"

#include <QMenu>
#include <QWidget>

#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "ui/macro/MacroWindow.h"

namespace ui::macrowin {

MacroUse::MacroUse(UseFrame frame) : frame_(std::move(frame)) {}

MacroUse::~MacroUse() = default;

void MacroUse::storeChanged() {
    if (frame_.storeChanged) frame_.storeChanged();
}

QString MacroUse::text(int id) const {
    return frame_.env.texts ? frame_.env.texts(id) : QString();
}

QAction* MacroUse::popupUnder(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element) {
    if (!frame_.env.popup) return nullptr;
    const skin::SkinRect area = element.AutoHitArea ? element.Rect : element.Main.rect();
    const QWidget* view =
        skin.view() != nullptr ? static_cast<QWidget*>(skin.view()) : &frame_.window;
    // The width and the mouse state are settled first, because the popup call returns only once
    // the menu is done with.
    frame_.env.skins.menus().SetMenuMinWidth(area.width());
    skin.ResetMouse();
    return frame_.env.popup(menu, view->mapToGlobal(QPoint(area.left + 1, area.bottom)));
}

}  // namespace ui::macrowin
