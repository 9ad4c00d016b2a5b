#include "app/MessageWindow.h"

#include <QScreen>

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
    setWindowTitle("FormHint");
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
                                               .size = 12,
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
