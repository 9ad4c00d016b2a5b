#pragma once

#include <QString>

#include "device/Host.h"

namespace app {

class Prompter;
class TForm1;

// The application's side of the device layer: it answers from the main form and asks the
// user through the form's prompter.
// A file filter of the form "Label|patterns" (patterns separated by ';', several pairs in a
// row) as Qt's file dialogs take it, with "All files" as the last choice.
[[nodiscard]] QString QtFileFilter(const std::string& filter);

class AppHost final : public device::Host {
public:
    AppHost(TForm1& form, Prompter& prompter) : form_(form), prompter_(prompter) {}

    [[nodiscard]] std::string chooseFirmwareFile(const std::string& filter) override;
    [[nodiscard]] bool confirm(const std::u16string& text, const std::string& title) override;
    void showMessage(const std::u16string& text, const std::string& title) override;
    // The display of a running update, on the update window's progress page.
    void setFirmwareStatus(int textId) override;
    void setFirmwareProgress(int value, int maximum) override;
    void setFirmwareName(const std::u16string& text) override;

    [[nodiscard]] int deviceIndex(const device::TClassDevice* device) const override;
    [[nodiscard]] std::string configPath() const override;
    [[nodiscard]] std::u16string getText(int id) const override;
    [[nodiscard]] bool mainWindowVisible() const override;
    void postKeyAction(int wParam) override;
    void beginBusy() override;
    void endBusy() override;
    void pauseProgramWatch(bool paused) override;
    [[nodiscard]] std::unique_ptr<device::PageSet> createPageSet(
        device::TClassDevice& device) override;

private:
    TForm1& form_;
    Prompter& prompter_;
    bool watchWasActive_ = false;  // the program watch when the links began to change
};

}  // namespace app
