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

namespace {

using generated::Caption;
using generated::Inside;
using skin::SkinRect;

constexpr const char* kProfiles = "skin_profile_manager.ini";
constexpr const char* kSync = "skin_synchronize.ini";

std::vector<std::string> Numbered(const std::string& stem, int count, const std::string& tail) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i) + tail);
    return names;
}

void Add(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

std::vector<std::string> ProfileNames() {
    std::vector<std::string> names = {"Caption Title",
                                      "Exit",
                                      "Ok",
                                      "Cancel",
                                      "Caption Profile List",
                                      "Caption Profile Item",
                                      "Caption Profile Name",
                                      "Profile name",
                                      "Caption Hint Profile Name",
                                      "Caption Profile Path",
                                      "Gaming path to executeable",
                                      "browser",
                                      "Profile Apply",
                                      "Import",
                                      "Export"};
    Add(names, Numbered("Profile", 5, ""));
    Add(names, Numbered("Profile", 5, "_1"));
    return names;
}

std::vector<std::string> SyncNames() {
    std::vector<std::string> names = {"Caption Title",
                                      "Exit",
                                      "Ok",
                                      "Cancel",
                                      "Light Effect Caption",
                                      "Light Effect Select",
                                      "Light Speed Caption",
                                      "Light Speed TrackBar",
                                      "Light Speed Slow Caption",
                                      "Light Speed Fast Caption",
                                      "Light Bright Caption",
                                      "Light Bright TrackBar",
                                      "Light Bright Off Caption",
                                      "Light Bright Bright Caption",
                                      "Led RGB Mode",
                                      "Led Single Mode",
                                      "Device Icon Keyboard",
                                      "Device Icon Mouse",
                                      "Device Icon MousePad",
                                      "Device Icon Headset",
                                      "Device Icon Speaker",
                                      "Device Icon Chassis",
                                      "Device Icon Fan",
                                      "Device Icon Hub",
                                      "color_select",
                                      "color_select_bar",
                                      "Caption current color",
                                      "current color",
                                      "rgb_edit",
                                      "Caption UserDef",
                                      "AppendToUser"};
    for (const char* channel : {"red", "green", "blue"})
        Add(names, {channel, std::string(channel) + "_caption", std::string(channel) + "_edit"});
    for (const char* letter : {"R", "G", "B"})
        names.push_back(std::string("Color Preview ") + letter + " Caption");
    Add(names, Numbered("UserDef", 9, ""));
    return names;
}

// The colour picker's areas may hold controls; nothing else may lie on anything.
bool Holds(const skin::TSkinButton& area, const skin::TSkinButton& other) {
    return (area.Name == "color_select" || area.Name == "color_select_bar") &&
           Inside(other.Rect, area.Rect);
}

class GeneratedProfileSyncSkins : public generated::GeneratedSkinTest {};

TEST_F(GeneratedProfileSyncSkins, WindowsHaveTheirElementsWithoutOverlaps) {
    ExpectElementsWithoutOverlaps(kProfiles, ProfileNames(), Holds);
    ExpectElementsWithoutOverlaps(kSync, SyncNames(), Holds);
}

// What belongs together stands in one row, left to right, centred on one line: each profile's
// number and toggle, the path's edit and "browser" at its right end, every colour channel, the
// picker's field and hue bar, the user's colours and the button adding one, the slider rows.
TEST_F(GeneratedProfileSyncSkins, RowsLineUp) {
    std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
        {kProfiles, {"Gaming path to executeable", "browser"}},
        {kProfiles, {"Profile Apply", "Import", "Export"}},
        {kProfiles, {"Ok", "Cancel"}},
        {kSync, {"Light Speed Slow Caption", "Light Speed TrackBar", "Light Speed Fast Caption"}},
        {kSync,
         {"Light Bright Off Caption", "Light Bright TrackBar", "Light Bright Bright Caption"}},
        {kSync, {"Led RGB Mode", "Led Single Mode"}},
        {kSync, {"color_select", "color_select_bar"}},
        {kSync, {"Ok", "Cancel"}},
    };
    for (int i = 1; i <= 5; ++i) {
        const std::string profile = "Profile" + std::to_string(i);
        rows.push_back({kProfiles, {profile + "_1", profile}});
    }
    for (const auto& [letter, channel] : {std::pair{"R", "red"}, {"G", "green"}, {"B", "blue"}})
        rows.push_back({kSync,
                        {std::string("Color Preview ") + letter + " Caption", channel,
                         std::string(channel) + "_caption", std::string(channel) + "_edit"}});
    std::vector<std::string> devices;
    for (const std::string& name : SyncNames())
        if (name.starts_with("Device Icon")) devices.push_back(name);
    rows.push_back({kSync, devices});
    std::vector<std::string> userColours = Numbered("UserDef", 9, "");
    userColours.push_back("AppendToUser");
    rows.push_back({kSync, userColours});

    for (const auto& [ini, names] : rows) {
        SCOPED_TRACE(std::string(ini) + ": " + names.front());
        for (size_t i = 1; i < names.size(); ++i) {
            const SkinRect left = RectOf(ini, names[i - 1].c_str());
            const SkinRect right = RectOf(ini, names[i].c_str());
            EXPECT_LE(left.right, right.left) << names[i];
            EXPECT_LE(std::abs((left.top + left.bottom) - (right.top + right.bottom)), 2)
                << names[i];
        }
    }
    // "browser" closes the path's edit.
    EXPECT_EQ(RectOf(kProfiles, "Gaming path to executeable").right,
              RectOf(kProfiles, "browser").left);
}

