// The edit dialog's game-profile manager and light-sync uses with the generated skins,
// offscreen: editing in a working copy, Apply/Import/Export, the watch paused meanwhile; the
// light-sync previews, user colours, device kinds, OK and Cancel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>

#include "device/LightSyncRecord.h"
#include "skin/Census.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "skin/SkinView.h"
#include "skin/TestProbe.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/LightSyncElements.h"
#include "ui/dialogs/ProfileManagerElements.h"
#include "util/Fields.h"
#include "util/Files.h"

namespace {

using skintest::Key;
using skintest::Type;
using ui::ProfileManagerData;
namespace td = ui::textdialog;
namespace pm = ui::profilemanager;
namespace ls = ui::lightsync;

std::u16string Name(const ProfileManagerData& block, int n) {
    return util::ReadUtf16(block.name(n), ProfileManagerData::kNameChars);
}
std::u16string Path(const ProfileManagerData& block, int n) {
    return util::ReadUtf16(block.link(n), ProfileManagerData::kPathChars);
}

void Wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

struct Preview {
    bool record;  // false: the stored settings again
    int zone;
    uint32_t colour;
};

struct Dialogs : ::testing::Test {
    Dialogs() : application(argc, argv) {
        probe.foreground = [](const QWidget*) { return true; };
        probe.screen = [] { return QSize(1280, 800); };
        probe.ctrl = [this] { return ctrl; };
        for (int n = 0; n < 5; ++n) {
            const std::string profile = "PROFILE" + std::to_string(n + 1);
            util::WriteUtf16(block.name(n), 21, 20, std::u16string(profile.begin(), profile.end()));
        }
        block.setIndex(1);
    }
    skintest::SkinDriver Driver() { return skintest::SkinDriver(*dialog.Skin()); }
    void MouseClick(const char* element) { ASSERT_TRUE(Driver().Click(element)) << element; }

    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application;
    skintest::TestProbe probe;
    skin::SkinContext context{probe};
    bool ctrl = false;
    ProfileManagerData block;
    std::vector<std::string> services;  // the main window's services, in order
    std::vector<bool> watch;            // the watch paused (false) and let go (true)
    std::vector<Preview> previews;
    int zones = 1;
    int popupTag = -1;
    int popupsShown = 0;
    QString chosen;
    ui::TFormEdit dialog{
        {.skins = context,
         .skinFolder = util::GetProgramFolder() + "skins/",
         .texts = [](int id) { return QString("[%1]").arg(id); },
         .ownerRect = [] { return QRect(100, 100, 900, 644); },
         .chooseProgram = [this](QWidget*, const QString&) { return chosen; },
         .writeProfiles =
             [this] {
                 services.push_back("write");
                 return block.index();
             },
         .readProfiles =
             [this] {
                 services.push_back("read");
                 util::WriteUtf16(block.name(1), 21, 20, u"IMPORTED");
                 return block.index();
             },
         .importProfile = [this](int n) { services.push_back("import " + std::to_string(n)); },
         .exportProfile = [this](int n) { services.push_back("export " + std::to_string(n)); },
         .pauseProgramWatch = [this] { watch.push_back(false); },
         .resumeProgramWatch = [this] { watch.push_back(true); },
         .previewLightSync =
             [this](const device::LightSyncRecord& record, int zone) {
                 previews.push_back({true, zone, record.colour()});
                 return 1;
             },
         .showStoredLightSync =
             [this] {
                 previews.push_back({false, ui::kEveryLightSyncZone, 0});
                 return 1;
             },
         .lightSyncZones = [this] { return zones; },
         .restartClock = [this] { services.push_back("clock"); },
         .popup = [this](QMenu& menu, const QPoint&) -> QAction* {
             ++popupsShown;
             for (QAction* a : menu.actions())
                 if (a->data().toInt() == popupTag) return a;
             return nullptr;
         }}};
};

TEST_F(Dialogs, ProfileManagerEditsAWorkingCopy) {
    ASSERT_TRUE(dialog.OpenProfileManager(pm::kSkin, &block, {}));
    EXPECT_EQ(watch, std::vector<bool>{false});  // programs starting meanwhile switch nothing
    EXPECT_TRUE(Driver().IsDown(pm::kProfiles[1]));
    EXPECT_EQ(Driver().Caption(pm::kProfileNumbers[1]), "[86]2");
    QLineEdit* nameEdit = dialog.findChild<QLineEdit*>(td::kNameEdit);
    QLineEdit* pathEdit = dialog.findChild<QLineEdit*>(td::kPathEdit);
    EXPECT_EQ(nameEdit->text(), "PROFILE2");

    // A name typed and Enter: stored (20 characters at most) and shown on its button.
    nameEdit->setText("Racing games, all of them");
    Key(nameEdit, Qt::Key_Return);
    EXPECT_EQ(Name(dialog.WorkingProfiles(), 1), u"Racing games, all of");
    EXPECT_EQ(Driver().Caption(pm::kProfiles[1]), "Racing games, all of");
    // A path typed and then another profile clicked: the click keeps it first.
    pathEdit->setText("/usr/games/supertuxkart");
    MouseClick(pm::kProfiles[3]);
    EXPECT_EQ(Path(dialog.WorkingProfiles(), 1), u"/usr/games/supertuxkart");
    EXPECT_EQ(dialog.WorkingProfiles().index(), 3);
    EXPECT_EQ(nameEdit->text(), "PROFILE4");
    // Escape puts back what is stored.
    pathEdit->setText("/tmp/nothing");
    Key(pathEdit, Qt::Key_Escape);
    EXPECT_EQ(pathEdit->text(), "");
    // "browser" stores the chosen program at once.
    chosen = "/opt/xonotic/xonotic";
    ASSERT_TRUE(Driver().Click(td::kBrowser));
    EXPECT_EQ(Path(dialog.WorkingProfiles(), 3), u"/opt/xonotic/xonotic");
    EXPECT_EQ(Path(block, 3), u"");  // the caller's block waits for OK or Apply

    ASSERT_TRUE(Driver().Click(pm::kExport));
    ASSERT_TRUE(Driver().Click(pm::kApply));
    EXPECT_EQ(Path(block, 3), u"/opt/xonotic/xonotic");
    ASSERT_TRUE(Driver().Click(pm::kProfiles[1]));
    ASSERT_TRUE(Driver().Click(pm::kImport));
    EXPECT_EQ(services,
              (std::vector<std::string>{"export 3", "write", "import 1", "read", "write"}));
    EXPECT_EQ(Driver().Caption(pm::kProfiles[1]), "IMPORTED");  // the block rebuilt from the device
    EXPECT_EQ(dialog.WorkingProfiles().index(), 1);

    ASSERT_TRUE(Driver().Click(td::kCancel));
    EXPECT_EQ(dialog.CloseDialog(), 2);
    EXPECT_EQ(watch, (std::vector<bool>{false, true}));
}

TEST_F(Dialogs, ProfileManagerOkHandsTheWorkingCopyBack) {
    ASSERT_TRUE(dialog.OpenProfileManager(pm::kSkin, &block, {}));
    QLineEdit* nameEdit = dialog.findChild<QLineEdit*>(td::kNameEdit);
    nameEdit->setText("Shooters");
    MouseClick(td::kOk);  // the press outside the edit keeps the name first
    EXPECT_EQ(dialog.CloseDialog(), 1);
    EXPECT_EQ(Name(block, 1), u"Shooters");
    // Without a skin: nothing is shown, and the watch goes on again.
    watch.clear();
    EXPECT_EQ(dialog.ShowProfileManager("no_such_skin.ini", &block, {}), 2);
    EXPECT_EQ(watch, (std::vector<bool>{false, true}));
}

TEST_F(Dialogs, LightSyncPreviewsEveryChangeAndCancelRestores) {
    device::LightSyncRecord record = device::DefaultLightSyncRecord();
    record.setEffect(0);
    record.setZoneMask(1);
    const device::LightSyncRecord original = record;
    ASSERT_TRUE(dialog.OpenLightSyncDialog(ls::kSkin, record));
    EXPECT_EQ(watch, std::vector<bool>{false});
    EXPECT_EQ(Driver().Caption(ls::kEffectSelect), "[127]");
    EXPECT_EQ(Driver().Caption(ls::kRgbText), "0000FF");
    EXPECT_TRUE(Driver().IsDown(ls::kDeviceIcons[0]));
    EXPECT_FALSE(Driver().IsEnabled(ls::kDeviceIcons[1]));  // no mouse present
    EXPECT_FALSE(Driver().IsEnabled(ls::kSpeed));           // single colour, "All light"
    ASSERT_FALSE(previews.empty());
    EXPECT_TRUE(previews.back().record);

    // Typing 300 into the red edit: 255, the slider follows, previewed at once.
    previews.clear();
    QLineEdit* red = dialog.ColourEdit(0);
    dialog.activateWindow();
    red->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(red->hasFocus());
    red->setText("300");
    EXPECT_EQ(red->text(), "255");
    EXPECT_EQ(dialog.CurrentColour(), 0x00FF00FFu);
    EXPECT_EQ(Driver().Caption(ls::kRgbText), "FF00FF");
    ASSERT_FALSE(previews.empty());
    EXPECT_EQ(previews.back().colour, 0x00FF00FFu);
    EXPECT_EQ(previews.back().zone, -1);
    // And once more 100 ms after the last change.
    const size_t before = previews.size();
    Wait(150);
    EXPECT_EQ(previews.size(), before + 1);

    // Ctrl+click stores the colour in a user slot; a plain click takes a slot's colour.
    ctrl = true;
    ASSERT_TRUE(Driver().Click(ls::kUserColours[2]));
    ctrl = false;
    ASSERT_TRUE(Driver().Click(ls::kUserColours[0]));
    EXPECT_EQ(dialog.CurrentColour(), 0x000000FFu);  // red
    // "Colorful cycle" makes the colours not editable.
    popupTag = 2;
    ASSERT_TRUE(Driver().Click(ls::kEffectSelect));
    EXPECT_EQ(dialog.LightSyncWorking().effect(), 2);
    EXPECT_FALSE(Driver().IsEnabled(ls::kSliders[0]));
    EXPECT_FALSE(Driver().IsEnabled(ls::kUserColours[0]));
    EXPECT_FALSE(red->isVisible());
    // A device kind clicked previews only that kind.
    ASSERT_TRUE(Driver().Click(ls::kDeviceIcons[0]));
    EXPECT_EQ(dialog.LightSyncWorking().zoneMask(), 0u);
    EXPECT_EQ(previews.back().zone, 0);

    previews.clear();
    ASSERT_TRUE(Driver().Click(td::kCancel));
    EXPECT_EQ(dialog.CloseDialog(), 2);
    EXPECT_EQ(record, original);  // untouched
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_FALSE(previews[0].record);  // the devices show the stored settings again
    EXPECT_EQ(watch, (std::vector<bool>{false, true}));
}

TEST_F(Dialogs, LightSyncOkReturnsTheEdits) {
    device::LightSyncRecord record = device::DefaultLightSyncRecord();
    record.setZoneMask(1);
    const uint16_t checksum = record.checksum;
    ASSERT_TRUE(dialog.OpenLightSyncDialog(ls::kSkin, record));
    ctrl = true;
    ASSERT_TRUE(Driver().Click(ls::kUserColours[2]));  // the current colour, blue, into slot 3
    ctrl = false;
    ASSERT_TRUE(Driver().Click(ls::kRgbMode));
    EXPECT_FALSE(Driver().IsEnabled(ls::kSliders[1]));
    ASSERT_TRUE(Driver().Click(td::kOk));
    EXPECT_EQ(dialog.CloseDialog(), 1);
    EXPECT_EQ(record.colourMode(), 1);
    EXPECT_EQ(record.userColour(2), 0x00FF0000u);  // blue, 0x00BBGGRR
    EXPECT_EQ(record.checksum, checksum);          // handed back unchanged

    // The device kinds follow what is plugged in while the dialog is open.
    ASSERT_TRUE(dialog.OpenLightSyncDialog(ls::kSkin, record));
    previews.clear();
    dialog.RefreshLightSyncDevices(0, ui::LightSyncPreview::Send);
    EXPECT_FALSE(Driver().IsEnabled(ls::kDeviceIcons[0]));
    EXPECT_FALSE(Driver().IsDown(ls::kDeviceIcons[0]));
    EXPECT_EQ(dialog.LightSyncWorking().zoneMask(), 1u);  // the bit itself stays
    EXPECT_EQ(previews.size(), 1u);
    ASSERT_TRUE(Driver().Click(td::kCancel));
    (void)dialog.CloseDialog();
}

// The colour numbers take digits only: a letter typed between two digits is dropped rather
// than ending the number, and pasted text keeps its digits.
TEST_F(Dialogs, LightSyncColourEditsKeepDigitsOnly) {
    device::LightSyncRecord record = device::DefaultLightSyncRecord();
    record.setEffect(0);
    record.setZoneMask(1);
    ASSERT_TRUE(dialog.OpenLightSyncDialog(ls::kSkin, record));
    dialog.activateWindow();
    const struct {
        int channel;
        const char* typed;
        const char* kept;
    } cases[] = {{0, "1a2", "12"}, {1, "x3-4", "34"}, {2, "5 6.", "56"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* edit = dialog.ColourEdit(c.channel);
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        Type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept);
    }
    // Pasted over the blue number.
    QLineEdit* blue = dialog.ColourEdit(2);
    blue->setFocus();
    QApplication::processEvents();
    blue->selectAll();
    blue->insert("7b8");
    EXPECT_EQ(blue->text(), "78");

    ASSERT_TRUE(Driver().Click(td::kOk));
    EXPECT_EQ(dialog.CloseDialog(), 1);
    EXPECT_EQ(record.colour(), 78u << 16 | 34u << 8 | 12u);  // 0x00BBGGRR
}

}  // namespace

