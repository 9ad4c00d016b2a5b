#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace skin {
class SkinDialogFrame;
}

namespace ui {

// The rule every edit of the edit dialog follows: Enter (or a left press elsewhere in the window)
// keeps what was typed, Escape (or a right press elsewhere) puts back what was last kept, and the
// dialog stays open either way. Presses count only while the window is the foreground one.
// User-interface thread only.
class KeptEdits final : public QObject {
public:
    // What keeping and putting back do with an edit (empty: the edit's own text is kept and put
    // back).
    struct Rule {
        std::function<void()> keep{};
        std::function<void()> restore{};
    };

    // Watches the presses on the frame's face.
    explicit KeptEdits(skin::SkinDialogFrame& frame);
    ~KeptEdits() override;
    KeptEdits(const KeptEdits&) = delete;
    KeptEdits& operator=(const KeptEdits&) = delete;

    // A new edit on the frame, hidden until it is placed; it lives as long as this.
    QLineEdit* add(const char* name, int maxLength);
    // The rule `edit` follows from now on.
    void setRule(const QLineEdit* edit, Rule rule);
    void hideAll();
    // Keeping and putting back, as Enter and Escape do.
    void keep(const QLineEdit* edit);
    void restore(const QLineEdit* edit);
    // The first edit shown (else the last) gets the focus, its text selected, once the window is
    // shown.
    void focusFirstWhenShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<QLineEdit> edit;
        Rule rule;
        QString kept;
    };

    Entry* find(const QObject* edit);
    // A press in the window outside `pressed` (null: outside every edit).
    void pressedOutside(const QObject* pressed, Qt::MouseButton button);

    skin::SkinDialogFrame& frame_;
    std::vector<Entry> edits_;
};

}  // namespace ui
