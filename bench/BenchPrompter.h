/*
 * Answers the program's dialogs at once, so a benchmark runs on without a user. Questions and
 * editors return 2, file choosers an empty name and menus no action. The profile manager and the
 * update window are passed to a handler if the benchmark has set one.
 */
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/Prompter.h"

namespace bench {

// Answers every question of the main form with "no" (the game-profile manager as told).
struct SilentPrompter final : app::Prompter {
    int Ask(const std::string&, const QString&, const QString&, const QString&) override {
        return 2;
    }
    void Notice(const QString&) override {}
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseOpenFile(const QString&, const QString&) override { return {}; }
    QAction* Popup(QMenu&, const QPoint&) override { return nullptr; }
    int EditText(const std::string&, const QString&, const QString&, const QString&,
                 QString&) override {
        return 2;
    }
    int EditMacro(const std::string&, macro::EditorUse, macro::KeyRecord&) override { return 2; }
    int ManageProfiles(ui::ProfileManagerData& block, const QRect&) override {
        // An empty std::function throws when called, hence the test. The block is passed by
        // reference, so a handler can edit it before answering.
        return manageProfiles ? manageProfiles(block) : 2;
    }
    std::function<int(ui::ProfileManagerData&)> manageProfiles;
    int EditLightSync(device::LightSyncRecord&) override { return 2; }
    int ShowUpdates(ui::UpdateStart start) override { return showUpdates ? showUpdates(start) : 2; }
    std::function<int(ui::UpdateStart)> showUpdates;
};

}  // namespace bench
