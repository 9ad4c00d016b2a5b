#include "platform/linux/X11Desktop.h"

// Qt before Xlib, whose macros (None, Bool, Status...) break Qt's headers.
// clang-format off
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Receivers reload a changed keymap asynchronously; shorter waits lose or swap characters.
constexpr auto kKeymapSettle = std::chrono::milliseconds(20);
// Characters mapped onto spare key codes at once.
constexpr std::size_t kBatch = 18;

constexpr KeySym kUnicodeKeysyms = 0x1000000;

bool IsLatin1Printable(unsigned long c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
}

KeySym KeysymFor(char32_t c) {
    return IsLatin1Printable(c) ? KeySym{c} : kUnicodeKeysyms | c;
}

// A Latin-1 character may stand on a key under its Unicode keysym too; compare them as one.
KeySym Normalized(KeySym sym) {
    if (sym > kUnicodeKeysyms && IsLatin1Printable(sym - kUnicodeKeysyms))
        return sym - kUnicodeKeysyms;
    return sym;
}

// The keysyms to type for `text`: a surrogate pair is one character, a lone half is none;
// CR, LF and CR LF are one Return each, a tab is Tab, other control characters are dropped.
std::vector<KeySym> Strokes(const std::u16string& text) {
    std::vector<KeySym> strokes;
    strokes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool next = i + 1 < text.size();
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (!next || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) continue;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && next && text[i + 1] == u'\n') ++i;
            strokes.push_back(XK_Return);
        } else if (c == u'\t') {
            strokes.push_back(XK_Tab);
        } else if (c >= 0x20 && (c < 0x7F || c >= 0xA0)) {
            strokes.push_back(KeysymFor(c));
        }
    }
    return strokes;
}

struct Key {
    KeyCode code = 0;
    bool shift = false;
};

// The keyboard as it stands now, read fresh from the server each time: Xlib's cached copy
// goes stale as soon as anyone (we included) changes the mapping.
struct Layout {
    std::map<KeySym, Key> keys;  // what each key gives in the current group, unshifted first
    std::vector<KeyCode> spare;  // codes with no symbols and no modifier, ascending
    KeyCode shift = 0;

    bool load(Display* display) {
        XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask,
                                   XkbUseCoreKbd);
        if (xkb == nullptr) return false;
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        // Caps Lock and the like stay in force while we type; a held Shift is not ours to use.
        const unsigned int locked = state.locked_mods & ~ShiftMask;

        const auto scan = [&](bool shifted) {
            const unsigned int mods =
                XkbBuildCoreState(locked | (shifted ? ShiftMask : 0), state.group);
            for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
                if (XkbKeyNumSyms(xkb, code) == 0) {
                    const bool modifier = xkb->map->modmap != nullptr && xkb->map->modmap[code];
                    if (!shifted && !modifier) spare.push_back(static_cast<KeyCode>(code));
                    continue;
                }
                unsigned int consumed = 0;
                KeySym sym = NoSymbol;
                if (XkbTranslateKeyCode(xkb, static_cast<KeyCode>(code), mods, &consumed, &sym) &&
                    sym != NoSymbol)
                    keys.emplace(Normalized(sym), Key{static_cast<KeyCode>(code), shifted});
            }
        };
        scan(false);
        for (const KeySym sym : {KeySym{XK_Shift_L}, KeySym{XK_Shift_R}}) {
            const auto found = keys.find(sym);
            if (found != keys.end()) {
                shift = found->second.code;
                break;
            }
        }
        if (shift != 0) scan(true);
        XkbFreeKeyboard(xkb, 0, True);
        return true;
    }
};

// Gives `syms[i]` to `codes[i]` on every level, one request per run of neighbouring codes so
// receivers see few keymap changes.
void MapKeys(Display* display, const std::vector<KeyCode>& codes, const std::vector<KeySym>& syms) {
    for (std::size_t first = 0; first < codes.size();) {
        std::size_t end = first + 1;
        while (end < codes.size() && codes[end] == codes[end - 1] + 1) ++end;
        std::vector<KeySym> list;
        for (std::size_t i = first; i < end; ++i) list.insert(list.end(), 2, syms[i]);
        XChangeKeyboardMapping(display, codes[first], 2, list.data(),
                               static_cast<int>(end - first));
        first = end;
    }
}

void Tap(Display* display, const Key& key, KeyCode shift) {
    if (key.shift) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, False, CurrentTime);
    if (key.shift) XTestFakeKeyEvent(display, shift, False, CurrentTime);
}

