// The macro window's five faces (a key combination, a repeated mouse button, a repeated key, a
// macro for a key and the macro manager) and the two panels the program lays over the
// manager's playback area: inserting into a macro, and the delay to insert. The repeat count
// and delay edits get a picture of their well, which the program pastes over them.

#include <iterator>
#include <utility>

#include "skingen/DialogParts.h"
#include "ui/macro/MacroElements.h"

namespace skingen {

using namespace palette;
using namespace captions;
using namespace parts;

namespace macrowin = ui::macrowin;
namespace names = ui::macrowin::el;
using Use = macro::EditorUse;

namespace {

// Every repeat count edit has one size and every delay edit another, so one picture of each
// fits them all.
constexpr QSize kRepeatEdit{56, 22};
constexpr QSize kDelayEdit{64, 22};
constexpr const char* kRepeatPicture = macrowin::kRepeatEditPicture;
constexpr const char* kDelayPicture = macrowin::kDelayEditPicture;

// A radio mark without a caption of its own; its label is a separate element beside it.
constexpr QSize kMark{22, 22};

Element repeatEdit(QPoint at) {
    return edit(names::kEditTimes, QRect(at, kRepeatEdit), "65535", kRepeatPicture);
}

Element delayEdit(QPoint at) {
    return edit(names::kEditFixedDelay, QRect(at, kDelayEdit), "65535", kDelayPicture);
}

Element radioMark(const char* name, QPoint at) {
    return Element{.name = name, .kind = "BUTTON,", .rect = QRect(at, kMark), .look = Look::Radio};
}

// A radio mark with its label beside it, the label running to `right`.
void markedRow(std::vector<Element>& el, const char* mark, const char* caption, QPoint at,
               int right, const char* sample) {
    el.push_back(radioMark(mark, at));
    const int left = at.x() + kMark.width() + 2;
    el.push_back(label(caption, {left, at.y(), right - left, kMark.height()}, kLabel, sample));
}

// ---- The key combination.

constexpr QSize kShortcutSize{420, 260};
constexpr QRect kPlusSign{24, 150, 20, 26};

// ---- The repeated mouse button and the repeated key.

constexpr QSize kFireSize{440, 300};
constexpr QRect kFireBody{12, 46, 416, 198};

WindowSkin fireSkin(const char* iniName, const char* stem, bool keyboard) {
    WindowSkin skin = dialog({.iniName = iniName,
                              .stem = stem,
                              .title = "Fire button",
                              .size = kFireSize,
                              .body = kFireBody});
    auto& el = skin.elements;
    constexpr int kLabels = 24, kLabelWidth = 100, kControls = 128, kHintWidth = 288;
    el.push_back(label(names::kButtonCaption, {kLabels, 60, kLabelWidth, 26}, kLabel, "Button"));
    // The mouse button is chosen from a menu; the key is caught by an edit the program lays
    // into the well.
    el.push_back(keyboard ? edit(names::kButton, {kControls, 60, 150, 26}, "Scroll Lock")
                          : dropDown(names::kButton, {kControls, 60, 150, 26}, "LB Click"));
    el.push_back(label(names::kSpeedCaption, {kLabels, 100, kLabelWidth, 26}, kLabel, "Speed"));
    el.push_back(edit(names::kSpeed, {kControls, 100, 70, 26}, "255"));
    el.push_back(label(names::kSpeedHint, {kControls, 128, kHintWidth, 36}, kHint,
                       "Speed (values range from 1 to 255. The smaller the value, the faster)"));
    el.push_back(label(names::kTimesCaption, {kLabels, 170, kLabelWidth, 26}, kLabel, "Frequency"));
    el.push_back(edit(names::kTimes, {kControls, 170, 70, 26}, "255"));
    el.push_back(label(names::kTimesHint, {kControls, 198, kHintWidth, 36}, kHint,
                       "Number (value range 0 to 255, 0: End the key is released)"));
    okCancel(el, {112, 256});
    return skin;
}

// ---- The macro manager.

constexpr QSize kManagerSize{800, 560};
constexpr QRect kManagerBody{10, 46, 780, 460};

// The three columns: the macros, the events of the chosen one, and recording and playback.
constexpr Column kMacros{22, 190};
constexpr Column kEvents{224, 296};
constexpr Column kRecord{532, 246};

constexpr int kToolRow = 468;  // the buttons under both lists
constexpr int kToolHeight = 28;

constexpr QRect kMacroList{kMacros.left, 176, kMacros.width, 286};
constexpr QRect kEventList{kEvents.left, 104, kEvents.width, 358};
constexpr int kEventHeaderTop = 82;

// The event list's columns, left to right across its width: their extents are the list's
// columns, the last one keeping room for the list's scroll bar.
struct EventColumn {
    const char* name;
    int width;  // 0: the rest
    const char* sample;
};
constexpr EventColumn kEventColumns[] = {
    {names::kColumns[0], 40, "NO."},
    {names::kColumns[1], 60, "DEVICE"},
    {names::kColumns[2], 44, "ACT."},
    {names::kColumns[3], 0, "KEY"},
};

QRect eventColumn(size_t index) {
    int left = kEventList.left();
    for (size_t i = 0; i < index; ++i) left += kEventColumns[i].width;
    const int width = kEventColumns[index].width > 0
                          ? kEventColumns[index].width
                          : kEventList.left() + kEventList.width() - left;
    return {left, kEventHeaderTop, width, kEventList.top() - kEventHeaderTop};
}

struct Heading {
    const char* name;
    Column column;
    int top;
    const char* sample;
};
constexpr Heading kManagerHeadings[] = {
    {names::kMacroSelectCaption, kMacros, 56, "MACRO SELECT"},
    {names::kMacroNameCaption, kMacros, 116, "Assign Macro"},
    {names::kMacroDataCaption, kEvents, 56, "Key Combinnation"},
    {names::kRecordModeCaption, kRecord, 56, "RECORD MODE"},
    {names::kDelayTimeCaption, kRecord, 174, "DELAY TIME"},
    {names::kInsertOptionCaption, kRecord, 278, "PLAYBACK-OPTION"},
};

QRect headingRect(const Heading& h) {
    return {h.column.left, h.top, h.column.width, kHeadingHeight};
}

// The playback area; the insert panel is laid over it, and the delay panel over the insert
// panel's record options.
constexpr QRect kPlaybackArea{kRecord.left, 304, kRecord.width, 190};
constexpr QRect kInsertDelayArea{4, 40, 238, 110};

// The playback area, the insert panel and the delay panel share one raised face, so a panel
// laid over the manager reads as one with it.
void panelFace(QPainter& p, const QRect& r) {
    bevelPanel(p, r, kPage, kEdgeLight, kShadow);
}

void managerFace(QPainter& p) {
    // Hairlines between the columns, as on the keyboard pages.
    const QColor divider(0x24, 0x25, 0x2b);
    for (const Column& c : {kEvents, kRecord})
        p.fillRect(QRect(c.left - 7, 56, 1, kManagerBody.bottom() - 66), divider);
    for (const Heading& h : kManagerHeadings) headingRule(p, headingRect(h));
    // The event list's header band, split where its columns meet.
    const QRect band(kEventList.left(), kEventHeaderTop, kEventList.width(),
                     kEventList.top() - kEventHeaderTop);
    gradientFill(p, band, kTitleTop, kTitleBottom);
    p.fillRect(QRect(band.left(), band.top(), band.width(), 1), kEdge);
    for (size_t i = 1; i < std::size(kEventColumns); ++i)
        p.fillRect(QRect(eventColumn(i).left(), band.top() + 4, 1, band.height() - 8), kEdge);
    panelFace(p, kPlaybackArea);
}

}  // namespace

WindowSkin shortcutSkin() {
    WindowSkin skin =
        dialog({.iniName = macrowin::SkinOf(Use::Combination).skinFile,
                .stem = "shortcut",
                .title = "Key Combinnation",
                .size = kShortcutSize,
                .body = {12, 46, 396, 158},
                // The sign between the modifiers and the key.
                .inside = [](QPainter& p) { drawGlyph(p, kPlusSign, Glyph::Plus, kGlyph); }});
    auto& el = skin.elements;
    // The modifiers fill the body's width; "none" heads their column.
    constexpr int kModifierWidth = 87, kModifierPitch = 95;
    el.push_back(button(names::kNone, {24, 60, kModifierWidth, 28}, kToggleCentred10, "NONE"));
    static constexpr std::array<const char*, 4> kModifierSamples = {"Ctrl", "Shift", "Alt", "Win"};
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<size_t>(i);
        el.push_back(button(names::kModifiers[at],
                            {24 + i * kModifierPitch, 104, kModifierWidth, 28}, kToggleCentred10,
                            kModifierSamples[at]));
    }
    el.push_back(Element{.name = names::kPlus, .kind = "TEXT,", .rect = kPlusSign});
    el.push_back(edit(names::kSingleKey, {kPlusSign.right() + 6, 150, 150, 26}, "Scroll Lock"));
    el.push_back(label(names::kSingleKeyCaption, {208, 150, 188, 26}, kLabel, "(Single Key)"));
    okCancel(el, {102, 216});
    return skin;
}

