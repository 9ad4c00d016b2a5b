#pragma once

class QWidget;
namespace ui {
class TFormEdit;
class TFormSetup;
class TFormUpdate;
}  // namespace ui

namespace app {

class MessageWindow;

// The modal windows the program's questions open, made with the main window (whose children
// they are) before the prompter that opens them.
struct DialogWindows {
    MessageWindow& hint;
    ui::TFormEdit& edit;
    ui::TFormSetup& setup;
    ui::TFormUpdate& update;
    QWidget& parent;  // the main window: file dialogs and notices sit over it
};

}  // namespace app
