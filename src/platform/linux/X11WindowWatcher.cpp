// Qt before Xlib, whose macros (None, Bool, Status...) break Qt's headers.
// clang-format off
#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
// clang-format on

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/linux/ProcessExecutable.h"
#include "platform/linux/WindowWatchers.h"

namespace platform {
namespace {

// Top-level windows followed at once. A desktop holds far fewer; past this, new windows go
// unnoticed until some are destroyed, rather than the memory growing without end.
constexpr std::size_t kMaxTracked = 4096;

// Xlib hands the protocol errors of every connection in the process to one handler. While we
// work on our connection, its errors are expected (a window can vanish before we ask about
// it) and dropped; errors of any other connection go on to the handler we replaced. Errors
// only arrive while Xlib reads our connection, which it does only inside these scopes.
class IgnoreErrors {
public:
    explicit IgnoreErrors(Display* display) {
        display_ = display;
        previous_ = XSetErrorHandler(&IgnoreErrors::handle);
    }
    ~IgnoreErrors() {
        XSetErrorHandler(previous_);
        display_ = nullptr;
    }
    IgnoreErrors(const IgnoreErrors&) = delete;
    IgnoreErrors& operator=(const IgnoreErrors&) = delete;

private:
    static int handle(Display* display, XErrorEvent* error) {
        if (display == display_ || previous_ == nullptr) return 0;
        return previous_(display, error);
    }

    static inline Display* display_ = nullptr;
    static inline XErrorHandler previous_ = nullptr;
};

class X11WindowWatcher final : public WindowWatcher {
public:
    explicit X11WindowWatcher(Display* display)
        : display_(display),
          root_(DefaultRootWindow(display)),
          netWmPid_(XInternAtom(display, "_NET_WM_PID", False)),
          wmCheck_(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)),
          notifier_(
              std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read)) {
        int event = 0, error = 0, major = 0, minor = 0;
        // Client ids with their pid came with version 1.2.
        xres_ = XResQueryExtension(display, &event, &error) &&
                XResQueryVersion(display, &major, &minor) &&
                (major > 1 || (major == 1 && minor >= 2));
        notifier_->setEnabled(false);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { drain(); });
    }
    ~X11WindowWatcher() override {
        alive_.reset();
        notifier_.reset();  // before its socket closes
        const IgnoreErrors ignore(display_);
        XCloseDisplay(display_);
    }
    X11WindowWatcher(const X11WindowWatcher&) = delete;
    X11WindowWatcher& operator=(const X11WindowWatcher&) = delete;

    void SetActive(bool on) override {
        if (on == active_) return;
        active_ = on;
        ++session_;
        const IgnoreErrors ignore(display_);
        if (on) {
            XSelectInput(display_, root_, SubstructureNotifyMask);
            // A round trip, so windows made once this returns are seen for certain.
            XSync(display_, False);
            notifier_->setEnabled(true);
            // Events read with the round trip's answer wait in Xlib's queue, where the socket
            // no longer shows them.
            if (QLength(display_) > 0)
                QMetaObject::invokeMethod(
                    notifier_.get(), [this] { drain(); }, Qt::QueuedConnection);
            return;
        }
        notifier_->setEnabled(false);
        XSelectInput(display_, root_, NoEventMask);
        for (const auto& entry : windows_) XSelectInput(display_, entry.first, NoEventMask);
        windows_.clear();
        // Whatever the server sent before it heard the above is dropped, unread.
        XSync(display_, True);
    }
    [[nodiscard]] bool Active() const override { return active_; }

