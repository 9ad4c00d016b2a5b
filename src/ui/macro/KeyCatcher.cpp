/*
 * Keeps a frameless read-only edit as the display of a caught key, and hands the key's name and
 * word to the editor's controls when one is caught.
 */
#include "ui/macro/KeyCatcher.h"

#include "macro/MacroEditor.h"
#include "skin/CenterEdit.h"

namespace ui::macrowin {

KeyCatcher::KeyCatcher(QWidget& parent) : edit_(new skin::TTntCenterEdit(&parent)) {
    edit_->setObjectName("TntCenterEditKeyboard");
    edit_->setFrame(false);
    edit_->setReadOnly(true);
    edit_->setContextMenuPolicy(Qt::PreventContextMenu);
    edit_->hide();
}

QLineEdit* KeyCatcher::edit() const {
    return edit_;
}

bool KeyCatcher::focused() const {
    return edit_->isVisible() && edit_->hasFocus();
}

void KeyCatcher::show(const std::u16string& name) {
    // Changes the display only; a key that must be kept goes through caught().
    edit_->setText(QString::fromStdU16String(name));
}

void KeyCatcher::caught(::macro::EditorControls& controls, const std::u16string& name,
                        uint16_t word) {
    show(name);
    controls.keyName = name;
    controls.keyWord = word;
}

}  // namespace ui::macrowin
