// Pooled page controls, their placing over skin elements, and the busy state; offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ControlPools.h"
#include "skin/CenterEdit.h"
#include "skin/ColorPicker.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "util/Files.h"

namespace {

using app::ControlPools;

// Types text as key presses, the way the edits' key filters see it.
void Type(QWidget* w, const QString& text) {
    // The key code is 0 and the character travels only in the event's text, so filters have to
    // judge by text. No release events are sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Sends the press alone, without a release, so it reaches controls that act on the press.
void Click(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Blank columns left and right of the drawn text of a widget on a white base; -1 without text.
std::pair<int, int> TextMargins(QWidget& w) {
    const QImage shot = w.grab().toImage();
    // The start values cross over on purpose: `last` stays -1 when no dark pixel is found. With a
    // 200 wide widget and text in columns 90 to 108 the result is {90, 91}.
    int first = shot.width();
    int last = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0) return {-1, -1};
    return {first, shot.width() - 1 - last};
}

// The member order matters. argc and argv are set before QApplication takes them and outlive it,
// the form needs a running application, and the pools come last so that they are destroyed before
// the form and the counters their hooks write to.
struct Pools : ::testing::Test {
    Pools() : application(argc, argv) {}
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication application;
    QWidget form;
    std::vector<bool> trayCalls;
    int hoverResets = 0;
    ControlPools pools{form, app::BusyHooks{nullptr, [this](bool on) { trayCalls.push_back(on); },
                                            [this] { ++hoverResets; }}};
};

TEST_F(Pools, ColourNumbersAreDigitsClampedToAByte) {
    std::vector<QObject*> numbers;
    app::ColorPickerControls* picker =
        pools.NewColorPicker({.onNumber = [&](QObject* sender) { numbers.push_back(sender); }});
    ASSERT_NE(picker, nullptr);
    // The three edits are in the order red, green, blue.
    skin::TCenterEdit* red = picker->edits[0];
    EXPECT_EQ(red->parentWidget(), &form);  // no owner: the form
    EXPECT_EQ(red->maxLength(), 3);

    Type(red, "300");
    EXPECT_EQ(red->text(), "255");
    // One call per typed digit, none for the clamp's own change.
    EXPECT_EQ(numbers, std::vector<QObject*>(3, red));

    Type(red, "x");  // dropped before it reaches the edit
    // Text set by code is reported like typed text, and so is clear(). Those two calls bring the
    // count from 3 to 5; the refused letters add none, nor does the "0" that replaces the empty
    // text.
    red->setText("12");
    Type(red, "a-");
    EXPECT_EQ(red->text(), "12");
    red->clear();
    EXPECT_EQ(red->text(), "0");
    EXPECT_EQ(numbers.size(), 5u);

    // A handler that writes the picker's edits does not start another clamp.
    numbers.clear();
    // Declared ahead because the handler captures it by reference. It is still null while the
    // picker is being made and is first used when a digit is typed.
    app::ColorPickerControls* other = nullptr;
    other = pools.NewColorPicker({.onNumber = [&](QObject* sender) {
        numbers.push_back(sender);
        other->edits[1]->setText("999");
    }});
    ASSERT_NE(other, nullptr);
    Type(other->edits[0], "7");
    // The handler's own change is neither clamped nor reported: 999 stays, and the count is 1 for
    // the typed 7.
    EXPECT_EQ(other->edits[1]->text(), "999");
    EXPECT_EQ(numbers.size(), 1u);
}

// A colour set by code moves the other control silently, whereas a click reports the control that
// was clicked and still updates its partner.
TEST_F(Pools, PanelAndBarShareTheColourAndReportOnlyUserPicks) {
    std::vector<QObject*> picks;
    app::ColorPickerControls* picker =
        pools.NewColorPicker({.onColor = [&](QObject* sender) { picks.push_back(sender); }});
    ASSERT_NE(picker, nullptr);
    skin::ColorPanel* panel = picker->panel;
    skin::ColorTrackBar* bar = picker->bar;
    panel->setGeometry(0, 0, 100, 80);
    bar->setGeometry(0, 0, 20, 80);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(bar->arrowWidth(), 5);

    panel->setColor(QColor(0, 0, 255));
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(bar->color().rgb(), QColor(0, 0, 255).rgb());

    // Top left is the highest hue at full value; the bar keeps the saturation.
    Click(panel, panel->crossPos() + QPoint(0, 20));
    ASSERT_EQ(picks, std::vector<QObject*>{panel});
    // The click keeps the cross's column and goes 20 rows down, so the hue stays and the value
    // drops. The tolerance covers pixel steps: 360 degrees over 100 columns is 3.6 per column.
    EXPECT_NEAR(panel->color().hsvHue(), 240, 4);
    EXPECT_LT(panel->color().value(), 255);
    EXPECT_EQ(bar->color(), panel->color());

    // The bottom of a vertical bar is no saturation.
    Click(bar, QPoint(15, 79));
    // Row 79 is the last of the bar's 80, where the saturation reaches zero.
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1], bar);
    EXPECT_EQ(panel->color().hsvSaturation(), 0);
    EXPECT_EQ(panel->color(), bar->color());
}

