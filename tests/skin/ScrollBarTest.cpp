#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <vector>

#include "SkinTestFixture.h"
#include "platform/virtual/VirtualLoop.h"
#include "skin/ScrollBarLook.h"
#include "skin/SkinScrollBars.h"

using skin::BarMouse;
using skin::BarPart;
using skin::ScrollCode;
using skin::ScrollInfo;
using skintest::SkinTest;

namespace {

constexpr int kCell = skin::kScrollBarCell;

// Every cell flat in a colour naming its column and row; the thumb cells carry different
// 4-pixel ends so the three slices can be told apart.
QRgb CellColour(int col, int row) {
    return qRgb(20 + col * 28, 40 + row * 90, 7);
}
QRgb ThumbEnd(int col, int row, bool last) {
    return qRgb(20 + col * 28, 40 + row * 90, last ? 200 : 120);
}
QImage Fixture(int w = 8 * kCell, int h = 3 * kCell) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col) {
            const QRect cell(col * kCell, row * kCell, kCell, kCell);
            p.fillRect(cell, CellColour(col, row));
            if (col != 2 && col != 6) continue;
            const bool vertical = col == 2;
            const QRect first = vertical ? QRect(cell.left(), cell.top(), kCell, 4)
                                         : QRect(cell.left(), cell.top(), 4, kCell);
            const QRect last = first.translated(vertical ? QPoint(0, 14) : QPoint(14, 0));
            p.fillRect(first, ThumbEnd(col, row, false));
            p.fillRect(last, ThumbEnd(col, row, true));
        }
    return image;
}

}  // namespace

TEST(ScrollBarGeometry, PartsFollowTheScrollState) {
    struct Case {
        ScrollInfo info;
        bool vertical;
        QSize size;
        QRect thumb;
    };
    const Case cases[] = {
        // 100 lines, 10 shown: a thumb a tenth of the 164-pixel track, at the top...
        {{.min = 0, .max = 99, .page = 10, .pos = 0, .trackPos = 0},
         true,
         {18, 200},
         {0, 18, 18, 16}},
        // ...half way...
        {{.min = 0, .max = 99, .page = 10, .pos = 45, .trackPos = 45},
         true,
         {18, 200},
         {0, 92, 18, 16}},
        // ...drawn where it is dragged, not where the list is.
        {{.min = 0, .max = 99, .page = 10, .pos = 0, .trackPos = 90},
         true,
         {18, 200},
         {0, 166, 18, 16}},
        {{.min = 0, .max = 99, .page = 50, .pos = 0, .trackPos = 0},
         false,
         {120, 18},
         {18, 0, 42, 18}},
        // Nothing to scroll: the thumb fills the track.
        {{.min = 0, .max = 9, .page = 10, .pos = 0, .trackPos = 0},
         true,
         {18, 100},
         {0, 18, 18, 64}},
        // A bar shorter than two arrows: the arrows share it, no track.
        {{.min = 0, .max = 99, .page = 10, .pos = 0, .trackPos = 0}, true, {18, 20}, {}},
    };
    for (const Case& c : cases) {
        const skin::BarGeometry g = skin::MeasureBar(c.info, c.size, c.vertical);
        EXPECT_EQ(g.parts[2], c.thumb) << c.info.trackPos << " " << c.size.width();
        // The parts tile the bar with no gap.
        int covered = 0;
        for (const QRect& r : g.parts) covered += c.vertical ? r.height() : r.width();
        EXPECT_EQ(covered, c.vertical ? c.size.height() : c.size.width());
    }
}

TEST(ScrollBarGeometry, HitTest) {
    const auto g = skin::MeasureBar({.min = 0, .max = 99, .page = 10, .pos = 45, .trackPos = 45},
                                    {18, 200}, true);
    const std::pair<QPoint, BarPart> cases[] = {
        {{5, 0}, BarPart::LineUp},     {{5, 17}, BarPart::LineUp},    {{5, 18}, BarPart::PageUp},
        {{5, 91}, BarPart::PageUp},    {{5, 92}, BarPart::Thumb},     {{5, 107}, BarPart::Thumb},
        {{5, 108}, BarPart::PageDown}, {{5, 182}, BarPart::LineDown}, {{5, 200}, BarPart::None},
        {{-1, 50}, BarPart::None},
    };
    for (const auto& [p, part] : cases) EXPECT_EQ(skin::HitTest(g, p), part) << p.y();
}