// The program turns the colour picker's areas into a colour field and a hue bar, which stands
// upright when its area is taller than wide.
TEST_F(GeneratedProfileSyncSkins, HueBarStandsUpright) {
    const SkinRect field = RectOf(kSync, "color_select");
    const SkinRect bar = RectOf(kSync, "color_select_bar");
    EXPECT_GT(bar.height(), bar.width());
    EXPECT_EQ(bar.height(), field.height());
    EXPECT_GT(field.width(), bar.width() * 5);
}

// The sliders get an arrow thumb: it must fit their track.
TEST_F(GeneratedProfileSyncSkins, SlidersTakeTheArrowThumb) {
    for (const char* name :
         {"Light Speed TrackBar", "Light Bright TrackBar", "red", "green", "blue"}) {
        SCOPED_TRACE(name);
        skin::Slider* slider = Skin(kSync).SetSlider(name, {.min = 0, .max = 255, .value = 128});
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->HasThumb);
        EXPECT_FALSE(slider->SliderVertical);
    }
}

// Set up as the program does it, each spin's step parts lie on the arrows drawn for them: the
// state pictures change from the parts' first column on, and the number's box, which the
// program always takes from the Normal picture, does not change up to there.
TEST_F(GeneratedProfileSyncSkins, SpinStepsLieOnTheirArrows) {
    skin::TSkin& s = Skin(kSync);
    const QImage normal = s.NormalImage.convertToFormat(QImage::Format_RGB32);
    const QImage over = s.OverImage.convertToFormat(QImage::Format_RGB32);
    auto changes = [&](const SkinRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (normal.pixel(x, y) != over.pixel(x, y)) return true;
        return false;
    };
    for (const char* name : {"red_caption", "green_caption", "blue_caption"}) {
        SCOPED_TRACE(name);
        skin::Spin* spin = s.SetSpin(name, 0, 255, 128, true, QString());
        ASSERT_NE(spin, nullptr);
        const SkinRect number = spin->SpinTextPart.rect();
        for (const SkinRect& step : {spin->SpinUpPart.rect(), spin->SpinDownPart.rect()}) {
            EXPECT_EQ(step.left, number.right);
            EXPECT_TRUE(changes({step.left, step.top, step.left + 1, step.bottom}));
        }
        EXPECT_FALSE(changes(number));
        EXPECT_EQ(s.FindButton(name)->CaptionRect.right, number.right);
    }
}