// The outermost begin disables the controls and remembers which were already off; the outermost
// end restores exactly that. Inner scopes change the depth and the main window flag, not the
// controls.
TEST_F(Pools, BusyNestsAndGivesBackEachControlsOwnState) {
    auto* plain = new QPushButton(&form);
    auto* wasOff = new QPushButton(&form);
    // Off before the busy state begins, so it must still be off afterwards; enabling everything at
    // the end would fail here.
    wasOff->setEnabled(false);
    auto* group = new QWidget(&form);
    auto* inner = new QLineEdit(group);
    auto* dialog = new QDialog(&form);  // a window of its own, not a control of the form

    {
        const auto outer = pools.busyScope();
        // Held in an optional so that it can end before the outer scope does.
        std::optional<ControlPools::BusyScope> nested = pools.busyScope();
        EXPECT_EQ(pools.busyDepth(), 2);
        EXPECT_FALSE(pools.mainWindowEnabled());
        EXPECT_FALSE(plain->isEnabled());
        EXPECT_FALSE(inner->isEnabled());
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);

        nested.reset();
        EXPECT_TRUE(pools.mainWindowEnabled());  // follows every begin and end
        // Depth is still 1, so the controls stay off although the flag above is already back on.
        EXPECT_FALSE(plain->isEnabled());
        EXPECT_FALSE(group->isEnabled());
        // Two begins, but the tray hears only of the first one.
        EXPECT_EQ(trayCalls, std::vector<bool>{false});
    }
    EXPECT_EQ(pools.busyDepth(), 0);
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_FALSE(wasOff->isEnabled());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(trayCalls, (std::vector<bool>{false, true}));
    // Two scopes with two begins and two ends give two resets, not four.
    EXPECT_EQ(hoverResets, 2);

    // A moved scope ends once.
    {
        auto first = pools.busyScope();
        // The moved-from scope must give up its claim; if both ended, the depth would be lowered
        // twice for one begin.
        const auto moved = std::move(first);
        EXPECT_EQ(pools.busyDepth(), 1);
    }
    EXPECT_EQ(pools.busyDepth(), 0);
    // Two calls from the first block and two from this one.
    EXPECT_EQ(trayCalls.size(), 4u);
}

