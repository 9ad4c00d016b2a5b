/*
 * Plays the keyboard's side of each transfer: output reports become commands on the stored memory,
 * and feature reports read state, set a live colour map or drive the firmware loader. Two copies
 * of the lighting state matter: memory_ is what is kept, while liveSettings_ and liveMap_ are what
 * is shown, and followStored() makes them agree again. Input reports go out through sink_, whereas
 * loader answers wait in pendingAnswer_ until the host reads them. The loader must be unlocked
 * with a fixed series of reports before its frames touch flash_, and while it is active, output
 * reports have no effect and get no answer.
 */
#include "sim/SimKeyboard.h"

#include <algorithm>
#include <cstring>

#include "protocol/Factory.h"
#include "protocol/Lighting.h"
#include "sim/SimLayout.h"
#include "sim/SimLighting.h"
#include "util/Checksum.h"
#include "util/Fields.h"

namespace sim {

namespace p = protocol;
namespace fr = protocol::frame;

namespace {

// Writes the sum straight after the area, low byte first, so a sum of 0x1234 is stored as 0x34,
// 0x12. The area needs two more writable bytes behind its size: 22 settings bytes fill 24, and 254
// key bytes fill a 256-byte block.
void putSum(uint8_t* area, size_t size) {
    const uint16_t sum = util::Sum16(p::kAreaChecksumStart, area, size);
    area[size] = static_cast<uint8_t>(sum);
    area[size + 1] = static_cast<uint8_t>(sum >> 8);
}

}  // namespace

SimKeyboard::SimKeyboard(SimConfig config) : config_(std::move(config)) {
    // Flash has to start with all bits set, because loader writes can clear bits but not set them.
    flash_.fill(0xFF);
    resetMemory();
}

// Factory content: the default settings, a few keys lit white, every programmable key off.
void SimKeyboard::resetMemory() {
    namespace t = protocol;
    memory_.fill(0);
    std::copy(t::kDefaultSettings.begin(), t::kDefaultSettings.end(), memory_.begin());
    // Each checksum covers bytes already in place, so it has to follow the last change to its
    // area.
    putSum(&memory_[p::kSettingsAddress], 22);
    for (uint8_t position : t::kDefaultLitPositions)
        memory_[p::kColourMapAddress + static_cast<size_t>(t::MapCell(position))] = 8;
    putSum(&memory_[p::kColourMapAddress], 72);
    for (int key = 0; key < 4; ++key) {
        uint8_t* block = &memory_[p::kKeyAreaAddress + static_cast<size_t>(key) * 256];
        std::copy(t::kDisabledKeyFunction.begin(), t::kDisabledKeyFunction.end(), block);
        putSum(block, 254);
    }
    // The live copies are refreshed last, so a reset also ends any preview. Flash and firmware
    // version are left alone.
    followStored();
}

// These 24 bytes include the checksum pair, while storedMap() leaves the map's checksum out.
// previewing() therefore also sees a difference in the settings checksum.
std::array<uint8_t, 24> SimKeyboard::storedSettings() const {
    std::array<uint8_t, 24> out{};
    std::copy_n(memory_.begin() + p::kSettingsAddress, out.size(), out.begin());
    return out;
}

std::array<uint8_t, 72> SimKeyboard::storedMap() const {
    std::array<uint8_t, 72> out{};
    std::copy_n(memory_.begin() + p::kColourMapAddress, out.size(), out.begin());
    return out;
}

// The keyboard shows what it has stored (after a store, a drop, a reset or a power-up).
void SimKeyboard::followStored() {
    liveSettings_ = storedSettings();
    liveMap_ = storedMap();
    // Closing the bracket matters as much as the copies: left open, later writes would still miss
    // the stored memory.
    previewBracket_ = false;
}

// Pads with zeros to the fixed report size and cuts off bytes that do not fit. The code takes byte
// 0, so the content starts at byte 1. Without a sink the report is dropped.
void SimKeyboard::announce(uint8_t code, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> report(p::kReportDataSize, 0);
    report[0] = code;
    std::copy_n(bytes.begin(), std::min(bytes.size(), report.size() - 1), report.begin() + 1);
    if (sink_) sink_(p::kCommandReportId, report);
}

void SimKeyboard::pressProgrammableKey(uint8_t action) {
    announce(p::cmd::KeyAction, {action});
}

void SimKeyboard::changeSettingsByUser(const std::array<uint8_t, 22>& settings) {
    std::copy(settings.begin(), settings.end(), memory_.begin() + p::kSettingsAddress);
    putSum(&memory_[p::kSettingsAddress], 22);
    // Stored and live state are brought up to date before the announcement, so a sink that reads
    // back at once sees the new settings. A preview in progress is lost.
    followStored();
    announce(p::cmd::ReadSettings, {settings.begin(), settings.end()});
}

// Bytes that fall outside the stored areas are skipped one by one. Bytes aimed at a checksum are
// overwritten by the recalculation below. The announcement names no address, so the host has to
// read memory to learn what changed.
void SimKeyboard::changeMemoryByUser(uint16_t address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        if (uint8_t* cell = memory(static_cast<uint16_t>(address + i), 1)) *cell = bytes[i];
    // The firmware keeps its own checksums right.
    putSum(&memory_[p::kSettingsAddress], 22);
    putSum(&memory_[p::kColourMapAddress], 72);
    for (int key = 0; key < 4; ++key)
        putSum(&memory_[p::kKeyAreaAddress + static_cast<size_t>(key) * 256], 254);
    followStored();
    announce(p::cmd::StoredDataChanged, {});
}

// The stored memory, the flash, the transfer log and the fault settings survive. A pending restart
// request also stays until clearRestartRequest().
void SimKeyboard::powerCycle() {
    followStored();
    unlockStep_ = 0;
    loaderActive_ = false;
    answerReady_ = false;
    colourMapDoneUs_ = 0;
    // A flash cut short leaves no whole application: what starts is the loader's fallback,
    // which announces a firmware no program supports, so the update is offered again.
    if (applicationIncomplete_) config_.firmwareVersion = kIncompleteFirmware;
}

void SimKeyboard::restart() {
    // This must come first: it may set the incomplete-firmware version, which a valid header below
    // then replaces.
    powerCycle();
    // Application header: code text at 0x802B, its terminator, 0x02, then "hh.ll" and 0.
    static constexpr char kCode[] = "QX-7341-RB2741D";
    constexpr size_t kCodeAt = 0x802B;
    // sizeof counts the terminator, so the code text takes 16 bytes, the 0x02 sits at 0x803B and
    // the version starts at 0x803C.
    constexpr size_t kVersionAt = kCodeAt + sizeof(kCode) + 1;
    if (std::memcmp(&flash_[kCodeAt], kCode, sizeof(kCode)) != 0 || flash_[kVersionAt - 1] != 0x02)
        return;
    const uint8_t* text = &flash_[kVersionAt];
    const auto digit = [](uint8_t c) { return c >= '0' && c <= '9'; };
    if (!digit(text[0]) || !digit(text[1]) || text[2] != '.' || !digit(text[3]) || !digit(text[4]))
        return;
    // Each digit gets its own four bits, so "12.34" becomes 0x1234 and "00.05" becomes 0x0005.
    config_.firmwareVersion = static_cast<uint16_t>((text[0] - '0') << 12 | (text[1] - '0') << 8 |
                                                    (text[3] - '0') << 4 | (text[4] - '0'));
    applicationIncomplete_ = false;
}

// The whole range must lie within one area; a range that runs across a gap gives nullptr. The end
// is computed as size_t, so it cannot wrap at 16 bits. Callers here ask for one byte at a time,
// which lets them skip just the unmapped ones.
uint8_t* SimKeyboard::memory(uint16_t address, size_t size) {
    const auto inside = [&](uint16_t base, uint16_t length) {
        return address >= base && address + size <= size_t{base} + length;
    };
    if (inside(p::kSettingsAddress, p::kSettingsSize) ||
        inside(p::kColourMapAddress, p::kColourMapSize) ||
        inside(p::kKeyAreaAddress, p::kKeyAreaSize))
        return &memory_[address];
    return nullptr;
}

// The kind has to be checked too, because set-feature entries also fill the command field. Reports
// ignored in the loader are counted, since they are logged first.
size_t SimKeyboard::commandCount(uint8_t command) const {
    return static_cast<size_t>(std::count_if(transfers_.begin(), transfers_.end(), [&](auto& t) {
        return t.kind == SimTransfer::Kind::Output && t.command == command;
    }));
}

bool SimKeyboard::outputReport(const uint8_t* data, size_t size, uint64_t nowUs) {
    if (size != p::kReportSize || data[0] != p::kCommandReportId) return false;
    transfers_.push_back(
        {SimTransfer::Kind::Output, data[0], data[1], util::ReadU16(data + 2), data[4], nowUs});
    if (!loaderActive_) command(data);  // the loader does not speak the command protocol
    return true;
}

// Sorts every byte by its own address, so a write across a border is applied in part: WriteKeys
// with four bytes at 0x17E skips two and stores those at 0x180 and 0x181. Checksums are not
// recalculated here; the host's checksum bytes are stored as sent.
void SimKeyboard::writeMemory(uint8_t code, uint16_t address, const uint8_t* data, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const auto at = static_cast<uint16_t>(address + i);
        const bool keyArea = at >= p::kKeyAreaAddress && at < p::kMemoryEnd;
        if (keyArea != (code == p::cmd::WriteKeys)) continue;  // wrong command for the area
        // Inside a preview the keyboard only shows the settings and colours; they are not kept.
        if (previewBracket_) {
            if (at < p::kSettingsAddress + liveSettings_.size())
                liveSettings_[at - p::kSettingsAddress] = data[i];
            else if (at >= p::kColourMapAddress && at < p::kColourMapAddress + liveMap_.size())
                liveMap_[at - p::kColourMapAddress] = data[i];
            // Key bytes sent inside a preview end here without being stored or shown.
            continue;
        }
        if (uint8_t* cell = memory(at, 1)) *cell = data[i];
        // A stored byte shows at once, without waiting for StoreEnd. Cells not written keep their
        // previewed value until followStored() runs.
        if (at < p::kSettingsAddress + liveSettings_.size())
            liveSettings_[at - p::kSettingsAddress] = data[i];
        else if (at >= p::kColourMapAddress && at < p::kColourMapAddress + liveMap_.size())
            liveMap_[at - p::kColourMapAddress] = data[i];
    }
}

