// The keyboard model's data: default profiles, checksums, effects and the user colour map.
#include <algorithm>
#include <string>

#include "device/Keyboard7341.h"

namespace device {

namespace t = tables;

// With n = -1 every profile is rebuilt; any other n rebuilds just the profile with that index, and
// an index out of range changes nothing. The record is blanked first, so no old key assignment or
// colour survives.
void TClassDevice7341::MakeDefaultProfile(int n) {
    for (int p = 0; p < kProfileCount; ++p) {
        if (n != -1 && n != p) continue;
        ProfileRecord& profile = profiles_[static_cast<size_t>(p)];
        profile = ProfileRecord{};
        std::copy(t::kDefaultSettings.begin(), t::kDefaultSettings.end(), profile.settings.begin());
        RefreshAreaChecksum(profile.settings.data(), profile.settings.size());
        for (uint8_t position : t::kDefaultLitPositions)
            profile.colourMap[static_cast<size_t>(t::MapCell(position))] = 8;
        RefreshAreaChecksum(profile.colourMap.data(), profile.colourMap.size());
        for (int k = 0; k < kProgrammableKeys; ++k) {
            KeyBlock& block = profile.keyBlocks[static_cast<size_t>(k)];
            std::copy(t::kDisabledKeyFunction.begin(), t::kDisabledKeyFunction.end(),
                      block.begin());
            RefreshAreaChecksum(block.data(), block.size());
            // The record takes the function without the last two bytes of the 256-byte block.
            // RefreshChecksums later copies the other way, from record to block, so both must hold
            // the same function here.
            std::copy_n(
                block.begin(), 254,
                profile.keyRecords[static_cast<size_t>(k)].bytes.begin() + macro::kFunctionOffset);
        }
        profile.setName(DefaultProfileName(p));
        profile.repeatDelay = 1;
        profile.repeatSpeed = 31;
        profile.paintColour = 0;
        // This comes last because the areas, name and repeat values must be final before the
        // record's own checksum is taken.
        profile.refreshChecksum();
    }
}

// The key records are the master: each block is rebuilt from its record before its checksum is
// taken. An edit made only in a key block is therefore lost here. StoreProfile relies on this call
// before it compares the blocks with the keyboard's content.
void TClassDevice7341::RefreshChecksums() {
    for (ProfileRecord& profile : profiles_) {
        RefreshAreaChecksum(profile.settings.data(), profile.settings.size());
        RefreshAreaChecksum(profile.colourMap.data(), profile.colourMap.size());
        for (int k = 0; k < kProgrammableKeys; ++k) {
            KeyBlock& block = profile.keyBlocks[static_cast<size_t>(k)];
            const auto& record = profile.keyRecords[static_cast<size_t>(k)].bytes;
            std::copy(record.begin() + macro::kFunctionOffset, record.end(), block.begin());
            RefreshAreaChecksum(block.data(), block.size());
        }
        profile.refreshChecksum();
    }
}

// Each group keeps its own variant byte, and a group has three rows. Group 2 with variant 1 gives
// row 7, the reverse of SelectEffect. A group above 5 or a variant above 2 falls back to row 0, so
// the result stays within 0 to 17.
int TClassDevice7341::CurrentEffectRow() const {
    const auto& s = shown().settings;
    const int group = s[settings::EffectGroup];
    if (group > 5) return 0;
    const int variant = s[settings::EffectVariant + static_cast<size_t>(group)];
    return variant > 2 ? 0 : 3 * group + variant;
}

int TClassDevice7341::CurrentEffectCode() const {
    return t::kEffects[static_cast<size_t>(CurrentEffectRow())].code;
}

// The argument is an effect code, not a table row; the flags are indexed by code.
int TClassDevice7341::EffectSpeed(int code) const {
    if (code < 0 || code >= t::kEffectCount) return -1;
    return t::kEffectFlags[static_cast<size_t>(code)] & t::kEffectHasSpeed
               ? shown().settings[settings::Speed]
               : -1;
}

int TClassDevice7341::EffectColour(int code) const {
    if (code < 0 || code >= t::kEffectCount) return -1;
    return t::kEffectFlags[static_cast<size_t>(code)] & t::kEffectHasColour
               ? shown().settings[settings::ColourIndex]
               : -1;
}

// The range check follows the replacement of -1, so it also catches an effect without a colour and
// a stored index above 7. On false, rgb is left as it was.
bool TClassDevice7341::EffectColourRgb(int code, int index, t::Rgb& rgb) const {
    if (index == -1) index = EffectColour(code);
    if (index < 0 || index > 7) return false;
    rgb = t::kBasicColours[static_cast<size_t>(index)];
    return true;
}

// The keyboard's entries are one higher than the position, with 0 for no position: entry 6 means
// position 5. The result 0xFF stands for none, also for a place outside the reported rows and
// columns. After LiveLighting::clear no key has a position.
uint8_t TClassDevice7341::keyPosition(int keyNameIndex) const {
    if (keyNameIndex < 0 || keyNameIndex >= t::kKeyCount) return 0xFF;
    const uint8_t entry = lighting_.keyPositions[static_cast<size_t>(keyNameIndex)];
    if (entry == 0) return 0xFF;
    const auto code = static_cast<uint8_t>(entry - 1);
    if (code >= 254 || t::PositionColumn(code) >= lighting_.columns() ||
        t::PositionRow(code) >= lighting_.rows())
        return 0xFF;
    return code;
}

int TClassDevice7341::LiveCell(int keyNameIndex) const {
    const uint8_t position = keyPosition(keyNameIndex);
    if (position == 0xFF) return -1;
    return t::PositionColumn(position) + lighting_.columns() * t::PositionRow(position);
}

void TClassDevice7341::SetUserCell(int /*layer*/, int keyNameIndex, int value) {
    const uint8_t position = keyPosition(keyNameIndex);
    const int cell = position == 0xFF ? -1 : t::MapCell(position);
    if (cell < 0) return;
    if (value < 0 || value > 8) value = 0;
    // These bits match those of LockState: game mode, Caps and Scroll. They are set even when the
    // key is painted dark, and go to the keyboard with PreviewEnd.
    if (position == 1) indicatorFlags_ |= 0x08;
    if (position == 5) indicatorFlags_ |= 0x02;
    if (position == 44) indicatorFlags_ |= 0x04;
    editShown().colourMap[static_cast<size_t>(cell)] = static_cast<uint8_t>(value);
}

int TClassDevice7341::UserCell(int /*layer*/, int keyNameIndex, bool forDisplay) const {
    const uint8_t position = keyPosition(keyNameIndex);
    const int cell = position == 0xFF ? -1 : t::MapCell(position);
    if (cell < 0) return 0;
    int value = shown().colourMap[static_cast<size_t>(cell)];
    if (value > 8) value = 0;
    // For display, a coloured lamp key looks dark unless its lamp is lit or it was painted since
    // the flags were last cleared. Position 5 with value 3 shows 0 while Caps is off and
    // unpainted, and 3 once Caps is on.
    if (!forDisplay || value == 0) return value;
    const uint32_t locks = LockState();
    if (position == 1 && !(indicatorFlags_ & 0x08) && !(locks & 0x08)) return 0;
    if (position == 5 && !(indicatorFlags_ & 0x02) && !(locks & 0x02)) return 0;
    if (position == 44 && !(indicatorFlags_ & 0x04) && !(locks & 0x04)) return 0;
    return value;
}

void TClassDevice7341::PaintKey(int keyNameIndex) {
    // The stored value is asked for, not the displayed one, so a lamp key that merely looks dark
    // is still cleared. Paint colours count from 0 and map values from 1: colour 7 is stored as 8.
    const int value = UserCell(0, keyNameIndex, false) != 0 ? 0 : shown().paintColour + 1;
    SetUserCell(0, keyNameIndex, value);
}

uint32_t TClassDevice7341::LockState() const {
    // The system reports Caps, Num, Scroll in bits 0..2; the keyboard's order is Num, Caps,
    // Scroll, then game mode.
    const uint32_t lamps = system().lockStates();
    uint32_t state = 0;
    if (lamps & 0x02) state |= 0x01;
    if (lamps & 0x01) state |= 0x02;
    if (lamps & 0x04) state |= 0x04;
    // Game mode comes from the shown profile, not from the system, so switching profiles can
    // change this bit.
    if (shown().settings[settings::GameMode] != 0) state |= 0x08;
    return state;
}

}  // namespace device
