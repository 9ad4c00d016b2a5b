#pragma once

#include "app/DialogWindows.h"
#include "app/Prompter.h"

namespace app {

struct DialogPrompterOptions {
    QString folder;      // where the file dialogs open first
    bool quiet = false;  // notices and messages go to stderr only (an unattended run)
};

// The program's answers to the main window's questions: the skinned message window and the
// other skinned windows, Qt's file dialogs and the popup menus, all modal.
class DialogPrompter final : public Prompter {
public:
    DialogPrompter(DialogWindows windows, DialogPrompterOptions options)
        : windows_(windows), folder_(std::move(options.folder)), quiet_(options.quiet) {}

    int Ask(const std::string& skinFile, const QString& message, const QString& title,
            const QString& note) override;
    void Notice(const QString& text) override;
    QString ChooseSaveFile(const QString& filter, const QString& defaultSuffix,
                           const QString& fileName) override;
    QString ChooseOpenFile(const QString& filter, const QString& defaultSuffix) override;
    QAction* Popup(QMenu& menu, const QPoint& screenPoint) override;
    int EditText(const std::string& skinFile, const QString& title, const QString& hint,
                 const QString& hint2, QString& text) override;
    int EditMacro(const std::string& skinFile, macro::EditorUse use,
                  macro::KeyRecord& record) override;
    int ManageProfiles(ui::ProfileManagerData& block, const QRect& place) override;
    int EditLightSync(device::LightSyncRecord& record) override;
    int ShowUpdates(ui::UpdateStart start) override;

private:
    DialogWindows windows_;
    QString folder_;  // the file dialogs remember the last folder used
    bool quiet_;

    QString ChooseFile(bool save, const QString& filter, const QString& defaultSuffix,
                       const QString& fileName);
};

}  // namespace app
