#include "sim/SimLayout.h"

namespace sim::layout {

namespace {

constexpr uint8_t kNoKey = 0xFF;

struct LayoutKey {
    std::string_view name;
    uint8_t code;  // position code, kNoKey when the keyboard lacks the key
    uint8_t x4;    // key centre in quarter keys from the left edge (0..kWidth4)
    uint8_t y;     // row: 0 top strip, 1 F keys, 2 digits, 3 QWERTY, 4 home, 5 shift, 6 bottom
};

constexpr int kWidth4 = 98;

// A US full-size board: macro keys G1..G10 in two columns left of the main block, F-key row,
// four alphanumeric rows and the bottom row, navigation cluster with arrows, numeric pad, and a
// top strip with Win lock, key lock, the scroll wheel and the media keys. The ISO and JIS keys
// are missing.
//
// The LED grid is wired in columns of eight. Columns 0..8 (the part the user colour map
// covers) hold the main block; the gaming group sits at fixed cells so the factory map lights
// it: Q W E R (0x0A..0x0D), A S (0x0E, 0x0F), D F (0x12, 0x13), Tab, left Shift, left Ctrl,
// Space (0x14..0x17), Up, Down (0x1E, 0x1F), Left (0x26), Right (0x2D). The three lock lamps
// are Win lock (1), Caps Lock (5) and Scroll Lock (44). The other main-block keys fill the
// remaining cells of columns 0..8 in reading order:
//
//   row  col 0   1      2      3      4      5      6      7      8
//    0   Esc     5      7      9      Y      \      ;      N      RAlt
//    1   WinLk   6      8      0      U      G      '      M      Fn
//    2   `       Q      D      -      I      H      Enter  ,      App
//    3   1       W      F      =      O      J      Z      .      RWin
//    4   2       E      Tab    Bksp   P      ScrLk  X      /      RCtrl
//    5   Caps    R      LShift T      [      Right  C      RShift -
//    6   3       A      LCtrl  Up     Left   K      V      LWin   -
//    7   4       S      Space  Down   ]      L      B      LAlt   -
//
// Columns 9..21 hold the rest by physical column, row = keyboard row where that fits: G1..G5,
// G6..G10, F1..F4, F5..F8, F9..F12 (rows 0..3), PrtSc/Ins/Del, Home/End, Pause/PgUp/PgDn, the
// four numeric-pad columns, and the top strip (key lock, mute, scroll wheel, media keys).
constexpr std::array<LayoutKey, kKeyCount> kKeys = {{
    {"KEY_ESC", 0x00, 12, 1},
    {"KEY_F1", 0x58, 20, 1},
    {"KEY_F2", 0x59, 24, 1},
    {"KEY_F3", 0x5A, 28, 1},
    {"KEY_F4", 0x5B, 32, 1},
    {"KEY_F5", 0x60, 38, 1},
    {"KEY_F6", 0x61, 42, 1},
    {"KEY_F7", 0x62, 46, 1},
    {"KEY_F8", 0x63, 50, 1},
    {"KEY_F9", 0x68, 56, 1},
    {"KEY_F10", 0x69, 60, 1},
    {"KEY_F11", 0x6A, 64, 1},
    {"KEY_F12", 0x6B, 68, 1},
    {"KEY_PRINTSCREEN", 0x71, 73, 1},
    {"KEY_SCROLLLOCK", 0x2C, 77, 1},
    {"KEY_PAUSEBREAK", 0x81, 81, 1},
    {"KEY_GRAVE_ACCENT", 0x02, 12, 2},
    {"KEY_1", 0x03, 16, 2},
    {"KEY_2", 0x04, 20, 2},
    {"KEY_3", 0x06, 24, 2},
    {"KEY_4", 0x07, 28, 2},
    {"KEY_5", 0x08, 32, 2},
    {"KEY_6", 0x09, 36, 2},
    {"KEY_7", 0x10, 40, 2},
    {"KEY_8", 0x11, 44, 2},
    {"KEY_9", 0x18, 48, 2},
    {"KEY_0", 0x19, 52, 2},
    {"KEY_DASH", 0x1A, 56, 2},
    {"KEY_EQU", 0x1B, 60, 2},
    {"KEY_BACKSPACE", 0x1C, 66, 2},
    {"KEY_INSERT", 0x72, 73, 2},
    {"KEY_HOME", 0x7A, 77, 2},
    {"KEY_PAGEUP", 0x82, 81, 2},
    {"KEY_NUMLOCK", 0x8A, 86, 2},
    {"KEY_NDIV", 0x92, 90, 2},
    {"KEY_NMUL", 0x9A, 94, 2},
    {"KEY_NSUB", 0xA2, 98, 2},
    {"KEY_TAB", 0x14, 13, 3},
    {"KEY_Q", 0x0A, 18, 3},
    {"KEY_W", 0x0B, 22, 3},
    {"KEY_E", 0x0C, 26, 3},
    {"KEY_R", 0x0D, 30, 3},
    {"KEY_T", 0x1D, 34, 3},
    {"KEY_Y", 0x20, 38, 3},
    {"KEY_U", 0x21, 42, 3},
    {"KEY_I", 0x22, 46, 3},
    {"KEY_O", 0x23, 50, 3},
    {"KEY_P", 0x24, 54, 3},
    {"KEY_LBRACKETS", 0x25, 58, 3},
    {"KEY_RBRACKETS", 0x27, 62, 3},
    {"KEY_BACK_OBLIQUELINE", 0x28, 67, 3},
    {"KEY_DELETE", 0x73, 73, 3},
    {"KEY_END", 0x7B, 77, 3},
    {"KEY_PAGEDOWN", 0x83, 81, 3},
    {"KEY_N7", 0x8B, 86, 3},
    {"KEY_N8", 0x93, 90, 3},
    {"KEY_N9", 0x9B, 94, 3},
    {"KEY_NADD", 0xA3, 98, 3},
    {"KEY_CAPSLOCK", 0x05, 14, 4},
    {"KEY_A", 0x0E, 19, 4},
    {"KEY_S", 0x0F, 23, 4},
    {"KEY_D", 0x12, 27, 4},
    {"KEY_F", 0x13, 31, 4},
    {"KEY_G", 0x29, 35, 4},
    {"KEY_H", 0x2A, 39, 4},
    {"KEY_J", 0x2B, 43, 4},
    {"KEY_K", 0x2E, 47, 4},
    {"KEY_L", 0x2F, 51, 4},
    {"KEY_SEMICOLON", 0x30, 55, 4},
    {"KEY_QUOTATION_MARK", 0x31, 59, 4},
    {"KEY_ENTER", 0x32, 66, 4},
    {"KEY_N4", 0x8C, 86, 4},
    {"KEY_N5", 0x94, 90, 4},
    {"KEY_N6", 0x9C, 94, 4},
    {"KEY_LSHIFT", 0x15, 14, 5},
    {"KEY_Z", 0x33, 21, 5},
    {"KEY_X", 0x34, 25, 5},
    {"KEY_C", 0x35, 29, 5},
    {"KEY_V", 0x36, 33, 5},
    {"KEY_B", 0x37, 37, 5},
    {"KEY_N", 0x38, 41, 5},
    {"KEY_M", 0x39, 45, 5},
    {"KEY_COMMA", 0x3A, 49, 5},
    {"KEY_DOT", 0x3B, 53, 5},
    {"KEY_OBLIQUELINE", 0x3C, 57, 5},
    {"KEY_RSHIFT", 0x3D, 64, 5},
    {"KEY_UP", 0x1E, 77, 5},
    {"KEY_N1", 0x8D, 86, 5},
    {"KEY_N2", 0x95, 90, 5},
    {"KEY_N3", 0x9D, 94, 5},
    {"KEY_NENTER", 0xA5, 98, 5},
    {"KEY_LCTRL", 0x16, 12, 6},
    {"KEY_LWIN", 0x3E, 18, 6},
    {"KEY_LALT", 0x3F, 22, 6},
    {"KEY_SPACE", 0x17, 38, 6},
    {"KEY_RALT", 0x40, 52, 6},
    {"KEY_FN", 0x41, 56, 6},
    {"KEY_APP", 0x42, 60, 6},
    {"KEY_RWIN", 0x43, 64, 6},
    {"KEY_RCTRL", 0x44, 68, 6},
    {"KEY_LEFT", 0x26, 73, 6},
    {"KEY_DOWN", 0x1F, 77, 6},
    {"KEY_RIGHT", 0x2D, 81, 6},
    {"KEY_N0", 0x8E, 88, 6},
    {"KEY_NDOT", 0x9E, 94, 6},
    {"KEY_NONUS_BACK_OBLIQUELINE", kNoKey, 0, 0},
    {"KEY_BACK_OBLIQUELINE1", kNoKey, 0, 0},
    {"KEY_WIN_LOCK", 0x01, 73, 0},
    {"KEY_KEY_LOCK", 0xA8, 77, 0},
    {"KEY_MUTE", 0xA9, 98, 0},
    {"KEY_BACK_NONUS_PRIME", kNoKey, 0, 0},
    {"KEY_K56", kNoKey, 0, 0},
    {"KEY_G1", 0x4A, 2, 2},
    {"KEY_G2", 0x4B, 2, 3},
    {"KEY_G3", 0x4C, 2, 4},
    {"KEY_G4", 0x4D, 2, 5},
    {"KEY_G5", 0x4E, 2, 6},
    {"KEY_G6", 0x52, 6, 2},
    {"KEY_G7", 0x53, 6, 3},
    {"KEY_G8", 0x54, 6, 4},
    {"KEY_G9", 0x55, 6, 5},
    {"KEY_G10", 0x56, 6, 6},
    {"KEY_SCROLL_FUNC", 0xAA, 81, 0},
    {"KEY_PREV_TRACK", 0xAB, 86, 0},
    {"KEY_PLAY_PAUSE", 0xAC, 90, 0},
    {"KEY_NEXT_TRACK", 0xAD, 94, 0},
}};

constexpr std::array<int8_t, 256> kKeyAt = [] {
    std::array<int8_t, 256> at{};
    at.fill(-1);
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i].code != kNoKey) at[kKeys[i].code] = static_cast<int8_t>(i);
    return at;
}();

