#include "app/MessageWindow.h"

#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

#include "lang/TextIds.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"

namespace app {

namespace {

using skin::Rgb;
constexpr skin::TColor kWhite = Rgb(255, 255, 255);

}  // namespace

MessageWindow::MessageWindow(skin::SkinContext& context, std::string skinFolder, TextLookup texts,
                             QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      context_(context),
      skinFolder_(std::move(skinFolder)),
      texts_(std::move(texts)) {
    setObjectName("FormHint");
    view_ = new skin::SkinView(this);
}

MessageWindow::~MessageWindow() {
    if (skin_) view_->detachSkin(skin_.get());
}

bool MessageWindow::Open(const std::string& skinFile, const QString& message, const QString& title,
                         const QString& message2) {
    if (skin_) view_->detachSkin(skin_.get());
    skin_.reset();
    setResult(2);
    skin_ = skin::TSkin::CreateSkin(
        context_, skinFolder_, skinFile, this, view_,
        [this](skin::TSkin*, skin::TSkinButton* element) {
            if (element == nullptr) return;
            if (element->Name == "Ok")
                done(1);
            else if (element->Name == "Cancel" || element->Name == "Exit")
                done(2);
        },
        0, 0, 0, 0);
    if (!skin_) return false;

    // Centred over the main window wherever the user moved it (kept on the screen), or over
    // the screen while the main window is hidden; white is the see-through colour.
    const QWidget* main = parentWidget();
    QRect area = screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1280, 800);
    if (main != nullptr && main->isVisible())
        area = main->frameGeometry();
    else if (main != nullptr && main->screen() != nullptr)
        area = main->screen()->geometry();
    skin_->PlaceWindow(area.left(), area.top(), area.right() + 1, area.bottom() + 1, true, kWhite);

    const QString shownTitle = title.isEmpty() ? texts_(text::Warning) : title;
    // The captions are labels: disabled, they take no hover or press.
    const skin::FontStyles bold = skin::FontStyle::Bold;
    skin_->SetCaptionStyle(
        "Caption Title",
        {.text = shownTitle, .size = 16, .fontStyle = bold, .colour = kWhite, .disabled = true});
    skin_->SetCaptionStyle("Caption Message", {.text = message,
                                               .align = skin::CaptionAlign::Left,
                                               .size = FittingSize(message),
                                               .fontStyle = bold,
                                               .colour = kWhite,
                                               .disabled = true,
                                               .wordWrap = true});
    skin_->SetCaptionStyle(
        "Caption Message1",
        {.text = message2, .colour = kWhite, .disabled = true, .wordWrap = true});
    for (const auto& [name, textId] :
         {std::pair<const char*, int>{"Ok", text::Ok}, {"Cancel", text::Cancel}})
        skin_->SetCaptionStyle(name, {.text = texts_(textId),
                                      .size = 10,
                                      .fontStyle = bold,
                                      .colour = Rgb(128, 128, 128),
                                      .overColour = Rgb(192, 192, 192),
                                      .downColour = Rgb(255, 255, 255),
                                      .disabledColour = Rgb(75, 75, 75)});
    skin_->RedrawButtons("", false);
    skin_->Refresh(true);
    show();
    return true;
}

int MessageWindow::FittingSize(const QString& message) const {
    // A long message (a path, an instruction) takes a smaller type rather than being cut off.
    constexpr int kLargest = 12;
    constexpr int kSmallest = 8;
    const skin::TSkinButton* caption = skin_ ? skin_->FindButton("Caption Message") : nullptr;
    if (caption == nullptr) return kLargest;
    const skin::SkinRect& r = caption->CaptionRect;
    QFont font;
    if (!context_.fontFace.isEmpty()) font.setFamily(context_.fontFace);
    font.setBold(true);
    for (int size = kLargest; size > kSmallest; --size) {
        font.setPixelSize((size * 96 + 36) / 72);  // points at the skins' 96 dpi
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, std::max(1, r.width() - 4), 1 << 20),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, message);
        if (needed.height() <= r.height()) return size;
    }
    return kSmallest;
}

int MessageWindow::ShowMessageBox(const std::string& skinFile, const QString& message,
                                  const QString& title, const QString& message2) {
    context_.EnterSkinDialog();
    int result = 2;
    if (Open(skinFile, message, title, message2)) result = exec();
    if (skin_) view_->detachSkin(skin_.get());
    skin_.reset();
    hide();
    context_.LeaveSkinDialog();
    return result == 1 ? 1 : 2;
}

}  // namespace app
