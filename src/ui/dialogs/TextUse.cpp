/*
 * Runs the dialog's plain text form: captions from the request, two edits and an element that
 * chooses a program. open() loads the skin, styles it, lays the edits over their places, fills
 * them and then shows the window. Clicks come back by element name through the handler given to
 * loadFace(). The edits are passed in and not created here, so their rules and texts are set anew
 * on opening.
 */
#include "ui/dialogs/TextUse.h"

#include <QLineEdit>
#include <utility>

#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinDialogFrame.h"
#include "ui/dialogs/EditDialogEnv.h"
#include "ui/dialogs/TextDialogElements.h"

namespace ui {

namespace {

using namespace textdialog;
using skin::Rgb;
constexpr skin::TColor kWhite = Rgb(255, 255, 255);
constexpr skin::TColor kSilver = Rgb(192, 192, 192);

}  // namespace

TextUse::TextUse(skin::SkinDialogFrame& frame, const EditDialogEnv& env, KeptEdits& edits,
                 QLineEdit* name, QLineEdit* path)
    : frame_(frame), env_(env), edits_(edits), name_(name), path_(path) {}

bool TextUse::open(const TextDialogRequest& request) {
    skin::TSkin* skin =
        frame_.loadFace(request.skinFile,
                        [this](skin::TSkin&, const skin::TSkinButton& element) { click(element); });
    if (skin == nullptr) return false;
    // Empty rules replace whatever an earlier use attached to the same edits, so its handlers do
    // not run for this form.
    edits_.setRule(name_, {});
    edits_.setRule(path_, {});
    styleCaptions(request);
    for (const auto& [edit, place] : {std::pair{name_, kNamePlace}, std::pair{path_, kPathPlace}})
        (void)skin::PlaceControlAtElement(skin, place, edit, {});
    // Longer texts are cut to the edits' lengths here.
    name_->setText(request.name.value_or(QString()));
    // A missing text becomes an empty one, which also clears what the edit held before.
    path_->setText(request.path.value_or(QString()));
    // Comes after setText(), so what is kept is the text the edit really holds, after any cut.
    edits_.keep(name_);
    edits_.keep(path_);

    skin->RedrawButtons("", false);
    skin->Refresh(true);
    frame_.centre();
    edits_.focusFirstWhenShown();
    frame_.openWithoutLoop();
    return true;
}

void TextUse::styleCaptions(const TextDialogRequest& request) {
    // The face is used without a null check, so this may run only after loadFace() has succeeded.
    skin::TSkin& s = *frame_.face();
    // The captions are labels: disabled, they take no hover or press.
    const skin::FontStyles bold = skin::FontStyle::Bold;
    s.SetCaptionStyle(
        kTitle,
        {.text = request.title, .size = 16, .fontStyle = bold, .colour = kWhite, .disabled = true});
    s.SetCaptionStyle(kHint, {.text = request.hint,
                              .align = skin::CaptionAlign::Left,
                              .size = 12,
                              .fontStyle = bold,
                              .colour = kSilver,
                              .disabled = true,
                              .wordWrap = true});
    s.SetCaptionStyle(kHint2, {.text = request.hint2,
                               .align = skin::CaptionAlign::Left,
                               .size = 9,
                               .colour = Rgb(150, 150, 150),
                               .disabled = true,
                               .wordWrap = true});
    // The edits take their font and text colour from their places.
    for (const char* place : {kNamePlace, kPathPlace})
        s.SetCaptionStyle(
            place,
            {.align = skin::CaptionAlign::Left, .size = 10, .colour = kWhite, .disabled = true});
    // An unset text service leaves Ok and Cancel with empty captions; their colours are set either
    // way.
    for (const auto& [element, textId] : kButtons)
        s.SetCaptionStyle(element, {.text = env_.texts ? env_.texts(textId) : QString(),
                                    .size = 10,
                                    .fontStyle = bold,
                                    .colour = Rgb(128, 128, 128),
                                    .overColour = Rgb(192, 192, 192),
                                    .downColour = kWhite,
                                    .disabledColour = Rgb(75, 75, 75)});
}

// The browser element lets a program be chosen into the path edit; other names are tried as an
// answer to the dialog, and whether one matched is not needed here.
void TextUse::click(const skin::TSkinButton& element) {
    if (element.Name == kBrowser)
        ChooseProgramInto(env_, frame_, edits_, path_);
    else
        (void)AnswerFromElement(frame_, element.Name);
}

}  // namespace ui
