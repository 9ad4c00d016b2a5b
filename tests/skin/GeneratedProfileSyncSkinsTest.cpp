// The generated game profile manager and light sync dialog, loaded the way the program loads
// them.
#include <QImage>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedSkins.h"
#include "skin/Skin.h"
#include "skin/kinds/Slider.h"
#include "skin/kinds/Spin.h"
#include "ui/dialogs/LightSyncElements.h"
#include "ui/dialogs/ProfileManagerElements.h"

namespace {

using generated::Caption;
using generated::Inside;
using skin::SkinRect;
namespace td = ui::textdialog;
namespace pm = ui::profilemanager;
namespace ls = ui::lightsync;

// Short names for the two skins, which the tables below use to say which window a row belongs to.
constexpr const char* kProfiles = pm::kSkin;
constexpr const char* kSync = ls::kSkin;

// Converts each entry to a string and appends it, so it takes any range whose elements a string
// can be built from. Tables of records do not fit and are unpacked through their element member
// instead.
void Add(std::vector<std::string>& to, const auto& more) {
    for (const auto& name : more) to.emplace_back(name);
}

// The elements the profile manager has to contain. The td names are the ones both windows share,
// such as the title and the OK button; the pm names belong to this window alone. A new entry in
// one of the looped tables is covered without a change here.
std::vector<std::string> ProfileNames() {
    std::vector<std::string> names = {td::kTitle,     td::kExit,      td::kOk,
                                      td::kCancel,    td::kNamePlace, pm::kNameHint.element,
                                      td::kPathPlace, td::kBrowser,   pm::kApply,
                                      pm::kImport,    pm::kExport};
    // A caption record pairs an element with its text; only the element matters for this list.
    for (const auto& caption : pm::kCaptions) names.emplace_back(caption.element);
    Add(names, pm::kProfiles);
    Add(names, pm::kProfileNumbers);
    return names;
}

// The same list for the light sync dialog. The colour channel parts come from separate tables
// (letters, sliders, numbers and edit places), so each is added by itself.
std::vector<std::string> SyncNames() {
    std::vector<std::string> names = {
        td::kTitle,    td::kExit,    td::kOk,      td::kCancel,     ls::kEffectSelect,
        ls::kSpeed,    ls::kBright,  ls::kRgbMode, ls::kSingleMode, ls::kPanelPlace,
        ls::kBarPlace, ls::kCurrent, ls::kRgbText, ls::kAppend};
    for (const auto& caption : ls::kCaptions) names.emplace_back(caption.element);
    for (const auto& letter : ls::kLetters) names.emplace_back(letter.element);
    Add(names, ls::kDeviceIcons);
    Add(names, ls::kSliders);
    Add(names, ls::kNumbers);
    Add(names, ls::kEditPlaces);
    Add(names, ls::kUserColours);
    return names;
}

// The colour picker's areas may hold controls; nothing else may lie on anything.
bool Holds(const skin::TSkinButton& area, const skin::TSkinButton& other) {
    // The order of the arguments matters: area must be one of the two picker places and other must
    // lie inside it. With the two swapped the answer is false, and a control that only partly
    // covers the place is not excused either.
    return (area.Name == ls::kPanelPlace || area.Name == ls::kBarPlace) &&
           Inside(other.Rect, area.Rect);
}

// Adds nothing to the shared fixture; it exists to give these tests a suite name of their own.
class GeneratedProfileSyncSkins : public generated::GeneratedSkinTest {};

TEST_F(GeneratedProfileSyncSkins, WindowsHaveTheirElementsWithoutOverlaps) {
    // Both windows get the same exception rule, though the elements it names belong to the light
    // sync dialog.
    ExpectElementsWithoutOverlaps(kProfiles, ProfileNames(), Holds);
    ExpectElementsWithoutOverlaps(kSync, SyncNames(), Holds);
}

// What belongs together stands in one row, left to right, centred on one line: each profile's
// number and toggle, the path's edit and "browser" at its right end, every colour channel, the
// picker's field and hue bar, the user's colours and the button adding one, the slider rows.
TEST_F(GeneratedProfileSyncSkins, RowsLineUp) {
    // Each entry is a skin and the names of one row. The names must be listed in the expected
    // order from left to right, because each is compared with the one before it.
    std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
        {kProfiles, {td::kPathPlace, td::kBrowser}},
        {kProfiles, {pm::kApply, pm::kImport, pm::kExport}},
        {kProfiles, {td::kOk, td::kCancel}},
        {kSync, {ls::kSlowCaption.element, ls::kSpeed, ls::kFastCaption.element}},
        {kSync, {ls::kDimCaption.element, ls::kBright, ls::kBrightestCaption.element}},
        {kSync, {ls::kRgbMode, ls::kSingleMode}},
        {kSync, {ls::kPanelPlace, ls::kBarPlace}},
        {kSync, {td::kOk, td::kCancel}},
    };
    // Equal indices in the two tables belong to the same profile, so the number tables must be as
    // long as kProfiles and in the same order.
    for (size_t i = 0; i < pm::kProfiles.size(); ++i)
        rows.push_back({kProfiles, {pm::kProfileNumbers[i], pm::kProfiles[i]}});
    // One row for each of the three colour channels. The four tables are read with the same index,
    // so reordering one of them alone would mix the channels.
    for (size_t i = 0; i < 3; ++i)
        rows.push_back(
            {kSync,
             {ls::kLetters[i].element, ls::kSliders[i], ls::kNumbers[i], ls::kEditPlaces[i]}});
    rows.push_back({kSync, {ls::kDeviceIcons.begin(), ls::kDeviceIcons.end()}});
    // The colours are copied into a vector so that the button adding one can be put behind the
    // last of them.
    std::vector<std::string> userColours(ls::kUserColours.begin(), ls::kUserColours.end());
    userColours.emplace_back(ls::kAppend);
    rows.push_back({kSync, userColours});

