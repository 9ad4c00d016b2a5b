// The macro window's skins, their elements, and the texts and looks the window gives them: the
// one table the window, the skin generator and the tests share. Data only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/TextIds.h"
#include "macro/EditorUse.h"

namespace ui::macrowin {

// The skin of each use with its title and OK texts, in the order of macro::EditorUse.
struct UseSkin {
    // The file name is also what picks the skin, since a row does not say which use it serves; its
    // position in kUseSkins does.
    const char* skinFile;
    int titleText;
    // The manager's button reads Save where the others read Ok, because its edits stay in memory
    // until that button writes the store.
    int okText;
};
// The size comes from kEditorUseCount, so a surplus row fails to compile, but a missing one
// compiles and leaves a null skinFile and zero text ids at the end. A new use needs its row at the
// same position as its enum value.
constexpr std::array<UseSkin, ::macro::kEditorUseCount> kUseSkins = {{
    {"skin_shortcut.ini", ::text::KeyCombinationTitle, ::text::Ok},
    {"skin_fire_button.ini", ::text::RepeatButtonTitle, ::text::Ok},
    {"skin_fire_keyboard.ini", ::text::RepeatKeyTitle, ::text::Ok},
    {"skin_macro_manager.ini", ::text::MacroManagerTitle, ::text::Save},
    {"skin_select_macro.ini", ::text::SelectMacroTitle, ::text::Ok},
}};
// The enum value is the index and is not range-checked, so the use must be one of the
// kEditorUseCount real ones. The reference points into the constant table and stays valid for the
// whole run.
[[nodiscard]] constexpr const UseSkin& SkinOf(::macro::EditorUse use) {
    return kUseSkins[static_cast<size_t>(use)];
}

// The panels laid over the manager, and the pictures pasted over the number edits' wells.
constexpr const char* kInsertSkin = "skin_macro_insert.ini";
// Lies inside the insert panel: setUpPanels adds the corner of "Page Insert Delay" to the panel's
// own corner. A panel at (300, 200) with its page at (10, 40) puts this skin at (310, 240).
constexpr const char* kInsertDelaySkin = "skin_macro_insert_delay.ini";
constexpr const char* kRepeatEditPicture = "Macro_RepeatEdit.bmp";
// Shared by the three fixed delay wells: the manager's, the insert panel's and the delay page's.
constexpr const char* kDelayEditPicture = "Macro_DelayEdit.bmp";

namespace el {
// Every use.
constexpr const char* kTitle = "Caption Title";
constexpr const char* kOk = "Ok";
constexpr const char* kCancel = "Cancel";
constexpr const char* kExit = "Exit";
// The key combination.
constexpr const char* kNone = "None";
// Element names are matched by their exact text, so the plus in the fourth name is part of the
// name and must stay.
constexpr std::array<const char*, 4> kModifiers = {"Ctrl", "Shift", "Alt", "Win+"};
constexpr const char* kPlus = "+";
constexpr const char* kSingleKey = "Single Key";
constexpr const char* kSingleKeyCaption = "Caption Single Key";
// The repeated mouse button and key.
constexpr const char* kButtonCaption = "Button Caption";
constexpr const char* kButton = "btn";
constexpr const char* kSpeedCaption = "Speed Caption";
constexpr const char* kSpeed = "speed";
constexpr const char* kSpeedHint = "Speed Hint Caption";
constexpr const char* kTimesCaption = "Times Caption";
constexpr const char* kTimes = "times";
constexpr const char* kTimesHint = "Times Hint Caption";
// The choice of a macro (and the manager's heading over its macros).
constexpr const char* kMacroSelectCaption = "Caption Macro Select";
constexpr const char* kMacroSelect = "Macro Select";
// Three toggles that carry their own text: kSelectCaptions gives it to these elements directly,
// while the manager's kRepeatModes3 have separate label elements. The order is times, until
// pressed, until released in both.
constexpr std::array<const char*, 3> kRepeatModes4 = {"Repeat Times", "Repeat Always",
                                                      "Repeat Break"};
constexpr const char* kEditTimes = "Edit_Times";
// The manager: its macros.
constexpr const char* kMacroSelect3 = "Macro_Select";
constexpr const char* kMacroNameCaption = "Caption Macro Name";
constexpr const char* kEditMacroName = "Edit_Macro_Name";
// Only the place of this element matters to the manager: setUpLists lays the real list box over
// its rectangle.
constexpr const char* kMacroList = "BUTTON_List_MacroName";
// Only the height of this element is read, as the row height of the macro list. A skin without it
// keeps the 16 pixels set in makeLists.
constexpr const char* kMacroListItemHeight = "BUTTON_List_MacroName ItemHeight";
constexpr const char* kNew = "BUTTON_New";
constexpr const char* kDelete = "BUTTON_Delete";
constexpr const char* kCopy = "BUTTON_Copy";
constexpr const char* kImport = "BUTTON_ImportMacro";
constexpr const char* kExport = "BUTTON_ExportMacro";
// The manager: the events of the chosen macro.
constexpr const char* kMacroDataCaption = "Caption Macro Data";
// The place of the event list and also the zero point of the columns, whose left edges are stored
// relative to this one.
constexpr const char* kEventList = "BUTTON_List_key_sequence_ex";
// Index i ties together the element here, its heading in kColumnTexts and the rectangle in the
// manager's columns_, so all three must keep one order.
constexpr std::array<const char*, 4> kColumns = {
    "BUTTON_List_key_sequence_ex_No", "BUTTON_List_key_sequence_ex_Device",
    "BUTTON_List_key_sequence_ex_Action", "BUTTON_List_key_sequence_ex_Key"};
constexpr std::array<int, 4> kColumnTexts = {::text::ColumnNumber, ::text::ColumnDevice,
                                             ::text::ColumnAction, ::text::ColumnKey};
constexpr const char* kItemInsert = "Macro_Item_Insert";
// The toolbar button inserts before the selection: its click runs EventCommand::DelayBefore, which
// is why its hint uses the InsertDelayBefore text.
constexpr const char* kInsertDelay = "Insert_Delay";
constexpr const char* kItemDelete = "Macro_Item_Delete";
constexpr const char* kItemDeleteAll = "Macro_Item_Delete_All";
constexpr const char* kItemUp = "Macro_Item_Up";
constexpr const char* kItemDown = "Macro_Item_Down";
// The manager: recording and its delays (the start button and the delay options are on the
// insert panel too).
constexpr const char* kRecordModeCaption = "Caption Record Mode";
// This button and the two below end in the same recordButton call, so a skin may carry either
// kind.
constexpr const char* kStartRecord = "BUTTON_Start_Record";
constexpr const char* kRecordStart = "BUTTON_Record_Start";  // older skins: start and stop
constexpr const char* kRecordStop = "BUTTON_Record_Stop";
// Paired with kRecordAfter in one toggle group. Only the state of kRecordAfter is read on a click,
// and this one counts as its opposite.
constexpr const char* kRecordBefore = "Record Before";
constexpr const char* kRecordBeforeCaption = "Caption Record Before";
constexpr const char* kRecordAfter = "Record After";
constexpr const char* kRecordAfterCaption = "Caption Record After";
constexpr const char* kDelayTimeCaption = "Caption Delay Time";
// Changes bit 0 of the delay options alone, while a click on one of kDelayModes replaces bits 0
// and 1 together.
constexpr const char* kDelayOnOff = "BUTTON_Delay_ON_OFF";  // older skins
// The position in this array is the delay mode: DelayModeOf returns it and kDelayModeBits is
// indexed with it. Reordering one array without the other, or without the captions below, would
// store the wrong option.
constexpr std::array<const char*, 3> kDelayModes = {"BUTTON_Delay_ON", "BUTTON_Delay_OFF",
                                                    "BUTTON_Delay_ON_FIXED"};
constexpr std::array<const char*, 3> kDelayModeCaptions = {"Caption Delay On", "Caption Delay Off",
                                                           "Caption Delay Fixed"};
// The same name occurs in the manager's skin, the insert panel and the delay page, each with its
// own edit laid over it.
constexpr const char* kEditFixedDelay = "Edit_Fixed_Delay";
constexpr const char* kEditDelayUnit = "Caption Edit Delay";
// The manager: playback, in the area the insert panel covers.
constexpr const char* kInsertOptionCaption = "Caption Insert Option";
// An area that only gives the insert panel its corner. Without it in the skin neither panel is
// created.
constexpr const char* kInsertOptionPage = "Page Insert Option";
constexpr std::array<const char*, 3> kRepeatModes3 = {
    "BUTTON_LoopTimes", "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release"};
// Same order as kRepeatModes3. The first label belongs to the count, so its name does not follow
// that of its button as the other two do.
constexpr std::array<const char*, 3> kRepeatModeCaptions3 = {
    "Caption Edit Times", "Caption BUTTON_LoopTimes_Until_Press",
    "Caption BUTTON_LoopTimes_Until_Release"};
// The insert panel.
constexpr const char* kInsertModeSelect = "Insert Mode Select";
constexpr const char* kInsertDelayPage = "Page Insert Delay";
}  // namespace el

// A caption and its text id.
struct Caption {
    // Must name an element of the skin the table is applied to; the tables reuse one name for
    // different texts on different skins.
    const char* element;
    int text;
};

constexpr Caption kCombinationCaptions[] = {{el::kSingleKeyCaption, ::text::SingleKey}};
// Given to ApplyCaptions, the two entries with "Hint" in their names take the hint look and the
// other three the plain label look.
constexpr Caption kRepeatCaptions[] = {{el::kButtonCaption, ::text::RepeatButtonCaption},
                                       {el::kSpeedCaption, ::text::RepeatSpeedCaption},
                                       {el::kTimesCaption, ::text::RepeatTimesCaption},
                                       {el::kSpeedHint, ::text::RepeatSpeedHint},
                                       {el::kTimesHint, ::text::RepeatTimesHint}};
// The prompt shares its element name with the manager's heading but has another text, so the two
// tables cannot be merged.
constexpr Caption kSelectCaptions[] = {{el::kMacroSelectCaption, ::text::SelectMacroPrompt},
                                       {el::kRepeatModes4[0], ::text::RepeatTimes},
                                       {el::kRepeatModes4[1], ::text::RepeatUntilPressed},
                                       {el::kRepeatModes4[2], ::text::RepeatUntilReleased}};
// The look follows from the name, not from this table: the eight labels that also stand in
// kManagerLinks take the option look, the macro heading takes the hint look and the remaining five
// the label look.
constexpr Caption kManagerCaptions[] = {{el::kMacroSelectCaption, ::text::MacroSelect},
                                        {el::kMacroNameCaption, ::text::MacroName},
                                        {el::kMacroDataCaption, ::text::MacroData},
                                        {el::kInsertOptionCaption, ::text::PlaybackOption},
                                        {el::kDelayTimeCaption, ::text::DelayTime},
                                        {el::kRecordModeCaption, ::text::RecordMode},
                                        {el::kDelayModeCaptions[0], ::text::DelayOn},
                                        {el::kDelayModeCaptions[1], ::text::DelayOff},
                                        {el::kDelayModeCaptions[2], ::text::DelayFixed},
                                        {el::kRecordAfterCaption, ::text::RecordAfter},
                                        {el::kRecordBeforeCaption, ::text::RecordBefore},
                                        {el::kRepeatModeCaptions3[0], ::text::RepeatTimes},
                                        {el::kRepeatModeCaptions3[1], ::text::RepeatUntilPressed},
                                        {el::kRepeatModeCaptions3[2], ::text::RepeatUntilReleased}};
// Not passed to ApplyCaptions: setUpPanels gives names that start with "Caption" the label look
// and the rest, Cancel and Ok, the button look. Ok reads Save here.
constexpr Caption kInsertPanelCaptions[] = {{el::kDelayModeCaptions[0], ::text::DelayOn},
                                            {el::kDelayModeCaptions[1], ::text::DelayOff},
                                            {el::kDelayModeCaptions[2], ::text::DelayFixed},
                                            {el::kCancel, ::text::Cancel},
                                            {el::kOk, ::text::Save}};
// The delay page has the same caption element as the fixed delay option, but labels it as the
// delay to insert.
constexpr Caption kInsertDelayCaptions[] = {{el::kDelayModeCaptions[2], ::text::InsertDelay}};

// Toggle buttons and the labels linked to them.
struct Link {
    // The toggle that is switched; setUpPanels and setUp link it to the label below.
    const char* button;
    const char* label;
};
// Used in three places: setUp links the pairs, refreshEnabled enables and disables the labels, and
// ApplyCaptions looks labels up here to choose the option look. Adding a pair changes all three.
constexpr Link kManagerLinks[] = {{el::kDelayModes[0], el::kDelayModeCaptions[0]},
                                  {el::kDelayModes[1], el::kDelayModeCaptions[1]},
                                  {el::kDelayModes[2], el::kDelayModeCaptions[2]},
                                  {el::kRecordAfter, el::kRecordAfterCaption},
                                  {el::kRecordBefore, el::kRecordBeforeCaption},
                                  {el::kRepeatModes3[0], el::kRepeatModeCaptions3[0]},
                                  {el::kRepeatModes3[1], el::kRepeatModeCaptions3[1]},
                                  {el::kRepeatModes3[2], el::kRepeatModeCaptions3[2]}};
// The glyph-only tools of the manager and the text of their hints.
struct ToolHint {
    const char* element;
    int text;
};
// Each element here shows a glyph without text, so the hint is the one place where its meaning is
// spelled out.
constexpr ToolHint kManagerToolHints[] = {
    {el::kNew, ::text::New},
    {el::kDelete, ::text::Delete},
    {el::kCopy, ::text::Copy},
    {el::kImport, ::text::Import},
    {el::kExport, ::text::Export},
    {el::kItemInsert, ::text::Insert},
    {el::kInsertDelay, ::text::InsertDelayBefore},
    {el::kItemDelete, ::text::DeleteEvent},
    {el::kItemDeleteAll, ::text::DeleteAll},
};

// The delay toggles' bits in the record's delay options: record the delays, none, fixed.
constexpr std::array<uint8_t, 3> kDelayModeBits = {1, 0, 3};
// The index of a delay toggle, or -1.
constexpr int DelayModeOf(std::string_view element) {
    // The comparison is by content, since one side is a string_view. "BUTTON_Delay_OFF" gives 1,
    // while "BUTTON_Delay_ON_OFF" equals none of the three and gives -1, so the older toggle is
    // not taken for a mode.
    for (size_t i = 0; i < el::kDelayModes.size(); ++i)
        if (element == el::kDelayModes[i]) return static_cast<int>(i);
    // Callers must test for a negative result before they use it as an index into kDelayModeBits.
    return -1;
}

// A table of its own because the insert panel has the delay toggles but not the record place and
// playback ones.
constexpr Link kInsertPanelLinks[] = {{el::kDelayModes[0], el::kDelayModeCaptions[0]},
                                      {el::kDelayModes[1], el::kDelayModeCaptions[1]},
                                      {el::kDelayModes[2], el::kDelayModeCaptions[2]}};

// The repeated mouse button's menu: left, right, middle.
constexpr std::array<int, 3> kMouseButtons = {::text::LeftClick, ::text::RightClick,
                                              ::text::MiddleClick};

// The event popup's items: object name, text id and command.
enum class EventCommand { RecordBefore, RecordAfter, DelayBefore, DelayAfter, EditDelay, Remove };
struct EventMenuItem {
    // Becomes the action's object name, by which setUpMenus finds the entry again to set its text,
    // so names must differ within the table.
    const char* name;
    int text;
    // Stored as an int in the action's data when the menu is built.
    EventCommand command;
};
// The rows stand in menu order. The DelayAfter row also marks where makeMenus adds the mouse-event
// submenu, right after it and before EditDelay.
constexpr EventMenuItem kEventMenu[] = {
    {"StartRecordBefore", ::text::RecordBefore, EventCommand::RecordBefore},
    {"StartRecordAfter", ::text::RecordAfter, EventCommand::RecordAfter},
    {"InsertDelay", ::text::InsertDelayBefore, EventCommand::DelayBefore},
    {"InsertDelay1", ::text::InsertDelayAfter, EventCommand::DelayAfter},
    {"EditDelay", ::text::EditDelay, EventCommand::EditDelay},
    {"Delete", ::text::DeleteEvent, EventCommand::Remove}};
// The insert panel's modes: object name and text id.
struct InsertMenuItem {
    const char* name;
    int text;
};
// The index is the insert mode: makeMenus stores it in the action's data and setUpMenus uses it to
// find the text. Moving a row therefore changes what its number means.
constexpr std::array<InsertMenuItem, 4> kInsertMenu = {
    {{"InsertRecordBefore", ::text::RecordBefore},
     {"InsertRecordAfter", ::text::RecordAfter},
     {"InsertDelayBefore", ::text::InsertDelayBefore},
     {"InsertDelayAfter", ::text::InsertDelayAfter}}};
// The hidden mouse-event submenu: buttons and actions.
constexpr std::array<int, 5> kMouseButtonTexts = {::text::MouseLeft, ::text::MouseRight,
                                                  ::text::MouseMiddle, ::text::MouseForward,
                                                  ::text::MouseBackward};
constexpr std::array<int, 3> kMouseActionTexts = {::text::MouseDown, ::text::MouseUp,
                                                  ::text::MouseClick};

}  // namespace ui::macrowin
