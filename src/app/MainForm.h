#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/DeviceTable.h"
#include "app/DialogWindows.h"
#include "app/KeyFilter.h"
#include "app/PageServices.h"
#include "app/ProgramWatch.h"
#include "app/UiLanguage.h"

namespace platform {
class Desktop;
class HidBus;
class Loop;
class System;
class Timer;
class WindowWatcher;
}  // namespace platform
namespace skin {
class SkinContext;
}
namespace macro {
class MacroStore;
}

namespace app {

class ControlPools;
class MainWindow;
class MessageWindow;
class Prompter;
class SingleInstance;
class Tray;
class LightSync;
class TFormUpdate;

// Messages to the main form, posted as events with the numbers and arguments other programs
// of this family use. The two instance messages come from SingleInstance; UM_SKINMOVED comes
// from the skin engine to the main window.
constexpr int UM_SELECTPROFILE = 0x400 + 112;
constexpr int UM_KEYACTION = 0x400 + 114;

class FormMessage final : public QEvent {
public:
    FormMessage(int message, uintptr_t wParam_, uintptr_t lParam_)
        : QEvent(static_cast<QEvent::Type>(message)), wParam(wParam_), lParam(lParam_) {}
    const uintptr_t wParam;
    const uintptr_t lParam;
};

// Everything the main form is given by the assembly (app/Assemble.h): the event loop, the
// buses, the desktop and where its files are.
struct FormEnv {
    platform::Loop& loop;
    platform::HidBus& bus;
    platform::System& system;
    skin::SkinContext& skins;
    platform::Desktop* desktop = nullptr;
    SingleInstance* instance = nullptr;  // null: no single-instance check (screenshots, tests)
    std::string dataFolder{};            // lang/, font/, the icons; ends in '/'
    std::string skinPath{};              // ends in '/'
    std::string configPath{};            // ends in '/'
    std::string systemLocale{};
    // Typing a key's text reaches X11 windows only (a Wayland session): the menu says so.
    bool x11OnlyTyping = false;
    std::string webSite = "www.vextrion.com";  // shown on "Web", opened by "Help" and "Web"
    CommandLine line{};
    // Makes the device objects into the table; by default one keyboard model. False fails
    // the start.
    std::function<bool(DeviceTable&, device::DeviceEnv, macro::MacroStore*)> createDevices{};
    // Makes what tells of new windows for per-program switching; none: no switching.
    std::function<std::unique_ptr<platform::WindowWatcher>()> makeWindowWatcher{};
};

// The main form: the program's spine and the controller of its main window. It owns the device
// table, the main window, the tray icon, the language and the other windows, runs the start-up,
// answers the messages of other instances and of the device layer, and ends the program in
// order. It is made in two steps: the constructor builds every window and asks nothing; Start
// runs the start-up with the prompter that was built over those windows. User-interface
// thread only.
class TForm1 final : public QObject, public DeviceTableWindow {
    Q_OBJECT
public:
    explicit TForm1(FormEnv env);
    ~TForm1() override;  // FormDestroy

    // ---- lifetime
    // The start-up: the single-instance check, the devices and the main window, asking the
    // user through `prompter` (which outlives the form). False when the program ends here
    // (ExitCode says how); FinishStartUp then does nothing.
    [[nodiscard]] bool Start(Prompter& prompter);
    [[nodiscard]] bool InitDone() const { return initDone_; }
    [[nodiscard]] bool Ready() const override { return ready_; }
    [[nodiscard]] bool terminating() const override { return ending_; }
    // What the process answers when it ends during start-up: 1 when it could not start.
    [[nodiscard]] int ExitCode() const { return exitCode_; }
    void FinishStartUp();
    // The user asks for the window (tray, a second start): shown and in front.
    void ShowMainWindow();
    void KeyboardsArrived(Reveal reveal) override;
    void hideMainWindow() override;
    void UpdateTrayState() override;
    void SetKeyboardHook(bool on) { keyFilter_.SetKeyboardHook(on); }
    void DeleteUserData();
    void ConfigClick();
    void ExitClick();
    void CheckUpdateClick();
    void TrayDoubleClick();
    // Every close of the main window: true when the program ends, false when the window only
    // goes to the tray.
    [[nodiscard]] bool FormClose();
    // The handle other parts put into messages they post to this form.
    [[nodiscard]] uintptr_t ApplicationHandle() const { return reinterpret_cast<uintptr_t>(this); }
    // The user's data (configuration folder) goes with the program's end (--uninstall).
    [[nodiscard]] bool WipesDataOnExit() const { return wipeDataOnExit_; }
    void WipeDataOnExit() { wipeDataOnExit_ = true; }

    // ---- language
    void ApplyTexts();
    void SetLanguage(int index);
    void InstallUiFont();
    [[nodiscard]] QString GetText(int id) const { return language_.GetText(id); }
    // Tells the user that the keyboard's node refuses them and what to do: install the udev
    // rule, or apply the one installed.
    void ShowAccessDenied(bool ruleInstalled);

