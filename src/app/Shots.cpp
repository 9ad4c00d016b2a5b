/*
 * Waits for the main window and a device to come up, writes a set of pictures of the program's
 * windows into a folder and then quits the application. A timer does the waiting; a shooter then
 * works through its groups one after another, opening a dialog without a modal loop, grabbing it
 * and closing it again. A dialog that cannot be opened costs its own pictures and the run goes on.
 * The keyboard pages and macro windows come last, through a save callback that shares the folder.
 */
#include "app/Shots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/LightSync.h"
#include "app/MacroShots.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/MessageWindow.h"
#include "app/PageShots.h"
#include "app/Tray.h"
#include "device/ClassDevice.h"
#include "device/FirmwareUpdate.h"
#include "lang/TextIds.h"
#include "platform/HidBus.h"
#include "skin/Skin.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/update/UpdateWindow.h"
#include "util/Fields.h"

namespace app {

namespace {

// The picture format follows from the ending of the name. Paths written go to standard output and
// failures to standard error, so the output can be read as a list of the files made.
bool Save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "vextrion-m412: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QImage Grab(QWidget& widget) {
    // A menu that was not shown yet may not have its proper size, so it is set before the grab.
    widget.adjustSize();
    return widget.grab().toImage();
}

// The tray icon in both states, as the desktop shows it (on a dark panel).
QImage TrayIcons(const Tray& tray, const QString& folder) {
    // Two cells of 40 pixels, each with a 32-pixel icon and a margin of 4: the icons start at 4
    // and at 40 + 4 = 44.
    QImage strip(2 * 40, 40, QImage::Format_RGB32);
    strip.fill(QColor(0x20, 0x20, 0x24));
    QPainter p(&strip);
    p.drawPixmap(4, 4, tray.NormalIcon().pixmap(32, 32));
    // Read from the data folder and not asked of the tray, so the unplugged state can be drawn
    // while a keyboard is connected.
    QIcon unplugged(QDir(folder).filePath("IconUnplug.ico"));
    p.drawPixmap(44, 4, unplugged.pixmap(32, 32));
    return strip;
}

// The edit dialog's text uses, as the assignment menu opens them.
struct TextShot {
    // `file` is a name without language suffix or ending. `title` and `hint` are text ids looked
    // up at each shot, so one entry serves for several languages.
    const char* skin;
    const char* file;
    int title, hint;
    const char* sample;
};
constexpr TextShot kLaunchProgram{"skin_lanuch_program.ini", "launch-program", text::LaunchProgram,
                                  text::EnterProgram, "/usr/games/supertuxkart --fullscreen"};
constexpr TextShot kSendString{"skin_send_string.ini", "send-string", text::AssignString,
                               text::EnterString, "gg wp, see you next round!"};

// Every picture of one run, each group in its own step. Nothing it shows is kept: copies are
// shown, dialogs are closed with Cancel and what is changed for a picture is put back.
class Shooter {
public:
    // Form, window and device are held by reference and must outlive the shooter.
    Shooter(TForm1& form, device::TClassDevice& device, QString folder)
        : form_(form), window_(form.Window()), device_(device), folder_(std::move(folder)) {}

    void mainAndPages() {
        QApplication::processEvents();
        const int start = device_.activePage();
        save(window_.grab().toImage(), "main.png");
        // At most the first four pages: a table of six gives four pictures, a table of two gives
        // two.
        const int tabs = std::min<int>(4, static_cast<int>(device_.PageTable().size()));
        for (int page = 0; page < tabs; ++page) {
            window_.ShowPage(page);
            QApplication::processEvents();
            // Pages count from 0 and the file names from 1, so page 0 becomes main-page1.png.
            save(window_.grab().toImage(), QString("main-page%1.png").arg(page + 1));
        }
        window_.ShowPage(start);
    }

    // The menus are grabbed without being popped up, so nothing here waits for a choice.
    void menus(const QString& dataFolder) {
        save(Grab(form_.TrayIcon().Menu()), "tray-menu.png");
        save(TrayIcons(form_.TrayIcon(), dataFolder), "tray-icons.png");
        save(Grab(window_.LanguageMenu()), "language-menu.png");
        save(Grab(window_.ProfileMenu()), "profile-menu.png");
    }

    void messages() {
        const struct {
            const char* skin;
            const char* file;
            int text;
            std::optional<int> title, note;
        } messages[] = {{"skin_message.ini", "message.png", text::ResetProfileQuestion,
                         text::Default, text::ResetProfileNote},
                        {"skin_message_hint.ini", "message_hint.png", text::FirmwareFileError,
                         std::nullopt, std::nullopt}};
        // A missing id gives an empty string. For the title, the message window then puts in its
        // default one, so the second picture shows the warning title.
        const auto textOrEmpty = [this](std::optional<int> id) {
            return id ? form_.GetText(*id) : QString();
        };
        MessageWindow& hint = form_.FormHint();
        for (const auto& m : messages) {
            // Open returns at once instead of waiting for a button, which lets the window be
            // grabbed right after it.
            if (!hint.Open(m.skin, form_.GetText(m.text), textOrEmpty(m.title),
                           textOrEmpty(m.note)))
                continue;
            save(hint.grab().toImage(), m.file);
            // No modal loop is running, so hiding is enough and no answer is needed.
            hint.hide();
        }
        // What a user the keyboard's node refuses is told.
        if (hint.Open("skin_message_hint.ini",
                      form_.GetText(text::AccessDenied).arg(platform::kAccessRuleName),
                      QStringLiteral("M412"), {})) {
            save(hint.grab().toImage(), "message-access.png");
            hint.hide();
        }
    }

