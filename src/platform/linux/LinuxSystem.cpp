/*
 * Answers key, mouse button, lock lamp and key repeat queries from the X server, translating
 * between Windows-style codes and X's own. Each query is a fresh request on the one display
 * connection, with no state cached here. Reading or changing the repeat and the lamps also needs
 * the XKB extension, which the constructor checks once. Repeat changes go through setRepeatRate(),
 * which sets X first and then, if asked, passes the pair on to the desktop's settings.
 */
#include "platform/linux/LinuxSystem.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/linux/ScanCodes.h"
#include "platform/linux/X11AutoRepeat.h"

namespace platform {
namespace {

// Windows virtual-key code -> the X keysyms that stand for it (the key is down when any of
// them is). Zero ends a row early.
struct KeyRow {
    int vk;
    std::array<KeySym, 3> syms;
};

// Searched by KeySymsFor() after the letter, digit and function key ranges. Shift, Control and Alt
// have a row for either side and one for each side alone.
constexpr KeyRow kFixedKeys[] = {
    {0x08, {XK_BackSpace}},
    {0x09, {XK_Tab, XK_ISO_Left_Tab}},
    {0x0D, {XK_Return, XK_KP_Enter}},
    {vk::Shift, {XK_Shift_L, XK_Shift_R}},
    {vk::Control, {XK_Control_L, XK_Control_R}},
    {vk::Menu, {XK_Alt_L, XK_Alt_R, XK_ISO_Level3_Shift}},
    {vk::Capital, {XK_Caps_Lock}},
    {vk::Escape, {XK_Escape}},
    {vk::Space, {XK_space}},
    {0x21, {XK_Prior}},
    {0x22, {XK_Next}},
    {0x23, {XK_End}},
    {0x24, {XK_Home}},
    {0x25, {XK_Left}},
    {0x26, {XK_Up}},
    {0x27, {XK_Right}},
    {0x28, {XK_Down}},
    {0x2D, {XK_Insert}},
    {0x2E, {XK_Delete}},
    {0x5B, {XK_Super_L}},
    {0x5C, {XK_Super_R}},
    {vk::NumLock, {XK_Num_Lock}},
    {vk::Scroll, {XK_Scroll_Lock}},
    {vk::LShift, {XK_Shift_L}},
    {vk::RShift, {XK_Shift_R}},
    {vk::LControl, {XK_Control_L}},
    {vk::RControl, {XK_Control_R}},
    {vk::LMenu, {XK_Alt_L}},
    // The right Alt key is AltGr on many layouts.
    {vk::RMenu, {XK_Alt_R, XK_ISO_Level3_Shift}},
};

// Letters, digits and function keys are consecutive in both code sets, so an offset is enough: 'C'
// gives XK_a + 2, which is XK_c, and 0x74 gives XK_F1 + 4, which is XK_F5. An unknown code gives
// all zeros.
std::array<KeySym, 3> KeySymsFor(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return {KeySym{XK_a} + KeySym(virtualKey - 'A')};
    if (virtualKey >= '0' && virtualKey <= '9') return {KeySym{XK_0} + KeySym(virtualKey - '0')};
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return {KeySym{XK_F1} + KeySym(virtualKey - 0x70)};
    for (const KeyRow& row : kFixedKeys)
        if (row.vk == virtualKey) return row.syms;
    return {};
}

}  // namespace

LinuxSystem::LinuxSystem(LinuxSystemOptions options) : display_(XOpenDisplay(nullptr)) {
    if (options.desktopRepeat)
        desktopRepeat_ = std::make_unique<DesktopRepeat>(std::move(*options.desktopRepeat));
    if (display_ == nullptr) return;
    // major and minor go in as the version this program was built with and come back as the
    // server's.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    xkb_ = XkbQueryExtension(display_, &opcode, &event, &error, &major, &minor) != False;
}

LinuxSystem::~LinuxSystem() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool LinuxSystem::isKeyDown(int virtualKey) const {
    if (display_ == nullptr) return false;

    if (virtualKey == vk::LButton || virtualKey == vk::RButton || virtualKey == vk::MButton) {
        // The server has already applied the pointer button mapping to this mask, so Button1
        // is the logical left (primary) button, also when the buttons are swapped for the
        // left hand.
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        // False means that the pointer is on another screen than the root window asked about; the
        // button then reads as up.
        if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x,
                           &y, &mask))
            return false;
        const unsigned int bit = virtualKey == vk::LButton   ? Button1Mask
                                 : virtualKey == vk::MButton ? Button2Mask
                                                             : Button3Mask;
        return (mask & bit) != 0;
    }

    const std::array<KeySym, 3> syms = KeySymsFor(virtualKey);
    if (syms[0] == 0) return false;
    // The server fills in 256 bits, one per keycode.
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    for (const KeySym sym : syms) {
        if (sym == 0) break;
        const KeyCode code = XKeysymToKeycode(display_, sym);
        // Keycode 38 is bit 6 of byte 4. Code 0 means that no key in the current layout produces
        // the keysym.
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) return true;
    }
    return false;
}

