// The simulated keyboard's layout reports and lighting engine.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "device/KeyboardTables.h"
#include "sim/SimLayout.h"
#include "sim/SimLighting.h"

namespace {

namespace layout = sim::layout;
namespace lighting = sim::lighting;

// Checks the tables that tie key indexes to position codes and grid cells, then the colour reports
// drawn on that grid. A position code holds the column in code / 8 and the row in code % 8, and
// the helpers convert between it and the report's row-by-row cells. The lighting tests change the
// fixture's settings and map bytes, render a report for a chosen time and compare its cells.
// Settings stay changed within a test, so loops set again what an earlier pass altered.
constexpr int kKeyless = -1;

// Searches by name. An unknown name gives -1, for which PositionOf also gives -1, so a misspelt
// key fails the comparison instead of matching another key.
int KeyNamed(std::string_view name) {
    for (int i = 0; i < layout::kKeyCount; ++i)
        if (layout::KeyName(i) == name) return i;
    return kKeyless;
}

// Cells run row by row. Code 0x0B is 11, so column 1 and row 3, which is cell 3 * kColumns + 1.
int CellOf(uint8_t code) {
    return code / 8 + layout::kColumns * (code % 8);
}

// ---- layout ----

TEST(SimLayout, KeyNamesAreTheProgramsInItsOrder) {
    ASSERT_EQ(layout::kKeyCount, 126);
    for (int i = 0; i < layout::kKeyCount; ++i)
        EXPECT_EQ(layout::KeyName(i), device::tables::kKeyNames[i]) << i;
    EXPECT_EQ(layout::KeyName(0), "KEY_ESC");
    EXPECT_EQ(layout::KeyName(13), "KEY_PRINTSCREEN");
    EXPECT_EQ(layout::KeyName(125), "KEY_NEXT_TRACK");
    EXPECT_TRUE(layout::KeyName(-1).empty());
    EXPECT_TRUE(layout::KeyName(126).empty());
}

TEST(SimLayout, EveryKeyHasItsOwnCellInsideTheGrid) {
    std::set<int> codes;
    std::set<std::string_view> missing;
    for (int i = 0; i < layout::kKeyCount; ++i) {
        const int code = layout::PositionOf(i);
        // A negative position means the board lacks the key. Such names are gathered and compared
        // as a set below, so a key that goes missing or turns up unexpectedly fails the test.
        if (code < 0) {
            missing.insert(layout::KeyName(i));
            continue;
        }
        EXPECT_LT(code % 8, layout::kRows) << layout::KeyName(i);
        EXPECT_LT(code / 8, layout::kColumns) << layout::KeyName(i);
        // The insert reports false for a code already taken, which is how two keys on one cell are
        // found.
        EXPECT_TRUE(codes.insert(code).second) << layout::KeyName(i) << " shares its cell";
        EXPECT_EQ(layout::KeyIndexAt(static_cast<uint8_t>(code)), i);
    }
    // A US board lacks the ISO and JIS keys only.
    EXPECT_EQ(missing,
              (std::set<std::string_view>{"KEY_NONUS_BACK_OBLIQUELINE", "KEY_BACK_OBLIQUELINE1",
                                          "KEY_BACK_NONUS_PRIME", "KEY_K56"}));
    EXPECT_EQ(layout::PositionOf(-1), -1);
    EXPECT_EQ(layout::PositionOf(126), -1);
    EXPECT_EQ(layout::KeyIndexAt(0xFF), -1);
    // Going through all 256 codes shows that no code outside those collected above leads to a key.
    int occupied = 0;
    for (int code = 0; code < 256; ++code) occupied += layout::KeyIndexAt(uint8_t(code)) >= 0;
    EXPECT_EQ(occupied, static_cast<int>(codes.size()));
}

TEST(SimLayout, LampKeysAndFactoryMapCellsAreWhereTheProgramExpectsThem) {
    EXPECT_EQ(layout::PositionOf(KeyNamed("KEY_WIN_LOCK")), 1);
    EXPECT_EQ(layout::PositionOf(KeyNamed("KEY_CAPSLOCK")), 5);
    EXPECT_EQ(layout::PositionOf(KeyNamed("KEY_SCROLLLOCK")), 44);
    std::set<std::string_view> lit;
    for (uint8_t code : {0x0E, 0x0F, 0x16, 0x17, 0x1E, 0x1F, 0x26, 0x0C, 0x0D, 0x14, 0x15, 0x2D,
                         0x0A, 0x0B, 0x12, 0x13}) {
        const int key = layout::KeyIndexAt(code);
        ASSERT_GE(key, 0) << int(code);
        lit.insert(layout::KeyName(key));
    }
    // The sixteen codes above must all be keys, but only these eight are checked by name.
    for (std::string_view name :
         {"KEY_W", "KEY_A", "KEY_S", "KEY_D", "KEY_UP", "KEY_DOWN", "KEY_LEFT", "KEY_RIGHT"})
        EXPECT_TRUE(lit.count(name)) << name;
}

TEST(SimLayout, Reports) {
    const auto shape = layout::LayoutReport();
    // Bytes 2 and 3 give the rows and columns of the main grid, bytes 4 and 5 those of the
    // auxiliary one.
    EXPECT_EQ(shape[2], layout::kRows);
    EXPECT_EQ(shape[3], layout::kColumns);
    // A one-byte position code has three bits for the row and five for the column, hence the
    // limits of 8 and 32.
    EXPECT_LE(shape[2], 8);
    EXPECT_LE(shape[3], 32);
    EXPECT_GE(shape[3], 9);  // the user colour map's columns all exist
    EXPECT_LE(shape[4], 8);
    EXPECT_LE(shape[5], 32);
    EXPECT_EQ(layout::AuxReport().size(), size_t{shape[4]} * shape[5]);

    const auto positions = layout::KeyPositionsReport();
    // The table has 256 entries and stores the code plus one, so that 0 can mean no key. The key
    // at code 1 is stored as 2, and a missing key (-1) or an index past the last key as 0.
    for (int i = 0; i < 256; ++i) {
        const int code = i < layout::kKeyCount ? layout::PositionOf(i) : -1;
        EXPECT_EQ(positions[i], code + 1) << i;
    }
}

// ---- lighting ----

struct Lighting : ::testing::Test {
    // Times in the tests are milliseconds, while the report takes microseconds.
    static constexpr uint64_t kMs = 1000;
    // Factory settings: brightness 5, multicolour, speed 2, group 3.
    std::array<uint8_t, 22> settings = {0, 0, 5, 0, 1, 8, 2, 0, 3, 0, 0,
                                        0, 0, 0, 0, 0, 0, 7, 1, 2, 1, 1};
    // User colours, eight rows of nine columns; all zero until a test fills in cells.
    std::array<uint8_t, 72> map{};

