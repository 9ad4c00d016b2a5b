#include "app/AppHost.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/ControlPools.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/PageServices.h"
#include "app/ProgramWatch.h"
#include "app/Prompter.h"
#include "device/ClassDevice.h"
#include "ui/update/UpdateWindow.h"

namespace app {

QString QtFileFilter(const std::string& filter) {
    // "Label|patterns|Label|patterns..." into "Label (patterns);;...", then every file.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    filters << QStringLiteral("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

std::string AppHost::chooseFirmwareFile(const std::string& filter) {
    // The filter is "label|name pattern", and the pattern has no extension. Qt matches whole
    // names, in their letter case: alone it would hide every firmware file, so the first
    // filter also shows HEX files under any name, ".hex" in any case.
    return prompter_.ChooseOpenFile(QtFileFilter(filter + ";*.[hH][eE][xX]"), "HEX").toStdString();
}

bool AppHost::confirm(const std::u16string& text, const std::string& title) {
    return prompter_.Ask("skin_message.ini", QString::fromStdU16String(text),
                         QString::fromStdString(title), {}) == 1;
}

void AppHost::showMessage(const std::u16string& text, const std::string& title) {
    const auto show = [this, message = QString::fromStdU16String(text),
                       caption = QString::fromStdString(title)] {
        (void)prompter_.Ask("skin_message_hint.ini", message, caption, {});
    };
    // What is said while the main form is still being built (the profiles are read then)
    // would find no message window yet: it is shown once the start is over.
    if (!form_.Ready()) {
        QTimer::singleShot(0, &form_, show);
        return;
    }
    show();
}

int AppHost::deviceIndex(const device::TClassDevice* device) const {
    return form_.Devices().IndexOf(device);
}

std::string AppHost::configPath() const {
    return form_.ConfigPath();
}

std::u16string AppHost::getText(int id) const {
    return form_.Language().GetText16(id);
}

bool AppHost::mainWindowVisible() const {
    return form_.Window().isVisible();
}

void AppHost::postKeyAction(int wParam) {
    QCoreApplication::postEvent(
        &form_,
        new FormMessage(UM_KEYACTION, static_cast<uintptr_t>(wParam), form_.ApplicationHandle()));
}

// The pools' SetBusy takes whether the controls stay enabled.
void AppHost::beginBusy() {
    form_.Pools().SetBusy(false);
}

void AppHost::endBusy() {
    form_.Pools().SetBusy(true);
}

std::unique_ptr<device::PageSet> AppHost::createPageSet(device::TClassDevice& device) {
    return form_.Pages().CreatePageSet(device);
}

void AppHost::pauseProgramWatch(bool paused) {
    // Back on only when it was on before: a dialog that keeps it off (the profile manager
    // around an import) must not find it switched on behind its back.
    if (paused) {
        watchWasActive_ = form_.ProgramWatcher().Active();
        form_.SetShellHookActive(false, ProgramWatch::Change::ForNow);
    } else if (watchWasActive_) {
        form_.SetShellHookActive(true, ProgramWatch::Change::ForNow);
    }
}

void AppHost::setFirmwareStatus(int textId) {
    if (ui::TFormUpdate* update = form_.FormUpdate()) update->SetFirmwareStatus(textId);
}

void AppHost::setFirmwareProgress(int value, int maximum) {
    if (ui::TFormUpdate* update = form_.FormUpdate()) update->SetFirmwareProgress(value, maximum);
}

void AppHost::setFirmwareName(const std::u16string& text) {
    if (ui::TFormUpdate* update = form_.FormUpdate())
        update->SetFirmwareName(QString::fromStdU16String(text));
}

}  // namespace app
