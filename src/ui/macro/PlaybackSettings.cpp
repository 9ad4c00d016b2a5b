/*
 * Ties a repeat count edit and a row of mode buttons to the editor's controls: show fills both
 * from them, while read takes back only the count text.
 */
#include "ui/macro/PlaybackSettings.h"

#include "macro/MacroEditor.h"
#include "skin/CenterEdit.h"
#include "skin/Skin.h"
#include "ui/macro/NumberEdit.h"

namespace ui::macrowin {

PlaybackSettings::PlaybackSettings(QWidget& parent, const Setup& setup)
    : modes_(setup.modes),
      count_(MakeNumberEdit(
          parent,
          {.name = "CenterEditRepeat", .digits = 3, .low = setup.lowestCount, .high = 255})) {}

void PlaybackSettings::show(skin::TSkin& face, const ::macro::EditorControls& controls) {
    count_->setText(QString::fromStdU16String(controls.repeat));
    // Button names and repeatMode share one index, so their order must match.
    for (size_t i = 0; i < modes_.size(); ++i) face.SetDown(modes_[i], controls.repeatMode[i]);
}

void PlaybackSettings::read(::macro::EditorControls& controls) const {
    controls.repeat = count_->text().toStdU16String();
}

void PlaybackSettings::setEnabled(skin::TSkin& face, bool enabled) {
    count_->setEnabled(enabled);
    face.SetEnabled({modes_.begin(), modes_.end()}, enabled);
}

// Gives the index that show uses for the same button, or -1 if the element is not a mode button.
int PlaybackSettings::modeOf(std::string_view element) const {
    for (size_t i = 0; i < modes_.size(); ++i)
        if (element == modes_[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace ui::macrowin