// Bit 0 is Caps Lock, bit 1 Num Lock and bit 2 Scroll Lock, in the order of kNames. The server's
// own indicator numbers can differ, so each lamp is looked up by name.
uint32_t LinuxSystem::lockStates() const {
    if (display_ == nullptr || !xkb_) return 0;
    unsigned int lit = 0;
    if (XkbGetIndicatorState(display_, XkbUseCoreKbd, &lit) != Success) return 0;

    static constexpr const char* kNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    uint32_t states = 0;
    for (uint32_t i = 0; i < 3; ++i) {
        // True asks for an existing atom only: a name the server has not heard of cannot belong to
        // an indicator, and it is skipped without creating one.
        const Atom name = XInternAtom(display_, kNames[i], True);
        int index = -1;
        if (name == None ||
            !XkbGetNamedIndicator(display_, name, &index, nullptr, nullptr, nullptr))
            continue;
        if (index >= 0 && index < 32 && (lit & (1u << index)) != 0) states |= 1u << i;
    }
    return states;
}

bool LinuxSystem::repeatRate(unsigned& delayMs, unsigned& intervalMs) const {
    return display_ != nullptr && xkb_ &&
           XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delayMs, &intervalMs) != False;
}

void LinuxSystem::setRepeatRate(unsigned delayMs, unsigned intervalMs, bool persist) {
    if (display_ == nullptr || !xkb_) return;
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
    // Without the flush the request could wait in Xlib's buffer, as the path without persist makes
    // no further call here.
    XFlush(display_);
    // The desktop gets the pair as the server now has it (it may round), both values at once so
    // they never disagree there.
    if (!persist || desktopRepeat_ == nullptr || !repeatRate(delayMs, intervalMs)) return;
    desktopRepeat_->write(static_cast<int>(delayMs), static_cast<int>(intervalMs));
}

int LinuxSystem::keyboardDelay() const {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    if (!repeatRate(delayMs, intervalMs)) return -1;
    // The nearest of the four steps.
    const int step = (static_cast<int>(delayMs) - 250 + 125) / 250;
    // Adding 125 rounds to the nearest step: 660 ms gives 535 / 250 = 2, the 750 ms step. Delays
    // beyond the range are held at 0 or 3.
    return step < 0 ? 0 : step > 3 ? 3 : step;
}

int LinuxSystem::keyboardSpeed() const {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    if (!repeatRate(delayMs, intervalMs)) return -1;
    // Takes the speed from 0 to 31 whose interval is closest to the server's. The strict
    // comparison keeps the lower speed on a tie.
    int best = 0;
    for (int s = 1; s <= 31; ++s) {
        const auto distance = [&](int speed) {
            return std::abs(RepeatIntervalMs(speed) - static_cast<int>(intervalMs));
        };
        if (distance(s) < distance(best)) best = s;
    }
    return best;
}

// X sets delay and interval in one request, so the current interval is read first and sent back
// unchanged. If it cannot be read, nothing is changed.
void LinuxSystem::setKeyboardDelay(int value, bool persist) {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    if (!repeatRate(delayMs, intervalMs)) return;
    setRepeatRate(static_cast<unsigned>(RepeatDelayMs(value)), intervalMs, persist);
}

void LinuxSystem::setKeyboardSpeed(int value, bool persist) {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    if (!repeatRate(delayMs, intervalMs)) return;
    setRepeatRate(delayMs, static_cast<unsigned>(RepeatIntervalMs(value)), persist);
}

HookKey LinuxSystem::hookKey(uint32_t nativeKeyCode) const {
    return HookKeyFromX11(nativeKeyCode);  // Qt's native scan code of an X key event
}

void LinuxSystem::askDetectableAutoRepeat() {
    AskForDetectableAutoRepeat();
}

}  // namespace platform
