#pragma once

#include <QEvent>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/DeviceTable.h"
#include "app/KeyFilter.h"
#include "app/UiLanguage.h"
#include "skin/SkinButton.h"

class QMenu;
class QAction;

namespace platform {
class Desktop;
class HidBus;
class Loop;
class System;
class Timer;
}  // namespace platform
namespace skin {
class SkinContext;
class SkinView;
class TSkin;
}  // namespace skin
namespace macro {
class MacroStore;
}

namespace app {

class ControlPools;
class MessageWindow;
class Prompter;
class SingleInstance;
class Tray;
class TFormEdit;
class TFormSetup;
class TFormUpdate;

// Messages to the main form, posted as events with the numbers and arguments other programs
// of this family use. The two instance messages come from SingleInstance; UM_SKINMOVED from
// the skin engine.
constexpr int UM_SELECTPROFILE = 0x400 + 112;
constexpr int UM_KEYACTION = 0x400 + 114;

class FormMessage final : public QEvent {
public:
    FormMessage(int message, uintptr_t wParam, uintptr_t lParam)
        : QEvent(static_cast<QEvent::Type>(message)), WParam(wParam), LParam(lParam) {}
    uintptr_t WParam;
    uintptr_t LParam;
};

// Positions in ElementNames.
enum ElementIndex {
    kMin,
    kExit,
    kOk,
    kApply,
    kCancel,
    kHelp,
    kWeb,
    kPagePos,
    kLanguage,
    kPrevDevice,
    kNextDevice,
    kProfileSelect,
    kProfileManagement,
    kUpdateTool,
    kDeviceSelectPopup,
    kResetDefault,
    kReset,
    kImport,
    kExport,
    kLightSync,
    kUpdateButton,
    kDispatchCount
};
extern const char* const ElementNames[38];

// The 5424-byte block the game-profile manager works on.
struct ProfileManagerData {
    static constexpr size_t kSize = 5424;
    static constexpr size_t kNames = 4;
    static constexpr size_t kLinks = 214;
    std::array<uint8_t, kSize> bytes{};
    [[nodiscard]] int32_t index() const;
    void setIndex(int32_t index);
    [[nodiscard]] uint8_t* name(int profile) { return bytes.data() + kNames + 42 * profile; }
    [[nodiscard]] uint8_t* link(int profile) { return bytes.data() + kLinks + 1042 * profile; }
};

// Everything the main form is given by main(): the event loop, the buses, the desktop and
// where its files are.
struct FormEnv {
    FormEnv(platform::Loop& loop_, platform::HidBus& bus_, platform::System& system_,
            skin::SkinContext& skins_, Prompter& prompter_)
        : loop(loop_), bus(bus_), system(system_), skins(skins_), prompter(prompter_) {}
    platform::Loop& loop;
    platform::HidBus& bus;
    platform::System& system;
    skin::SkinContext& skins;
    Prompter& prompter;
    platform::Desktop* desktop = nullptr;
    SingleInstance* instance = nullptr;  // null: no single-instance check (screenshots, tests)
    std::string programFolder;           // lang/, font/, the icons; ends in '/'
    std::string skinPath;                // ends in '/'
    std::string configPath;              // ends in '/'
    std::string systemLocale;
    std::string webSite = "www.vextrion.com";  // shown on "Web", opened by "Help" and "Web"
    CommandLine line;
    // Makes the device objects into the table; by default one keyboard model. False fails
    // the start.
    std::function<bool(DeviceTable&, device::DeviceEnv, macro::MacroStore*)> createDevices;
};

// The main form: the program's spine. It runs the start-up, owns the device table, the main
// skin, the tray icon, the language, the other windows, and answers the instance messages.
class TForm1 final : public QWidget, public DeviceTableWindow {
    Q_OBJECT
public:
    explicit TForm1(FormEnv env);
    ~TForm1() override;  // FormDestroy

    // ---- lifetime
    [[nodiscard]] bool InitDone() const { return initDone_; }
    [[nodiscard]] bool Ready() const { return ready_; }
    [[nodiscard]] bool Ending() const { return ending_; }
    // What the process answers when it ends during start-up: 1 when it could not start.
    [[nodiscard]] int ExitCode() const { return exitCode_; }
    void FinishStartUp();
    void ShowMainWindow(bool show, bool force);
    void UpdateTrayState(int mode);
    void SetKeyboardHook(bool on) { keyFilter_.SetKeyboardHook(on); }
    void DeleteUserData();
    void ConfigClick();
    void ExitClick();
    void CheckUpdateClick();
    void TrayDoubleClick();
    // The handle other parts put into messages they post to this form.
    [[nodiscard]] uintptr_t ApplicationHandle() const { return reinterpret_cast<uintptr_t>(this); }
    bool WipeDataOnExit = false;
    int Tag = 0;

