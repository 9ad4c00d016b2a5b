/*
 * Carries transfers between HID clients and simulated keyboards, with all delays and deferred work
 * going through the scheduler. Plugging creates two device objects per keyboard. A client must
 * check one out before its transfers succeed, and each accepted transfer runs beginTransfer, then
 * the keyboard, then afterTransfer. Answers travel the other way: the keyboard's input sink posts
 * them to the scheduler, and deliverInput finds the target by identity before calling the
 * listener. Posted work holds a weak reference to alive_, so it does nothing once the bus is
 * destroyed.
 */
#include "sim/SimHidBus.h"

#include <algorithm>
#include <optional>

#include "platform/hid/ReportDescriptor.h"
#include "sim/Descriptors.h"

namespace sim {

namespace {

struct InterfaceInfo {
    platform::HidCaps caps;
    std::array<std::vector<uint8_t>, 3> valueIds;
};

// Takes the capabilities and value report ids from the first parsed entry only; if parsing yields
// nothing, the id lists stay empty.
InterfaceInfo describe(std::span<const uint8_t> descriptor) {
    InterfaceInfo info;
    const auto parsed = platform::hid::ParseReportDescriptor(descriptor.data(), descriptor.size());
    if (parsed && !parsed->empty()) {
        info.caps = parsed->front().caps;
        info.valueIds = parsed->front().valueReportIds;
    }
    return info;
}

// Parsed on first use and then shared by the vendor interfaces of every keyboard, so references to
// it stay valid.
const InterfaceInfo& vendorInfo() {
    static const InterfaceInfo info = describe(vendorDescriptor());
    return info;
}

const InterfaceInfo& bootInfo() {
    static const InterfaceInfo info = describe(bootKeyboardDescriptor());
    return info;
}

// The next 1 ms boundary strictly after nowUs: 1200 gives 2000, and exactly 2000 gives 3000, so a
// transfer starting on a boundary still costs a whole frame.
uint64_t nextFrameUs(uint64_t nowUs) {
    return (nowUs / 1000 + 1) * 1000;
}

}  // namespace

// One interface of a plugged simulated keyboard.
class SimHidDevice final : public platform::HidDevice {
public:
    SimHidDevice(SimHidBus& bus, SimKeyboard& keyboard, bool vendor, uint64_t identity)
        : bus_(bus), keyboard_(keyboard), vendor_(vendor), identity_(identity) {}

    [[nodiscard]] platform::HidAttributes attributes() const override {
        return {protocol::kVendorId, protocol::kProductId, keyboard_.firmwareVersion()};
    }
    [[nodiscard]] std::u16string productName() const override {
        return keyboard_.config().productName;
    }
    [[nodiscard]] platform::HidCaps caps() const override { return info().caps; }
    [[nodiscard]] std::vector<uint8_t> valueReportIds(platform::ReportType type) const override {
        // The report type is used directly as the index, so its value must lie within 0 to 2.
        return info().valueIds[static_cast<size_t>(type)];
    }
    [[nodiscard]] bool pluggedIn() const override { return plugged_; }
    [[nodiscard]] bool checkedOut() const override { return checkedOut_; }
    [[nodiscard]] uint64_t identity() const override { return identity_; }

    [[nodiscard]] bool writeOutput(const uint8_t* data, size_t length, size_t& written) override {
        written = 0;
        // The order matters: beginTransfer comes last because it may advance the clock and use up
        // a fault count, which a call on an unusable device must not do.
        if (!usable() || data == nullptr || !bus_.beginTransfer(*this)) return false;
        // The typing interface takes its LED report and nothing else.
        bool ok = false;
        if (vendor_) {
            ok = keyboard_.outputReport(data, length, bus_.scheduler_.nowUs());
        } else if (length == info().caps.outputReportByteLength) {
            // The LED bits are the last byte, after any report id.
            keyboard_.setLeds(data[length - 1]);
            ok = true;
        }
        if (ok) written = length;
        bus_.afterTransfer(*this);
        return ok;
    }
    [[nodiscard]] bool getFeature(uint8_t* buffer, size_t length) override {
        // Only the vendor interface has feature reports; on the typing interface the call fails
        // without taking bus time.
        if (!usable() || buffer == nullptr || !vendor_ || !bus_.beginTransfer(*this)) return false;
        const bool ok = keyboard_.getFeature(buffer, length, bus_.scheduler_.nowUs());
        bus_.afterTransfer(*this);
        return ok;
    }
    [[nodiscard]] bool setFeature(const uint8_t* buffer, size_t length) override {
        if (!usable() || buffer == nullptr || !vendor_ || !bus_.beginTransfer(*this)) return false;
        const bool ok = keyboard_.setFeature(buffer, length, bus_.scheduler_.nowUs());
        bus_.afterTransfer(*this);
        return ok;
    }