WindowSkin fireButtonSkin() {
    return fireSkin(macrowin::SkinOf(Use::MouseRepeat).skinFile, "fire_button", false);
}

WindowSkin fireKeyboardSkin() {
    return fireSkin(macrowin::SkinOf(Use::KeyRepeat).skinFile, "fire_keyboard", true);
}

WindowSkin selectMacroSkin() {
    WindowSkin skin = dialog({.iniName = macrowin::SkinOf(Use::Select).skinFile,
                              .stem = "select_macro",
                              .title = "Select a macro",
                              .size = kFireSize,
                              .body = kFireBody});
    auto& el = skin.elements;
    el.push_back(label(names::kMacroSelectCaption, {24, 54, 392, 42}, kPrompt,
                       "PLEASE SELECT A MACRO FROM THE LISTBOX"));
    el.push_back(dropDown(names::kMacroSelect, {24, 102, 260, 26}, "Macro 12"));
    el.push_back(radio(names::kRepeatModes4[0], {24, 142, 110, 22}, "Repeat"));
    el.push_back(repeatEdit({140, 142}));
    el.push_back(radio(names::kRepeatModes4[1], {24, 172, 300, 22}, "Repeat until key press"));
    el.push_back(radio(names::kRepeatModes4[2], {24, 202, 300, 22}, "Repeat until key release"));
    okCancel(el, {112, 256});
    return skin;
}

