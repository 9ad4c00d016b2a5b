// The game profile manager: the five profiles down the left, each a toggle with its number
// beside it; on the right the chosen profile's name and the program it belongs to, and what
// to do with the profile.
#include "skingen/DialogParts.h"
#include "ui/dialogs/ProfileManagerElements.h"

namespace skingen {

using namespace palette;
using namespace captions;
using namespace parts;
namespace pm = ui::profilemanager;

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
    WindowSkin skin = dialog({.iniName = pm::kSkin,
                              .stem = "profile_manager",
                              .title = "GAME PROFILE MANAGEMENT",
                              .size = kSize,
                              .body = kBody,
                              .inside = profileFace});
    auto& el = skin.elements;

    el.push_back(label(pm::kListCaption.element, kListHeading, kHeading, "PROFILE LIST"));
    static constexpr struct {
        const char* numberSample;
        const char* nameSample;
    } kProfiles[] = {
        {"PROFILE1", "Counter-Strike 2 (c)"},
        {"PROFILE2", "Apex Legends"},
        {"PROFILE3", "Valorant"},
        {"PROFILE4", "Dota 2"},
        {"PROFILE5", "Racing"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const int y = kRowTop + static_cast<int>(i) * kRowPitch;
        el.push_back(label(pm::kProfileNumbers[i], {kList.left, y, kNumberWidth, kRowHeight},
                           kNumber, kProfiles[i].numberSample));
        el.push_back(button(pm::kProfiles[i],
                            {kToggleLeft, y, kList.right() - kToggleLeft, kRowHeight},
                            kToggleCentred10, kProfiles[i].nameSample));
    }

    el.push_back(label(pm::kItemCaption.element, kItemHeading, kHeading, "PROFILE ITEM"));
    el.push_back(
        label(pm::kNameCaption.element, {kItem.left, 88, kItem.width, 20}, kLabel, "PROFILE NAME"));
    el.push_back(edit(ui::textdialog::kNamePlace, {kItem.left, 110, kItem.width, 26},
                      "Counter-Strike 2 (c)"));
    el.push_back(
        label(pm::kNameHint.element, {kItem.left, 138, kItem.width, 18}, kHint, "PROFILE NAME"));
    el.push_back(label(pm::kPathCaption.element, {kItem.left, 166, kItem.width, 20}, kLabel,
                       "PATH TO EXECUTABLE (*.EXE)"));
    // The edit lies in the well's left part; it takes the well's colour, so no frame of its
    // own is drawn.
    Element path = label(ui::textdialog::kPathPlace, kPathWell.adjusted(0, 0, -kBrowserWidth, 0),
                         kEditText, "C:\\Games\\Counter-Strike 2\\cs2.exe");
    path.kind = "EDIT,";
    el.push_back(path);
    Element browser = makeElement(
        ui::textdialog::kBrowser, "ICON,",
        {kPathWell.right() + 1 - kBrowserWidth, kPathWell.top(), kBrowserWidth, kPathWell.height()},
        Look::Icon);
    browser.glyph = Glyph::Dots;
    el.push_back(browser);

    // The profile's actions share the column's width.
    static constexpr struct {
        const char* name;
        const char* sample;
    } kActions[] = {{pm::kApply, "APPLY"}, {pm::kImport, "IMPORT"}, {pm::kExport, "EXPORT"}};
    constexpr int kGap = 6, kActionWidth = (kItem.width - 2 * kGap) / 3;
    for (int i = 0; i < 3; ++i)
        el.push_back(button(kActions[i].name,
                            {kItem.left + i * (kActionWidth + kGap), 250, kActionWidth, kRowHeight},
                            kDialogButton, kActions[i].sample));

    okCancel(el, {kItem.right() - 216, 314});
    return skin;
}

}  // namespace skingen
