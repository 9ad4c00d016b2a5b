/*
 * Builds a number edit that guards its content twice: an event filter drops unwanted keys, and a
 * textChanged handler corrects the value before reporting it.
 */
#include "ui/macro/NumberEdit.h"

#include <QKeyEvent>
#include <algorithm>

#include "macro/MacroEditor.h"
#include "skin/CenterEdit.h"

namespace ui::macrowin {

namespace {

// Letters and signs never arrive; digits and control keys do.
class DigitsOnly final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // Keys without text, such as the arrows, pass, and so do control characters below 32,
            // such as Backspace.
            if (!typed.isEmpty() && !typed.front().isDigit() && typed.front().unicode() >= 32)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

skin::TCenterEdit* MakeNumberEdit(QWidget& parent, NumberEditSetup setup) {
    auto* edit = new skin::TCenterEdit(&parent);
    edit->setObjectName(setup.name);
    edit->setMaxLength(setup.digits);
    edit->setFrame(false);
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    // The edit is the filter's parent, so the filter is deleted along with it.
    edit->installEventFilter(new DigitsOnly(edit));
    edit->hide();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, setup = std::move(setup)] {
        // Text that is no number counts as low - 1, so it always fails the range test: with low 1,
        // an empty edit reads as 0 and becomes 1.
        const int value = ::macro::NumberOr(edit->text().toStdU16String(), setup.low - 1);
        const int kept = std::clamp(value, setup.low, setup.high);
        if (kept != value) {
            edit->setText(QString::number(kept));  // comes back here with the kept value
            return;
        }
        if (setup.kept) setup.kept(value);
    });
    return edit;
}

}  // namespace ui::macrowin
