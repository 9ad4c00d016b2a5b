// gtest before Xlib, whose None and Bool macros clash with names in gtest.
// clang-format off
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/X11Desktop.h"
// clang-format on

namespace {

namespace fs = std::filesystem;

// A window of our own that has the focus, reading what arrives as text the way a UTF-8
// client does.
class X11DesktopTest : public ::testing::Test {
protected:
    // A skip or failed assertion here still leads to TearDown, so the handles start out null and
    // are filled one by one.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
        const char* locale = std::setlocale(LC_CTYPE, nullptr);
        // Copied because a later setlocale call may overwrite the returned string.
        savedLocale_ = locale != nullptr ? locale : "C";
        // The locale has to be in place before XOpenIM, which binds the input method to the
        // current one.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr || !XSupportsLocale())
            GTEST_SKIP() << "no UTF-8 locale for Xlib";
        XSetLocaleModifiers("@im=none");
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) GTEST_SKIP() << "cannot open the X display";

        window_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
        // Selected before mapping; otherwise MapNotify could be missed and the loop below would
        // wait forever.
        XSelectInput(display_, window_, KeyPressMask | StructureNotifyMask);
        XMapWindow(display_, window_);
        XEvent event;
        do XNextEvent(display_, &event);
        while (event.type != MapNotify);
        // Only a viewable window can take the focus, hence after MapNotify; earlier the server
        // would answer with an error.
        focus(window_);

        im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
        ASSERT_NE(im_, nullptr);
        ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                        window_, XNFocusWindow, window_, nullptr);
        ASSERT_NE(ic_, nullptr);
    }
    // Released in reverse: the input context before its input method, and both before the display
    // connection they belong to.
    void TearDown() override {
        if (ic_ != nullptr) XDestroyIC(ic_);
        if (im_ != nullptr) XCloseIM(im_);
        if (display_ != nullptr) {
            XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
        std::setlocale(LC_CTYPE, savedLocale_.c_str());
    }

    void focus(Window window) {
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        // Waits until the server has handled the request, so keys sent over another connection
        // afterwards find the new focus.
        XSync(display_, False);
    }

    std::vector<KeySym> keymap() {
        int first = 0, last = 0, width = 0;
        XDisplayKeycodes(display_, &first, &last);
        KeySym* syms =
            XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &width);
        // The server returns width symbols for each key code, so codes 8 to 255 with a width of 7
        // give 248 * 7 = 1736 entries.
        std::vector<KeySym> all(syms, syms + (last - first + 1) * width);
        XFree(syms);
        return all;
    }

    // Types on another thread while this one reads the key presses as they come, as a live
    // receiver would (reading them after the keymap is restored would look them up wrongly).
    std::string typeAndRead(const std::u16string& text, bool* typed) {
        std::atomic<bool> done = false;
        std::thread typer([&] {
            platform::X11Desktop desktop;
            *typed = desktop.typeText(text);
            // Set after the result is written, and the caller looks at the result only after the
            // join.
            done = true;
        });
        std::string received;
        for (bool last = false; !last;) {
            // The flag is read before the queue is emptied. Once it is true, all keys have been
            // sent, and XSync brings the remaining events in for one last pass. Read after
            // emptying, keys that arrived in between would be lost.
            last = done;
            if (last) XSync(display_, False);
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                // Xlib caches the keymap. Typing characters off the layout changes it on the
                // server, and without this refresh the following key presses would be looked up in
                // the old one.
                if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
                if (event.type != KeyPress) continue;
                char buffer[64];
                KeySym sym = NoSymbol;
                Status status = 0;
                const int n =
                    Xutf8LookupString(ic_, &event.xkey, buffer, sizeof buffer, &sym, &status);
                // With other statuses the buffer holds no text, for example when only a key symbol
                // was found.
                if (status == XLookupChars || status == XLookupBoth) received.append(buffer, n);
            }
            if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        typer.join();
        return received;
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    XIM im_ = nullptr;
    XIC ic_ = nullptr;
    std::string savedLocale_;
};

