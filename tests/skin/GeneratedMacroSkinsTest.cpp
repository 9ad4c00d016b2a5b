// The generated macro window faces and the panels laid over the macro manager, loaded the way
// the program loads them.
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "SkinTestFixture.h"
#include "skin/Skin.h"
#include "util/Files.h"

namespace {

using skin::SkinRect;

bool Overlap(const SkinRect& a, const SkinRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const SkinRect& inner, const SkinRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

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

class GeneratedMacroSkins : public skintest::SkinTest {
protected:
    skin::TSkin& Skin(const char* ini) {
        auto& loaded = skins_[ini];
        if (!loaded)
            loaded = skin::TSkin::CreateSkin(context_, util::GetProgramFolder() + "skins/", ini,
                                             nullptr, nullptr, 0, 0, 0, 0);
        EXPECT_NE(loaded, nullptr) << ini;
        if (!loaded) throw std::runtime_error(std::string(ini) + " does not load");
        return *loaded;
    }
    SkinRect RectOf(const char* ini, const char* name) {
        const skin::TSkinButton* b = Skin(ini).FindButton(name);
        EXPECT_NE(b, nullptr) << ini << ": " << name;
        return b != nullptr ? b->Rect : SkinRect{};
    }
    std::map<std::string, std::unique_ptr<skin::TSkin>> skins_;
};

// Each window has exactly the elements the program looks up, and none lies on another but for
// the controls an area holds. Those come after their area: a redraw of the whole window goes
// in element order, so they are painted over the area's face.
TEST_F(GeneratedMacroSkins, WindowsHaveTheirElementsWithoutOverlaps) {
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.ini);
        skin::TSkin& s = Skin(w.ini);
        for (const std::string& name : w.names) EXPECT_NE(s.FindButton(name), nullptr) << name;
        EXPECT_EQ(s.Buttons.size(), w.names.size());
        for (size_t i = 0; i < s.Buttons.size(); ++i)
            for (size_t j = i + 1; j < s.Buttons.size(); ++j) {
                const auto& first = *s.Buttons[i];
                const auto& later = *s.Buttons[j];
                if (!Overlap(first.Rect, later.Rect) || Holds(first, later)) continue;
                if (Holds(later, first)) {
                    ADD_FAILURE() << first.Name << " comes before " << later.Name
                                  << ", which holds it";
                } else {
                    ADD_FAILURE() << first.Name << " and " << later.Name << " overlap";
                }
            }
    }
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

// The texts of one language file; line n holds text id n - 1.
QStringList LanguageTexts(const char* language) {
    QFile file(QString(M412_LANG_DIR) + "/" + language + ".txt");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

// Every caption the macro windows get fits its element in English, Simplified and Traditional
// Chinese, at the size the program gives it: one line within the width (left captions are
// indented 4 px, edits keep 4 px of frame and margin each side) or, wrapping, within the
// height.
TEST_F(GeneratedMacroSkins, CaptionsFitInEveryLanguage) {
    enum Fit { kLeft, kCentre, kWrap, kEdit };
    const struct {
        const char* ini;
        const char* name;
        int firstId;
        int lastId;           // a range of texts, as the mouse buttons
        const char* literal;  // instead of texts: what an edit must show
        int points;
        bool bold;
        Fit fit;
    } kCaptions[] = {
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
    for (const char* language : {"en", "zh-CN", "zh-TW"}) {
        const QStringList texts = LanguageTexts(language);
        ASSERT_GT(texts.size(), 197) << language;
        for (const auto& c : kCaptions) {
            const skin::TSkinButton* b = Skin(c.ini).FindButton(c.name);
            ASSERT_NE(b, nullptr) << c.ini << ": " << c.name;
            QFont font;
            font.setPixelSize((c.points * 96 + 36) / 72);
            font.setBold(c.bold);
            const QFontMetrics metrics(font);
            const SkinRect box = b->CaptionRect;
            const int room = box.width() - (c.fit == kEdit ? 8 : c.fit == kCentre ? 0 : 4);
            EXPECT_GE(box.height(), 18) << c.name;
            for (int id = c.firstId; id <= c.lastId; ++id) {
                const QString text =
                    c.literal != nullptr ? QString(c.literal) : texts[id].trimmed();
                if (c.fit == kWrap) {
                    const QRect laid =
                        metrics.boundingRect(QRect(0, 0, room, INT_MAX), Qt::TextWordWrap, text);
                    EXPECT_LE(laid.width(), room) << language << ": " << c.name;
                    EXPECT_LE(laid.height(), box.height())
                        << language << ": " << c.name << " cuts \"" << text.toStdString() << '"';
                } else {
                    EXPECT_LE(metrics.horizontalAdvance(text), room)
                        << language << ": " << c.name << " cuts \"" << text.toStdString() << '"';
                    EXPECT_LE(metrics.height(), box.height()) << language << ": " << c.name;
                }
            }
        }
    }
}

}  // namespace
