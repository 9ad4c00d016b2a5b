#pragma once

#include <functional>
#include <string>
#include <vector>

#include "device/Host.h"

namespace app {

// The application's side of the device layer: update state, folders, texts, window state.
class AppHost final : public device::Host {
public:
    explicit AppHost(std::string configPath) : configPath_(std::move(configPath)) {}

    [[nodiscard]] bool firmwareUpdateRunning() const override { return updateRunning_; }
    [[nodiscard]] device::TClassDevice* firmwareUpdateTarget() const override {
        return updateTarget_;
    }
    [[nodiscard]] bool targetInLoader() const override { return targetInLoader_; }
    void setTargetInLoader(bool inLoader) override { targetInLoader_ = inLoader; }
    [[nodiscard]] int deviceIndex(const device::TClassDevice* device) const override;
    [[nodiscard]] std::string configPath() const override { return configPath_; }
    [[nodiscard]] std::u16string getText(int id) const override;
    [[nodiscard]] bool mainWindowVisible() const override { return windowVisible_; }
    void postKeyAction(int wParam) override;
    void refreshPages(device::TClassDevice&) override { changed(); }
    void refreshSettingDisplays(device::TClassDevice&) override { changed(); }
    void setControlsEnabled(bool) override {}
    void clearKeyHighlights(device::TClassDevice&) override {}
    void refreshLiveLighting(device::TClassDevice&) override {}
    [[nodiscard]] bool lightingRefreshAllowed(const device::TClassDevice&) const override {
        return false;  // no keyboard picture yet
    }
    void pauseProgramWatch(bool) override {}
    void setFirmwareUpdateRunning(bool running) override { updateRunning_ = running; }
    void setFirmwareUpdateTarget(device::TClassDevice* target) override { updateTarget_ = target; }
    // The update window and message window arrive with the skinned windows.
    [[nodiscard]] std::string chooseFirmwareFile(const std::string&) override { return {}; }
    [[nodiscard]] bool confirm(const std::u16string&, const std::string&) override { return false; }
    void showMessage(const std::u16string& text, const std::string& title) override;
    void setFirmwareStatus(int) override {}
    void setFirmwareProgress(int, int) override {}
    void setFirmwareName(const std::u16string&) override {}

    // Called whenever what the window shows of a device may have changed.
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

    void setDevices(std::vector<device::TClassDevice*> devices) { devices_ = std::move(devices); }
    void setWindowVisible(bool visible) { windowVisible_ = visible; }

private:
    void changed() {
        if (onChanged_) onChanged_();
    }

    std::string configPath_;
    std::function<void()> onChanged_;
    std::vector<device::TClassDevice*> devices_;
    bool updateRunning_ = false;
    device::TClassDevice* updateTarget_ = nullptr;
    bool targetInLoader_ = false;
    bool windowVisible_ = false;
};

}  // namespace app
