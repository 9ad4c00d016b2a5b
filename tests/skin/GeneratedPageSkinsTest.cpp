// The generated keyboard pages and keyboard picture, loaded the way the program loads them.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SkinTestFixture.h"
#include "app/MainElements.h"
#include "device/KeyboardTables.h"
#include "lang/TextIds.h"
#include "skin/Skin.h"
#include "skin/kinds/Slider.h"
#include "ui/pages/PageElements.h"
#include "util/Files.h"

namespace {

namespace el = app::main_elements;
using skin::SkinRect;

// Rectangles are half open: right and bottom lie one past the last pixel. Two that merely touch do
// not overlap, such as 0 to 10 beside 10 to 20, because 10 < 10 fails. The test gives the same
// answer whichever rectangle comes first.
bool Overlap(const SkinRect& a, const SkinRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Counting starts at 1 to match the element names, so Numbered("MacroLabel", 4) gives MacroLabel1
// to MacroLabel4. A count of 0 gives an empty list.
std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

// One page's skin and the element names that have to be found in it.
struct Page {
    // Relative to the skins folder, in the form Load expects.
    const char* ini;
    std::vector<std::string> names;
};

// The elements each page's code looks up, from the pages' own tables.
std::vector<Page> Pages() {
    namespace pe = ui::pages::elements;
    // Takes tables of plain names as well as tables of records with a name member, and appends, so
    // several tables can feed one page's list.
    const auto add = [](std::vector<std::string>& to, const auto& names) {
        for (const auto& name : names) {
            // The type of name depends on the lambda's template parameter, so a missing member
            // makes the condition false instead of stopping the build. The branch not taken is
            // discarded and need not compile for that type.
            if constexpr (requires { name.name; })
                to.emplace_back(name.name);
            else
                to.emplace_back(name);
        }
    };
    // The calls below reach the pages by index, so this order is fixed: 0 is performance, 1 is
    // backlight, 2 is assignment. A new page belongs at the end, or the indices must move with it.
    std::vector<Page> pages = {{"M412\\skin_performance.ini", {}},
                               {"M412\\skin_backlight.ini", {}},
                               {"M412\\skin_assignment.ini", {}}};
    add(pages[0].names, pe::kPerformanceCaptions);
    add(pages[0].names, pe::kRepeat);
    add(pages[1].names, pe::kBacklightCaptions);
    add(pages[1].names, pe::kEffectMode);
    add(pages[1].names, pe::kBasicColours);
    add(pages[1].names, pe::kPreviewEdits);
    // These constants are single names, not tables, so they are wrapped in an array to give add
    // something to loop over. The array's type is deduced, which requires all of them to have the
    // same type.
    add(pages[1].names, std::array{pe::kPanelPlace, pe::kBarPlace, pe::kEffectButton,
                                   pe::kBrightness, pe::kSpeed, pe::kKeyboardPos});
    // The colour well and the side-light spot the page's tables keep.
    add(pages[1].names, std::array{"Color Preview", "Side Backlight Effect"});
    add(pages[2].names, pe::kAssignmentCaptions);
    // The numbered elements are spelled out here, so a change in their count on the page has to be
    // repeated in these three lines.
    add(pages[2].names, Numbered("Macro Button", 4));
    add(pages[2].names, Numbered("MacroExtRect", 4));
    add(pages[2].names, Numbered("MacroLabel", 4));
    return pages;
}

class GeneratedPageSkins : public skintest::SkinTest {
protected:
    // The caller owns the returned skin, and pointers from FindButton or SetSlider are to be used
    // only while it lives. The tests check the result for null before using it.
    std::unique_ptr<skin::TSkin> Load(const char* ini) {
        return skin::TSkin::CreateSkin(context_, util::GetProgramFolder() + "skins/", ini, nullptr,
                                       nullptr, 0, 0, 0, 0);
    }
    // Reads the keyboard's place from the backlight page, which serves as the reference for the
    // other pages and for the size of the keyboard picture. A skin that fails to load or lacks the
    // element gives a default rectangle instead of a crash.
    SkinRect KeyboardPos() {
        auto backlight = Load("M412\\skin_backlight.ini");
        if (!backlight) return {};
        // This points into the skin, which is destroyed on return, so the rectangle is handed back
        // by value and not the pointer.
        const skin::TSkinButton* place = backlight->FindButton("Keyboard Pos");
        return place != nullptr ? place->Rect : SkinRect{};
    }
};

// Every page fills the main window's page area, has the elements its code looks up, and keeps
// the keyboard picture's place free.
TEST_F(GeneratedPageSkins, PagesHaveTheirElementsAndLeaveTheKeyboardFree) {
    const SkinRect keyboard = KeyboardPos();
    // Without this stop, an empty place at the origin would overlap nothing and the check for a
    // free keyboard area would pass without testing anything.
    ASSERT_FALSE(keyboard.isEmpty());
    for (const Page& page : Pages()) {
        SCOPED_TRACE(page.ini);
        auto skin = Load(page.ini);
        // A fatal assertion leaves the whole test, so pages after one that fails to load are not
        // looked at. The checks below are non-fatal and report every missing or misplaced element
        // in one run.
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->width(), 660);
        EXPECT_EQ(skin->height(), 420);
        for (const std::string& name : page.names)
            EXPECT_NE(skin->FindButton(name), nullptr) << name;
        for (const skin::TSkinButton& b : skin->elements()) {
            // The place marker would overlap itself on the backlight page, so it is left out by
            // name.
            if (b.Name != "Keyboard Pos") {
                EXPECT_FALSE(Overlap(b.Rect, keyboard)) << b.Name << " under the keyboard";
            }
        }
    }
}

// The main skin has every element the main window looks up, each once.
TEST_F(GeneratedPageSkins, TheMainSkinHasTheWindowsElements) {
    auto main = Load("skin_main.ini");
    ASSERT_NE(main, nullptr);
    for (const char* name : el::kGenerated) {
        // Counting catches both errors: 0 means the element is missing, 2 or more that its name is
        // repeated. A lookup by name could not tell a repeated element from a single one.
        EXPECT_EQ(std::ranges::count_if(main->elements(),
                                        [name](const auto& b) { return b.Name == name; }),
                  1)
            << name;
    }
}

// The sliders get an arrow thumb: it must fit their track.
TEST_F(GeneratedPageSkins, SlidersTakeTheArrowThumb) {
    // Each row names a page skin and one slider on it, two on each of the two pages.
    const struct {
        const char* ini;
        const char* name;
    } kSliders[] = {{"M412\\skin_performance.ini", "Repeat Delay"},
                    {"M412\\skin_performance.ini", "Repeat Speed"},
                    {"M412\\skin_backlight.ini", "Brightness"},
                    {"M412\\skin_backlight.ini", "Speed"}};
    for (const auto& s : kSliders) {
        SCOPED_TRACE(s.name);
        // The skin is loaded anew for each slider, so one slider's setup cannot affect the next.
        auto skin = Load(s.ini);
        ASSERT_NE(skin, nullptr);
        // The value 2 lies inside the range 0 to 5, so the thumb is not placed at either end.
        const skin::Slider* slider = skin->SetSlider(s.name, {.min = 0, .max = 5, .value = 2});
        ASSERT_NE(slider, nullptr);
        // The slider has to have taken its thumb and to have been recognised as horizontal.
        EXPECT_TRUE(slider->HasThumb);
        EXPECT_FALSE(slider->SliderVertical);
    }
}

// The texts of one language file; line n holds text id n - 1.
QStringList LanguageTexts(const char* language) {
    // The folder comes from a macro set by the build, so the texts are read from there and not
    // from the program folder that Load uses.
    QFile file(QString(M412_LANG_DIR) + "/" + language + ".txt");
    // A file that cannot be opened gives an empty list, which the caller's size check turns into a
    // failure.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Empty lines are kept by split, and they must be, since a dropped line would shift every
    // later text id. A carriage return before the line break stays in the text, and the caller
    // trims it.
    return QString::fromUtf8(file.readAll()).split('\n');
}

// Every caption the pages (and the main window's widest buttons) get fits its element in
// English, Simplified and Traditional Chinese, at the size and weight the program gives it
// (left and right captions are indented 4 px).
TEST_F(GeneratedPageSkins, CaptionsFitInEveryLanguage) {
    // Decides how much width a caption may use: kLeft loses the indent, kCentre has the full
    // caption rectangle.
    enum Align { kLeft, kCentre };
    // The keyboard model's page names, on the tabs.
    constexpr int kFirstPageName = 87, kLastPageName = 89;
    // One row per caption to measure. Where firstId and lastId differ, every text in the range
    // must fit the same element: the tab row tries ids 87, 88 and 89 in the first tab.
    const struct {
        const char* ini;
        const char* name;
        int firstId;
        // Inclusive, so a single text repeats firstId here.
        int lastId;  // a range of texts, as the effect names
        // Added to the translated text before measuring, so the room has to cover both. It is the
        // same in every language.
        const char* suffix;
        // In points, converted to pixels before measuring.
        int points;
        Align align;
    } kCaptions[] = {
        {"skin_main.ini", el::kProfileManagement, text::GameProfileManagement,
         text::GameProfileManagement, "", 14, kCentre},
        {"skin_main.ini", el::kLightSync, text::LightSync, text::LightSync, "", 14, kCentre},
        {"skin_main.ini", el::kTabs[0], kFirstPageName, kLastPageName, "", 14, kCentre},
        {"M412\\skin_performance.ini", "Key Mode Caption", text::KeyModeCaption,
         text::KeyModeCaption, "", 12, kLeft},
        {"M412\\skin_performance.ini", "Key Std Mode", text::KeyStdMode, text::KeyStdMode, "", 10,
         kLeft},
        {"M412\\skin_performance.ini", "Key Game Mode", text::KeyGameMode, text::KeyGameMode, "",
         10, kLeft},
        {"M412\\skin_performance.ini", "Key Std Mode Caption", text::KeyStdMode, text::KeyStdMode,
         "", 10, kCentre},
        {"M412\\skin_performance.ini", "Key Game Mode Caption", text::KeyGameMode,
         text::KeyGameMode, "", 10, kCentre},
        {"M412\\skin_performance.ini", "Repeat Delay Caption", text::RepeatDelay, text::RepeatDelay,
         "...1.00 Sec.", 12, kLeft},
        {"M412\\skin_performance.ini", "Repeat Speed Caption", text::RepeatSpeed, text::RepeatSpeed,
         "...30.00 T/S.", 12, kLeft},
        {"M412\\skin_performance.ini", "Slow Caption", text::Slow, text::Slow, "", 10, kCentre},
        {"M412\\skin_performance.ini", "Fast Caption", text::Fast, text::Fast, "", 10, kCentre},
        {"M412\\skin_performance.ini", "Test Repeat Caption", text::TestRepeat, text::TestRepeat,
         "", 10, kLeft},
        {"M412\\skin_backlight.ini", "Backlight Effect Caption", text::BacklightEffect,
         text::BacklightEffect, "", 12, kLeft},
        {"M412\\skin_backlight.ini", "LightEffect", text::BacklightEffect, text::BacklightEffect,
         "", 12, kLeft},
        {"M412\\skin_backlight.ini", "LightEffect UserMode", text::Customize, text::Customize, "",
         12, kLeft},
        {"M412\\skin_backlight.ini", "Backlight Effect UserMode", text::Customize, text::Customize,
         "-1", 10, kLeft},
        {"M412\\skin_backlight.ini", "Backlight Effect", device::tables::kEffectTextIds.front(),
         device::tables::kEffectTextIds.back(), "", 10, kLeft},
        {"M412\\skin_backlight.ini", "Basic Color Caption", text::BasicColour, text::BasicColour,
         "", 12, kLeft},
        {"M412\\skin_backlight.ini", "Color Preview Caption", text::PreviewCaption,
         text::PreviewCaption, "", 10, kLeft},
        {"M412\\skin_backlight.ini", "Brightness Caption", text::Brightness, text::Brightness, "",
         12, kLeft},
        {"M412\\skin_backlight.ini", "Brightness Dark Caption", text::Dim, text::Dim, "", 10,
         kCentre},
        {"M412\\skin_backlight.ini", "Brightness Light Caption", text::Bright, text::Bright, "", 10,
         kCentre},
        {"M412\\skin_backlight.ini", "Speed Caption", text::SpeedCaption, text::SpeedCaption, "",
         12, kLeft},
        {"M412\\skin_backlight.ini", "Speed Slow Caption", text::Slow, text::Slow, "", 10, kCentre},
        {"M412\\skin_backlight.ini", "Speed Fast Caption", text::Fast, text::Fast, "", 10, kCentre},
        {"M412\\skin_assignment.ini", "Macro Button Caption", text::KeySetting, text::KeySetting,
         "", 12, kLeft},
        {"M412\\skin_assignment.ini", "Macro Button1", text::ButtonOff, text::ButtonOff, "", 10,
         kCentre},
        {"M412\\skin_assignment.ini", "G Mode Function Caption", text::GameModeFunction,
         text::GameModeFunction, "", 12, kLeft},
        {"M412\\skin_assignment.ini", "G Mode On", text::On, text::On, "", 10, kCentre},
        {"M412\\skin_assignment.ini", "G Mode Off Caption", text::Off, text::Off, "", 10, kCentre},
        {"M412\\skin_assignment.ini", "G Mode Option Dis Alt_Tab", text::DisableAltTab,
         text::DisableAltTab, "", 10, kLeft},
        {"M412\\skin_assignment.ini", "G Mode Option Dis Shift_Tab", text::DisableShiftTab,
         text::DisableShiftTab, "", 10, kLeft},
        {"M412\\skin_assignment.ini", "G Mode Option Dis win", text::DisableWindowsKey,
         text::DisableWindowsKey, "", 10, kLeft},
        {"M412\\skin_assignment.ini", "G Mode Option Swap WASD", text::SwapWasd, text::SwapWasd, "",
         10, kLeft},
    };
    // Keeps each skin across rows and languages, so a skin file is loaded once and not once per
    // caption.
    std::map<std::string, std::unique_ptr<skin::TSkin>> pages;
    for (const char* language : {"en", "zh-CN", "zh-TW"}) {
        const QStringList texts = LanguageTexts(language);
        // The texts are indexed without a check below. More than 283 entries means at least 284,
        // so ids 0 to 283 are valid; a row with a higher id needs a higher limit here.
        ASSERT_GT(texts.size(), 283) << language;
        for (const auto& c : kCaptions) {
            // A first access creates a null entry, which the next line fills through the
            // reference. Later rows for the same skin find it loaded.
            auto& skin = pages[c.ini];
            if (!skin) skin = Load(c.ini);
            ASSERT_NE(skin, nullptr);
            const skin::TSkinButton* b = skin->FindButton(c.name);
            ASSERT_NE(b, nullptr) << c.name;
            // No family is named, so the application's default font is measured, and the result
            // depends on the fonts of the machine running the test.
            QFont font;
            // Points to pixels at 96 dpi, where adding 36, half of 72, rounds to the nearest. 10
            // points give 996 / 72 = 13 pixels, 12 give 1188 / 72 = 16 and 14 give 1380 / 72 = 19.
            font.setPixelSize((c.points * 96 + 36) / 72);
            font.setBold(true);
            const QFontMetrics metrics(font);
            // The caption rectangle counts here, not the element's whole rectangle, since the two
            // can differ.
            const int room = b->CaptionRect.width() - (c.align == kLeft ? 4 : 0);
            for (int id = c.firstId; id <= c.lastId; ++id) {
                // Trimming removes a trailing carriage return and stray blanks that would
                // otherwise add to the measured width.
                const QString text = texts[id].trimmed() + c.suffix;
                EXPECT_LE(metrics.horizontalAdvance(text), room)
                    << language << ": " << c.name << " cuts \"" << text.toStdString() << '"';
                // The height depends on the font alone, not on the text, so it is the same for
                // each id of a row.
                EXPECT_LE(metrics.height(), b->CaptionRect.height()) << c.name;
            }
        }
    }
}

// Adds the keyboard picture to the page fixture, which still supplies Load and KeyboardPos.
class KeyboardPicture : public GeneratedPageSkins {
protected:
    void SetUp() override {
        picture_ = Load("M412\\skin_keyboard.ini");
        // A fatal failure in SetUp keeps the test body from running, so the tests use picture_
        // without a null check.
        ASSERT_NE(picture_, nullptr);
    }
    std::vector<std::string> KeyNames() const {
        return {device::tables::kKeyNames.begin(), device::tables::kKeyNames.end()};
    }
    // Each test gets its own fixture object and so a freshly loaded picture; tints, colours and
    // hidden keys do not carry over.
    std::unique_ptr<skin::TSkin> picture_;
};

TEST_F(KeyboardPicture, FitsItsPlaceAndNamesEveryKeyOnce) {
    const SkinRect place = KeyboardPos();
    EXPECT_EQ(picture_->width(), place.width());
    EXPECT_EQ(picture_->height(), place.height());
    // Builds the full list of expected elements: the key table, the second part of Enter, which is
    // not in that table, and the indicators.
    std::vector<std::string> names = KeyNames();
    names.push_back("KEY_ENTER_EXT");
    names.insert(names.end(), device::tables::kIndicatorNames.begin(),
                 device::tables::kIndicatorNames.end());
    for (const std::string& name : names) EXPECT_NE(picture_->FindButton(name), nullptr) << name;
    const auto elements = picture_->elements();
    // Since each expected name was looked up above, an equal count leaves no room for an extra or
    // repeated element, provided the names themselves differ.
    EXPECT_EQ(elements.size(), names.size());
    // Overlapping keys would paint over each other's caps and tints.
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            // The inner loop starts at i + 1, so each pair is compared once and no key with
            // itself. Keys that share an edge pass.
            EXPECT_FALSE(Overlap(elements[i].Rect, elements[j].Rect))
                << elements[i].Name << " and " << elements[j].Name;
        }
}