constexpr std::array<CellPlace, kCells> kCellPlaces = [] {
    std::array<CellPlace, kCells> cells{};
    for (const LayoutKey& key : kKeys) {
        if (key.code == kNoKey) continue;
        const int cell = key.code / 8 + kColumns * (key.code % 8);
        cells[cell] = {true, static_cast<uint8_t>(key.x4 * 255 / kWidth4), key.y};
    }
    return cells;
}();

// The table's promises, checked once here rather than trusted.
constexpr bool LayoutIsSound() {
    std::array<bool, 256> used{};
    for (const LayoutKey& key : kKeys) {
        if (key.code == kNoKey) continue;
        if (key.code / 8 >= kColumns || used[key.code] || key.x4 > kWidth4 || key.y > 6)
            return false;
        used[key.code] = true;
    }
    return true;
}
static_assert(LayoutIsSound(), "every key needs its own cell inside the grid");

}  // namespace

std::string_view KeyName(int index) {
    return index >= 0 && index < kKeyCount ? kKeys[index].name : std::string_view{};
}

int PositionOf(int keyIndex) {
    if (keyIndex < 0 || keyIndex >= kKeyCount || kKeys[keyIndex].code == kNoKey) return -1;
    return kKeys[keyIndex].code;
}

int KeyIndexAt(uint8_t positionCode) {
    return kKeyAt[positionCode];
}

const std::array<CellPlace, kCells>& CellPlaces() {
    return kCellPlaces;
}

std::array<uint8_t, 7> LayoutReport() {
    return {0, 0, kRows, kColumns, kAuxRows, kAuxColumns, 0};
}

std::array<uint8_t, 256> KeyPositionsReport() {
    std::array<uint8_t, 256> report{};
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i].code != kNoKey) report[i] = static_cast<uint8_t>(kKeys[i].code + 1);
    return report;
}

std::vector<uint8_t> AuxReport() {
    std::vector<uint8_t> report(kAuxRows * kAuxColumns);
    for (int row = 0; row < kAuxRows; ++row)
        for (int column = 0; column < kAuxColumns; ++column)
            report[row * kAuxColumns + column] = KeyIndexAt(PositionCode(column, row)) >= 0;
    return report;
}

}  // namespace sim::layout
