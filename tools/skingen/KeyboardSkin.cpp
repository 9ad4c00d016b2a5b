// The keyboard picture: a US full-size board with its macro keys, seen from above, each key an
// element at its real place and width. It lies over the keyboard pages at kKeyboardPos.
#include <QPainterPath>
#include <array>
#include <span>
#include <string_view>

#include "device/KeyboardTables.h"
#include "skingen/SkinWindow.h"

namespace skingen {

using namespace palette;

namespace {

// Key places in quarter keys (6 px) from the first key column; rows: 0 the top strip, 1 the F
// keys, 2 the digits .. 6 the bottom row.
constexpr int kQuarter = 6;
constexpr int kOriginX = 20;
constexpr int kStripTop = 8;
constexpr int kStripHeight = 16;
constexpr int kFRowTop = 32;
constexpr int kMainTop = 62;
constexpr int kRowPitch = 24;

struct KeyPlace {
    std::string_view name;
    int x;           // quarter keys
    int row;         // 0..6
    int width = 4;   // quarter keys
    int height = 1;  // rows (the numeric pad's plus and enter take two)
};

// Mirrors the simulated keyboard: G1..G5 and G6..G10 left of the main block, F-key row with
// its gaps, navigation block and arrows, numeric pad, and the top strip (Win lock, key lock,
// scroll wheel, media keys, mute) above the navigation block and the pad.
constexpr KeyPlace kKeys[] = {
    // Top strip.
    {"KEY_WIN_LOCK", 71, 0},
    {"KEY_KEY_LOCK", 75, 0},
    {"KEY_SCROLL_FUNC", 79, 0},
    {"KEY_PREV_TRACK", 84, 0},
    {"KEY_PLAY_PAUSE", 88, 0},
    {"KEY_NEXT_TRACK", 92, 0},
    {"KEY_MUTE", 96, 0},
    // F-key row.
    {"KEY_ESC", 10, 1},
    {"KEY_F1", 18, 1},
    {"KEY_F2", 22, 1},
    {"KEY_F3", 26, 1},
    {"KEY_F4", 30, 1},
    {"KEY_F5", 36, 1},
    {"KEY_F6", 40, 1},
    {"KEY_F7", 44, 1},
    {"KEY_F8", 48, 1},
    {"KEY_F9", 54, 1},
    {"KEY_F10", 58, 1},
    {"KEY_F11", 62, 1},
    {"KEY_F12", 66, 1},
    {"KEY_PRINTSCREEN", 71, 1},
    {"KEY_SCROLLLOCK", 75, 1},
    {"KEY_PAUSEBREAK", 79, 1},
    // Digit row.
    {"KEY_G1", 0, 2},
    {"KEY_G6", 4, 2},
    {"KEY_GRAVE_ACCENT", 10, 2},
    {"KEY_1", 14, 2},
    {"KEY_2", 18, 2},
    {"KEY_3", 22, 2},
    {"KEY_4", 26, 2},
    {"KEY_5", 30, 2},
    {"KEY_6", 34, 2},
    {"KEY_7", 38, 2},
    {"KEY_8", 42, 2},
    {"KEY_9", 46, 2},
    {"KEY_0", 50, 2},
    {"KEY_DASH", 54, 2},
    {"KEY_EQU", 58, 2},
    {"KEY_BACKSPACE", 62, 2, 8},
    {"KEY_INSERT", 71, 2},
    {"KEY_HOME", 75, 2},
    {"KEY_PAGEUP", 79, 2},
    {"KEY_NUMLOCK", 84, 2},
    {"KEY_NDIV", 88, 2},
    {"KEY_NMUL", 92, 2},
    {"KEY_NSUB", 96, 2},
    // Upper letter row.
    {"KEY_G2", 0, 3},
    {"KEY_G7", 4, 3},
    {"KEY_TAB", 10, 3, 6},
    {"KEY_Q", 16, 3},
    {"KEY_W", 20, 3},
    {"KEY_E", 24, 3},
    {"KEY_R", 28, 3},
    {"KEY_T", 32, 3},
    {"KEY_Y", 36, 3},
    {"KEY_U", 40, 3},
    {"KEY_I", 44, 3},
    {"KEY_O", 48, 3},
    {"KEY_P", 52, 3},
    {"KEY_LBRACKETS", 56, 3},
    {"KEY_RBRACKETS", 60, 3},
    {"KEY_BACK_OBLIQUELINE", 64, 3, 6},
    {"KEY_DELETE", 71, 3},
    {"KEY_END", 75, 3},
    {"KEY_PAGEDOWN", 79, 3},
    {"KEY_N7", 84, 3},
    {"KEY_N8", 88, 3},
    {"KEY_N9", 92, 3},
    {"KEY_NADD", 96, 3, 4, 2},
    // Home row; Enter is two elements, the program joins them.
    {"KEY_G3", 0, 4},
    {"KEY_G8", 4, 4},
    {"KEY_CAPSLOCK", 10, 4, 7},
    {"KEY_A", 17, 4},
    {"KEY_S", 21, 4},
    {"KEY_D", 25, 4},
    {"KEY_F", 29, 4},
    {"KEY_G", 33, 4},
    {"KEY_H", 37, 4},
    {"KEY_J", 41, 4},
    {"KEY_K", 45, 4},
    {"KEY_L", 49, 4},
    {"KEY_SEMICOLON", 53, 4},
    {"KEY_QUOTATION_MARK", 57, 4},
    {"KEY_ENTER", 61, 4, 5},
    {"KEY_ENTER_EXT", 66, 4},
    {"KEY_N4", 84, 4},
    {"KEY_N5", 88, 4},
    {"KEY_N6", 92, 4},
    // Lower letter row.
    {"KEY_G4", 0, 5},
    {"KEY_G9", 4, 5},
    {"KEY_LSHIFT", 10, 5, 9},
    {"KEY_Z", 19, 5},
    {"KEY_X", 23, 5},
    {"KEY_C", 27, 5},
    {"KEY_V", 31, 5},
    {"KEY_B", 35, 5},
    {"KEY_N", 39, 5},
    {"KEY_M", 43, 5},
    {"KEY_COMMA", 47, 5},
    {"KEY_DOT", 51, 5},
    {"KEY_OBLIQUELINE", 55, 5},
    {"KEY_RSHIFT", 59, 5, 11},
    {"KEY_UP", 75, 5},
    {"KEY_N1", 84, 5},
    {"KEY_N2", 88, 5},
    {"KEY_N3", 92, 5},
    {"KEY_NENTER", 96, 5, 4, 2},
    // Bottom row.
    {"KEY_G5", 0, 6},
    {"KEY_G10", 4, 6},
    {"KEY_LCTRL", 10, 6, 5},
    {"KEY_LWIN", 15, 6, 5},
    {"KEY_LALT", 20, 6, 5},
    {"KEY_SPACE", 25, 6, 25},
    {"KEY_RALT", 50, 6},
    {"KEY_FN", 54, 6},
    {"KEY_APP", 58, 6},
    {"KEY_RWIN", 62, 6},
    {"KEY_RCTRL", 66, 6},
    {"KEY_LEFT", 71, 6},
    {"KEY_DOWN", 75, 6},
    {"KEY_RIGHT", 79, 6},
    {"KEY_N0", 84, 6, 8},
    {"KEY_NDOT", 92, 6},
};

// The ISO and JIS keys this board lacks: small bare spots at the top left, under no cap, so
// they exist for the program without looking like keys.
constexpr std::string_view kAbsentKeys[] = {"KEY_NONUS_BACK_OBLIQUELINE", "KEY_BACK_OBLIQUELINE1",
                                            "KEY_BACK_NONUS_PRIME", "KEY_K56"};

// Keys the program hides: the picture shows the bare board under them.
constexpr std::string_view kHiddenKeys[] = {"KEY_G6",         "KEY_G7",         "KEY_G8",
                                            "KEY_G9",         "KEY_G10",        "KEY_SCROLL_FUNC",
                                            "KEY_PREV_TRACK", "KEY_PLAY_PAUSE", "KEY_NEXT_TRACK"};

constexpr bool contains(std::span<const std::string_view> names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// Every key the program names is placed once, as a key or as an absent spot.
constexpr bool coversEveryKey() {
    for (std::string_view name : device::tables::kKeyNames) {
        int found = contains(kAbsentKeys, name) ? 1 : 0;
        for (const KeyPlace& k : kKeys) found += k.name == name ? 1 : 0;
        if (found != 1) return false;
    }
    return std::size(kKeys) + std::size(kAbsentKeys) == device::tables::kKeyNames.size() + 1;
}
static_assert(coversEveryKey(), "the picture needs every key exactly once, plus KEY_ENTER_EXT");

QRect keyCell(const KeyPlace& k) {
    const int x = kOriginX + k.x * kQuarter;
    const int w = k.width * kQuarter;
    if (k.row == 0) return {x, kStripTop, w, kStripHeight};
    const int y = k.row == 1 ? kFRowTop : kMainTop + (k.row - 2) * kRowPitch;
    return {x, y, w, k.height * kRowPitch};
}

void keyboardFace(QPainter& p, QSize size) {
    p.fillRect(QRect(QPoint(0, 0), size), kPage);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body = QRectF(2, 2, size.width() - 4, size.height() - 4);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(QColor(0x15, 0x16, 0x1a));
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // The plate the keys stand on, a shade darker than the case.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0f, 0x10, 0x13));
    p.drawRoundedRect(QRectF(kOriginX - 6, kFRowTop - 4, size.width() - 2 * kOriginX + 12,
                             size.height() - kFRowTop - 6 + 4),
                      4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The top strip's accent line and brand mark.
    p.fillRect(QRect(kOriginX, kFRowTop - 6, 6 * 4 * kQuarter, 1), kAccentDark);
    drawBrandMark(p, QPoint(kOriginX + 10 * kQuarter, kStripTop + 2), 12, false);
}

}  // namespace

WindowSkin keyboardSkin() {
    WindowSkin skin;
    skin.folder = "M412";
    skin.iniName = "skin_keyboard.ini";
    skin.imageStem = "keyboard";
    skin.size = kKeyboardPos.size();
    skin.face = keyboardFace;
    skin.colourMask = true;
    auto& el = skin.elements;
    for (const KeyPlace& k : kKeys) {
        Element key{.name = std::string(k.name),
                    .kind = "BUTTON,",
                    .rect = keyCell(k),
                    .look = Look::KeyCap};
        key.hiddenAtRun = contains(kHiddenKeys, k.name);
        el.push_back(key);
    }
    int i = 0;
    for (std::string_view name : kAbsentKeys)
        el.push_back(Element{.name = std::string(name),
                             .kind = "BUTTON,",
                             .rect = {kOriginX + 2 + 10 * i++, kStripTop + 5, 6, 6}});
    // Status lamps over F9..F12, in the program's order.
    i = 0;
    for (std::string_view name : device::tables::kIndicatorNames)
        el.push_back(Element{.name = std::string(name),
                             .kind = "BUTTON,",
                             .rect = {kOriginX + 55 * kQuarter + 18 * i++, kStripTop + 5, 12, 6},
                             .look = Look::Lamp,
                             .hiddenAtRun = true});
    return skin;
}

}  // namespace skingen