    void textUse(const TextShot& use, const QString& suffix) {
        ui::TFormEdit& edit = form_.FormEdit();
        if (!edit.OpenTextDialog({.skinFile = use.skin,
                                  .path = QString(use.sample),
                                  .title = form_.GetText(use.title),
                                  .hint = form_.GetText(use.hint),
                                  .hint2 = form_.GetText(text::NeedsSetUp)}))
            return;
        // The suffix goes between name and ending: launch-program with -zh-CN becomes
        // launch-program-zh-CN.png.
        save(edit.grab().toImage(), use.file + suffix + ".png");
        edit.hide();
    }

    // The game-profile manager with two games linked, on a copy of the profiles.
    void profiles(const QString& suffix) {
        (void)window_.OpenProfileManager(MainWindow::ManagerStep::Reload,
                                         QRect());  // the device's profiles into its block
        // Taken after the reload, so that the copy starts from the device's present profiles; the
        // links written below go into the copy alone.
        ProfileManagerData block = window_.ProfileBlock();
        const std::pair<int, const char16_t*> games[] = {{1, u"/usr/games/supertuxkart"},
                                                         {3, u"/opt/xonotic/xonotic-linux64-sdl"}};
        for (const auto& [n, path] : games)
            util::WriteUtf16(block.link(n), ProfileManagerData::kPathChars,
                             ProfileManagerData::kPathChars, path);
        block.setIndex(1);
        ui::TFormEdit& edit = form_.FormEdit();
        // The dialog is given the address of a local block, so it has to be closed before this
        // function returns.
        if (edit.OpenProfileManager("skin_profile_manager.ini", &block, QRect())) {
            save(edit.grab().toImage(), "profile-manager" + suffix + ".png");
            (void)edit.CloseDialog();
        }
    }

    void lightSync(const QString& suffix) {
        // Without light-sync data there is no record to start from, and the picture is left out.
        if (form_.LightSyncData() == nullptr) return;
        // A copy of the stored record; the setters below fill in fixed values so the picture does
        // not depend on the user's own settings.
        device::LightSyncRecord record = form_.LightSyncData()->stored();
        record.setEffect(0);
        record.setColourMode(0);
        // The lowest byte, FF, is red, A5 is green and 00 is blue.
        record.setColour(0x0000A5FF);  // orange, 0x00BBGGRR
        record.setZoneMask(1);
        ui::TFormEdit& edit = form_.FormEdit();
        if (edit.OpenLightSyncDialog("skin_synchronize.ini", record)) {
            save(edit.grab().toImage(), "light-sync" + suffix + ".png");
            (void)edit.CloseDialog();
        }
    }

    // The update window: the keyboard offered and chosen, nothing offered, a flash at about
    // half, its end. Only the window is shown; nothing is flashed.
    void updates(const QString& suffix) {
        ui::TFormUpdate* update = form_.FormUpdate();
        if (update == nullptr) return;
        // Both states are read before the first change, since the pictures need an offer that is
        // chosen and then no offer at all.
        const bool offered = device_.updateOffered();
        const bool deselected = device_.deselected();
        device_.offerUpdate();
        device_.setDeselected(false);
        if (update->OpenUpdateWindow(ui::UpdateStart::List)) {
            save(update->grab().toImage(), "update-list" + suffix + ".png");
            (void)update->CloseWindow();
        }
        // The window is opened with the same start both times; withdrawing the offer is what leads
        // the second opening to the other page.
        device_.withdrawUpdateOffer();
        if (update->OpenUpdateWindow(
                ui::UpdateStart::List)) {  // nothing offered: the progress page
            save(update->grab().toImage(), "update-none" + suffix + ".png");
            // Name, status and progress are set on the window directly, standing in for the
            // reports of a running update.
            update->SetFirmwareName(
                QStringLiteral("~/Downloads/QX-7341-RB2741D-M412V5-01.05-4A1C-2024.hex"));
            update->SetFirmwareStatus(text::FirmwareWriting);
            update->SetFirmwareProgress(48, 100);
            save(update->grab().toImage(), "update-progress" + suffix + ".png");
            update->SetFirmwareStatus(text::FirmwareDone);
            update->SetFirmwareProgress(100, 100);
            save(update->grab().toImage(), "update-done" + suffix + ".png");
            (void)update->CloseWindow();
        }
        // Offering and withdrawing are separate calls, so the remembered flag picks one of them.
        if (offered)
            device_.offerUpdate();
        else
            device_.withdrawUpdateOffer();
        device_.setDeselected(deselected);
    }

