/*
 * Runs the key combination use on a skin: the None button, the modifier buttons and the edit that
 * catches the key. setUp must come first, because it keeps the skin that start, click and
 * readControls work on. From then on start shows the stored state on the buttons, click writes a
 * changed button to the working record at once, and readControls copies the buttons into the
 * editor's controls. A caught key does not wait for readControls: catchKey puts its name and word
 * there as it arrives.
 */
#include "ui/macro/ComboKeyUse.h"

#include <QLineEdit>

#include "macro/MacroEditor.h"
#include "macro/MacroStore.h"
#include "skin/Skin.h"
#include "ui/macro/MacroLooks.h"
#include "ui/macro/MacroWindow.h"

namespace ui::macrowin {

namespace {

// The modifiers' captions (the last element's name has a sign the caption has not).
constexpr std::array<const char*, 4> kModifierCaptions = {"Ctrl", "Shift", "Alt", "Win"};

}  // namespace

// The frame is moved into the base first, so the window is taken from frame_ and not from the
// emptied parameter.
ComboKeyUse::ComboKeyUse(UseFrame frame) : MacroUse(std::move(frame)), catcher_(frame_.window) {}

std::vector<QWidget*> ComboKeyUse::controls() const {
    return {catcher_.edit()};
}

void ComboKeyUse::setUp(skin::TSkin& face) {
    face_ = &face;
    ApplyCaptions(face, kCombinationCaptions, [this](int id) { return text(id); });
    skin::ApplyLook(face, el::kNone, kButtonLook, text(::text::NoModifier));
    face.SetToggle(el::kNone, -1, false);
    for (size_t i = 0; i < el::kModifiers.size(); ++i) {
        skin::ApplyLook(face, el::kModifiers[i], kButtonLook, kModifierCaptions[i]);
        face.SetToggle(el::kModifiers[i], -1, false);
    }
    PlaceEdit(face, el::kSingleKey, catcher_.edit());
}

bool ComboKeyUse::start() {
    ::macro::MacroEditor& editor = frame_.editor;
    editor.LoadControls();
    // The low four bits of the first function byte tell the kind. For another kind the buttons
    // stay as setUp left them, all up, and the start still succeeds.
    if ((editor.working().function().bytes()[0] & 0x0F) != ::macro::kKeyCombination) return true;
    const ::macro::EditorControls& ctl = editor.controls();
    catcher_.show(ctl.keyName);
    face_->SetDown(el::kNone, ctl.none);
    for (size_t i = 0; i < el::kModifiers.size(); ++i) {
        face_->SetDown(el::kModifiers[i], ctl.modifiers[i]);
        face_->SetEnabled(el::kModifiers[i], ctl.modifiersEnabled);
    }
    return true;
}

void ComboKeyUse::click(const skin::TSkinButton& element) {
    skin::TSkin& s = *face_;
    ::macro::KeyRecord& working = frame_.env.store.working();
    const std::string& name = element.Name;
    if (name == el::kNone) {
        const bool none = s.IsDown(el::kNone);
        working.setNoModifier(none);
        for (size_t i = 0; i < el::kModifiers.size(); ++i) {
            // With None down every modifier is shown up and disabled. Once None is released, each
            // shows again what the working record holds after setNoModifier.
            s.SetDown(el::kModifiers[i], !none && working.modifier(static_cast<int>(i)));
            s.SetEnabled(el::kModifiers[i], !none);
        }
        return;
    }
    for (size_t i = 0; i < el::kModifiers.size(); ++i)
        if (name == el::kModifiers[i]) working.setModifier(static_cast<int>(i), s.IsDown(name));
}

void ComboKeyUse::readControls() {
    ::macro::EditorControls& ctl = frame_.editor.controls();
    ctl.none = face_->IsDown(el::kNone);
    for (size_t i = 0; i < el::kModifiers.size(); ++i)
        ctl.modifiers[i] = face_->IsDown(el::kModifiers[i]);
}

QWidget* ComboKeyUse::firstFocus() const {
    // A hidden edit cannot take the focus, so null is returned for it.
    return catcher_.edit()->isVisible() ? catcher_.edit() : nullptr;
}

void ComboKeyUse::catchKey(const std::u16string& name, uint16_t word) {
    catcher_.caught(frame_.editor.controls(), name, word);
}

}  // namespace ui::macrowin
