// The edit dialog's text uses with the generated skins, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "lang/TextIds.h"
#include "skin/Census.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDriver.h"
#include "skin/SkinView.h"
#include "skin/TestProbe.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/TextDialogElements.h"
#include "util/Files.h"

namespace {

// Drives one dialog object through real mouse and key events and checks its answer code, the text
// it keeps and its place on the screen. Tests that need the answer go through Run, which blocks in
// ShowTextDialog while a queued callback works the window; the others call OpenTextDialog and act
// on the open dialog directly. The dialog's callbacks read the fixture's `owner` and `chosen` when
// they are called, so a test sets these before the action that needs them. A closing census opens
// both skins again.
QString Text(int id) {
    return id == text::Ok ? "OK" : id == text::Cancel ? "CANCEL" : QString("[%1]").arg(id);
}

using skintest::Key;
using skintest::Type;
namespace td = ui::textdialog;

struct EditDialog : ::testing::Test {
    EditDialog() : application(argc, argv) {
        // Fixed answers keep the outcome independent of the machine's active window and screen.
        // The centring test computes its expected positions from this 1280x800.
        probe.foreground = [](const QWidget*) { return true; };
        probe.screen = [] { return QSize(1280, 800); };
    }

    ui::TextDialogRequest Launch(QString path = "/usr/bin/old") const {
        return {.skinFile = td::kLaunchProgramSkin,
                .path = path,
                .title = "Launch Program",
                .hint = "Enter or select program",
                .hint2 = "note"};
    }
    // Runs the dialog modally; `act` works it once the loop runs.
    int Run(const ui::TextDialogRequest& request, std::function<void()> act) {
        // Queued before the dialog opens, because ShowTextDialog returns only once it has closed;
        // the zero timer fires when the modal loop first runs.
        QTimer::singleShot(0, &dialog, std::move(act));
        QTimer stuck;  // a failed step must not leave the test waiting
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, &dialog, [this] {
            ADD_FAILURE() << "the dialog stayed open";
            // 3 is neither OK (1) nor cancel (2), so a forced close cannot pass for an expected
            // answer.
            dialog.done(3);
        });
        stuck.start(5000);
        return dialog.ShowTextDialog(request);
    }
    QLineEdit* PathEdit() const { return dialog.findChild<QLineEdit*>(td::kPathEdit); }
    // A press of `button` on the window's face, away from every element.
    void PressFace(Qt::MouseButton button) {
        skintest::MouseClick(dialog.findChild<skin::SkinView*>(), QPoint(400, 204), button);
    }

    // QApplication keeps using argc and argv for as long as it lives, so they are members declared
    // ahead of it.
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    // Has to exist before the dialog, a widget, is built. Members are destroyed in reverse order,
    // so the dialog also goes before it.
    QApplication application;
    skintest::TestProbe probe;
    skin::SkinContext context{probe};
    // Read through a lambda, so a changed rectangle counts at the next opening of the same dialog.
    QRect owner{100, 100, 800, 600};
    QStringList offered;  // what the chooser was opened at
    QString chosen;
    ui::TFormEdit dialog{{.skins = context,
                          .skinFolder = util::GetProgramFolder() + "skins/",
                          .texts = Text,
                          .ownerRect = [this] { return owner; },
                          .chooseProgram =
                              [this](QWidget*, const QString& current) {
                                  offered << current;
                                  return chosen;
                              }}};
};