// The command has already taken effect when its answer is lost. The faults are tried in order and
// a drop returns early, so later counters do not move. With dropEchoAt at 3, two answers pass and
// the third is lost. Byte 0 of the data is replaced by the command code.
void SimKeyboard::answer(uint8_t command, const std::array<uint8_t, 63>& data) {
    if (faults_.dropEchoes > 0) {
        --faults_.dropEchoes;
        return;
    }
    if (faults_.dropEchoAt > 0 && --faults_.dropEchoAt == 0) return;
    if (faults_.dropEchoOf == command) {
        faults_.dropEchoOf = -1;
        return;
    }
    auto report = std::vector<uint8_t>(data.begin(), data.end());
    report[0] = command;
    if (sink_) sink_(p::kCommandReportId, report);
    // Counts just the answers really sent. The key press goes through announce(), so the drop
    // faults cannot swallow it.
    if (faults_.keyPressBehindEchoAt > 0 && --faults_.keyPressBehindEchoAt == 0)
        pressProgrammableKey(0x80);
}

void SimKeyboard::command(const uint8_t* report) {
    const uint8_t code = report[1];
    const uint16_t address = util::ReadU16(report + 2);
    // The length byte comes from the host, so it is capped before it drives any loop. A memory
    // answer puts its data at byte 4, so four bytes plus kChunk must fit in the 63 of out.
    const size_t length = std::min<size_t>(report[4], p::kChunk);
    const uint8_t* payload = report + p::kCommandHeader;
    std::array<uint8_t, 63> out{};

    switch (code) {
        case p::cmd::ReadSettings:
            // The settings in effect, a preview included.
            std::copy_n(liveSettings_.begin(), 22, out.begin() + 1);
            break;
        case p::cmd::ReadMemory: {
            out[1] = report[2];
            out[2] = report[3];
            out[3] = static_cast<uint8_t>(length);
            // Unmapped addresses read as zero, as on the keyboard.
            for (size_t i = 0; i < length; ++i)
                if (const uint8_t* cell = memory(static_cast<uint16_t>(address + i), 1))
                    out[4 + i] = *cell;
            break;
        }
        case p::cmd::WriteKeys:
        case p::cmd::WriteSettings:
            writeMemory(code, address, payload, length);
            break;
        case p::cmd::PreviewBegin:
            previewBracket_ = true;
            break;
        case p::cmd::PreviewEnd:
            // This closes the bracket but leaves the live copies alone, so the preview stays
            // visible until it is dropped or replaced.
            previewBracket_ = false;
            previewEnd_ = {payload[0], payload[1]};
            break;
        case p::cmd::StoreEnd:
        case p::cmd::PreviewDrop:
            // Stored writes reached memory_ as they arrived, so both commands just reload the live
            // copies. Previewed values are not saved by StoreEnd.
            followStored();
            break;
        case p::cmd::FactoryReset:
            resetMemory();
            break;
        default:
            break;  // 0x02 and unknown commands are simply acknowledged
    }
    answer(code, out);
}

