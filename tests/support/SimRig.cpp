/*
 * Builds a keyboard model on a simulated bus in virtual time, with its files in a temporary
 * folder, and tears it down again. Bus events arrive at the rig as listener and go straight into
 * the model, which leaves poll answers and unclaimed reports to be counted. The consistency check
 * then compares keyboard memory, the model's mirror, the active profile and the files.
 */
#include "SimRig.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "util/Files.h"

namespace testing_support {

SimRig::SimRig(sim::SimConfig config, bool plugged, uint32_t startTick) : loop(startTick) {
    char pattern[] = "/tmp/m412-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    // mkdtemp fills in the pattern in place and returns null on failure. The shared /tmp then
    // serves as the folder, which the destructor must not delete.
    folder_ = made != nullptr ? made : "/tmp";
    // Set before the macro store is built, since the store takes this path in its constructor.
    host.config = folder_ + "/";
    macros = std::make_unique<macro::MacroStore>(host.config);
    // The listener goes in before the plug below, so that no event of the plug is missed.
    bus.setListener(this);
    keyboard = &bus.addKeyboard(std::move(config));
    device = std::make_unique<device::TClassDevice7341>(
        device::DeviceEnv{loop, bus, host, system, update}, macros.get());
    device->LoadProfiles(-1);  // as building the pages does
    if (plugged) {
        bus.plug(*keyboard);
        attach();
    }
}

SimRig::~SimRig() {
    // The model holds a raw pointer to the macro store, so it goes first; both go before their
    // folder is removed.
    device.reset();
    macros.reset();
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

// Returns the first difference found, so a later one stays hidden until the earlier is cured.
std::string SimRig::disagreement() const {
    namespace p = protocol;
    const auto& d = *device;
    const device::ProfileRecord& active = d.profiles()[static_cast<size_t>(d.activeProfile())];
    sim::SimKeyboard& kb = *keyboard;
    const auto same = [](const uint8_t* a, const uint8_t* b, size_t n) {
        return std::equal(a, a + n, b);
    };
    if (!same(kb.memory(p::kSettingsAddress, 24), d.keyboardMirror().settings.data(), 24))
        return "keyboard settings differ from the mirror";
    if (!same(kb.memory(p::kColourMapAddress, 74), d.keyboardMirror().colourMap.data(), 74))
        return "keyboard colour map differs from the mirror";
    if (!same(kb.memory(p::kKeyAreaAddress, 1024), d.keyboardMirror().keyArea.data(), 1024))
        return "keyboard key area differs from the mirror";
    if (!same(active.settings.data(), d.keyboardMirror().settings.data(), 24))
        return "active profile settings differ from the mirror";
    if (!same(active.colourMap.data(), d.keyboardMirror().colourMap.data(), 74))
        return "active profile colour map differs from the mirror";
    // Four blocks of 256 bytes cover the 1024 bytes of the key area compared above.
    for (int k = 0; k < 4; ++k)
        if (!same(active.keyBlocks[static_cast<size_t>(k)].data(), d.keyboardMirror().keyBlock(k),
                  256))
            return "active profile key block " + std::to_string(k) + " differs from the mirror";
    // Each of the five files must pass its checksum, but only the active one is compared with
    // memory.
    for (int n = 0; n < 5; ++n) {
        std::array<uint8_t, device::kProfileSize> file{};
        if (!util::ReadCheckedFile(d.ProfileFilePath(n), file.data(), file.size(),
                                   device::kProfileChecksumStart))
            return "profile file " + std::to_string(n + 1) + " is not valid";
        std::array<uint8_t, device::kProfileSize> memory{};
        // A copy, because refreshing the checksum changes the record.
        device::ProfileRecord copy = d.profiles()[static_cast<size_t>(n)];
        copy.refreshChecksum();
        copy.toBytes(memory);
        if (n == d.activeProfile() && file != memory)
            return "active profile file differs from memory";
    }
    return {};
}

bool SimRig::attach() {
    return loop.runUntil([this] { return device->IsConnected(); }, 100);
}

}  // namespace testing_support