    // Effects come in groups of three. Byte 8 selects the group and byte 9 + group holds that
    // group's variant: row 11 gives group 3 and writes variant 2 to byte 12. The variants of the
    // other groups are left as they were.
    void effect(int row) {
        settings[8] = static_cast<uint8_t>(row / 3);
        settings[9 + row / 3] = static_cast<uint8_t>(row % 3);
    }
    std::vector<uint8_t> at(uint64_t ms, lighting::Lamps lamps = {}) const {
        return lighting::LightColoursReport(settings.data(), map.data(), ms * kMs, lamps);
    }
    // The report holds three planes, all red values first, then green, then blue, so one cell's
    // colour is spread kCells bytes apart.
    static std::array<uint8_t, 3> rgb(const std::vector<uint8_t>& report, int cell) {
        return {report[cell], report[layout::kCells + cell], report[2 * layout::kCells + cell]};
    }
};

// Effect rows as effect() takes them: 2 is group 0, variant 2, and 1 is group 0, variant 1.
constexpr int kConstant = 2;
constexpr int kBreathe = 1;
// Several uneven moments, because an effect may be dark or look like another at a single one.
constexpr std::array<uint64_t, 6> kMoments = {0, 137, 400, 1111, 2500, 7777};

TEST_F(Lighting, ReportMatchesTheLayoutItAnnounces) {
    const auto shape = layout::LayoutReport();
    // Three colour planes over the grid, followed by five lamp bytes.
    EXPECT_EQ(at(0).size(), 3u * shape[2] * shape[3] + 5);
    EXPECT_EQ(at(0).size(), lighting::kLightColoursSize);
}

TEST_F(Lighting, OnlyKeyCellsLightAndDarkAtBrightnessZero) {
    for (int row = 0; row < lighting::kEffectRows; ++row) {
        effect(row);
        for (uint64_t ms : kMoments) {
            // Set again for each moment, since the dark half of the pass leaves brightness at 0.
            settings[2] = 5;
            const auto lit = at(ms);
            for (int cell = 0; cell < layout::kCells; ++cell) {
                // The reverse of CellOf: cell kColumns + 2 is column 2, row 1, so code 2 * 8 + 1 =
                // 17.
                const uint8_t code =
                    static_cast<uint8_t>(cell % layout::kColumns * 8 + cell / layout::kColumns);
                if (layout::KeyIndexAt(code) < 0) {
                    EXPECT_EQ(rgb(lit, cell), (std::array<uint8_t, 3>{})) << row << " " << cell;
                }
            }
            settings[2] = 0;
            const auto dark = at(ms);
            // The five lamp bytes are cut off here, as only the colour planes have to be black.
            EXPECT_EQ(std::vector<uint8_t>(dark.begin(), dark.end() - 5),
                      std::vector<uint8_t>(3 * layout::kCells))
                << "effect row " << row;
            EXPECT_EQ(dark.back(), 0) << "the backlight lamp is off";
        }
    }
}

TEST_F(Lighting, ConstantRedLightsEveryKeyAndStays) {
    effect(kConstant);
    // Colour 0 is red.
    settings[5] = 0;
    for (uint64_t ms : kMoments) {
        const auto report = at(ms);
        for (int cell = 0; cell < layout::kCells; ++cell) {
            const bool key = layout::CellPlaces()[cell].key;
            EXPECT_EQ(rgb(report, cell),
                      key ? (std::array<uint8_t, 3>{255, 0, 0}) : (std::array<uint8_t, 3>{}))
                << cell;
        }
    }
    settings[2] = 3;
    // Brightness scales linearly up to 5, so level 3 gives 255 * 3 / 5 = 153.
    EXPECT_EQ(rgb(at(0), CellOf(0x0B))[0], 255 * 3 / 5);
}

// Time between the first two moments (10 ms steps) one key breathes in fully.
uint64_t BreathPeriod(Lighting& test, uint8_t speed) {
    // Changes the caller's settings and leaves the speed in place. The caller must have chosen
    // breathing in red, as only the red plane is read below.
    test.settings[6] = speed;
    const int cell = CellOf(static_cast<uint8_t>(layout::PositionOf(KeyNamed("KEY_W"))));
    std::vector<uint64_t> peaks;
    bool bright = false;
    for (uint64_t ms = 0; ms <= 10000 && peaks.size() < 2; ms += 10) {
        // Slightly below 255, because steps of 10 ms can miss the exact peak.
        const bool now = test.at(ms)[cell] >= 250;
        // Only the change from dim to bright counts, so a peak lasting several steps is recorded
        // once.
        if (now && !bright) peaks.push_back(ms);
        bright = now;
    }
    // Zero tells the caller that ten seconds did not show two peaks.
    return peaks.size() == 2 ? peaks[1] - peaks[0] : 0;
}

TEST_F(Lighting, BreathingIsFasterAtHigherSpeed) {
    effect(kBreathe);
    settings[5] = 0;
    EXPECT_NE(at(0), at(250));
    const uint64_t slow = BreathPeriod(*this, 0);
    const uint64_t fast = BreathPeriod(*this, 5);
    // Without this check a fast period of 0, meaning none was found, would pass the comparison
    // below.
    ASSERT_GT(fast, 0u);
    ASSERT_GT(slow, 0u);
    EXPECT_LT(fast * 4, slow);
}

TEST_F(Lighting, EveryEffectButConstantMovesAndFollowsSpeed) {
    for (int row = 0; row < lighting::kEffectRows; ++row) {
        if (row == kConstant) continue;
        effect(row);
        // One moment that shows a difference is enough: an effect may repeat itself after 250 ms
        // or look alike at both speeds at some of them.
        bool moves = false;
        bool speedMatters = false;
        for (uint64_t ms : kMoments) {
            settings[6] = 0;
            const auto slow = at(ms);
            moves |= slow != at(ms + 250);
            settings[6] = 5;
            speedMatters |= slow != at(ms);
        }
        EXPECT_TRUE(moves) << "effect row " << row;
        EXPECT_TRUE(speedMatters) << "effect row " << row;
    }
}

TEST_F(Lighting, ChosenColourIsHonouredWhereTheEffectTakesOne) {
    settings[5] = 5;  // blue
    for (int row = 0; row < lighting::kEffectRows; ++row) {
        effect(row);
        const uint8_t code = device::tables::kEffects[row].code;
        // The flags are indexed by the effect's code, not by its row.
        const bool takesColour =
            device::tables::kEffectFlags[code] & device::tables::kEffectHasColour;
        // Starts true and is cleared by any red or green light. An effect that takes no colour
        // must clear it, so the comparison below works both ways; anyLit keeps an all-dark effect
        // from passing as blue.
        bool onlyBlue = true;
        bool anyLit = false;
        for (uint64_t ms : kMoments) {
            const auto report = at(ms);
            for (int cell = 0; cell < layout::kCells; ++cell) {
                const auto c = rgb(report, cell);
                onlyBlue &= c[0] == 0 && c[1] == 0;
                anyLit |= c[2] != 0;
            }
        }
        EXPECT_TRUE(anyLit) << "effect row " << row;
        EXPECT_EQ(onlyBlue, takesColour) << "effect row " << row;
    }
}

TEST_F(Lighting, EffectsLookDifferentFromEachOther) {
    // Each effect's reports are joined end to end, two colour settings at six moments, so two
    // effects count as different if a single byte differs in any of the twelve.
    std::array<std::vector<uint8_t>, lighting::kEffectRows> film;
    for (int row = 0; row < lighting::kEffectRows; ++row) {
        effect(row);
        for (uint8_t colour : {uint8_t{8}, uint8_t{0}}) {
            settings[5] = colour;
            for (uint64_t ms : kMoments) {
                const auto report = at(ms);
                film[row].insert(film[row].end(), report.begin(), report.end());
            }
        }
    }
    for (int a = 0; a < lighting::kEffectRows; ++a)
        for (int b = a + 1; b < lighting::kEffectRows; ++b)
            EXPECT_NE(film[a], film[b]) << "effect rows " << a << " and " << b;
}

TEST_F(Lighting, OutOfRangeGroupOrVariantShowsTheFirstEffect) {
    effect(0);
    const auto first = at(1234);
    EXPECT_EQ(lighting::EffectRow(settings.data()), 0);

    // No such group: the row falls back to 0 and does not wrap round.
    settings[8] = 6;
    EXPECT_EQ(lighting::EffectRow(settings.data()), 0);
    EXPECT_EQ(at(1234), first);

    // Here the group is valid but its variant is not, as variants run from 0 to 2.
    settings[8] = 3;
    settings[12] = 3;
    EXPECT_EQ(lighting::EffectRow(settings.data()), 0);
    EXPECT_EQ(at(1234), first);

    // The last valid variant of group 3: 3 * 3 + 2 = 11.
    settings[12] = 2;
    EXPECT_EQ(lighting::EffectRow(settings.data()), 11);
}

TEST_F(Lighting, UserModeShowsTheMapCells) {
    // Byte 15 switches from the effects to the user map.
    settings[15] = 1;
    const uint8_t w = static_cast<uint8_t>(layout::PositionOf(KeyNamed("KEY_W")));
    const uint8_t esc = static_cast<uint8_t>(layout::PositionOf(KeyNamed("KEY_ESC")));
    const uint8_t s = static_cast<uint8_t>(layout::PositionOf(KeyNamed("KEY_S")));
    // The map is nine columns wide, unlike the report's grid: code 0x0B has row 3 and column 1, so
    // map cell 28. Cells in the report are still found with CellOf.
    const auto mapCell = [](uint8_t code) { return (code & 7) * 9 + (code >> 3); };
    map[mapCell(w)] = 4;    // green
    map[mapCell(esc)] = 8;  // white
    map[mapCell(s)] = 9;    // not a colour
    int keylessInMap = -1;  // a map cell without a key must stay dark
    // Turns map cells back into codes until one has no key: cell 28 is column 1, row 3, so code 1
    // * 8 + 3 = 11.
    for (int i = 0; i < 72 && keylessInMap < 0; ++i)
        if (layout::KeyIndexAt(static_cast<uint8_t>(i % 9 * 8 + i / 9)) < 0) keylessInMap = i;
    if (keylessInMap >= 0) map[keylessInMap] = 1;

    const auto report = at(500);
    EXPECT_EQ(rgb(report, CellOf(w)), (std::array<uint8_t, 3>{0, 255, 0}));
    EXPECT_EQ(rgb(report, CellOf(esc)), (std::array<uint8_t, 3>{255, 255, 255}));
    int lit = 0;
    for (int cell = 0; cell < layout::kCells; ++cell)
        lit += rgb(report, cell) != std::array<uint8_t, 3>{};
    // Only W and Esc are lit; the invalid colour on S and the cell without a key add nothing.
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(at(3000), report) << "the user map does not animate";

    settings[2] = 1;
    // Brightness applies to the user map as well: 255 / 5 = 51.
    EXPECT_EQ(rgb(at(0), CellOf(w)), (std::array<uint8_t, 3>{0, 255 / 5, 0}));
}

TEST_F(Lighting, LampsAndDeterminism) {
    // The four lamp states come out in the order given. The fifth byte is the backlight lamp,
    // which is on because brightness is 5.
    const auto report = at(987, {true, false, true, true});
    EXPECT_EQ(std::vector<uint8_t>(report.end() - 5, report.end()),
              (std::vector<uint8_t>{1, 0, 1, 1, 1}));
    EXPECT_EQ(at(987, {true, false, true, true}), report);
    // Far-off bus times still animate without overflowing.
    const auto late = lighting::LightColoursReport(settings.data(), map.data(), UINT64_MAX, {});
    // This report is requested directly, because at() multiplies its time by 1000 and would itself
    // wrap round.
    EXPECT_EQ(late.size(), lighting::kLightColoursSize);
}

}  // namespace