    [[nodiscard]] SimKeyboard& keyboard() const { return keyboard_; }
    [[nodiscard]] bool vendor() const { return vendor_; }
    void setPlugged(bool on) { plugged_ = on; }
    void setCheckedOut(bool on) { checkedOut_ = on; }

private:
    [[nodiscard]] const InterfaceInfo& info() const { return vendor_ ? vendorInfo() : bootInfo(); }
    [[nodiscard]] bool usable() const { return plugged_ && checkedOut_; }

    SimHidBus& bus_;
    SimKeyboard& keyboard_;
    bool vendor_;
    uint64_t identity_;
    bool plugged_ = true;
    bool checkedOut_ = false;
};

SimHidBus::SimHidBus(platform::Scheduler& scheduler) : scheduler_(scheduler) {}

SimHidBus::~SimHidBus() {
    *alive_ = false;
}

// Each keyboard sits in its own heap allocation and is never removed, so the returned reference
// survives later additions and lasts as long as the bus.
SimKeyboard& SimHidBus::addKeyboard(SimConfig config) {
    auto slot = std::make_unique<Slot>();
    slot->keyboard = std::make_unique<SimKeyboard>(std::move(config));
    keyboards_.push_back(std::move(slot));
    return *keyboards_.back()->keyboard;
}

SimHidBus::Slot* SimHidBus::slotOf(const SimKeyboard& keyboard) {
    for (auto& slot : keyboards_)
        if (slot->keyboard.get() == &keyboard) return slot.get();
    return nullptr;
}

bool SimHidBus::isPlugged(const SimKeyboard& keyboard) const {
    for (const auto& slot : keyboards_)
        if (slot->keyboard.get() == &keyboard) return slot->plugged;
    return false;
}

void SimHidBus::plug(SimKeyboard& keyboard) {
    Slot* slot = slotOf(keyboard);
    if (slot == nullptr || slot->plugged) return;
    slot->plugged = true;
    keyboard.powerCycle();
    std::weak_ptr<bool> alive = alive_;
    // Must match the numbering of the two devices created below: with nextIdentity_ at 1, the
    // typing interface gets 1 and the vendor interface 2.
    const uint64_t vendorIdentity = nextIdentity_ + 1;
    keyboard.setInputSink(
        [this, alive, vendorIdentity, &keyboard](uint8_t id, const std::vector<uint8_t>& d) {
            if (alive.expired()) return;
            const uint64_t delay = uint64_t{keyboard.faults().echoDelayMs} * 1000;
            const uint64_t now = scheduler_.nowUs();
            // With USB timing on, an answer given at 2000 us with an echo delay of 5 ms arrives at
            // 3000 + 5000 = 8000 us.
            const uint64_t at = (usbTiming_ ? nextFrameUs(now) : now) + delay;
            scheduler_.postAtUs(at, [this, alive, vendorIdentity, id, data = d]() mutable {
                if (!alive.expired()) deliverInput(vendorIdentity, id, std::move(data));
            });
        });
    devices_.push_back(std::make_unique<SimHidDevice>(*this, keyboard, false, nextIdentity_++));
    devices_.push_back(std::make_unique<SimHidDevice>(*this, keyboard, true, nextIdentity_++));
    notifyChange();
}

void SimHidBus::unplug(SimKeyboard& keyboard) {
    Slot* slot = slotOf(keyboard);
    if (slot == nullptr || !slot->plugged) return;
    slot->plugged = false;
    keyboard.powerCycle();
    keyboard.setInputSink({});
    // The devices are only marked here, not erased, because unplug can run in the middle of a
    // transfer on one of them.
    for (auto& device : devices_)
        if (&device->keyboard() == &keyboard) device->setPlugged(false);
    notifyChange();
}

void SimHidBus::notifyChange() {
    std::weak_ptr<bool> alive = alive_;
    // Posted rather than called directly, so the listener never runs inside plug, unplug or a
    // transfer.
    scheduler_.postAtUs(scheduler_.nowUs(), [this, alive] {
        if (alive.expired()) return;
        dropUnplugged();
        if (listener_ != nullptr) listener_->hidDeviceChange();
    });
}

void SimHidBus::dropUnplugged() {
    // A checked-out device outlives its unplugging because its holder still has the pointer;
    // checkIn removes it later.
    std::erase_if(devices_, [](const auto& d) { return !d->pluggedIn() && !d->checkedOut(); });
}

std::vector<platform::HidDevice*> SimHidBus::devices() {
    std::vector<platform::HidDevice*> out;
    for (auto& device : devices_) out.push_back(device.get());
    return out;
}

platform::HidDevice* SimHidBus::checkOutByCallback(
    const std::function<bool(platform::HidDevice&)>& match) {
    for (auto& device : devices_) {
        if (!device->pluggedIn() || device->checkedOut()) continue;
        if (match(*device)) {
            device->setCheckedOut(true);
            return device.get();
        }
    }
    return nullptr;
}

// Checking in an unplugged device destroys it, so the caller's pointer is then dead. An unknown
// pointer is ignored.
void SimHidBus::checkIn(platform::HidDevice* device) {
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        if (it->get() != device) continue;
        (*it)->setCheckedOut(false);
        if (!(*it)->pluggedIn()) devices_.erase(it);
        return;
    }
}

