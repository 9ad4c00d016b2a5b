#pragma once

#include "ui/macro/KeyCatcher.h"
#include "ui/macro/MacroUse.h"

namespace ui::macrowin {

// A key combination: "None" or any of Ctrl, Shift, Alt and Win, and one key caught from the
// keyboard.
class ComboKeyUse final : public MacroUse {
public:
    explicit ComboKeyUse(UseFrame frame);

    void setUp(skin::TSkin& face) override;
    [[nodiscard]] bool start() override;
    [[nodiscard]] KeyHook startHook() const override { return KeyHook::On; }
    void click(const skin::TSkinButton& element) override;
    void readControls() override;
    [[nodiscard]] QWidget* firstFocus() const override;
    [[nodiscard]] bool catcherFocused() const override { return catcher_.focused(); }
    [[nodiscard]] std::vector<QWidget*> controls() const override;
    void catchKey(const std::u16string& name, uint16_t word) override;

private:
    KeyCatcher catcher_;
};

}  // namespace ui::macrowin
