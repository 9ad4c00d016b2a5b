#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/SkinContext.h"

namespace skin {

class SkinView;
class TSkin;
class TSkinButton;

// What a skinned dialog frame is made with.
struct SkinDialogSetup {
    SkinContext& skins;
    std::string skinFolder;  // ends in '/'
    // The owner (main) window in screen coordinates, to centre over; empty (or none): the screen.
    std::function<QRect()> ownerRect{};
    QString objectName{};
    QWidget* parent = nullptr;
};

// What the frame does with an edit it gave the focus once shown.
enum class FocusedEdit { KeepsSelection, SelectsAll };

// A click on an element of one of the frame's skins (rubber-band ends are not passed on).
using SkinDialogClick = std::function<void(TSkin& skin, const TSkinButton& element)>;

// The frame every skinned modal window shares: a frameless dialog whose face is a skin loaded
// from the skin folder (with further skins laid over it where a window needs them), centred
// over its owner with white as the see-through colour, run modally with the skin-dialog depth
// held, or opened without the loop for screenshots and tests. The answer is 1 (OK) or 2
// (anything else). User-interface thread only.
class SkinDialogFrame : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kOther = 2;

    explicit SkinDialogFrame(SkinDialogSetup setup);
    ~SkinDialogFrame() override;

    [[nodiscard]] SkinContext& skins() const { return skins_; }
    [[nodiscard]] const std::string& skinFolder() const { return skinFolder_; }
    // The view that shows the face.
    [[nodiscard]] SkinView* view() const { return view_; }
    // The face while loaded, else null.
    [[nodiscard]] TSkin* face() const { return face_.get(); }

    // Loads `skinFile` as the window's face, after releasing every skin loaded before; clicks
    // go to `onClick`. The face, or null (nothing loaded) when the skin cannot be loaded.
    TSkin* loadFace(const std::string& skinFile, SkinDialogClick onClick);
    // Lays a further skin over the window at `at` (window coordinates) in a view of its own,
    // released with the face. The skin, or null when it cannot be loaded.
    TSkin* addSkin(const std::string& skinFile, SkinDialogClick onClick, QPoint at);
    // Releases the added skins, then the face.
    void releaseSkins();

    // The owner's rectangle, or the screen when there is none.
    [[nodiscard]] QRect ownerArea() const;
    // Sizes the window to the face and centres it in `area` (screen coordinates), white being
    // see-through. False without a face.
    bool placeOver(const QRect& area);
    // placeOver(ownerArea()).
    bool centre();

    // The answer so far: 1 after OK, 2 otherwise.
    [[nodiscard]] int answer() const;
    // Shows the window without the modal loop; the answer is 2 until something ends it.
    void openWithoutLoop();
    // The modal run: the skin-dialog depth is held while `open` builds and shows the window,
    // the loop runs and `finish` tidies up with the answer. Returns the answer: 2 at once
    // (after `finish`) when `open` fails.
    int runModal(const std::function<bool()>& open, const std::function<void(int answer)>& finish);
    // Releases the window's skins and hides it (a pending focus is dropped); the answer it was
    // closed with.
    int closeWithAnswer();

    // Once the window is shown, and again at each activation until it takes, gives the focus to
    // the control `first` names then (null: none, and the wish is dropped). The window only
    // becomes the active one some time after it is shown. An empty `first` drops the wish.
    void focusWhenShown(std::function<QWidget*()> first,
                        FocusedEdit edit = FocusedEdit::KeepsSelection);

protected:
    bool event(QEvent* event) override;
    // Escape and the window's close answer 2.
    void reject() override;

private:
    SkinContext& skins_;
    std::string skinFolder_;
    std::function<QRect()> ownerRect_;
    SkinView* view_ = nullptr;
    std::unique_ptr<TSkin> face_;
    std::vector<std::unique_ptr<TSkin>> added_;
    std::function<QWidget*()> focusFirst_;
    FocusedEdit focusedEdit_ = FocusedEdit::KeepsSelection;
};

}  // namespace skin
