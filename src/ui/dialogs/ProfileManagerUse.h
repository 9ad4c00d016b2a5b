#pragma once

#include <QRect>
#include <string>

#include "ui/dialogs/EditDialogUse.h"
#include "ui/dialogs/KeptEdits.h"
#include "ui/dialogs/ProfileManagerData.h"

namespace skin {
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

struct EditDialogEnv;

// The edit dialog's game-profile use: five profiles with a name and a linked program each, edited
// in a working copy; Apply, Import and Export act on the device through the main window's services.
// User-interface thread only.
class ProfileManagerUse final : public EditDialogUse {
public:
    // `name` and `path` are the dialog's two edits, kept by `edits`.
    ProfileManagerUse(skin::SkinDialogFrame& frame, const EditDialogEnv& env, KeptEdits& edits,
                      QLineEdit* name, QLineEdit* path);

    // Loads the skin over `block` (may be null: empty profiles), placed in `place` (centred over
    // the main window when empty), and shows the window without the loop; false, showing nothing,
    // when the skin cannot be loaded.
    [[nodiscard]] bool open(const std::string& skinFile, ProfileManagerData* block,
                            const QRect& place);
    // After OK the caller's block takes the working copy.
    void finish(int answer) override;
    [[nodiscard]] const ProfileManagerData& working() const { return working_; }

private:
    void setUp(skin::TSkin& s);
    void click(const skin::TSkinButton& element);
    void importProfile();
    void showProfile(int n);
    void showName();
    void showPath();
    void commitName();
    void commitPath();

    skin::SkinDialogFrame& frame_;
    const EditDialogEnv& env_;
    KeptEdits& edits_;
    QLineEdit* name_;  // TntEditName
    QLineEdit* path_;  // TntEditExeName
    ProfileManagerData working_;
    ProfileManagerData* caller_ = nullptr;
};

}  // namespace ui
