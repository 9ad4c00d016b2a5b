/*
 * Answers the device layer from fields that a test sets beforehand, and records what the layer
 * asks for or reports. Questions, messages, key actions and status texts pile up in call order,
 * while progress and firmware name keep just their last value.
 */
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
        // Text 12 comes back as "[12]", so a test can recognise a text by its number without a
        // language file. Widening char by char is enough, as the characters are all ASCII.
        const std::string text = "[" + std::to_string(id) + "]";
        return {text.begin(), text.end()};
    }
    [[nodiscard]] bool mainWindowVisible() const override { return visible; }

    std::vector<int> keyActions;
    bool controlsEnabled = true;
    int controlsDisabledTimes = 0;
    int watchPauses = 0;

    void postKeyAction(int wParam) override { keyActions.push_back(wParam); }
    void beginBusy() override {
        // Busy calls don't nest: after two begins, one end enables the controls again, while the
        // count stays at 2.
        controlsEnabled = false;
        ++controlsDisabledTimes;
    }
    void endBusy() override { controlsEnabled = true; }
    // Counts the pauses alone; a resume leaves no trace.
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