namespace {

void addMacroColumn(std::vector<Element>& el) {
    // The macros: choose one, name it, the list of them and what to do with them.
    el.push_back(dropDown(names::kMacroSelect3, {kMacros.left, 82, kMacros.width, 26}, "Macro 12"));
    el.push_back(
        edit(names::kEditMacroName, {kMacros.left, 142, kMacros.width, 26}, "Combo attack 15"));
    el.push_back(area(names::kMacroList, kMacroList, Look::Field));
    // Only its height counts: the list's item height. It sits in the gutter beside the list.
    Element itemHeight =
        area(names::kMacroListItemHeight, {kMacroList.right() + 2, kMacroList.top(), 1, 18});
    itemHeight.hiddenAtRun = true;
    el.push_back(itemHeight);
    // Glyphs only, like the event tools: what each does is its hint, in the user's language
    // (text baked into a picture could be neither read at this size nor translated).
    static constexpr struct {
        const char* name;
        Glyph glyph;
    } kMacroTools[] = {{names::kNew, Glyph::Plus},
                       {names::kDelete, Glyph::Bin},
                       {names::kCopy, Glyph::Copy},
                       {names::kImport, Glyph::Import},
                       {names::kExport, Glyph::Export}};
    for (int i = 0; i < 5; ++i)
        el.push_back(tool(kMacroTools[i].name, {kMacros.left + i * 39, kToolRow, 34, kToolHeight},
                          kMacroTools[i].glyph));
}

void addEventColumn(std::vector<Element>& el) {
    // The events: the column headers over the list, the list and its tools.
    for (size_t i = 0; i < std::size(kEventColumns); ++i)
        el.push_back(
            label(kEventColumns[i].name, eventColumn(i), kColumnHead, kEventColumns[i].sample));
    el.push_back(area(names::kEventList, kEventList, Look::Field));
    static constexpr struct {
        const char* name;
        Glyph glyph;
    } kEventTools[] = {{names::kItemInsert, Glyph::Insert}, {names::kInsertDelay, Glyph::Clock},
                       {names::kItemDelete, Glyph::Cross},  {names::kItemDeleteAll, Glyph::Bin},
                       {names::kItemUp, Glyph::Up},         {names::kItemDown, Glyph::Down}};
    for (int i = 0; i < 6; ++i)
        el.push_back(tool(kEventTools[i].name, {kEvents.left + i * 50, kToolRow, 46, kToolHeight},
                          kEventTools[i].glyph));
}

void addRecordColumn(std::vector<Element>& el) {
    // Recording: start and stop, where the new events go, and their delays.
    const int right = kRecord.right();
    el.push_back(
        button(names::kStartRecord, {kRecord.left, 82, kRecord.width, 32}, kButton14, "START"));
    markedRow(el, names::kRecordBefore, names::kRecordBeforeCaption, {kRecord.left, 120}, right,
              "Start Record before");
    markedRow(el, names::kRecordAfter, names::kRecordAfterCaption, {kRecord.left, 144}, right,
              "Start Record after");
    markedRow(el, names::kDelayModes[0], names::kDelayModeCaptions[0], {kRecord.left, 200}, right,
              "Record delay");
    markedRow(el, names::kDelayModes[1], names::kDelayModeCaptions[1], {kRecord.left, 224}, right,
              "Without delay");
    markedRow(el, names::kDelayModes[2], names::kDelayModeCaptions[2], {kRecord.left, 248},
              kRecord.left + 94, "Delay");
    el.push_back(delayEdit({kRecord.left + 98, 248}));
    el.push_back(label(names::kEditDelayUnit,
                       {kRecord.left + 98 + kDelayEdit.width() + 4, 248, 40, 22}, kLabel, "ms"));

    // Playback, in the area the insert panel covers while it is open.
    el.push_back(area(names::kInsertOptionPage, kPlaybackArea));
    const QPoint in = kPlaybackArea.topLeft() + QPoint(10, 12);
    const int inRight = kPlaybackArea.right() - 8;
    markedRow(el, names::kRepeatModes3[0], names::kRepeatModeCaptions3[0], in, in.x() + 94,
              "Repeat");
    el.push_back(repeatEdit(in + QPoint(98, 0)));
    markedRow(el, names::kRepeatModes3[1], names::kRepeatModeCaptions3[1], in + QPoint(0, 28),
              inRight, "Repeat until key press");
    markedRow(el, names::kRepeatModes3[2], names::kRepeatModeCaptions3[2], in + QPoint(0, 56),
              inRight, "Repeat until key release");
}

}  // namespace