TEST_F(X11DesktopTest, TypesTextInOrderAndRestoresTheKeymap) {
    // In the control character case, 0x01 and 0x7F vanish and the tab stays. CR LF, CR and LF each
    // arrive as one carriage return, which is what the Return key yields.
    const struct {
        const char* name;
        std::u16string text;
        std::string expected;
        bool capsLock;
    } cases[] = {
        {"layout keys, shifted and not", u"Hello, World! ~(a_b)+{1}", "Hello, World! ~(a_b)+{1}",
         false},
        {"caps lock on", u"aB1!", "aB1!", true},
        {"off the layout", u"café 中文 😀 €x", "café 中文 😀 €x", false},
        // More different characters than one batch of spare keys, mixed with layout keys and
        // repeats, so batches change mid-text.
        {"several batches",
         u"的一是不了a人我在有他这为之大来以个中上们b到说国和地也子时道出而要于就下得可c的一z",
         "的一是不了a人我在有他这为之大来以个中上们b到说国和地也子时道出而要于就下得可c的一z",
         false},
        {"control characters",
         u"a\x01"
         u"b\tc\r\nd\re\nf\x7f"
         u"g",
         "ab\tc\rd\re\rfg", false},
        {"lone surrogate halves",
         std::u16string(u"x") + char16_t(0xD83D) + u"y" + char16_t(0xDE00) + u"z", "xyz", false},
    };
    // Taken once and compared after each case, so a key left remapped by any of them shows.
    const std::vector<KeySym> before = keymap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.capsLock) {
            // The lock is state of the server's keyboard, so it also affects keys sent from the
            // typing thread. XSync makes sure it holds before that thread starts.
            XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, LockMask);
            XSync(display_, False);
        }
        bool typed = false;
        const std::string received = typeAndRead(c.text, &typed);
        if (c.capsLock) {
            XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, 0);
            XSync(display_, False);
        }
        EXPECT_TRUE(typed);
        EXPECT_EQ(received, c.expected);
        EXPECT_EQ(keymap(), before);
    }
}

TEST_F(X11DesktopTest, NothingToTypeInto) {
    // With the focus on None the server discards key events, and typeText must report failure.
    focus(None);
    platform::X11Desktop desktop;
    EXPECT_FALSE(desktop.typeText(u"a"));
}

TEST(X11DesktopNoDisplay, TypingFails) {
    const char* display = std::getenv("DISPLAY");
    // A copy, since the pointer from getenv may not outlive the unsetenv below.
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    platform::X11Desktop desktop;
    const bool typed = desktop.typeText(u"a");
    // Restored before the check, so later tests find their display again.
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(typed);
}

TEST(X11DesktopOpen, StartsAnExecutableDirectlyWithoutArguments) {
    const fs::path dir = fs::path(testing::TempDir()) / "x11desktop-open";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Spaces and shell syntax in the name: a shell in between would run something else.
    const fs::path program = dir / "run me; echo $(id) 'x'";
    const fs::path marker = dir / "ran";
    {
        // The inner block closes the file before it is started: Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream script(program);
        // The script writes its argument count to a temporary name and then renames it, so once
        // the marker exists its content is complete.
        script << "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/ran.tmp\"\n"
                  "mv \"$(dirname \"$0\")/ran.tmp\" \"$(dirname \"$0\")/ran\"\n";
    }
    fs::permissions(program, fs::perms::owner_all);

    platform::X11Desktop desktop;
    ASSERT_TRUE(desktop.open(program.u16string()));
    // Polls for up to 500 * 10 ms, five seconds. If the marker never comes, the string stays empty
    // and the comparison with 0 fails.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream ran(marker);
    std::string arguments;
    ran >> arguments;
    EXPECT_EQ(arguments, "0");
    fs::remove_all(dir);
}

TEST(X11DesktopOpen, RefusesNothingAndMissingFiles) {
    platform::X11Desktop desktop;
    for (const std::u16string text : {u"", u"/no/such/program", u"no-such-file.txt", u"--version",
                                      u"C:\\Windows\\notepad.exe"}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_FALSE(desktop.open(text));
    }
}

}  // namespace
