// The macro window's element names, its uses and the texts it puts on its skins, as data.
#pragma once

#include <array>
#include <string_view>

#include "lang/TextIds.h"

namespace ui::macrowin {

enum Mode : int { kCombination = 0, kMouseRepeat = 1, kKeyRepeat = 2, kManager = 3, kSelect = 4 };

struct ModeInfo {
    const char* skinFile;
    int titleText;
};
constexpr std::array<ModeInfo, 5> kModes = {{{"skin_shortcut.ini", 19},
                                             {"skin_fire_button.ini", 18},
                                             {"skin_fire_keyboard.ini", 17},
                                             {"skin_macro_manager.ini", 54},
                                             {"skin_select_macro.ini", 55}}};

constexpr const char* kInsertSkin = "skin_macro_insert.ini";
constexpr const char* kInsertDelaySkin = "skin_macro_insert_delay.ini";
constexpr const char* kRepeatEditPicture = "Macro_RepeatEdit.bmp";
constexpr const char* kDelayEditPicture = "Macro_DelayEdit.bmp";

namespace el {
constexpr const char* kTitle = "Caption Title";
constexpr const char* kOk = "Ok";
constexpr const char* kCancel = "Cancel";
constexpr const char* kExit = "Exit";
constexpr const char* kNone = "None";
constexpr std::array<const char*, 4> kModifiers = {"Ctrl", "Shift", "Alt", "Win+"};
constexpr const char* kSingleKey = "Single Key";
constexpr const char* kButton = "btn";
constexpr const char* kSpeed = "speed";
constexpr const char* kTimes = "times";
constexpr const char* kMacroSelect = "Macro Select";   // mode 4
constexpr const char* kMacroSelect3 = "Macro_Select";  // mode 3
constexpr std::array<const char*, 3> kRepeatModes4 = {"Repeat Times", "Repeat Always",
                                                      "Repeat Break"};
constexpr std::array<const char*, 3> kRepeatModes3 = {
    "BUTTON_LoopTimes", "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release"};
constexpr const char* kNew = "BUTTON_New";
constexpr const char* kDelete = "BUTTON_Delete";
constexpr const char* kCopy = "BUTTON_Copy";
constexpr const char* kExport = "BUTTON_ExportMacro";
constexpr const char* kImport = "BUTTON_ImportMacro";
constexpr const char* kStartRecord = "BUTTON_Start_Record";
constexpr const char* kRecordStart = "BUTTON_Record_Start";
constexpr const char* kRecordStop = "BUTTON_Record_Stop";
constexpr const char* kDelayOnOff = "BUTTON_Delay_ON_OFF";
constexpr std::array<const char*, 3> kDelayModes = {"BUTTON_Delay_ON", "BUTTON_Delay_OFF",
                                                    "BUTTON_Delay_ON_FIXED"};
constexpr const char* kRecordAfter = "Record After";
constexpr const char* kRecordBefore = "Record Before";
constexpr const char* kEditTimes = "Edit_Times";
constexpr const char* kEditFixedDelay = "Edit_Fixed_Delay";
constexpr const char* kEditMacroName = "Edit_Macro_Name";
constexpr const char* kMacroList = "BUTTON_List_MacroName";
constexpr const char* kMacroListItemHeight = "BUTTON_List_MacroName ItemHeight";
constexpr const char* kEventList = "BUTTON_List_key_sequence_ex";
constexpr std::array<const char*, 4> kColumns = {
    "BUTTON_List_key_sequence_ex_No", "BUTTON_List_key_sequence_ex_Device",
    "BUTTON_List_key_sequence_ex_Action", "BUTTON_List_key_sequence_ex_Key"};
constexpr std::array<int, 4> kColumnTexts = {188, 189, 190, 191};
constexpr const char* kInsertDelay = "Insert_Delay";
constexpr const char* kItemDelete = "Macro_Item_Delete";
constexpr const char* kItemDeleteAll = "Macro_Item_Delete_All";
constexpr const char* kItemUp = "Macro_Item_Up";
constexpr const char* kItemDown = "Macro_Item_Down";
constexpr const char* kItemInsert = "Macro_Item_Insert";
constexpr const char* kInsertOptionPage = "Page Insert Option";
constexpr const char* kInsertOptionCaption = "Caption Insert Option";
// The insert panel.
constexpr const char* kInsertModeSelect = "Insert Mode Select";
constexpr const char* kInsertDelayPage = "Page Insert Delay";
}  // namespace el

// A caption and its text id.
struct Caption {
    const char* element;
    int text;
};

constexpr Caption kCombinationCaptions[] = {{"Caption Single Key", 177}};
constexpr Caption kRepeatCaptions[] = {{"Button Caption", 171},
                                       {"Speed Caption", 172},
                                       {"Times Caption", 173},
                                       {"Speed Hint Caption", 174},
                                       {"Times Hint Caption", 175}};
constexpr Caption kSelectCaptions[] = {{"Caption Macro Select", 193},
                                       {"Repeat Times", 163},
                                       {"Repeat Always", 164},
                                       {"Repeat Break", 165}};
constexpr Caption kManagerCaptions[] = {{"Caption Macro Select", 185},
                                        {"Caption Macro Name", 158},
                                        {"Caption Macro Data", 159},
                                        {"Caption Insert Option", 184},
                                        {"Caption Delay Time", 186},
                                        {"Caption Record Mode", 187},
                                        {"Caption Delay On", 160},
                                        {"Caption Delay Off", 161},
                                        {"Caption Delay Fixed", 162},
                                        {"Caption Record After", 143},
                                        {"Caption Record Before", 142},
                                        {"Caption Edit Times", 163},
                                        {"Caption BUTTON_LoopTimes_Until_Press", 164},
                                        {"Caption BUTTON_LoopTimes_Until_Release", 165}};
constexpr Caption kInsertPanelCaptions[] = {{"Caption Delay On", 160},
                                            {"Caption Delay Off", 161},
                                            {"Caption Delay Fixed", 162},
                                            {"Cancel", 82},
                                            {"Ok", 83}};
constexpr Caption kInsertDelayCaptions[] = {{"Caption Delay Fixed", 144}};

// Toggle buttons and the labels linked to them.
struct Link {
    const char* button;
    const char* label;
};
constexpr Link kManagerLinks[] = {
    {"BUTTON_Delay_ON", "Caption Delay On"},
    {"BUTTON_Delay_OFF", "Caption Delay Off"},
    {"BUTTON_Delay_ON_FIXED", "Caption Delay Fixed"},
    {"Record After", "Caption Record After"},
    {"Record Before", "Caption Record Before"},
    {"BUTTON_LoopTimes", "Caption Edit Times"},
    {"BUTTON_LoopTimes_Until_Press", "Caption BUTTON_LoopTimes_Until_Press"},
    {"BUTTON_LoopTimes_Until_Release", "Caption BUTTON_LoopTimes_Until_Release"}};
// The glyph-only tools of the manager and the text of their hints.
struct ToolHint {
    const char* element;
    int text;
};
constexpr ToolHint kManagerToolHints[] = {
    {"BUTTON_New", ::text::New},
    {"BUTTON_Delete", ::text::Delete},
    {"BUTTON_Copy", ::text::Copy},
    {"BUTTON_ImportMacro", ::text::Import},
    {"BUTTON_ExportMacro", ::text::Export},
    {"Macro_Item_Insert", ::text::Insert},
    {"Insert_Delay", ::text::InsertDelayBefore},
    {"Macro_Item_Delete", ::text::DeleteEvent},
    {"Macro_Item_Delete_All", ::text::DeleteAll},
};

constexpr Link kInsertPanelLinks[] = {{"BUTTON_Delay_ON", "Caption Delay On"},
                                      {"BUTTON_Delay_OFF", "Caption Delay Off"},
                                      {"BUTTON_Delay_ON_FIXED", "Caption Delay Fixed"}};

// Text ids.
namespace text {
constexpr int kLeftClick = 102;  // 103 right, 104 middle
constexpr int kOk = 80;
constexpr int kCancel = 82;
constexpr int kSave = 83;
constexpr int kNone = 181;
constexpr int kNeedMacro = 140;
constexpr int kDeleteMacro = 141;
constexpr int kDeleteContent = 180;
constexpr int kInsert = 183;
constexpr int kPlayback = 184;
constexpr int kStart = 194;
constexpr int kStop = 195;
// The insert modes: record before, record after, delay before, delay after.
constexpr std::array<int, 4> kInsertModes = {142, 143, 196, 197};
}  // namespace text

// The event popup's items: object name, text id and command.
enum class EventCommand { RecordBefore, RecordAfter, DelayBefore, DelayAfter, EditDelay, Remove };
struct EventMenuItem {
    const char* name;
    int text;
    EventCommand command;
};
constexpr EventMenuItem kEventMenu[] = {{"StartRecordBefore", 142, EventCommand::RecordBefore},
                                        {"StartRecordAfter", 143, EventCommand::RecordAfter},
                                        {"InsertDelay", 196, EventCommand::DelayBefore},
                                        {"InsertDelay1", 197, EventCommand::DelayAfter},
                                        {"EditDelay", 146, EventCommand::EditDelay},
                                        {"Delete", 147, EventCommand::Remove}};
// The hidden mouse-event submenu: buttons and actions.
constexpr std::array<int, 5> kMouseButtonTexts = {148, 149, 150, 151, 152};
constexpr std::array<int, 3> kMouseActionTexts = {153, 154, 155};
constexpr int kInsertMouseEventText = 145;

}  // namespace ui::macrowin
