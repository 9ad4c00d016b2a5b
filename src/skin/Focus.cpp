/*
 * Hands over the focus only after a chain of guards, each of which leaves the current focus
 * untouched when it refuses.
 */
#include "skin/Focus.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/Loop.h"
#include "skin/SkinContext.h"

namespace skin {

bool FocusIfForeground(const SkinContext& context, QWidget* control) {
    if (control == nullptr || QCoreApplication::closingDown()) return false;
    // A context without a loop skips this test and is not refused for it.
    if (context.loop() != nullptr && context.loop()->terminating()) return false;
    // isVisible and isEnabled already answer for the parents.
    if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
        return false;
    if (!context.isForeground(control->window())) return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace skin
