#pragma once

#include <string_view>

class QLineEdit;

namespace skin {
class SkinDialogFrame;
}

namespace ui {

struct EditDialogEnv;
class KeptEdits;

// One use of the edit dialog, open on the dialog's frame from its opening until the next.
class EditDialogUse {
public:
    virtual ~EditDialogUse() = default;
    // Before the window closes with `answer` (1 OK, 2 otherwise): the use hands its edits back or
    // puts back what it showed meanwhile.
    virtual void finish(int answer) { (void)answer; }
};

// "Ok" answers 1, "Cancel" and "Exit" answer 2; true when `element` was one of them.
bool AnswerFromElement(skin::SkinDialogFrame& frame, std::string_view element);

// "browser": the program the user chose goes into `path` and is kept at once.
void ChooseProgramInto(const EditDialogEnv& env, skin::SkinDialogFrame& frame, KeptEdits& edits,
                       QLineEdit* path);

}  // namespace ui
