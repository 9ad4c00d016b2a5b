// The main form's lifetime: start-up, the tray, showing and hiding the main window, the
// language, the messages it answers and the orderly end.
#include "app/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

#include "app/ControlPools.h"
#include "app/Forms.h"
#include "app/LightSync.h"
#include "app/MainWindow.h"
#include "app/MenuLook.h"
#include "app/MessageWindow.h"
#include "app/ProgramWatch.h"
#include "app/Prompter.h"
#include "app/SingleInstance.h"
#include "app/Tray.h"
#include "device/FirmwareUpdate.h"
#include "device/Keyboard7341.h"
#include "lang/TextIds.h"
#include "macro/KeyRecord.h"
#include "macro/MacroStore.h"
#include "platform/Desktop.h"
#include "platform/HidBus.h"
#include "platform/Loop.h"
#include "platform/WindowWatcher.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/ProgramChooser.h"
#include "ui/macro/MacroWindow.h"
#include "ui/update/UpdateWindow.h"
#include "util/Text.h"

namespace app {

namespace {

constexpr const char* kTitle = "Vextrion M412-TQX";
constexpr int kClockInterval = 10000;  // the light-sync clock, ms
constexpr int kClockRetry = 1000;      // when the clock could not be sent

// The device set used when the environment brings no factory of its own: one keyboard, with its
// profiles loaded before the table takes ownership of it.
bool DefaultDevices(DeviceTable& table, device::DeviceEnv env, macro::MacroStore* macros) {
    auto keyboard = std::make_unique<device::TClassDevice7341>(env, macros);
    keyboard->LoadProfiles(-1);
    return table.Add(std::move(keyboard));
}

}  // namespace

// Makes everything that needs neither the prompter nor a device. The initialisers read env_ and
// not the parameter, which has been moved from by then. Start, and then FinishStartUp, complete
// the form.
TForm1::TForm1(FormEnv env)
    : env_(std::move(env)), language_(env_.dataFolder, env_.configPath, env_.systemLocale) {
    window_ = std::make_unique<MainWindow>(*this, MainWindowParts{.loop = env_.loop,
                                                                  .skins = env_.skins,
                                                                  .desktop = env_.desktop,
                                                                  .skinPath = env_.skinPath,
                                                                  .webSite = env_.webSite,
                                                                  .demo = env_.line.demo});

    tray_ = std::make_unique<Tray>(QString::fromStdString(env_.dataFolder));
    // The tray stays off until FinishStartUp, so a click cannot reach a form whose devices are not
    // made yet.
    tray_->SetEnabled(false);
    tray_->CheckUpdate().setEnabled(false);
    tray_->onConfig = [this] { ConfigClick(); };
    tray_->onDoubleClick = [this] { TrayDoubleClick(); };
    tray_->onCheckUpdate = [this] { CheckUpdateClick(); };
    tray_->onExit = [this] { ExitClick(); };

    BusyHooks hooks;
    hooks.trayEnabled = [this](bool on) { tray_->SetEnabled(on); };
    hooks.shellHook = [this](bool on) { SetShellHookActive(on, ProgramWatch::Change::ForNow); };
    hooks.resetSkinHover = [this] {
        // The main skin does not exist before BuildMainWindow, hence the check.
        if (skin::TSkin* skin = window_->MainSkin()) skin->ResetMouse();
    };
    pools_ = std::make_unique<ControlPools>(*window_, hooks);
    pools_->HidePageControls(*window_);

    env_.skins.setMovedMessage(kInstanceCode, kInstanceGuard);
    // Every menu wears the skin from here on; the flag it keeps holds timers back meanwhile.
    skin::MenuSkin& menus = env_.skins.menus();
    menus.SetMenuNotify([&menus](int open) { menus.SetPopupMenuOpen(open != 0); });
    (void)menus.SetupMenuSkin(StartMenuLook());  // without it the menus stay native
    if (!env_.createDevices) env_.createDevices = DefaultDevices;

    lightSyncTimer_ = env_.loop.createTimer();
    lightSyncTimer_->setInterval(10000);
    lightSyncTimer_->setCallback([this] { TimerLightSyncSetTickCount(); });
    // Posts the switch instead of doing it here, so that it runs from the event loop. Profile and
    // device share one number: profile 3 of device 1 is 3 + 256 = 259, which HandleMessage takes
    // apart again. ApplicationHandle() goes along as the mark by which that handler accepts the
    // message.
    programWatch_ = std::make_unique<ProgramWatch>(table_, [this](int profile, int device) {
        QCoreApplication::postEvent(
            this, new FormMessage(UM_SELECTPROFILE, static_cast<uintptr_t>(profile + 256 * device),
                                  ApplicationHandle()));
    });
    if (env_.makeWindowWatcher) programWatch_->SetWatcher(env_.makeWindowWatcher());

    // Read at the start-up; the macro window works on it from its making.
    macros_ = std::make_unique<macro::MacroStore>(env_.configPath);
    // The other windows exist in every case, as the end of the program closes them.
    MakeDialogWindows();
}

// The prompter is kept by address and must outlive its use by the form. The host has to exist
// before StartUp, because InitDevices passes it to the devices and to the macro store's problem
// handler. FinishStartUp does nothing unless this returned true.
bool TForm1::Start(Prompter& prompter) {
    prompter_ = &prompter;
    host_ = std::make_unique<AppHost>(*this, prompter);
    if (StartUp()) {
        tray_->HideCheckUpdate();
        initDone_ = true;
    }
    return initDone_;
}

// The order matters: first whatever could still call in is stopped, then the skins go, then the
// user data if asked for, and the devices last.
TForm1::~TForm1() {
    // FormDestroy.
    ending_ = true;
    language_.RemoveUiFont();
    keyFilter_.SetKeyboardHook(false);
    SetShellHookActive(false, ProgramWatch::Change::Remember);
    lightSyncTimer_->stop();
    // The table is the bus's listener, so it is taken off before its devices are destroyed.
    env_.bus.setListener(nullptr);
    window_->DestroyMainSkin();
    for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->DestroyPageSkins();
    // Has to come before the table is cleared, since each device deletes its own stored data.
    if (wipeDataOnExit_) DeleteUserData();
    table_.Clear();
    // The callback captures this form, and the instance object is not owned here and may live
    // longer.
    if (env_.instance != nullptr) env_.instance->onMessage = nullptr;
}

// quit() ends the event loop with code 0, so the real code is kept in exitCode_. Setting ending_
// makes the timer and FinishStartUp return early from now on. quit() has no effect before the loop
// runs, which is why the start-up paths also return false.
void TForm1::Terminate(int exitCode) {
    ending_ = true;
    exitCode_ = exitCode;
    QCoreApplication::quit();
}

// Returns true only when the devices and the main window are ready. Each false return has called
// Terminate first: with 0 for "Destroy" and for a second start, with 1 when something could not be
// made.
bool TForm1::StartUp() {
    window_->setWindowTitle(QString());
    const CommandLine& line = env_.line;
    table_.SetRevealOnFirstKeyboard(line.hide ? Reveal::AsItIs : Reveal::Show);

    if (line.destroy) {
        // Only ends the running instance (removing the user data with "DestroyDelete").
        if (env_.instance != nullptr) (void)env_.instance->destroyRunning(line.destroyDelete, 5000);
        Terminate();
        return false;
    }
    if (env_.instance != nullptr) {
        // A failed claim means that another instance holds the lock. That one is asked to show its
        // window, and this start ends whether or not it answers.
        if (!env_.instance->claim()) {
            if (!env_.instance->send(UM_SHOWINSTANCE, kInstanceCode)) {
                // Never end without a word: the user learns why this start went no further.
                const std::string why =
                    "The program is already running for this user (it holds the lock in " +
                    env_.instance->folder() +
                    ") but does not answer. End it, or start "
                    "with \"Destroy\" to end it, then start again.";
                std::fprintf(stderr, "vextrion-m412: %s\n", why.c_str());
                prompter_->Notice(QString::fromStdString(why));
            }
            QThread::msleep(200);
            Terminate();
            return false;
        }
        if (!env_.instance->notice().empty())
            std::fprintf(stderr, "vextrion-m412: %s\n", env_.instance->notice().c_str());
        // The message is posted to the form, so it is handled in event() on the form's own thread.
        // The guard value is added here, and HandleMessage checks it again.
        env_.instance->onMessage = [this](int message, uint16_t code) {
            QCoreApplication::postEvent(this, new FormMessage(message, code, kInstanceGuard));
        };
    }
    QApplication::setApplicationDisplayName(kTitle);

    if (InitDevices()) {
        tray_->SetHint(kTitle);
        tray_->SetVisible(true);
        tray_->AttachMenu(false);
        // Begins in the state without a keyboard; UpdateTrayState changes that when a device is
        // ready.
        showTrayPresence(false);
        // The running instance is found through its socket, not by a title: every window
        // keeps an empty title, which the desktop shows as the product name (the
        // application's display name).
        if (window_->BuildMainWindow()) return true;
        prompter_->Notice("Application Init Fail!!");
    }
    Terminate(1);
    return false;
}

void TForm1::ShowAccessDenied(bool ruleInstalled) {
    if (prompter_ == nullptr) return;  // not started
    const QString message = ruleInstalled
                                ? GetText(text::AccessDeniedRuleInstalled)
                                : GetText(text::AccessDenied).arg(platform::kAccessRuleName);
    (void)prompter_->Ask("skin_message_hint.ini", message, QStringLiteral("M412"), {});
}

// The steps build on each other: the folder must exist before LightSync::Load may write its
// defaults into it, and the devices need the host and the macro store. False means that no usable
// device was made; the user has been told by then.
bool TForm1::InitDevices() {
    QDir().mkpath(QString::fromStdString(env_.configPath));
    if (!language_.Init())
        std::fprintf(stderr, "vextrion-m412: the English texts in %slang/ cannot be read\n",
                     env_.dataFolder.c_str());
    language_.FillMenu(window_->LanguageMenu());
    lightSync_ = std::make_unique<LightSync>(env_.configPath, table_);
    lightSync_->Load();
    // Set before the store is loaded, so that a problem met while reading the file is shown too.
    macros_->setFileProblemHandler(
        [this](const std::string& text) { host_->showMessage(util::Utf8ToUtf16(text), "M412"); });
    (void)macros_->LoadMacroStore(macro::StoreList::Keep);
    table_.Clear();
    // The devices get a plain pointer to the store, which stays owned by the form.
    const bool made = env_.createDevices(
        table_, device::DeviceEnv{env_.loop, env_.bus, *host_, env_.system, firmwareUpdate_},
        macros_.get());
    if (!made || table_.DeviceCount() < 1) {
        prompter_->Notice("CreateClassDevice...Fail!!");
        return false;  // the start-up ends the program
    }
    table_.SetDemoMode(env_.line.demo);
    return true;
}

// The second half of the start, to be called after Start. Until it has run, ready_ is false and
// requests to show the window are dropped.
void TForm1::FinishStartUp() {
    if (ending_ || !initDone_) return;
    ApplyTexts();
    InstallUiFont();
    tray_->AttachMenu(true);
    // Must be set before the first device scan below, because showMainWindow returns at once while
    // it is false and a keyboard found by the scan could not bring up the window.
    ready_ = true;
    // Listening starts before the scan, so a keyboard plugged in between the two is not missed.
    env_.bus.setListener(&table_);
    table_.hidDeviceChange();  // a keyboard that is plugged in already
    tray_->CheckUpdate().setEnabled(true);
    tray_->SetEnabled(true);
    lightSyncTimer_->start();
    formUpdate_->CheckUpdates();
}

void TForm1::ApplyTexts() {
    tray_->Config().setText(GetText(text::Config));
    tray_->CheckUpdate().setText(GetText(text::CheckUpdate));
    tray_->Exit().setText(GetText(text::Exit));
    window_->ApplyTexts();
    for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->LanguageChanged();
}

void TForm1::InstallUiFont() {
    const QString face = language_.InstallUiFont();
    // Without a face for this language the font in use stays.
    if (face.isEmpty()) return;
    const int charset = language_.UiCharset(face);
    env_.skins.setFont(face, charset);
    window_->SetUiFont(face, charset);
    for (int i = 0; i < table_.DeviceCount(); ++i)
        table_.At(i)->SetPageFont(face.toStdString(), charset);
}

// A language that cannot be set leaves everything as it is. The font comes before the texts, so
// that the new captions are set with a font chosen for them.
void TForm1::SetLanguage(int index) {
    if (!language_.SetLanguage(index)) return;
    InstallUiFont();
    ApplyTexts();
    window_->ShowPage(-1);
}

void TForm1::RefreshDeviceCaptions() {
    window_->RefreshDeviceCaptions();
}

void TForm1::RebuildPageTabs() {
    window_->RebuildPageTabs();
}

void TForm1::RefreshProfileMenu() {
    window_->RefreshProfileMenu();
}

void TForm1::ShowPage(int page) {
    window_->ShowPage(page);
}

bool TForm1::LightSyncTimerRunning() const {
    return lightSyncTimer_->enabled();
}

uint32_t TForm1::LightSyncTimerInterval() const {
    return lightSyncTimer_->interval();
}

// Returns the interval to its full length after a retry and begins it anew. A stopped timer only
// gets the new interval and stays stopped.
void TForm1::restartLightSyncTimer() {
    lightSyncTimer_->setInterval(kClockInterval);
    if (lightSyncTimer_->enabled()) lightSyncTimer_->start();
}

// A negative index sends the clock to every device, another one only to the device at that place.
// The timer starts over, so the next tick comes a full interval after this sending.
void TForm1::RestartClock(int index) {
    for (int i = 0; i < table_.DeviceCount(); ++i)
        if (index < 0 || i == index) (void)table_.At(i)->SendClock();
    restartLightSyncTimer();
}

void TForm1::TimerLightSyncSetTickCount() {
    if (ending_ || !lightSyncTimer_->enabled()) return;
    // Not now: the keyboard is being written or the mouse is busy with a skin; in a second.
    if (firmwareUpdateRunning() || pools_->busyDepth() > 0 || env_.skins.IsInSkinHandler()) {
        // Keeps trying at the short interval: if a flash lasts 25 seconds, the tick comes back
        // about every second until it is over. RestartClock then sets the long interval again.
        lightSyncTimer_->setInterval(kClockRetry);
        lightSyncTimer_->start();
        return;
    }
    RestartClock(-1);
}

void TForm1::SetShellHookActive(bool on, ProgramWatch::Change change) {
    programWatch_->SetShellHookActive(on, change);
}

// Can be called while the devices are still being set up, so both objects are checked before use.
void TForm1::devicesPresentChanged() {
    if (formEdit_ != nullptr && lightSync_)
        formEdit_->RefreshLightSyncDevices(lightSync_->Zones(), ui::LightSyncPreview::Send);
}

void TForm1::RunLightSyncDialog() {
    device::TClassDevice* device = table_.Current();
    if (device == nullptr || !device->TakesPartInLightSync() || !lightSync_) return;
    // The dialog changes the edit copy in place. Only the result 1 makes it the stored record,
    // which is then saved and given to the devices. After another result the stored record is
    // unchanged, and the next beginEdit overwrites the edit copy.
    if (prompter_->EditLightSync(lightSync_->beginEdit()) == 1) {
        lightSync_->keepEdit();
        (void)lightSync_->Save();
        (void)lightSync_->Apply(lightSync_->stored(), LightSync::Step::Keep);
    }
    RestartClock(-1);
}

bool TForm1::firmwareUpdateRunning() const {
    return firmwareUpdate_.running();
}

void TForm1::recountUpdates() {
    formUpdate_->CheckUpdates();
}

void TForm1::UpdateTrayState() {
    showTrayPresence(table_.AnyReady());
}

void TForm1::showTrayPresence(bool present) {
    // This enabled state does more than grey the menu item: showMainWindow reads it and refuses to
    // open while it is off.
    tray_->Config().setEnabled(present);
    if (present) {
        tray_->SetVisible(true);
    } else {
        hideMainWindow();
    }
    tray_->ShowPlugged(present);
}

void TForm1::hideMainWindow() {
    // A close, not a hide: the window's edits are discarded and an unapplied preview is taken
    // back from the keyboard (FormClose), as when the user closes it.
    if (window_->isVisible()) window_->close();
}

void TForm1::ShowMainWindow() {
    showMainWindow({.show = true, .reread = false});
}

void TForm1::KeyboardsArrived(Reveal reveal) {
    showMainWindow({.show = reveal == Reveal::Show, .reread = true});
}

// Brings the window up or refreshes it after a keyboard arrived. `reread` makes the devices read
// their state again even when the window is already open; `show` brings the window to the front.
void TForm1::showMainWindow(ShowRequest request) {
    // showingWindow_ guards against re-entry: the wait below runs the event loop, which can
    // deliver another request to show the window.
    if (!ready_ || showingWindow_ || !tray_->Config().isEnabled()) return;
    showingWindow_ = true;
    MainWindow& window = *window_;
    // A window that is already visible counts as wanted, so keyboards arriving with Reveal::AsItIs
    // raise it but do not open a hidden one.
    const bool show = request.show || window.isVisible();
    if (skin::TSkin* skin = window.MainSkin()) skin->ResetMouse();
    if (table_.AnyPresent()) {
        // True only when the current device could be selected with the window already on screen.
        // The wait for the foreground and the second selection are then not needed.
        bool up = false;
        if (request.reread || !window.isVisible()) {
            const auto state = show ? device::WindowState::Shown : device::WindowState::Hidden;
            for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->WindowShown(state);
            if (table_.SelectDevice(table_.CurrentDevice(), true))
                up = window.isVisible();
            else
                table_.SelectNextDevice();
        }
        if (show) {
            if (!window.isVisible()) window.show();
            if (window.isMinimized()) window.showNormal();
            window.raise();
            window.activateWindow();
            window.update();
            if (!up) {
                // Let the window reach the front before the pages read what they show.
                for (int round = 0; round < 100 && !env_.skins.isForeground(&window); ++round) {
                    if (ending_) break;
                    env_.loop.pump();
                    QCoreApplication::processEvents();
                    // The keyboard can be unplugged while events are handled here. The flag must
                    // be cleared on this way out too, or every later request to show the window
                    // would be refused.
                    if (!table_.AnyPresent()) {
                        showingWindow_ = false;
                        return;
                    }
                    QThread::msleep(10);
                }
                table_.SelectDevice(table_.CurrentDevice(), false);
            }
        }
        for (int i = 0; i < table_.DeviceCount(); ++i) (void)table_.At(i)->SendClock();
        restartLightSyncTimer();
    }
    showingWindow_ = false;
}

void TForm1::ConfigClick() {
    ShowMainWindow();
}

void TForm1::TrayDoubleClick() {
    ShowMainWindow();  // does nothing while no keyboard is there (Config disabled)
}

// FormClose tells an exit from an ordinary close by this flag alone, so it has to be set before
// the window is closed.
void TForm1::ExitClick() {
    exitAsked_ = true;
    window_->close();
}

// Left alone while the update window is open, so its list is not recounted under the user.
void TForm1::CheckUpdateClick() {
    if (!formUpdate_->isVisible()) formUpdate_->CheckUpdates();
}

// Decides what closing the main window means. True means that the program ends; false means that
// it goes on, either hidden in the tray or, during a flash, unchanged.
bool TForm1::FormClose() {
    if (firmwareUpdateRunning()) {
        // Nothing closes while a keyboard is being flashed: a half-written keyboard cannot
        // start. An exit asked for meanwhile comes once the update is over.
        if (exitAsked_) exitAfterUpdate_ = true;
        // Cleared so that a later ordinary close is not taken for an exit. RunFirmwareUpdate picks
        // the request up from exitAfterUpdate_.
        exitAsked_ = false;
        return false;
    }
    // Key recording stops before the windows close, so that no further key goes to the macro
    // window.
    keyFilter_.SetKeyboardHook(false);
    for (QWidget* form :
         std::initializer_list<QWidget*>{formSetup_, formHint_, formEdit_, formUpdate_})
        if (form != nullptr) form->close();
    // Taken before the devices discard their edits, as they are told whether this is a cancel or
    // the end of the program.
    const bool ends = exitAsked_;
    if (!ends) window_->hide();  // the program stays in the tray
    for (int i = 0; i < table_.DeviceCount(); ++i)
        table_.At(i)->DiscardChanges(ends ? device::DiscardReason::ProgramExit
                                          : device::DiscardReason::Cancel);
    if (ends) Terminate();
    return ends;
}

// The names are appended directly to configPath, so that path has to end with a separator. The
// destructor calls this while the devices still exist.
void TForm1::DeleteUserData() {
    for (const char* name :
         {"config_main.ini", "lightSyncData.bin", "customDefineColor.txt", "macro.qor"})
        QFile::remove(QString::fromStdString(env_.configPath + name));
    for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->DeleteStoredData();
    QDir().rmdir(QString::fromStdString(env_.configPath));  // only when empty
}

// The four message numbers are posted as FormMessage objects, which is what makes the cast below
// valid. Any other event goes to QObject.
bool TForm1::event(QEvent* event) {
    const int type = event->type();
    if (type == UM_CLOSEINSTANCE || type == UM_SELECTPROFILE || type == UM_SHOWINSTANCE ||
        type == UM_KEYACTION) {
        const auto* message = static_cast<FormMessage*>(event);
        HandleMessage(type, message->wParam, message->lParam);
        return true;
    }
    return QObject::event(event);
}

void TForm1::HandleMessage(int message, uintptr_t wParam, uintptr_t lParam) {
    switch (message) {
        case UM_CLOSEINSTANCE:
            // Both the guard and one of the two codes must match; otherwise the message is
            // ignored.
            if (lParam != kInstanceGuard ||
                (wParam != kInstanceCode && wParam != kInstanceDeleteCode))
                return;
            // Kept in a member because the deletion happens only in the destructor. If a flash
            // puts the exit off, the choice is still there when the exit comes.
            wipeDataOnExit_ = wParam == kInstanceDeleteCode;
            exitAsked_ = true;
            window_->close();
            return;
        case UM_SHOWINSTANCE:
            // A request that comes before the start is complete is dropped, since there is no
            // finished window to show.
            if (lParam != kInstanceGuard || wParam != kInstanceCode || !ready_ || !initDone_)
                return;
            if (firmwareUpdateRunning()) {  // only the window: the keyboard is being flashed
                window_->show();
                window_->raise();
                window_->activateWindow();
                return;
            }
            ShowMainWindow();
            return;
        case UM_SELECTPROFILE: {
            // Undoes the packing of the program watch: 259 is 0x103, so profile 3 and device 1.
            const int profile = static_cast<int>(wParam & 0xFF);
            const int device = static_cast<int>((wParam >> 8) & 0xFF);
            // Checked before the table is used, because the message may have waited in the queue.
            // Profiles run from 0 to 4.
            if (device >= table_.DeviceCount() || profile >= 5 || lParam != ApplicationHandle())
                return;
            // The profile is selected first, so that ApplyChanges works on the new one. The clock
            // and the timer follow as after other writes to the device.
            table_.SelectDeviceProfile(profile, device);
            table_.At(device)->ApplyChanges(device::ApplyReason::ProfileSwitch);
            (void)table_.At(device)->SendClock();
            restartLightSyncTimer();
            return;
        }
        case UM_KEYACTION:
            if (lParam == ApplicationHandle()) KeyAction(wParam);
            return;
        default:
            return;
    }
}

// Carries out a key whose text or program the computer has to handle. The low byte needs bit 0x80;
// bit 0x40 chooses text over program, and the lower six bits are the key. So 0x1C5 is the text of
// key 5 on device 1, and 0x185 is the program of that key.
void TForm1::KeyAction(uintptr_t wParam) {
    const int deviceIndex = static_cast<int>((wParam >> 8) & 0xFF);
    const int low = static_cast<int>(wParam & 0xFF);
    if (deviceIndex >= table_.DeviceCount() || (low & 0x80) == 0) return;
    // Without this check, 0xF0 to 0xF3 would be read as the texts of keys 48 to 51.
    if (low >= 0xF0 && low <= 0xF3) return;  // profile keys and "open driver" act elsewhere
    device::TClassDevice* device = table_.At(deviceIndex);
    const int key = low & 0x3F;
    int keyIndex = 0;
    const bool sendText = (low & 0x40) != 0;
    const uint8_t* record = sendText
                                ? device->GetKeyText(key, keyIndex, device->activeProfile())
                                : device->GetKeyProgram(key, keyIndex, device->activeProfile());
    if (record == nullptr) return;
    // Both records start with up to 520 UTF-16 units, ended by a zero.
    const std::u16string text = macro::ReadUtf16(record, 520);
    // An empty record means there is nothing to type or open.
    if (text.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    if (sendText && focus != nullptr && focus->window()->isActiveWindow()) {
        // One of our own windows has the keyboard: it gets the characters directly, in order
        // (typing through the desktop would race with our own keymap reloads).
        const QString characters = QString::fromStdU16String(text);
        for (qsizetype i = 0; i < characters.size(); ++i) {
            // A character outside the basic plane takes two UTF-16 units, and both must travel in
            // one event or the receiver gets two broken halves. A high surrogate at the very end
            // goes alone, so the read stays inside the string.
            const qsizetype n =
                characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
            // The key code is 0 because only the text matters to the receiver. postEvent takes
            // ownership of the event and keeps the order of posting.
            QCoreApplication::postEvent(
                focus, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, characters.mid(i, n)));
            // Skips the second unit of a pair; the loop's own step covers the first.
            i += n - 1;
        }
        return;
    }
    // Without a desktop object neither typing into other programs nor opening something is
    // possible, so the key does nothing.
    if (env_.desktop == nullptr) return;
    if (sendText)
        (void)env_.desktop->typeText(text);
    else
        (void)env_.desktop->open(text);
}

}  // namespace app
