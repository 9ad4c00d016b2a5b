#include "skin/CenterEdit.h"

#include <QFocusEvent>

namespace skin {

TCenterEdit::TCenterEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
}

void TCenterEdit::focusInEvent(QFocusEvent* event) {
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    // QLineEdit selects everything on Tab focus; undo that unless asked for.
    if (!autoSelect_ && !hadSelection && hasSelectedText()) deselect();
}

}  // namespace skin