bool SimKeyboard::getFeature(uint8_t* buffer, size_t size, uint64_t nowUs) {
    if (size < 2) return false;
    const uint8_t id = buffer[0];
    transfers_.push_back({SimTransfer::Kind::GetFeature, id, 0, 0, 0, nowUs});
    // Clears everything behind the report id first, so a buffer longer than the data ends in
    // zeros; a shorter one gets the data cut off.
    const auto reply = [&](const uint8_t* data, size_t n) {
        std::memset(buffer + 1, 0, size - 1);
        std::memcpy(buffer + 1, data, std::min(n, size - 1));
        return true;
    };
    // Comes before the loader check because frames are answered outside the loader too, with an
    // error status.
    if (id == p::feature::FirmwareFrame) return firmwareAnswer(buffer, size);
    if (loaderActive_) return false;
    switch (id) {
        case p::feature::SettingsArea:
            return reply(&memory_[p::kSettingsAddress], p::kSettingsSize);
        case p::feature::ColourMapArea:
            return reply(&memory_[p::kColourMapAddress], p::kColourMapSize);
        case p::feature::LightLayout: {
            const auto report = layout::LayoutReport();
            return reply(report.data(), report.size());
        }
        case p::feature::KeyPositions: {
            const auto report = layout::KeyPositionsReport();
            return reply(report.data(), report.size());
        }
        case p::feature::LightAux: {
            const auto report = layout::AuxReport();
            return reply(report.data(), report.size());
        }
        case p::feature::LightColours: {
            // The first three lamps follow the host's LED report, while the fourth comes from the
            // live settings, so a preview can change it.
            const lighting::Lamps lamps{(leds_ & 1) != 0, (leds_ & 2) != 0, (leds_ & 4) != 0,
                                        (liveSettings_[1] & 0x01) != 0 || liveSettings_[0] != 0};
            const auto report =
                lighting::LightColoursReport(liveSettings_.data(), liveMap_.data(), nowUs, lamps);
            return reply(report.data(), report.size());
        }
        case p::feature::TransferDone: {
            // With a busy time of 5 ms, a map sent at 1000000 us reads as 0 until 1005000 us and
            // as 1 from then on.
            const uint8_t done = nowUs >= colourMapDoneUs_ ? 1 : 0;
            return reply(&done, 1);
        }
        default:
            return false;
    }
}

