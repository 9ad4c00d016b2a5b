// The update window against the simulated keyboard in virtual time: an older keyboard is
// offered, flashed with the carried image and comes back with its version; the offer goes.
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <fstream>

#include "FormRig.h"
#include "app/SingleInstance.h"
#include "device/BuiltInFirmware.h"
#include "device/FirmwareImage.h"
#include "lang/TextIds.h"
#include "skin/SkinDriver.h"
#include "ui/update/UpdateWindow.h"

namespace {

struct Updates : FormRig {
    // A keyboard that announces `version`.
    bool PlugAt(uint16_t version) {
        keyboard = &bus.addKeyboard({.firmwareVersion = version});
        bus.plug(*keyboard);
        return RunUntil([this] { return Keyboard().IsConnected(); }, 5000);
    }
    // The update window, when it opens, flashes the keyboard chosen on its list.
    void FlashFromTheList() {
        prompter.showUpdates = [this](ui::UpdateStart start) {
            ui::TFormUpdate& window = *form->FormUpdate();
            if (!window.OpenUpdateWindow(start)) return 2;
            skintest::SkinDriver list(*window.ListSkin());
            if (!list.IsDown("DeviceSel1")) (void)list.Click("DeviceSel1");
            (void)list.Click("Update");
            return window.CloseWindow();
        };
    }
};

TEST_F(Updates, AnOlderKeyboardIsOfferedFlashedAndNoLongerOffered) {
    Start();
    ASSERT_TRUE(PlugAt(0x0004));
    RunUntil([] { return false; }, 500);
    EXPECT_TRUE(Keyboard().updateOffered());
    EXPECT_EQ(Caption("Update Tool"), "1");

    prompter.showUpdates = [this](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        EXPECT_EQ(start, ui::UpdateStart::List);
        if (!window.OpenUpdateWindow(start)) return 2;
        skintest::SkinDriver list(*window.ListSkin());
        EXPECT_FALSE(list.IsEnabled("Update"));  // nothing chosen yet
        EXPECT_TRUE(list.Click("DeviceSel1"));
        EXPECT_TRUE(list.IsEnabled("Update"));
        EXPECT_TRUE(list.Click("Update"));  // flashes without a question
        EXPECT_TRUE(window.ProgressShown());
        return window.CloseWindow();
    };
    ASSERT_TRUE(Click("Update Tool"));
    EXPECT_TRUE(RunUntil(
        [this] { return Keyboard().IsConnected() && Keyboard().firmwareVersion() == 5; }, 20000));
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);
    RunUntil([] { return false; }, 500);
    EXPECT_FALSE(Keyboard().updateOffered());
    EXPECT_EQ(Caption("Update Tool"), "");
}

TEST_F(Updates, UpdateButtonAsksFirstAndADeclineClosesTheWindow) {
    Start();
    ASSERT_TRUE(PlugAt(0x0004));
    RunUntil([] { return false; }, 500);
    prompter.answers = {2};  // "no" to the question
    bool closed = false;
    prompter.showUpdates = [&](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        EXPECT_EQ(start, ui::UpdateStart::FirmwareNow);
        if (!window.OpenUpdateWindow(start)) return 2;
        EXPECT_TRUE(window.ProgressShown());
        // The question comes 100 ms after the window shows; declined, the window closes.
        QElapsedTimer timer;
        timer.start();
        while (window.isVisible() && timer.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            loop.pump();
        }
        closed = !window.isVisible();
        return window.CloseWindow();
    };
    ASSERT_TRUE(Click("Update Button"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0004);  // nothing flashed
    EXPECT_FALSE(keyboard->inLoader());
}

TEST_F(Updates, DuringAFlashNothingClosesAndAnExitWaitsForItsEnd) {
    Start();
    ASSERT_TRUE(PlugAt(0x0004));
    RunUntil([] { return false; }, 500);
    // Half-way through the flash: Exit from the tray, a second start, the window's close.
    bool wasRunning = false, stayed = false;
    auto midway = loop.createTimer();
    midway->setInterval(300);
    midway->setCallback([&] {
        midway->stop();
        wasRunning = form->firmwareUpdateRunning();
        form->ExitClick();
        QCoreApplication::postEvent(
            form,
            new app::FormMessage(app::UM_SHOWINSTANCE, app::kInstanceCode, app::kInstanceGuard));
        form->Window().close();
        stayed = !form->terminating() && form->FormUpdate()->isVisible();
    });
    prompter.showUpdates = [&](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) return 2;
        skintest::SkinDriver list(*window.ListSkin());
        EXPECT_TRUE(list.Click("DeviceSel1"));
        midway->start();
        EXPECT_TRUE(list.Click("Update"));
        return window.CloseWindow();
    };
    ASSERT_TRUE(Click("Update Tool"));
    EXPECT_TRUE(wasRunning);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);  // the flash went to its end
    // Then the exit asked for comes.
    EXPECT_TRUE(RunUntil([this] { return form->terminating(); }, 3000));
}

