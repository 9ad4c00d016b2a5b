#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/LoaderUnlock.h"
#include "protocol/Protocol.h"

namespace sim {

struct SimConfig {
    uint16_t firmwareVersion = 0x0005;
    std::u16string productName = u"Vextrion M412-TQX Gaming Keyboard";
    protocol::LoaderUnlock loaderUnlock = protocol::kDefaultLoaderUnlock;
    // Time a colour map sent with feature report 32 takes to be taken over.
    uint32_t colourMapBusyMs = 0;
};

// Things that go wrong on a real bus, set by tests. Counters count down as they take effect.
struct SimFaults {
    int dropEchoes = 0;               // answers to the next N commands are never sent
    int dropEchoAt = 0;               // the answer to the Nth command from now is never sent
    int dropEchoOf = -1;              // the answer to the next command with this code is lost
    int keyPressBehindEchoAt = 0;     // the Nth answer from now is followed in the same frame
                                      // by a programmable-key press (report 0x11, key 0)
    int corruptWriteAt = 0;           // the Nth flash write frame from now stores a wrong byte
    uint32_t echoDelayMs = 0;         // every answer arrives this much later
    int refuseReports = 0;            // the next N transfers (output or feature, either way) fail
    int unplugAtExchange = 0;         // the Nth transfer from now unplugs the keyboard and fails
    int firmwareNotReady = 0;         // the next N firmware answer reads find no answer yet
    int corruptFirmwareChecksum = 0;  // the next N firmware answers carry a wrong checksum
    uint8_t firmwareStatus = 0;       // non-zero: every firmware answer reports this error
};

// One transfer as the keyboard saw it, for tests and benchmarks.
struct SimTransfer {
    enum class Kind : uint8_t { Output, GetFeature, SetFeature } kind;
    uint8_t reportId = 0;
    uint8_t command = 0;     // output reports and firmware frames
    uint16_t parameter = 0;  // command parameter or frame address
    uint8_t length = 0;
    uint64_t atUs = 0;  // bus time when the keyboard took it
};

// The keyboard's firmware as far as the host can see it: the command interface with its
// memory, and the firmware loader. Knows nothing of buses or time: the bus hands it each
// transfer and carries its input reports back.
class SimKeyboard {
public:
    using InputSink = std::function<void(uint8_t reportId, const std::vector<uint8_t>& data)>;

    explicit SimKeyboard(SimConfig config = {});

    [[nodiscard]] const SimConfig& config() const { return config_; }
    [[nodiscard]] SimFaults& faults() { return faults_; }
    [[nodiscard]] uint16_t firmwareVersion() const { return config_.firmwareVersion; }
    void setFirmwareVersion(uint16_t version) { config_.firmwareVersion = version; }

    // Host side, called by the bus for the vendor interface. `nowUs` is the bus time.
    void setInputSink(InputSink sink) { sink_ = std::move(sink); }
    [[nodiscard]] bool outputReport(const uint8_t* data, size_t size, uint64_t nowUs);
    [[nodiscard]] bool getFeature(uint8_t* buffer, size_t size, uint64_t nowUs);
    [[nodiscard]] bool setFeature(const uint8_t* buffer, size_t size, uint64_t nowUs);
    // The keyboard was unplugged or lost power: everything volatile is gone.
    void powerCycle();
    // Starts again after leaving the loader: runs the flashed firmware, whose version the
    // image header names (kept as it was when the header is not valid).
    void restart();
    // What a keyboard whose flash was cut short announces (below every supported version).
    static constexpr uint16_t kIncompleteFirmware = 0x0000;

    // The keyboard's stored memory: 0x000..0x017, 0x100..0x149, 0x180..0x57F; nullptr outside.
    [[nodiscard]] uint8_t* memory(uint16_t address, size_t size);
    // What the keyboard shows right now: the stored settings and colour map, or a preview.
    [[nodiscard]] const std::array<uint8_t, 24>& liveSettings() const { return liveSettings_; }
    [[nodiscard]] const std::array<uint8_t, 72>& liveColourMap() const { return liveMap_; }
    [[nodiscard]] bool previewing() const {
        return liveSettings_ != storedSettings() || liveMap_ != storedMap();
    }
    // The two bytes that came with the last preview end.
    [[nodiscard]] std::array<uint8_t, 2> previewEndBytes() const { return previewEnd_; }

    // The lamps the host switched with the typing interface's LED report (bit 0 Num Lock,
    // bit 1 Caps Lock, bit 2 Scroll Lock).
    void setLeds(uint8_t leds) { leds_ = leds; }

    // ---- What a user does on the keyboard itself ----
    // Presses a programmable key: the keyboard announces the action byte (report 0x11).
    void pressProgrammableKey(uint8_t action);
    // Changes the stored settings with an Fn combination and announces them (report 0x01).
    void changeSettingsByUser(const std::array<uint8_t, 22>& settings);
    // Changes stored memory (e.g. a key recorded on the keyboard) and announces it (0x72).
    void changeMemoryByUser(uint16_t address, const std::vector<uint8_t>& bytes);
    [[nodiscard]] const std::vector<SimTransfer>& transfers() const { return transfers_; }
    void clearTransfers() { transfers_.clear(); }
    [[nodiscard]] size_t commandCount(uint8_t command) const;

    // Firmware loader state.
    [[nodiscard]] bool inLoader() const { return loaderActive_; }
    [[nodiscard]] bool loaderUnlocked() const { return unlockStep_ == kUnlocked; }
    [[nodiscard]] std::array<uint8_t, 0x10000>& flash() { return flash_; }
    // Set by the loader's leave command: the keyboard restarts (the bus re-plugs it).
    [[nodiscard]] bool restartRequested() const { return restartRequested_; }
    void clearRestartRequest() { restartRequested_ = false; }

private:
    static constexpr int kUnlocked = 1 + protocol::kLoaderUnlockReports;

    void command(const uint8_t* report);
    void writeMemory(uint8_t command, uint16_t address, const uint8_t* data, size_t length);
    void followStored();
    [[nodiscard]] std::array<uint8_t, 24> storedSettings() const;
    [[nodiscard]] std::array<uint8_t, 72> storedMap() const;
    void announce(uint8_t code, const std::vector<uint8_t>& bytes);
    void answer(uint8_t command, const std::array<uint8_t, 63>& data);
    void loaderEntry(const uint8_t* data);
    void firmwareFrame(const uint8_t* frame);
    [[nodiscard]] bool firmwareAnswer(uint8_t* buffer, size_t size);
    void resetMemory();

    SimConfig config_;
    SimFaults faults_;
    InputSink sink_;
    std::array<uint8_t, protocol::kMemoryEnd> memory_{};
    std::array<uint8_t, 24> liveSettings_{};
    std::array<uint8_t, 72> liveMap_{};
    bool previewBracket_ = false;  // between 0x21 and 0x22: writes go to the live copy
    std::array<uint8_t, 2> previewEnd_{};
    uint64_t colourMapDoneUs_ = 0;
    uint8_t leds_ = 0;
    std::vector<SimTransfer> transfers_;

    int unlockStep_ = 0;  // 0 nothing, 1 zero report seen, 2..8 unlock reports matched so far
    bool loaderActive_ = false;
    bool applicationIncomplete_ = false;  // erased by the loader, not yet restarted whole
    bool restartRequested_ = false;
    std::array<uint8_t, 0x10000> flash_{};
    std::array<uint8_t, protocol::frame::kSize> pendingAnswer_{};
    bool answerReady_ = false;
};

}  // namespace sim