TEST_F(EditDialog, BothSkinsShowTheRequestAndAnswerOkWithTheTypedText) {
    const struct {
        const char* skin;
        bool browser;
    } cases[] = {{td::kLaunchProgramSkin, true}, {td::kSendStringSkin, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        ui::TextDialogRequest request = Launch();
        request.skinFile = c.skin;
        // A failed ASSERT in here leaves the callback, not the test. The dialog then stays open
        // until Run's timer ends it with 3, and the check for 1 fails as well.
        const int result = Run(request, [&] {
            skin::TSkin* s = dialog.Skin();
            ASSERT_NE(s, nullptr);
            skintest::SkinDriver driver(*s);
            EXPECT_EQ(driver.Caption(td::kTitle), "Launch Program");
            EXPECT_EQ(driver.Caption(td::kHint), "Enter or select program");
            EXPECT_EQ(driver.Caption(td::kHint2), "note");
            EXPECT_EQ(driver.Caption(td::kOk), "OK");
            EXPECT_EQ(driver.Caption(td::kCancel), "CANCEL");
            EXPECT_EQ(s->FindButton(td::kBrowser) != nullptr, c.browser);
            EXPECT_TRUE(context.IsSkinDialogOpen());
            EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
            // No name place in these skins: only the path edit shows, its text selected.
            EXPECT_TRUE(dialog.findChild<QLineEdit*>(td::kNameEdit)->isHidden());
            ASSERT_TRUE(PathEdit()->isVisible());
            EXPECT_EQ(PathEdit()->text(), "/usr/bin/old");
            Type(PathEdit(), "notepad");  // replaces the selected text
            driver.Click(td::kOk);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(dialog.ExeNameText(), "notepad");
        EXPECT_FALSE(context.IsSkinDialogOpen());
        EXPECT_EQ(dialog.Skin(), nullptr);
    }
}

TEST_F(EditDialog, EveryOtherWayOutAnswersCancel) {
    const std::function<void(ui::TFormEdit&)> ways[] = {
        [](ui::TFormEdit& d) { skintest::SkinDriver(*d.Skin()).Click(td::kCancel); },
        [](ui::TFormEdit& d) { skintest::SkinDriver(*d.Skin()).Click(td::kExit); },
        [](ui::TFormEdit& d) { Key(&d, Qt::Key_Escape); },  // no edit has the key
        [](ui::TFormEdit& d) { d.close(); }};
    for (size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Run(Launch(), [&] { ways[i](dialog); }), 2);
        EXPECT_FALSE(dialog.isVisible());
    }
    // A skin that cannot be loaded declines without showing anything (else this would wait).
    EXPECT_EQ(dialog.ShowTextDialog({.skinFile = "no_such_skin.ini"}), 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(context.IsSkinDialogOpen());
}

TEST_F(EditDialog, LongTextsAreCutToTheEditLengths) {
    // The path goes from 600 characters to 520, the name from 30 to 20. U+4E2D takes three bytes
    // in UTF-8, so a limit counted in bytes would leave far fewer than 520 characters and fail
    // here.
    ui::TextDialogRequest request = Launch(QString(600, QChar(0x4E2D)));
    request.name = QString(30, 'n');
    ASSERT_TRUE(dialog.OpenTextDialog(request));
    EXPECT_EQ(dialog.ExeNameText(), QString(520, QChar(0x4E2D)));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(td::kNameEdit)->text(), QString(20, 'n'));
}

TEST_F(EditDialog, EnterAndLeftPressesKeepTheTextEscapeAndRightPressesRestoreIt) {
    ASSERT_TRUE(dialog.OpenTextDialog(Launch("start")));
    QLineEdit* edit = PathEdit();
    // setText is no Enter, so the text last kept is still the request's "start", and Escape brings
    // that back.
    edit->setText("typed");
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "start");
    EXPECT_TRUE(dialog.isVisible());  // Escape in the edit does not close

    edit->setText("one");
    Key(edit, Qt::Key_Return);
    edit->setText("two");
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "one");

    // The left press keeps "three". "four" is set afterwards but not kept, so the right press
    // returns to "three" and not to the older "one".
    edit->setText("three");
    PressFace(Qt::LeftButton);
    edit->setText("four");
    PressFace(Qt::RightButton);
    EXPECT_EQ(edit->text(), "three");

    // Not the foreground window: presses leave the edit alone.
    probe.foreground = [](const QWidget*) { return false; };
    edit->setText("five");
    PressFace(Qt::RightButton);
    EXPECT_EQ(edit->text(), "five");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EditDialog, BrowserPutsTheChosenProgramIntoTheEdit) {
    ASSERT_TRUE(dialog.OpenTextDialog(Launch("/usr/bin/old")));
    skintest::SkinDriver driver(*dialog.Skin());
    chosen = "";  // cancelled: nothing changes
    ASSERT_TRUE(driver.Click(td::kBrowser));
    EXPECT_EQ(dialog.ExeNameText(), "/usr/bin/old");

    chosen = "/opt/game/run game";
    ASSERT_TRUE(driver.Click(td::kBrowser));
    EXPECT_EQ(dialog.ExeNameText(), "/opt/game/run game");
    Key(PathEdit(), Qt::Key_Escape);  // the choice was kept as if Enter was pressed
    EXPECT_EQ(dialog.ExeNameText(), "/opt/game/run game");
    // Both openings started at the old path: the cancelled one left the edit alone, and the second
    // was asked before its choice went in.
    EXPECT_EQ(offered, (QStringList{"/usr/bin/old", "/usr/bin/old"}));
}

TEST_F(EditDialog, CentredOverTheMainWindowInsideTheScreen) {
    // For a dialog of 480x236 the first case gives (260, 282). In the second, plain centring gives
    // (960, 732), which runs past the right and bottom edges, so the dialog is pushed back to
    // (800, 564). The third gives (400, 282).
    const struct {
        QRect owner;
        QPoint topLeft;
    } cases[] = {{{100, 100, 800, 600}, {100 + (800 - 480) / 2, 100 + (600 - 236) / 2}},
                 {{1000, 700, 400, 300}, {1280 - 480, 800 - 236}},  // would leave the screen
                 {{}, {(1280 - 480) / 2, (800 - 236) / 2}}};        // no window: the screen
    for (const auto& c : cases) {
        owner = c.owner;
        ASSERT_TRUE(dialog.OpenTextDialog(Launch()));
        EXPECT_EQ(dialog.geometry(), QRect(c.topLeft, QSize(480, 236)));
        dialog.hide();
    }
}

}  // namespace

namespace census {

// Every element of both text uses, clicked once on a freshly opened dialog.
TEST_F(EditDialog, CensusOfTheTextUses) {
    for (const char* skinFile : {td::kLaunchProgramSkin, td::kSendStringSkin}) {
        ui::TextDialogRequest request = Launch();
        request.skinFile = skinFile;
        // Differs from the request's path, so a choice made with the browser button changes the
        // state text below.
        chosen = "/usr/bin/new";
        skintest::RunCensus({.name = skinFile,
                             .open = [&]() -> skin::TSkin* {
                                 offered.clear();
                                 return dialog.OpenTextDialog(request) ? dialog.Skin() : nullptr;
                             },
                             .close = [&] { (void)dialog.CloseDialog(); },
                             .state =
                                 [&] {
                                     return offered.join('|').toStdString() + "/" +
                                            dialog.ExeNameText().toStdString();
                                 },
                             .noEffect = {}});
    }
}

}  // namespace census
