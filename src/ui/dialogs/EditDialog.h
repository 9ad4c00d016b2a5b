#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;

namespace skin {
class SkinContext;
class SkinView;
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

// One text use of the edit dialog: a program path or a string for a key.
struct TextDialogRequest {
    std::string skinFile;           // "skin_lanuch_program.ini" or "skin_send_string.ini"
    std::optional<QString> name{};  // into TntEditName; absent: empty
    std::optional<QString> path{};  // into TntEditExeName; absent: empty
    QString title{};                // "Caption Title"
    QString hint{};                 // "Hint Caption"
    QString hint2{};                // "Hint1 Caption"
};

// What the dialog needs from the rest of the program.
struct EditDialogEnv {
    skin::SkinContext& skins;
    std::string skinFolder;  // ends in '/'
    std::function<QString(int id)> texts;
    // The main window in screen coordinates, to centre over; empty (or none): the screen.
    std::function<QRect()> ownerRect{};
    // "browser": the program the user chose, the chooser opening at `current` and modal over
    // `parent`; empty when cancelled. Without one "browser" does nothing.
    std::function<QString(QWidget* parent, const QString& current)> chooseProgram{};
};

// The skinned modal window for entering a text or a program path (and later the game profiles).
// It has no frame of its own: each use loads its skin, centres it over the main window and
// lays its two edits over the skin's places for them.
//
// Editing follows one rule for both edits: Enter (or a left press elsewhere in the window)
// keeps what was typed, Escape (or a right press elsewhere) puts back what was last kept, and
// the dialog stays open either way. Escape while no edit has the focus, like "Cancel", "Exit"
// and the window's close, answers 2. User-interface thread only.
class TFormEdit final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameLength = 20;
    static constexpr int kPathLength = 520;

    explicit TFormEdit(EditDialogEnv env, QWidget* parent = nullptr);
    ~TFormEdit() override;

    // Modal: 1 after "Ok"; 2 after "Cancel", "Exit", the window's close, or at once when the
    // skin cannot be loaded (nothing is shown then). After 1, ExeNameText() is the answer.
    int ShowTextDialog(const TextDialogRequest& request);
    // The same window without the modal loop (screenshots, tests): shows it and returns at
    // once; false, showing nothing, when the skin cannot be loaded.
    bool OpenTextDialog(const TextDialogRequest& request);

    // The text of TntEditExeName (at most 520 characters).
    [[nodiscard]] QString ExeNameText() const;
    // The loaded skin while a use is open, else null.
    [[nodiscard]] skin::TSkin* Skin() const { return skin_.get(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // An edit and the text last kept from it.
    struct Field {
        QLineEdit* edit = nullptr;
        QString kept;
    };

    bool loadSkin(const std::string& skinFile);
    void releaseSkin();
    void centre();
    void onClick(const skin::TSkinButton& element);
    void browse();
    void keep(Field& field);
    void restore(Field& field);
    // A press in the window outside `pressed` (null: outside both edits).
    void pressedOutside(const QLineEdit* pressed, Qt::MouseButton button);

    EditDialogEnv env_;
    skin::SkinView* view_ = nullptr;
    std::unique_ptr<skin::TSkin> skin_;
    Field name_;  // TntEditName
    Field path_;  // TntEditExeName
    bool focusPending_ = false;
};

}  // namespace ui
