/*
 * Checks how a skin is read from disk: element lines, the transparent colour, picture files, arrow
 * images and the limits on each, plus placing the finished window on the screen. The line scanner
 * and the name search are tested directly; the rest writes files to the fixture's folder, creates
 * a skin and looks at what was kept. Malformed elements and secondary pictures are dropped one by
 * one, while a missing or unreadable Normal picture means no skin at all.
 */
#include <QWidget>

#include "SkinTestFixture.h"
#include "skin/SkinImage.h"
#include "skin/SkinIni.h"

namespace skintest {
namespace {

using skin::ElementLine;

TEST(SkinIniScan, ElementLines) {
    // After the name, any text before the first digit is taken as the kind, its comma included.
    // That is why the minus of -5 ends up in the kind and x becomes 5, while the later -6 keeps
    // its sign. Absent extras stay at kNoExtra for the first two and -1 for the last two, and a
    // number too big for an int becomes 2147483647.
    struct Case {
        const char* value;
        const char* name;
        const char* kind;
        int x, y, w, h, e1, e2, e3, e4;
    };
    const int N = ElementLine::kNoExtra;
    const Case cases[] = {
        {"Apply,100,20,80,24", "Apply", "", 100, 20, 80, 24, N, N, -1, -1},
        {"Apply,ONCE,100,20,80,24", "Apply", "ONCE,", 100, 20, 80, 24, N, N, -1, -1},
        {"Apply,-5,20,80,24", "Apply", "-", 5, 20, 80, 24, N, N, -1, -1},
        {"S,bkX ,1,2,3,4,10", "S", "bkX ,", 1, 2, 3, 4, 10, N, -1, -1},
        {"C,1,2,3,4,5,-6,7,8", "C", "", 1, 2, 3, 4, 5, -6, 7, 8},
        {"T,1,2,3", "T", "", 1, 2, 3, 0, N, N, -1, -1},     // w without h: unusable
        {"U,1,2,x3,4", "U", "", 1, 2, 0, 0, N, N, -1, -1},  // scan stops at the junk
        {"NoComma", "NoComma", "", 0, 0, 0, 0, N, N, -1, -1},
        {",1,2,3,4", "", "", 0, 0, 0, 0, N, N, -1, -1},  // %[^,] needs a character
        {"Big,1,2,99999999999,4", "Big", "", 1, 2, 2147483647, 4, N, N, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const ElementLine l = skin::ScanElementLine(c.value);
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.kindText, c.kind);
        // Comparing the eight numbers as one array shows all of them when any differs.
        EXPECT_EQ((std::array{l.x, l.y, l.w, l.h, l.e1, l.e2, l.e3, l.e4}),
                  (std::array{c.x, c.y, c.w, c.h, c.e1, c.e2, c.e3, c.e4}));
    }
    // Name and kind text may each have at most 259 characters; one more makes the line unusable
    // rather than cutting the text short.
    EXPECT_FALSE(skin::ScanElementLine(std::string(260, 'n') + ",1,2,3,4").usable());
    EXPECT_TRUE(skin::ScanElementLine(std::string(259, 'n') + ",1,2,3,4").usable());
    EXPECT_FALSE(skin::ScanElementLine("K," + std::string(260, 'k') + "1,2,3,4").usable());
}

TEST_F(SkinTest, ElementsFromButtonPos) {
    // The offsets move the elements by (2, 1) within the 200 x 100 picture. Apply at 100, 20
    // therefore starts at 102, 21, and Wide, which would reach 252 x 151, is cut at the picture's
    // edge.
    auto s = Make(
        "1=Apply,100,20,80,24\n2=Once,ONCE,10,10,20,20\n3=Minus,-5,20,80,24\n"
        "4=Wide,150,50,100,100\n5=Zero,10,10,0,10\n6=Dup,1,1,5,5\n7=Dup,2,2,5,5\n"
        "8=Slant,10,60,40,20,10\n9=Cap,10,10,60,30,20,15,30,10\n10=CapOut,10,10,60,30,0,15,30,10\n"
        "11=" +
            std::string(300, 'L') + ",1,1,5,5\n",
        nullptr, "OffsetX=2\nOffsetY=1\n");
    ASSERT_NE(s, nullptr);
    // Follows the pointer without a check, so it is only for names that must exist; Zero is looked
    // up directly instead.
    auto rect = [&](const char* name) { return s->FindButton(name)->Rect; };
    EXPECT_EQ(rect("Apply"), (skin::SkinRect{102, 21, 182, 45}));
    EXPECT_TRUE(s->FindButton("Once")->Once);
    EXPECT_FALSE(s->FindButton("Apply")->Once);
    EXPECT_EQ(rect("Minus").left, 7);
    EXPECT_EQ(rect("Wide"), (skin::SkinRect{152, 51, 199, 99}));  // width - 1, height - 1
    EXPECT_EQ(s->FindButton("Zero"), nullptr);
    // Both elements named Dup are kept and counted below, but a lookup by name reaches only the
    // first.
    EXPECT_EQ(rect("Dup").left, 3);  // the first in file order
    const skin::TSkinButton* slant = s->FindButton("Slant");
    // A single extra number sets both slants, and the caption starts that much further in.
    EXPECT_EQ(slant->SlantLeft, 10);
    EXPECT_EQ(slant->SlantRight, 10);
    EXPECT_EQ(slant->CaptionRect.left, rect("Slant").left + 10);
    // Caption rectangles are in skin coordinates; one outside the element is ignored per axis.
    EXPECT_EQ(s->FindButton("Cap")->CaptionRect, (skin::SkinRect{20, 15, 50, 25}));
    EXPECT_EQ(s->FindButton("CapOut")->CaptionRect, (skin::SkinRect{12, 15, 72, 25}));
    EXPECT_EQ(s->elements().size(), 9u);  // Zero and the over-long name are dropped
    // Caption colour is the inverse of the Normal picture at the centre.
    EXPECT_EQ(s->FindButton("Apply")->BackColor, 0x404040u);
    EXPECT_EQ(s->FindButton("Apply")->FontOver.Color, 0xBFBFBFu);
}

TEST_F(SkinTest, TransparentColorVariants) {
    // "1,2,3" fixes the byte order, red lowest, which "255,0,255" cannot show because it reads the
    // same both ways. Fewer than three numbers, or one above 255, means no key at all.
    struct Case {
        const char* value;
        bool keyed;
        skin::TColor key;
    };
    const Case cases[] = {{"255,0,255", true, 0xFF00FF},
                          {"1,2,3", true, 0x030201},
                          {"255,0", false, 0},
                          {"256,0,0", false, 0},
                          {"", false, 0},
                          {"a,b,c", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Declared before the skin so that it is destroyed after it.
        QWidget form;
        auto s = Make("", &form, std::string("TransparentColor=") + c.value + "\n");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->colorKey(), c.keyed ? std::optional<skin::TColor>(c.key) : std::nullopt);
    }
}

TEST_F(SkinTest, ImagesByExtensionAndCut) {
    // Real PNG data gives no skin, while bitmap data loads under a .png name. The upper-case JPG
    // ending is accepted too.
    WriteImage("back.JPG", 400, 50, 0xFF808080, "JPG");
    WriteImage("wide.png", 400, 50, 0xFF808080, "BMP");  // a bitmap, whatever its name
    WriteImage("real.png", 400, 50, 0xFF808080, "PNG");
    WriteImage("over.bmp", 400, 60, 0xFF808080);
    struct Case {
        const char* normal;
        int maxWidth;
        int width;  // 0: no skin
    };
    const Case cases[] = {{"back.JPG", 0, 400},
                          {"wide.png", 300, 300},
                          {"real.png", 0, 0},
                          {"missing.bmp", 0, 0},
                          {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normal);
        WriteText("i.ini", std::string("[SCREEN]\nNormal=") + c.normal + "\nOver=over.bmp\n");
        auto s = skin::TSkin::CreateSkin(context_, Folder(), "i.ini", nullptr, nullptr, 0, 0,
                                         c.maxWidth, 0);
        // When no skin is expected there is nothing more to look at, and the loop goes on with the
        // next case.
        ASSERT_EQ(s != nullptr, c.width > 0);
        if (!s) continue;
        EXPECT_EQ(s->width(), c.width);
        // The width limit cuts the Over picture as well, so both stay equally wide; 0 means no
        // limit.
        EXPECT_EQ(s->overImage().width(), c.maxWidth > 0 ? c.maxWidth : 400);
        EXPECT_EQ(s->surface().format(), QImage::Format_RGB32);
    }
    // JPEG pixels come out near the saved colour.
    EXPECT_NEAR(qRed(skin::LoadSkinImage(PathOf("back.JPG")).pixel(5, 5)), 0x80, 4);
}

TEST_F(SkinTest, BadFilesGiveNoSkinAndNoCrash) {
    WriteText("garbage.bmp", "BM not really a bitmap");
    WriteText("garbage.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "broken");
    WriteText("empty.ini", "");
    WriteText("nonormal.ini", "[SCREEN]\nOver=o.bmp\n");
    WriteText("badbmp.ini", "[SCREEN]\nNormal=garbage.bmp\n");
    WriteText("badjpg.ini", "[SCREEN]\nNormal=garbage.jpg\n");
    // The last name is empty; that too has to end in null.
    for (const char* ini :
         {"missing.ini", "empty.ini", "nonormal.ini", "badbmp.ini", "badjpg.ini", ""}) {
        SCOPED_TRACE(ini);
        EXPECT_EQ(skin::TSkin::CreateSkin(context_, Folder(), ini, nullptr, nullptr, 0, 0, 0, 0),
                  nullptr);
    }
    // A huge, malformed BUTTONPOS section and broken state pictures still load.
    std::string lines;
    // Each of these lines has a width of 0, so none becomes an element, and the same seven names
    // come back over and over.
    for (int i = 0; i < 5000; ++i)
        lines += std::to_string(i) + "=E" + std::to_string(i % 7) + ",,," + std::to_string(i) +
                 ",-1,0,-7\n";
    // Ok is the one usable line: its key need not be a number. X is dropped for its negative
    // width.
    lines += "a=Ok,1,1,10,10\nb=,,\nc=\nd=X,1,1,-4,5\n";
    WriteStates();
    WriteText("big.ini",
              "[SCREEN]\nNormal=n.bmp\nDown=garbage.jpg\nColorMask=missing.bmp\n"
              "[BUTTONPOS]\n" +
                  lines);
    auto s = skin::TSkin::CreateSkin(context_, Folder(), "big.ini", nullptr, nullptr, 0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    // An unreadable Down picture is left null and the skin still loads.
    EXPECT_TRUE(s->downImage().isNull());
    ASSERT_EQ(s->elements().size(), 1u);
    EXPECT_EQ(s->elements()[0].Name, "Ok");
}

TEST_F(SkinTest, ArrowImagesAndTheirSeeThroughColours) {
    // The height is 5, so the key pixel is in row 2. It differs from the fill, so reading any
    // other pixel would give 0x332211 instead of 0x030201.
    QImage up(7, 5, QImage::Format_RGB32);
    up.fill(0xFF112233);
    up.setPixel(0, 2, 0xFF010203);  // (0, h / 2)
    ASSERT_TRUE(up.save(QString::fromStdString(PathOf("scroll_arrow_up.bmp")), "BMP"));
    // An arrow that cannot be read leaves a null image and the key colour 0, and the skin is
    // created all the same.
    WriteText("scroll_arrow_down.bmp", "BM");  // unreadable: missing
    auto s = Make("");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->arrowKeyColors()[skin::ArrowIndex(skin::ArrowDirection::Up)], 0x030201u);
    EXPECT_TRUE(s->arrowImages()[skin::ArrowIndex(skin::ArrowDirection::Down)].isNull());
    EXPECT_EQ(s->arrowKeyColors()[skin::ArrowIndex(skin::ArrowDirection::Down)], 0u);
}

TEST_F(SkinTest, PlaceWindowClampsToTheScreen) {
    QWidget form;
    // The 200 x 100 skin exceeds this screen in both directions, so x and y both end at 0 and the
    // window keeps its full size.
    probe_.screen = [] { return QSize(150, 80); };
    auto s = Make("", &form);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->PlaceWindow(100, 50, 400, 300, false, 0xFFFFFF));
    EXPECT_EQ(form.geometry(), QRect(0, 0, 200, 100));  // wider than the screen: x = 0
    // Replaced after the skin was made, so the screen size must be asked for at each placement.
    probe_.screen = [] { return QSize(1000, 800); };
    EXPECT_TRUE(s->PlaceWindow(100, 50, 400, 300, true, 0xFFFFFF));
    // The four numbers are edges, not a size. Their middle is (250, 175), and taking off half the
    // skin, 100 and 50, gives (150, 125).
    EXPECT_EQ(form.geometry().topLeft(), QPoint(150, 125));
    EXPECT_TRUE(form.mask().isEmpty());  // no Mask file: a plain rectangle
    // A skin made without a window has nothing to place and says so by returning false.
    windowed_ = false;
    auto headless = Make("");
    EXPECT_FALSE(headless->PlaceWindow(0, 0, 10, 10, false, 0xFFFFFF));
}

// The first of two equal names wins, case matters, and names past the given count are not looked
// at: with a count of 1, "B" is not found.
TEST(SkinNames, IndexOfName) {
    const char* const names[] = {"A", "B", "B"};
    EXPECT_EQ(skin::IndexOfName("B", names, 3), 1);
    EXPECT_EQ(skin::IndexOfName("b", names, 3), -1);
    EXPECT_EQ(skin::IndexOfName("B", names, 1), -1);
}

}  // namespace
}  // namespace skintest
