/*
 * Gives a group of line edits one keep-or-put-back rule by filtering events on them and on the
 * frame's view. Enter and left presses lead to keep(), Escape and right presses to restore(); both
 * use the entry's callback when there is one and its kept text otherwise. Edits are looked up by
 * pointer, so one that was not added here is ignored.
 */
#include "ui/dialogs/KeptEdits.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "skin/SkinContext.h"
#include "skin/SkinDialogFrame.h"
#include "skin/SkinView.h"

namespace ui {

KeptEdits::KeptEdits(skin::SkinDialogFrame& frame) : frame_(frame) {
    frame_.view()->installEventFilter(this);
}

KeptEdits::~KeptEdits() = default;

// The entry owns the edit although the frame is its Qt parent; deleting a child takes it off the
// parent's list, so it is not deleted twice.
QLineEdit* KeptEdits::add(const char* name, int maxLength) {
    auto edit = std::make_unique<QLineEdit>(&frame_);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setFrame(false);
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    edit->hide();
    edit->installEventFilter(this);
    QLineEdit* made = edit.get();
    // The kept text starts empty, so a restore() before the first keep() clears an edit that has
    // no restore callback.
    edits_.push_back({.edit = std::move(edit), .rule = {}, .kept = {}});
    return made;
}

void KeptEdits::setRule(const QLineEdit* edit, Rule rule) {
    if (Entry* entry = find(edit)) entry->rule = std::move(rule);
}

void KeptEdits::hideAll() {
    for (const Entry& entry : edits_) entry.edit->hide();
}

KeptEdits::Entry* KeptEdits::find(const QObject* edit) {
    for (Entry& entry : edits_)
        if (entry.edit.get() == edit) return &entry;
    return nullptr;
}

void KeptEdits::keep(const QLineEdit* edit) {
    Entry* entry = find(edit);
    if (entry == nullptr) return;
    if (entry->rule.keep)
        entry->rule.keep();
    else
        entry->kept = entry->edit->text();
}

void KeptEdits::restore(const QLineEdit* edit) {
    Entry* entry = find(edit);
    if (entry == nullptr) return;
    if (entry->rule.restore)
        entry->rule.restore();
    else
        entry->edit->setText(entry->kept);
}

void KeptEdits::focusFirstWhenShown() {
    frame_.focusWhenShown(
        [this]() -> QWidget* {
            // isHidden() reports the edit's own state, so a placed edit counts even while its
            // window is not yet on screen.
            for (const Entry& entry : edits_)
                if (!entry.edit->isHidden()) return entry.edit.get();
            return edits_.empty() ? nullptr : edits_.back().edit.get();
        },
        skin::FocusedEdit::SelectsAll);
}

void KeptEdits::pressedOutside(const QObject* pressed, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    if (!frame_.skins().isForeground(&frame_)) return;
    for (const Entry& entry : edits_) {
        // The pressed edit is left out, so a click that moves its cursor neither keeps nor
        // discards what is being typed.
        if (entry.edit->isHidden() || entry.edit.get() == pressed) continue;
        if (button == Qt::LeftButton)
            keep(entry.edit.get());
        else
            restore(entry.edit.get());
    }
}

bool KeptEdits::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is not consumed; it goes on to the view or the edit as usual.
        pressedOutside(watched, static_cast<QMouseEvent*>(event)->button());
    } else if (event->type() == QEvent::KeyPress && find(watched) != nullptr) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto* edit = static_cast<const QLineEdit*>(watched);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            keep(edit);
            // Consumed, so the key does not travel on to the window and the dialog stays open.
            return true;
        }
        if (key == Qt::Key_Escape) {
            restore(edit);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
