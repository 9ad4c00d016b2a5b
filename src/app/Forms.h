#pragma once

#include <QWidget>

namespace app {

// The secondary windows of the program. Each one grows its face with its own feature; until
// then it is an empty, hidden window the main form owns and closes with itself.
class SecondaryForm : public QWidget {
public:
    SecondaryForm(const char* name, QWidget* parent) : QWidget(parent, Qt::Window) {
        setObjectName(name);
    }
};

}  // namespace app
