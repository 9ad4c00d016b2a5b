#include "ui/dialogs/EditDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <string_view>

#include "lang/TextIds.h"
#include "skin/ControlPlacement.h"
#include "skin/Focus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"

namespace ui {

namespace {

using skin::Rgb;
constexpr skin::TColor kWhite = Rgb(255, 255, 255);
constexpr skin::TColor kSilver = Rgb(192, 192, 192);

// The skin's places for the two edits.
constexpr const char* kNamePlace = "Profile name";
constexpr const char* kPathPlace = "Gaming path to executeable";

enum class Action { Browse, Ok, Cancel };
constexpr struct {
    std::string_view element;
    Action action;
} kActions[] = {{"browser", Action::Browse},
                {"Ok", Action::Ok},
                {"Cancel", Action::Cancel},
                {"Exit", Action::Cancel}};

constexpr struct {
    const char* element;
    int text;
} kButtonTexts[] = {{"Ok", text::Ok}, {"Cancel", text::Cancel}};

}  // namespace

TFormEdit::TFormEdit(EditDialogEnv env, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), env_(std::move(env)) {
    setObjectName("FormEdit");
    view_ = new skin::SkinView(this);
    view_->installEventFilter(this);
    const struct {
        Field* field;
        const char* name;
        int maxLength;
    } edits[] = {{&name_, "TntEditName", kNameLength}, {&path_, "TntEditExeName", kPathLength}};
    for (const auto& [field, name, maxLength] : edits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        edit->hide();
        edit->installEventFilter(this);
        field->edit = edit;
    }
    makeLightSyncControls();
}

TFormEdit::~TFormEdit() {
    releaseSkin();
}

QString TFormEdit::ExeNameText() const {
    return path_.edit->text();
}

bool TFormEdit::loadSkin(const std::string& skinFile) {
    releaseSkin();
    skin_ = skin::TSkin::CreateSkin(
        env_.skins, env_.skinFolder, skinFile, this, view_,
        [this](skin::TSkin*, skin::TSkinButton* element) {
            if (element != nullptr) onClick(*element);
        },
        0, 0, 0, 0);
    return skin_ != nullptr;
}

void TFormEdit::releaseSkin() {
    if (skin_) view_->detachSkin(skin_.get());
    skin_.reset();
}

void TFormEdit::centre() {
    QRect over = env_.ownerRect ? env_.ownerRect() : QRect();
    if (over.isEmpty()) over = QRect(QPoint(0, 0), env_.skins.screenSize());
    // White is the see-through colour of the window's shape.
    skin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true, kWhite);
}

bool TFormEdit::OpenTextDialog(const TextDialogRequest& request) {
    profileMode_ = false;
    name_.edit->hide();
    path_.edit->hide();
    if (!loadSkin(request.skinFile)) return false;
    setResult(2);

    // The captions are labels: disabled, they take no hover or press.
    const skin::FontStyles bold = skin::FontStyle::Bold;
    skin_->SetCaptionStyle(
        "Caption Title",
        {.text = request.title, .size = 16, .fontStyle = bold, .colour = kWhite, .disabled = true});
    skin_->SetCaptionStyle("Hint Caption", {.text = request.hint,
                                            .align = skin::CaptionAlign::Left,
                                            .size = 12,
                                            .fontStyle = bold,
                                            .colour = kSilver,
                                            .disabled = true,
                                            .wordWrap = true});
    skin_->SetCaptionStyle("Hint1 Caption", {.text = request.hint2,
                                             .align = skin::CaptionAlign::Left,
                                             .size = 9,
                                             .colour = Rgb(150, 150, 150),
                                             .disabled = true,
                                             .wordWrap = true});
    // The edits take their font and text colour from their places.
    for (const char* place : {kNamePlace, kPathPlace})
        skin_->SetCaptionStyle(
            place,
            {.align = skin::CaptionAlign::Left, .size = 10, .colour = kWhite, .disabled = true});
    for (const auto& [element, textId] : kButtonTexts)
        skin_->SetCaptionStyle(element, {.text = env_.texts ? env_.texts(textId) : QString(),
                                         .size = 10,
                                         .fontStyle = bold,
                                         .colour = Rgb(128, 128, 128),
                                         .overColour = Rgb(192, 192, 192),
                                         .downColour = kWhite,
                                         .disabledColour = Rgb(75, 75, 75)});

    for (const auto& [field, place] :
         {std::pair{&name_, kNamePlace}, std::pair{&path_, kPathPlace}})
        (void)skin::PlaceControlAtElement(skin_.get(), place, field->edit, {});
    // Longer texts are cut to the edits' lengths here.
    name_.edit->setText(request.name.value_or(QString()));
    path_.edit->setText(request.path.value_or(QString()));
    keep(name_);
    keep(path_);

    skin_->RedrawButtons("", false);
    skin_->Refresh(true);
    centre();
    focusPending_ = true;
    show();
    return true;
}

