#pragma once

#include <QLineEdit>

namespace skin {

// A line edit that shows its text centred; the edits placed over skin pictures for numbers
// and names use it.
class TCenterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCenterEdit(QWidget* parent = nullptr);

    // Off: gaining the focus by Tab or a shortcut leaves the text unselected (an edit over a
    // skin is usually typed into at once, not replaced).
    void setAutoSelect(bool on) { autoSelect_ = on; }
    [[nodiscard]] bool autoSelect() const { return autoSelect_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool autoSelect_ = true;
};

// The Unicode twin; in Qt every edit is Unicode, so it only keeps the second class name that
// forms and lookups refer to.
class TTntCenterEdit : public TCenterEdit {
    Q_OBJECT
public:
    explicit TTntCenterEdit(QWidget* parent = nullptr) : TCenterEdit(parent) {}
};

}  // namespace skin