WindowSkin macroManagerSkin() {
    WindowSkin skin = dialog({.iniName = macrowin::SkinOf(Use::Manager).skinFile,
                              .stem = "macro_manager",
                              .title = "Macro manager",
                              .size = kManagerSize,
                              .body = kManagerBody,
                              .inside = managerFace});
    auto& el = skin.elements;
    for (const Heading& h : kManagerHeadings)
        el.push_back(label(h.name, headingRect(h), kHeading, h.sample));

    addMacroColumn(el);
    addEventColumn(el);
    addRecordColumn(el);
    okCancel(el, {kRecord.right() - 216, 516}, "SAVE");
    return skin;
}

WindowSkin macroInsertSkin() {
    WindowSkin skin;
    skin.iniName = macrowin::kInsertSkin;
    skin.imageStem = "macro_insert";
    skin.size = kPlaybackArea.size();
    skin.host = {.iniName = macrowin::SkinOf(Use::Manager).skinFile,
                 .element = names::kInsertOptionPage};
    skin.face = [](QPainter& p, QSize size) { panelFace(p, QRect(QPoint(0, 0), size)); };
    auto& el = skin.elements;
    el.push_back(dropDown(names::kInsertModeSelect, {10, 10, 226, 24}, "INSERT DELAY BEFORE"));
    el.push_back(area(names::kInsertDelayPage, kInsertDelayArea));
    el.push_back(button(names::kStartRecord, {10, 44, 226, 28}, kButton12, "START"));
    markedRow(el, names::kDelayModes[0], names::kDelayModeCaptions[0], {10, 76}, 236,
              "Record delay");
    markedRow(el, names::kDelayModes[1], names::kDelayModeCaptions[1], {10, 100}, 236,
              "Without delay");
    markedRow(el, names::kDelayModes[2], names::kDelayModeCaptions[2], {10, 124}, 104, "Delay");
    el.push_back(delayEdit({108, 124}));
    el.push_back(button(names::kOk, {50, 156, 90, 26}, kDialogButton, "SAVE"));
    el.push_back(button(names::kCancel, {146, 156, 90, 26}, kDialogButton, "CANCEL"));
    return skin;
}

WindowSkin macroInsertDelaySkin() {
    WindowSkin skin;
    skin.iniName = macrowin::kInsertDelaySkin;
    skin.imageStem = "macro_insert_delay";
    skin.size = kInsertDelayArea.size();
    skin.host = {.iniName = macrowin::kInsertSkin, .element = names::kInsertDelayPage};
    // The inside of the insert panel's face: no edge of its own.
    skin.face = [](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(0, 0), size), kPage); };
    auto& el = skin.elements;
    const int top = (kInsertDelayArea.height() - kDelayEdit.height()) / 2;
    el.push_back(label(names::kDelayModeCaptions[2], {12, top, 100, 22}, kLabel, "Insert Delay"));
    el.push_back(delayEdit({116, top}));
    el.push_back(
        label(names::kEditDelayUnit, {116 + kDelayEdit.width() + 4, top, 40, 22}, kLabel, "ms"));
    return skin;
}

bool writeMacroEditPictures(const QString& dir) {
    const std::pair<const char*, QSize> kPictures[] = {{kRepeatPicture, kRepeatEdit},
                                                       {kDelayPicture, kDelayEdit}};
    for (const auto& [file, size] : kPictures) {
        // The same well the skins draw under these edits, so pasting it changes nothing.
        QImage image = newPicture(size, kBack);
        {
            QPainter p(&image);
            drawElement(p, QRect(QPoint(0, 0), size), Look::Field, Glyph::None, State::Normal,
                        false);
        }
        if (!writeBmp(image, dir + "/" + file)) return false;
    }
    return true;
}

}  // namespace skingen
