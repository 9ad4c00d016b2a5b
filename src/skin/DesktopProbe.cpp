/*
 * Answers the desktop questions from Qt's live state, with mouseOver built on the cursor and
 * active-window answers.
 */
#include "skin/DesktopProbe.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace skin {

QPoint QtDesktopProbe::cursorPos() const {
    return QCursor::pos();
}

QSize QtDesktopProbe::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
}

bool QtDesktopProbe::ctrlDown() const {
    // Queries the keyboard now, whereas keyboardModifiers() would give the state of the last
    // event.
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

bool QtDesktopProbe::leftButtonDown() const {
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

bool QtDesktopProbe::isForeground(const QWidget* window) const {
    return window != nullptr && window->isActiveWindow();
}

bool QtDesktopProbe::mouseOver(const QWidget* view, const QWidget* window) const {
    // A null view must be refused here: widgetAt also returns null when the pointer is over no
    // widget of the program.
    if (view == nullptr || !isForeground(window)) return false;
    return QApplication::widgetAt(cursorPos()) == view;
}

}  // namespace skin
