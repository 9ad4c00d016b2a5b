/*
 * Tells whether the mouse is still over a skin's view, and posts the moved message to a skin's
 * window.
 */
#include "skin/SkinContext.h"

#include <QCoreApplication>

#include "skin/Skin.h"
#include "skin/SkinView.h"

namespace skin {

SkinContext::SkinContext() : desktop_(qt_) {}

SkinContext::SkinContext(const DesktopProbe& desktop) : desktop_(desktop) {}

bool SkinContext::mouseOverView(const TSkin& skin) const {
    if (skin.view() == nullptr || skin.form() == nullptr) return false;
    return desktop_.mouseOver(skin.view(), skin.form());
}

// The event must come from new: postEvent takes ownership and delivers it later.
void SkinContext::notifySkinMoved(QWidget* form) const {
    if (form != nullptr)
        QCoreApplication::postEvent(form, new SkinMovedEvent(movedCode_, movedGuard_));
}

}  // namespace skin
