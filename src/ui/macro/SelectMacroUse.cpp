/*
 * Lets a key take one of the stored macros and sets how it is repeated. open fills the choice,
 * setUp lays the controls on the skin and start selects the current slot. Menu picks and reload
 * also go through selectMacro, so the editor, the caption and the enabled state change together. A
 * clicked toggle sets its mode at once, while a typed count stays in its edit until readControls.
 */
#include "ui/macro/SelectMacroUse.h"

#include <QAction>
#include <QMenu>

#include "macro/MacroEditor.h"
#include "macro/MacroStore.h"
#include "skin/CenterEdit.h"
#include "skin/Skin.h"
#include "ui/macro/MacroLooks.h"
#include "ui/macro/MacroWindow.h"

namespace ui::macrowin {

SelectMacroUse::SelectMacroUse(UseFrame frame)
    : MacroUse(std::move(frame)),
      choice_(frame_.window, frame_.env.store),
      playback_(frame_.window, {.modes = el::kRepeatModes4, .lowestCount = 0}) {}

std::vector<QWidget*> SelectMacroUse::controls() const {
    return {&choice_.menu(), playback_.countEdit()};
}

void SelectMacroUse::open() {
    choice_.reload();
}

void SelectMacroUse::setUp(skin::TSkin& face) {
    face_ = &face;
    ApplyCaptions(face, kSelectCaptions, [this](int id) { return text(id); });
    skin::ApplyLook(face, el::kMacroSelect, kSelectLook, QString());
    face.SetToggle({el::kRepeatModes4.begin(), el::kRepeatModes4.end()}, 1);
    // The captions of the toggles begin at entry 1 of the table, so toggle 0 takes entry 1 and
    // toggle 2 takes entry 3.
    for (size_t i = 0; i < el::kRepeatModes4.size(); ++i)
        skin::ApplyLook(face, el::kRepeatModes4[i], kToggleLook, text(kSelectCaptions[i + 1].text));
    // A skin without this element gets neither the picture nor the edit placed on it.
    if (face.FindButton(el::kEditTimes) != nullptr) {
        PasteEditPicture(face, frame_.env.skinFolder, el::kEditTimes, kRepeatEditPicture);
        PlaceEdit(face, el::kEditTimes, playback_.countEdit());
    }
}

bool SelectMacroUse::start() {
    if (frame_.env.store.count() == 0) return false;
    selectMacro(choice_.chosenSlot());
    return true;
}

void SelectMacroUse::selectMacro(int index) {
    // The typed count goes into the controls before the editor changes macro, because show below
    // may overwrite the edit.
    readControls();
    frame_.editor.SelectMacro(index);
    if ((frame_.editor.working().function().bytes()[0] & 0x0F) == ::macro::kMacro)
        playback_.show(*face_, frame_.editor.controls());
    face_->SetCaption(el::kMacroSelect, choice_.chosenName());
    refreshEnabled();
}

void SelectMacroUse::refreshEnabled() {
    playback_.setEnabled(*face_, choice_.selected());
    face_->SetEnabled(el::kMacroSelect, frame_.env.store.count() > 0);
    face_->SetEnabled(el::kOk, true);
}

void SelectMacroUse::click(const skin::TSkinButton& element) {
    // With an empty menu the click falls through to modeOf, which gives -1 for this element, so
    // nothing happens.
    if (element.Name == el::kMacroSelect && !choice_.menu().isEmpty()) {
        if (QAction* chosen = popupUnder(choice_.menu(), *face_, element))
            selectMacro(chosen->data().toInt());
        return;
    }
    if (const int mode = playback_.modeOf(element.Name); mode >= 0)
        frame_.env.store.working().setRepeatMode(mode);
}

void SelectMacroUse::readControls() {
    playback_.read(frame_.editor.controls());
}

void SelectMacroUse::reload() {
    choice_.reload();
    selectMacro(choice_.chosenSlot());
}

}  // namespace ui::macrowin
