// The edit dialog's two text uses: a program path for a key (with "browser") and a string for
// a key. Both share one face: a hint, the edit's well, a longer note and OK / Cancel.

#include "skingen/Captions.h"
#include "skingen/SkinWindow.h"
#include "ui/dialogs/TextDialogElements.h"

namespace skingen {

using namespace palette;
using namespace captions;
namespace td = ui::textdialog;

namespace {

constexpr QSize kSize{480, 236};
constexpr int kRadius = 8;
constexpr QRect kTitleBar{0, 0, 480, 38};
constexpr QRect kBody{12, 46, 456, 134};
// The edit lies inside the well with room for the frame; "browser" sits at the well's end.
constexpr QRect kWell{24, 86, 432, 30};
constexpr QRect kEditWithBrowser{30, 89, 386, 24};
constexpr QRect kEditAlone{30, 89, 420, 24};
constexpr QRect kBrowser{420, 88, 32, 26};

constexpr QRgb kNoteGrey = 0xff969696;
constexpr CaptionStyle kDialogButton{10, true, 0, false, {kGrey, kSilver, kWhite, kDark}};

void textDialogFace(QPainter& p, QSize size) {
    drawDialogTitleBar(p, size, kTitleBar.height(), 140);
    bevelPanel(p, kBody, kPanel, kShadow, kEdge);
    // The edit's well: darker than the panel, so the edit's own background reads as a field.
    bevelPanel(p, kWell, QColor(0x0c, 0x0d, 0x10), kShadow, kEdgeLight);
    drawDialogEdge(p, size, kRadius);
}

WindowSkin textDialog(const char* iniName, const char* stem, bool withBrowser) {
    WindowSkin skin;
    skin.iniName = iniName;
    skin.imageStem = stem;
    skin.size = kSize;
    skin.cornerRadius = kRadius;
    skin.face = textDialogFace;
    auto& el = skin.elements;
    el.push_back(makeElement(td::kTitle, "TEXT,", {48, 4, 384, 30}, Look::Plain,
                             fixed(16, 0, false, kWhite)));
    Element exit = makeElement(td::kExit, "ICON,", {438, 6, 34, 26}, Look::Icon);
    exit.glyph = Glyph::Cross;
    exit.danger = true;
    el.push_back(exit);
    el.push_back(makeElement(td::kHint, "TEXT,", {24, 54, 432, 28}, Look::Plain,
                             fixed(12, -1, true, kSilver)));
    Element edit =
        makeElement(td::kPathPlace, "EDIT,", withBrowser ? kEditWithBrowser : kEditAlone);
    edit.hiddenAtRun = true;  // the program's edit lies over it
    el.push_back(edit);
    if (withBrowser) {
        Element browser = makeElement(td::kBrowser, "ICON,", kBrowser, Look::Icon);
        browser.glyph = Glyph::Dots;
        el.push_back(browser);
    }
    // Three lines of the long note in English; one in Chinese.
    el.push_back(makeElement(td::kHint2, "TEXT,", {24, 124, 432, 50}, Look::Plain,
                             fixed(9, -1, true, kNoteGrey, false)));
    el.push_back(makeElement(td::kOk, "BUTTON,", {132, 192, 96, 30}, Look::Button, kDialogButton));
    el.push_back(
        makeElement(td::kCancel, "BUTTON,", {252, 192, 96, 30}, Look::Button, kDialogButton));
    return skin;
}

}  // namespace

WindowSkin launchProgramSkin() {
    return textDialog(td::kLaunchProgramSkin, "lanuch_program", true);
}

WindowSkin sendStringSkin() {
    return textDialog(td::kSendStringSkin, "send_string", false);
}

}  // namespace skingen