    for (const auto& [ini, names] : rows) {
        // The first name labels the row in a failure message, so a row must not be empty.
        SCOPED_TRACE(std::string(ini) + ": " + names.front());
        // Starts at 1 so that every element has a left neighbour. Checking neighbours is enough
        // for the order: if each ends before the next begins, the whole row runs left to right.
        for (size_t i = 1; i < names.size(); ++i) {
            const SkinRect left = RectOf(ini, names[i - 1].c_str());
            const SkinRect right = RectOf(ini, names[i].c_str());
            // Equality is allowed, so elements may touch, as the path's edit and its button do.
            EXPECT_LE(left.right, right.left) << names[i];
            // Top plus bottom is twice the centre line, which avoids rounding when a height is
            // odd; a difference of 2 is therefore one pixel. A box from 10 to 30 (sum 40) passes
            // beside one from 11 to 31 (42), but not beside one from 12 to 32 (44).
            EXPECT_LE(std::abs((left.top + left.bottom) - (right.top + right.bottom)), 2)
                << names[i];
        }
    }
    // "browser" closes the path's edit.
    EXPECT_EQ(RectOf(kProfiles, td::kPathPlace).right, RectOf(kProfiles, td::kBrowser).left);
}

// The program turns the colour picker's areas into a colour field and a hue bar, which stands
// upright when its area is taller than wide.
TEST_F(GeneratedProfileSyncSkins, HueBarStandsUpright) {
    const SkinRect field = RectOf(kSync, ls::kPanelPlace);
    const SkinRect bar = RectOf(kSync, ls::kBarPlace);
    EXPECT_GT(bar.height(), bar.width());
    // The field and the bar must be equally high, so that they read as one picker side by side.
    EXPECT_EQ(bar.height(), field.height());
    // Keeps the field the dominant part: beside a bar 20 pixels wide it has to be at least 101
    // wide.
    EXPECT_GT(field.width(), bar.width() * 5);
}

