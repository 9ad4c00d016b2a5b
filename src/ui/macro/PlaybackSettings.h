#pragma once

#include <array>
#include <string_view>

class QWidget;

namespace macro {
struct EditorControls;
}
namespace skin {
class TCenterEdit;
class TSkin;
}  // namespace skin

namespace ui::macrowin {

// The record's playback settings as one edit and three toggles (repeat so many times, until
// the key is pressed again, while it is held), shared by the manager and the choice of a macro.
class PlaybackSettings {
public:
    struct Setup {
        const std::array<const char*, 3>& modes;  // the toggles' element names
        int lowestCount;
    };
    PlaybackSettings(QWidget& parent, const Setup& setup);

    [[nodiscard]] skin::TCenterEdit* countEdit() const { return count_; }
    // The count and the chosen toggle from the controls.
    void show(skin::TSkin& face, const ::macro::EditorControls& controls);
    void read(::macro::EditorControls& controls) const;
    void setEnabled(skin::TSkin& face, bool enabled);
    // The toggle's index when `element` is one of them, else -1.
    [[nodiscard]] int modeOf(std::string_view element) const;

private:
    const std::array<const char*, 3>& modes_;
    skin::TCenterEdit* count_;  // CenterEditRepeat
};

}  // namespace ui::macrowin
