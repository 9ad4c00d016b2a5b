/*
 * Checks how a skin element behaves and is drawn once it has been made a spin, gauge, slider,
 * tint, swatch or placeholder. A test has MakePainted write the pictures and s.ini and build a
 * skin from them, gives elements a kind by name, then moves the mouse through SkinDriver or calls
 * a value operation. Results are read from the kind's own data, from the handler calls recorded in
 * clicks_ and from pixels of the surface. A pixel equal to kNormal, kOver, kDown or kHide tells
 * which state picture it was taken from.
 */
#include <functional>
#include <initializer_list>

#include "SkinTestFixture.h"
#include "skin/SkinDriver.h"

namespace skintest {
namespace {

// Skins built here share a 200 x 100 Normal picture, one window and the recording click handler,
// so a test only has to give BUTTONPOS lines and can probe fixed coordinates.
class SkinKindsTest : public SkinTest {
protected:
    // Like Make, with a hook to paint the Normal picture and extra files written first.
    std::unique_ptr<skin::TSkin> MakePainted(const std::string& buttons,
                                             const std::function<void(QImage&)>& paintNormal,
                                             const std::string& extraScreen = "") {
        // WriteStates has to come first: it writes an n.bmp of its own, which the painted picture
        // then replaces.
        WriteStates();
        QImage normal(200, 100, QImage::Format_RGB32);
        normal.fill(kNormal);
        if (paintNormal) paintNormal(normal);
        EXPECT_TRUE(normal.save(QString::fromStdString(PathOf("n.bmp")), "BMP"));
        // The extra text goes in ahead of [BUTTONPOS] so that its keys belong to [SCREEN]; it must
        // end with a newline or it would run into the section header.
        WriteText("s.ini",
                  "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\nHide=h.bmp\n" +
                      extraScreen + "[BUTTONPOS]\n" + buttons);
        // Window and foreground answer are made only when absent, so a test that loops over cases
        // reuses one window, and a probe set beforehand is kept.
        if (!window_) window_ = std::make_unique<QWidget>();
        if (!probe_.foreground) probe_.foreground = [](const QWidget*) { return true; };
        auto s = skin::TSkin::CreateSkin(context_, Folder(), "s.ini", window_.get(),
                                         OnClickRecorder(), 0, 0, 0, 0);
        // A failed load is passed on as null, which is why callers assert on the result before
        // using it.
        if (s) s->setMovable(false);
        return s;
    }
    // An 8 x 20 up arrow: white see-through colour, a black bar in the middle.
    void WriteUpArrow() const {
        // The see-through colour is taken from column 0 at half height, so that pixel has to stay
        // white. Call this before MakePainted: the arrow is picked up when the skin is created,
        // and without it a slider has no thumb.
        QImage arrow(8, 20, QImage::Format_RGB32);
        arrow.fill(0xFFFFFFFF);
        for (int y = 0; y < 20; ++y)
            for (int x = 3; x < 5; ++x) arrow.setPixel(x, y, 0xFF000000);
        ASSERT_TRUE(arrow.save(QString::fromStdString(PathOf("scroll_arrow_up.bmp")), "BMP"));
    }
    // Hovers first, then presses and releases at the same point, so the skin sees a whole click
    // with no drag in it.
    void ClickAt(skin::TSkin& s, int x, int y) {
        SkinDriver d(s);
        d.MoveTo(x, y, false);
        d.MoveTo(x, y, true);
        d.MoveTo(x, y, false);
    }
    // Forces the alpha byte to opaque so that the result compares equal to qRgb values and the
    // state colours.
    static QRgb At(const skin::TSkin& s, int x, int y) {
        return s.surface().pixel(x, y) | 0xFF000000u;
    }
};

// Element S at (10, 10), 60 x 20: number 10..54, up 54..70 / 10..20, down 54..70 / 20..30.
TEST_F(SkinKindsTest, SpinPartsStepWithinRangeAndNumberAlwaysFires) {
    // The range is 0 to 5 in each case. A step that would leave it changes nothing and fires
    // nothing, while the number part fires even though the value stays; textClicked is how a
    // handler tells the two apart.
    struct Case {
        const char* what;
        int start;
        bool showNumber;
        int x, y;
        bool fires;
        int value;
        const char* caption;
        bool textClicked;
    };
    const Case cases[] = {
        {"up at max keeps the value", 5, true, 62, 14, false, 5, "5", false},
        {"down steps", 5, true, 62, 25, true, 4, "4", false},
        {"up steps", 2, true, 62, 14, true, 3, "3", false},
        {"down at min keeps the value", 0, true, 62, 25, false, 0, "0", false},
        {"number part at max", 5, true, 20, 20, true, 5, "5", true},
        {"no number: caption left to the handler", 2, false, 62, 14, true, 3, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The skin is new for each case but clicks_ belongs to the fixture, so the last case's
        // clicks would be counted again.
        clicks_.clear();
        auto s = MakePainted("1=S,10,10,60,20\n", nullptr);
        ASSERT_NE(s, nullptr);
        const skin::Spin& spin = *s->SetSpin("S", 0, 5, c.start, c.showNumber, "text");
        // The two step parts share the rightmost 16 columns, 70 - 16 = 54, and split the height of
        // 20 at y = 20. The click points in the table depend on these edges.
        EXPECT_EQ(spin.SpinUpPart.rect(), (skin::SkinRect{54, 10, 70, 20}));
        EXPECT_EQ(spin.SpinDownPart.rect(), (skin::SkinRect{54, 20, 70, 30}));
        ClickAt(*s, c.x, c.y);
        EXPECT_EQ(clicks_.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(spin.SpinValue, c.value);
        // Without a number the value still steps, here from 2 to 3, but the caption is empty after
        // the click although SetSpin was given a text.
        EXPECT_EQ(s->FindButton("S")->Caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(spin.SpinTextClicked, c.textClicked);
    }
}

TEST_F(SkinKindsTest, SpinValueIsClampedAndPressedPartShowsDown) {
    auto s = MakePainted("1=S,10,10,60,20\n", nullptr);
    ASSERT_NE(s, nullptr);
    // The start value 99 is cut to the maximum 3 before it becomes the caption; below, -10 is cut
    // to the minimum -3 in the same way.
    const skin::Spin& spin = *s->SetSpin("S", -3, 3, 99, true, "");
    EXPECT_EQ(s->FindButton("S")->Caption, "3");
    s->SetSpinValue("S", -10, "");
    EXPECT_EQ(spin.SpinValue, -3);
    SkinDriver d(*s);
    // The button is left pressed on purpose, because the Down picture is expected while the part
    // is held.
    d.MoveTo(62, 25, true);
    EXPECT_EQ(At(*s, 62, 25), kDown);    // the pressed down part
    EXPECT_EQ(At(*s, 62, 12), kNormal);  // the up part is untouched
}

// Gauge G at (10, 10), 100 x 20; the fill is probed on its second row, clear of the caption.
TEST_F(SkinKindsTest, GaugeFillRoundsUpWhileCaptionRoundsDown) {
    // Value 1 of 0..3 is 33.3 percent: the fill takes 34 of 100 columns while the caption says
    // 33%. Reversed, the same 34 columns lie at the right, from 100 - 34 = 66. The threshold is
    // compared with the percentage and not the raw value: value 2 gives 66, which is over 50, and
    // so takes the Over picture.
    struct Case {
        const char* what;
        int min, max, value, threshold;
        bool reversed;
        int fillFrom, fillTo;  // filled columns, relative to the element
        QRgb fill;
        const char* caption;
    };
    const Case cases[] = {
        {"a third", 0, 3, 1, 50, false, 0, 34, kDown, "33%"},
        {"reversed", 0, 3, 1, 50, true, 66, 100, kDown, "33%"},
        {"over the threshold", 0, 3, 2, 50, false, 0, 67, kOver, "66%"},
        {"unknown", 0, 3, -1, 50, false, 0, 0, kDown, "?"},
        {"offset range, above max", 10, 20, 30, 0, false, 0, 100, kOver, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakePainted("1=G,10,10,100,20\n", nullptr);
        ASSERT_NE(s, nullptr);
        s->SetGauge("G", c.min, c.max, c.value, c.threshold, true, c.reversed);
        s->RedrawButtons("G", false);
        EXPECT_EQ(s->FindButton("G")->Caption, QString::fromLatin1(c.caption));
        // Walking all the columns pins both ends of the fill, so a fill that is one column too
        // long or too short fails.
        for (int x = 0; x < 100; ++x) {
            const bool filled = x >= c.fillFrom && x < c.fillTo;
            ASSERT_EQ(At(*s, 10 + x, 11), filled ? c.fill : kNormal) << "column " << x;
        }
    }
}

TEST_F(SkinKindsTest, GaugeWithoutPercentHasNoCaption) {
    auto s = MakePainted("1=G,10,10,100,20\n", nullptr);
    ASSERT_NE(s, nullptr);
    // With the percentage switched off, the unknown value -1 set below must not bring up the "?"
    // either.
    s->SetGauge("G", 0, 10, 5, 0, false, false);
    EXPECT_TRUE(s->FindButton("G")->Caption.isEmpty());
    s->SetGaugeValue("G", -1);
    EXPECT_TRUE(s->FindButton("G")->Caption.isEmpty());
}

// Slider L at (10, 10), 100 x 20 with an 8 x 20 thumb: usable track 14..106 for 0..10.
TEST_F(SkinKindsTest, SliderTrackClickSetsValueFromThePoint) {
    // The thumb centre runs over 106 - 14 = 92 columns. A click at x = 60 gives (60 - 14) / 92 *
    // 10 = 5, and the thumb's left edge is 10 + 46 = 56. Reversed, x = 100 gives 6 / 92 * 10 =
    // 0.65, rounded to 1, and the thumb moves to that value's place, 10 + 82.8 = 93 rounded.
    // Points left of 14 count as the end of the track.
    struct Case {
        const char* what;
        bool reversed;
        int start, x;
        bool fires;
        int value, thumbLeft;
    };
    const Case cases[] = {
        {"reversed, far left", true, 0, 10, true, 10, 10},
        {"reversed, near the right", true, 0, 100, true, 1, 93},
        {"normal, far left", false, 10, 10, true, 0, 10},
        {"normal, middle", false, 0, 60, true, 5, 56},
        {"on the thumb, unmoved", false, 5, 62, false, 5, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks_.clear();
        // Has to be on disk before MakePainted creates the skin, or HasThumb would be false.
        WriteUpArrow();
        auto s = MakePainted("1=L,10,10,100,20\n", nullptr);
        ASSERT_NE(s, nullptr);
        const skin::Slider& b =
            *s->SetSlider("L", {.max = 10, .value = c.start, .reversed = c.reversed});
        ASSERT_TRUE(b.HasThumb);
        ClickAt(*s, c.x, 20);
        EXPECT_EQ(clicks_.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(b.SliderPos, c.value);
        // A press on the track puts the thumb at the place of the rounded value, not under the
        // mouse. In the last case x = 62 already lies on the thumb at 56..64, so pressing and
        // releasing there changes nothing and does not fire.
        EXPECT_EQ(b.ThumbRegion.left, c.thumbLeft);
        // Thumb bar drawn at its place; fill up to the thumb centre, track beyond it.
        EXPECT_EQ(At(*s, c.thumbLeft + 3, 15), 0xFF000000u);
        // Column 1 of the thumb is see-through and left of its centre, so the fill shows there,
        // for a reversed slider too.
        EXPECT_EQ(At(*s, c.thumbLeft + 1, 15), kDown);
        // Column 110 is the first one past the element, so a thumb at the far right has no track
        // beyond it to probe.
        if (c.thumbLeft + 8 < 110) {
            EXPECT_EQ(At(*s, c.thumbLeft + 8, 15), kNormal);
        }
    }
}

TEST_F(SkinKindsTest, SliderDragFiresPerNewValueAndSnapsAtRelease) {
    WriteUpArrow();
    auto s = MakePainted("1=L,10,10,100,20\n", nullptr);
    ASSERT_NE(s, nullptr);
    // The value starts at 0, so the thumb covers 10..18 and a press at x = 14 hits its centre; the
    // thumb then follows with its left edge 4 columns behind the mouse.
    const skin::Slider& b = *s->SetSlider("L", {.max = 10});
    SkinDriver d(*s);
    d.MoveTo(14, 20, false);
    d.MoveTo(14, 20, true);  // on the thumb
    EXPECT_TRUE(clicks_.empty());
    // (61 - 14) / 92 * 10 = 5.1 rounds to 5. One column further gives 5.2, still 5, so the handler
    // is not called again.
    d.MoveTo(61, 20, true);
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(b.SliderPos, 5);
    EXPECT_EQ(b.ThumbRegion.left, 57);  // under the mouse while dragging
    d.MoveTo(62, 20, true);             // same value: nothing new
    EXPECT_EQ(clicks_.size(), 1u);
    d.MoveTo(180, 20, true);  // beyond the track, still captured
    EXPECT_EQ(clicks_.size(), 2u);
    EXPECT_EQ(b.SliderPos, 10);
    EXPECT_EQ(b.ThumbRegion.left, 102);
    // y = 60 is below the element, yet the captured thumb still follows x.
    d.MoveTo(61, 60, true);
    EXPECT_EQ(b.SliderPos, 5);
    // The release fires nothing of its own: the third click came from the move before it. The
    // thumb goes from 57 to 10 + 46 = 56 and the capture ends.
    d.MoveTo(61, 60, false);  // released outside: the thumb snaps to the value's place
    EXPECT_EQ(clicks_.size(), 3u);
    EXPECT_EQ(b.ThumbRegion.left, 56);
    EXPECT_FALSE(b.ThumbRegion.Captured);
    EXPECT_EQ(s->capturedElement(), nullptr);
}

TEST_F(SkinKindsTest, SliderWithoutArrowsFillsToTheValue) {
    // No arrow file is written here. Without a thumb the whole width counts as track, so value 3
    // of 10 ends the fill at 10 + 30 = 40, and column 39 is the last one filled.
    auto s = MakePainted("1=L,10,10,100,20\n", nullptr);
    ASSERT_NE(s, nullptr);
    const skin::Slider& b = *s->SetSlider("L", {.max = 10, .value = 3});
    EXPECT_FALSE(b.HasThumb);
    EXPECT_EQ(b.ThumbX, 40);
    s->RedrawButtons("L", false);
    EXPECT_EQ(At(*s, 39, 15), kDown);
    EXPECT_EQ(At(*s, 40, 15), kNormal);
    s->SetEnabled("L", false);  // disabled: no fill
    EXPECT_EQ(At(*s, 39, 15), kNormal);
}

// Tinted T at (10, 10) over a black ColorMask: red blended into the 0x404040 picture.
TEST_F(SkinKindsTest, TintStrengthOutOfRangeBlendsWith100) {
    // Strengths run from 0 to 255. With 100 the red channel is (255 * 100 + 64 * 155) / 256 = 138
    // and the others are 64 * 155 / 256 = 38. Dividing by 256 is why strength 0 darkens 64 to 63
    // and strength 255 gives 254.
    struct Case {
        int alpha;
        int r, g, b;
    };
    const Case cases[] = {
        {300, 138, 38, 38}, {-1, 138, 38, 38}, {100, 138, 38, 38},
        {0, 63, 63, 63},    {255, 254, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        WriteImage("cm.bmp", 200, 100, 0xFF000000);
        auto s = MakePainted("1=T,10,10,20,20\n", nullptr, "ColorMask=cm.bmp\n");
        ASSERT_NE(s, nullptr);
        s->SetTint("T", 100);
        // A TColor keeps red in its lowest byte, so 0x0000FF is red here, while the QRgb values
        // read back have red in the highest colour byte.
        s->SetElementColor("T", 0x0000FF, c.alpha, true);
        EXPECT_EQ(At(*s, 15, 15), qRgb(c.r, c.g, c.b));
        EXPECT_EQ(At(*s, 35, 15), kNormal);  // outside the element
    }
}

TEST_F(SkinKindsTest, TintTestsOwnPixelsWithoutAFullSizeMask) {
    // The element lies inside this mask, so it is the size alone that rules it out. If the black
    // mask were used, both rows probed below would be tinted.
    WriteImage("cm.bmp", 100, 100, 0xFF000000);  // smaller than the picture: ignored
    auto s = MakePainted(
        "1=T,10,10,20,20\n",
        [](QImage& n) {
            // Only row 12 is darkened to 50; row 13 keeps the picture's 64 and shows the other
            // side of the limit.
            for (int x = 10; x < 20; ++x) n.setPixel(x, 12, qRgb(50, 50, 50));
        },
        "ColorMask=cm.bmp\n");
    ASSERT_NE(s, nullptr);
    // The 255 given here does not widen the test on the picture's own pixels: 64 is still kept.
    s->SetTint("T", 255);
    s->SetElementColor("T", 0xFF0000, 255, true);  // blue
    EXPECT_EQ(At(*s, 12, 12), qRgb(0, 0, 254));    // at most 50: tinted
    EXPECT_EQ(At(*s, 12, 13), kNormal);            // 64: kept
    // A hidden tint is still drawn.
    s->SetVisible("T", false);
    // The blue from the step before is gone, which shows that the element was redrawn from the
    // Hide picture and not skipped.
    s->SetElementColor("T", 0x00FF00, 255, true);
    EXPECT_EQ(At(*s, 12, 12), kHide);  // 0x00C000 is not dark: kept
}

TEST_F(SkinKindsTest, SwatchFillsTintsOrShowsHueBand) {
    // One near-white row on the dark picture separates the two swatch modes: recolouring touches
    // this row only, filling covers the whole element.
    auto paint = [](QImage& n) {
        for (int x = 10; x < 40; ++x) n.setPixel(x, 12, qRgb(240, 235, 230));
    };
    auto s = MakePainted("1=W,10,10,30,20\n", paint);
    ASSERT_NE(s, nullptr);
    s->SetCaption("W", "Ab");
    // Taken with the caption drawn and before the element becomes a swatch, as the reference for a
    // swatch that has no colour.
    const QImage asButton = s->surface().copy(10, 10, 30, 20);

    // No colour and no flag: the caption area stays as drawn.
    s->SetSwatch("W", false);
    s->SetElementColor("W", skin::kNoColor, -1, true);
    EXPECT_EQ(s->surface().copy(10, 10, 30, 20), asButton);

    s->SetSwatch("W", true);
    s->SetElementColor("W", 0x00FF00, -1, true);
    EXPECT_EQ(At(*s, 20, 12), qRgb(0, 255, 0));  // near white: recoloured
    EXPECT_EQ(At(*s, 20, 29), kNormal);

    // The green set before survives the change of flag, so the fill uses it without another
    // SetElementColor.
    s->SetSwatch("W", false);
    s->RedrawButtons("W", false);
    EXPECT_EQ(At(*s, 20, 29), qRgb(0, 255, 0));  // filled

    // The band replaces the fill colour. Column 20 is 10 of 30 columns in, where hues in rising
    // order would give green; blue means that they run the other way round.
    s->SetRainbow("W", true);
    EXPECT_EQ(At(*s, 10, 10), qRgb(255, 0, 0));  // starts red
    EXPECT_EQ(qRed(At(*s, 20, 10)), 0);          // a third across: blue
    EXPECT_GE(qBlue(At(*s, 20, 10)), 250);
    // Each row repeats the first one, so the band varies only from left to right.
    for (int y = 11; y < 30; ++y) ASSERT_EQ(At(*s, 25, y), At(*s, 25, 10)) << y;
}

TEST_F(SkinKindsTest, AKindKeepsItsDataUntilTheElementBecomesAnother) {
    auto s = MakePainted("1=K,10,10,20,20\n2=S,10,40,60,20\n", nullptr);
    ASSERT_NE(s, nullptr);
    const skin::TSkinButton& k = *s->FindButton("K");
    const skin::TSkinButton& sb = *s->FindButton("S");

    // A tint's colour goes on with it when it becomes a swatch; setting the kind again keeps it.
    s->SetTint("K", 100);
    s->SetElementColor("K", 0x0000FF, 100, false);
    // Setting the same kind again returns the same object with its colour untouched, so a pointer
    // held by a caller stays good until the kind changes.
    const skin::Swatch* swatch = s->SetSwatch("K", false);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(k.Kind(), skin::TSkinButtonKind::bkSwatch);
    EXPECT_EQ(k.as<skin::Tint>(), nullptr);
    EXPECT_EQ(swatch->FillColor, 0x0000FFu);
    EXPECT_EQ(s->SetSwatch("K", true), swatch);
    EXPECT_EQ(swatch->FillColor, 0x0000FFu);
    // A swatch made a toggle stays a swatch (colour buttons are both); a click flips it.
    s->SetToggle("K", -1, false);
    EXPECT_EQ(k.Kind(), skin::TSkinButtonKind::bkSwatch);
    EXPECT_EQ(k.as<skin::Swatch>(), swatch);
    EXPECT_TRUE(k.IsToggle);
    ASSERT_TRUE(SkinDriver(*s).Click("K"));
    EXPECT_TRUE(k.Down);
    ASSERT_TRUE(SkinDriver(*s).Click("K"));
    EXPECT_FALSE(k.Down);
    // The two clicks on K were recorded as well and would spoil the check for an empty list below.
    clicks_.clear();
    s->ResetMouse();

    // A part holding the mouse lets it go with its kind; the release then clicks nothing.
    const skin::Spin* spin = s->SetSpin("S", 0, 9, 4, true, "");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(s->SetSpin("S", 0, 9, 4, true, ""), spin);
    SkinDriver d(*s);
    d.MoveTo(62, 44, true);  // the +1 part
    // CapturedPart points into the spin's own data. Changing the kind has to clear it, or it would
    // refer to a part the element no longer has; spin itself is not used after that point.
    EXPECT_EQ(sb.CapturedPart, &spin->SpinUpPart);
    s->SetGauge("S", 0, 10, 5, 0, true, false);
    EXPECT_EQ(sb.CapturedPart, nullptr);
    d.MoveTo(62, 44, false);
    EXPECT_TRUE(clicks_.empty());

    // The value operations leave an element of another kind alone.
    EXPECT_EQ(sb.Caption, "50%");
    s->SetSpinValue("S", 1, "one");
    s->SetSliderPos("S", 1);
    EXPECT_EQ(sb.Caption, "50%");
    s->SetGaugeValue("K", 3);
    EXPECT_EQ(k.Kind(), skin::TSkinButtonKind::bkSwatch);

    // The kinds are unrelated types, so their pointers are gathered as const void*. An unknown
    // name gives null and creates no element; for SetPlaceholder an existing second name does not
    // help.
    for (auto* made : std::initializer_list<const void*>{
             s->SetSwatch("none", false), s->SetTint("none", 1),
             s->SetSpin("none", 0, 1, 0, true, ""), s->SetSlider("none", {}),
             s->SetGauge("none", 0, 1, 0, 0, false, false), s->SetPlaceholder("none", "K")})
        EXPECT_EQ(made, nullptr);
}

TEST_F(SkinKindsTest, PlaceholderShowsImageAndClearsWhenMissing) {
    auto s = MakePainted("1=P,10,10,30,20\n2=Src,0,0,30,20\n", nullptr);
    ASSERT_NE(s, nullptr);
    // The picture is larger than the 30 x 20 element. The odd pixel at (0, 0) marks its top left
    // corner, which must land at (10, 10), and column 40 stays kNormal because nothing is drawn
    // past the element's edge.
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    picture.setPixel(0, 0, qRgb(9, 9, 9));
    ASSERT_TRUE(picture.save(QString::fromStdString(PathOf("pic.bmp")), "BMP"));
    // Hides the second element and disables the first, which from then on only marks where the
    // picture goes.
    s->SetPlaceholder("P", "Src");
    EXPECT_FALSE(s->FindButton("Src")->Visible);
    EXPECT_FALSE(s->IsEnabled("P"));
    s->LoadPlaceholderImage("P", Folder(), "pic.bmp");
    EXPECT_EQ(At(*s, 10, 10), qRgb(9, 9, 9));
    EXPECT_EQ(At(*s, 39, 29), qRgb(1, 2, 3));
    EXPECT_EQ(At(*s, 40, 29), kNormal);
    s->RedrawButtons("P", false);  // never drawn as an element
    EXPECT_EQ(At(*s, 10, 10), qRgb(9, 9, 9));
    // A file that cannot be found does not leave the old picture standing: the area goes back to
    // the Normal picture.
    s->LoadPlaceholderImage("P", Folder(), "missing.bmp");
    EXPECT_EQ(At(*s, 10, 10), kNormal);
}

}  // namespace
}  // namespace skintest
