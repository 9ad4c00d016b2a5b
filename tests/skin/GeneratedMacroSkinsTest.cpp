// The generated macro window faces and the panels laid over the macro manager, loaded the way
// the program loads them.
#include <QImage>
#include <string>
#include <vector>

#include "GeneratedSkins.h"
#include "skin/Skin.h"
#include "util/Files.h"

namespace {

using generated::Caption;
using generated::Inside;
using generated::Overlap;
using skin::SkinRect;

constexpr const char* kShortcut = "skin_shortcut.ini";
constexpr const char* kFireButton = "skin_fire_button.ini";
constexpr const char* kFireKeyboard = "skin_fire_keyboard.ini";
constexpr const char* kSelectMacro = "skin_select_macro.ini";
constexpr const char* kManager = "skin_macro_manager.ini";
constexpr const char* kInsert = "skin_macro_insert.ini";
constexpr const char* kInsertDelay = "skin_macro_insert_delay.ini";

struct Window {
    const char* ini;
    std::vector<std::string> names;
};

std::vector<Window> Windows() {
    const std::vector<std::string> dialog = {"Caption Title", "Exit", "Ok", "Cancel"};
    const std::vector<std::string> fire = {
        "Button Caption",     "btn",           "Speed Caption", "speed",
        "Speed Hint Caption", "Times Caption", "times",         "Times Hint Caption"};
    std::vector<Window> windows = {
        {kShortcut,
         {"None", "Ctrl", "Shift", "Alt", "Win+", "+", "Single Key", "Caption Single Key"}},
        {kFireButton, fire},
        {kFireKeyboard, fire},
        {kSelectMacro,
         {"Caption Macro Select", "Macro Select", "Repeat Times", "Repeat Always", "Repeat Break",
          "Edit_Times"}},
        {kManager,
         {"Caption Macro Select",
          "Macro_Select",
          "Caption Macro Name",
          "Edit_Macro_Name",
          "BUTTON_List_MacroName",
          "BUTTON_List_MacroName ItemHeight",
          "BUTTON_New",
          "BUTTON_Delete",
          "BUTTON_Copy",
          "BUTTON_ImportMacro",
          "BUTTON_ExportMacro",
          "Caption Macro Data",
          "BUTTON_List_key_sequence_ex",
          "BUTTON_List_key_sequence_ex_No",
          "BUTTON_List_key_sequence_ex_Device",
          "BUTTON_List_key_sequence_ex_Action",
          "BUTTON_List_key_sequence_ex_Key",
          "Insert_Delay",
          "Macro_Item_Delete",
          "Macro_Item_Delete_All",
          "Macro_Item_Up",
          "Macro_Item_Down",
          "Macro_Item_Insert",
          "Caption Record Mode",
          "BUTTON_Start_Record",
          "Caption Delay Time",
          "BUTTON_Delay_ON",
          "BUTTON_Delay_OFF",
          "BUTTON_Delay_ON_FIXED",
          "Caption Delay On",
          "Caption Delay Off",
          "Caption Delay Fixed",
          "Edit_Fixed_Delay",
          "Caption Edit Delay",
          "Record Before",
          "Record After",
          "Caption Record Before",
          "Caption Record After",
          "Caption Insert Option",
          "Page Insert Option",
          "BUTTON_LoopTimes",
          "BUTTON_LoopTimes_Until_Press",
          "BUTTON_LoopTimes_Until_Release",
          "Caption Edit Times",
          "Caption BUTTON_LoopTimes_Until_Press",
          "Caption BUTTON_LoopTimes_Until_Release",
          "Edit_Times"}},
        {kInsert,
         {"Insert Mode Select", "BUTTON_Start_Record", "BUTTON_Delay_ON", "BUTTON_Delay_OFF",
          "BUTTON_Delay_ON_FIXED", "Caption Delay On", "Caption Delay Off", "Caption Delay Fixed",
          "Edit_Fixed_Delay", "Page Insert Delay", "Ok", "Cancel"}},
        {kInsertDelay, {"Caption Delay Fixed", "Edit_Fixed_Delay", "Caption Edit Delay"}},
    };
    // The five dialogs have a title bar, a close cross, OK and Cancel; the panels do not.
    for (size_t i = 0; i < 5; ++i)
        windows[i].names.insert(windows[i].names.end(), dialog.begin(), dialog.end());
    return windows;
}

// Areas that hold other elements: the playback options in the manager, the record options in
// the insert panel.
bool Holds(const skin::TSkinButton& area, const skin::TSkinButton& other) {
    return (area.Name == "Page Insert Option" || area.Name == "Page Insert Delay") &&
           Inside(other.Rect, area.Rect);
}

class GeneratedMacroSkins : public generated::GeneratedSkinTest {};

// Each window has exactly the elements the program looks up, and none lies on another but for
// the controls an area holds.
TEST_F(GeneratedMacroSkins, WindowsHaveTheirElementsWithoutOverlaps) {
    for (const Window& w : Windows()) ExpectElementsWithoutOverlaps(w.ini, w.names, Holds);
}

// The insert panel covers the manager's playback area exactly, the delay panel the insert
// panel's record options; what those panels hide lies under them, what stays in view does not.
TEST_F(GeneratedMacroSkins, PanelsFitTheAreasTheyCover) {
    const SkinRect playback = RectOf(kManager, "Page Insert Option");
    EXPECT_EQ(Skin(kInsert).width(), playback.width());
    EXPECT_EQ(Skin(kInsert).height(), playback.height());
    const SkinRect delay = RectOf(kInsert, "Page Insert Delay");
    EXPECT_EQ(Skin(kInsertDelay).width(), delay.width());
    EXPECT_EQ(Skin(kInsertDelay).height(), delay.height());

    for (const char* name :
         {"BUTTON_LoopTimes", "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release",
          "Caption Edit Times", "Caption BUTTON_LoopTimes_Until_Press",
          "Caption BUTTON_LoopTimes_Until_Release", "Edit_Times"})
        EXPECT_TRUE(Inside(RectOf(kManager, name), playback)) << name;
    for (const char* name :
         {"BUTTON_Start_Record", "BUTTON_Delay_ON", "BUTTON_Delay_OFF", "BUTTON_Delay_ON_FIXED",
          "Caption Delay On", "Caption Delay Off", "Caption Delay Fixed", "Edit_Fixed_Delay"})
        EXPECT_TRUE(Inside(RectOf(kInsert, name), delay)) << name;
    for (const char* name : {"Insert Mode Select", "Ok", "Cancel"})
        EXPECT_FALSE(Overlap(RectOf(kInsert, name), delay)) << name;
}

// The event list's column headers sit on its top edge and split its width without gaps, and
// the key column leaves room for the list's scroll bar.
TEST_F(GeneratedMacroSkins, EventColumnsSpanTheEventList) {
    const SkinRect list = RectOf(kManager, "BUTTON_List_key_sequence_ex");
    int left = list.left;
    SkinRect column;
    for (const char* name :
         {"BUTTON_List_key_sequence_ex_No", "BUTTON_List_key_sequence_ex_Device",
          "BUTTON_List_key_sequence_ex_Action", "BUTTON_List_key_sequence_ex_Key"}) {
        column = RectOf(kManager, name);
        EXPECT_EQ(column.left, left) << name;
        EXPECT_EQ(column.bottom, list.top) << name;
        left = column.right;
    }
    EXPECT_EQ(column.right, list.right);
    EXPECT_GE(column.width(), 14 + 60);
}

// The program pastes the edit pictures over every state picture of the repeat count and delay
// edits: each must be of its edit's size and show exactly the well already there, whose
// colour the program gives its edit.
TEST_F(GeneratedMacroSkins, EditPicturesMatchTheWellsTheyCover) {
    const struct {
        const char* picture;
        const char* edit;
        std::vector<const char*> inis;
    } kPictures[] = {
        {"Macro_RepeatEdit.bmp", "Edit_Times", {kSelectMacro, kManager}},
        {"Macro_DelayEdit.bmp", "Edit_Fixed_Delay", {kManager, kInsert, kInsertDelay}},
    };
    for (const auto& pic : kPictures) {
        const QImage picture =
            QImage(QString::fromStdString(util::GetProgramFolder() + "skins/") + pic.picture)
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull()) << pic.picture;
        for (const char* ini : pic.inis) {
            SCOPED_TRACE(std::string(ini) + ": " + pic.edit);
            skin::TSkin& s = Skin(ini);
            const skin::TSkinButton* edit = s.FindButton(pic.edit);
            ASSERT_NE(edit, nullptr);
            const SkinRect r = edit->Rect;
            ASSERT_EQ(r.width(), picture.width());
            ASSERT_EQ(r.height(), picture.height());
            for (const QImage* state :
                 {&s.NormalImage, &s.OverImage, &s.DownImage, &s.DisableImage}) {
                const QImage under = state->copy(r.left, r.top, r.width(), r.height())
                                         .convertToFormat(QImage::Format_RGB32);
                EXPECT_TRUE(under == picture) << "the picture differs from the well";
            }
            const QRgb centre = picture.pixel(r.width() / 2, r.height() / 2);
            EXPECT_EQ(edit->BackColor,
                      skin::TColor(qRed(centre) | qGreen(centre) << 8 | qBlue(centre) << 16));
            EXPECT_LT(qGray(centre), 0x20) << "the well is dark";
        }
    }
}

