// The macro window's five faces (a key combination, a repeated mouse button, a repeated key, a
// macro for a key and the macro manager) and the two panels the program lays over the
// manager's playback area: inserting into a macro, and the delay to insert. The repeat count
// and delay edits get a picture of their well, which the program pastes over them.

#include <iterator>
#include <utility>

#include "skingen/DialogParts.h"

namespace skingen {

using namespace palette;
using namespace captions;
using namespace parts;

namespace {

// Every repeat count edit has one size and every delay edit another, so one picture of each
// fits them all.
constexpr QSize kRepeatEdit{56, 22};
constexpr QSize kDelayEdit{64, 22};
constexpr const char* kRepeatPicture = "Macro_RepeatEdit.bmp";
constexpr const char* kDelayPicture = "Macro_DelayEdit.bmp";

// A radio mark without a caption of its own; its label is a separate element beside it.
constexpr QSize kMark{22, 22};

Element repeatEdit(QPoint at) {
    return edit("Edit_Times", QRect(at, kRepeatEdit), "65535", kRepeatPicture);
}

Element delayEdit(QPoint at) {
    return edit("Edit_Fixed_Delay", QRect(at, kDelayEdit), "65535", kDelayPicture);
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
    el.push_back(label("Button Caption", {kLabels, 60, kLabelWidth, 26}, kLabel, "Button"));
    // The mouse button is chosen from a menu; the key is caught by an edit the program lays
    // into the well.
    el.push_back(keyboard ? edit("btn", {kControls, 60, 150, 26}, "Scroll Lock")
                          : dropDown("btn", {kControls, 60, 150, 26}, "LB Click"));
    el.push_back(label("Speed Caption", {kLabels, 100, kLabelWidth, 26}, kLabel, "Speed"));
    el.push_back(edit("speed", {kControls, 100, 70, 26}, "255"));
    el.push_back(label("Speed Hint Caption", {kControls, 128, kHintWidth, 36}, kHint,
                       "Speed (values range from 1 to 255. The smaller the value, the faster)"));
    el.push_back(label("Times Caption", {kLabels, 170, kLabelWidth, 26}, kLabel, "Frequency"));
    el.push_back(edit("times", {kControls, 170, 70, 26}, "255"));
    el.push_back(label("Times Hint Caption", {kControls, 198, kHintWidth, 36}, kHint,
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
    {"BUTTON_List_key_sequence_ex_No", 40, "NO."},
    {"BUTTON_List_key_sequence_ex_Device", 60, "DEVICE"},
    {"BUTTON_List_key_sequence_ex_Action", 44, "ACT."},
    {"BUTTON_List_key_sequence_ex_Key", 0, "KEY"},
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
    {"Caption Macro Select", kMacros, 56, "MACRO SELECT"},
    {"Caption Macro Name", kMacros, 116, "Assign Macro"},
    {"Caption Macro Data", kEvents, 56, "Key Combinnation"},
    {"Caption Record Mode", kRecord, 56, "RECORD MODE"},
    {"Caption Delay Time", kRecord, 174, "DELAY TIME"},
    {"Caption Insert Option", kRecord, 278, "PLAYBACK-OPTION"},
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
        dialog({.iniName = "skin_shortcut.ini",
                .stem = "shortcut",
                .title = "Key Combinnation",
                .size = kShortcutSize,
                .body = {12, 46, 396, 158},
                // The sign between the modifiers and the key.
                .inside = [](QPainter& p) { drawGlyph(p, kPlusSign, Glyph::Plus, kGlyph); }});
    auto& el = skin.elements;
    // The modifiers fill the body's width; "none" heads their column.
    constexpr int kModifierWidth = 87, kModifierPitch = 95;
    el.push_back(button("None", {24, 60, kModifierWidth, 28}, kToggleCentred10, "NONE"));
    static constexpr struct {
        const char* name;
        const char* sample;
    } kModifiers[] = {{"Ctrl", "Ctrl"}, {"Shift", "Shift"}, {"Alt", "Alt"}, {"Win+", "Win"}};
    for (int i = 0; i < 4; ++i)
        el.push_back(button(kModifiers[i].name, {24 + i * kModifierPitch, 104, kModifierWidth, 28},
                            kToggleCentred10, kModifiers[i].sample));
    el.push_back(Element{.name = "+", .kind = "TEXT,", .rect = kPlusSign});
    el.push_back(edit("Single Key", {kPlusSign.right() + 6, 150, 150, 26}, "Scroll Lock"));
    el.push_back(label("Caption Single Key", {208, 150, 188, 26}, kLabel, "(Single Key)"));
    okCancel(el, {102, 216});
    return skin;
}

WindowSkin fireButtonSkin() {
    return fireSkin("skin_fire_button.ini", "fire_button", false);
}

WindowSkin fireKeyboardSkin() {
    return fireSkin("skin_fire_keyboard.ini", "fire_keyboard", true);
}

WindowSkin selectMacroSkin() {
    WindowSkin skin = dialog({.iniName = "skin_select_macro.ini",
                              .stem = "select_macro",
                              .title = "Select a macro",
                              .size = kFireSize,
                              .body = kFireBody});
    auto& el = skin.elements;
    el.push_back(label("Caption Macro Select", {24, 54, 392, 42}, kPrompt,
                       "PLEASE SELECT A MACRO FROM THE LISTBOX"));
    el.push_back(dropDown("Macro Select", {24, 102, 260, 26}, "Macro 12"));
    el.push_back(radio("Repeat Times", {24, 142, 110, 22}, "Repeat"));
    el.push_back(repeatEdit({140, 142}));
    el.push_back(radio("Repeat Always", {24, 172, 300, 22}, "Repeat until key press"));
    el.push_back(radio("Repeat Break", {24, 202, 300, 22}, "Repeat until key release"));
    okCancel(el, {112, 256});
    return skin;
}

WindowSkin macroManagerSkin() {
    WindowSkin skin = dialog({.iniName = "skin_macro_manager.ini",
                              .stem = "macro_manager",
                              .title = "Macro manager",
                              .size = kManagerSize,
                              .body = kManagerBody,
                              .inside = managerFace});
    auto& el = skin.elements;
    for (const Heading& h : kManagerHeadings)
        el.push_back(label(h.name, headingRect(h), kHeading, h.sample));

    // The macros: choose one, name it, the list of them and what to do with them.
    el.push_back(dropDown("Macro_Select", {kMacros.left, 82, kMacros.width, 26}, "Macro 12"));
    el.push_back(
        edit("Edit_Macro_Name", {kMacros.left, 142, kMacros.width, 26}, "Combo attack 15"));
    el.push_back(area("BUTTON_List_MacroName", kMacroList, Look::Field));
    // Only its height counts: the list's item height. It sits in the gutter beside the list.
    Element itemHeight =
        area("BUTTON_List_MacroName ItemHeight", {kMacroList.right() + 2, kMacroList.top(), 1, 18});
    itemHeight.hiddenAtRun = true;
    el.push_back(itemHeight);
    // Glyphs only, like the event tools: what each does is its hint, in the user's language
    // (text baked into a picture could be neither read at this size nor translated).
    static constexpr struct {
        const char* name;
        Glyph glyph;
    } kMacroTools[] = {{"BUTTON_New", Glyph::Plus},
                       {"BUTTON_Delete", Glyph::Bin},
                       {"BUTTON_Copy", Glyph::Copy},
                       {"BUTTON_ImportMacro", Glyph::Import},
                       {"BUTTON_ExportMacro", Glyph::Export}};
    for (int i = 0; i < 5; ++i)
        el.push_back(tool(kMacroTools[i].name, {kMacros.left + i * 39, kToolRow, 34, kToolHeight},
                          kMacroTools[i].glyph));

    // The events: the column headers over the list, the list and its tools.
    for (size_t i = 0; i < std::size(kEventColumns); ++i)
        el.push_back(
            label(kEventColumns[i].name, eventColumn(i), kColumnHead, kEventColumns[i].sample));
    el.push_back(area("BUTTON_List_key_sequence_ex", kEventList, Look::Field));
    static constexpr struct {
        const char* name;
        Glyph glyph;
    } kEventTools[] = {{"Macro_Item_Insert", Glyph::Insert}, {"Insert_Delay", Glyph::Clock},
                       {"Macro_Item_Delete", Glyph::Cross},  {"Macro_Item_Delete_All", Glyph::Bin},
                       {"Macro_Item_Up", Glyph::Up},         {"Macro_Item_Down", Glyph::Down}};
    for (int i = 0; i < 6; ++i)
        el.push_back(tool(kEventTools[i].name, {kEvents.left + i * 50, kToolRow, 46, kToolHeight},
                          kEventTools[i].glyph));

    // Recording: start and stop, where the new events go, and their delays.
    const int right = kRecord.right();
    el.push_back(
        button("BUTTON_Start_Record", {kRecord.left, 82, kRecord.width, 32}, kButton14, "START"));
    markedRow(el, "Record Before", "Caption Record Before", {kRecord.left, 120}, right,
              "Start Record before");
    markedRow(el, "Record After", "Caption Record After", {kRecord.left, 144}, right,
              "Start Record after");
    markedRow(el, "BUTTON_Delay_ON", "Caption Delay On", {kRecord.left, 200}, right,
              "Record delay");
    markedRow(el, "BUTTON_Delay_OFF", "Caption Delay Off", {kRecord.left, 224}, right,
              "Without delay");
    markedRow(el, "BUTTON_Delay_ON_FIXED", "Caption Delay Fixed", {kRecord.left, 248},
              kRecord.left + 94, "Delay");
    el.push_back(delayEdit({kRecord.left + 98, 248}));
    el.push_back(label("Caption Edit Delay",
                       {kRecord.left + 98 + kDelayEdit.width() + 4, 248, 40, 22}, kLabel, "ms"));

    // Playback, in the area the insert panel covers while it is open.
    el.push_back(area("Page Insert Option", kPlaybackArea));
    const QPoint in = kPlaybackArea.topLeft() + QPoint(10, 12);
    const int inRight = kPlaybackArea.right() - 8;
    markedRow(el, "BUTTON_LoopTimes", "Caption Edit Times", in, in.x() + 94, "Repeat");
    el.push_back(repeatEdit(in + QPoint(98, 0)));
    markedRow(el, "BUTTON_LoopTimes_Until_Press", "Caption BUTTON_LoopTimes_Until_Press",
              in + QPoint(0, 28), inRight, "Repeat until key press");
    markedRow(el, "BUTTON_LoopTimes_Until_Release", "Caption BUTTON_LoopTimes_Until_Release",
              in + QPoint(0, 56), inRight, "Repeat until key release");

    okCancel(el, {kRecord.right() - 216, 516}, "SAVE");
    return skin;
}

WindowSkin macroInsertSkin() {
    WindowSkin skin;
    skin.iniName = "skin_macro_insert.ini";
    skin.imageStem = "macro_insert";
    skin.size = kPlaybackArea.size();
    skin.host = {.iniName = "skin_macro_manager.ini", .element = "Page Insert Option"};
    skin.face = [](QPainter& p, QSize size) { panelFace(p, QRect(QPoint(0, 0), size)); };
    auto& el = skin.elements;
    el.push_back(dropDown("Insert Mode Select", {10, 10, 226, 24}, "INSERT DELAY BEFORE"));
    el.push_back(area("Page Insert Delay", kInsertDelayArea));
    el.push_back(button("BUTTON_Start_Record", {10, 44, 226, 28}, kButton12, "START"));
    markedRow(el, "BUTTON_Delay_ON", "Caption Delay On", {10, 76}, 236, "Record delay");
    markedRow(el, "BUTTON_Delay_OFF", "Caption Delay Off", {10, 100}, 236, "Without delay");
    markedRow(el, "BUTTON_Delay_ON_FIXED", "Caption Delay Fixed", {10, 124}, 104, "Delay");
    el.push_back(delayEdit({108, 124}));
    el.push_back(button("Ok", {50, 156, 90, 26}, kDialogButton, "SAVE"));
    el.push_back(button("Cancel", {146, 156, 90, 26}, kDialogButton, "CANCEL"));
    return skin;
}

WindowSkin macroInsertDelaySkin() {
    WindowSkin skin;
    skin.iniName = "skin_macro_insert_delay.ini";
    skin.imageStem = "macro_insert_delay";
    skin.size = kInsertDelayArea.size();
    skin.host = {.iniName = "skin_macro_insert.ini", .element = "Page Insert Delay"};
    // The inside of the insert panel's face: no edge of its own.
    skin.face = [](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(0, 0), size), kPage); };
    auto& el = skin.elements;
    const int top = (kInsertDelayArea.height() - kDelayEdit.height()) / 2;
    el.push_back(label("Caption Delay Fixed", {12, top, 100, 22}, kLabel, "Insert Delay"));
    el.push_back(delayEdit({116, top}));
    el.push_back(
        label("Caption Edit Delay", {116 + kDelayEdit.width() + 4, top, 40, 22}, kLabel, "ms"));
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
