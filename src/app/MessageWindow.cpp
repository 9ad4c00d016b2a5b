/*
 * Shows a message in a skinned window, either at once or inside a modal loop. The modal call uses
 * the plain opening as its first step; that one loads the face, places it, puts the captions on
 * its elements and shows it. A click handler handed to the loader turns the name of the clicked
 * element into the dialog's result. The message's type size is measured on the loaded face, so the
 * captions can only be set after the load.
 */
#include "app/MessageWindow.h"

#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

#include "app/MessageElements.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"

namespace app {

namespace {

using namespace message;
using skin::Rgb;
constexpr skin::TColor kWhite = Rgb(255, 255, 255);

}  // namespace

// The lookup is kept rather than its texts, so the default title and the button captions are asked
// for afresh at each opening.
MessageWindow::MessageWindow(skin::SkinContext& context, std::string skinFolder, TextLookup texts,
                             QWidget* parent)
    : SkinDialogFrame({.skins = context,
                       .skinFolder = std::move(skinFolder),
                       .objectName = QStringLiteral("FormHint"),
                       .parent = parent}),
      texts_(std::move(texts)) {}

MessageWindow::~MessageWindow() = default;

// The sources are tried in order: a visible main window's frame, the screen of a hidden one, this
// window's own screen. The fixed rectangle is left for the case that no screen is known.
QRect MessageWindow::area() const {
    const QWidget* main = parentWidget();
    if (main != nullptr && main->isVisible()) return main->frameGeometry();
    if (main != nullptr && main->screen() != nullptr) return main->screen()->geometry();
    return screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1280, 800);
}

bool MessageWindow::Open(const std::string& skinFile, const QString& message, const QString& title,
                         const QString& message2) {
    // Set before the load, so a reused window does not carry its last answer over when the new
    // skin fails to load and nothing is shown.
    setResult(kOther);
    // The handler runs after Open has returned, so it captures only `this` and none of the
    // arguments. A click on an element with another name leaves the window open.
    skin::TSkin* s = loadFace(skinFile, [this](skin::TSkin&, const skin::TSkinButton& element) {
        // The frame's answers share their names with the buttons.
        if (element.Name == message::kOk)
            done(kOk);
        else if (element.Name == message::kCancel || element.Name == message::kExit)
            done(kOther);
    });
    if (s == nullptr) return false;
    // Kept on the screen; white is the see-through colour.
    (void)placeOver(area());

    const QString shownTitle = title.isEmpty() ? texts_(kDefaultTitleText) : title;
    // The captions are labels: disabled, they take no hover or press.
    const skin::FontStyles bold = skin::FontStyle::Bold;
    s->SetCaptionStyle(
        kTitle,
        {.text = shownTitle, .size = 16, .fontStyle = bold, .colour = kWhite, .disabled = true});
    // FittingSize reads the caption's rectangle from face(), which is why it is called here and
    // not before the load.
    s->SetCaptionStyle(kMessage, {.text = message,
                                  .align = skin::CaptionAlign::Left,
                                  .size = FittingSize(message),
                                  .fontStyle = bold,
                                  .colour = kWhite,
                                  .disabled = true,
                                  .wordWrap = true});
    s->SetCaptionStyle(kMessage2,
                       {.text = message2, .colour = kWhite, .disabled = true, .wordWrap = true});
    for (const auto& [name, textId] : kButtons)
        s->SetCaptionStyle(name, {.text = texts_(textId),
                                  .size = 10,
                                  .fontStyle = bold,
                                  .colour = Rgb(128, 128, 128),
                                  .overColour = Rgb(192, 192, 192),
                                  .downColour = Rgb(255, 255, 255),
                                  .disabledColour = Rgb(75, 75, 75)});
    // Drawn after the last caption and before the window is opened, so it first appears with its
    // texts.
    s->RedrawButtons("", false);
    s->Refresh(true);
    openWithoutLoop();
    return true;
}

int MessageWindow::FittingSize(const QString& message) const {
    // A long message (a path, an instruction) takes a smaller type rather than being cut off.
    constexpr int kLargest = 12;
    // Returned without being measured: the loop tries 12 down to 9, and a message too long for 9
    // gets 8 whether it fits or not.
    constexpr int kSmallest = 8;
    const skin::TSkinButton* caption = face() != nullptr ? face()->FindButton(kMessage) : nullptr;
    if (caption == nullptr) return kLargest;
    const skin::SkinRect& r = caption->CaptionRect;
    QFont font;
    if (!skins().fontFace().isEmpty()) font.setFamily(skins().fontFace());
    // Open draws the message in bold, so it is measured in bold; the regular face would usually
    // come out narrower and wrap into fewer lines.
    font.setBold(true);
    for (int size = kLargest; size > kSmallest; --size) {
        // Adding 36, half of 72, rounds to the nearest pixel: 12 points give 1188 / 72 = 16
        // pixels, 11 give 1092 / 72 = 15.
        font.setPixelSize((size * 96 + 36) / 72);  // points at the skins' 96 dpi
        // The rectangle is 4 pixels narrower than the caption, at least 1, and practically endless
        // in height, so the wrapped text reports the height it really needs.
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, std::max(1, r.width() - 4), 1 << 20),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, message);
        if (needed.height() <= r.height()) return size;
    }
    return kSmallest;
}

int MessageWindow::ShowMessageBox(const std::string& skinFile, const QString& message,
                                  const QString& title, const QString& message2) {
    return runModal([&] { return Open(skinFile, message, title, message2); },
                    [this](int) { (void)closeWithAnswer(); });
}

}  // namespace app