// The sliders get an arrow thumb: it must fit their track.
TEST_F(GeneratedProfileSyncSkins, SlidersTakeTheArrowThumb) {
    // The speed and brightness sliders are single constants, while the channel sliders come from a
    // table, so one list is built to give all of them the same check.
    std::vector<const char*> sliders = {ls::kSpeed, ls::kBright};
    sliders.insert(sliders.end(), ls::kSliders.begin(), ls::kSliders.end());
    for (const char* name : sliders) {
        SCOPED_TRACE(name);
        const skin::Slider* slider =
            Skin(kSync).SetSlider(name, {.min = 0, .max = 255, .value = 128});
        // SetSlider returns a pointer, and a null one ends the test here before the thumb is read
        // through it.
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->HasThumb);
        EXPECT_FALSE(slider->SliderVertical);
    }
}

// Set up as the program does it, each spin's step parts lie on the arrows drawn for them: the
// state pictures change from the parts' first column on, and the number's box, which the
// program always takes from the Normal picture, does not change up to there.
TEST_F(GeneratedProfileSyncSkins, SpinStepsLieOnTheirArrows) {
    // A reference, so the spins set below are created in the same skin whose pictures are
    // compared.
    skin::TSkin& s = Skin(kSync);
    // Both pictures are brought to one format without transparency, so a differing pixel value
    // means a differing colour and not another way of storing it.
    const QImage normal = s.normalImage().convertToFormat(QImage::Format_RGB32);
    const QImage over = s.overImage().convertToFormat(QImage::Format_RGB32);
    // Stops at the first pixel that differs between the two pictures. Right and bottom are not
    // included, and an empty rectangle gives false, so a caller expecting a change fails on one.
    auto changes = [&](const SkinRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (normal.pixel(x, y) != over.pixel(x, y)) return true;
        return false;
    };
    for (const char* name : ls::kNumbers) {
        SCOPED_TRACE(name);
        // The parts examined below are worked out by this call from the spin's element, so it has
        // to come before they are read.
        const skin::Spin* spin = s.SetSpin(name, 0, 255, 128, true, QString());
        ASSERT_NE(spin, nullptr);
        const SkinRect number = spin->SpinTextPart.rect();
        // The up and down parts are checked alike: both must begin at the column where the
        // number's box ends.
        for (const SkinRect& step : {spin->SpinUpPart.rect(), spin->SpinDownPart.rect()}) {
            EXPECT_EQ(step.left, number.right);
            // Looks at a strip one pixel wide. With step.left at 40 only column 40 is compared, so
            // an arrow drawn even one pixel further right fails.
            EXPECT_TRUE(changes({step.left, step.top, step.left + 1, step.bottom}));
        }
        // The counterpart to the strip above: nothing left of the boundary may change. Together
        // the two checks fix the arrow's edge to the exact column.
        EXPECT_FALSE(changes(number));
        // The caption rectangle must end at the same column, so that a centred number is centred
        // in its box and not under the arrows.
        EXPECT_EQ(s.FindButton(name)->CaptionRect.right, number.right);
    }
}

