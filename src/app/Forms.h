#pragma once

#include <QWidget>

namespace app {

// The secondary windows of the program. Each one grows its face with its own feature; until
// then it is an empty, hidden window the main form owns and closes with itself.
class SecondaryForm : public QWidget {
public:
    SecondaryForm(const char* name, QWidget* parent) : QWidget(parent, Qt::Window) {
        setObjectName(name);
        setWindowTitle(name);
    }
};

class TFormUpdate final : public SecondaryForm {  // software and firmware updates
public:
    explicit TFormUpdate(QWidget* parent) : SecondaryForm("FormUpdate", parent) {}
    // Counts the keyboards that need a firmware update and tells the main window.
    void CheckUpdates() {}
    // The version text of an offered update, for the update button's hint; empty for none.
    [[nodiscard]] QString OfferedVersionText() const { return {}; }
};

}  // namespace app
