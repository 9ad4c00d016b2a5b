#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/SimLayout.h"

// The keyboard's lighting engine: what its LEDs show at a given moment (feature report 19).
namespace sim::lighting {

// Lamp states the keyboard keeps: the host's lock keys and its own Win lock.
struct Lamps {
    bool numLock = false;
    bool capsLock = false;
    bool scrollLock = false;
    bool winLock = false;
};

constexpr int kEffectRows = 18;
// Three planes (red, green, blue) of kCells bytes, then the five lamps: Num Lock, Caps Lock,
// Scroll Lock, Win lock, backlight.
constexpr size_t kLightColoursSize = 3 * layout::kCells + 5;

// Effect row 3 × group + variant of the settings block; a group above 5 or a variant above 2
// selects row 0.
[[nodiscard]] int EffectRow(const uint8_t settings[22]);

// Colours of every cell at bus time `nowUs` for the settings block (brightness, colour, speed,
// effect, user mode) and the 72-cell user colour map (row × 9 + column). The backlight lamp is
// lit while brightness is above 0.
[[nodiscard]] std::vector<uint8_t> LightColoursReport(const uint8_t settings[22],
                                                      const uint8_t colourMap[72], uint64_t nowUs,
                                                      Lamps lamps = {});

}  // namespace sim::lighting
