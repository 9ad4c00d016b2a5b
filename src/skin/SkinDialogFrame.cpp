/*
 * Runs a dialog window painted by skins: a face in the frame's own view, and more skins added over
 * it. A caller loads the face, places the window, then runs the modal loop or just shows it. The
 * face has to be loaded first, because placing fails without one. Closing frees the skins, so
 * pointers got from loadFace or addSkin are dead afterwards.
 */
#include "skin/SkinDialogFrame.h"

#include <QLineEdit>

#include "skin/Focus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"

namespace skin {

namespace {

// White is the see-through colour of every skinned dialog's shape.
constexpr TColor kSeeThrough = Rgb(255, 255, 255);

TSkinClickHandler ElementsOnly(SkinDialogClick onClick) {
    return [onClick = std::move(onClick)](TSkin* skin, const TSkinButton* element) {
        // The skin's handler passes pointers, so both are checked before they become references;
        // an empty onClick is skipped because calling it would throw.
        if (skin != nullptr && element != nullptr && onClick) onClick(*skin, *element);
    };
}

}  // namespace

SkinDialogFrame::SkinDialogFrame(SkinDialogSetup setup)
    : QDialog(setup.parent, Qt::FramelessWindowHint | Qt::Dialog),
      skins_(setup.skins),
      skinFolder_(std::move(setup.skinFolder)),
      ownerRect_(std::move(setup.ownerRect)) {
    setObjectName(setup.objectName);
    view_ = new SkinView(this);
}

SkinDialogFrame::~SkinDialogFrame() {
    // view_ is a child widget that Qt deletes later, in the base destructor, so the face can still
    // be detached from it here.
    releaseSkins();
}

TSkin* SkinDialogFrame::loadFace(const std::string& skinFile, SkinDialogClick onClick) {
    releaseSkins();
    face_ = TSkin::CreateSkin(skins_, skinFolder_, skinFile, this, view_,
                              ElementsOnly(std::move(onClick)), 0, 0, 0, 0);
    return face_.get();
}

TSkin* SkinDialogFrame::addSkin(const std::string& skinFile, SkinDialogClick onClick, QPoint at) {
    std::unique_ptr<TSkin> skin =
        TSkin::CreateSkin(skins_, skinFolder_, skinFile, this, ElementsOnly(std::move(onClick)),
                          at.x(), at.y(), 0, 0);
    if (!skin) return nullptr;
    added_.push_back(std::move(skin));
    return added_.back().get();
}

void SkinDialogFrame::releaseSkins() {
    // The skins laid over the face go first, the last laid first.
    while (!added_.empty()) added_.pop_back();
    if (face_) view_->detachSkin(face_.get());
    face_.reset();
}

QRect SkinDialogFrame::ownerArea() const {
    const QRect over = ownerRect_ ? ownerRect_() : QRect();
    return over.isEmpty() ? QRect(QPoint(0, 0), skins_.screenSize()) : over;
}

bool SkinDialogFrame::placeOver(const QRect& area) {
    if (!face_) return false;
    // QRect::right() is left + width - 1, so 1 is added to pass the edge after the last pixel:
    // left 100 and width 200 give right() 299, passed as 300.
    return face_->PlaceWindow(area.left(), area.top(), area.right() + 1, area.bottom() + 1, true,
                              kSeeThrough);
}

bool SkinDialogFrame::centre() {
    return placeOver(ownerArea());
}

int SkinDialogFrame::answer() const {
    // QDialog's own Rejected is 0, which becomes 2 here like every value but 1.
    return result() == kOk ? kOk : kOther;
}

void SkinDialogFrame::openWithoutLoop() {
    // Clears the result of an earlier run, which answer() would otherwise still report.
    setResult(kOther);
    show();
}

int SkinDialogFrame::runModal(const std::function<bool()>& open,
                              const std::function<void(int answer)>& finish) {
    const SkinDialogDepth depth(skins_);
    int result = kOther;
    if (open()) result = exec() == kOk ? kOk : kOther;
    if (finish) finish(result);
    return result;
}

int SkinDialogFrame::closeWithAnswer() {
    const int result = answer();
    focusFirst_ = nullptr;
    releaseSkins();
    hide();
    return result;
}

void SkinDialogFrame::focusWhenShown(std::function<QWidget*()> first, FocusedEdit edit) {
    focusFirst_ = std::move(first);
    focusedEdit_ = edit;
}

bool SkinDialogFrame::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (focusFirst_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
        QWidget* first = focusFirst_();
        if (first == nullptr) {
            focusFirst_ = nullptr;
        } else if (FocusIfForeground(skins_, first)) {
            // Dropped once it has worked, so a later activation does not pull the focus away from
            // where the user has moved it.
            focusFirst_ = nullptr;
            auto* edit = qobject_cast<QLineEdit*>(first);
            if (edit != nullptr && focusedEdit_ == FocusedEdit::SelectsAll) edit->selectAll();
        }
    }
    return handled;
}

void SkinDialogFrame::reject() {
    done(kOther);
}

}  // namespace skin