    // ---- DeviceTableWindow; the captions, tabs and pages are the main window's
    void RefreshDeviceCaptions() override;
    void RebuildPageTabs() override;
    void RefreshProfileMenu() override;
    void ShowPage(int page) override;
    void restartLightSyncTimer() override;
    // The clock restart: SendClock on device `index` (-1: all), then the clock timer again
    // at its 10 s.
    void RestartClock(int index);
    // The "Light Sync" button: the dialog on the edit copy; on OK stored, saved and applied.
    void RunLightSyncDialog();
    void SetShellHookActive(bool on, ProgramWatch::Change change);
    [[nodiscard]] LightSync* LightSyncData() const { return lightSync_.get(); }
    [[nodiscard]] ProgramWatch& ProgramWatcher() const { return *programWatch_; }
    [[nodiscard]] bool LightSyncTimerRunning() const;
    [[nodiscard]] uint32_t LightSyncTimerInterval() const;
    [[nodiscard]] bool firmwareUpdateRunning() const override;
    void setProgramWatch(bool on) override {
        SetShellHookActive(on, ProgramWatch::Change::Remember);
    }
    void recountUpdates() override;
    void devicesPresentChanged() override;

    // ---- what the parts of the program reach through the form
    [[nodiscard]] const FormEnv& Env() const { return env_; }
    // Every question to the user; only after Start.
    [[nodiscard]] Prompter& prompter() const { return *prompter_; }
    [[nodiscard]] const std::string& ConfigPath() const { return env_.configPath; }
    [[nodiscard]] const std::string& SkinPath() const { return env_.skinPath; }
    [[nodiscard]] MainWindow& Window() const { return *window_; }
    [[nodiscard]] DeviceTable& Devices() { return table_; }
    [[nodiscard]] Tray& TrayIcon() const { return *tray_; }
    [[nodiscard]] UiLanguage& Language() { return language_; }
    [[nodiscard]] ControlPools& Pools() const { return *pools_; }
    [[nodiscard]] KeyFilter& Keys() { return keyFilter_; }
    [[nodiscard]] PageServices& Pages() { return pages_; }
    [[nodiscard]] macro::MacroStore* Macros() const { return macros_.get(); }
    [[nodiscard]] MessageWindow& FormHint() const { return *formHint_; }
    [[nodiscard]] ui::TFormEdit& FormEdit() const { return *formEdit_; }
    [[nodiscard]] ui::TFormSetup* FormSetup() const { return formSetup_; }
    [[nodiscard]] ui::TFormUpdate* FormUpdate() const { return formUpdate_; }
    // The windows the program's prompter opens.
    [[nodiscard]] DialogWindows Dialogs() const;

protected:
    bool event(QEvent* event) override;

private:
    bool StartUp();
    bool InitDevices();
    void Terminate(int exitCode = 0);
    void HandleMessage(int message, uintptr_t wParam, uintptr_t lParam);
    void KeyAction(uintptr_t wParam);
    void TimerLightSyncSetTickCount();
    // Shows the window (or keeps it as it is) and lets the keyboards' pages read them anew
    // (always with `reread`, else only when the window was hidden).
    struct ShowRequest {
        bool show = true;
        bool reread = false;
    };
    void showMainWindow(ShowRequest request);
    void showTrayPresence(bool present);

    void MakeDialogWindows();
    // The update window's flash of `device`, and the exit asked for meanwhile.
    int RunFirmwareUpdate(device::TClassDevice& device, device::FlashFrom from);

    FormEnv env_;
    Prompter* prompter_ = nullptr;   // from Start on
    std::unique_ptr<AppHost> host_;  // made by Start, with the prompter
    PageServices pages_{*this};
    device::FirmwareUpdateState firmwareUpdate_;
    UiLanguage language_;
    KeyFilter keyFilter_{env_.system};
    DeviceTable table_{*this};
    std::unique_ptr<macro::MacroStore> macros_;
    std::unique_ptr<Tray> tray_;
    // Before the pools, which lay their controls on it and so must go first.
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ControlPools> pools_;
    std::unique_ptr<platform::Timer> lightSyncTimer_;
    std::unique_ptr<LightSync> lightSync_;
    std::unique_ptr<ProgramWatch> programWatch_;

    // The other windows, children of the main window.
    ui::TFormSetup* formSetup_ = nullptr;
    MessageWindow* formHint_ = nullptr;
    ui::TFormEdit* formEdit_ = nullptr;
    ui::TFormUpdate* formUpdate_ = nullptr;

    bool ready_ = false;
    bool initDone_ = false;
    bool ending_ = false;
    bool showingWindow_ = false;
    bool exitAfterUpdate_ = false;
    bool wipeDataOnExit_ = false;
    bool exitAsked_ = false;  // the next close of the main window ends the program  // Exit was
                              // asked for while a keyboard was being flashed
    int exitCode_ = 0;
};

}  // namespace app
