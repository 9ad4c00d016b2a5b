#pragma once

#include <QPoint>
#include <QString>
#include <string_view>

#include "skin/Skin.h"

class QWidget;

namespace skintest {

// Works a skin as a user's hand does: every action is a real mouse event (move, press,
// release) delivered through the application to whichever widget lies under the point in the
// skin's window (the skin's view, or a control laid over it), with the pointer moved there
// first and the pressed widget keeping the mouse until the release. So each window's own
// handling of a press (event filters, edits closing, focus) is under test as well. Elements
// are addressed by name; every action returns false when no element has that name or the
// skin has no view.
class SkinDriver {
public:
    explicit SkinDriver(skin::TSkin& skin) : skin_(skin) {}

    // A point inside the element's hit area (on its middle row, between slanted edges).
    [[nodiscard]] static QPoint Inside(const skin::TSkinButton& b);

    bool Hover(std::string_view name);
    bool Press(std::string_view name);
    bool Release(std::string_view name);
    bool Click(std::string_view name);  // move over, press, release
    bool RightClick(std::string_view name);
    // Moves the pointer to (x, y) of the skin, pressing or releasing the left button there
    // when `buttonDown` differs from the button's state.
    void MoveTo(int x, int y, bool buttonDown = false);
    // The pointer leaves the skin's view.
    void Leave();

    [[nodiscard]] bool IsDown(std::string_view name) const { return skin_.IsDown(name); }
    [[nodiscard]] bool IsEnabled(std::string_view name) const { return skin_.IsEnabled(name); }
    [[nodiscard]] bool IsHot(std::string_view name) const;
    [[nodiscard]] QString Caption(std::string_view name) const;

private:
    skin::TSkin& skin_;
};

// Mouse events at a point of a widget's window, delivered to the widget under it as the
// window system would (the widget under a press keeps the mouse until the release).
// `local` is in `widget`'s coordinates.
void MouseMove(QWidget* widget, QPoint local);
void MousePress(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = {});
void MouseRelease(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {});
void MouseClick(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = {});

// Typing into a control laid over a skin: each character as its own key press, and one key.
void Type(QWidget* widget, const QString& text);
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {});

}  // namespace skintest