// Every caption the macro windows get fits its element in English, Simplified and Traditional
// Chinese.
TEST_F(GeneratedMacroSkins, CaptionsFitInEveryLanguage) {
    using enum generated::Fit;
    static constexpr Caption kCaptions[] = {
        {kShortcut, "None", 181, 181, nullptr, 10, true, kCentre},
        {kShortcut, "Caption Single Key", 177, 177, nullptr, 10, true, kLeft},
        {kShortcut, "Single Key", 0, 0, "Scroll Lock", 10, true, kEdit},
        {kFireButton, "Button Caption", 171, 171, nullptr, 10, true, kLeft},
        {kFireButton, "btn", 102, 104, nullptr, 10, true, kLeft},
        {kFireButton, "Speed Caption", 172, 172, nullptr, 10, true, kLeft},
        {kFireButton, "Times Caption", 173, 173, nullptr, 10, true, kLeft},
        {kFireButton, "Speed Hint Caption", 174, 174, nullptr, 9, false, kWrap},
        {kFireButton, "Times Hint Caption", 175, 175, nullptr, 9, false, kWrap},
        {kFireButton, "speed", 0, 0, "255", 10, true, kEdit},
        {kFireKeyboard, "Speed Hint Caption", 174, 174, nullptr, 9, false, kWrap},
        {kFireKeyboard, "Times Hint Caption", 175, 175, nullptr, 9, false, kWrap},
        {kFireKeyboard, "btn", 0, 0, "Scroll Lock", 10, true, kEdit},
        {kSelectMacro, "Caption Macro Select", 193, 193, nullptr, 12, true, kWrap},
        {kSelectMacro, "Repeat Times", 163, 163, nullptr, 10, true, kLeft},
        {kSelectMacro, "Repeat Always", 164, 164, nullptr, 10, true, kLeft},
        {kSelectMacro, "Repeat Break", 165, 165, nullptr, 10, true, kLeft},
        {kSelectMacro, "Edit_Times", 0, 0, "65535", 10, true, kEdit},
        {kManager, "Caption Macro Select", 185, 185, nullptr, 12, true, kLeft},
        {kManager, "Caption Macro Name", 158, 158, nullptr, 12, true, kLeft},
        {kManager, "Edit_Macro_Name", 0, 0, "NNNNNNNNNNNNNNN", 10, true, kEdit},
        {kManager, "Caption Macro Data", 159, 159, nullptr, 12, true, kLeft},
        {kManager, "BUTTON_List_key_sequence_ex_No", 188, 188, nullptr, 10, true, kCentre},
        {kManager, "BUTTON_List_key_sequence_ex_Device", 189, 189, nullptr, 10, true, kCentre},
        {kManager, "BUTTON_List_key_sequence_ex_Action", 190, 190, nullptr, 10, true, kCentre},
        {kManager, "BUTTON_List_key_sequence_ex_Key", 191, 191, nullptr, 10, true, kCentre},
        {kManager, "Caption Record Mode", 187, 187, nullptr, 12, true, kLeft},
        {kManager, "BUTTON_Start_Record", 194, 195, nullptr, 14, true, kCentre},
        {kManager, "Caption Record Before", 142, 142, nullptr, 10, true, kLeft},
        {kManager, "Caption Record After", 143, 143, nullptr, 10, true, kLeft},
        {kManager, "Caption Delay Time", 186, 186, nullptr, 12, true, kLeft},
        {kManager, "Caption Delay On", 160, 160, nullptr, 10, true, kLeft},
        {kManager, "Caption Delay Off", 161, 161, nullptr, 10, true, kLeft},
        {kManager, "Caption Delay Fixed", 162, 162, nullptr, 10, true, kLeft},
        {kManager, "Caption Edit Delay", 0, 0, "ms", 10, true, kLeft},
        {kManager, "Edit_Fixed_Delay", 0, 0, "65535", 10, true, kEdit},
        {kManager, "Caption Insert Option", 183, 184, nullptr, 12, true, kLeft},
        {kManager, "Caption Edit Times", 163, 163, nullptr, 10, true, kLeft},
        {kManager, "Caption BUTTON_LoopTimes_Until_Press", 164, 164, nullptr, 10, true, kLeft},
        {kManager, "Caption BUTTON_LoopTimes_Until_Release", 165, 165, nullptr, 10, true, kLeft},
        {kManager, "Ok", 83, 83, nullptr, 10, true, kCentre},
        {kManager, "Cancel", 82, 82, nullptr, 10, true, kCentre},
        {kInsert, "Insert Mode Select", 196, 197, nullptr, 10, true, kLeft},
        {kInsert, "BUTTON_Start_Record", 194, 195, nullptr, 12, true, kCentre},
        {kInsert, "Caption Delay On", 160, 160, nullptr, 10, true, kLeft},
        {kInsert, "Caption Delay Off", 161, 161, nullptr, 10, true, kLeft},
        {kInsert, "Caption Delay Fixed", 162, 162, nullptr, 10, true, kLeft},
        {kInsert, "Ok", 83, 83, nullptr, 10, true, kCentre},
        {kInsert, "Cancel", 82, 82, nullptr, 10, true, kCentre},
        {kInsertDelay, "Caption Delay Fixed", 144, 144, nullptr, 10, true, kLeft},
        {kInsertDelay, "Caption Edit Delay", 0, 0, "ms", 10, true, kLeft},
    };
    ExpectCaptionsFit(kCaptions);
}

}  // namespace
