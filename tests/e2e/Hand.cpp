// gtest and Qt before Xlib, whose None and Bool macros clash with names in them.
// clang-format off
#include "Hand.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "SkinIni.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

namespace e2e {

namespace {

// This sleeps the calling thread, which is the journey's, so the program's event loop keeps
// running and can take in the input just sent.
void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Cuts a caption down to what a journey writes: "&Open\tCtrl+O" loses the shortcut after the tab,
// then the '&', and becomes "Open". With no tab, indexOf gives -1 and the whole caption is kept.
QString Plain(QString caption) {
    caption = caption.left(caption.indexOf('\t') < 0 ? caption.size() : caption.indexOf('\t'));
    return caption.remove('&').trimmed();
}

// Where a skin element's view lies: its top-level X window and the view's place in it.
struct ViewPlace {
    // 0 means that no view or widget was found; callers test it before they use the other fields.
    unsigned long window = 0;
    QPoint origin;
    bool active = false;  // its window is the active one (a skin takes clicks only then)
};

}  // namespace

// Call this from a thread other than the user-interface one: there the queued work could not run
// while the caller blocks, and the wait would end in false.
bool OnUi(std::function<void()> work, int ms) {
    // Shared by the caller and the queued lambda, because after a timeout the lambda can still be
    // in the event queue when the caller has returned.
    struct Call {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false, abandoned = false;
        std::function<void()> work;
    };
    auto call = std::make_shared<Call>();
    call->work = std::move(work);
    QMetaObject::invokeMethod(
        qApp,
        [call] {
            // The lock is held while `work` runs. A caller whose time runs out meanwhile must get
            // the mutex back first and then finds `done` set, so it returns true, though later
            // than `ms`. That is what lets `work` refer to the caller's locals, as Read() does.
            std::lock_guard lock(call->mutex);
            if (call->abandoned) return;
            call->work();
            call->done = true;
            call->cv.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(call->mutex);
    if (call->cv.wait_for(lock, std::chrono::milliseconds(ms), [&call] { return call->done; }))
        return true;
    // Set under the mutex and before `work` has begun, so a lambda that is reached later returns
    // without touching the caller's variables.
    call->abandoned = true;
    return false;
}

Hand::Hand(std::string skinFolder, std::string shotFolder)
    : display_(XOpenDisplay(nullptr)),
      skinFolder_(std::move(skinFolder)),
      shotFolder_(std::move(shotFolder)) {
    int event = 0, error = 0, major = 0, minor = 0;
    // The null test comes first, so the extension is queried only on an open display. The input
    // methods use display_ without a check, hence usable() has to be asked before them.
    usable_ = display_ != nullptr && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

Hand::~Hand() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

void Hand::MoveTo(QPoint screen) {
    // Screen -1 means the one the pointer is on, and the last 0 asks for no delay. Xlib buffers
    // requests, so without the flush the motion could stay unsent during the pause.
    XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), 0);
    XFlush(display_);
    Pause(40);
}

void Hand::Click(QPoint screen, unsigned button) {
    MoveTo(screen);  // no motion at all when the pointer is there already, as with a user
    XTestFakeButtonEvent(display_, button, True, 0);
    XFlush(display_);
    // Press and release are sent 40 ms apart, and the 120 ms after the release give the program
    // time to react before the next input.
    Pause(40);
    XTestFakeButtonEvent(display_, button, False, 0);
    XFlush(display_);
    Pause(120);
}

void Hand::Key(unsigned keycode, bool down) {
    XTestFakeKeyEvent(display_, keycode, down ? True : False, 0);
    XFlush(display_);
    Pause(30);
}

void Hand::Tap(unsigned keycode) {
    Key(keycode, true);
    Key(keycode, false);
}

unsigned Hand::Code(unsigned long keysym) const {
    // Gives 0 when no key of the current layout carries the keysym; Type() relies on that.
    return XKeysymToKeycode(display_, keysym);
}

void Hand::Type(const std::string& text) {
    const unsigned shift = Code(XK_Shift_L);
    for (const char c : text) {
        const auto sym = static_cast<KeySym>(static_cast<unsigned char>(c));  // Latin-1 keysyms
        const unsigned code = Code(sym);
        if (code == 0) {
            ADD_FAILURE() << "no key types '" << c << "' on this display";
            // The failure is noted but does not stop the loop, so the rest of the text is still
            // typed.
            continue;
        }
        // Looks up what the key gives without modifiers (group 0, level 0). For 'A' that is 'a',
        // which differs, so Shift is held around the tap; for 'a' it is equal and no Shift is
        // sent.
        const bool shifted = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), 0, 0) != sym;
        if (shifted) Key(shift, true);
        Tap(code);
        if (shifted) Key(shift, false);
    }
}

