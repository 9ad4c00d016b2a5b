// Recording a macro from a real X11 keyboard: keys pressed through XTest travel the X server,
// Qt's xcb platform and the program's key filter into the macro window's event list with the
// scan codes the keyboard would send.
// gtest before Xlib, whose None and Bool macros clash with names in gtest.
// clang-format off
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <filesystem>

#include "app/KeyFilter.h"
#include "keys/KeyNames.h"
#include "macro/MacroEvent.h"
#include "macro/MacroStore.h"
#include "platform/linux/LinuxSystem.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "ui/macro/MacroWindow.h"
#include "RealTime.h"
#include "util/Files.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

// Qt's xcb platform loads the keymap through libxkbcommon-x11, which hands strndup() X atom
// names that are not terminated within the length it gives; AddressSanitizer's strndup check
// reads on to the terminator and reports it. Only this test binary starts the xcb platform (for
// every test in it).
extern "C" const char* __asan_default_options() {
    return "intercept_strndup=0";
}

namespace {

namespace fs = std::filesystem;

using testing_support::WaitFor;

TEST(RecordingX11, KeysPressedOnTheDisplayAreRecordedWithTheirScanCodes) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
    qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) GTEST_SKIP() << "cannot open the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        GTEST_SKIP() << "the display has no XTEST";
    }

    const std::string config = (fs::temp_directory_path() / "m412-recording-x11/").string();
    fs::remove_all(config);
    fs::create_directories(config);
    {
        macro::MacroStore store(config);
        (void)store.LoadMacroStore(macro::StoreList::Keep);
        macro::KeyRecord alpha = macro::DefaultKeyRecord();
        alpha.setName(u"Alpha");
        (void)store.AppendMacroRecord(u"Alpha", alpha);
        ASSERT_TRUE(store.SaveMacroStore());
    }
    macro::MacroStore store(config);
    skin::SkinContext context;
    keys::KeyNames names;
    // The program's own X connection, which hears the held key, is asked for detectable
    // auto-repeat as in the program.
    platform::LinuxSystem system(platform::LinuxSystemOptions{.desktopRepeat = std::nullopt});
    app::KeyFilter filter{system};
    ui::TFormSetup window({.skins = context,
                           .skinFolder = util::GetProgramFolder() + "skins/",
                           .store = store,
                           .keyNames = names,
                           .texts = [](int id) { return QString::number(id); },
                           .setKeyboardHook = [&filter](bool on) { filter.SetKeyboardHook(on); }});
    filter.SetRecorder([&window](const app::HookEvent& key) { return window.KeyCallback(key); });
    macro::KeyRecord opened = macro::DefaultKeyRecord();
    opened.setName(u"Alpha");
    ASSERT_TRUE(
        window.OpenMacroWindow("skin_macro_manager.ini", macro::EditorUse::Manager, opened));
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return window.isActiveWindow(); }))
        << "the window never got the focus";
    skintest::SkinDriver driver(*window.Skin());
    ASSERT_TRUE(driver.Click("BUTTON_Start_Record"));
    ASSERT_TRUE(window.Recording());

    // A, Right Ctrl, keypad Enter: a plain key and two that need the extended flag.
    const struct {
        unsigned keycode;
        uint16_t press;
    } keys[] = {{38, 0x04}, {105, 0xE4}, {104, 0x58}};
    const auto keysSeen = [&window] {
        size_t seen = 0;
        for (const macro::EventItem& item : window.Events()) seen += item.kind != 2;
        return seen;
    };
    // Each press and release is seen before the next is sent, so every gap on the server's
    // clock is real, also on a busy machine.
    size_t sent = 0;
    for (const auto& k : keys) {
        for (const bool down : {true, false}) {
            QThread::msleep(30);
            XTestFakeKeyEvent(display, k.keycode, down ? True : False, 0);
            XFlush(display);
            ++sent;
            ASSERT_TRUE(WaitFor([&] { return keysSeen() >= sent; })) << "key event " << sent;
        }
    }
    // B held for 1.2 s with the server's auto-repeat on (250 ms, then 30 a second): one press,
    // one release, however many repeats the server made in between.
    XAutoRepeatOn(display);
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, 250, 33);
    XTestFakeKeyEvent(display, 56, True, 0);
    XFlush(display);
    const QElapsedTimer held = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    while (held.elapsed() < 1200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    XTestFakeKeyEvent(display, 56, False, 0);
    XFlush(display);
    ASSERT_TRUE(WaitFor([&] { return keysSeen() >= 8; })) << "B never came back up";
    QThread::msleep(100);  // anything late from the repeat would come now
    QCoreApplication::processEvents();

    ASSERT_TRUE(driver.Click("BUTTON_Start_Record"));
    std::vector<uint16_t> words;
    for (const macro::EventItem& item : window.Events())
        if (item.kind != 2) words.push_back(item.word);
    EXPECT_EQ(words,
              (std::vector<uint16_t>{0x04, 0x4004, 0xE4, 0x40E4, 0x58, 0x4058, 0x05, 0x4005}));
    // The gaps between the keys were measured on the X server's clock.
    size_t delays = 0;
    for (const macro::EventItem& item : window.Events()) delays += item.kind == 2;
    EXPECT_EQ(delays, 7u);
    (void)window.Close();
    XCloseDisplay(display);
    fs::remove_all(config);
}

}  // namespace
