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
    widget.adjustSize();
    return widget.grab().toImage();
}

// The tray icon in both states, as the desktop shows it (on a dark panel).
QImage TrayIcons(const Tray& tray, const QString& folder) {
    QImage strip(2 * 40, 40, QImage::Format_RGB32);
    strip.fill(QColor(0x20, 0x20, 0x24));
    QPainter p(&strip);
    p.drawPixmap(4, 4, tray.NormalIcon().pixmap(32, 32));
    QIcon unplugged(QDir(folder).filePath("IconUnplug.ico"));
    p.drawPixmap(44, 4, unplugged.pixmap(32, 32));
    return strip;
}

void ShootAll(TForm1& form, const QString& folder, const QString& dataFolder) {
    device::TClassDevice* device = form.Devices().Current();
    MainWindow& window = form.Window();
    if (window.MainSkin() == nullptr || device == nullptr) return;
    QApplication::processEvents();
    const int start = device->activePage();
    (void)Save(window.grab().toImage(), folder, "main.png");
    const int tabs = std::min<int>(4, static_cast<int>(device->PageTable().size()));
    for (int page = 0; page < tabs; ++page) {
        window.ShowPage(page);
        QApplication::processEvents();
        (void)Save(window.grab().toImage(), folder, QString("main-page%1.png").arg(page + 1));
    }
    window.ShowPage(start);

    (void)Save(Grab(form.TrayIcon().Menu()), folder, "tray-menu.png");
    (void)Save(TrayIcons(form.TrayIcon(), dataFolder), folder, "tray-icons.png");
    (void)Save(Grab(window.LanguageMenu()), folder, "language-menu.png");
    (void)Save(Grab(window.ProfileMenu()), folder, "profile-menu.png");

    const struct {
        const char* skin;
        const char* file;
        int text;
        std::optional<int> title, note;
    } messages[] = {{"skin_message.ini", "message.png", text::ResetProfileQuestion, text::Default,
                     text::ResetProfileNote},
                    {"skin_message_hint.ini", "message_hint.png", device::firmware_text::FileError,
                     std::nullopt, std::nullopt}};
    const auto textOrEmpty = [&form](std::optional<int> id) {
        return id ? form.GetText(*id) : QString();
    };
    for (const auto& m : messages) {
        MessageWindow& hint = form.FormHint();
        if (!hint.Open(m.skin, form.GetText(m.text), textOrEmpty(m.title), textOrEmpty(m.note)))
            continue;
        (void)Save(hint.grab().toImage(), folder, m.file);
        hint.hide();
    }
    // What a user the keyboard's node refuses is told.
    if (MessageWindow& hint = form.FormHint();
        hint.Open("skin_message_hint.ini",
                  form.GetText(text::AccessDenied).arg(platform::kAccessRuleName),
                  QStringLiteral("M412"), {})) {
        (void)Save(hint.grab().toImage(), folder, "message-access.png");
        hint.hide();
    }

    // The edit dialog's text uses, as the assignment menu opens them.
    const struct {
        const char* skin;
        const char* file;
        int title, hint;
        const char* sample;
    } textUses[] = {{"skin_lanuch_program.ini", "launch-program", text::LaunchProgram,
                     text::EnterProgram, "/usr/games/supertuxkart --fullscreen"},
                    {"skin_send_string.ini", "send-string", text::AssignString, text::EnterString,
                     "gg wp, see you next round!"}};
    const auto shootText = [&](const auto& use, const QString& suffix) {
        ui::TFormEdit& edit = form.FormEdit();
        if (!edit.OpenTextDialog({.skinFile = use.skin,
                                  .path = QString(use.sample),
                                  .title = form.GetText(use.title),
                                  .hint = form.GetText(use.hint),
                                  .hint2 = form.GetText(text::NeedsSetUp)}))
            return;
        (void)Save(edit.grab().toImage(), folder, use.file + suffix + ".png");
        edit.hide();
    };
    for (const auto& use : textUses) shootText(use, "");

    // The game-profile manager with two games linked, and the light-sync dialog; neither
    // changes anything: the block is a copy, the dialog is closed with Cancel.
    const auto shootProfiles = [&](const QString& suffix) {
        ProfileManagerData block;
        (void)window.OpenProfileManager(-1, QRect());  // the device's profiles into its block
        block = window.ProfileBlock();
        const std::pair<int, const char16_t*> games[] = {{1, u"/usr/games/supertuxkart"},
                                                         {3, u"/opt/xonotic/xonotic-linux64-sdl"}};
        for (const auto& [n, path] : games)
            util::WriteUtf16(block.link(n), ProfileManagerData::kPathChars,
                             ProfileManagerData::kPathChars, path);
        block.setIndex(1);
        ui::TFormEdit& edit = form.FormEdit();
        if (edit.OpenProfileManager("skin_profile_manager.ini", &block, QRect())) {
            (void)Save(edit.grab().toImage(), folder, "profile-manager" + suffix + ".png");
            (void)edit.CloseDialog();
        }
    };
    const auto shootLightSync = [&](const QString& suffix) {
        ui::TFormEdit& edit = form.FormEdit();
        if (form.LightSyncData() == nullptr) return;
        device::LightSyncRecord record = form.LightSyncData()->stored;
        record.setEffect(0);
        record.setColourMode(0);
        record.setColour(0x0000A5FF);  // orange, 0x00BBGGRR
        record.setZoneMask(1);
        if (edit.OpenLightSyncDialog("skin_synchronize.ini", record)) {
            (void)Save(edit.grab().toImage(), folder, "light-sync" + suffix + ".png");
            (void)edit.CloseDialog();
        }
    };
    shootProfiles("");
    shootLightSync("");

    // The update window: the keyboard offered and chosen, a flash at about half, its end.
    // Only the window is shown; nothing is flashed.
    const auto shootUpdates = [&](const QString& suffix) {
        ui::TFormUpdate* update = form.FormUpdate();
        if (update == nullptr) return;
        const bool offered = device->updateOffered();
        const bool deselected = device->deselected();
        device->offerUpdate();
        device->setDeselected(false);
        if (update->OpenUpdateWindow(true, false)) {
            (void)Save(update->grab().toImage(), folder, "update-list" + suffix + ".png");
            (void)update->CloseWindow();
        }
        device->withdrawUpdateOffer();
        if (update->OpenUpdateWindow(true, false)) {  // nothing offered: the progress page
            (void)Save(update->grab().toImage(), folder, "update-none" + suffix + ".png");
            update->SetFirmwareName(
                QStringLiteral("~/Downloads/QX-7341-RB2741D-M412V5-01.05-"
                               "4A1C-2024.hex"));
            update->SetFirmwareStatus(device::firmware_text::Writing);
            update->SetFirmwareProgress(48, 100);
            (void)Save(update->grab().toImage(), folder, "update-progress" + suffix + ".png");
            update->SetFirmwareStatus(device::firmware_text::Done);
            update->SetFirmwareProgress(100, 100);
            (void)Save(update->grab().toImage(), folder, "update-done" + suffix + ".png");
            (void)update->CloseWindow();
        }
        if (offered)
            device->offerUpdate();
        else
            device->withdrawUpdateOffer();
        device->setDeselected(deselected);
    };
    shootUpdates("");

    // The shown profile named by the user, in memory only: the button and the menu show it.
    const auto shootRenamed = [&](const QString& suffix) {
        uint8_t* link = nullptr;
        device::ProfileRecord* record = device->GetProfileRecord(device->shownProfile(), link);
        if (record == nullptr) return;
        const auto kept = record->name;
        util::WriteUtf16(record->name.data(), 21, 20, u"Racing & Rally");
        window.RefreshProfileMenu();
        QApplication::processEvents();
        (void)Save(window.grab().toImage(), folder, "main-renamed" + suffix + ".png");
        (void)Save(Grab(window.ProfileMenu()), folder, "profile-menu-renamed" + suffix + ".png");
        record->name = kept;
        window.RefreshProfileMenu();
    };
    shootRenamed("");

    // The same window in the two Chinese languages, then back to the language it had.
    const int language = form.Language().LanguageIndex();
    const struct {
        int index;
        const char* file;
    } languages[] = {{1, "main-zh-CN.png"}, {2, "main-zh-TW.png"}, {0, "main-en.png"}};
    for (const auto& l : languages) {
        form.SetLanguage(l.index);
        QApplication::processEvents();
        (void)Save(window.grab().toImage(), folder, l.file);
        if (l.index == 1) (void)Save(Grab(form.TrayIcon().Menu()), folder, "tray-menu-zh-CN.png");
        if (l.index == 1) {
            shootText(textUses[0], "-zh-CN");
            shootProfiles("-zh-CN");
            shootLightSync("-zh-CN");
            shootUpdates("-zh-CN");
            shootRenamed("-zh-CN");
        }
        if (l.index == 2) {
            shootText(textUses[1], "-zh-TW");
            shootRenamed("-zh-TW");
            shootUpdates("-zh-TW");
        }
    }
    form.SetLanguage(language);

    const SaveShot saveShot = [&folder](const QImage& image, const QString& name) {
        (void)Save(image, folder, name);
    };
    ShootKeyboardPages(form, saveShot);
    ShootMacroWindows(form, saveShot);
}

}  // namespace

void TakeShotsWhenReady(TForm1& form, const QString& folder, const QString& dataFolder,
                        int waitMs) {
    QDir().mkpath(folder);
    auto* poll = new QTimer(&form);
    auto waited = std::make_shared<int>(0);
    QObject::connect(
        poll, &QTimer::timeout, &form, [&form, poll, waited, folder, dataFolder, waitMs] {
            *waited += poll->interval();
            const bool up = form.Window().isVisible() && form.Devices().AnyReady();
            if (!up && *waited < waitMs) return;
            poll->stop();
            if (!up)
                std::fprintf(stderr, "vextrion-m412: no keyboard came up; shooting as it is\n");
            ShootAll(form, folder, dataFolder);
            QApplication::quit();
        });
    poll->start(50);
}

}  // namespace app
