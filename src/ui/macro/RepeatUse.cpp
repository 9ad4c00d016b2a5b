/*
 * Edits the repetition of one mouse button or one key; the constructor fixes which by creating
 * either buttonMenu_ or catcher_, and the other methods branch on that pointer. setUp stores the
 * face and fills the menu, so it must run before start or click, which write captions through
 * face_. start copies the editor's controls into the widgets and readControls copies button, speed
 * and times back. A caught key takes its own way into the controls, through catchKey.
 */
#include "ui/macro/RepeatUse.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "macro/MacroEditor.h"
#include "macro/MacroStore.h"
#include "skin/CenterEdit.h"
#include "skin/Skin.h"
#include "ui/macro/MacroLooks.h"
#include "ui/macro/MacroWindow.h"
#include "ui/macro/NumberEdit.h"

namespace ui::macrowin {

// The base takes the frame first, so the members below use frame_.window; the parameter has been
// moved from by then.
RepeatUse::RepeatUse(UseFrame frame, Repeated repeated)
    : MacroUse(std::move(frame)),
      speed_(MakeNumberEdit(frame_.window,
                            {.name = "CenterEditSpeed", .digits = 3, .low = 1, .high = 255})),
      times_(MakeNumberEdit(frame_.window,
                            {.name = "CenterEditRepeat", .digits = 3, .low = 0, .high = 255})) {
    if (repeated == Repeated::Key) {
        catcher_ = std::make_unique<KeyCatcher>(frame_.window);
        return;
    }
    // The window is the menu's Qt parent and deletes it, so the raw pointer needs no clean-up
    // here.
    buttonMenu_ = new QMenu(&frame_.window);
    buttonMenu_->setObjectName("TntPopupMenu");
}

RepeatUse::~RepeatUse() = default;

std::vector<QWidget*> RepeatUse::controls() const {
    std::vector<QWidget*> all = {speed_, times_};
    // One branch is cast to QWidget* because an edit and a menu have no common pointer type for
    // the conditional.
    all.push_back(catcher_ ? static_cast<QWidget*>(catcher_->edit()) : buttonMenu_);
    return all;
}

KeyHook RepeatUse::startHook() const {
    return catcher_ ? KeyHook::On : KeyHook::Off;
}

void RepeatUse::setUp(skin::TSkin& face) {
    face_ = &face;
    ApplyCaptions(face, kRepeatCaptions, [this](int id) { return text(id); });
    if (catcher_) {
        PlaceEdit(face, el::kButton, catcher_->edit());
    } else {
        skin::ApplyLook(face, el::kButton, kSelectLook, text(::text::LeftClick));
        buttonMenu_->clear();
        // The row number is stored as the action's data, and click reads it back as button_: the
        // second row gives 1.
        for (size_t i = 0; i < kMouseButtons.size(); ++i)
            buttonMenu_->addAction(text(kMouseButtons[i]))->setData(static_cast<int>(i));
    }
    PlaceEdit(face, el::kSpeed, speed_);
    PlaceEdit(face, el::kTimes, times_);
}

bool RepeatUse::start() {
    ::macro::MacroEditor& editor = frame_.editor;
    editor.LoadControls();
    const ::macro::EditorControls& ctl = editor.controls();
    // The low four bits of the first byte hold the function's type. For a type that is neither
    // repeat, the edits keep their text and the use still starts.
    switch (editor.working().function().bytes()[0] & 0x0F) {
        case ::macro::kMouseRepeat:
            button_ = ctl.button;
            face_->SetCaption(el::kButton, text(ctl.buttonCaption));
            break;
        case ::macro::kKeyRepeat:
            if (catcher_) catcher_->show(ctl.keyName);
            break;
        default:
            return true;
    }
    speed_->setText(QString::fromStdU16String(ctl.speed));
    times_->setText(QString::fromStdU16String(ctl.repeat));
    return true;
}

void RepeatUse::click(const skin::TSkinButton& element) {
    if (buttonMenu_ == nullptr || element.Name != el::kButton) return;
    QAction* chosen = popupUnder(*buttonMenu_, *face_, element);
    if (chosen == nullptr) return;
    button_ = chosen->data().toInt();
    face_->SetCaption(el::kButton, chosen->text());
}

void RepeatUse::readControls() {
    ::macro::EditorControls& ctl = frame_.editor.controls();
    ctl.button = button_;
    ctl.speed = speed_->text().toStdU16String();
    ctl.repeat = times_->text().toStdU16String();
}

QWidget* RepeatUse::firstFocus() const {
    return catcher_ && catcher_->edit()->isVisible() ? catcher_->edit() : nullptr;
}

bool RepeatUse::catcherFocused() const {
    return catcher_ && catcher_->focused();
}

void RepeatUse::catchKey(const std::u16string& name, uint16_t word) {
    if (catcher_) catcher_->caught(frame_.editor.controls(), name, word);
}

}  // namespace ui::macrowin
