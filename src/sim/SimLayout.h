#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The keyboard's physical layout as its firmware reports it: the light grid (feature report
// 16), where each key sits in it (17) and the auxiliary block (18).
namespace sim::layout {

constexpr int kRows = 8;
constexpr int kColumns = 22;
constexpr int kCells = kRows * kColumns;
constexpr int kKeyCount = 126;
// The auxiliary block has the shape of the user colour map.
constexpr int kAuxRows = 8;
constexpr int kAuxColumns = 9;

// Position code of a grid cell: column × 8 + row.
constexpr uint8_t PositionCode(int column, int row) {
    return static_cast<uint8_t>(column * 8 + row);
}

// Name of key `index` in the order of the key-position report; empty outside 0..125.
[[nodiscard]] std::string_view KeyName(int index);
// Position code of a key, -1 when the keyboard has no such key or the index is out of range.
[[nodiscard]] int PositionOf(int keyIndex);
// Key at a position code, -1 when no key sits there.
[[nodiscard]] int KeyIndexAt(uint8_t positionCode);

// Where a grid cell's key sits on the keyboard, so effects can move across the keyboard as a
// person sees it rather than along the LED wiring.
struct CellPlace {
    bool key = false;  // false: no key in this cell, it stays dark
    uint8_t x = 0;     // key centre from the left edge, 0..255 over the keyboard's width
    uint8_t y = 0;     // 0 the top strip, 1 the F-key row .. 6 the bottom row
};
// Indexed by cell = column + kColumns × row, as in the light colour planes.
[[nodiscard]] const std::array<CellPlace, kCells>& CellPlaces();

// Feature report 16: byte 2 rows, 3 columns, 4 and 5 the auxiliary block's rows and columns.
[[nodiscard]] std::array<uint8_t, 7> LayoutReport();
// Feature report 17: entry i = position code + 1 of key i, 0 when there is no such key.
[[nodiscard]] std::array<uint8_t, 256> KeyPositionsReport();
// Feature report 18: kAuxRows × kAuxColumns bytes, 1 where a user-map cell holds a key.
[[nodiscard]] std::vector<uint8_t> AuxReport();

}  // namespace sim::layout