bool SimKeyboard::setFeature(const uint8_t* buffer, size_t size, uint64_t nowUs) {
    if (size < 2) return false;
    const uint8_t id = buffer[0];
    // Logged before any check, so refused reports appear as well. Fields a short report does not
    // reach are logged as zero.
    transfers_.push_back({SimTransfer::Kind::SetFeature, id,
                          size > fr::kCommand ? buffer[fr::kCommand] : uint8_t{0},
                          size > fr::kLength ? util::ReadU16(buffer + fr::kAddress) : uint16_t{0},
                          size > fr::kLength ? buffer[fr::kLength] : uint8_t{0}, nowUs});
    switch (id) {
        case p::feature::LoaderEntry:
            if (size != p::kLoaderEntrySize) return false;
            // The step is read after the report was handled, so the transfer fails exactly when
            // the bytes broke the sequence.
            return (loaderEntry(buffer + 1), unlockStep_ != 0);
        case p::feature::FirmwareFrame:
            if (size != fr::kSize) return false;
            firmwareFrame(buffer);
            return true;
        case p::feature::LiveColourMap:
            if (loaderActive_ || size < 1 + liveMap_.size()) return false;
            // Changes the live map without a preview bracket and leaves the stored map as it was.
            // Extra bytes behind the map are ignored.
            std::copy_n(buffer + 1, liveMap_.size(), liveMap_.begin());
            colourMapDoneUs_ = nowUs + uint64_t{config_.colourMapBusyMs} * 1000;
            return true;
        default:
            return false;
    }
}

