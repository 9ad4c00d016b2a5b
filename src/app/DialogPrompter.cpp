/*
 * Puts the main window's questions to the user, each in a modal window, and returns the answer.
 * Most methods pass the call on to one of the windows in windows_, while file choices share
 * ChooseFile, which remembers the last folder in folder_. The quiet_ flag is read by Ask and
 * Notice alone; the other methods open their window whatever it says.
 */
#include "app/DialogPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>

#include "app/MessageWindow.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/macro/MacroWindow.h"
#include "ui/update/UpdateWindow.h"

namespace app {

namespace {

// Waits until the mouse button that closed a dialog is up again, so the release does not
// reach the skin below as a click.
void WaitForButtonUp() {
    // User input is left out of these passes, but repaints and timers go on, for at most 10 ms at
    // a time.
    while (QApplication::mouseButtons() != Qt::NoButton && !QApplication::closingDown())
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

}  // namespace

int DialogPrompter::Ask(const std::string& skinFile, const QString& message, const QString& title,
                        const QString& note) {
    // Nobody is there to click in an unattended run: the message goes to stderr and the
    // answer is the cautious one, as if the window had been closed.
    if (quiet_) {
        std::fprintf(stderr, "vextrion-m412: %s\n", qPrintable(message));
        // Callers must treat 2 as the answer that changes nothing, since an unattended run gets it
        // for each question.
        return 2;
    }
    return windows_.hint.ShowMessageBox(skinFile, message, title, note);
}

void DialogPrompter::Notice(const QString& text) {
    std::fprintf(stderr, "vextrion-m412: %s\n", qPrintable(text));
    // The text has gone to stderr by now in either case. The box is modal and would block for good
    // on the offscreen platform, where nobody can close it.
    if (!quiet_ && QGuiApplication::platformName() != "offscreen")
        QMessageBox::warning(&windows_.parent, QApplication::applicationDisplayName(), text);
}

QString DialogPrompter::ChooseFile(bool save, const QString& filter, const QString& defaultSuffix,
                                   const QString& fileName) {
    QFileDialog dialog(&windows_.parent, QString(), folder_, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening insists on a file that exists. Saving keeps Qt's default mode, which also accepts a
    // new name.
    if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    // The selection is checked as well, because first() below must not be called on an empty list.
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Runs after a cancel too, since that click can reach the skin just as easily.
    WaitForButtonUp();
    // An empty string tells the caller that nothing was chosen, and the remembered folder stays as
    // it was.
    if (!accepted) return {};
    folder_ = dialog.directory().absolutePath();  // the next dialog opens where this one ended
    return dialog.selectedFiles().first();
}

QString DialogPrompter::ChooseSaveFile(const QString& filter, const QString& defaultSuffix,
                                       const QString& fileName) {
    return ChooseFile(true, filter, defaultSuffix, fileName);
}

QString DialogPrompter::ChooseOpenFile(const QString& filter, const QString& defaultSuffix) {
    return ChooseFile(false, filter, defaultSuffix, {});
}

QAction* DialogPrompter::Popup(QMenu& menu, const QPoint& screenPoint) {
    // Gives null when the menu is closed without a choice. The action belongs to the menu or its
    // owner, not to the caller.
    return menu.exec(screenPoint);
}

int DialogPrompter::EditText(const std::string& skinFile, const QString& title,
                             const QString& firstHint, const QString& secondHint, QString& text) {
    const int result = windows_.edit.ShowTextDialog({.skinFile = skinFile,
                                                     .path = text,
                                                     .title = title,
                                                     .hint = firstHint,
                                                     .hint2 = secondHint});
    // The text serves as both the starting value and the result. It is overwritten only on result
    // 1, so after any other result the caller still holds what it passed in.
    if (result == 1) text = windows_.edit.ExeNameText();
    return result;
}

int DialogPrompter::EditMacro(const std::string& skinFile, macro::EditorUse use,
                              macro::KeyRecord& record) {
    return windows_.setup.ShowMacroWindow(skinFile, use, record);
}

// This window and the light-sync one have fixed skin files, unlike the text and macro editors,
// whose callers name the skin.
int DialogPrompter::ManageProfiles(ui::ProfileManagerData& block, const QRect& place) {
    return windows_.edit.ShowProfileManager("skin_profile_manager.ini", &block, place);
}

int DialogPrompter::EditLightSync(device::LightSyncRecord& record) {
    return windows_.edit.ShowLightSyncDialog("skin_synchronize.ini", record);
}

int DialogPrompter::ShowUpdates(ui::UpdateStart start) {
    return windows_.update.ShowUpdateWindow(start);
}

}  // namespace app
