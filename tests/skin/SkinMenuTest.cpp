// The skinned popup menus as a user sees them: real QMenus grabbed offscreen, and the pixel
// operations behind their translucency.
#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "SkinTestFixture.h"
#include "app/MenuLook.h"
#include "skin/MenuPixels.h"
#include "skin/SkinMenu.h"

namespace {

// The colours the start look should produce, written with full alpha because At() forces alpha to
// FF before comparing. Frame and disabled text share one grey, so only the position of a probe
// tells them apart.
constexpr QRgb kFrame = 0xFF808080, kBack = 0xFF323232, kText = 0xFFC0C0C0,
               kHiliteFill = 0xFF646464, kHiliteText = 0xFFFF0000, kDefaultText = 0xFFFFFFFF,
               kDisabledText = 0xFF808080;

// Each test gets its own MenuSkin with the start look already installed. Tests that need another
// look call SetupMenuSkin again, which replaces the settings in force.
class SkinMenuTest : public skintest::SkinTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to measure an
    // unskinned menu.
    void SetUp() override { ASSERT_TRUE(menus_.SetupMenuSkin(app::StartMenuLook())); }

    // Draws the menu without showing it. adjustSize() has to come first, since a menu that was
    // never popped up has not taken its natural size. `active` is the item painted as highlighted,
    // and null leaves every item plain. RGB32 drops the alpha channel, so the tests compare plain
    // colours.
    static QImage Render(QMenu& menu, QAction* active = nullptr) {
        menu.adjustSize();
        menu.setActiveAction(active);
        return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Alpha is forced to opaque so that a pixel can be compared directly with the 0xFF… constants.
    static QRgb At(const QImage& image, QPoint p) { return image.pixel(p) | 0xFF000000u; }
    // The pixels of `area` that differ from the menu background.
    static QRect Ink(const QImage& image, const QRect& area, QRgb background = kBack) {
        // A null rectangle united with a pixel gives just that pixel, so the box grows into the
        // bounding box of the ink. If no pixel differs it stays null, with width 0.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (At(image, {x, y}) != background) box |= QRect(x, y, 1, 1);
        return box;
    }
    // The text colour as drawn: of the candidates, the one nearest to the pixel that stands
    // out most from the background (glyph edges are smoothed).
    static QRgb TextColour(const QImage& image, const QRect& area, QRgb background,
                           std::initializer_list<QRgb> candidates) {
        // Squared distance in RGB. The values are only compared with each other, so no root is
        // needed. From kBack to kText, for example, each channel differs by 142, which gives 3 *
        // 142 * 142 = 60492.
        const auto distance = [](QRgb a, QRgb b) {
            const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), l = qBlue(a) - qBlue(b);
            return r * r + g * g + l * l;
        };
        // Starts at distance 0, so the first pixel that differs from the background at all takes
        // over. Smoothed edges lie between text and background and lose to the solid core of a
        // stroke.
        QRgb strongest = background;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (distance(At(image, {x, y}), background) > distance(strongest, background))
                    strongest = At(image, {x, y});
        // The result is one of the candidates even if the strongest pixel matches none of them
        // exactly. The list must not be empty, as the iterator is dereferenced unchecked.
        return *std::min_element(candidates.begin(), candidates.end(), [&](QRgb a, QRgb b) {
            return distance(a, strongest) < distance(b, strongest);
        });
    }
    // Where an item's text is drawn.
    static QRect TextArea(const QRect& item) { return item.adjusted(22, 0, -12, 0); }

    skin::MenuSkin menus_;
};

