// The tray icon on a real X display: a program started before the desktop's tray (as at login)
// shows its icon once a tray comes up. trayer is the XEmbed tray here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QThread>
#include <cstdlib>
#include <functional>

#include "RealTime.h"
#include "app/Tray.h"
#include "util/Files.h"

namespace {

using testing_support::WaitFor;

TEST(TrayX11, TheIconJoinsATrayThatComesUpLater) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is not set (run under Xvfb)";
    const QString trayer = QStandardPaths::findExecutable("trayer");
    ASSERT_FALSE(trayer.isEmpty()) << "trayer is missing (scripts/deps.sh installs it)";
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");  // the XEmbed tray, not a desktop's D-Bus one
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application(argc, argv);
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "a tray is running already";

    app::Tray tray(QString::fromStdString(util::GetProgramFolder()));
    ASSERT_TRUE(tray.HasIcon());
    tray.SetHint("M412");
    tray.AttachMenu(true);
    tray.ShowPlugged(true);
    tray.SetVisible(true);
    EXPECT_TRUE(tray.WaitingForTray());

    QProcess panel;
    panel.start(trayer, {"--edge", "top", "--widthtype", "pixel", "--width", "200", "--heighttype",
                         "pixel", "--height", "32"});
    ASSERT_TRUE(panel.waitForStarted(5000));
    const bool shown = WaitFor(
        [&tray] {
            return !tray.WaitingForTray() && tray.Icon().isVisible() &&
                   tray.Icon().geometry().isValid();
        },
        3 * app::Tray::kHostPollMs + 5000);
    EXPECT_TRUE(shown) << "the icon did not reach the tray: waiting " << tray.WaitingForTray()
                       << ", visible " << tray.Icon().isVisible() << ", geometry "
                       << tray.Icon().geometry().width() << ", tray "
                       << QSystemTrayIcon::isSystemTrayAvailable();
    EXPECT_EQ(tray.Icon().toolTip(), "M412");
    EXPECT_EQ(tray.Icon().contextMenu(), &tray.Menu());

    // The state it shows follows on the new icon.
    tray.ShowPlugged(false);
    EXPECT_TRUE(tray.ShowsUnplugged());
    panel.terminate();
    panel.waitForFinished(3000);
}

}  // namespace
