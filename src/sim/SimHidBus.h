#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HidBus.h"
#include "platform/Scheduler.h"
#include "sim/SimKeyboard.h"

namespace sim {

class SimHidDevice;

// A HID bus with any number of simulated keyboards that can be plugged and unplugged at any
// moment. Each plugged keyboard shows its two interfaces (the ordinary typing interface and
// the vendor command interface), enumerated anew with a new identity on every plug.
//
// USB timing model (off by default): an output report and each feature transfer take one 1 ms
// frame and complete at the next frame boundary; the keyboard answers at once and its input
// report reaches the host at the following frame boundary.
class SimHidBus final : public platform::HidBus {
public:
    explicit SimHidBus(platform::Scheduler& scheduler);
    ~SimHidBus() override;
    SimHidBus(const SimHidBus&) = delete;
    SimHidBus& operator=(const SimHidBus&) = delete;

    // The bus owns its keyboards; they start unplugged.
    SimKeyboard& addKeyboard(SimConfig config = {});
    void plug(SimKeyboard& keyboard);
    void unplug(SimKeyboard& keyboard);
    [[nodiscard]] bool isPlugged(const SimKeyboard& keyboard) const;
    [[nodiscard]] size_t keyboardCount() const { return keyboards_.size(); }
    [[nodiscard]] SimKeyboard& keyboard(size_t index) { return *keyboards_[index]->keyboard; }

    void setUsbTiming(bool on) { usbTiming_ = on; }
    [[nodiscard]] bool usbTiming() const { return usbTiming_; }
    // How long a keyboard is gone after leaving its loader; 0 means it never comes back.
    void setRestartDelayMs(uint32_t ms) { restartDelayMs_ = ms; }

    // HidBus
    void setListener(platform::HidBusListener* listener) override { listener_ = listener; }
    [[nodiscard]] std::vector<platform::HidDevice*> devices() override;
    [[nodiscard]] platform::HidDevice* checkOutByCallback(
        const std::function<bool(platform::HidDevice&)>& match) override;
    void checkIn(platform::HidDevice* device) override;

private:
    friend class SimHidDevice;
    struct Slot {
        std::unique_ptr<SimKeyboard> keyboard;
        bool plugged = false;
    };

    Slot* slotOf(const SimKeyboard& keyboard);
    void notifyChange();
    void deliverInput(uint64_t identity, uint8_t reportId, std::vector<uint8_t> data);
    // Called by a device at the start of every transfer: applies the timing model and the
    // transfer faults. False when the transfer fails.
    [[nodiscard]] bool beginTransfer(SimHidDevice& device);
    void afterTransfer(SimHidDevice& device);
    void dropUnplugged();

    platform::Scheduler& scheduler_;
    platform::HidBusListener* listener_ = nullptr;
    std::vector<std::unique_ptr<Slot>> keyboards_;
    std::vector<std::unique_ptr<SimHidDevice>> devices_;
    uint64_t nextIdentity_ = 1;
    bool usbTiming_ = false;
    uint32_t restartDelayMs_ = 1500;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sim