// Puts one item of each kind into a single menu, takes one picture and checks it twice: exact
// pixels for frames, fills, tick and arrow, then the nearest colour for the smoothed text.
TEST_F(SkinMenuTest, StartLookColoursEveryKindOfItem) {
    QMenu menu;
    QAction* normal = menu.addAction("Normal");
    QAction* hilite = menu.addAction("Hilite");
    QAction* byDefault = menu.addAction("Default");
    // The default item has its own text colour, separate from the normal and highlighted ones.
    menu.setDefaultAction(byDefault);
    QAction* disabled = menu.addAction("Disabled");
    disabled->setEnabled(false);
    QAction* separator = menu.addSeparator();
    QAction* checked = menu.addAction("Checked");
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction* grayChecked = menu.addAction("Gray checked");
    grayChecked->setCheckable(true);
    grayChecked->setChecked(true);
    grayChecked->setEnabled(false);
    // addMenu() does not take ownership of a menu passed to it, so the submenu lives on the stack
    // beside its parent.
    QMenu sub("Sub");
    sub.addAction("Inner");
    QAction* submenu = menu.addMenu(&sub);
    // Only one item can be active in a picture, so the other items here show their look without
    // highlight.
    const QImage image = Render(menu, hilite);
    const auto rect = [&menu](QAction* a) { return menu.actionGeometry(a); };

    // The tick's middle column: three rows lit, the rows above and below not.
    const auto tick = [&](QAction* a, int row) {
        // The tick is centred as a box 7 pixels high, and its middle column begins 2 rows down. In
        // an item 21 pixels high, row 0 is at 7 + 2 = 9 from the top, and rows 1 to 3 are the lit
        // ones.
        const QRect r = rect(a);
        return QPoint(r.left() + 5, r.top() + (r.height() - 7) / 2 + 2 + row);
    };
    // The arrow's box starts 10 pixels before the item's right end and is 6 rows high, centred.
    // The left column is lit from row 0 to row 5, while column 2, the tip, is lit at row 2 but not
    // at row 0.
    const auto arrow = [&](int column, int row) {
        const QRect r = rect(submenu);
        return QPoint(r.left() + r.width() - 10 + column, r.top() + (r.height() - 6) / 2 + row);
    };
    // Points are in menu coordinates, which are also the picture's, since the whole menu is
    // grabbed. Expected colours are exact because these parts are drawn without smoothing.
    const struct {
        const char* what;
        QPoint at;
        QRgb colour;
    } probes[] = {
        {"outer frame", {0, 0}, kFrame},
        {"outer frame, bottom right", {image.width() - 1, image.height() - 1}, kFrame},
        {"inner ring", {1, 1}, kBack},
        {"second inner ring", {2, image.height() / 2}, kBack},
        {"background beside a normal item", rect(normal).topRight() + QPoint(-2, 2), kBack},
        {"highlight outline", rect(hilite).topLeft(), kFrame},
        {"highlight fill", rect(hilite).topLeft() + QPoint(2, 2), kHiliteFill},
        {"separator line",
         {rect(separator).left() + 1, rect(separator).top() + rect(separator).height() / 2},
         kFrame},
        {"separator end",
         {rect(separator).left(), rect(separator).top() + rect(separator).height() / 2},
         kBack},
        {"above the tick", tick(checked, 0), kBack},
        {"tick, row 1", tick(checked, 1), kText},
        {"tick, row 2", tick(checked, 2), kText},
        {"tick, row 3", tick(checked, 3), kText},
        {"below the tick", tick(checked, 4), kBack},
        {"disabled tick", tick(grayChecked, 2), kDisabledText},
        {"no tick when unchecked", tick(normal, 2), kBack},
        {"arrow, left column top", arrow(0, 0), kText},
        {"arrow, left column bottom", arrow(0, 5), kText},
        {"arrow, right column", arrow(2, 2), kText},
        {"arrow tip only in the middle", arrow(2, 0), kBack},
        {"nothing right of the arrow", arrow(3, 2), kBack},
    };
    // The description and the point go into the message, because the loop gives every failure the
    // same source line.
    for (const auto& p : probes)
        EXPECT_EQ(At(image, p.at), p.colour) << p.what << " at " << p.at.x() << "," << p.at.y();

    // The highlighted item needs its own background here: measured against kBack, the fill itself
    // would count as something standing out.
    const struct {
        QAction* item;
        QRgb background, text;
    } texts[] = {
        {normal, kBack, kText},
        {hilite, kHiliteFill, kHiliteText},
        {byDefault, kBack, kDefaultText},
        {disabled, kBack, kDisabledText},
    };
    for (const auto& t : texts)
        EXPECT_EQ(TextColour(image, TextArea(rect(t.item)), t.background,
                             {kText, kHiliteText, kDefaultText, kDisabledText}),
                  t.text)
            << t.item->text().toStdString();
}

// Both items carry the same caption, so a wider ink box can only come from the heavier font of the
// default item.
TEST_F(SkinMenuTest, DefaultItemIsBold) {
    QMenu menu;
    QAction* plain = menu.addAction("PROFILE1");
    QAction* byDefault = menu.addAction("PROFILE1");
    menu.setDefaultAction(byDefault);
    const QImage image = Render(menu);
    const QRect plainInk = Ink(image, TextArea(menu.actionGeometry(plain)));
    const QRect boldInk = Ink(image, TextArea(menu.actionGeometry(byDefault)));
    EXPECT_GT(boldInk.width(), plainInk.width());
}

