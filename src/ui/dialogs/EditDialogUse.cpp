/*
 * Holds what several uses of the dialog have in common: turning a clicked element into the
 * dialog's answer, and taking a chosen program into the path edit.
 */
#include "ui/dialogs/EditDialogUse.h"

#include <QLineEdit>

#include "skin/SkinDialogFrame.h"
#include "ui/dialogs/EditDialogEnv.h"
#include "ui/dialogs/KeptEdits.h"
#include "ui/dialogs/TextDialogElements.h"

namespace ui {

bool AnswerFromElement(skin::SkinDialogFrame& frame, std::string_view element) {
    if (element == textdialog::kOk) {
        frame.done(skin::SkinDialogFrame::kOk);
        return true;
    }
    if (element == textdialog::kCancel || element == textdialog::kExit) {
        frame.done(skin::SkinDialogFrame::kOther);
        return true;
    }
    return false;
}

void ChooseProgramInto(const EditDialogEnv& env, skin::SkinDialogFrame& frame, KeptEdits& edits,
                       QLineEdit* path) {
    if (!env.chooseProgram) return;
    const QString chosen = env.chooseProgram(&frame, path->text());
    if (chosen.isEmpty()) return;
    path->setText(chosen);
    // setText alone would leave the older kept text in place, and a later Escape would bring it
    // back.
    edits.keep(path);
}

}  // namespace ui