private:
    struct Tracked {
        bool mapped = false;
        bool done = false;  // reported, or known never to be
    };

    void drain() {
        if (!active_) return;
        std::vector<WindowCreated> found;
        {
            const IgnoreErrors ignore(display_);
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                handle(event, found);
            }
        }
        const std::weak_ptr<bool> alive = alive_;
        const uint64_t session = session_;
        for (const WindowCreated& created : found) {
            // The callback may stop or destroy this watcher.
            if (alive.expired() || session_ != session) return;
            if (auto callback = onCreated) callback(created);
        }
    }

    void handle(const XEvent& event, std::vector<WindowCreated>& found) {
        switch (event.type) {
            case CreateNotify: {
                const XCreateWindowEvent& created = event.xcreatewindow;
                // Override-redirect windows are menus, tooltips and the like, never a
                // program's main window.
                if (created.parent != root_ || created.override_redirect) return;
                if (windows_.size() >= kMaxTracked) return;
                // On the window itself: its map still reaches us after a window manager moved
                // it into a frame, and so does a _NET_WM_PID set later.
                XSelectInput(display_, created.window, PropertyChangeMask | StructureNotifyMask);
                Tracked& tracked = windows_[created.window];
                tracked = {};  // ids are reused: a new window starts afresh
                // A window manager may have framed and shown it before we asked for its
                // events; a map made after the question comes as an event, then ignored.
                if (shownAlready(created.window)) resolve(created.window, tracked, found);
                return;
            }
            case MapNotify: {
                const XMapEvent& map = event.xmap;
                const auto it = windows_.find(map.window);
                if (it == windows_.end() || it->second.done) return;
                if (map.override_redirect)
                    finish(map.window, it->second);
                else
                    resolve(map.window, it->second, found);
                return;
            }
            case PropertyNotify: {
                const XPropertyEvent& property = event.xproperty;
                if (property.atom != netWmPid_ || property.state != PropertyNewValue) return;
                const auto it = windows_.find(property.window);
                if (it != windows_.end() && it->second.mapped && !it->second.done)
                    resolve(property.window, it->second, found);
                return;
            }
            case DestroyNotify:
                windows_.erase(event.xdestroywindow.window);
                return;
            default:
                return;
        }
    }

    // The window is shown: report it once its process is known. The window manager's own
    // windows (the frame around every program's window, shown right after it) are left out:
    // they would look like that program giving way to another one.
    void resolve(Window window, Tracked& tracked, std::vector<WindowCreated>& found) {
        tracked.mapped = true;
        const uint32_t pid = pidOf(window);
        if (pid == 0) return;  // perhaps _NET_WM_PID comes later
        finish(window, tracked);
        if (pid == windowManagerPid()) return;
        std::u16string exe = ProcessExecutable(pid);
        if (!exe.empty())
            found.push_back({.pid = pid, .executable = std::move(exe), .window = window});
    }

    // Mapped, whether or not its frame is shown yet; false for a window gone already.
    bool shownAlready(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) != 0 &&
               attributes.map_state != IsUnmapped;
    }

    // Nothing more to learn from the window but its end, which frees its entry.
    void finish(Window window, Tracked& tracked) {
        tracked.done = true;
        XSelectInput(display_, window, StructureNotifyMask);
    }

    // The pid the program put on the window, else the one the server knows; 0 for neither.
    uint32_t pidOf(Window window) {
        const unsigned long pid = longProperty(window, netWmPid_, XA_CARDINAL);
        if (pid != 0 && pid <= 0x7FFFFFFF) return static_cast<uint32_t>(pid);
        return serverPid(window);
    }

    // Asked each time, not kept: a window manager can be replaced at any moment. Its check
    // window names itself too; one that does not is left over from a manager that ended (its
    // id may belong to another program's window by now).
    uint32_t windowManagerPid() {
        const Window check = longProperty(root_, wmCheck_, XA_WINDOW);
        if (check == 0 || longProperty(check, wmCheck_, XA_WINDOW) != check) return 0;
        return pidOf(check);
    }

    // A property holding one 32-bit value of `type`; 0 when it is missing or different.
    unsigned long longProperty(Window window, Atom property, Atom type) {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, property, 0, 1, False, type, &actualType, &format,
                               &count, &after, &data) != Success)
            return 0;
        unsigned long value = 0;  // format 32 comes as longs
        if (data != nullptr && actualType == type && format == 32 && count == 1)
            std::memcpy(&value, data, sizeof value);
        if (data != nullptr) XFree(data);
        return value;
    }

    // The pid of the client that made the window, as the server knows it (local clients only).
    uint32_t serverPid(Window window) {
        if (!xres_) return 0;
        XResClientIdSpec query{.client = window, .mask = XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        if (XResQueryClientIds(display_, 1, &query, &count, &values) != Success) return 0;
        pid_t pid = -1;
        for (long i = 0; i < count && pid <= 0; ++i)
            if ((values[i].spec.mask & XRES_CLIENT_ID_PID_MASK) != 0)
                pid = XResGetClientPid(&values[i]);
        XResClientIdsDestroy(count, values);
        return pid > 0 ? static_cast<uint32_t>(pid) : 0;
    }

    Display* display_;
    Window root_;
    Atom netWmPid_;
    Atom wmCheck_;
    bool xres_ = false;
    bool active_ = false;
    uint64_t session_ = 0;  // counts SetActive changes, so a stop ends a round of reports
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unordered_map<Window, Tracked> windows_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<WindowWatcher> MakeX11WindowWatcher() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    return std::make_unique<X11WindowWatcher>(display);
}

}  // namespace platform
