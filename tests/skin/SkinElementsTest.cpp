#include <array>
#include <string>
#include <vector>

#include "SkinTestFixture.h"
#include "skin/SkinDriver.h"
#include "skin/SkinTestAccess.h"

namespace skintest {
namespace {

using skin::CaptionStyle;
using skin::TColor;

// Element A starts with the inverse of the Normal picture, 0xBFBFBF, in every state.
TEST_F(SkinTest, CaptionStyleColoursFallBackToTheNormalColour) {
    constexpr TColor kKept = 0xBFBFBF;
    struct Case {
        const char* what;
        CaptionStyle style;
        std::array<TColor, 4> colours;  // normal, over, down, disabled
    };
    const Case cases[] = {
        {"one colour for every state",
         {.colour = 0x0000FF},
         {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}},
        {"own colours, disabled as normal",
         {.colour = 0x11, .overColour = 0x22, .downColour = 0x33},
         {0x11, 0x22, 0x33, 0x11}},
        {"all four",
         {.colour = 0x11, .overColour = 0x22, .downColour = 0x33, .disabledColour = 0x44},
         {0x11, 0x22, 0x33, 0x44}},
        {"no colour keeps every state's", {}, {kKept, kKept, kKept, kKept}},
        {"no colour for one state keeps that one",
         {.colour = 0x11, .overColour = skin::kNoColor},
         {0x11, kKept, 0x11, 0x11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Make("1=A,10,10,40,20\n");
        ASSERT_NE(s, nullptr);
        s->SetCaptionStyle("A", c.style);
        const skin::TSkinButton& a = *s->FindButton("A");
        EXPECT_EQ((std::array{a.FontNormal.Color, a.FontOver.Color, a.FontDown.Color,
                              a.FontDisabled.Color}),
                  c.colours);
    }
}

TEST_F(SkinTest, CaptionStyleSetsEveryStateAndRedrawsOnlyOnChange) {
    windowed_ = false;
    auto s = Make("1=A,10,10,40,20\n");
    ASSERT_NE(s, nullptr);
    const CaptionStyle label{.text = "Ab",
                             .align = skin::CaptionAlign::Right,
                             .size = 12,
                             .fontStyle = skin::FontStyle::Bold,
                             .colour = 0x00FF00,
                             .disabled = true,
                             .wordWrap = true,
                             .captionRect = {20, 12, 50, 28}};
    s->SetCaptionStyle("A", label);
    const skin::TSkinButton& a = *s->FindButton("A");
    EXPECT_EQ(a.Caption, "Ab");
    EXPECT_EQ(a.Alignment, skin::CaptionAlign::Right);
    EXPECT_FALSE(a.Enabled);
    EXPECT_TRUE(a.WordWrap);
    EXPECT_EQ(a.CaptionRect, (skin::SkinRect{20, 12, 50, 28}));
    for (const skin::FontState* f : {&a.FontNormal, &a.FontOver, &a.FontDown, &a.FontDisabled}) {
        EXPECT_EQ(f->Size, 12);
        EXPECT_EQ(f->Style, skin::FontStyles(skin::FontStyle::Bold));
    }

    // Without a view nothing clears the drawn-not-shown flag, but a redraw sets it.
    using skin::SkinTestAccess;
    SkinTestAccess::clearDirty(*s);
    s->SetCaptionStyle("A", label);
    EXPECT_FALSE(SkinTestAccess::dirty(*s));
    CaptionStyle other = label;
    other.captionRect = {};  // keeps the rectangle
    s->SetCaptionStyle("A", other);
    EXPECT_FALSE(SkinTestAccess::dirty(*s));
    EXPECT_EQ(a.CaptionRect, (skin::SkinRect{20, 12, 50, 28}));
    other.colour = 0x0000FF;
    s->SetCaptionStyle("A", other);
    EXPECT_TRUE(SkinTestAccess::dirty(*s));
}

// The keyboard picture changes many keys and shows them in one Refresh; by name, each change
// shows at once. Either way a toggle in a group releases the others.
TEST_F(SkinTest, ElementOperationsInHandShowNowOrAtTheNextRefresh) {
    using skin::SkinTestAccess;
    for (const bool refresh : {true, false}) {
        SCOPED_TRACE(refresh ? "refreshed" : "deferred");
        auto s = Make("1=A,10,10,40,20\n2=B,100,10,40,20\n");
        ASSERT_NE(s, nullptr);
        s->SetToggle(std::vector<std::string>{"A", "B"}, 0);
        const skin::TSkinButton& a = *s->FindButton("A");
        const skin::TSkinButton& b = *s->FindButton("B");

        s->SetEnabled(a, false, refresh);
        EXPECT_FALSE(s->IsEnabled("A"));
        EXPECT_EQ(SurfaceAt(*s, a), kDisable);
        EXPECT_EQ(SkinTestAccess::dirty(*s), !refresh);
        s->Refresh(false);
        EXPECT_FALSE(SkinTestAccess::dirty(*s));
        s->SetEnabled(a, true, refresh);
        EXPECT_EQ(SurfaceAt(*s, a), kNormal);

        s->SetDown(a, true, refresh);
        s->SetDown(b, true, refresh);
        EXPECT_FALSE(s->IsDown("A"));
        EXPECT_TRUE(s->IsDown("B"));
        EXPECT_EQ(SurfaceAt(*s, a), kNormal);
        EXPECT_EQ(SurfaceAt(*s, b), kDown);
        EXPECT_EQ(SkinTestAccess::dirty(*s), !refresh);

        EXPECT_TRUE(s->SetCaption(b, "Bb"));
        EXPECT_EQ(b.Caption, "Bb");
        EXPECT_FALSE(s->SetCaption(b, "Bb"));  // unchanged
    }
}

// A window takes out what the device in use does not have (the page tabs).
TEST_F(SkinTest, AnElementTakenOutIsFoundByNoNameAndTakesNoClick) {
    auto s = Make("1=A,10,10,40,20\n2=B,100,10,40,20\n");
    ASSERT_NE(s, nullptr);
    s->setMovable(false);
    const skin::TSkinButton& a = *s->FindButton("A");
    SkinDriver d(*s);

    s->SetPresent(a, false);
    EXPECT_EQ(s->FindButton("A"), nullptr);
    EXPECT_EQ(s->elements().size(), 2u);  // still in its place
    EXPECT_FALSE(a.Visible);
    EXPECT_FALSE(s->SetCaption("A", "x"));
    s->SetDown("A", true);
    EXPECT_FALSE(a.Down);
    EXPECT_TRUE(s->SetCaption(a, "In hand"));  // the element in hand still takes its caption
    const QPoint at = SkinDriver::Inside(a);
    d.MoveTo(at.x(), at.y(), true);
    d.MoveTo(at.x(), at.y(), false);
    EXPECT_TRUE(clicks_.empty());

    s->SetPresent(a, true);
    EXPECT_EQ(s->FindButton("A"), &a);
    EXPECT_TRUE(a.Visible);
    EXPECT_TRUE(d.Click("A"));
    EXPECT_EQ(clicks_, std::vector<std::string>{"A"});
}

// The areas that only place a control (a list, a panel) take no mouse and are not drawn over.
TEST_F(SkinTest, APlaceOnlyElementTakesNoMouseAndIsNotDrawn) {
    auto s = Make("1=A,10,10,40,20\n");
    ASSERT_NE(s, nullptr);
    s->setMovable(false);
    s->SetPlaceOnly("A");
    EXPECT_FALSE(s->IsEnabled("A"));
    const skin::TSkinButton& a = *s->FindButton("A");
    EXPECT_EQ(SurfaceAt(*s, a), kNormal);
    SkinDriver d(*s);
    EXPECT_TRUE(d.Click("A"));
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(s->handCursor());
}

}  // namespace
}  // namespace skintest
