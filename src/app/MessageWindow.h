#pragma once

#include <QString>
#include <functional>
#include <string>

#include "skin/SkinDialogFrame.h"

namespace skin {
class SkinContext;
class TSkin;
}  // namespace skin

namespace app {

// The one modal, skinned window for every question and notice ("skin_message.ini" with OK and
// Cancel, "skin_message_hint.ini" with OK only).
class MessageWindow final : public skin::SkinDialogFrame {
    Q_OBJECT
public:
    using TextLookup = std::function<QString(int id)>;

    MessageWindow(skin::SkinContext& context, std::string skinFolder, TextLookup texts,
                  QWidget* parent = nullptr);
    ~MessageWindow() override;

    // 1 when OK was clicked; 2 for Cancel, the close button, or a skin that cannot be loaded.
    int ShowMessageBox(const std::string& skinFile, const QString& message, const QString& title,
                       const QString& message2);
    // The same without the modal loop: builds and shows the window and returns at once
    // (for screenshots and tests); `result()` tells the outcome once a button was clicked.
    bool Open(const std::string& skinFile, const QString& message, const QString& title,
              const QString& message2);
    [[nodiscard]] skin::TSkin* Skin() const { return face(); }

private:
    // Where the window is centred: over the main window wherever the user moved it, or over
    // the screen while the main window is hidden.
    [[nodiscard]] QRect area() const;
    // The message's type size, in points: 12, or smaller until a long message fits its place.
    [[nodiscard]] int FittingSize(const QString& message) const;

    TextLookup texts_;
};

}  // namespace app
