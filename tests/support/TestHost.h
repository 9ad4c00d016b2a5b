#pragma once

#include <string>

#include "device/Host.h"

namespace testing_support {

// The application as the device layer sees it, with every answer a plain field.
class TestHost final : public device::Host {
public:
    bool updateRunning = false;
    device::TClassDevice* updateTarget = nullptr;
    bool inLoader = false;
    std::string config = "./";
    bool visible = true;

    [[nodiscard]] bool firmwareUpdateRunning() const override { return updateRunning; }
    [[nodiscard]] device::TClassDevice* firmwareUpdateTarget() const override {
        return updateTarget;
    }
    [[nodiscard]] bool targetInLoader() const override { return inLoader; }
    void setTargetInLoader(bool on) override { inLoader = on; }
    [[nodiscard]] int deviceIndex(const device::TClassDevice*) const override { return 0; }
    [[nodiscard]] std::string configPath() const override { return config; }
    [[nodiscard]] std::u16string getText(int id) const override {
        const std::string text = "[" + std::to_string(id) + "]";
        return {text.begin(), text.end()};
    }
    [[nodiscard]] bool mainWindowVisible() const override { return visible; }
};

}  // namespace testing_support
