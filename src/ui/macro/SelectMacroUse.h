#pragma once

#include "ui/macro/MacroChoice.h"
#include "ui/macro/MacroUse.h"
#include "ui/macro/PlaybackSettings.h"

namespace ui::macrowin {

// The choice of a stored macro for a key, and how the key plays it back.
class SelectMacroUse final : public MacroUse {
public:
    explicit SelectMacroUse(UseFrame frame);

    void open() override;
    void setUp(skin::TSkin& face) override;
    // False when the store holds no macro to choose.
    [[nodiscard]] bool start() override;
    void click(const skin::TSkinButton& element) override;
    void readControls() override;
    void reload() override;
    [[nodiscard]] std::vector<QWidget*> controls() const override;

private:
    void selectMacro(int index);
    void refreshEnabled();

    MacroChoice choice_;
    PlaybackSettings playback_;
};

}  // namespace ui::macrowin
