#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FakeSystem.h"
#include "TestHost.h"
#include "device/Keyboard7341.h"
#include "macro/MacroStore.h"
#include "platform/HidBus.h"
#include "platform/virtual/VirtualLoop.h"
#include "sim/SimHidBus.h"

namespace testing_support {

// A keyboard model wired to a simulated bus in virtual time, with the bus events routed to it
// as the device table routes them. Each rig has its own empty configuration folder.
class SimRig : public platform::HidBusListener {
public:
    explicit SimRig(sim::SimConfig config = {}, bool plugged = true, uint32_t startTick = 0);
    ~SimRig() override;

    void hidDeviceChange() override;
    void hidDeviceData(platform::HidDevice& device, uint8_t reportId, const uint8_t* data,
                       size_t size) override;

    // Pumps until the keyboard is attached (true) or 100 ms passed.
    bool attach();
    // Empty when keyboard memory, mirror, active profile and the profile files agree; else
    // what differs.
    [[nodiscard]] std::string disagreement() const;

    platform::VirtualLoop loop;  // first: everything below posts to it
    sim::SimHidBus bus{loop};
    TestHost host;
    FakeSystem system;
    device::FirmwareUpdateState update;
    sim::SimKeyboard* keyboard = nullptr;
    std::unique_ptr<macro::MacroStore> macros;
    std::unique_ptr<device::TClassDevice7341> device;
    std::vector<int> pollResults;  // every PollConnection answer, in order
    int unclaimedReports = 0;

private:
    std::string folder_;
};

// The shown profile of `model`, to change in memory as a test's starting point.
inline device::ProfileRecord& Shown(device::TClassDevice7341& model) {
    return model.editProfile(model.shownProfile());
}

}  // namespace testing_support
