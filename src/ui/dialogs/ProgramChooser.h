#pragma once

#include <QString>

class QWidget;

namespace ui {

// The file chooser behind the edit dialog's "browser": modal over `parent`, opening at
// `current`. Any existing file may be chosen; the first filter shows only folders and
// executable files, as programs here carry no name ending of their own. Returns the chosen
// file's full path, empty when cancelled. User-interface thread only.
[[nodiscard]] QString ChooseProgramFile(QWidget* parent, const QString& current);

}  // namespace ui
