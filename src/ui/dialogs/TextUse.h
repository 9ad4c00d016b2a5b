#pragma once

#include <QString>

#include "ui/dialogs/EditDialogUse.h"
#include "ui/dialogs/KeptEdits.h"

namespace skin {
class TSkinButton;
}

namespace ui {

struct EditDialogEnv;
struct TextDialogRequest;

// The edit dialog's text use: a program path or a string for a key, in the path edit (the name edit
// shows only where the skin has a place for it). User-interface thread only.
class TextUse final : public EditDialogUse {
public:
    // `name` and `path` are the dialog's two edits, kept by `edits`.
    TextUse(skin::SkinDialogFrame& frame, const EditDialogEnv& env, KeptEdits& edits,
            QLineEdit* name, QLineEdit* path);

    // Loads the request's skin, fills it and shows the window without the loop; false, showing
    // nothing, when the skin cannot be loaded.
    [[nodiscard]] bool open(const TextDialogRequest& request);

private:
    void styleCaptions(const TextDialogRequest& request);
    void click(const skin::TSkinButton& element);

    skin::SkinDialogFrame& frame_;
    const EditDialogEnv& env_;
    KeptEdits& edits_;
    QLineEdit* name_;  // TntEditName
    QLineEdit* path_;  // TntEditExeName
};

}  // namespace ui