TEST(ScrollBarLook, PaintsCellsByPartAndState) {
    const QImage bitmap = Fixture();
    struct Case {
        bool vertical;
        BarPart hot;
        int state;
        QPoint at;
        QRgb expected;
    };
    // A vertical bar 18 x 200 at position 45 of 0..99 (page 10): thumb 92..107; a horizontal
    // one 200 x 18 likewise.
    const Case cases[] = {
        {true, BarPart::None, 0, {9, 9}, CellColour(0, 0)},
        {true, BarPart::LineUp, 1, {9, 9}, CellColour(0, 1)},
        {true, BarPart::LineUp, 2, {9, 9}, CellColour(0, 2)},
        {true, BarPart::LineUp, 2, {9, 190}, CellColour(1, 0)},  // only the hot part changes
        {true, BarPart::LineDown, 2, {9, 190}, CellColour(1, 2)},
        {true, BarPart::PageUp, 1, {9, 50}, CellColour(3, 1)},
        {true, BarPart::PageUp, 1, {9, 150}, CellColour(3, 0)},  // page areas light apart
        {true, BarPart::Thumb, 2, {9, 92}, ThumbEnd(2, 2, false)},
        {true, BarPart::Thumb, 2, {9, 98}, CellColour(2, 2)},
        {true, BarPart::Thumb, 0, {9, 105}, ThumbEnd(2, 0, true)},
        {false, BarPart::None, 0, {9, 9}, CellColour(4, 0)},
        {false, BarPart::LineDown, 1, {190, 9}, CellColour(5, 1)},
        {false, BarPart::Thumb, 1, {92, 9}, ThumbEnd(6, 1, false)},
        {false, BarPart::Thumb, 1, {98, 9}, CellColour(6, 1)},
        {false, BarPart::PageDown, 2, {150, 9}, CellColour(7, 2)},
    };
    for (const Case& c : cases) {
        QImage target(c.vertical ? QSize(18, 200) : QSize(200, 18), QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            QPainter p(&target);
            skin::PaintBar(
                p, bitmap,
                skin::MeasureBar({.min = 0, .max = 99, .page = 10, .pos = 45, .trackPos = 45},
                                 target.size(), c.vertical),
                {.HotPart = c.hot, .HotState = c.state});
        }
        EXPECT_EQ(target.pixel(c.at) | 0xFF000000u, c.expected)
            << c.vertical << " part " << int(c.hot) << " at " << c.at.x() << "," << c.at.y();
    }
}

TEST_F(SkinTest, ScrollBarPictureMustBeABigEnoughBmp) {
    struct Case {
        const char* file;
        QSize size;
        bool loads;
    };
    const Case cases[] = {{"ScrollBar.bmp", {144, 54}, true},  {"ScrollBar.BMP", {160, 60}, true},
                          {"ScrollBar.png", {144, 54}, false}, {"narrow.bmp", {143, 54}, false},
                          {"low.bmp", {144, 53}, false},       {"missing.bmp", {}, false}};
    for (const Case& c : cases) {
        if (!c.size.isEmpty()) {
            ASSERT_TRUE(Fixture(c.size.width(), c.size.height())
                            .save(QString::fromStdString(PathOf(c.file)), "BMP"));
        }
        skin::ScrollBarShared shared;
        shared.SetScrollBarBitmap(PathOf(c.file));
        EXPECT_EQ(shared.EnsureBitmap(), c.loads) << c.file;
    }
}

namespace {

// A bar fed from a plain scroll state that the recorded requests move like a list would.
struct BarRig {
    explicit BarRig(skin::SkinContext& context) : bar(context, Qt::Vertical, nullptr) {
        bar.resize(18, 200);
        bar.Connect([this] { return info; },
                    [this](ScrollCode code, int position) {
                        sent.push_back({code, position});
                        const int last = info.max - info.page + 1;
                        switch (code) {
                            case ScrollCode::LineUp:
                                info.pos = std::max(0, info.pos - 1);
                                break;
                            case ScrollCode::LineDown:
                                info.pos = std::min(last, info.pos + 1);
                                break;
                            case ScrollCode::PageUp:
                                info.pos = std::max(0, info.pos - info.page);
                                break;
                            case ScrollCode::PageDown:
                                info.pos = std::min(last, info.pos + info.page);
                                break;
                            case ScrollCode::ThumbTrack:
                            case ScrollCode::ThumbPosition:
                                info.pos = position;
                                break;
                            case ScrollCode::EndScroll:
                                return;
                        }
                        info.trackPos = info.pos;
                    });
    }
    ScrollInfo info{.min = 0, .max = 99, .page = 10, .pos = 45, .trackPos = 45};
    skin::SkinBar bar;
    std::vector<std::pair<ScrollCode, int>> sent;
};

}  // namespace

