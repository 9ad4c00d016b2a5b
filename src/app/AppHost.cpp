#include "app/AppHost.h"

#include <QCoreApplication>

#include "app/ControlPools.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/Prompter.h"

namespace app {

std::string AppHost::chooseFirmwareFile(const std::string& filter) {
    return prompter_.ChooseOpenFile(QString::fromStdString(filter), "HEX").toStdString();
}

bool AppHost::confirm(const std::u16string& text, const std::string& title) {
    return prompter_.Ask("skin_message.ini", QString::fromStdU16String(text),
                         QString::fromStdString(title), {}) == 1;
}

void AppHost::showMessage(const std::u16string& text, const std::string& title) {
    (void)prompter_.Ask("skin_message_hint.ini", QString::fromStdU16String(text),
                        QString::fromStdString(title), {});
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

void AppHost::setControlsEnabled(bool enabled) {
    form_.Pools().SetBusy(enabled);
}

}  // namespace app