TEST_F(Updates, AnUnplugDuringTheFlashIsToldAndTheNextAttachOffersItAgain) {
    Start();
    ASSERT_TRUE(PlugAt(0x0004));
    RunUntil([] { return false; }, 500);
    FlashFromTheList();
    // Cut at points through the whole flash: the loader's entry, erasing, writing, verifying.
    int cuts = 0;
    for (const int exchange : {2, 8, 30, 120, 250, 400, 600, 800}) {
        SCOPED_TRACE(exchange);
        prompter.asked.clear();
        keyboard->faults().unplugAtExchange = exchange;
        ASSERT_TRUE(Click("Update Tool"));
        keyboard->faults().unplugAtExchange = 0;
        if (bus.isPlugged(*keyboard)) continue;  // the flash was done before the cut
        ++cuts;
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_TRUE(prompter.asked[0].contains("Plug it in again"));
        bus.plug(*keyboard);
        ASSERT_TRUE(RunUntil([this] { return Keyboard().IsConnected(); }, 5000));
        RunUntil([] { return false; }, 500);
        EXPECT_TRUE(Keyboard().updateOffered());
    }
    EXPECT_GE(cuts, 6);
    // And a whole flash brings it back.
    if (keyboard->firmwareVersion() != 0x0005) {
        ASSERT_TRUE(Click("Update Tool"));
        EXPECT_TRUE(RunUntil([this] { return Keyboard().IsConnected(); }, 20000));
    }
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);
}

TEST_F(Updates, AnUnplugDuringTheFlashIsToldInTheWindowsLanguage) {
    Start({}, "zh_CN");
    ASSERT_TRUE(PlugAt(0x0004));
    RunUntil([] { return false; }, 500);
    FlashFromTheList();
    keyboard->faults().unplugAtExchange = 250;  // while the flash is written
    ASSERT_TRUE(Click("Update Tool"));
    ASSERT_FALSE(bus.isPlugged(*keyboard));
    ASSERT_EQ(prompter.asked.size(), 1u);
    const QString told = form->GetText(text::UpdateUnplugged);
    EXPECT_FALSE(told.startsWith('['));  // the table has the text
    EXPECT_EQ(prompter.asked[0], told);
}

// Escape and the window's close during a flash leave the window (progress and the hint not to
// unplug) where it is, whichever button started the flash; once it ends Escape closes again.
TEST_F(Updates, NothingHidesTheWindowWhileAFlashRuns) {
    Start();
    ASSERT_TRUE(PlugAt(0x0004));
    RunUntil([] { return false; }, 500);
    // The carried image as a HEX file of the user, for "Borwse".
    device::firmware::Image image;
    const std::vector<std::string> noLines;
    ASSERT_FALSE(device::firmware::LoadFirmwareImage(image, device::firmware::kBuiltInName,
                                                     &noLines, device::firmware::kBuiltInImage,
                                                     device::firmware::kBuiltInSize));
    const std::string hex = config + "QX-7341-RB2741D-200420-1.00-0005-9A4B.hex";
    std::ofstream(hex) << device::firmware::WriteHexText(image, 0x8000, image.endAddress());
    prompter.openFile = QString::fromStdString(hex);

    // 300 ms into the flash, whenever it begins.
    bool midFlash = false, stayed = false;
    int ticks = 0;
    auto midway = loop.createTimer();
    midway->setInterval(50);
    midway->setCallback([&] {
        if (!form->firmwareUpdateRunning() || ++ticks < 6) return;
        midway->stop();
        ui::TFormUpdate& window = *form->FormUpdate();
        midFlash = true;
        skintest::Key(&window, Qt::Key_Escape);
        window.close();
        stayed = window.isVisible();
    });
    bool escapeAfter = false;
    prompter.showUpdates = [&](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) return 2;
        midway->start();
        if (start == ui::UpdateStart::FirmwareNow) {  // "Update Button": the flash starts by itself
                                                      // after the question
            QElapsedTimer timer;
            timer.start();
            while (keyboard->firmwareVersion() != 0x0005 && timer.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                loop.pump();
            }
        } else {
            EXPECT_TRUE(skintest::SkinDriver(*window.ProgressSkin()).Click("Borwse"));
        }
        EXPECT_FALSE(form->firmwareUpdateRunning());
        skintest::Key(&window, Qt::Key_Escape);
        escapeAfter = !window.isVisible();
        return window.CloseWindow();
    };
    const struct {
        const char* way;
        std::function<void()> start;
    } ways[] = {{"Update Button", [this] { ASSERT_TRUE(Click("Update Button")); }},
                // Up to date: the window opens on its progress page, the file is the user's.
                {"Borwse", [this] { (void)prompter.ShowUpdates(ui::UpdateStart::List); }}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        midFlash = stayed = escapeAfter = false;
        ticks = 0;
        prompter.answers = {1, 1};  // any question answered yes
        w.start();
        EXPECT_TRUE(midFlash);
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(escapeAfter);
        EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);  // the flash went to its end
        EXPECT_FALSE(keyboard->inLoader());
        ASSERT_TRUE(RunUntil([this] { return Keyboard().IsConnected(); }, 5000));
    }
}