// Compares ink boxes instead of reading letters: a drawn "&" would make the text wider, and the
// underline makes it reach lower.
TEST_F(SkinMenuTest, AmpersandUnderlinesAndDoubledShowsOne) {
    QMenu menu;
    QAction* plain = menu.addAction("File");
    QAction* marked = menu.addAction("&File");
    QAction* doubled = menu.addAction("A && B");
    const QImage image = Render(menu);
    const QFontMetrics metrics(menu.font());
    ASSERT_GT(metrics.horizontalAdvance('&'), 4);  // else the widths below tell nothing
    const QRect plainInk = Ink(image, TextArea(menu.actionGeometry(plain)));
    const QRect markedInk = Ink(image, TextArea(menu.actionGeometry(marked)));
    const QRect doubledInk = Ink(image, TextArea(menu.actionGeometry(doubled)));
    // The same letters, no "&" drawn, and a line under them.
    EXPECT_NEAR(markedInk.width(), plainInk.width(), 2);
    // The items sit at different heights in the menu, so each lower edge is measured from the top
    // of its own item.
    EXPECT_GT(markedInk.bottom() - menu.actionGeometry(marked).top(),
              plainInk.bottom() - menu.actionGeometry(plain).top());
    // boundingRect() takes its string literally, so "A & B" with one ampersand is the expected
    // drawing. A second one would add more than 4 pixels, beyond the tolerance of 3.
    EXPECT_NEAR(doubledInk.width(), metrics.boundingRect("A & B").width(), 3);
}

// The minimum width is a request used up by the next menu that opens. It reaches neither that
// menu's submenu nor a later opening of the same menu.
TEST_F(SkinMenuTest, MinWidthWidensOnlyTheNextMenusFirstLevel) {
    QMenu menu;
    menu.addAction("A");
    QMenu sub("S");
    sub.addAction("B");
    menu.addMenu(&sub);
    // Measured before the request is made, so this is the width to which the menu has to return at
    // the end.
    const int natural = Render(menu).width();
    ASSERT_LT(natural, 200);

    // Must be called before popup(), because the width is applied as the menu opens.
    menus_.SetMenuMinWidth(200);
    menu.popup({100, 100});
    EXPECT_GE(menu.width(), 200);
    const QImage wide = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(At(wide, {wide.width() - 1, wide.height() / 2}), kFrame);  // drawn to its edge
    // Opened while the parent is still up, as a real submenu would be, and it must keep its own
    // narrow width.
    sub.popup({100 + menu.width(), 100});
    EXPECT_LT(sub.width(), 200);
    sub.hide();
    menu.hide();

    // The second opening finds no request left, so the width is the natural one again and not the
    // 200 of the first.
    menu.popup({100, 100});
    EXPECT_EQ(menu.width(), natural);
    menu.hide();
}

// Opening a menu reports 1 and closing it reports 0. A submenu opening and closing in between adds
// nothing, so that whoever listens does not take the menu for closed while its first level is
// still up.
TEST_F(SkinMenuTest, NotifiesOncePerMenuWithItsSubmenus) {
    std::vector<int> calls;
    // The handler passes the state on to SetPopupMenuOpen, as the checks on IsPopupMenuOpen below
    // expect. `calls` is declared before the menus and therefore outlives them.
    menus_.SetMenuNotify([&](int open) {
        calls.push_back(open);
        menus_.SetPopupMenuOpen(open != 0);
    });
    QMenu menu;
    QMenu sub("S");
    sub.addAction("B");
    menu.addMenu(&sub);
    menu.popup({100, 100});
    EXPECT_TRUE(menus_.IsPopupMenuOpen());
    sub.popup({200, 100});
    sub.hide();
    EXPECT_TRUE(menus_.IsPopupMenuOpen());
    menu.hide();
    EXPECT_FALSE(menus_.IsPopupMenuOpen());
    EXPECT_EQ(calls, (std::vector<int>{1, 0}));
}

