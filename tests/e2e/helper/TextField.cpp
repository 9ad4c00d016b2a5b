// A separate X program with a text field for the end-to-end tests: one top-level window that
// takes the keyboard focus when clicked. It prints its window id on the first line, then every
// character typed into it as it arrives (Return as a new line). It ends when its input closes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 320, 80,
                                              1, BlackPixel(display, 0), WhitePixel(display, 0));
    XStoreName(display, window, "m412 text field");
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, window, &hints);
    XSelectInput(display, window, KeyPressMask | ButtonPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("%lu\n", window);
    std::fflush(stdout);

    pollfd fds[2] = {{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0},
                     {.fd = STDIN_FILENO, .events = POLLIN, .revents = 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ButtonPress) {
                XSetInputFocus(display, window, RevertToParent, event.xbutton.time);
            } else if (event.type == KeyPress) {
                char text[16];
                KeySym sym = 0;
                const int n = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
                for (int i = 0; i < n; ++i) std::putchar(text[i] == '\r' ? '\n' : text[i]);
                std::fflush(stdout);
            }
        }
        if (poll(fds, 2, 200) < 0) break;
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