// The speed slider runs from "slow" on the left to "fast" on the right; the record counts
// speed down to 0, its fastest, and a new record's 3 sits at the slow end.
TEST_F(Dialogs, LightSyncSpeedFastIsTheFastEnd) {
    device::LightSyncRecord record = device::DefaultLightSyncRecord();
    ASSERT_EQ(record.speed(), 3);
    ASSERT_TRUE(dialog.OpenLightSyncDialog(ls::kSkin, record));
    ASSERT_TRUE(Driver().Click(ls::kRgbMode));  // the speed counts in this mode
    ASSERT_TRUE(Driver().IsEnabled(ls::kSpeed));
    const skin::TSkinButton* track = dialog.Skin()->FindButton(ls::kSpeed);
    const skin::TSkinButton* fast = dialog.Skin()->FindButton(ls::kFastCaption.element);
    const skin::TSkinButton* slow = dialog.Skin()->FindButton(ls::kSlowCaption.element);
    ASSERT_TRUE(track != nullptr && fast != nullptr && slow != nullptr);
    ASSERT_GT(fast->Rect.left, slow->Rect.left);  // "fast" is the right end
    const auto clickAt = [&](int x) {
        skintest::SkinDriver driver = Driver();
        const int y = (track->Rect.top + track->Rect.bottom) / 2;
        driver.MoveTo(x, y);
        driver.MoveTo(x, y, true);
        driver.MoveTo(x, y, false);
    };
    // The thumb of the default sits at the slow end: a click there changes nothing.
    previews.clear();
    clickAt(track->Rect.left + 1);
    EXPECT_EQ(dialog.LightSyncWorking().speed(), 3);
    clickAt(track->Rect.right - 2);
    EXPECT_EQ(dialog.LightSyncWorking().speed(), 0);
    ASSERT_FALSE(previews.empty());
    ASSERT_TRUE(Driver().Click(td::kOk));
    EXPECT_EQ(dialog.CloseDialog(), 1);
    EXPECT_EQ(record.speed(), 0);
}

