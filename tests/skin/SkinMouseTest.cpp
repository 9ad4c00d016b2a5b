/*
 * Feeds mouse input to small skins and checks what the user would notice: looks, cursor, hints,
 * clicks, dragging and selection. Make() builds a skin from element lines, a SkinDriver moves and
 * presses on it, and the names of clicked elements collect in clicks_. Where the skin would ask
 * the system for the cursor, a key or the foreground window, a test puts its own function into
 * probe_, mostly before the skin is made. One test sends Qt events straight to the view, because
 * the exact sequence of events is its subject.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "SkinTestFixture.h"
#include "platform/virtual/VirtualLoop.h"
#include "skin/SkinDriver.h"
#include "skin/SkinView.h"

namespace skintest {
namespace {

// A click counts on release, and only if press and release both fell on the same element. While
// the button is held, the pressed look follows the mouse off the element and back.
TEST_F(SkinTest, ClickNeedsPressAndReleaseInside) {
    auto s = Make("1=A,10,10,40,20\n2=B,100,10,40,20\n");
    ASSERT_NE(s, nullptr);
    // In a movable skin, a press on empty space starts dragging the window, which would get in the
    // way of the moves to (5, 5).
    s->setMovable(false);
    SkinDriver d(*s);
    const skin::TSkinButton& a = *s->FindButton("A");

    d.Hover("A");
    EXPECT_TRUE(d.IsHot("A"));
    EXPECT_EQ(SurfaceAt(*s, a), kOver);
    EXPECT_TRUE(s->handCursor());
    d.Press("A");
    EXPECT_EQ(SurfaceAt(*s, a), kDown);
    d.MoveTo(5, 5, true);  // off, held: normal look
    EXPECT_EQ(SurfaceAt(*s, a), kNormal);
    EXPECT_TRUE(clicks_.empty());
    d.Press("A");  // back, still held: pressed look again
    EXPECT_EQ(SurfaceAt(*s, a), kDown);
    d.Release("A");
    EXPECT_EQ(clicks_, std::vector<std::string>{"A"});

    clicks_.clear();
    d.Press("A");
    d.MoveTo(5, 5, true);
    // The button comes up over empty space, which ends the press. The release on A that follows
    // has no press of its own and must not click.
    d.MoveTo(5, 5, false);  // released outside
    d.Release("A");
    EXPECT_TRUE(clicks_.empty());
    // Pressed on one, released on another: nothing either.
    d.Press("A");
    d.Release("B");
    EXPECT_TRUE(clicks_.empty());
    d.Leave();
    EXPECT_FALSE(d.IsHot("A"));
    EXPECT_FALSE(s->handCursor());
}

// A disabled element still becomes hot, because its cut-off caption is offered in full as a
// balloon. It shows no hand cursor and takes no press.
TEST_F(SkinTest, DisabledTruncatedCaptionGetsHintButNoPress) {
    auto s = Make("1=A,10,10,30,20\n");
    ASSERT_NE(s, nullptr);
    s->setMovable(false);
    EXPECT_TRUE(s->SetCaption("A", "A caption far too long for thirty pixels"));
    EXPECT_TRUE(s->FindButton("A")->CaptionTruncated);
    s->SetEnabled("A", false);
    SkinDriver d(*s);
    d.Hover("A");
    EXPECT_TRUE(d.IsHot("A"));
    EXPECT_FALSE(s->handCursor());
    EXPECT_TRUE(s->balloon().showing);
    EXPECT_EQ(s->balloon().text, "A caption far too long for thirty pixels");
    d.Click("A");
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(s->FindButton("A")->Main.Pressed);
    d.Leave();
    EXPECT_FALSE(s->balloon().showing);
    // A short caption fits and offers nothing.
    s->SetCaption("A", "ok");
    EXPECT_FALSE(s->FindButton("A")->CaptionTruncated);
}

// A ONCE element is disabled while its click handler runs and enabled again when the handler
// returns, so a click arriving in between is dropped.
TEST_F(SkinTest, OnceElementIsDisarmedDuringItsHandler) {
    auto s = Make("1=Go,ONCE,10,10,40,20\n");
    ASSERT_NE(s, nullptr);
    // Shows that the handler ran at all; without it, the checks inside could be skipped unnoticed.
    bool checked = false;
    duringClick_ = [&](skin::TSkin& skin, const skin::TSkinButton* b) {
        checked = true;
        EXPECT_FALSE(skin.IsEnabled("Go"));
        EXPECT_EQ(SurfaceAt(skin, *b), kDisable);
        EXPECT_TRUE(skin.context().IsInSkinHandler());
        SkinDriver(skin).Click("Go");  // a second click inside the handler is not taken
    };
    SkinDriver d(*s);
    d.Click("Go");
    EXPECT_TRUE(checked);
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_TRUE(s->IsEnabled("Go"));
    EXPECT_FALSE(context_.IsInSkinHandler());
    // Removed before the second click, which only has to show that the element can be clicked
    // again.
    duringClick_ = nullptr;
    d.Click("Go");
    EXPECT_EQ(clicks_.size(), 2u);
}

// In the group, clicking the element that is down does nothing, and clicking another one moves the
// down state there. The lone toggle T changes on each click. Setting a state from code records no
// click.
TEST_F(SkinTest, TogglesAndRadioGroups) {
    auto s = Make("1=R1,10,10,20,20\n2=R2,40,10,20,20\n3=T,70,10,20,20\n");
    ASSERT_NE(s, nullptr);
    s->SetToggle(std::vector<std::string>{"R1", "R2"}, 0);
    s->SetToggle("T", -1, false);
    s->SetDown("R1", true);
    SkinDriver d(*s);
    d.Click("R1");  // already down: nothing
    EXPECT_TRUE(clicks_.empty());
    d.Click("R2");
    EXPECT_EQ(clicks_, std::vector<std::string>{"R2"});
    EXPECT_TRUE(d.IsDown("R2"));
    EXPECT_FALSE(d.IsDown("R1"));
    d.Click("T");
    EXPECT_TRUE(d.IsDown("T"));
    d.Click("T");
    EXPECT_FALSE(d.IsDown("T"));
    // One click for R2 and two for T; the one on R1 was ignored.
    EXPECT_EQ(clicks_.size(), 3u);
}

// The last number slants the element: each row is shifted right, by 10 at the top and by 1 at the
// bottom row. The rectangle spans x 20 to 80, so the top row takes hits from x 30 to 89. Top is
// inside, bottom is outside.
TEST_F(SkinTest, SlantedRowsHitAndDraw) {
    auto s = Make("1=S,20,10,60,20,10\n");
    ASSERT_NE(s, nullptr);
    const skin::TSkinButton& b = *s->FindButton("S");
    const skin::SkinRect r = b.Main.rect();
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{r.left + 10, r.top, true},       {r.left + 9, r.top, false},
                          {r.left + 1, r.bottom - 1, true}, {r.left, r.bottom - 1, false},
                          {r.right + 9, r.top, true},       {r.right + 10, r.top, false},
                          {r.left + 20, r.bottom, false},   {r.left + 20, r.top - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(b.HitTest(c.x, c.y, r), c.hit);
    }
    SkinDriver d(*s);
    d.Hover("S");
    // The hover picture follows the same slant as the hit test: x + 10 is painted, while x + 9
    // keeps the normal picture.
    EXPECT_EQ(s->surface().pixel(r.left + 10, r.top) | 0xFF000000u, kOver);
    EXPECT_EQ(s->surface().pixel(r.left + 9, r.top) | 0xFF000000u, kNormal);
}

// No caption is set, so the text has no width. Aligned left, the hit area still runs from the
// element's left edge to x 50, where the second rectangle begins. Centred, nothing is left of it.
TEST_F(SkinTest, AutoHitAreaWithEmptyCaption) {
    auto s = Make("1=L,10,10,100,20,50,10,40,20\n2=C,10,40,100,20,50,40,40,20\n");
    ASSERT_NE(s, nullptr);
    s->SetCaptionStyle("L", {.align = skin::CaptionAlign::Left, .autoHitArea = true});
    s->SetCaptionStyle("C", {.align = skin::CaptionAlign::Centre, .autoHitArea = true});
    EXPECT_EQ(s->FindButton("L")->Main.rect(), (skin::SkinRect{10, 10, 50, 30}));
    EXPECT_TRUE(s->FindButton("C")->Main.rect().isEmpty());
}

// Dragging follows the cursor from probe_, in screen coordinates. The point given to MoveTo can
// therefore stay at (150, 80) while the window moves along.
TEST_F(SkinTest, DraggingPostsOneMoveNotePerMove) {
    QWidget form;
    form.setGeometry(100, 100, 200, 100);
    QPoint cursor(110, 110);
    // Counts the "skin moved" notes posted to the window.
    struct MoveNotes final : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // Only counts; returning false lets the event go on to the window.
            if (event->type() == skin::SkinMovedEvent::kType) ++count;
            return false;
        }
    } moves;
    form.installEventFilter(&moves);
    probe_.cursor = [&] { return cursor; };
    auto s = Make("1=A,10,10,40,20\n", &form);
    ASSERT_NE(s, nullptr);
    const QPoint start = form.pos();
    SkinDriver d(*s);
    // Element A ends at x 50 and y 30, so this point is free and the press takes hold of the
    // window.
    d.MoveTo(150, 80, true);  // press on empty space
    EXPECT_TRUE(s->dragging());
    cursor = QPoint(115, 112);
    d.MoveTo(150, 80, true);
    d.MoveTo(150, 80, true);  // no movement: no note
    cursor = QPoint(120, 110);
    d.MoveTo(150, 80, true);
    // The notes are posted, not sent, so they wait in the queue until this call delivers them to
    // the filter.
    QCoreApplication::sendPostedEvents(&form);
    EXPECT_EQ(moves.count, 2);
    // The cursor went from (110, 110) to (120, 110), so the window ends 10 to the right. The 2
    // pixels down from the step between are gone again.
    EXPECT_EQ(form.pos(), start + QPoint(10, 0));
    d.MoveTo(150, 80, false);
    EXPECT_FALSE(s->dragging());
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(SkinTest, TwoClicksInOnePlaceAreTwoClicksButAHeldButtonIsNot) {
    // Clicking an element twice without moving the mouse (START then STOP, an arrow clicked
    // again) sends a press and a release each time and no move between them.
    probe_.foreground = [](const QWidget*) { return true; };
    QWidget form;
    auto s = Make("1=A,10,10,40,20\n", &form);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->view(), nullptr);
    s->setMovable(false);
    const QPointF at(30, 20);
    // Sends the event directly to the view and returns once it is handled. As in Qt, `held` is the
    // state after the event: it includes the button on a press and no longer on a release.
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(s->view(), &event);
    };
    for (int i = 0; i < 2; ++i) {
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(clicks_, (std::vector<std::string>{"A", "A"}));

    // A button that arrives held (pressed before, as through a modal window a click opened) and
    // is let go is no click.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // The held move came without a press event, so the release after it adds nothing to the two
    // clicks.
    EXPECT_EQ(clicks_.size(), 2u);
}

// The skin may get no event when the mouse leaves, so a timer asks where it is while an element is
// hot. The virtual loop advances time by hand, which keeps the test quick and repeatable.
TEST_F(SkinTest, MouseTimerRemovesHoverWhenTheMouseHasLeft) {
    platform::VirtualLoop loop;
    context_.useLoop(loop);
    bool over = true;
    int asked = 0;  // how often the leave timer asked where the mouse is
    probe_.over = [&] {
        ++asked;
        return over;
    };
    probe_.leftButton = [] { return false; };
    QWidget form;
    auto s = Make("1=A,10,10,40,20\n", &form);
    ASSERT_NE(s, nullptr);
    SkinDriver d(*s);
    d.Hover("A");
    loop.runFor(300);
    EXPECT_TRUE(d.IsHot("A"));  // still over: nothing changes
    over = false;
    loop.runFor(150);
    EXPECT_FALSE(d.IsHot("A"));
    EXPECT_EQ(SurfaceAt(*s, *s->FindButton("A")), kNormal);
    // With the hover gone the timer stops: nothing asks any more.
    const int askedAtLeave = asked;
    // The count must stand still over a longer span than the hover needed to end.
    loop.runFor(500);
    EXPECT_EQ(asked, askedAtLeave);
}

// A band presses the elements it touches. With Ctrl it flips them and leaves those outside as they
// were.
TEST_F(SkinTest, RubberBandSelectsAndCtrlToggles) {
    QPoint cursor(0, 0);
    bool ctrl = false;
    probe_.cursor = [&] { return cursor; };
    probe_.ctrl = [&] { return ctrl; };
    auto s = Make("1=K1,10,10,20,20\n2=K2,40,10,20,20\n3=K3,120,10,20,20\n");
    ASSERT_NE(s, nullptr);
    s->setRubberBandMode(true);
    s->setRubberBandEnabled(true);
    SkinDriver d(*s);
    // One whole gesture: press at `from`, move held to `to`, let go there. The probed cursor is
    // set before each move so that both sources of the position agree.
    auto band = [&](QPoint from, QPoint to) {
        cursor = from;
        d.MoveTo(from.x(), from.y(), true);
        cursor = to;
        d.MoveTo(to.x(), to.y(), true);
        d.MoveTo(to.x(), to.y(), false);
    };
    // Covers K1 (x 10 to 30) and K2 (x 40 to 60) but ends well before K3 at x 120. The whole band
    // is recorded as a single entry.
    band({5, 5}, {70, 50});
    EXPECT_TRUE(s->IsDown("K1"));
    EXPECT_TRUE(s->IsDown("K2"));
    EXPECT_FALSE(s->IsDown("K3"));
    EXPECT_EQ(clicks_, std::vector<std::string>{"<band>"});
    ctrl = true;
    band({35, 5}, {150, 50});  // toggles K2 and K3, keeps K1
    EXPECT_TRUE(s->IsDown("K1"));
    EXPECT_FALSE(s->IsDown("K2"));
    EXPECT_TRUE(s->IsDown("K3"));
}

}  // namespace
}  // namespace skintest
