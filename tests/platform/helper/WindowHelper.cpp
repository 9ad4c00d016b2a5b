// A separate X client for the window watcher's tests: it makes windows as told, one command a
// line on standard input, and answers each with the new window's id once the server has done
// it. It ends when its input closes.
//
//   map          a top-level window, shown, without _NET_WM_PID
//   map pid N    the same with _NET_WM_PID N
//   override     an override-redirect window (a menu or tooltip), shown
//   hidden       a top-level window that is never shown
//   remap ID     hides window ID and shows it again
//   shown        like map, answered only once the window is shown (framed first where a
//                window manager runs)
//   wm           waits up to five seconds for a window manager to frame windows; its check
//                window, or 0
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

Window Make(Display* display, bool overrideRedirect) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = overrideRedirect ? True : False;
    return XCreateWindow(display, DefaultRootWindow(display), 0, 0, 64, 48, 0, CopyFromParent,
                         InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
}

// The window a window manager names on the root window once it runs, or 0.
Window WindowManagerCheck(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && type == XA_WINDOW && count == 1)
        std::memcpy(&window, data, sizeof window);
    if (data != nullptr) XFree(data);
    return window;
}

// Waits until a window manager runs and frames windows: a starting one names itself before
// it handles requests to show windows, and drops the early ones.
Window WaitForWindowManager(Display* display) {
    const Window probe = Make(display, false);
    XSelectInput(display, probe, StructureNotifyMask);
    Window check = 0;
    bool framed = false;
    for (int attempt = 0; attempt < 100 && !framed; ++attempt) {
        check = WindowManagerCheck(display);
        if (check != 0) XMapWindow(display, probe);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XEvent event;
        while (XCheckTypedWindowEvent(display, probe, ReparentNotify, &event))
            framed = framed || event.xreparent.parent != DefaultRootWindow(display);
    }
    XDestroyWindow(display, probe);
    return framed ? check : 0;
}

// Maps a new window and waits up to five seconds until the server has shown it.
Window MapAndWait(Display* display) {
    const Window window = Make(display, false);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    for (int attempt = 0; attempt < 100; ++attempt) {
        XSync(display, False);
        if (XCheckTypedWindowEvent(display, window, MapNotify, &event)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return window;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);

    char line[128];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        Window window = 0;
        unsigned long value = 0;
        if (std::sscanf(line, "map pid %lu", &value) == 1) {
            window = Make(display, false);
            XChangeProperty(display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&value), 1);
            XMapWindow(display, window);
        } else if (std::strcmp(line, "map\n") == 0) {
            window = Make(display, false);
            XMapWindow(display, window);
        } else if (std::strcmp(line, "shown\n") == 0) {
            window = MapAndWait(display);
        } else if (std::strcmp(line, "override\n") == 0) {
            window = Make(display, true);
            XMapWindow(display, window);
        } else if (std::strcmp(line, "hidden\n") == 0) {
            window = Make(display, false);
        } else if (std::sscanf(line, "remap %lu", &value) == 1) {
            window = value;
            XUnmapWindow(display, window);
            XMapWindow(display, window);
        } else if (std::strcmp(line, "wm\n") == 0) {
            window = WaitForWindowManager(display);
        } else {
            return 3;
        }
        XSync(display, False);
        std::printf("%lu\n", window);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