TEST_F(SkinTest, HeldArrowsAndPageAreasRepeatEvery50ms) {
    platform::VirtualLoop loop;
    context_.useLoop(loop);
    bool down = true;
    probe_.leftButton = [&] { return down; };
    struct Case {
        QPoint at;
        ScrollCode code;
        int firstPos;
    };
    const Case cases[] = {{{9, 5}, ScrollCode::LineUp, 44},
                          {{9, 195}, ScrollCode::LineDown, 46},
                          {{9, 30}, ScrollCode::PageUp, 35},
                          {{9, 181}, ScrollCode::PageDown, 55}};
    for (const Case& c : cases) {
        BarRig rig(context_);
        probe_.cursor = [&] { return rig.bar.mapToGlobal(c.at); };
        down = true;
        rig.bar.HandleMouse(BarMouse::Press, c.at, true);
        ASSERT_EQ(rig.sent.size(), 1u);
        EXPECT_EQ(rig.sent[0].first, c.code);
        EXPECT_EQ(rig.info.pos, c.firstPos);
        EXPECT_EQ(rig.bar.hotState(), 2);
        loop.runFor(20);
        EXPECT_EQ(rig.sent.size(), 1u);  // not before 50 ms
        loop.runFor(30);
        EXPECT_EQ(rig.sent.size(), 2u);
        loop.runFor(100);
        EXPECT_EQ(rig.sent.size(), 4u) << int(c.code);
        down = false;
        loop.runFor(100);  // the next tick finds the button up and stops
        EXPECT_FALSE(rig.bar.RepeatRunning());
        rig.bar.HandleMouse(BarMouse::Release, c.at, false);
        EXPECT_EQ(rig.sent.back().first, ScrollCode::EndScroll);
        EXPECT_EQ(rig.sent.size(), 5u);
        EXPECT_EQ(rig.bar.pressedPart(), BarPart::None);
        EXPECT_EQ(rig.bar.hotState(), 1);
    }
}

TEST_F(SkinTest, HeldPageAreaStopsUnderTheThumbAndArrowStopsAtTheEnd) {
    platform::VirtualLoop loop;
    context_.useLoop(loop);
    probe_.leftButton = [] { return true; };
    BarRig rig(context_);
    // Held below the thumb: pages down until the thumb reaches the mouse, then only waits.
    const QPoint at(9, 120);
    probe_.cursor = [&] { return rig.bar.mapToGlobal(at); };
    rig.bar.HandleMouse(BarMouse::Press, at, true);
    loop.runFor(500);
    EXPECT_EQ(rig.info.pos, 55);  // the thumb now lies under the mouse
    EXPECT_EQ(rig.bar.hotState(), 0);
    EXPECT_TRUE(rig.bar.RepeatRunning());
    rig.bar.HandleMouse(BarMouse::Release, at, false);

    // At the top a held up arrow asks for nothing more.
    rig.info.pos = rig.info.trackPos = 0;
    rig.sent.clear();
    const QPoint arrow(9, 5);
    probe_.cursor = [&] { return rig.bar.mapToGlobal(arrow); };
    rig.bar.HandleMouse(BarMouse::Press, arrow, true);
    loop.runFor(200);
    EXPECT_TRUE(rig.sent.empty());
}