// Each case changes one setting of the start look, draws a checked item and probes one pixel in
// its middle row.
TEST_F(SkinMenuTest, PicturesAndOpacities) {
    // Left half see-through (the lower-left pixel's colour), right half green.
    QImage picture(2, 2, QImage::Format_RGB32);
    // Both pixels of the left column stay blue, including the lower-left one that names the
    // see-through colour. The two calls below turn the right column green.
    picture.fill(0xFF0000FF);
    picture.setPixel(1, 0, 0xFF00C000);
    picture.setPixel(1, 1, 0xFF00C000);
    ASSERT_TRUE(picture.save(QString::fromStdString(PathOf("pic.bmp")), "BMP"));
    WriteImage("back.bmp", 4, 4, 0xFF102030);

    const auto withCheck = [this] {
        skin::MenuSkinSettings s = app::StartMenuLook();
        s.MenuCheckImage = PathOf("pic.bmp");
        return s;
    };
    const auto withHilite = [this] {
        skin::MenuSkinSettings s = app::StartMenuLook();
        s.MenuHiliteImage = PathOf("pic.bmp");
        return s;
    };
    const auto withBack = [this] {
        skin::MenuSkinSettings s = app::StartMenuLook();
        s.MenuBackImage = PathOf("back.bmp");
        return s;
    };
    // At 50 % the fill is (100 + 50) / 2 = 75 per channel, the 0xFF4B4B4B expected below. The
    // outline at x 0 is not mixed and keeps the frame colour.
    const auto halfHilite = [] {
        skin::MenuSkinSettings s = app::StartMenuLook();
        s.MenuHiliteOpacity = 50;
        return s;
    };
    const auto noHilite = [] {
        skin::MenuSkinSettings s = app::StartMenuLook();
        s.MenuHiliteOpacity = 0;
        return s;
    };
    // Points in the middle row of a checked item, x from its left (from its right when
    // negative).
    const struct {
        const char* what;
        skin::MenuSkinSettings settings;
        bool highlighted;
        int x;
        QRgb colour;
    } cases[] = {
        {"check picture, see-through half", withCheck(), false, 2 + 3, kBack},
        {"check picture, green half", withCheck(), false, 2 + 12, 0xFF00C000},
        {"highlight picture, see-through half", withHilite(), true, 3, kBack},
        {"highlight picture, green half", withHilite(), true, -3, 0xFF00C000},
        {"background picture", withBack(), false, -3, 0xFF102030},
        {"half highlight: fill mixed with the background", halfHilite(), true, 2, 0xFF4B4B4B},
        {"half highlight: outline at full strength", halfHilite(), true, 0, kFrame},
        {"no highlight", noHilite(), true, 2, kBack},
    };
    // The look is installed before the case's menu is created, and a new menu per case keeps sizes
    // from carrying over between looks.
    for (const auto& c : cases) {
        ASSERT_TRUE(menus_.SetupMenuSkin(c.settings)) << c.what;
        QMenu menu;
        // This item makes the menu wide, so that points near the left and right ends of the
        // checked item fall in different halves of the stretched picture.
        menu.addAction("Long enough for both halves");
        QAction* item = menu.addAction("Checked");
        item->setCheckable(true);
        item->setChecked(true);
        const QImage image = Render(menu, c.highlighted ? item : nullptr);
        const QRect r = menu.actionGeometry(item);
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge.
        // An x of -3 then means the third column from the right.
        const QPoint at(c.x >= 0 ? r.left() + c.x : r.right() + 1 + c.x, r.center().y());
        EXPECT_EQ(At(image, at), c.colour) << c.what;
    }
}

// Places a plain red window on the screen and opens menus over it at three opacities. Translucency
// needs a real popup at a known screen position, so Render() is not used here.
TEST_F(SkinMenuTest, TranslucentBackgroundShowsTheScreenBehind) {
    QWidget behind;
    behind.setAutoFillBackground(true);
    // A palette built from a single colour uses it for the window background too, which
    // autoFillBackground then paints.
    behind.setPalette(QPalette(QColor(0xC8, 0x00, 0x00)));
    behind.setGeometry(0, 0, 400, 300);
    behind.show();
    // On a real display the window reaches the screen a little later.
    QElapsedTimer waited;
    waited.start();
    // Asks the screen and not the widget, because what counts is the red being visible where the
    // menu will open.
    const auto onScreen = [&behind] {
        return behind.screen()->grabWindow(0, 20, 20, 1, 1).toImage().pixel(0, 0) == 0xFFC80000;
    };
    while (!onScreen() && waited.elapsed() < 3000) QApplication::processEvents();
    ASSERT_TRUE(onScreen());
    // At 50 % red is (200 + 50) / 2 = 125 = 0x7D, and green and blue are (0 + 50) / 2 = 25 = 0x19.
    // At 0 the window shows unchanged, at 100 only the menu background.
    const struct {
        int opacity;
        QRgb colour;
    } cases[] = {{0, 0xFFC80000}, {50, 0xFF7D1919}, {100, kBack}};
    for (const auto& c : cases) {
        skin::MenuSkinSettings look = app::StartMenuLook();
        look.MenuBackOpacity = c.opacity;
        ASSERT_TRUE(menus_.SetupMenuSkin(look));
        QMenu menu;
        QAction* item = menu.addAction("Over the red window");
        menu.popup({60, 60});
        const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Closed before the next case, which would otherwise open over this menu and not over the
        // red window.
        menu.hide();
        const QRect r = menu.actionGeometry(item);
        EXPECT_EQ(At(image, r.topRight() + QPoint(-2, 2)), c.colour) << c.opacity << " %";
    }
}

