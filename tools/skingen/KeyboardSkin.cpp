// The keyboard picture: a US full-size board with its macro keys, seen from above, each key an
// element at its real place and width. It lies over the keyboard pages at kKeyboardPos.
#include <QPainterPath>
#include <algorithm>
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
    std::string_view legend;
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
    {"KEY_WIN_LOCK", "W#", 71, 0},
    {"KEY_KEY_LOCK", "K#", 75, 0},
    {"KEY_SCROLL_FUNC", "", 79, 0},
    {"KEY_PREV_TRACK", "", 84, 0},
    {"KEY_PLAY_PAUSE", "", 88, 0},
    {"KEY_NEXT_TRACK", "", 92, 0},
    {"KEY_MUTE", "MUTE", 96, 0},
    // F-key row.
    {"KEY_ESC", "ESC", 10, 1},
    {"KEY_F1", "F1", 18, 1},
    {"KEY_F2", "F2", 22, 1},
    {"KEY_F3", "F3", 26, 1},
    {"KEY_F4", "F4", 30, 1},
    {"KEY_F5", "F5", 36, 1},
    {"KEY_F6", "F6", 40, 1},
    {"KEY_F7", "F7", 44, 1},
    {"KEY_F8", "F8", 48, 1},
    {"KEY_F9", "F9", 54, 1},
    {"KEY_F10", "F10", 58, 1},
    {"KEY_F11", "F11", 62, 1},
    {"KEY_F12", "F12", 66, 1},
    {"KEY_PRINTSCREEN", "PRT", 71, 1},
    {"KEY_SCROLLLOCK", "SCR", 75, 1},
    {"KEY_PAUSEBREAK", "PAUS", 79, 1},
    // Digit row.
    {"KEY_G1", "G1", 0, 2},
    {"KEY_G6", "G6", 4, 2},
    {"KEY_GRAVE_ACCENT", "`", 10, 2},
    {"KEY_1", "1", 14, 2},
    {"KEY_2", "2", 18, 2},
    {"KEY_3", "3", 22, 2},
    {"KEY_4", "4", 26, 2},
    {"KEY_5", "5", 30, 2},
    {"KEY_6", "6", 34, 2},
    {"KEY_7", "7", 38, 2},
    {"KEY_8", "8", 42, 2},
    {"KEY_9", "9", 46, 2},
    {"KEY_0", "0", 50, 2},
    {"KEY_DASH", "-", 54, 2},
    {"KEY_EQU", "=", 58, 2},
    {"KEY_BACKSPACE", "BACK", 62, 2, 8},
    {"KEY_INSERT", "INS", 71, 2},
    {"KEY_HOME", "HOME", 75, 2},
    {"KEY_PAGEUP", "PGUP", 79, 2},
    {"KEY_NUMLOCK", "NUM", 84, 2},
    {"KEY_NDIV", "/", 88, 2},
    {"KEY_NMUL", "*", 92, 2},
    {"KEY_NSUB", "-", 96, 2},
    // Upper letter row.
    {"KEY_G2", "G2", 0, 3},
    {"KEY_G7", "G7", 4, 3},
    {"KEY_TAB", "TAB", 10, 3, 6},
    {"KEY_Q", "Q", 16, 3},
    {"KEY_W", "W", 20, 3},
    {"KEY_E", "E", 24, 3},
    {"KEY_R", "R", 28, 3},
    {"KEY_T", "T", 32, 3},
    {"KEY_Y", "Y", 36, 3},
    {"KEY_U", "U", 40, 3},
    {"KEY_I", "I", 44, 3},
    {"KEY_O", "O", 48, 3},
    {"KEY_P", "P", 52, 3},
    {"KEY_LBRACKETS", "[", 56, 3},
    {"KEY_RBRACKETS", "]", 60, 3},
    {"KEY_BACK_OBLIQUELINE", "\\", 64, 3, 6},
    {"KEY_DELETE", "DEL", 71, 3},
    {"KEY_END", "END", 75, 3},
    {"KEY_PAGEDOWN", "PGDN", 79, 3},
    {"KEY_N7", "7", 84, 3},
    {"KEY_N8", "8", 88, 3},
    {"KEY_N9", "9", 92, 3},
    {"KEY_NADD", "+", 96, 3, 4, 2},
    // Home row; Enter is two elements, the program joins them.
    {"KEY_G3", "G3", 0, 4},
    {"KEY_G8", "G8", 4, 4},
    {"KEY_CAPSLOCK", "CAPS", 10, 4, 7},
    {"KEY_A", "A", 17, 4},
    {"KEY_S", "S", 21, 4},
    {"KEY_D", "D", 25, 4},
    {"KEY_F", "F", 29, 4},
    {"KEY_G", "G", 33, 4},
    {"KEY_H", "H", 37, 4},
    {"KEY_J", "J", 41, 4},
    {"KEY_K", "K", 45, 4},
    {"KEY_L", "L", 49, 4},
    {"KEY_SEMICOLON", ";", 53, 4},
    {"KEY_QUOTATION_MARK", "'", 57, 4},
    {"KEY_ENTER", "ENTER", 61, 4, 5},
    {"KEY_ENTER_EXT", "", 66, 4},
    {"KEY_N4", "4", 84, 4},
    {"KEY_N5", "5", 88, 4},
    {"KEY_N6", "6", 92, 4},
    // Lower letter row.
    {"KEY_G4", "G4", 0, 5},
    {"KEY_G9", "G9", 4, 5},
    {"KEY_LSHIFT", "SHIFT", 10, 5, 9},
    {"KEY_Z", "Z", 19, 5},
    {"KEY_X", "X", 23, 5},
    {"KEY_C", "C", 27, 5},
    {"KEY_V", "V", 31, 5},
    {"KEY_B", "B", 35, 5},
    {"KEY_N", "N", 39, 5},
    {"KEY_M", "M", 43, 5},
    {"KEY_COMMA", ",", 47, 5},
    {"KEY_DOT", ".", 51, 5},
    {"KEY_OBLIQUELINE", "/", 55, 5},
    {"KEY_RSHIFT", "SHIFT", 59, 5, 11},
    {"KEY_UP", "^", 75, 5},
    {"KEY_N1", "1", 84, 5},
    {"KEY_N2", "2", 88, 5},
    {"KEY_N3", "3", 92, 5},
    {"KEY_NENTER", "ENT", 96, 5, 4, 2},
    // Bottom row.
    {"KEY_G5", "G5", 0, 6},
    {"KEY_G10", "G10", 4, 6},
    {"KEY_LCTRL", "CTRL", 10, 6, 5},
    {"KEY_LWIN", "WIN", 15, 6, 5},
    {"KEY_LALT", "ALT", 20, 6, 5},
    {"KEY_SPACE", "", 25, 6, 25},
    {"KEY_RALT", "ALT", 50, 6},
    {"KEY_FN", "FN", 54, 6},
    {"KEY_APP", "MENU", 58, 6},
    {"KEY_RWIN", "WIN", 62, 6},
    {"KEY_RCTRL", "CTRL", 66, 6},
    {"KEY_LEFT", "<", 71, 6},
    {"KEY_DOWN", "v", 75, 6},
    {"KEY_RIGHT", ">", 79, 6},
    {"KEY_N0", "0", 84, 6, 8},
    {"KEY_NDOT", ".", 92, 6},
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

