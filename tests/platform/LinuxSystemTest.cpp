// gtest before Xlib, whose None and Bool macros clash with names in gtest.
// clang-format off
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/LinuxSystem.h"
// clang-format on

namespace {

// XTest is loaded at run time when the library is there: the program itself does not need it.
using FakeKeyFn = int (*)(Display*, unsigned int, int, unsigned long);
using FakeButtonFn = int (*)(Display*, unsigned int, int, unsigned long);

// Holds a connection of the test's own, used to change the X server's state, while LinuxSystem is
// asked what it sees. Tests are skipped when there is no display, and those that press keys also
// when XTest cannot be loaded.
class LinuxSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) GTEST_SKIP() << "cannot open the X display";
    }
    // Also runs after a skip in SetUp, hence the checks for null.
    void TearDown() override {
        // The display first: closing it calls back into XTest.
        if (display_ != nullptr) XCloseDisplay(display_);
        if (xtest_ != nullptr) dlclose(xtest_);
    }

    bool loadXTest() {
        // The handle goes into the member at once, so TearDown closes the library even when one of
        // the functions is not found.
        xtest_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (xtest_ == nullptr) return false;
        fakeKey_ = reinterpret_cast<FakeKeyFn>(dlsym(xtest_, "XTestFakeKeyEvent"));
        fakeButton_ = reinterpret_cast<FakeButtonFn>(dlsym(xtest_, "XTestFakeButtonEvent"));
        return fakeKey_ != nullptr && fakeButton_ != nullptr;
    }
    // Takes a key symbol and presses the key that carries it in the current layout. XSync returns
    // only when the server has handled the event; LinuxSystem is not given this connection, so
    // without the wait it could be asked too early.
    void key(KeySym sym, bool down) {
        fakeKey_(display_, XKeysymToKeycode(display_, sym), down ? True : False, 0);
        XSync(display_, False);
    }
    void button(unsigned int number, bool down) {
        fakeButton_(display_, number, down ? True : False, 0);
        XSync(display_, False);
    }
    // The first mask names the locks to change and the second their new state, so locks outside
    // `mods` stay as they are.
    void lock(unsigned int mods, bool on) {
        XkbLockModifiers(display_, XkbUseCoreKbd, mods, on ? mods : 0);
        XSync(display_, False);
    }

    Display* display_ = nullptr;
    void* xtest_ = nullptr;
    FakeKeyFn fakeKey_ = nullptr;
    FakeButtonFn fakeButton_ = nullptr;
};

TEST_F(LinuxSystemTest, LockLamps) {
    const platform::LinuxSystem system;
    ASSERT_TRUE(system.hasDisplay());
    // Which modifier stands for Num Lock depends on the keyboard map; 0 means that it has none,
    // and that part is then left out.
    const unsigned int numLock = XkbKeysymToModifiers(display_, XK_Num_Lock);

    // Starts from a known state, since the server may have had either lock on.
    lock(LockMask | numLock, false);
    EXPECT_EQ(system.lockStates() & 3u, 0u);
    lock(LockMask, true);
    // Bit 0 is Caps Lock and bit 1 is Num Lock; the mask of 3 ignores any other lamp.
    EXPECT_EQ(system.lockStates() & 3u, 1u);
    if (numLock != 0) {
        lock(numLock, true);
        // Caps Lock is still on from the step before, so both bits are set: 1 + 2 = 3.
        EXPECT_EQ(system.lockStates() & 3u, 3u);
    }
    lock(LockMask | numLock, false);
    EXPECT_EQ(system.lockStates() & 3u, 0u);
}