    // The shown profile named by the user, in memory only: the button and the menu show it.
    void renamed(const QString& suffix) {
        // The call requires this argument; its value is not used here.
        uint8_t* link = nullptr;
        device::ProfileRecord* record = device_.GetProfileRecord(device_.shownProfile(), link);
        if (record == nullptr) return;
        // A copy of the whole name and not a reference, as the write below goes into the record
        // itself.
        const auto kept = record->name;
        util::WriteUtf16(record->name.data(), 21, 20, u"Racing & Rally");
        // The record was changed without the window's knowledge, so the menu is refreshed before
        // the pictures, and once more after the name is put back.
        window_.RefreshProfileMenu();
        QApplication::processEvents();
        save(window_.grab().toImage(), "main-renamed" + suffix + ".png");
        save(Grab(window_.ProfileMenu()), "profile-menu-renamed" + suffix + ".png");
        record->name = kept;
        window_.RefreshProfileMenu();
    }

    // The same window in the two Chinese languages, each with some of the dialogs, then back
    // to the language it had.
    void languages() {
        // Remembered first, because the steps below leave the form in language 1, 2 and finally 0.
        const int language = form_.Language().LanguageIndex();
        form_.SetLanguage(1);
        // Lets the repaints caused by the new language happen before the window is grabbed.
        QApplication::processEvents();
        save(window_.grab().toImage(), "main-zh-CN.png");
        save(Grab(form_.TrayIcon().Menu()), "tray-menu-zh-CN.png");
        // The two text dialogs are shared out: launching a program is shown in language 1, sending
        // a string in language 2.
        textUse(kLaunchProgram, "-zh-CN");
        profiles("-zh-CN");
        lightSync("-zh-CN");
        updates("-zh-CN");
        renamed("-zh-CN");
        form_.SetLanguage(2);
        QApplication::processEvents();
        save(window_.grab().toImage(), "main-zh-TW.png");
        textUse(kSendString, "-zh-TW");
        renamed("-zh-TW");
        updates("-zh-TW");
        form_.SetLanguage(0);
        QApplication::processEvents();
        save(window_.grab().toImage(), "main-en.png");
        // The English picture is taken whatever the language was at the start, so the form may
        // still have to change back.
        form_.SetLanguage(language);
    }

    [[nodiscard]] SaveShot saver() const {
        // The folder is copied into the callback and `this` is not captured, so the callback stays
        // usable without the shooter.
        return [folder = folder_](const QImage& image, const QString& name) {
            (void)Save(image, folder, name);
        };
    }

private:
    // The result is dropped on purpose: Save has already reported a failure, and the remaining
    // pictures are still worth taking.
    void save(const QImage& image, const QString& name) const { (void)Save(image, folder_, name); }

    TForm1& form_;
    MainWindow& window_;
    device::TClassDevice& device_;
    QString folder_;
};

void ShootAll(TForm1& form, const QString& folder, const QString& dataFolder) {
    device::TClassDevice* device = form.Devices().Current();
    // Without a main skin or a current device nothing is taken; the caller quits all the same.
    if (form.Window().MainSkin() == nullptr || device == nullptr) return;
    Shooter shooter(form, *device, folder);
    shooter.mainAndPages();
    shooter.menus(dataFolder);
    shooter.messages();
    shooter.textUse(kLaunchProgram, "");
    shooter.textUse(kSendString, "");
    shooter.profiles("");
    shooter.lightSync("");
    shooter.updates("");
    shooter.renamed("");
    shooter.languages();
    // Placed after the shooter's groups because it leaves the effect, key functions and painted
    // cells changed, which would show in the pictures of the main window.
    ShootKeyboardPages(form, shooter.saver());
    ShootMacroWindows(form, shooter.saver());
}

}  // namespace

void TakeShotsWhenReady(TForm1& form, const QString& folder, const QString& dataFolder,
                        int waitMs) {
    // Creates missing parent folders too, and an existing folder is fine.
    QDir().mkpath(folder);
    auto* poll = new QTimer(&form);
    // The timer's callback cannot change what it captured by value, so the time waited is kept
    // behind a shared pointer.
    auto waited = std::make_shared<int>(0);
    QObject::connect(
        poll, &QTimer::timeout, &form, [&form, poll, waited, folder, dataFolder, waitMs] {
            *waited += poll->interval();
            const bool up = form.Window().isVisible() && form.Devices().AnyReady();
            // With the 50 ms interval and a waitMs of 1000, the 20th tick brings the sum to 1000
            // and the run goes ahead even if nothing came up.
            if (!up && *waited < waitMs) return;
            // Stopped before the shooting, which handles events itself; a timer still running
            // would fire in there and start a second run inside the first.
            poll->stop();
            if (!up)
                std::fprintf(stderr, "vextrion-m412: no keyboard came up; shooting as it is\n");
            ShootAll(form, folder, dataFolder);
            QApplication::quit();
        });
    poll->start(50);
}

}  // namespace app
