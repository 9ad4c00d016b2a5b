/*
 * Drives the live main window through a fixed series of states and hands a picture of each to the
 * save callback. The keyboard model is changed first, then the page is shown, and a settling step
 * runs the event loop and draws the lighting before the grab. Without a current keyboard that has
 * its pages, nothing is done. The order counts, since the effect, the key functions and the
 * painted cells set for one picture are left in place for those after it.
 */
#include "app/PageShots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QThread>

#include "app/FunctionMenu.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "device/KeyboardModel.h"
#include "macro/AssignFunction.h"
#include "macro/FunctionTemplates.h"
#include "skin/Skin.h"
#include "ui/pages/KeyboardPages.h"

namespace app {

namespace {

namespace t = device::tables;

constexpr int kMute = 20;  // template indices of the assignment menu
constexpr int kAssignLaunch = 65;
constexpr int kFlowByDirection = 9;  // effect row with a speed and a colour

// Lets the keyboard's lighting run a little, then draws what it shows now.
void Settle(device::KeyboardModel& model, ui::pages::KeyboardPages& pages, int ms) {
    // Events are handled in slices of about 10 ms with a short sleep between, so timers go on
    // firing while the wait does not keep a processor core busy.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The model is brought up to date before the pages draw from it. The last round of events lets
    // pending repaints through before the caller grabs the window.
    model.RefreshLiveLighting();
    pages.PaintLiveLighting();
    QApplication::processEvents();
}

QImage Menu(QMenu& menu) {
    // The menu is grabbed without being popped up, so it has to be given its size here.
    menu.adjustSize();
    return menu.grab().toImage();
}

// The preview comes last so that it covers both the row and the colour.
void ShowEffect(device::KeyboardModel& model, int row, int colour) {
    model.SelectEffect(row);
    model.SetEffectColour(colour);
    model.Preview(device::PreviewPart::Settings);
}

void GiveKeysFunctions(device::KeyboardModel& model) {
    if (macro::KeyRecord* mute = model.GetKeyRecord(0, -1))
        macro::FunctionTemplates()[kMute].copyTo(mute->function());
    int slot = 0;
    macro::KeyRecord* launch = model.GetKeyRecord(1, -1);
    uint8_t* program = model.GetKeyProgram(1, slot, -1);
    // Both are checked before either is changed, so the key does not get the launch function
    // without a program text to go with it.
    if (launch != nullptr && program != nullptr) {
        macro::SetBufferText(program, u"/usr/games/supertuxkart");
        macro::FunctionTemplates()[kAssignLaunch].copyTo(launch->function());
        // Done after the template is copied, which would overwrite it. The OR keeps the template's
        // own bits in this byte; slot 0 adds none.
        launch->bytes[macro::kFunctionOffset + 4] |= static_cast<uint8_t>(slot);
    }
}

}  // namespace

void ShootKeyboardPages(TForm1& form, const SaveShot& save) {
    // With no current device the cast is given null and yields null, so one test of `pages` covers
    // a missing device, another kind of device and a keyboard without these pages.
    auto* model = dynamic_cast<device::KeyboardModel*>(form.Devices().Current());
    auto* pages =
        model != nullptr ? dynamic_cast<ui::pages::KeyboardPages*>(model->pageSet()) : nullptr;
    if (pages == nullptr) return;
    MainWindow& window = form.Window();
    const auto shoot = [&](int page, const QString& name) {
        window.ShowPage(page);
        Settle(*model, *pages, 300);
        save(window.grab().toImage(), name);
    };

    shoot(ui::pages::KeyboardPages::kPerformance, "main-performance.png");

    ShowEffect(*model, kFlowByDirection, 2);
    shoot(ui::pages::KeyboardPages::kBacklight, "main-backlight.png");
    if (QMenu* effects = pages->EffectMenu()) save(Menu(*effects), "menu-effect.png");

    GiveKeysFunctions(*model);
    // The functions were written straight into the model's records, so the captions on the page
    // have to be renewed by hand.
    pages->RefreshKeyCaptions(-1);
    shoot(ui::pages::KeyboardPages::kAssignment, "main-assignment.png");
    // The menu is grabbed here without being opened at a key, so its entries are fitted to the
    // device first.
    window.Functions().ApplyDeviceVisibility();
    save(Menu(window.Functions().Menu()), "menu-assignment.png");

    // Chinese, on the effect page.
    const int language = form.Language().LanguageIndex();
    for (const auto& [index, name] :
         {std::pair{1, "main-backlight-zh-CN.png"}, std::pair{2, "main-backlight-zh-TW.png"}}) {
        form.SetLanguage(index);
        shoot(ui::pages::KeyboardPages::kBacklight, name);
    }
    form.SetLanguage(language);

    // Painting: three keys in three colours, one key selected for the next colour.
    model->SetLightingMode(1);
    // Only the paint colour for the next key; the three cells below carry their own values.
    model->SetPaintColour(2);
    const std::pair<int, int> painted[] = {{38, 1}, {39, 3}, {40, 5}};  // Q W E
    for (const auto& [key, value] : painted) model->SetUserCell(0, key, value);
    model->Preview(device::PreviewPart::Settings);
    model->Preview(device::PreviewPart::ColourMap);
    // Written out instead of calling shoot(), because R has to be marked between showing the page
    // and the grab.
    window.ShowPage(ui::pages::KeyboardPages::kBacklight);
    if (skin::TSkin* picture = pages->Picture()) picture->SetDown(t::kKeyNames[41], true);  // R
    Settle(*model, *pages, 300);
    save(window.grab().toImage(), "main-backlight-user.png");
}

}  // namespace app
