#pragma once

#include <QString>

namespace app {

class TForm1;

// --shots: once the keyboard is up (or after `waitMs`), renders the main window on each page
// and in each language, the tray and language menus, the message window in both skins and the
// edit dialog in its two text uses to PNG files in `folder`, prints their paths and ends the
// program.
void TakeShotsWhenReady(TForm1& form, const QString& folder, const QString& dataFolder, int waitMs);

}  // namespace app
