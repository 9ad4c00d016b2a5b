// The game profile manager: the five profiles down the left, each a toggle with its number
// beside it; on the right the chosen profile's name and the program it belongs to, and what
// to do with the profile.
#include "skingen/DialogParts.h"

namespace skingen {

using namespace palette;
using namespace captions;
using namespace parts;

namespace {

constexpr QSize kSize{600, 360};
constexpr QRect kBody{10, 46, 580, 254};

constexpr Column kList{22, 236};
constexpr Column kItem{278, 300};

constexpr QRect kListHeading{kList.left, 56, kList.width, kHeadingHeight};
constexpr QRect kItemHeading{kItem.left, 56, kItem.width, kHeadingHeight};

// The profile rows: a number label, then the profile's toggle, whose caption is the profile's
// name (up to 20 characters).
constexpr int kRowTop = 90;
constexpr int kRowPitch = 40;
constexpr int kRowHeight = 28;
constexpr int kNumberWidth = 72;
constexpr int kToggleLeft = kList.left + kNumberWidth + 4;
// The program links each number to its toggle.
constexpr CaptionStyle kNumber = fixed(9, -1, false, kSilver);

// The path's well holds the edit and, at its right end, "browser".
constexpr QRect kPathWell{kItem.left, 188, kItem.width, 26};
constexpr int kBrowserWidth = 30;

void profileFace(QPainter& p) {
    p.fillRect(QRect(kItem.left - 10, 56, 1, kBody.bottom() - 66), QColor(0x24, 0x25, 0x2b));
    headingRule(p, kListHeading);
    headingRule(p, kItemHeading);
    drawElement(p, kPathWell, Look::Field, Glyph::None, State::Normal, false);
}

}  // namespace

WindowSkin profileManagerSkin() {
    WindowSkin skin = dialog({.iniName = "skin_profile_manager.ini",
                              .stem = "profile_manager",
                              .title = "GAME PROFILE MANAGEMENT",
                              .size = kSize,
                              .body = kBody,
                              .inside = profileFace});
    auto& el = skin.elements;

    el.push_back(label("Caption Profile List", kListHeading, kHeading, "PROFILE LIST"));
    static constexpr struct {
        const char* number;
        const char* toggle;
        const char* numberSample;
        const char* nameSample;
    } kProfiles[] = {
        {"Profile1_1", "Profile1", "PROFILE1", "Counter-Strike 2 (c)"},
        {"Profile2_1", "Profile2", "PROFILE2", "Apex Legends"},
        {"Profile3_1", "Profile3", "PROFILE3", "Valorant"},
        {"Profile4_1", "Profile4", "PROFILE4", "Dota 2"},
        {"Profile5_1", "Profile5", "PROFILE5", "Racing"},
    };
    for (int i = 0; i < 5; ++i) {
        const int y = kRowTop + i * kRowPitch;
        el.push_back(label(kProfiles[i].number, {kList.left, y, kNumberWidth, kRowHeight}, kNumber,
                           kProfiles[i].numberSample));
        el.push_back(button(kProfiles[i].toggle,
                            {kToggleLeft, y, kList.right() - kToggleLeft, kRowHeight},
                            kToggleCentred10, kProfiles[i].nameSample));
    }

    el.push_back(label("Caption Profile Item", kItemHeading, kHeading, "PROFILE ITEM"));
    el.push_back(
        label("Caption Profile Name", {kItem.left, 88, kItem.width, 20}, kLabel, "PROFILE NAME"));
    el.push_back(edit("Profile name", {kItem.left, 110, kItem.width, 26}, "Counter-Strike 2 (c)"));
    el.push_back(label("Caption Hint Profile Name", {kItem.left, 138, kItem.width, 18}, kHint,
                       "PROFILE NAME"));
    el.push_back(label("Caption Profile Path", {kItem.left, 166, kItem.width, 20}, kLabel,
                       "PATH TO EXECUTABLE (*.EXE)"));
    // The edit lies in the well's left part; it takes the well's colour, so no frame of its
    // own is drawn.
    Element path = label("Gaming path to executeable", kPathWell.adjusted(0, 0, -kBrowserWidth, 0),
                         kEditText, "C:\\Games\\Counter-Strike 2\\cs2.exe");
    path.kind = "EDIT,";
    el.push_back(path);
    Element browser = makeElement(
        "browser", "ICON,",
        {kPathWell.right() + 1 - kBrowserWidth, kPathWell.top(), kBrowserWidth, kPathWell.height()},
        Look::Icon);
    browser.glyph = Glyph::Dots;
    el.push_back(browser);

    // The profile's actions share the column's width.
    static constexpr struct {
        const char* name;
        const char* sample;
    } kActions[] = {{"Profile Apply", "APPLY"}, {"Import", "IMPORT"}, {"Export", "EXPORT"}};
    constexpr int kGap = 6, kActionWidth = (kItem.width - 2 * kGap) / 3;
    for (int i = 0; i < 3; ++i)
        el.push_back(button(kActions[i].name,
                            {kItem.left + i * (kActionWidth + kGap), 250, kActionWidth, kRowHeight},
                            kDialogButton, kActions[i].sample));

    okCancel(el, {kItem.right() - 216, 314});
    return skin;
}

}  // namespace skingen