// Identities are not reused, so a report queued before a replug cannot reach the newly enumerated
// device; it is dropped.
void SimHidBus::deliverInput(uint64_t identity, uint8_t reportId, std::vector<uint8_t> data) {
    for (auto& device : devices_) {
        if (device->identity() != identity) continue;
        if (device->pluggedIn() && device->checkedOut() && listener_ != nullptr)
            listener_->hidDeviceData(*device, reportId, data.data(), data.size());
        // Leaves the loop at once, since the listener may have checked the device in and changed
        // devices_.
        return;
    }
}

bool SimHidBus::beginTransfer(SimHidDevice& device) {
    if (usbTiming_) scheduler_.blockUntilUs(nextFrameUs(scheduler_.nowUs()));
    SimFaults& faults = device.keyboard().faults();
    // Counts transfers on both interfaces together: a value of 3 lets two through and unplugs at
    // the third, while 0 disables the fault.
    if (faults.unplugAtExchange > 0 && --faults.unplugAtExchange == 0) {
        unplug(device.keyboard());
        return false;
    }
    if (faults.refuseReports > 0) {
        --faults.refuseReports;
        return false;
    }
    return true;
}

// Runs even when the keyboard rejected the transfer. A requested restart looks like an unplug to
// the host, followed by a fresh plug with new identities, so the old device must be checked in and
// a new one checked out.
void SimHidBus::afterTransfer(SimHidDevice& device) {
    SimKeyboard& keyboard = device.keyboard();
    if (!keyboard.restartRequested()) return;
    keyboard.clearRestartRequest();
    unplug(keyboard);
    if (restartDelayMs_ == 0) return;  // a keyboard that never comes back
    std::weak_ptr<bool> alive = alive_;
    scheduler_.postAtUs(scheduler_.nowUs() + uint64_t{restartDelayMs_} * 1000,
                        [this, alive, &keyboard] {
                            if (alive.expired()) return;
                            keyboard.restart();
                            plug(keyboard);
                        });
}

}  // namespace sim