void Hand::WithCtrl(const std::function<void()>& work) {
    const unsigned ctrl = Code(XK_Control_L);
    Key(ctrl, true);
    work();
    Key(ctrl, false);
}

QPoint Hand::ToScreen(unsigned long window, QPoint inWindow) const {
    int x = 0, y = 0;
    Window child = 0;
    // Window ids hold for the whole X server, so an id from Qt's connection, or from another
    // program, works on this one. The server answers with the window's place at this moment, which
    // is why points are worked out afresh and not kept.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), inWindow.x(), inWindow.y(),
                          &x, &y, &child);
    return {x, y};
}

// Joins three sources: the element's rectangle from the skin file, the place of its view from the
// user-interface thread, and the window's place on the screen from X.
std::optional<QPoint> Hand::Element(const std::string& ini, const std::string& element, double fx,
                                    double fy, bool* active) {
    const std::optional<QRect> rect = SkinElementRect(skinFolder_, ini, element);
    if (!rect) {
        ADD_FAILURE() << "no element " << element << " in " << skinFolder_ << ini;
        return std::nullopt;
    }
    const std::optional<ViewPlace> place = Read<ViewPlace>([&element]() -> ViewPlace {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* front = QApplication::activeWindow();
        skin::SkinView* chosen = nullptr;
        int rank = -1;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* view = qobject_cast<skin::SkinView*>(widget);
            if (view == nullptr || !view->isVisible() || view->skin() == nullptr ||
                view->skin()->FindButton(element) == nullptr)
                continue;
            // Modal window 2, active window 1, others 0. Only a higher rank replaces the choice,
            // so among equals the first view met stays.
            const int r = view->window() == modal ? 2 : view->window() == front ? 1 : 0;
            if (r > rank) {
                rank = r;
                chosen = view;
            }
        }
        if (chosen == nullptr) return {};
        return {.window = chosen->window()->winId(),
                .origin = chosen->mapTo(chosen->window(), QPoint(0, 0)),
                .active = chosen->window()->isActiveWindow()};
    });
    // No answer in time and no shown view both end here without a noted failure, because
    // ClickElement() polls this and expects misses at first.
    if (!place || place->window == 0) return std::nullopt;
    if (active != nullptr) *active = place->active;
    // With left 10, width 40 and fx 0.5 this gives x = 10 + 20 = 30. An fx of 1 gives 50, one
    // pixel past the last column, 49.
    const QPoint inView(rect->left() + static_cast<int>(rect->width() * fx),
                        rect->top() + static_cast<int>(rect->height() * fy));
    return ToScreen(place->window, place->origin + inView);
}

bool Hand::ClickElement(const std::string& ini, const std::string& element, unsigned button,
                        double fx) {
    std::optional<QPoint> at;
    bool active = false;
    // Each look renews both `at` and `active`, so the click goes to where the element was last
    // seen, even if its window moved during the waits.
    const auto look = [&] {
        at = Element(ini, element, fx, 0.5, &active);
        return at.has_value();
    };
    if (!WaitHere(look, 5000)) {
        ADD_FAILURE() << "element " << element << " of " << ini
                      << " is not shown; screen: " << Screenshot("missing-" + element);
        return false;
    }
    // A window that has just come up may not be active yet, and a skin ignores clicks until it
    // is: wait for it, or click once for the window manager to activate it.
    const auto ready = [&] { return look() && active; };
    if (!WaitHere(ready, 1500) && at.has_value()) {
        Click(*at, button);
        (void)WaitHere(ready, 2000);
    }
    // The looks made while waiting for activation may have lost the element, and then there is no
    // point to click.
    if (!at.has_value()) return false;
    Click(*at, button);
    return true;
}