// Set up as the program does it, the key colours show on the caps only: a shown key's cap
// turns red, the gap around it does not, and the keys the program hides and the four the
// board lacks show no colour at all.
TEST_F(KeyboardPicture, TintsColourTheCapsOnly) {
    const std::vector<std::string> hidden = {"KEY_G6",         "KEY_G7",         "KEY_G8",
                                             "KEY_G9",         "KEY_G10",        "KEY_SCROLL_FUNC",
                                             "KEY_PREV_TRACK", "KEY_PLAY_PAUSE", "KEY_NEXT_TRACK"};
    // These are not passed to SetVisible below, so their lack of colour has to come from the
    // picture and not from hiding.
    const std::vector<std::string> absent = {"KEY_NONUS_BACK_OBLIQUELINE", "KEY_BACK_OBLIQUELINE1",
                                             "KEY_BACK_NONUS_PRIME", "KEY_K56"};
    // The link is made before any colour is set, so that a colour given to KEY_ENTER can reach its
    // second part.
    picture_->LinkButton("KEY_ENTER", "KEY_ENTER_EXT", false, true, false);
    for (const std::string& name : KeyNames()) ASSERT_NE(picture_->SetTint(name, 100), nullptr);
    picture_->SetVisible(hidden, false);
    // A deep copy, which later painting cannot change. It is taken after linking, tinting and
    // hiding, so every difference from it comes from the SetElementColor calls.
    const QImage before = picture_->surface().copy();
    // Red sits in the lowest byte here, the reverse of QRgb, where 0x0000FF would be blue.
    constexpr skin::TColor kRed = 0x0000FF;
    for (const std::string& name : KeyNames()) picture_->SetElementColor(name, kRed, 100, false);

    // The margin of 40 keeps slight shifts from counting as a tint: a pixel with red 90 must reach
    // at least 131.
    auto redder = [&](int x, int y) {
        return qRed(picture_->surface().pixel(x, y)) > qRed(before.pixel(x, y)) + 40;
    };
    for (const std::string& name : KeyNames()) {
        SCOPED_TRACE(name);
        const SkinRect r = picture_->FindButton(name)->Rect;
        // The cap's lower edge, clear of the legend.
        const int cx = r.left + 4, cy = r.bottom - 4;
        // Keys from either list must stay uncoloured, although they get the same SetElementColor
        // call as the rest.
        const bool plain = std::ranges::find(hidden, name) != hidden.end() ||
                           std::ranges::find(absent, name) != absent.end();
        // Checks both directions: a shown key has to turn red and a plain one must not.
        EXPECT_EQ(redder(cx, cy), !plain);
        // The corner pixel lies in the gap outside the cap and has to stay exactly the same, with
        // no margin allowed.
        EXPECT_EQ(picture_->surface().pixel(r.left, r.top), before.pixel(r.left, r.top));
    }
    // The linked second part of Enter takes Enter's colour.
    const SkinRect ext = picture_->FindButton("KEY_ENTER_EXT")->Rect;
    // No colour was set on this element by name, so red here can only have come through the link.
    EXPECT_TRUE(redder(ext.left + 4, ext.bottom - 4));
}

// Selected keys (down) show an outline in the gap around the cap, which no tint touches.
TEST_F(KeyboardPicture, SelectedKeysAreOutlined) {
    ASSERT_NE(picture_->SetTint("KEY_A", 100), nullptr);
    const SkinRect r = picture_->FindButton("KEY_A")->Rect;
    // The left edge at half height lies in the gap beside the cap, where the outline appears.
    const QRgb up = picture_->surface().pixel(r.left, (r.top + r.bottom) / 2);
    picture_->SetDown("KEY_A", true);
    picture_->SetElementColor("KEY_A", 0x0000FF, 100, true);
    const QRgb down = picture_->surface().pixel(r.left, (r.top + r.bottom) / 2);
    // A red tint could not pass this by itself: qGray weighs red by 11/32, so full red on black
    // gives only 87. The rise of more than 100 needs a light outline.
    EXPECT_GT(qGray(down), qGray(up) + 100);
}

}  // namespace