TEST_F(SkinTest, ThumbDragFollowsTheMouseAndJumpsBackFarAway) {
    BarRig rig(context_);
    // Thumb 92..107 in a 164-pixel track, 148 pixels of travel for 90 positions.
    const QPoint grab(9, 95);
    rig.bar.HandleMouse(BarMouse::Press, grab, true);
    EXPECT_TRUE(rig.sent.empty());  // no movement yet
    EXPECT_EQ(rig.bar.dragStartPos(), 45);
    struct Step {
        QPoint at;
        int pos;
    };
    const Step steps[] = {
        {{9, 120}, 45 + 15},  // 25 px * 90 / 148 = 15.2
        {{9, 46}, 45 - 30},   // 49 px up: 29.8
        {{9, 229}, 90},       // clamped to the last position
        {{137, 120}, 60},     // 120 px beside the bar still counts
        {{138, 120}, 45},     // one more and the thumb jumps back
        {{9, -30}, 0},        // 30 px beyond the end still counts (clamped to the first)
        {{9, -31}, 45},      {{9, 95}, 45},  // back at the start
    };
    for (const Step& s : steps) {
        rig.sent.clear();
        rig.bar.HandleMouse(BarMouse::Move, s.at, true);
        ASSERT_EQ(rig.sent.size(), 1u) << s.at.x() << "," << s.at.y();
        EXPECT_EQ(rig.sent[0], std::pair(ScrollCode::ThumbTrack, s.pos))
            << s.at.x() << "," << s.at.y();
    }
    rig.bar.HandleMouse(BarMouse::Move, {9, 120}, true);
    rig.sent.clear();
    rig.bar.HandleMouse(BarMouse::Release, {9, 120}, false);
    const std::vector<std::pair<ScrollCode, int>> release = {{ScrollCode::ThumbPosition, 60},
                                                             {ScrollCode::EndScroll, 0}};
    EXPECT_EQ(rig.sent, release);
}

TEST_F(SkinTest, AttachedListScrollsWithItsSkinnedBars) {
    const std::string path = PathOf("ScrollBar.bmp");
    ASSERT_TRUE(Fixture().save(QString::fromStdString(path), "BMP"));
    QWidget form;
    form.resize(300, 300);
    auto* list = new QListWidget(&form);
    list->setGeometry(10, 10, 150, 200);
    for (int i = 0; i < 100; ++i) list->addItem(QStringLiteral("Macro %1").arg(i));
    // Without a picture the list keeps its own bars.
    EXPECT_EQ(skin::AttachSkinScrollBars(context_, list), nullptr);
    context_.scrollBars().SetScrollBarBitmap(path);
    // Attached before the form shows, as a window does when it builds its lists.
    skin::QorSkinScrollBarInfo* info = skin::AttachSkinScrollBars(context_, list);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->vertBar()->isVisible());
    form.show();
    EXPECT_EQ(skin::AttachSkinScrollBars(context_, list), nullptr);  // once only
    EXPECT_EQ(context_.scrollBars().AttachedCount, 1);

    QScrollBar* native = list->verticalScrollBar();
    skin::SkinBar* bar = info->vertBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(info->horzBar()->isVisible());  // the list shows no horizontal bar
    EXPECT_EQ(bar->geometry(), QRect(native->mapTo(&form, QPoint(0, 0)), native->size()));
    // Above the list, so it hides the list's own bar.
    EXPECT_EQ(form.childAt(bar->geometry().center()), bar);
    list->raise();  // the bars come along
    EXPECT_EQ(form.childAt(bar->geometry().center()), bar);

    const QPoint down(bar->width() / 2, bar->height() - 3);
    bar->HandleMouse(BarMouse::Press, down, true);
    bar->HandleMouse(BarMouse::Release, down, false);
    EXPECT_EQ(native->value(), 1);
    EXPECT_EQ(bar->info().pos, 1);

    const QRect thumb = bar->Geometry().parts[2];
    bar->HandleMouse(BarMouse::Press, thumb.center(), true);
    bar->HandleMouse(BarMouse::Move, QPoint(thumb.center().x(), bar->height()), true);
    bar->HandleMouse(BarMouse::Release, QPoint(thumb.center().x(), bar->height()), false);
    EXPECT_EQ(native->value(), native->maximum());
    EXPECT_EQ(list->indexAt(QPoint(5, list->viewport()->height() - 5)).row(), 99);

    // Resizing the list moves the bar with it; deleting it takes the bars along.
    list->setGeometry(20, 20, 200, 150);
    EXPECT_EQ(bar->geometry(), QRect(native->mapTo(&form, QPoint(0, 0)), native->size()));
    QPointer<skin::SkinBar> watch(bar);
    delete list;
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(context_.scrollBars().AttachedCount, 0);
    EXPECT_TRUE(context_.scrollBars().ScrollBarBitmap.isNull());
}