bool Hand::ChooseMenu(const QStringList& path) {
    // The menu clicked in the step before. It is only compared, never dereferenced, so it does no
    // harm if that menu has been deleted since.
    QMenu* previous = nullptr;
    for (const QString& caption : path) {
        struct Item {
            QMenu* menu = nullptr;
            unsigned long window = 0;
            QPoint centre;
            QStringList captions;
            bool found = false;
        };
        Item item;
        const bool open = WaitHere(
            [&] {
                item = Read<Item>([&caption, previous]() -> Item {
                           auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           // After a click the old menu can still be the active popup for a
                           // moment; taking it again would search the wrong level, so the poll
                           // goes on until another menu is in front.
                           if (menu == nullptr || menu == previous) return {};
                           Item found;
                           found.menu = menu;
                           found.window = menu->winId();
                           for (QAction* action : menu->actions()) {
                               if (action->isSeparator() || !action->isVisible()) continue;
                               found.captions << Plain(action->text());
                               // The first visible match wins. Only the menu's text goes through
                               // Plain(), so `path` must hold captions without '&' or shortcut.
                               if (!found.found && Plain(action->text()) == caption) {
                                   found.found = true;
                                   found.centre = menu->actionGeometry(action).center();
                               }
                           }
                           return found;
                       }).value_or(Item{});
                // An open menu ends the wait even if it lacks the caption, so a wrong caption
                // fails at once with the list of those present.
                return item.menu != nullptr;
            },
            3000);
        if (!open) {
            ADD_FAILURE() << "no menu opened for \"" << caption.toStdString()
                          << "\"; screen: " << Screenshot("menu");
            return false;
        }
        if (!item.found) {
            ADD_FAILURE() << "the menu has no \"" << caption.toStdString()
                          << "\", only: " << item.captions.join(" | ").toStdString();
            return false;
        }
        const QPoint at = ToScreen(item.window, item.centre);
        MoveTo(at);
        // Lets the menu take in the hover before the press.
        Pause(150);
        Click(at);
        previous = item.menu;
    }
    return true;
}

std::optional<QPoint> Hand::CentreOf(const std::function<QWidget*()>& widget) {
    // `widget` is called on the user-interface thread, so it may look through the program's
    // objects. Null, hidden and unanswered all come out as no point.
    const std::optional<ViewPlace> place = Read<ViewPlace>([&widget]() -> ViewPlace {
        QWidget* w = widget();
        if (w == nullptr || !w->isVisible()) return {};
        return {.window = w->window()->winId(),
                .origin = w->mapTo(w->window(), w->rect().center())};
    });
    if (!place || place->window == 0) return std::nullopt;
    return ToScreen(place->window, place->origin);
}

bool Hand::WaitFor(const std::function<bool()>& done, int ms, const std::string& what) {
    // Each poll waits up to 2 s for the user-interface thread, and no answer counts as not done.
    // With a stalled thread the whole wait can therefore overrun `ms` by about that much.
    const bool ok = WaitHere([&done] { return Read<bool>(done, 2000).value_or(false); }, ms);
    if (!ok) ADD_FAILURE() << "timed out waiting for " << what << "; screen: " << Screenshot(what);
    return ok;
}

void Hand::Rest(int ms) {
    Pause(ms);
}

bool Hand::WaitHere(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the clock, so it gets at least one look even with `ms` 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Pause(20);
    }
    return true;
}

std::string Hand::Screenshot(const std::string& name) {
    std::string file = shotFolder_ + std::to_string(++shots_) + "-";
    // Keeps '/' and the like out of the file name: as the first shot, "missing-Page Caption"
    // becomes "1-missing-Page-Caption.png". The cast is needed because isalnum is undefined for
    // negative char values.
    for (const char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    file += ".png";
    const bool saved =
        Read<bool>([&file] {
            QScreen* screen = QGuiApplication::primaryScreen();
            // Window 0 stands for the whole screen, so other programs' windows are in the picture
            // too.
            return screen != nullptr && screen->grabWindow(0).save(QString::fromStdString(file));
        }).value_or(false);
    return saved ? file : std::string("(not saved)");
}

}  // namespace e2e