// The status lamps sit in the top strip over F9..F12, each after a letter saying what it
// shows, in the program's order: Win lock, Num Lock, Caps Lock, Scroll Lock, backlight.
constexpr std::string_view kLampLabels[] = {"W", "1", "A", "S", "*"};
static_assert(std::size(kLampLabels) == device::tables::kIndicatorNames.size());
constexpr int kLampPitch = 22;

QRect lampLabel(int i) {
    return {kOriginX + 52 * kQuarter + i * kLampPitch, kStripTop + 1, 6, 14};
}

QRect lampRect(int i) {
    return {lampLabel(i).right() + 2, kStripTop + 5, 10, 6};
}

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
    for (int i = 0; i < static_cast<int>(std::size(kLampLabels)); ++i)
        drawLegend(p, lampLabel(i), kLampLabels[i], QColor(0x6a, 0x6b, 0x73));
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
        key.legend = std::string(k.legend);
        el.push_back(key);
    }
    // Enter's cap spans the second rectangle the program links to it (as on an ISO Enter,
    // whose two rectangles differ); that one draws nothing of its own.
    auto named = [&](std::string_view name) -> Element& {
        return *std::find_if(el.begin(), el.end(),
                             [&](const Element& e) { return e.name == name; });
    };
    Element& enter = named("KEY_ENTER");
    Element& second = named("KEY_ENTER_EXT");
    enter.art = enter.rect.united(second.rect);
    second.look = Look::Plain;

    int i = 0;
    for (std::string_view name : kAbsentKeys)
        el.push_back(Element{.name = std::string(name),
                             .kind = "BUTTON,",
                             .rect = {kOriginX + 2 + 10 * i++, kStripTop + 5, 6, 6}});
    i = 0;
    for (std::string_view name : device::tables::kIndicatorNames)
        el.push_back(Element{.name = std::string(name),
                             .kind = "BUTTON,",
                             .rect = lampRect(i++),
                             .look = Look::Lamp,
                             .hiddenAtRun = true});
    return skin;
}

}  // namespace skingen
