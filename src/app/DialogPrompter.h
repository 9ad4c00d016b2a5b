#pragma once

#include "app/Prompter.h"

namespace ui {
class TFormEdit;
class TFormSetup;
class TFormUpdate;
}  // namespace ui

namespace app {

class MessageWindow;

// The program's answers to the main window's questions: the skinned message window, Qt's file
// dialogs and the popup menus, all modal.
class DialogPrompter final : public Prompter {
public:
    // The message window appears with the main form; until then questions answer 2.
    MessageWindow* hint = nullptr;
    ui::TFormEdit* edit = nullptr;      // likewise the edit dialog
    ui::TFormSetup* setup = nullptr;    // and the macro window
    ui::TFormUpdate* update = nullptr;  // and the update window
    QWidget* parent = nullptr;
    QString folder;      // where the file dialogs open; they remember the last one used
    bool quiet = false;  // notices and messages go to stderr only (an unattended run)

    int Ask(const std::string& skinFile, const QString& message, const QString& title,
            const QString& note) override;
    void Notice(const QString& text) override;
    QString ChooseSaveFile(const QString& filter, const QString& defaultSuffix,
                           const QString& fileName) override;
    QString ChooseOpenFile(const QString& filter, const QString& defaultSuffix) override;
    QAction* Popup(QMenu& menu, const QPoint& screenPoint) override;
    int EditText(const std::string& skinFile, const QString& title, const QString& hint,
                 const QString& hint2, QString& text) override;
    int EditMacro(const std::string& skinFile, int mode, macro::KeyRecord& record) override;
    int ManageProfiles(ui::ProfileManagerData& block, const QRect& place) override;
    int EditLightSync(device::LightSyncRecord& record) override;
    int ShowUpdates(bool showList, bool firmwareNow) override;

private:
    QString ChooseFile(bool save, const QString& filter, const QString& defaultSuffix,
                       const QString& fileName);
};

}  // namespace app
