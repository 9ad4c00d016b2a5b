// The desktop's answers for tests: each one a test sets here, the others from Qt.
#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

#include "skin/DesktopProbe.h"

namespace skintest {

// Puts a test's answers in place of the desktop's: an override calls its std::function member when
// that is set and otherwise falls back to QtDesktopProbe. The members are looked at on each call,
// so a test may swap an answer while a window is open.
struct TestProbe final : skin::QtDesktopProbe {
    std::function<QPoint()> cursor;
    std::function<QSize()> screen;
    std::function<bool()> ctrl;
    std::function<bool()> leftButton;
    std::function<bool(const QWidget*)> foreground;
    std::function<bool()> over;  // the pointer is over a skin's view

    [[nodiscard]] QPoint cursorPos() const override {
        return cursor ? cursor() : QtDesktopProbe::cursorPos();
    }
    [[nodiscard]] QSize screenSize() const override {
        return screen ? screen() : QtDesktopProbe::screenSize();
    }
    [[nodiscard]] bool ctrlDown() const override {
        return ctrl ? ctrl() : QtDesktopProbe::ctrlDown();
    }
    [[nodiscard]] bool leftButtonDown() const override {
        return leftButton ? leftButton() : QtDesktopProbe::leftButtonDown();
    }
    [[nodiscard]] bool isForeground(const QWidget* window) const override {
        return foreground ? foreground(window) : QtDesktopProbe::isForeground(window);
    }
    [[nodiscard]] bool mouseOver(const QWidget* view, const QWidget* window) const override {
        // A set `over` decides alone, even for a null view. Without it the foreground answer, the
        // test's or Qt's, has to be true before Qt is asked.
        if (over) return over();
        return view != nullptr && isForeground(window) && QtDesktopProbe::mouseOver(view, window);
    }
};

}  // namespace skintest