TEST_F(SkinMenuTest, ShutdownGivesTheNativeLookBack) {
    EXPECT_TRUE(menus_.IsMenuSkinActive());
    menus_.ShutdownMenuSkin();
    EXPECT_FALSE(menus_.IsMenuSkinActive());
    QMenu menu;
    menu.addAction("Native");
    // Point (1, 1) is the inner ring, which the skin paints in kBack. The native colour depends on
    // the style, so it is only required to differ.
    EXPECT_NE(At(Render(menu), {1, 1}), kBack);
}

// Strength is the share of the first picture in 256ths. With a = (200, 100, 0) and b = (0, 100,
// 200), strength 64 gives 200 * 64 / 256 = 50, 100 and 200 * 192 / 256 = 150, which is 0xFF326496.
// Values outside 0 to 256 act like the nearer end.
TEST(MenuPixels, BlendMixesChannelsByStrength) {
    const auto pixel = [](QRgb colour, int w = 1) {
        QImage image(w, 1, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    const struct {
        int strength;
        QImage b;
        QRgb expected;
    } cases[] = {
        {256, pixel(0xFF0064C8), 0xFFC86400},  // keeps a
        {300, pixel(0xFF0064C8), 0xFFC86400},
        {0, pixel(0xFF0064C8), 0xFF0064C8},  // copies b
        {-5, pixel(0xFF0064C8), 0xFF0064C8},
        {128, pixel(0xFF0064C8), 0xFF646464},
        {64, pixel(0xFF0064C8), 0xFF326496},
        {128, pixel(0xFF0064C8, 2), 0xFFC86400},  // another size: unchanged
    };
    for (const auto& c : cases) {
        // BlendImage writes its result into the first picture, so every case starts from a new
        // one.
        QImage a = pixel(0xFFC86400);
        skin::BlendImage(a, c.b, c.strength);
        EXPECT_EQ(a.pixel(0, 0), c.expected) << "strength " << c.strength;
    }
}

// Pixels outside the picture are left out of both sum and count, and averages are rounded down. In
// the row 0, 90, 180 the left pixel becomes (0 + 90) / 2 = 45. Centre weight 2 counts the pixel
// itself twice more: (90 + 3 * 180) / 4 = 157 at the right end.
TEST(MenuPixels, BoxBlurAveragesTheClippedSquare) {
    const auto grey = [](std::vector<int> values, int width) {
        QImage image(width, static_cast<int>(values.size()) / width, QImage::Format_RGB32);
        for (size_t i = 0; i < values.size(); ++i)
            image.setPixel(static_cast<int>(i) % width, static_cast<int>(i) / width,
                           qRgb(values[i], values[i], values[i]));
        return image;
    };
    // One bright pixel in the centre shows the window size directly: 255 / 4 = 63 in the corners,
    // 255 / 6 = 42 at the edges and 255 / 9 = 28 in the middle.
    const std::vector<int> dot = {0, 0, 0, 0, 255, 0, 0, 0, 0};
    const struct {
        const char* what;
        QImage image;
        int radius, weight;
        std::vector<int> expected;
    } cases[] = {
        {"row, radius 1", grey({0, 90, 180}, 3), 1, 0, {45, 90, 135}},
        {"row, centre weight 2", grey({0, 90, 180}, 3), 1, 2, {22, 90, 157}},
        {"negative weight counts as 0", grey({0, 90, 180}, 3), 1, -4, {45, 90, 135}},
        {"radius 0 keeps the picture", grey({0, 90, 180}, 3), 0, 0, {0, 90, 180}},
        {"square, corners see a 2 x 2 window",
         grey(dot, 3),
         1,
         0,
         {63, 42, 63, 42, 28, 42, 63, 42, 63}},
        {"radius clamped, whole picture",
         grey(dot, 3),
         99,
         0,
         {28, 28, 28, 28, 28, 28, 28, 28, 28}},
    };
    // The blur returns a new picture. Reading green alone is enough, since grey() gives all three
    // channels the same value.
    for (const auto& c : cases) {
        const QImage out = skin::BoxBlur(c.image, c.radius, c.weight);
        std::vector<int> got;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) got.push_back(qGreen(out.pixel(x, y)));
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

}  // namespace
