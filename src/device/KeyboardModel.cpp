/*
 * Turns the pages' choices into bytes of the shown profile, which the setters reach through
 * editShown. None of them sends anything, so a preview or store has to follow. Brightness, speed,
 * mode and colours are clamped to 0 to 255, while repeat steps are kept as given. A game option
 * bit or effect row out of range leaves the profile untouched.
 */
#include "device/KeyboardModel.h"

#include <algorithm>

namespace device {

namespace t = tables;
namespace s = settings;

// The zeroed layout makes rows() and columns() 0, so position lookups find no key until the next
// successful read.
void LiveLighting::clear() {
    layout.fill(0);
    keyPositions.fill(0);
    colours.fill(0);
    aux.fill(0xFF);
    valid = false;
}

int FindEffect(int code) {
    for (int row = 0; row < t::kEffectCount; ++row)
        if (t::kEffects[static_cast<size_t>(row)].code == code) return row;
    return -1;
}

namespace {

uint8_t Byte(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

void KeyboardModel::SetRollover(bool nKey) {
    editShown().settings[s::RolloverMode] = nKey ? 1 : 0;
}

void KeyboardModel::SetGameMode(bool on) {
    editShown().settings[s::GameMode] = on ? 1 : 0;
}

void KeyboardModel::SetGameOption(int bit, bool on) {
    if (bit < 0 || bit > 7) return;
    uint8_t& options = editShown().settings[s::GameOptions];
    const auto mask = static_cast<uint8_t>(1 << bit);
    options = on ? (options | mask) : (options & static_cast<uint8_t>(~mask));
}

void KeyboardModel::SetLightingMode(int mode) {
    editShown().settings[s::UserMode] = Byte(mode);
}

void KeyboardModel::SelectEffect(int row) {
    if (row < 0 || row >= t::kEffectCount) return;
    auto& settings = editShown().settings;
    settings[s::UserMode] = 0;
    settings[s::EffectGroup] = static_cast<uint8_t>(row / 3);
    // Only the chosen group's variant changes; the other groups keep theirs. Row 7 becomes group
    // 2, variant 1.
    settings[s::EffectVariant + static_cast<size_t>(row / 3)] = static_cast<uint8_t>(row % 3);
}

void KeyboardModel::SetEffectColour(int j) {
    editShown().settings[s::ColourIndex] = Byte(j);
}

void KeyboardModel::SetBrightness(int value) {
    auto& settings = editShown().settings;
    settings[s::Brightness] = Byte(value);
    settings[s::LightingFlag] = 1;
}

void KeyboardModel::SetSpeed(int value) {
    auto& settings = editShown().settings;
    settings[s::Speed] = Byte(value);
    settings[s::LightingFlag] = 1;
}

void KeyboardModel::SetPaintColour(int j) {
    editShown().paintColour = Byte(j);
}

void KeyboardModel::SetRepeatDelay(int steps) {
    editShown().repeatDelay = steps;
}

void KeyboardModel::SetRepeatSpeed(int steps) {
    editShown().repeatSpeed = steps;
}

}  // namespace device
