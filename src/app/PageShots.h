#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace app {

class TForm1;

using SaveShot = std::function<void(const QImage& image, const QString& name)>;

// The keyboard pages as a user sees them at work: each page with a profile set up to show it
// (an effect with a colour, painted keys, keys with functions), the effect and assignment
// menus, and the backlight page in both Chinese languages. Nothing is stored: the keyboard
// only previews what is shown.
void ShootKeyboardPages(TForm1& form, const SaveShot& save);

}  // namespace app