// The device layer begins and ends in separate calls; an end closes only a begin of its own.
TEST_F(Pools, SetBusyEndsOnlyItsOwnBegins) {
    auto* button = new QPushButton(&form);
    // The argument is the wanted enabled state, so false begins and true ends. The depth through
    // this test runs 1, then 2 with the scope, 1, 2, 1, stays at 1 for the unpaired end, and
    // reaches 0 when the scope closes.
    pools.SetBusy(false);
    {
        const auto scope = pools.busyScope();
        // Ends the begin made before the scope, although the scope started later; the order of
        // ends need not mirror the begins.
        pools.SetBusy(true);
        EXPECT_EQ(pools.busyDepth(), 1);
        EXPECT_FALSE(button->isEnabled());
        pools.SetBusy(false);
        EXPECT_FALSE(pools.mainWindowEnabled());
        pools.SetBusy(true);
        pools.SetBusy(true);  // unpaired: the scope still holds
        EXPECT_EQ(pools.busyDepth(), 1);
        EXPECT_TRUE(pools.mainWindowEnabled());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_TRUE(button->isEnabled());
    // The busy state was begun by SetBusy and finished by the scope, yet the tray sees one
    // unbroken period.
    EXPECT_EQ(trayCalls, (std::vector<bool>{false, true}));

    // Pools that go while busy leave the form as it is.
    auto* other = new ControlPools(form);
    other->SetBusy(false);
    delete other;
    EXPECT_FALSE(button->isEnabled());
}

// The handler gets the character by reference: assigning another one replaces it, and a null QChar
// drops it. So 'a' arrives as 'b', 'x' vanishes and 'c' passes untouched.
TEST_F(Pools, KeyHandlersDropOrReplaceTypedCharacters) {
    QLineEdit* edit = pools.NewEdit({.onKey = [](QObject*, QChar& key) {
        if (key == QLatin1Char('a')) key = QLatin1Char('b');
        if (key == QLatin1Char('x')) key = QChar();
    }});
    ASSERT_NE(edit, nullptr);
    Type(edit, "axc");
    EXPECT_EQ(edit->text(), "bc");

    // A number edit's own filter runs first; the requester hears the digits that pass.
    QString heard;
    QLineEdit* number = pools.NewNumberEdit({.onKey = [&](QObject*, QChar& key) { heard += key; }});
    ASSERT_NE(number, nullptr);
    Type(number, "1a2");
    // The letter fails the digit filter, so it reaches neither the text nor the handler.
    EXPECT_EQ(number->text(), "12");
    EXPECT_EQ(heard, "12");
}

// The controls are children of the form and outlive the pools, while the handlers capture things
// that may be gone by then. Destroying the pools must therefore cut each connection.
TEST_F(Pools, HandlersEndWithThePools) {
    int calls = 0;
    auto other = std::make_unique<ControlPools>(form);
    QLineEdit* edit = other->NewEdit({.onKey =
                                          [&](QObject*, QChar& key) {
                                              ++calls;
                                              key = QChar();
                                          },
                                      .onChange = [&](QObject*) { ++calls; }});
    QTimer* timer = other->NewTimer(1, false, nullptr, [&](QObject*) { ++calls; });
    app::ColorPickerControls* picker = other->NewColorPicker(
        {.onColor = [&](QObject*) { ++calls; }, .onNumber = [&](QObject*) { ++calls; }});
    ASSERT_TRUE(edit != nullptr && timer != nullptr && picker != nullptr);
    const app::ColorPickerControls parts = *picker;  // the pools keep the record, not the parts
    other.reset();

    Type(edit, "1");
    // The handler would have dropped this character, so its arrival shows that the key filter is
    // gone as well.
    EXPECT_EQ(edit->text(), "1");
    // Fires the signal directly instead of waiting for the interval in an event loop.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    parts.edits[0]->setText("300");
    EXPECT_EQ(parts.edits[0]->text(), "300");  // no clamp either
    parts.panel->setGeometry(0, 0, 100, 80);
    Click(parts.panel, QPoint(10, 10));
    EXPECT_EQ(calls, 0);
}

// A request to a full pool returns null and must leave no half-made object behind on the form.
TEST_F(Pools, FullPoolRefusesWithoutMakingAnything) {
    struct Kind {
        const char* name;
        ControlPools::Pool pool;
        std::function<bool(ControlPools&)> create;  // whether it made one
    };
    const std::vector<Kind> kinds = {
        {"menu", ControlPools::Pool::menus,
         [](ControlPools& p) { return p.NewPopupMenu() != nullptr; }},
        {"edit", ControlPools::Pool::edits,
         [](ControlPools& p) { return p.NewEdit({}) != nullptr; }},
        {"centred edit", ControlPools::Pool::centerEdits,
         [](ControlPools& p) { return p.NewNumberEdit({.maxLength = 3}) != nullptr; }},
        {"timer", ControlPools::Pool::timers,
         [](ControlPools& p) { return p.NewTimer(100, false, nullptr, nullptr) != nullptr; }},
    };
    // Each kind fills a pool of its own, so the fixture's single set of pools serves all rounds.
    for (const Kind& kind : kinds) {
        for (int i = 0; i < ControlPools::kPoolSize; ++i) ASSERT_TRUE(kind.create(pools));
        // Counted after filling, so the comparison isolates the one refused request.
        const auto before = form.findChildren<QObject*>().size();
        EXPECT_FALSE(kind.create(pools)) << kind.name;
        EXPECT_EQ(form.findChildren<QObject*>().size(), before) << kind.name;
        EXPECT_EQ(pools.count(kind.pool), ControlPools::kPoolSize) << kind.name;
    }

    // A picker needs three centred edits; with two places left it makes none of its parts.
    ControlPools fresh(form);
    // Leaves two places, one short of the three edits a picker takes.
    for (int i = 0; i < ControlPools::kPoolSize - 2; ++i)
        ASSERT_NE(fresh.NewCenterEdit({}), nullptr);
    const auto before = form.findChildren<QObject*>().size();
    EXPECT_EQ(fresh.NewColorPicker({}), nullptr);
    EXPECT_EQ(form.findChildren<QObject*>().size(), before);
    // Shows that the two free places were not used up by a picker that was then given up.
    EXPECT_EQ(fresh.count(ControlPools::Pool::centerEdits), ControlPools::kPoolSize - 2);
    EXPECT_EQ(fresh.count(ControlPools::Pool::colorPickers), 0);
}

// The expected geometry is the element's rectangle shifted by the skin view's position, since the
// controls are children of the form and not of the view.
TEST_F(Pools, PlacingOverSkinElements) {
    skin::SkinContext context;
    auto skin = skin::TSkin::CreateSkin(context, util::GetProgramFolder() + "skins/",
                                        "skin_main.ini", &form, nullptr, 0, 0, 0, 0);
    ASSERT_NE(skin, nullptr);
    // A position away from the origin, with different x and y, so a forgotten or swapped offset
    // shows.
    skin->view()->move(5, 7);
    app::ColorPickerControls* picker = pools.NewColorPicker({});
    ASSERT_NE(picker, nullptr);

    // Missing skin or element: hidden, false.
    picker->bar->show();
    EXPECT_FALSE(pools.PlaceControlAtElement(skin.get(), "No Such Element", picker->bar, false,
                                             skin::kNoColor, skin::kNoColor));
    // The bar was shown just before, so being hidden is the work of the failed placement.
    EXPECT_TRUE(picker->bar->isHidden());
    EXPECT_FALSE(pools.PlaceControlAtElement(nullptr, "Help", picker->bar, false, skin::kNoColor,
                                             skin::kNoColor));

    // A bar over a tall element stands upright, over a wide one it lies; the element is
    // disabled under it.
    const skin::TSkinButton* tall = skin->FindButton("Prev Device Page");
    ASSERT_NE(tall, nullptr);
    // Guards the skin data the test relies on: if the element became wide, the orientation check
    // below would mean nothing.
    ASSERT_GE(tall->Rect.height(), tall->Rect.width());
    ASSERT_TRUE(pools.PlaceControlAtElement(skin.get(), "Prev Device Page", picker->bar, false,
                                            skin::kNoColor, 0x0000FF));
    EXPECT_EQ(picker->bar->orientation(), Qt::Vertical);
    EXPECT_EQ(picker->bar->geometry(), QRect(tall->Rect.left + 5, tall->Rect.top + 7,
                                             tall->Rect.width(), tall->Rect.height()));
    EXPECT_FALSE(picker->bar->isHidden());
    EXPECT_FALSE(skin->IsEnabled("Prev Device Page"));
    // Skin colours keep red in the lowest byte, so 0x0000FF is pure red.
    EXPECT_EQ(picker->bar->palette().color(QPalette::Window), QColor(255, 0, 0));
    ASSERT_TRUE(pools.PlaceControlAtElement(skin.get(), "Device Select Popup", picker->bar, false,
                                            skin::kNoColor, skin::kNoColor));
    EXPECT_EQ(picker->bar->orientation(), Qt::Horizontal);

    // An edit is one text line high, in the middle of its element, in the element's colours.
    QLineEdit* edit = picker->edits[0];
    const skin::TSkinButton* b = skin->FindButton("Device Select Popup");
    ASSERT_TRUE(pools.PlaceControlAtElement(skin.get(), "Device Select Popup", edit, true,
                                            skin::kNoColor, skin::kNoColor));
    // The edit is as high as one line and starts at half the spare height: a 17 high line in a 30
    // high element begins 6 rows down.
    const int h = QFontMetrics(edit->font()).height();
    EXPECT_EQ(
        edit->geometry(),
        QRect(b->Rect.left + 5, b->Rect.top + 7 + (b->Rect.height() - h) / 2, b->Rect.width(), h));
    const skin::TColor text = b->FontNormal.Color;
    EXPECT_EQ(edit->palette().color(QPalette::Text),
              QColor(text & 0xFF, (text >> 8) & 0xFF, (text >> 16) & 0xFF));
    // Points to pixels at 96 dpi, rounded to the nearest: size 10 gives 996 / 72 = 13, size 8
    // gives 804 / 72 = 11.
    EXPECT_EQ(edit->font().pixelSize(), (b->FontNormal.Size * 96 + 36) / 72);
}

// Hiding goes by the kind of control, not by who made it: the list is hidden although it did not
// come from the pools, while the button and the spin box stay.
TEST_F(Pools, HidingAPageHidesItsControlsOnly) {
    QLineEdit* edit = pools.NewEdit({.readOnly = true, .maxLength = 10});
    ASSERT_NE(edit, nullptr);
    auto* list = new QListWidget(&form);
    auto* spin = new QSpinBox(&form);
    auto* button = new QPushButton(&form);
    app::ColorPickerControls* picker = pools.NewColorPicker({});
    ASSERT_NE(picker, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, picker->panel, picker->bar}) w->show();
    // isVisible is true only when the parent is shown too, so the checks for controls that stay
    // need a visible form.
    form.show();

    pools.HidePageControls(form);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_TRUE(picker->panel->isHidden());
    EXPECT_TRUE(picker->bar->isHidden());
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(spin->isVisible());
    // A spin box contains a line edit of its own; hiding line edits at any depth would leave the
    // box blank.
    EXPECT_TRUE(spin->findChild<QLineEdit*>()->isVisible());
}