TEST_F(Updates, AnUnsupportedKeyboardIsOfferedAndUsableAfterTheUpdate) {
    Start();
    ASSERT_TRUE(PlugAt(0x0400));  // "4.00": newer than any this program knows
    RunUntil([] { return false; }, 500);
    EXPECT_FALSE(Keyboard().firmwareSupported());
    EXPECT_TRUE(Keyboard().updateOffered());
    prompter.showUpdates = [this](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) return 2;
        skintest::SkinDriver list(*window.ListSkin());
        (void)list.Click("DeviceSel1");
        (void)list.Click("Update");
        return window.CloseWindow();
    };
    ASSERT_TRUE(Click("Update Tool"));
    ASSERT_TRUE(RunUntil([this] { return Keyboard().IsConnected(); }, 20000));
    RunUntil([] { return false; }, 500);
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);
    EXPECT_TRUE(Keyboard().firmwareSupported());
    EXPECT_FALSE(Keyboard().updateOffered());
}

TEST_F(Updates, AHexFileThatFailsACheckNeverTouchesTheKeyboard) {
    Start();
    ASSERT_TRUE(PlugAt(0x0005));  // up to date: the window opens on its progress page
    const std::string bad = config + "QX-7341-RB2741D-M412V5-01.05-4A1C-2024.hex";
    {
        std::ofstream file(bad);
        file << ":020000040000FA\n:10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n:00000001FF\n";
    }
    prompter.openFile = QString::fromStdString(bad);
    prompter.answers = {1, 1};  // any question answered yes
    bool progressOnly = false;
    prompter.showUpdates = [&](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) return 2;
        progressOnly = window.ProgressShown();
        skintest::SkinDriver page(*window.ProgressSkin());
        EXPECT_TRUE(page.IsEnabled("Borwse"));
        (void)page.Click("Borwse");
        return window.CloseWindow();
    };
    // Nothing is offered, so the main window's buttons would not open it: open it directly.
    (void)prompter.ShowUpdates(ui::UpdateStart::List);
    EXPECT_TRUE(progressOnly);
    EXPECT_FALSE(prompter.asked.empty());  // the file's fault is told
    EXPECT_FALSE(keyboard->inLoader());
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);
    EXPECT_TRUE(Keyboard().IsConnected());
}

// The file dialog opens on its first filter; Qt shows a file there only when one of its
// patterns matches the whole name, letter case included.
TEST_F(Updates, TheFirstFirmwareFilterShowsEveryHexFile) {
    Start();
    ASSERT_TRUE(PlugAt(0x0005));
    prompter.showUpdates = [&](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) return 2;
        (void)skintest::SkinDriver(*window.ProgressSkin()).Click("Borwse");  // cancelled
        return window.CloseWindow();
    };
    (void)prompter.ShowUpdates(ui::UpdateStart::List);
    ASSERT_EQ(prompter.openFilters.size(), 1u);
    // "Label (patterns);;...": the patterns of the first filter, taken apart as Qt does.
    const QString first = prompter.openFilters[0].split(QStringLiteral(";;")).front();
    const QString patterns = first.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    const auto shown = [&](const QString& file) {
        for (const QString& pattern : QDir::nameFiltersFromString(patterns))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(file)
                    .hasMatch())
                return true;
        return false;
    };
    for (const char* file :
         {"fw.hex", "FW.HEX", "a.Hex", "QX-7341-RB2741D-200420-1.00-0005-9A4B.hex"})
        EXPECT_TRUE(shown(QString::fromLatin1(file))) << file;
    EXPECT_FALSE(shown(QStringLiteral("a.bin")));
    EXPECT_FALSE(shown(QStringLiteral("fw.hex.bak")));
}

}  // namespace

namespace more {

// Up to date, "Update Tool" still opens the window: on its progress page, where "Borwse"
// flashes a file of the user's own.
TEST_F(Updates, UpdateToolOpensTheFilePageWhenNothingIsOffered) {
    Start();
    ASSERT_TRUE(PlugAt(0x0005));
    RunUntil([] { return false; }, 500);
    ASSERT_FALSE(Keyboard().updateOffered());
    bool opened = false;
    prompter.showUpdates = [&](ui::UpdateStart start) {
        ui::TFormUpdate& window = *form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) return 2;
        opened = true;
        EXPECT_TRUE(window.ProgressShown());
        EXPECT_TRUE(skintest::SkinDriver(*window.ProgressSkin()).IsEnabled("Borwse"));
        return window.CloseWindow();
    };
    ASSERT_TRUE(form->Window().MainSkin()->IsEnabled("Update Tool"));
    ASSERT_TRUE(Click("Update Tool"));
    EXPECT_TRUE(opened);
}

}  // namespace more