int TFormEdit::ShowTextDialog(const TextDialogRequest& request) {
    env_.skins.EnterSkinDialog();
    int result = 2;
    if (OpenTextDialog(request)) result = exec();
    finishUse();
    env_.skins.LeaveSkinDialog();
    return result == 1 ? 1 : 2;
}

void TFormEdit::finishUse() {
    focusPending_ = false;
    releaseSkin();
    hide();
    if (watchPaused_ && env_.programWatch) env_.programWatch(true);
    watchPaused_ = false;
    profileMode_ = false;
    caller_ = nullptr;
}

void TFormEdit::onClick(const skin::TSkinButton& element) {
    if (profileMode_) profileClick(element.Name);
    if (lightSyncMode_) lightSyncClick(element);
    for (const auto& [name, action] : kActions) {
        if (element.Name != name) continue;
        switch (action) {
            case Action::Browse:
                browse();
                break;
            case Action::Ok:
                done(1);
                break;
            case Action::Cancel:
                done(2);
                break;
        }
        return;
    }
}

void TFormEdit::browse() {
    if (!env_.chooseProgram) return;
    const QString chosen = env_.chooseProgram(this, path_.edit->text());
    if (chosen.isEmpty()) return;
    path_.edit->setText(chosen);
    keep(path_);
}

void TFormEdit::keep(Field& field) {
    if (profileMode_) {
        if (&field == &name_)
            commitName();
        else
            commitPath();
        return;
    }
    field.kept = field.edit->text();
}

void TFormEdit::restore(Field& field) {
    if (profileMode_) {
        showProfileField(field);
        return;
    }
    field.edit->setText(field.kept);
}

void TFormEdit::pressedOutside(const QLineEdit* pressed, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    if (!env_.skins.isForeground(this)) return;
    for (Field* field : {&name_, &path_}) {
        if (field->edit->isHidden() || field->edit == pressed) continue;
        if (button == Qt::LeftButton)
            keep(*field);
        else
            restore(*field);
    }
}

bool TFormEdit::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The window only becomes the active one some time after it is shown.
    if (focusPending_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
        QLineEdit* first = name_.edit->isHidden() ? path_.edit : name_.edit;
        if (skin::FocusIfForeground(env_.skins, first)) {
            first->selectAll();
            focusPending_ = false;
        }
    }
    return handled;
}

bool TFormEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        pressedOutside(qobject_cast<QLineEdit*>(watched),
                       static_cast<QMouseEvent*>(event)->button());
    } else if (event->type() == QEvent::KeyPress) {
        if (dropsColourKey(watched, *static_cast<QKeyEvent*>(event))) return true;
        Field* field = watched == name_.edit ? &name_ : watched == path_.edit ? &path_ : nullptr;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (field != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            keep(*field);
            return true;
        }
        if (field != nullptr && key == Qt::Key_Escape) {
            restore(*field);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormEdit::reject() {
    done(2);
}

}  // namespace ui
