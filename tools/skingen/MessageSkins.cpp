// The question window (OK and Cancel) and the notice window (OK only); both share one face.

#include "app/MessageElements.h"
#include "skingen/Captions.h"
#include "skingen/SkinWindow.h"

namespace skingen {

using namespace palette;
using namespace captions;
namespace msg = app::message;

namespace {

// The title, the message and the button rows below are laid out for this size in literal pixels,
// so a change here means moving them as well.
constexpr QSize kSize{380, 200};
constexpr int kRadius = 8;
constexpr QRect kTitleBar{0, 0, 380, 38};
constexpr QRect kBody{12, 46, 356, 106};

void messageFace(QPainter& p, QSize size) {
    drawDialogTitleBar(p, size, kTitleBar.height(), 120);
    // The text well: a grey-edged panel behind the message and the note.
    bevelPanel(p, kBody, kPanel, kShadow, kEdge);
    drawDialogEdge(p, size, kRadius);
}

// Builds what both windows share, up to the note under the message. The callers append their own
// buttons, which fall below the body panel that ends at y 152.
WindowSkin messageBase(const char* iniName, const char* stem) {
    WindowSkin skin;
    skin.iniName = iniName;
    skin.imageStem = stem;
    skin.size = kSize;
    skin.cornerRadius = kRadius;
    skin.face = messageFace;
    auto& el = skin.elements;
    // Equal margins of 48 on both sides keep the title centred in the 380-pixel window although
    // the cross takes up space on the right.
    el.push_back(makeElement(msg::kTitle, "TEXT,", {48, 4, 284, 30}, Look::Plain,
                             fixed(16, 0, false, kWhite)));
    Element exit = makeElement(msg::kExit, "ICON,", {338, 6, 34, 26}, Look::Icon, {});
    exit.glyph = Glyph::Cross;
    exit.danger = true;
    el.push_back(exit);
    el.push_back(makeElement(msg::kMessage, "TEXT,", {20, 52, 340, 66}, Look::Plain,
                             fixed(12, -1, true, kWhite)));
    // Starts at 118, right where the message ends (52 + 66), and ends at 148, inside the body
    // panel.
    el.push_back(makeElement(msg::kMessage2, "TEXT,", {20, 118, 340, 30}, Look::Plain,
                             fixed(8, 0, true, kWhite, false)));
    return skin;
}

constexpr CaptionStyle kDialogButton{10, true, 0, false, {kGrey, kSilver, kWhite, kDark}};

}  // namespace

WindowSkin messageSkin() {
    WindowSkin skin = messageBase(msg::kQuestionSkin, "message");
    // The pair is centred: 96 + 12 + 96 = 204 pixels, leaving 88 on either side.
    skin.elements.push_back(
        makeElement(msg::kOk, "BUTTON,", {88, 160, 96, 30}, Look::Button, kDialogButton));
    skin.elements.push_back(
        makeElement(msg::kCancel, "BUTTON,", {196, 160, 96, 30}, Look::Button, kDialogButton));
    return skin;
}

WindowSkin messageHintSkin() {
    WindowSkin skin = messageBase(msg::kNoticeSkin, "message_hint");
    // A single button is centred by (380 - 96) / 2 = 142.
    skin.elements.push_back(
        makeElement(msg::kOk, "BUTTON,", {142, 160, 96, 30}, Look::Button, kDialogButton));
    return skin;
}

}  // namespace skingen