TEST_F(LinuxSystemTest, KeysAndButtons) {
    if (!loadXTest()) GTEST_SKIP() << "libXtst is not available to press keys";
    const platform::LinuxSystem system;
    ASSERT_TRUE(system.hasDisplay());

    // The right Shift key appears twice: it must read as down both under the general Shift code
    // and under its own, while the left Shift stays up.
    const struct {
        KeySym sym;
        int vk;     // reads as down while the key is held
        int other;  // a related key that must stay up (0: none)
    } cases[] = {
        {XK_a, 'A', 'B'},
        {XK_5, '5', '6'},
        {XK_F5, 0x74, 0x75},
        {XK_Return, 0x0D, 0},
        {XK_Left, 0x25, 0x27},
        {XK_Escape, platform::vk::Escape, 0},
        {XK_Shift_R, platform::vk::Shift, platform::vk::LShift},
        {XK_Shift_R, platform::vk::RShift, platform::vk::RControl},
        {XK_Control_L, platform::vk::Control, platform::vk::RControl},
        {XK_Alt_L, platform::vk::Menu, platform::vk::RMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk 0x" << std::hex << c.vk);
        // Checked before the press as well, so a key left down by an earlier case cannot pass for
        // this one.
        EXPECT_FALSE(system.isKeyDown(c.vk));
        key(c.sym, true);
        EXPECT_TRUE(system.isKeyDown(c.vk));
        if (c.other != 0) {
            EXPECT_FALSE(system.isKeyDown(c.other));
        }
        key(c.sym, false);
        EXPECT_FALSE(system.isKeyDown(c.vk));
    }
    EXPECT_FALSE(system.isKeyDown(0x07));  // no such key

    // X numbers the left button 1 and the right one 3; 2 is the middle button.
    button(1, true);
    EXPECT_TRUE(system.isKeyDown(platform::vk::LButton));
    EXPECT_FALSE(system.isKeyDown(platform::vk::RButton));
    button(1, false);
    button(3, true);
    EXPECT_TRUE(system.isKeyDown(platform::vk::RButton));
    EXPECT_FALSE(system.isKeyDown(platform::vk::LButton));
    button(3, false);
    EXPECT_FALSE(system.isKeyDown(platform::vk::RButton));

    // Buttons swapped for the left hand: the physical right button is the logical left one.
    unsigned char map[32] = {};
    const int count = XGetPointerMapping(display_, map, sizeof map);
    // The swap below exchanges entries 0 and 2, so at least three buttons are needed.
    ASSERT_GE(count, 3);
    unsigned char swapped[32];
    std::copy(map, map + count, swapped);
    std::swap(swapped[0], swapped[2]);
    // The server refuses a new mapping while an affected button is held, so the releases above
    // have to come first. With the usual map 1, 2, 3 the swapped one is 3, 2, 1, and pressing
    // physical button 3 counts as button 1.
    ASSERT_EQ(XSetPointerMapping(display_, swapped, count), MappingSuccess);
    button(3, true);
    // Both answers are taken while the button is down and judged only after the user's mapping is
    // back.
    const bool left = system.isKeyDown(platform::vk::LButton);
    const bool right = system.isKeyDown(platform::vk::RButton);
    button(3, false);
    static_cast<void>(XSetPointerMapping(display_, map, count));
    XSync(display_, False);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
}

// Kept for later sessions: the desktop gets the pair the server has after the change, both
// values together; a change for the session only writes nothing there.
TEST_F(LinuxSystemTest, RepeatKeptOnTheDesktopIsThePairInEffect) {
    // Declared before the system, whose callback refers to it, so that it is destroyed later.
    std::vector<std::string> written;
    platform::LinuxSystem system(
        {.desktopRepeat = platform::DesktopRepeatEnvironment{
             .currentDesktop = "GNOME",
             .configHome = "/nonexistent",
             .run =
                 [&](const platform::Command& command, auto) {
                     // Leaves out the schema check, whose first argument is "list-keys". For a set
                     // command, argument 2 is the key and argument 3 the value, which gives text
                     // such as "delay=750".
                     if (command.arguments[0] == "set")
                         written.push_back(command.arguments[2] + "=" + command.arguments[3]);
                     return platform::CommandResult{
                         .outcome = platform::CommandResult::Outcome::Succeeded, .why = {}};
                 },
             .log = [](const std::string&) {},
         }});
    ASSERT_TRUE(system.hasDisplay());
    // The repeat rate belongs to the server, not to this connection, so it is read before any
    // change and put back at the end.
    unsigned oldDelay = 0, oldInterval = 0;
    ASSERT_TRUE(XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &oldDelay, &oldInterval));

    // Speed 0 is an interval of 400 ms. With false it takes effect on the server, but the desktop
    // is told nothing.
    system.setKeyboardSpeed(0, false);
    EXPECT_TRUE(written.empty());
    // Delay 2 is 750 ms. The interval of 400 written along with it comes from the session-only
    // change above, which shows that the pair is what the server has now and not what was last
    // kept.
    system.setKeyboardDelay(2, true);
    EXPECT_EQ(written,
              (std::vector<std::string>{"delay=750", "repeat-interval=400", "repeat=true"}));
    written.clear();
    // Speed 31 is an interval of 33 ms; the delay of 750 set before is written again with it.
    system.setKeyboardSpeed(31, true);
    EXPECT_EQ(written,
              (std::vector<std::string>{"delay=750", "repeat-interval=33", "repeat=true"}));
    // Both levels must come back unchanged from the milliseconds the server holds.
    EXPECT_EQ(system.keyboardDelay(), 2);
    EXPECT_EQ(system.keyboardSpeed(), 31);

    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, oldDelay, oldInterval);
    XSync(display_, False);
}

}  // namespace
