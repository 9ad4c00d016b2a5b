#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace skin {

// The few questions about the desktop the skins ask: where the pointer is, how large the work
// area is, which buttons and keys are held, which window is in front. The program asks Qt
// (QtDesktopProbe); tests answer some of them themselves. User-interface thread only.
class DesktopProbe {
public:
    virtual ~DesktopProbe() = default;
    // The pointer, in screen coordinates.
    [[nodiscard]] virtual QPoint cursorPos() const = 0;
    // The work area of the primary screen.
    [[nodiscard]] virtual QSize screenSize() const = 0;
    [[nodiscard]] virtual bool ctrlDown() const = 0;
    // The logical left button (the primary one, also for left-handed set-ups).
    [[nodiscard]] virtual bool leftButtonDown() const = 0;
    // `window` is the active window.
    [[nodiscard]] virtual bool isForeground(const QWidget* window) const = 0;
    // The pointer is still over `view` of `window`: the widget under it is the view and the
    // window is in front.
    [[nodiscard]] virtual bool mouseOver(const QWidget* view, const QWidget* window) const = 0;
};

// The answers of Qt, for the program.
class QtDesktopProbe : public DesktopProbe {
public:
    [[nodiscard]] QPoint cursorPos() const override;
    [[nodiscard]] QSize screenSize() const override;
    [[nodiscard]] bool ctrlDown() const override;
    [[nodiscard]] bool leftButtonDown() const override;
    [[nodiscard]] bool isForeground(const QWidget* window) const override;
    [[nodiscard]] bool mouseOver(const QWidget* view, const QWidget* window) const override;
};

}  // namespace skin