namespace census {

// Every element of the game-profile manager and of the light-sync dialog, clicked once on a
// freshly opened dialog.
TEST_F(Dialogs, CensusOfTheManagerAndLightSync) {
    const ProfileManagerData kept = block;
    const auto state = [&] {
        std::string text;
        for (const std::string& s : services) text += s + "|";
        for (const bool on : watch) text += on ? "1" : "0";
        text += "/" + std::to_string(previews.size()) + "/";
        text.append(reinterpret_cast<const char*>(dialog.WorkingProfiles().bytes.data()),
                    dialog.WorkingProfiles().bytes.size());
        return text;
    };
    chosen = "/usr/games/game";
    skintest::RunCensus({.name = "game-profile manager",
                         .open = [&]() -> skin::TSkin* {
                             block = kept;
                             services.clear();
                             watch.clear();
                             return dialog.OpenProfileManager(pm::kSkin, &block, {}) ? dialog.Skin()
                                                                                     : nullptr;
                         },
                         .close = [&] { (void)dialog.CloseDialog(); },
                         .state = state,
                         .noEffect = {{pm::kProfiles[1], "the profile already chosen"}}});
    device::LightSyncRecord record;
    skintest::RunCensus({.name = "light sync",
                         .open = [&]() -> skin::TSkin* {
                             record = device::LightSyncRecord{};
                             previews.clear();
                             return dialog.OpenLightSyncDialog(ls::kSkin, record) ? dialog.Skin()
                                                                                  : nullptr;
                         },
                         .close = [&] { (void)dialog.CloseDialog(); },
                         .state =
                             [&] {
                                 return std::to_string(previews.size()) + "/" +
                                        std::to_string(popupsShown) + "/" +
                                        std::to_string(record.colour());
                             },
                         .noEffect = {{ls::kSingleMode, "the mode already chosen"}}});
}

}  // namespace census