TEST_F(GeneratedProfileSyncSkins, CaptionsFitInEveryLanguage) {
    using enum generated::Fit;
    static constexpr Caption kCaptions[] = {
        {kProfiles, "Caption Title", 198, 198, nullptr, 16, true, kCentre},
        {kProfiles, "Caption Profile List", 199, 199, nullptr, 12, true, kLeft},
        {kProfiles, "Profile1_1", 86, 86, "1", 9, true, kLeft},
        {kProfiles, "Profile5_1", 86, 86, "5", 9, true, kLeft},
        {kProfiles, "Profile1", 0, 0, "Counter-Strike 2 (c)", 10, true, kCentre},
        {kProfiles, "Caption Profile Item", 200, 200, nullptr, 12, true, kLeft},
        {kProfiles, "Caption Profile Name", 201, 201, nullptr, 10, true, kLeft},
        {kProfiles, "Profile name", 0, 0, "NNNNNNNNNNNNNNNNNNNN", 10, true, kEdit},
        {kProfiles, "Caption Hint Profile Name", 201, 201, nullptr, 9, false, kWrap},
        {kProfiles, "Caption Profile Path", 202, 202, nullptr, 10, true, kLeft},
        {kProfiles, "Profile Apply", 81, 81, nullptr, 10, true, kCentre},
        {kProfiles, "Import", 166, 166, nullptr, 10, true, kCentre},
        {kProfiles, "Import", 0, 0, "IMPORT", 10, true, kCentre},
        {kProfiles, "Export", 167, 167, nullptr, 10, true, kCentre},
        {kProfiles, "Export", 0, 0, "EXPORT", 10, true, kCentre},
        {kProfiles, "Ok", 80, 80, nullptr, 10, true, kCentre},
        {kProfiles, "Cancel", 82, 82, nullptr, 10, true, kCentre},
        {kSync, "Caption Title", 182, 182, nullptr, 16, true, kCentre},
        {kSync, "Light Effect Caption", 110, 110, nullptr, 12, true, kLeft},
        {kSync, "Light Effect Select", 125, 134, nullptr, 10, true, kLeft},
        {kSync, "Light Effect Select", 266, 283, nullptr, 10, true, kLeft},
        {kSync, "Light Speed Caption", 114, 114, nullptr, 12, true, kLeft},
        {kSync, "Light Speed Slow Caption", 98, 98, nullptr, 10, true, kCentre},
        {kSync, "Light Speed Fast Caption", 99, 99, nullptr, 10, true, kCentre},
        {kSync, "Light Bright Caption", 111, 111, nullptr, 12, true, kLeft},
        {kSync, "Light Bright Off Caption", 112, 112, nullptr, 10, true, kCentre},
        {kSync, "Light Bright Bright Caption", 113, 113, nullptr, 10, true, kCentre},
        {kSync, "Led RGB Mode", 0, 0, "RGB", 10, true, kLeft},
        {kSync, "Led Single Mode", 0, 0, "Single colour", 10, true, kLeft},
        {kSync, "Color Preview R Caption", 0, 0, "R:", 10, true, kLeft},
        {kSync, "red_caption", 0, 0, "255", 10, true, kCentre},
        {kSync, "red_edit", 0, 0, "255", 10, true, kEdit},
        {kSync, "Caption current color", 115, 115, nullptr, 10, true, kLeft},
        {kSync, "rgb_edit", 0, 0, "FF8000", 10, true, kCentre},
        {kSync, "Caption UserDef", 109, 109, nullptr, 12, true, kLeft},
        {kSync, "Ok", 83, 83, nullptr, 10, true, kCentre},
        {kSync, "Cancel", 82, 82, nullptr, 10, true, kCentre},
    };
    ExpectCaptionsFit(kCaptions);
}

}  // namespace
