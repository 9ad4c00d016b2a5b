#include "skin/SkinContext.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "skin/Skin.h"
#include "skin/SkinView.h"

namespace skin {

QPoint SkinContext::cursorPos() const {
    return cursorPosHook ? cursorPosHook() : QCursor::pos();
}

QSize SkinContext::screenSize() const {
    if (screenSizeHook) return screenSizeHook();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
}

bool SkinContext::ctrlDown() const {
    if (ctrlDownHook) return ctrlDownHook();
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

bool SkinContext::leftButtonDown() const {
    if (leftButtonDownHook) return leftButtonDownHook();
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

bool SkinContext::isForeground(QWidget* form) const {
    if (foregroundHook) return foregroundHook(form);
    return form != nullptr && form->isActiveWindow();
}

bool SkinContext::mouseOverView(const TSkin& skin) const {
    if (mouseOverViewHook) return mouseOverViewHook(skin);
    if (skin.Image == nullptr || skin.Form == nullptr) return false;
    if (!isForeground(skin.Form)) return false;
    return QApplication::widgetAt(cursorPos()) == skin.Image;
}

void SkinContext::notifySkinMoved(QWidget* form) const {
    if (skinMovedHook) {
        skinMovedHook(form);
        return;
    }
    if (form != nullptr)
        QCoreApplication::postEvent(form, new SkinMovedEvent(InstanceCode, InstanceGuard));
}

}  // namespace skin