TEST_F(GeneratedProfileSyncSkins, CaptionsFitInEveryLanguage) {
    using enum generated::Fit;
    // A row gives the skin, the element, the first and last text id, an extra text or nullptr, the
    // size in points, bold or not, and how the text is laid out. Rows with ids 0, 0 carry their
    // whole text as a literal. An element may appear more than once: the import and export buttons
    // are tried with a translated and a fixed label, and the effect list with ids 125 to 134 and
    // 266 to 283. All of them must fit.
    static constexpr Caption kCaptions[] = {
        {kProfiles, td::kTitle, pm::kTitleText, pm::kTitleText, nullptr, 16, true, kCentre},
        {kProfiles, pm::kListCaption.element, pm::kListCaption.text, pm::kListCaption.text, nullptr,
         12, true, kLeft},
        {kProfiles, pm::kProfileNumbers[0], pm::kProfileNumberText, pm::kProfileNumberText, "1", 9,
         true, kLeft},
        {kProfiles, pm::kProfileNumbers[4], pm::kProfileNumberText, pm::kProfileNumberText, "5", 9,
         true, kLeft},
        {kProfiles, pm::kProfiles[0], 0, 0, "Counter-Strike 2 (c)", 10, true, kCentre},
        {kProfiles, pm::kItemCaption.element, pm::kItemCaption.text, pm::kItemCaption.text, nullptr,
         12, true, kLeft},
        {kProfiles, pm::kNameCaption.element, pm::kNameCaption.text, pm::kNameCaption.text, nullptr,
         10, true, kLeft},
        {kProfiles, td::kNamePlace, 0, 0, "NNNNNNNNNNNNNNNNNNNN", 10, true, kEdit},
        {kProfiles, pm::kNameHint.element, pm::kNameHint.text, pm::kNameHint.text, nullptr, 9,
         false, kWrap},
        {kProfiles, pm::kPathCaption.element, pm::kPathCaption.text, pm::kPathCaption.text, nullptr,
         10, true, kLeft},
        {kProfiles, pm::kApply, text::Apply, text::Apply, nullptr, 10, true, kCentre},
        {kProfiles, pm::kImport, text::Import, text::Import, nullptr, 10, true, kCentre},
        {kProfiles, pm::kImport, 0, 0, "IMPORT", 10, true, kCentre},
        {kProfiles, pm::kExport, text::Export, text::Export, nullptr, 10, true, kCentre},
        {kProfiles, pm::kExport, 0, 0, "EXPORT", 10, true, kCentre},
        {kProfiles, td::kOk, text::Ok, text::Ok, nullptr, 10, true, kCentre},
        {kProfiles, td::kCancel, text::Cancel, text::Cancel, nullptr, 10, true, kCentre},
        {kSync, td::kTitle, ls::kTitleText, ls::kTitleText, nullptr, 16, true, kCentre},
        {kSync, ls::kEffectCaption.element, ls::kEffectCaption.text, ls::kEffectCaption.text,
         nullptr, 12, true, kLeft},
        // Every effect name, the keyboard pages' too.
        {kSync, ls::kEffectSelect, 125, 134, nullptr, 10, true, kLeft},
        {kSync, ls::kEffectSelect, 266, 283, nullptr, 10, true, kLeft},
        {kSync, ls::kSpeedCaption.element, ls::kSpeedCaption.text, ls::kSpeedCaption.text, nullptr,
         12, true, kLeft},
        {kSync, ls::kSlowCaption.element, ls::kSlowCaption.text, ls::kSlowCaption.text, nullptr, 10,
         true, kCentre},
        {kSync, ls::kFastCaption.element, ls::kFastCaption.text, ls::kFastCaption.text, nullptr, 10,
         true, kCentre},
        {kSync, ls::kBrightCaption.element, ls::kBrightCaption.text, ls::kBrightCaption.text,
         nullptr, 12, true, kLeft},
        {kSync, ls::kDimCaption.element, ls::kDimCaption.text, ls::kDimCaption.text, nullptr, 10,
         true, kCentre},
        {kSync, ls::kBrightestCaption.element, ls::kBrightestCaption.text,
         ls::kBrightestCaption.text, nullptr, 10, true, kCentre},
        {kSync, ls::kRgbMode, 0, 0, "RGB", 10, true, kLeft},
        {kSync, ls::kSingleMode, 0, 0, "Single colour", 10, true, kLeft},
        {kSync, ls::kLetters[0].element, 0, 0, ls::kLetters[0].letters, 10, true, kLeft},
        {kSync, ls::kNumbers[0], 0, 0, "255", 10, true, kCentre},
        {kSync, ls::kEditPlaces[0], 0, 0, "255", 10, true, kEdit},
        {kSync, ls::kCurrentCaption.element, ls::kCurrentCaption.text, ls::kCurrentCaption.text,
         nullptr, 10, true, kLeft},
        {kSync, ls::kRgbText, 0, 0, "FF8000", 10, true, kCentre},
        {kSync, ls::kUserColoursCaption.element, ls::kUserColoursCaption.text,
         ls::kUserColoursCaption.text, nullptr, 12, true, kLeft},
        {kSync, td::kOk, ls::kButtons[0].text, ls::kButtons[0].text, nullptr, 10, true, kCentre},
        {kSync, td::kCancel, text::Cancel, text::Cancel, nullptr, 10, true, kCentre},
    };
    // The measuring is done by the shared helper, so a new caption needs only a new row in the
    // table.
    ExpectCaptionsFit(kCaptions);
}

}  // namespace
