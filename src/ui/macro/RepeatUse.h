#pragma once

#include <memory>

#include "ui/macro/KeyCatcher.h"
#include "ui/macro/MacroUse.h"

class QMenu;

namespace skin {
class TCenterEdit;
}

namespace ui::macrowin {

// What is repeated: a mouse button chosen from a menu, or a key caught from the keyboard.
enum class Repeated { MouseButton, Key };

// A repeated mouse button or key: what is repeated, how fast and how many times.
class RepeatUse final : public MacroUse {
public:
    RepeatUse(UseFrame frame, Repeated repeated);
    ~RepeatUse() override;

    void setUp(skin::TSkin& face) override;
    [[nodiscard]] bool start() override;
    [[nodiscard]] KeyHook startHook() const override;
    void click(const skin::TSkinButton& element) override;
    void readControls() override;
    [[nodiscard]] QWidget* firstFocus() const override;
    [[nodiscard]] bool catcherFocused() const override;
    [[nodiscard]] std::vector<QWidget*> controls() const override;
    void catchKey(const std::u16string& name, uint16_t word) override;

private:
    // Exactly one of the two: the button menu for a mouse button, the catcher for a key.
    QMenu* buttonMenu_ = nullptr;  // TntPopupMenu
    std::unique_ptr<KeyCatcher> catcher_;
    skin::TCenterEdit* speed_;  // CenterEditSpeed
    skin::TCenterEdit* times_;  // CenterEditRepeat
    int button_ = 0;            // the chosen button: 0 left, 1 right, 2 middle
};

}  // namespace ui::macrowin
