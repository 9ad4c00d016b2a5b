/*
 * Computes the keyboard's light report from the settings block, the user colour map and a time.
 * LightColoursReport turns the time into one Frame, walks the grid and asks Shine for the
 * brightness and hue of a key, then scales the colour into three planes, with the lamp bytes
 * behind them. The effect functions keep no state: movement comes from the Frame and randomness
 * from Hash over a cell, lane, row or time step, so equal inputs give equal reports and calls may
 * come in any order. User mode bypasses the effects and reads the colour map instead.
 */
#include "sim/SimLighting.h"

#include <array>
#include <cstdlib>

#include "protocol/Lighting.h"

namespace sim::lighting {

using layout::CellPlace;
using layout::CellPlaces;
using layout::kCells;
using layout::kColumns;
using layout::kRows;

namespace {

using protocol::kBasicColours;
using protocol::kMulticolour;
using protocol::Rgb;
constexpr uint8_t kMaxBrightness = 5;

// One animation cycle by speed 0 (slowest) .. 5.
constexpr std::array<uint64_t, 6> kPeriodUs = {4'000'000, 3'000'000, 2'000'000,
                                               1'400'000, 900'000,   500'000};

// Effect codes as the firmware knows them.
enum class Effect : uint8_t {
    // The values index kShines, so a new effect needs a value below kEffectCount and an entry in
    // that table.
    Snow = 0,
    Drip = 1,
    Constant = 2,
    Breathe = 3,
    TrialOfLight = 4,
    Flow = 5,
    Clouds = 6,
    Meteor = 7,
    PeakCircuit = 8,
    Starry = 9,
    RunningAway = 10,
    SpeedPassion = 11,
    Flowers = 12,
    Wings = 13,
    RightAndLeft = 14,
    DigitalAge = 15,
    Hair = 16,
    Wall = 17,
};

// Codes by effect row (3 × group + variant), from the keyboard's effect table.
constexpr std::array<Effect, kEffectRows> kRowEffects = [] {
    std::array<Effect, kEffectRows> rows{};
    // The codes are cast unchecked; Shine answers a code beyond its table with a dark key.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<Effect>(protocol::kEffectCodes[i]);
    return rows;
}();

// Raised cosine over one turn of 256 steps: 0 at 0, 255 at 128.
constexpr std::array<uint8_t, 256> kWave = [] {
    std::array<uint8_t, 256> wave{};
    for (uint64_t i = 0; i < 256; ++i) {
        // With u = t / 256 the next line is 255 × (3u² - 2u³), an integer approximation of the
        // cosine: i = 64 gives t = 128 and a level of 127.
        const uint64_t t = i < 128 ? 2 * i : 2 * (256 - i);  // 0..256 and back
        wave[i] = static_cast<uint8_t>(t * t * (768 - 2 * t) * 255 / (256 * 256 * 256));
    }
    return wave;
}();

// The mask lets callers pass sums that grow without end or drop below zero: -1 converts to an
// unsigned value whose low byte is 255, the last step of the turn.
constexpr uint8_t Wave(uint64_t phase) {
    return kWave[phase & 255];
}

// Shifts and odd multipliers are each reversible, so different inputs never share a result. Zero
// stays zero.
constexpr uint32_t Mix(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352DU;
    v ^= v >> 15;
    v *= 0x846CA68BU;
    v ^= v >> 16;
    return v;
}

// Uses the low 32 bits of both arguments. The second is a salt or a time step: a fixed salt gives
// a cell or lane a lasting trait, a time step gives it a new value per step.
constexpr uint32_t Hash(uint64_t a, uint64_t b) {
    return Mix(static_cast<uint32_t>(a) * 0x9E3779B9U ^ Mix(static_cast<uint32_t>(b)));
}

// Fully saturated colour wheel, hue 0..255 running red, yellow, green, cyan, blue, magenta.
constexpr Rgb Hue(uint8_t hue) {
    // Six regions of 43 steps, the last one cut short at 255. Hue 50 is region 1 with up = 42 and
    // down = 213, so {213, 255, 0}.
    const int region = hue / 43;
    const auto up = static_cast<uint8_t>((hue - region * 43) * 6);
    const auto down = static_cast<uint8_t>(255 - up);
    switch (region) {
        case 0:
            return {255, up, 0};
        case 1:
            return {down, 255, 0};
        case 2:
            return {0, 255, up};
        case 3:
            return {0, down, 255};
        case 4:
            return {up, 0, 255};
        default:
            return {255, 0, down};
    }
}

// Falls in a straight line from 255 at distance 0 and is dark from `reach` on: Fade(32, 64) is
// 128. A negative distance is dark too, so nothing shows ahead of a moving head.
constexpr uint8_t Fade(int distance, int reach) {
    return distance >= 0 && distance < reach ? static_cast<uint8_t>(255 - distance * 255 / reach)
                                             : 0;
}

// Everything one report needs that does not depend on the cell.
struct Frame {
    // Keeps growing across periods, unlike ph, so effects can run loops longer than one period
    // without a jump at the period's end.
    uint64_t p;      // time in 1/1024 of a period
    uint64_t cycle;  // whole periods
    uint32_t ph;     // place in the current period, 0..255
    int dropX;       // Drip: where this period's drop lands
    int dropY;
    uint8_t dropHue;
};

// Brightness 0..255 and, for multicolour, the hue of one key.
struct Shade {
    uint8_t level;
    uint8_t hue;
};

// Keeps the low byte, which makes hues wrap round the colour wheel without a modulo.
constexpr auto U8 = [](auto v) { return static_cast<uint8_t>(v); };

// The spectrum streams across the board
Shade ShineTrialOfLight(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint32_t ph = f.ph;
    // A given hue sits where x + y * 8 equals hue + ph, so it moves right as ph grows; the row
    // term slants the bands.
    return {255, U8(x + y * 8 - static_cast<int>(ph))};
}

Shade ShineBreathe(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const uint32_t ph = f.ph;
    // The hue jumps by about a sixth of the wheel when a new cycle starts, where Wave(0) is 0, so
    // the change happens in the dark.
    return {Wave(ph), U8(x / 2 + f.cycle * 43)};
}

Shade ShineConstant(const Frame&, const CellPlace& place, int) {
    const int x = place.x;
    return {255, U8(x)};
}

// A drop lands and its ring spreads out
Shade ShineDrip(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint32_t ph = f.ph;
    // A row counts as 10 units of x, and the two distances are added, so the ring is a diamond
    // whose radius is half of ph.
    const int distance = std::abs(x - f.dropX) + std::abs(y - f.dropY) * 10;
    const int ring = std::abs(distance - static_cast<int>(ph) / 2);
    // The ring loses 20 levels per unit away from its radius and fades to about a third over the
    // period. At ph = 128 a key at distance 64 gets 255 * 256 / 384 = 170.
    int level = ring < 12 ? (255 - ring * 20) * (384 - static_cast<int>(ph)) / 384 : 0;
    // The landing spot flashes for the first eighth of the period; the limit of 6 keeps the flash
    // within the drop's own row.
    if (distance < 6 && ph < 32) level = 255;
    return {U8(level), f.dropHue};
}

// One flake per key column falls and leaves nothing behind
Shade ShineSnow(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint64_t p = f.p;
    const int lane = x * 24 / 256;
    // Eight steps make a period, and the hash gives each lane its own start. The loop has 10 steps
    // but the rows end at 6, so a lane stays empty for three steps between flakes.
    const uint64_t fall = (p >> 7) + Hash(lane, 0) % 10;
    return {U8(fall % 10 == static_cast<uint64_t>(y) ? 255 : 0), U8(lane * 23)};
}

// A light runs along the rows, back and forth
Shade ShineRunningAway(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint64_t p = f.p;
    constexpr int kPath = 7 * 256;
    // Odd rows are measured from the right, which joins the rows into one winding path: x = 255 is
    // 255 in row 0 and 256 in row 1.
    const int along = y * 256 + ((y & 1) != 0 ? 255 - x : x);
    // Adding kPath keeps the difference positive before the modulo, as `along` is at most 1791.
    // The light covers 1024 units a period, four rows.
    const int behind = static_cast<int>((p + kPath - along) % kPath);
    return {Fade(behind, 64), U8(along / 7)};
}

// Waves beat outwards from the middle to both sides
Shade ShineWings(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint32_t ph = f.ph;
    // The factor 2 fits one whole wave into each half of the board; subtracting ph below moves it
    // away from the middle.
    const int out = std::abs(x - 128) * 2 + y * 8;
    return {Wave(out - ph), U8(out - ph)};
}

// Slanted strands that swell and thin
Shade ShineHair(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint32_t ph = f.ph;
    // The pattern repeats every 64 units of x, and each lower row shifts it 6 units left. The
    // threshold below swings from 24 to 215 of 256.
    const int strand = (x * 4 + y * 24) & 255;
    return {U8(strand < 24 + Wave(ph) * 3 / 4 ? 255 : 0), U8(x)};
}

// Code rain: drops with tails, each column its own pace
Shade ShineDigitalAge(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint64_t p = f.p;
    const int lane = x * 24 / 256;
    // One hash supplies three traits: its remainder by 3 the pace, the bits from 8 up the starting
    // row and those from 16 up the hue.
    const uint32_t h = Hash(lane, 15);
    const uint64_t head = ((p * (1 + h % 3)) >> 7) + (h >> 8);
    // The head loops over 12 steps, past the last row 6, so the tail can leave the board. With the
    // head at 5, rows 5, 4, 3 and 2 get 255, 140, 70 and 30.
    const int tail = static_cast<int>(head % 12) - y;
    constexpr std::array<uint8_t, 4> kTail = {255, 140, 70, 30};
    return {tail >= 0 && tail < 4 ? kTail[tail] : U8(0), U8(lane * 40 + (h >> 16))};
}

Shade ShineFlow(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const uint32_t ph = f.ph;
    // The brightness bands cross half the board in a period and the hues all of it, so colours
    // pass through the bands.
    return {Wave(x * 2 - ph), U8(x - ph)};
}

// Overlapping slow waves drift apart and together
Shade ShineClouds(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint64_t p = f.p;
    // One wave drifts left, one right and one varies by row alone. The slowest needs four periods
    // for a turn, after which the whole pattern repeats.
    const int field =
        (Wave(x + (p >> 3)) + Wave(x * 3 / 2 + y * 37 - (p >> 2)) + Wave(y * 53 + (p >> 4))) / 3;
    // Levels under 60 become clear sky and the rest is stretched to the full range: 125 gives 65 *
    // 255 / 195 = 85.
    return {U8(field < 60 ? 0 : (field - 60) * 255 / 195), U8(field + (p >> 4))};
}

// Level meter: bars rise and fall from the bottom row
Shade ShinePeakCircuit(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint32_t ph = f.ph;
    const int lane = x * 24 / 256;
    const uint32_t h = Hash(lane, 8);
    // The second wave runs three whole turns per period, so both join up smoothly when ph returns
    // to 0.
    const int meter = (Wave(ph + h) + Wave(ph * 3 + (h >> 8))) / 2;
    // The height is 1 to 6 rows. At 3, rows 4 to 6 are fully lit and row 3 above them is a dim cap
    // at 60.
    const int height = 1 + meter * 6 / 256;
    const int level = y >= 7 - height ? 255 : y == 6 - height ? 60 : 0;
    return {U8(level), U8(y * 14)};
}

// Every key blooms in its own colour at its own time
Shade ShineFlowers(const Frame& f, const CellPlace&, int cell) {
    const uint64_t p = f.p;
    const uint32_t h = Hash(cell, 12);
    // The offset shifts the key's bloom by up to a period. Its colour is hashed from the same
    // shifted time, so it changes where the wave is 0.
    const uint64_t local = p + (h & 1023);
    return {Wave(local >> 2), U8(Hash(cell, local >> 10) >> 24)};
}

// A random quarter of the keys twinkle in each half period
Shade ShineStarry(const Frame& f, const CellPlace&, int cell) {
    const uint64_t p = f.p;
    // The offset staggers the keys' half periods of 512 units. A new draw happens at the start of
    // one, when the wave is dark, so no key cuts off while lit.
    const uint64_t local = p + (Hash(cell, 9) & 511);
    const uint32_t h = Hash(cell, local >> 9);
    return {h % 4 == 0 ? Wave((local & 511) >> 1) : U8(0), U8(h >> 24)};
}

// A bright head with a long tail crosses from the top left
Shade ShineMeteor(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint64_t p = f.p;
    // Each lower row lags 16 units, which slants the front. The head runs on to 511, long enough
    // for the tail to clear the bottom right key before the loop restarts.
    const int head = static_cast<int>((p >> 1) % 512) - y * 16;
    const int tail = head - x;
    return {Fade(tail, 96), U8(tail * 2 + y * 30)};
}

// A bar sweeps right, then back left
Shade ShineRightAndLeft(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const uint32_t ph = f.ph;
    // Rises from 0 to 254 in the first half of the period and returns to 0 in the second.
    const int at = ph < 128 ? static_cast<int>(ph) * 2 : (255 - static_cast<int>(ph)) * 2;
    return {Fade(std::abs(x - at), 20), U8(at)};
}

// Keys are laid row by row from the bottom, then the wall glows
Shade ShineWall(const Frame& f, const CellPlace& place, int cell) {
    const int y = place.y;
    const uint64_t p = f.p;
    const int step = static_cast<int>((p >> 1) & 1023);
    // A loop is 1024 steps, two periods. Each row has a window of 128 steps, with the hash
    // choosing the key's moment in it: row 6 fills in steps 0 to 127, row 0 in 768 to 895.
    const int laidAt = (6 - y) * 128 + static_cast<int>(Hash(cell, 17) & 127);
    // From step 896 the wall is complete and all keys dim to dark and back together.
    const int level = step >= 896 ? 255 - Wave((step - 896) * 2) : step >= laidAt ? 255 : 0;
    return {U8(level), U8((6 - y) * 36)};
}

// Streaks race along every row at their own speed
Shade ShineSpeedPassion(const Frame& f, const CellPlace& place, int) {
    const int x = place.x;
    const int y = place.y;
    const uint64_t p = f.p;
    const uint32_t h = Hash(y, 11);
    // The pace is 1536 to 2560 units a period by row. The loop of 384 exceeds the width plus the
    // tail of 48, leaving a dark gap between streaks.
    const uint64_t head = ((p * (3 + h % 3)) >> 1) + (h >> 8);
    const int tail = static_cast<int>(head % 384) - x;
    return {Fade(tail, 48), U8(y * 36 + tail)};
}
// How each effect lights one key, by the effect's value.
using ShineFunction = Shade (*)(const Frame&, const CellPlace&, int);
// Filled by effect value, so the order of the lines does not matter. An effect left out would keep
// a null pointer, which Shine does not test for.
constexpr std::array<ShineFunction, protocol::kEffectCount> kShines = [] {
    std::array<ShineFunction, protocol::kEffectCount> shines{};
    shines[static_cast<size_t>(Effect::TrialOfLight)] = ShineTrialOfLight;
    shines[static_cast<size_t>(Effect::Breathe)] = ShineBreathe;
    shines[static_cast<size_t>(Effect::Constant)] = ShineConstant;
    shines[static_cast<size_t>(Effect::Drip)] = ShineDrip;
    shines[static_cast<size_t>(Effect::Snow)] = ShineSnow;
    shines[static_cast<size_t>(Effect::RunningAway)] = ShineRunningAway;
    shines[static_cast<size_t>(Effect::Wings)] = ShineWings;
    shines[static_cast<size_t>(Effect::Hair)] = ShineHair;
    shines[static_cast<size_t>(Effect::DigitalAge)] = ShineDigitalAge;
    shines[static_cast<size_t>(Effect::Flow)] = ShineFlow;
    shines[static_cast<size_t>(Effect::Clouds)] = ShineClouds;
    shines[static_cast<size_t>(Effect::PeakCircuit)] = ShinePeakCircuit;
    shines[static_cast<size_t>(Effect::Flowers)] = ShineFlowers;
    shines[static_cast<size_t>(Effect::Starry)] = ShineStarry;
    shines[static_cast<size_t>(Effect::Meteor)] = ShineMeteor;
    shines[static_cast<size_t>(Effect::RightAndLeft)] = ShineRightAndLeft;
    shines[static_cast<size_t>(Effect::Wall)] = ShineWall;
    shines[static_cast<size_t>(Effect::SpeedPassion)] = ShineSpeedPassion;
    return shines;
}();

Shade Shine(Effect effect, const Frame& f, const CellPlace& place, int cell) {
    const auto index = static_cast<size_t>(effect);
    return index < kShines.size() ? kShines[index](f, place, cell) : Shade{0, 0};
}

// The effects whose colour cannot be chosen in the program bring their own.
constexpr bool TakesColour(Effect effect) {
    // These three are drawn with the hue of their Shade whatever colour the settings hold.
    return effect != Effect::TrialOfLight && effect != Effect::Flowers &&
           effect != Effect::SpeedPassion;
}

}  // namespace

int EffectRow(const uint8_t settings[22]) {
    const int group = settings[8];
    // Must come before the variant is read: group 6 would index byte 15, the user mode switch.
    if (group > 5) return 0;
    // Each group has its own variant byte, 9 to 14. Group 2 with settings[11] = 1 gives row 7; the
    // highest row is 17.
    const int variant = settings[9 + group];
    return variant > 2 ? 0 : group * 3 + variant;
}

std::vector<uint8_t> LightColoursReport(const uint8_t settings[22], const uint8_t colourMap[72],
                                        uint64_t nowUs, Lamps lamps) {
    std::vector<uint8_t> report(kLightColoursSize);
    const int brightness = settings[2] > kMaxBrightness ? kMaxBrightness : settings[2];
    const bool userMode = settings[15] != 0;
    const Effect effect = kRowEffects[EffectRow(settings)];
    // A colour code out of range falls back to the first basic colour, which keeps the later table
    // lookup in bounds.
    const uint8_t colour = settings[5] > kMulticolour ? 0 : settings[5];
    const bool fixedColour = TakesColour(effect) && colour != kMulticolour;

    const uint64_t period = kPeriodUs[settings[6] > 5 ? 5 : settings[6]];
    Frame frame{};
    frame.cycle = nowUs / period;
    // Only the remainder is multiplied by 1024, so a large time does not overflow. With a period
    // of 2,000,000 and nowUs = 5,000,000, cycle is 2, p is 2560 and ph is 128.
    frame.p = frame.cycle * 1024 + nowUs % period * 1024 / period;
    frame.ph = static_cast<uint32_t>(frame.p >> 2) & 255;
    // Seeded by the cycle, so the drop stays put while its ring spreads and moves when the next
    // period begins.
    const uint32_t drop = Hash(frame.cycle, 1);
    frame.dropX = static_cast<int>(drop & 255);
    frame.dropY = 1 + static_cast<int>((drop >> 8) % 6);
    frame.dropHue = static_cast<uint8_t>(drop >> 16);

    const auto& places = CellPlaces();
    uint8_t* red = report.data();
    uint8_t* green = red + kCells;
    uint8_t* blue = green + kCells;
    const auto put = [&](int cell, Rgb rgb, int level) {
        // Multiplying before the single division loses less to rounding: red 200 at level 255 and
        // brightness 3 is 200 * 765 / 1275 = 120.
        const int scale = level * brightness;  // 0..255 × 5
        constexpr int kFull = 255 * kMaxBrightness;
        red[cell] = static_cast<uint8_t>(rgb.r * scale / kFull);
        green[cell] = static_cast<uint8_t>(rgb.g * scale / kFull);
        blue[cell] = static_cast<uint8_t>(rgb.b * scale / kFull);
    };

    // The report starts zeroed, so skipped cells are dark, and brightness 0 leaves all planes dark
    // while the lamps are still written.
    if (brightness > 0) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int cell = column + kColumns * row;
                if (!places[cell].key) continue;
                if (userMode) {
                    // The map covers the first 9 columns; keys further right stay dark in user
                    // mode. Values 1 to 8 pick a basic colour, others mean dark.
                    const uint8_t value = column < 9 ? colourMap[row * 9 + column] : 0;
                    if (value >= 1 && value <= 8) put(cell, kBasicColours[value - 1], 255);
                    continue;
                }
                const Shade shade = Shine(effect, frame, places[cell], cell);
                if (shade.level == 0) continue;
                put(cell, fixedColour ? kBasicColours[colour] : Hue(shade.hue), shade.level);
            }
        }
    }

    uint8_t* lampBytes = blue + kCells;
    lampBytes[0] = lamps.numLock;
    lampBytes[1] = lamps.capsLock;
    lampBytes[2] = lamps.scrollLock;
    lampBytes[3] = lamps.winLock;
    lampBytes[4] = brightness > 0;
    return report;
}

}  // namespace sim::lighting
