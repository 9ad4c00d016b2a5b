// The main form's secondary windows: each is handed what it works with when it is made.
#include <QTimer>

#include "app/KeyFilter.h"
#include "app/LightSync.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/MessageWindow.h"
#include "app/PageServices.h"
#include "app/Prompter.h"
#include "device/FirmwareUpdate.h"
#include "device/Keyboard7341.h"
#include "lang/TextIds.h"
#include "macro/MacroStore.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/ProgramChooser.h"
#include "ui/macro/MacroWindow.h"
#include "ui/update/UpdateWindow.h"

namespace app {

namespace {

// Both file choosers of the macro window use this filter, so an exported file shows up again on
// import. The suffix goes to the save chooser only.
const QString kMacroFilter = QStringLiteral("Macro (*.macro)");
const QString kMacroSuffix = QStringLiteral("macro");

}  // namespace

// The constructor calls this last, since the macro store and the main window are dereferenced at
// once. The prompter and lightSync_ come later, in Start and InitDevices, so the callbacks capture
// `this` and look them up at the moment of the call. Capturing their values here would freeze null
// pointers into the windows.
void TForm1::MakeDialogWindows() {
    const auto texts = [this](int id) { return GetText(id); };
    const auto ownerRect = [this] { return window_->geometry(); };
    const auto popup = [this](QMenu& menu, const QPoint& at) { return prompter().Popup(menu, at); };
    const auto programWatch = [this](bool on) {
        SetShellHookActive(on, ProgramWatch::Change::ForNow);
    };

    // The macro window gets the store by reference and works on the form's own object.
    // LoadMacroStore fills that same object later, so the store must not be replaced after this
    // point.
    formSetup_ = new ui::TFormSetup(
        {.skins = env_.skins,
         .skinFolder = env_.skinPath,
         .store = *macros_,
         .keyNames = pages_.keyNames(),
         .texts = texts,
         .ownerRect = ownerRect,
         .ask = [this](const std::string& skin,
                       const QString& message) { return prompter().Ask(skin, message, {}, {}); },
         .popup = popup,
         .chooseSaveFile =
             [this](const QString& name) {
                 return prompter().ChooseSaveFile(kMacroFilter, kMacroSuffix, name);
             },
         .chooseOpenFile = [this] { return prompter().ChooseOpenFile(kMacroFilter, kMacroSuffix); },
         .setKeyboardHook = [this](bool on) { keyFilter_.SetKeyboardHook(on); }},
        window_.get());
    // Set only after formSetup_ is assigned, because the recorder dereferences it without a check.
    // Keys arrive here only while the filter is installed, which the macro window controls through
    // setKeyboardHook above.
    keyFilter_.SetRecorder([this](const HookEvent& key) { return formSetup_->KeyCallback(key); });

    formHint_ = new MessageWindow(env_.skins, env_.skinPath, texts, window_.get());

    formEdit_ = new ui::TFormEdit(
        {.skins = env_.skins,
         .skinFolder = env_.skinPath,
         .texts = texts,
         .ownerRect = ownerRect,
         .chooseProgram = ui::ChooseProgramFile,
         .writeProfiles =
             [this] { return window_->OpenProfileManager(MainWindow::ManagerStep::Keep, QRect()); },
         .readProfiles =
             [this] {
                 return window_->OpenProfileManager(MainWindow::ManagerStep::Reload, QRect());
             },
         .importProfile = [this](int n) { window_->ImportProfile(n); },
         .exportProfile = [this](int n) { window_->ExportProfile(n); },
         .pauseProgramWatch = [this] { SetShellHookActive(false, ProgramWatch::Change::ForNow); },
         .resumeProgramWatch = [this] { SetShellHookActive(true, ProgramWatch::Change::ForNow); },
         .previewLightSync =
             [this](const device::LightSyncRecord& record, int zone) {
                 // InitDevices makes lightSync_ after this window exists, so a preview asked for
                 // earlier answers 0 devices instead of reaching a null pointer.
                 return lightSync_ ? lightSync_->Apply(record, LightSync::Step::Preview, zone) : 0;
             },
         .showStoredLightSync = [this] { return lightSync_ ? lightSync_->Leave() : 0; },
         .lightSyncZones = [this] { return lightSync_ ? lightSync_->Zones() : 0; },
         .restartClock = [this] { RestartClock(-1); },
         .popup = popup},
        window_.get());

    formUpdate_ = new ui::TFormUpdate(
        {.skins = env_.skins,
         .skinFolder = env_.skinPath,
         .texts = texts,
         .ownerRect = ownerRect,
         .deviceCount = [this] { return table_.DeviceCount(); },
         .device = [this](int i) { return table_.At(i); },
         .currentDevice = [this] { return table_.CurrentDevice(); },
         .setUpdateCount = [this](int count) { window_->SetUpdateCount(count); },
         .programWatch = programWatch,
         .runFirmwareUpdate =
             [this](device::TClassDevice& device, device::FlashFrom from) {
                 // This is the member below, not device::RunFirmwareUpdate: it adds the unplugged
                 // notice and the delayed exit.
                 return RunFirmwareUpdate(device, from);
             }},
        window_.get());
}

// Wraps the flash for the update window and passes its result on. A device that is not a
// TClassDevice7341 is not flashed and gives 1. The notice is shown only when the result is 0 and
// the device is no longer connected.
int TForm1::RunFirmwareUpdate(device::TClassDevice& device, device::FlashFrom from) {
    auto* keyboard = dynamic_cast<device::TClassDevice7341*>(&device);
    const int result = keyboard != nullptr ? device::RunFirmwareUpdate(*keyboard, from) : 1;
    if (result == 0 && !device.IsConnected())
        (void)prompter().Ask("skin_message_hint.ini", GetText(text::UpdateUnplugged), {}, {});
    if (exitAfterUpdate_) {  // asked for during the flash
        exitAfterUpdate_ = false;
        // The exit waits for the next turn of the event loop, so that this call and the update
        // window's code that made it have returned before FormClose closes that window. The flag
        // is cleared first, so one request leads to one exit.
        QTimer::singleShot(0, this, [this] { ExitClick(); });
    }
    return result;
}

// Valid once the constructor has finished: the window pointers are dereferenced here without a
// check, and the references live as long as the form's windows.
DialogWindows TForm1::Dialogs() const {
    return {.hint = *formHint_,
            .edit = *formEdit_,
            .setup = *formSetup_,
            .update = *formUpdate_,
            .parent = *window_};
}

}  // namespace app
