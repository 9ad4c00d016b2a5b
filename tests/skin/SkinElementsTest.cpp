#include <array>

#include "SkinTestFixture.h"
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

}  // namespace
}  // namespace skintest
