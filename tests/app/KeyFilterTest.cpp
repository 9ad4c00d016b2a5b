// The program-wide key filter the macro recorder listens to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "FakeSystem.h"
#include "app/KeyFilter.h"
#include "platform/linux/ScanCodes.h"

namespace {

struct Keys : ::testing::Test {
    Keys() : application(argc, argv) {}
    // Sends a key as X11 would: the key code is the native scan code.
    bool Send(QWidget& target, QEvent::Type type, uint32_t x11Code, Qt::Key key,
              const QString& text) {
        QKeyEvent event(type, key, Qt::NoModifier, x11Code, 0, 0, text);
        QApplication::sendEvent(&target, &event);
        return event.isAccepted();
    }
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application;
};

TEST_F(Keys, RecorderHearsScanCodesOnlyWhileTheHookIsOn) {
    QLineEdit edit;
    testing_support::FakeSystem system;
    system.keys = platform::HookKeyFromX11;  // the X server's key codes, as sent here
    app::KeyFilter filter{system};
    std::vector<app::HookEvent> heard;
    bool swallow = true;
    filter.SetRecorder([&](const app::HookEvent& e) {
        heard.push_back(e);
        return swallow;
    });

    Send(edit, QEvent::KeyPress, 38, Qt::Key_A, "a");  // hook off: the edit types it
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(edit.text(), "a");

    filter.SetKeyboardHook(true);
    filter.SetKeyboardHook(true);  // once is enough
    Send(edit, QEvent::KeyPress, 38, Qt::Key_A, "a");
    Send(edit, QEvent::KeyRelease, 38, Qt::Key_A, "a");
    Send(edit, QEvent::KeyPress, 105, Qt::Key_Control, "");  // right Ctrl: extended
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].scanCode, 0x1Eu);
    EXPECT_EQ(heard[0].flags, 0u);
    EXPECT_EQ(heard[1].flags, app::kHookReleased);
    EXPECT_EQ(heard[2].scanCode, 0x1Du);
    EXPECT_EQ(heard[2].flags & 0x01u, 0x01u);
    EXPECT_EQ(edit.text(), "a");  // the recorder took the keys

    swallow = false;
    Send(edit, QEvent::KeyPress, 56, Qt::Key_B, "b");
    EXPECT_EQ(edit.text(), "ab");

    filter.SetKeyboardHook(false);
    heard.clear();
    Send(edit, QEvent::KeyPress, 38, Qt::Key_A, "a");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
