#include "SimRig.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

SimRig::SimRig(sim::SimConfig config, bool plugged, uint32_t startTick) : loop(startTick) {
    char pattern[] = "/tmp/m412-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder_ = made != nullptr ? made : "/tmp";
    host.config = folder_ + "/";
    bus.setListener(this);
    keyboard = &bus.addKeyboard(std::move(config));
    device = std::make_unique<device::TClassDevice7341>(device::DeviceEnv{loop, bus, host, system});
    if (plugged) {
        bus.plug(*keyboard);
        attach();
    }
}

SimRig::~SimRig() {
    device.reset();
    std::error_code ignored;
    if (folder_ != "/tmp") std::filesystem::remove_all(folder_, ignored);
}

void SimRig::hidDeviceChange() {
    pollResults.push_back(device->PollConnection());
}

void SimRig::hidDeviceData(platform::HidDevice& hid, uint8_t reportId, const uint8_t* data,
                           size_t size) {
    if (!device->DispatchInputReport(&hid, reportId, size, data)) ++unclaimedReports;
}

bool SimRig::attach() {
    return loop.runUntil([this] { return device->IsConnected(); }, 100);
}

}  // namespace testing_support
