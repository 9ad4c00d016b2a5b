#pragma once

#include <QPoint>
#include <QString>

class QWidget;
#include <string_view>

#include "skin/Skin.h"

namespace skintest {

// Works a skin as a user would, through the skin's own mouse routine, and reads back what an
// element shows. Elements are addressed by name; every action returns false when no element
// has that name.
class SkinDriver {
public:
    explicit SkinDriver(skin::TSkin& skin) : skin_(skin) {}

    // A point inside the element's hit area (on its middle row, between slanted edges).
    [[nodiscard]] static QPoint Inside(const skin::TSkinButton& b);

    bool Hover(std::string_view name);
    bool Press(std::string_view name);
    bool Release(std::string_view name);
    bool Click(std::string_view name);  // move over, press, release
    void MoveTo(int x, int y, bool buttonDown = false);
    void Leave() { skin_.ResetMouse(); }

    [[nodiscard]] bool IsDown(std::string_view name) const { return skin_.IsDown(name); }
    [[nodiscard]] bool IsEnabled(std::string_view name) const { return skin_.IsEnabled(name); }
    [[nodiscard]] bool IsHot(std::string_view name) const;
    [[nodiscard]] QString Caption(std::string_view name) const;

private:
    skin::TSkin& skin_;
};

// Typing into a control laid over a skin: each character as its own key press, and one key.
void Type(QWidget* widget, const QString& text);
void Key(QWidget* widget, int key);

}  // namespace skintest