void Settle(Display* display) {
    XSync(display, False);
    std::this_thread::sleep_for(kKeymapSettle);
}

// Turns X protocol errors on our requests into a failed result instead of Xlib's default,
// which ends the process (a window that vanished while we type must not take us with it).
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display) {
        errors_ = 0;
        previous_ = XSetErrorHandler(&ErrorTrap::count);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    [[nodiscard]] bool failed() {
        XSync(display_, False);
        return errors_ != 0;
    }

private:
    static int count(Display*, XErrorEvent*) {
        ++errors_;
        return 0;
    }

    static inline int errors_ = 0;
    Display* display_;
    XErrorHandler previous_;
};

bool StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace

X11Desktop::~X11Desktop() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool X11Desktop::connect() {
    if (display_ != nullptr) return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    int event = 0, error = 0, major = 0, minor = 0, opcode = 0;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor) ||
        !XkbQueryExtension(display, &opcode, &event, &error, &xkbMajor, &xkbMinor)) {
        XCloseDisplay(display);
        return false;
    }
    display_ = display;
    return true;
}

bool X11Desktop::typeText(const std::u16string& text) {
    if (!connect()) return false;
    ErrorTrap trap(display_);

    // With no focus the server drops keys. Focus "pointer root" (1) is no window to ask
    // anything about, but keys then go to the window under the pointer, which is fine.
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == None) return false;

    Layout layout;
    if (!layout.load(display_)) return false;

    const std::vector<KeySym> strokes = Strokes(text);
    const auto onLayout = [&](KeySym sym) { return layout.keys.find(sym) != layout.keys.end(); };
    const std::size_t room = std::min(kBatch, layout.spare.size());
    std::size_t mapped = 0;  // spare codes that need clearing at the end
    bool complete = true;

    for (std::size_t i = 0; i < strokes.size();) {
        if (onLayout(strokes[i])) {
            Tap(display_, layout.keys[strokes[i]], layout.shift);
            ++i;
            continue;
        }
        if (room == 0) {
            complete = false;
            ++i;
            continue;
        }
        // The longest stretch from here whose missing characters fit on the spare codes.
        std::vector<KeySym> batch;
        std::size_t end = i;
        for (; end < strokes.size(); ++end) {
            if (onLayout(strokes[end]) ||
                std::find(batch.begin(), batch.end(), strokes[end]) != batch.end())
                continue;
            if (batch.size() == room) break;
            batch.push_back(strokes[end]);
        }
        const std::vector<KeyCode> codes(layout.spare.begin(),
                                         layout.spare.begin() + static_cast<long>(batch.size()));
        MapKeys(display_, codes, batch);
        mapped = std::max(mapped, codes.size());
        Settle(display_);
        for (; i < end; ++i) {
            const auto spot = std::find(batch.begin(), batch.end(), strokes[i]);
            const Key key = spot == batch.end()
                                ? layout.keys[strokes[i]]
                                : Key{codes[static_cast<std::size_t>(spot - batch.begin())], false};
            Tap(display_, key, layout.shift);
        }
        Settle(display_);
    }

    if (mapped != 0) {
        const std::vector<KeyCode> codes(layout.spare.begin(),
                                         layout.spare.begin() + static_cast<long>(mapped));
        MapKeys(display_, codes, std::vector<KeySym>(mapped, NoSymbol));
    }
    return !trap.failed() && complete;
}

bool X11Desktop::open(const std::u16string& pathOrUrl) {
    const QString text = QString::fromStdU16String(pathOrUrl);
    if (text.isEmpty()) return false;

    const QFileInfo file(text);
    if (file.exists()) {
        // Always the absolute path: a bare name would be searched on PATH, and a name starting
        // with '-' would read as an option to xdg-open.
        const QString path = file.absoluteFilePath();
        // A file marked executable that the system cannot run (a document on a FAT or NTFS
        // volume, where every file looks executable) is opened like any document.
        if (file.isFile() && file.isExecutable() && StartDetached(path, {})) return true;
        return StartDetached(QStringLiteral("xdg-open"), {path});
    }
    // A web or other address: a scheme of two letters or more (one letter is a drive, which
    // has no meaning here).
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (kScheme.match(text).hasMatch()) return StartDetached(QStringLiteral("xdg-open"), {text});
    return false;
}

}  // namespace platform
