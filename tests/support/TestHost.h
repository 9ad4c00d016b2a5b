#pragma once

#include <string>
#include <vector>

#include "device/Host.h"

namespace testing_support {

// The application as the device layer sees it, with every answer a plain field.
class TestHost final : public device::Host {
public:
    std::string config = "./";
    bool visible = true;

    [[nodiscard]] int deviceIndex(const device::TClassDevice*) const override { return 0; }
    [[nodiscard]] std::string configPath() const override { return config; }
    [[nodiscard]] std::u16string getText(int id) const override {
        const std::string text = "[" + std::to_string(id) + "]";
        return {text.begin(), text.end()};
    }
    [[nodiscard]] bool mainWindowVisible() const override { return visible; }

    std::vector<int> keyActions;
    int pageRefreshes = 0;
    int settingRefreshes = 0;
    int lightingRefreshes = 0;
    int highlightClears = 0;
    bool controlsEnabled = true;
    int controlsDisabledTimes = 0;
    bool lightingAllowed = true;
    int watchPauses = 0;

    void postKeyAction(int wParam) override { keyActions.push_back(wParam); }
    void refreshPages(device::TClassDevice&) override { ++pageRefreshes; }
    void refreshSettingDisplays(device::TClassDevice&) override { ++settingRefreshes; }
    void beginBusy() override {
        controlsEnabled = false;
        ++controlsDisabledTimes;
    }
    void endBusy() override { controlsEnabled = true; }
    void clearKeyHighlights(device::TClassDevice&) override { ++highlightClears; }
    void refreshLiveLighting(device::TClassDevice&) override { ++lightingRefreshes; }
    [[nodiscard]] bool lightingRefreshAllowed(const device::TClassDevice&) const override {
        return lightingAllowed;
    }
    void pauseProgramWatch(bool paused) override { watchPauses += paused ? 1 : 0; }

    std::string firmwareFile;   // what the file dialog answers
    bool confirmAnswer = true;  // what the question answers
    std::vector<std::u16string> questions;
    std::vector<std::u16string> messages;
    std::vector<int> statuses;
    int progress = 0;
    int progressMaximum = 0;
    std::u16string firmwareName;
    [[nodiscard]] std::string chooseFirmwareFile(const std::string&) override {
        return firmwareFile;
    }
    [[nodiscard]] bool confirm(const std::u16string& text, const std::string&) override {
        questions.push_back(text);
        return confirmAnswer;
    }
    void showMessage(const std::u16string& text, const std::string&) override {
        messages.push_back(text);
    }
    void setFirmwareStatus(int textId) override { statuses.push_back(textId); }
    void setFirmwareProgress(int value, int maximum) override {
        progress = value;
        progressMaximum = maximum;
    }
    void setFirmwareName(const std::u16string& text) override { firmwareName = text; }
};

}  // namespace testing_support
