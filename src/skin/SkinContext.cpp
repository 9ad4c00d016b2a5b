#include "skin/SkinContext.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "skin/Skin.h"
#include "skin/SkinView.h"

namespace skin {

QPoint SkinContext::CursorPos() const {
    return CursorPosHook ? CursorPosHook() : QCursor::pos();
}

QSize SkinContext::ScreenSize() const {
    if (ScreenSizeHook) return ScreenSizeHook();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
}

bool SkinContext::CtrlDown() const {
    if (CtrlDownHook) return CtrlDownHook();
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

bool SkinContext::LeftButtonDown() const {
    if (LeftButtonDownHook) return LeftButtonDownHook();
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

bool SkinContext::IsForeground(QWidget* form) const {
    if (ForegroundHook) return ForegroundHook(form);
    return form != nullptr && form->isActiveWindow();
}

bool SkinContext::MouseOverView(const TSkin& skin) const {
    if (MouseOverViewHook) return MouseOverViewHook(skin);
    if (skin.Image == nullptr || skin.Form == nullptr) return false;
    if (!IsForeground(skin.Form)) return false;
    return QApplication::widgetAt(CursorPos()) == skin.Image;
}

void SkinContext::NotifySkinMoved(QWidget* form) const {
    if (SkinMovedHook) {
        SkinMovedHook(form);
        return;
    }
    if (form != nullptr)
        QCoreApplication::postEvent(form, new SkinMovedEvent(InstanceCode, InstanceGuard));
}

}  // namespace skin