TEST_F(Pools, CentredEditsKeepTheirTextCentred) {
    QLineEdit* edit = pools.NewCenterEdit({.maxLength = 3});
    ASSERT_NE(edit, nullptr);
    Type(edit, "1234");
    // The fourth character is refused by the length limit.
    EXPECT_EQ(edit->text(), "123");
    EXPECT_TRUE(edit->alignment() == Qt::AlignCenter);

    skin::TTntCenterEdit keyName(&form);
    // No frame, white base and black text, so that the dark pixels TextMargins finds belong to the
    // text alone.
    keyName.setFrame(false);
    keyName.setFont(QFont("WenQuanYi Micro Hei", 9));
    QPalette p = keyName.palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    keyName.setPalette(p);
    keyName.setGeometry(0, 0, 200, 24);
    // A single narrow character and a run of wide ones, so the centring is checked for different
    // text widths and scripts.
    for (const QString& text : {QStringLiteral("1"), QString::fromUtf8("数字键盘回车")}) {
        keyName.setText(text);
        const auto [left, right] = TextMargins(keyName);
        // Also catches text that was not drawn: {-1, -1} would pass the difference check below.
        EXPECT_GT(left, 20) << text.toStdString();
        // Allows for an odd spare column and the uneven blank space around glyphs.
        EXPECT_LE(std::abs(left - right), 3) << text.toStdString();
    }
}

}  // namespace
