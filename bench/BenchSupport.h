#pragma once

#include <QApplication>
#include <string>

#include "device/Host.h"
#include "platform/System.h"
#include "platform/linux/ScanCodes.h"
#include "skin/DesktopProbe.h"
#include "skin/Skin.h"

// What the benchmarks hand the keyboard model in place of the application.
namespace bench {

// One offscreen widget application for the whole run (the waits need its event loop, the skins
// and windows its painting).
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_m412";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

// Moves onto the skin element, presses and releases, as the mouse would.
inline void Click(skin::TSkin& skin, const char* element) {
    const skin::TSkinButton* b = skin.FindButton(element);
    if (b == nullptr) return;
    const int x = (b->Rect.left + b->Rect.right) / 2;
    const int y = (b->Rect.top + b->Rect.bottom) / 2;
    skin.HandleMouse(x, y, false, true);
    skin.HandleMouse(x, y, true, true);
    skin.HandleMouse(x, y, false, true);
}

class BenchHost final : public device::Host {
public:
    [[nodiscard]] int deviceIndex(const device::TClassDevice*) const override { return 0; }
    [[nodiscard]] std::string configPath() const override { return folder; }
    std::string folder = "/nonexistent/";
    [[nodiscard]] std::u16string getText(int) const override { return {}; }
    [[nodiscard]] bool mainWindowVisible() const override { return true; }
    void postKeyAction(int) override {}
    void beginBusy() override {}
    void endBusy() override {}
    void pauseProgramWatch(bool) override {}
    [[nodiscard]] std::string chooseFirmwareFile(const std::string&) override { return {}; }
    [[nodiscard]] bool confirm(const std::u16string&, const std::string&) override { return true; }
    void showMessage(const std::u16string&, const std::string&) override {}
    void setFirmwareStatus(int) override {}
    void setFirmwareProgress(int, int) override {}
    void setFirmwareName(const std::u16string&) override {}
};

// Qt's answers about the desktop, except that every window counts as the one in front (the
// benchmarks' windows are never activated by a window manager).
class FrontProbe final : public skin::QtDesktopProbe {
public:
    [[nodiscard]] bool isForeground(const QWidget*) const override { return true; }
};

class BenchSystem final : public platform::System {
public:
    [[nodiscard]] bool isKeyDown(int) const override { return false; }
    [[nodiscard]] uint32_t lockStates() const override { return 0; }
    [[nodiscard]] int keyboardDelay() const override { return 1; }
    [[nodiscard]] int keyboardSpeed() const override { return 31; }
    void setKeyboardDelay(int, bool) override {}
    void setKeyboardSpeed(int, bool) override {}
    [[nodiscard]] platform::HookKey hookKey(uint32_t nativeKeyCode) const override {
        return platform::HookKeyFromX11(nativeKeyCode);
    }
    void askDetectableAutoRepeat() override {}
};

}  // namespace bench