void SimKeyboard::loaderEntry(const uint8_t* data) {
    const bool zero = std::all_of(data, data + 7, [](uint8_t b) { return b == 0; });
    if (zero) {
        unlockStep_ = 1;
        return;
    }
    // Step n expects the seven bytes at offset (n - 1) * 7, so step 3 compares bytes 14 to 20.
    // Reaching kUnlocked starts the loader.
    if (unlockStep_ >= 1 && unlockStep_ < kUnlocked &&
        std::equal(data, data + 7, config_.loaderUnlock.begin() + (unlockStep_ - 1) * 7)) {
        if (++unlockStep_ == kUnlocked) loaderActive_ = true;
        return;
    }
    unlockStep_ = 0;  // wrong bytes: the sequence must start again with the zero report
}

void SimKeyboard::firmwareFrame(const uint8_t* frame) {
    // The answer is the request itself with status, checksum and, for Verify, data replaced. An
    // earlier answer not yet read is lost.
    std::memcpy(pendingAnswer_.data(), frame, fr::kSize);
    uint8_t& status = pendingAnswer_[fr::kStatus];
    status = 0;
    const uint8_t command = frame[fr::kCommand];
    const auto address = util::ReadU16(frame + fr::kAddress);
    const size_t length = frame[fr::kLength];
    answerReady_ = true;

    // The length limit also protects the Verify copy into the answer, and the address limit keeps
    // Write and Verify inside flash.
    if (util::Sum8(frame, fr::kChecksum) != frame[fr::kChecksum] || length > fr::kMaxData ||
        address + length > flash_.size()) {
        status = 0x0E;  // bad frame
    } else if (!loaderActive_) {
        status = 0x0C;  // not in the loader
    } else {
        switch (command) {
            case fr::Start:
                break;
            case fr::Erase: {
                applicationIncomplete_ = true;  // until a restart finds a whole image
                // The count is in units of 128 bytes: address 0x8000 with count 4 clears 0x8000 to
                // 0x81FF. The check above covers the frame's data length and not this span, hence
                // the cap at the end of flash.
                const size_t end =
                    std::min<size_t>(address + size_t{frame[fr::kData]} * 128, flash_.size());
                std::fill(flash_.begin() + address, flash_.begin() + static_cast<long>(end), 0xFF);
                break;
            }
            case fr::Write:
                // Flash cells only lose bits when written: unerased cells keep their zeros.
                for (size_t i = 0; i < length; ++i) flash_[address + i] &= frame[fr::kData + i];
                // The status stays 0, so the host can find the wrong cell with Verify but not from
                // this answer.
                if (faults_.corruptWriteAt > 0 && --faults_.corruptWriteAt == 0 && length > 0)
                    flash_[address] ^= 0x01;  // a cell that did not take its value
                break;
            case fr::Verify:
                std::copy_n(flash_.begin() + address, length, pendingAnswer_.begin() + fr::kData);
                break;
            case fr::Leave:
                loaderActive_ = false;
                unlockStep_ = 0;
                restartRequested_ = true;
                // Leave gets no answer, and the early return also keeps the answer faults below
                // from being used up.
                answerReady_ = false;
                return;
            default:
                status = 0x0D;  // unknown command
        }
    }
    // Applied after the command has run, so flash may have changed although an error is reported.
    // The checksum follows because it covers the status.
    if (faults_.firmwareStatus != 0) status = faults_.firmwareStatus;
    pendingAnswer_[fr::kChecksum] = util::Sum8(pendingAnswer_.data(), fr::kChecksum);
    if (faults_.corruptFirmwareChecksum > 0) {
        --faults_.corruptFirmwareChecksum;
        pendingAnswer_[fr::kChecksum] ^= 0x5A;
    }
}

// An answer can be read once. A not-ready fault delays it without discarding it, so a later read
// still gets it.
bool SimKeyboard::firmwareAnswer(uint8_t* buffer, size_t size) {
    if (size != fr::kSize) return false;
    if (!answerReady_ || faults_.firmwareNotReady > 0) {
        if (faults_.firmwareNotReady > 0) --faults_.firmwareNotReady;
        return true;  // the call succeeds but the buffer keeps what the host put there
    }
    std::memcpy(buffer, pendingAnswer_.data(), fr::kSize);
    answerReady_ = false;
    return true;
}

}  // namespace sim