    // ---- main window composition
    bool BuildMainWindow();
    void RefreshDeviceCaptions();
    void RebuildPageTabs();
    void ShowPage(int index);
    void OnSkinClick(skin::TSkin* skin, skin::TSkinButton* element);
    // Shows `menu` under (or beside) the element and calls `handler` with the chosen item.
    void PopupAtElement(QMenu& menu, skin::TSkin& skin, skin::TSkinButton& element, bool beside,
                        const std::function<void(QAction*, int tag)>& handler);
    void RefreshProfileMenu();
    void SetUpdateCount(int count);
    void RefreshUpdateTool();
    void ExportProfile(int profile);
    void ImportProfile(int profile);
    int OpenProfileManager(int mode, const QRect& reference);
    [[nodiscard]] QString ProfileName(int n) const;

    // ---- language
    void ApplyTexts();
    void SetLanguage(int index);
    void InstallUiFont();
    [[nodiscard]] QString GetText(int id) const { return language_.GetText(id); }

    // ---- what the parts of the program reach through the form
    [[nodiscard]] const std::string& ConfigPath() const { return env_.configPath; }
    [[nodiscard]] const std::string& SkinPath() const { return env_.skinPath; }
    [[nodiscard]] skin::TSkin* MainSkin() const { return mainSkin_.get(); }
    [[nodiscard]] DeviceTable& Devices() { return table_; }
    [[nodiscard]] Tray& TrayIcon() const { return *tray_; }
    [[nodiscard]] UiLanguage& Language() { return language_; }
    [[nodiscard]] ControlPools& Pools() const { return *pools_; }
    [[nodiscard]] KeyFilter& Keys() { return keyFilter_; }
    [[nodiscard]] MessageWindow& FormHint() const { return *formHint_; }
    [[nodiscard]] QMenu& LanguageMenu() const { return *languageMenu_; }
    [[nodiscard]] QMenu& ProfileMenu() const { return *profileMenu_; }
    [[nodiscard]] QMenu* DeviceMenu() const { return deviceMenu_; }
    [[nodiscard]] int UpdateCount() const { return updateCount_; }
    [[nodiscard]] bool PopupMenuOpen() const { return popupMenuOpen_; }
    [[nodiscard]] bool LightSyncTimerRunning() const;

    // ---- DeviceTableWindow
    [[nodiscard]] bool ready() const override { return ready_; }
    [[nodiscard]] bool terminating() const override { return ending_; }
    [[nodiscard]] bool firmwareUpdateRunning() const override;
    void updateTrayState(int mode) override { UpdateTrayState(mode); }
    void showMainWindow(bool show, bool force) override { ShowMainWindow(show, force); }
    void hideMainWindow() override;
    void refreshDeviceCaptions() override { RefreshDeviceCaptions(); }
    void rebuildPageTabs() override { RebuildPageTabs(); }
    void refreshProfileMenu() override { RefreshProfileMenu(); }
    void showPage(int page) override { ShowPage(page); }
    void restartLightSyncTimer() override;
    void setProgramWatch(bool) override {}
    void recountUpdates() override;
    void devicesPresentChanged() override {}

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // FormClose

private:
    bool StartUp();
    bool InitDevices();
    void Terminate(int exitCode = 0);
    void HandleMessage(int message, uintptr_t wParam, uintptr_t lParam);
    void KeyAction(uintptr_t wParam);
    void StyleCaptions();
    bool ChooseProfileFile(bool save, int profile, std::string& path);

    FormEnv env_;
    AppHost host_;
    device::FirmwareUpdateState firmwareUpdate_;
    UiLanguage language_;
    KeyFilter keyFilter_;
    DeviceTable table_{*this};
    std::unique_ptr<macro::MacroStore> macros_;
    std::unique_ptr<Tray> tray_;
    std::unique_ptr<ControlPools> pools_;
    std::unique_ptr<platform::Timer> lightSyncTimer_;

    skin::SkinView* image1_ = nullptr;
    std::unique_ptr<skin::TSkin> mainSkin_;
    skin::SkinRect pageArea_;
    std::array<skin::TSkinButton*, 4> pageTabs_{};
    QMenu* languageMenu_ = nullptr;
    QMenu* profileMenu_ = nullptr;
    QMenu* deviceMenu_ = nullptr;

    // The other windows.
    TFormSetup* formSetup_ = nullptr;
    MessageWindow* formHint_ = nullptr;
    TFormEdit* formEdit_ = nullptr;
    TFormUpdate* formUpdate_ = nullptr;

    bool ready_ = false;
    bool initDone_ = false;
    bool ending_ = false;
    bool showingWindow_ = false;
    bool popupMenuOpen_ = false;
    int updateCount_ = 0;
    int exitCode_ = 0;
    ProfileManagerData profileManagerData_;
};

}  // namespace app
