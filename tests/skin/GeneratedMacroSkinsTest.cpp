// The generated macro window faces and the panels laid over the macro manager, loaded the way
// the program loads them.
#include <QImage>
#include <string>
#include <vector>

#include "GeneratedSkins.h"
#include "lang/TextIds.h"
#include "skin/Skin.h"
#include "ui/macro/MacroElements.h"
#include "util/Files.h"

namespace {

using generated::Caption;
using generated::Inside;
using generated::Overlap;
using skin::SkinRect;

namespace el = ui::macrowin::el;
// Checks the macro windows' skins against what the program expects of them: which elements they
// have, how the panels fit over the manager, and whether pictures and captions fit. The file names
// come from the program's own constants, so the tests follow when a window is given another skin.
// Windows() lists the elements wanted in each file, and the fixture's base loads the skins, finds
// rectangles by name and does the overlap and caption checks. The remaining tests compare
// rectangles and pixels, often between two skins.
constexpr const char* kShortcut = ui::macrowin::SkinOf(macro::EditorUse::Combination).skinFile;
constexpr const char* kFireButton = ui::macrowin::SkinOf(macro::EditorUse::MouseRepeat).skinFile;
constexpr const char* kFireKeyboard = ui::macrowin::SkinOf(macro::EditorUse::KeyRepeat).skinFile;
constexpr const char* kManager = ui::macrowin::SkinOf(macro::EditorUse::Manager).skinFile;
constexpr const char* kSelectMacro = ui::macrowin::SkinOf(macro::EditorUse::Select).skinFile;
// The two panels are not editor windows of their own, so their files have separate constants and
// are not found through SkinOf.
constexpr const char* kInsert = ui::macrowin::kInsertSkin;
constexpr const char* kInsertDelay = ui::macrowin::kInsertDelaySkin;

// One skin file and the names of the elements it must have.
struct Window {
    const char* ini;
    std::vector<std::string> names;
};

// Builds the expected elements for all seven skins. An element added to a window in the program
// has to be added here as well, since the check is for exactly these names.
std::vector<Window> Windows() {
    // Shared by the dialogs and appended to their lists at the end.
    const std::vector<std::string> dialog = {el::kTitle, el::kExit, el::kOk, el::kCancel};
    // The two fire windows, for a mouse button and for a key, use the same eight elements and so
    // share one list.
    const std::vector<std::string> fire = {el::kButtonCaption, el::kButton,    el::kSpeedCaption,
                                           el::kSpeed,         el::kSpeedHint, el::kTimesCaption,
                                           el::kTimes,         el::kTimesHint};
    // The order matters: the loop at the end adds the title bar, cross, OK and Cancel to the first
    // five entries by position. The dialogs must therefore come before the panels, and a sixth
    // dialog needs a higher loop limit. The insert panel lists its own OK and Cancel because the
    // loop does not reach it.
    std::vector<Window> windows = {
        {kShortcut,
         {el::kNone, el::kModifiers[0], el::kModifiers[1], el::kModifiers[2], el::kModifiers[3],
          el::kPlus, el::kSingleKey, el::kSingleKeyCaption}},
        {kFireButton, fire},
        {kFireKeyboard, fire},
        {kSelectMacro,
         {el::kMacroSelectCaption, el::kMacroSelect, el::kRepeatModes4[0], el::kRepeatModes4[1],
          el::kRepeatModes4[2], el::kEditTimes}},
        {kManager,
         {el::kMacroSelectCaption,
          el::kMacroSelect3,
          el::kMacroNameCaption,
          el::kEditMacroName,
          el::kMacroList,
          el::kMacroListItemHeight,
          el::kNew,
          el::kDelete,
          el::kCopy,
          el::kImport,
          el::kExport,
          el::kMacroDataCaption,
          el::kEventList,
          el::kColumns[0],
          el::kColumns[1],
          el::kColumns[2],
          el::kColumns[3],
          el::kInsertDelay,
          el::kItemDelete,
          el::kItemDeleteAll,
          el::kItemUp,
          el::kItemDown,
          el::kItemInsert,
          el::kRecordModeCaption,
          el::kStartRecord,
          el::kDelayTimeCaption,
          el::kDelayModes[0],
          el::kDelayModes[1],
          el::kDelayModes[2],
          el::kDelayModeCaptions[0],
          el::kDelayModeCaptions[1],
          el::kDelayModeCaptions[2],
          el::kEditFixedDelay,
          el::kEditDelayUnit,
          el::kRecordBefore,
          el::kRecordAfter,
          el::kRecordBeforeCaption,
          el::kRecordAfterCaption,
          el::kInsertOptionCaption,
          el::kInsertOptionPage,
          el::kRepeatModes3[0],
          el::kRepeatModes3[1],
          el::kRepeatModes3[2],
          el::kRepeatModeCaptions3[0],
          el::kRepeatModeCaptions3[1],
          el::kRepeatModeCaptions3[2],
          el::kEditTimes}},
        {kInsert,
         {el::kInsertModeSelect, el::kStartRecord, el::kDelayModes[0], el::kDelayModes[1],
          el::kDelayModes[2], el::kDelayModeCaptions[0], el::kDelayModeCaptions[1],
          el::kDelayModeCaptions[2], el::kEditFixedDelay, el::kInsertDelayPage, el::kOk,
          el::kCancel}},
        {kInsertDelay, {el::kDelayModeCaptions[2], el::kEditFixedDelay, el::kEditDelayUnit}},
    };
    // The five dialogs have a title bar, a close cross, OK and Cancel; the panels do not.
    for (size_t i = 0; i < 5; ++i)
        windows[i].names.insert(windows[i].names.end(), dialog.begin(), dialog.end());
    return windows;
}

// Areas that hold other elements: the playback options in the manager, the record options in
// the insert panel.
bool Holds(const skin::TSkinButton& area, const skin::TSkinButton& other) {
    // The name alone is not enough: a control that sticks out of its area is not held by it and
    // still counts as an overlap. The order of the arguments matters too, as only the first can be
    // the area.
    return (area.Name == el::kInsertOptionPage || area.Name == el::kInsertDelayPage) &&
           Inside(other.Rect, area.Rect);
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class GeneratedMacroSkins : public generated::GeneratedSkinTest {};

// Each window has exactly the elements the program looks up, and none lies on another but for
// the controls an area holds.
TEST_F(GeneratedMacroSkins, WindowsHaveTheirElementsWithoutOverlaps) {
    // Holds excuses the controls lying in an area, which would otherwise be reported as
    // overlapping it.
    for (const Window& w : Windows()) ExpectElementsWithoutOverlaps(w.ini, w.names, Holds);
}

// The insert panel covers the manager's playback area exactly, the delay panel the insert
// panel's record options; what those panels hide lies under them, what stays in view does not.
TEST_F(GeneratedMacroSkins, PanelsFitTheAreasTheyCover) {
    // The place reserved in the manager for the insert panel. The panel is a skin of its own, so
    // its whole image size is compared with this rectangle.
    const SkinRect playback = RectOf(kManager, el::kInsertOptionPage);
    EXPECT_EQ(Skin(kInsert).width(), playback.width());
    EXPECT_EQ(Skin(kInsert).height(), playback.height());
    // The same one level down: the delay panel covers an area of the insert panel, not of the
    // manager.
    const SkinRect delay = RectOf(kInsert, el::kInsertDelayPage);
    EXPECT_EQ(Skin(kInsertDelay).width(), delay.width());
    EXPECT_EQ(Skin(kInsertDelay).height(), delay.height());

    // Everything the insert panel replaces must lie wholly inside the area, or part of a manager
    // control would show beside the panel.
    for (const char* name : {el::kRepeatModes3[0], el::kRepeatModes3[1], el::kRepeatModes3[2],
                             el::kRepeatModeCaptions3[0], el::kRepeatModeCaptions3[1],
                             el::kRepeatModeCaptions3[2], el::kEditTimes})
        EXPECT_TRUE(Inside(RectOf(kManager, name), playback)) << name;
    // Start, the delay choices and the fixed delay are the insert panel's controls that the delay
    // panel has to hide completely.
    for (const char* name :
         {el::kStartRecord, el::kDelayModes[0], el::kDelayModes[1], el::kDelayModes[2],
          el::kDelayModeCaptions[0], el::kDelayModeCaptions[1], el::kDelayModeCaptions[2],
          el::kEditFixedDelay})
        EXPECT_TRUE(Inside(RectOf(kInsert, name), delay)) << name;
    // These must stay usable while the delay panel is shown. The test is for any overlap, because
    // Inside would miss a control that is only partly covered.
    for (const char* name : {el::kInsertModeSelect, el::kOk, el::kCancel})
        EXPECT_FALSE(Overlap(RectOf(kInsert, name), delay)) << name;
}

// The event list's column headers sit on its top edge and split its width without gaps, and
// the key column leaves room for the list's scroll bar.
TEST_F(GeneratedMacroSkins, EventColumnsSpanTheEventList) {
    const SkinRect list = RectOf(kManager, el::kEventList);
    // Moves along the headers: each must start where the one before ended, and the first at the
    // list's left edge. A gap or an overlap between two headers fails at the second of them.
    int left = list.left;
    // Kept outside the loop so that it still holds the last column, the key column, for the checks
    // after it.
    SkinRect column;
    for (const char* name : {el::kColumns[0], el::kColumns[1], el::kColumns[2], el::kColumns[3]}) {
        column = RectOf(kManager, name);
        EXPECT_EQ(column.left, left) << name;
        // The headers end exactly where the list begins, so they stand above it and take none of
        // its height.
        EXPECT_EQ(column.bottom, list.top) << name;
        left = column.right;
    }
    // Together with the running left edge this shows that the four widths add up to the list's
    // width.
    EXPECT_EQ(column.right, list.right);
    EXPECT_GE(column.width(), 14 + 60);
}

// The program pastes the edit pictures over every state picture of the repeat count and delay
// edits: each must be of its edit's size and show exactly the well already there, whose
// colour the program gives its edit.
TEST_F(GeneratedMacroSkins, EditPicturesMatchTheWellsTheyCover) {
    // Each row names a picture, the edit it belongs to and every skin in which that edit is
    // checked. The delay edit appears in three skins, so one picture has to match all three wells.
    const struct {
        const char* picture;
        const char* edit;
        std::vector<const char*> inis;
    } kPictures[] = {
        {ui::macrowin::kRepeatEditPicture, el::kEditTimes, {kSelectMacro, kManager}},
        {ui::macrowin::kDelayEditPicture, el::kEditFixedDelay, {kManager, kInsert, kInsertDelay}},
    };
    for (const auto& pic : kPictures) {
        // Loaded straight from the skins folder and not through a skin. Both this picture and the
        // piece cut from the skin are converted to the same format, so that the comparison is
        // about colours and not about how the files store them.
        const QImage picture =
            QImage(QString::fromStdString(util::GetProgramFolder() + "skins/") + pic.picture)
                .convertToFormat(QImage::Format_RGB32);
        // A file that is missing or unreadable gives a null image, which has no size or pixels to
        // compare.
        ASSERT_FALSE(picture.isNull()) << pic.picture;
        for (const char* ini : pic.inis) {
            // Names the skin and the edit in every failure below, as the size checks do not say
            // which one they were looking at.
            SCOPED_TRACE(std::string(ini) + ": " + pic.edit);
            skin::TSkin& s = Skin(ini);
            const skin::TSkinButton* edit = s.FindButton(pic.edit);
            // Ends the test here, since the element is dereferenced on the next line.
            ASSERT_NE(edit, nullptr);
            const SkinRect r = edit->Rect;
            // The sizes are compared first, and a mismatch ends the test: the piece cut out below
            // takes its size from the edit, and the centre pixel read from the picture is worked
            // out from it too.
            ASSERT_EQ(r.width(), picture.width());
            ASSERT_EQ(r.height(), picture.height());
            for (const QImage* state :
                 {&s.normalImage(), &s.overImage(), &s.downImage(), &s.disableImage()}) {
                // Cut from the normal, over, down and disabled pictures in turn. A well drawn
                // differently in just one state would show a visible change when the edit picture
                // is pasted over it.
                const QImage under = state->copy(r.left, r.top, r.width(), r.height())
                                         .convertToFormat(QImage::Format_RGB32);
                EXPECT_TRUE(under == picture) << "the picture differs from the well";
            }
            // The centre pixel stands for the colour of the whole well.
            const QRgb centre = picture.pixel(r.width() / 2, r.height() / 2);
            // Skin colours keep red in the lowest byte and blue in the third, the reverse of QRgb,
            // so the colour is put together by hand. Red 0x10, green 0x14 and blue 0x18 give
            // 0x181410.
            EXPECT_EQ(edit->BackColor,
                      skin::TColor(qRed(centre) | qGreen(centre) << 8 | qBlue(centre) << 16));
            // Grey must be below 32 of 255. The colour 0x10, 0x14, 0x18 has a grey value of 19 and
            // passes.
            EXPECT_LT(qGray(centre), 0x20) << "the well is dark";
        }
    }
}

// Every caption the macro windows get fits its element in English, Simplified and Traditional
// Chinese.
TEST_F(GeneratedMacroSkins, CaptionsFitInEveryLanguage) {
    using enum generated::Fit;
    // Each row names a skin, an element and what is written in it. An element whose text changes
    // has two different text ids, such as Start and Stop; one with a fixed text repeats its id.
    // Rows with 0 for both ids give a literal instead, for contents that are not translated: key
    // names, units and numbers. Those literals are long cases, such as 65535, the largest 16-bit
    // number, so shorter values fit as well. A new caption is checked only once it has a row here.
    static constexpr Caption kCaptions[] = {
        {kShortcut, el::kNone, text::NoModifier, text::NoModifier, nullptr, 10, true, kCentre},
        {kShortcut, el::kSingleKeyCaption, text::SingleKey, text::SingleKey, nullptr, 10, true,
         kLeft},
        {kShortcut, el::kSingleKey, 0, 0, "Scroll Lock", 10, true, kEdit},
        {kFireButton, el::kButtonCaption, text::RepeatButtonCaption, text::RepeatButtonCaption,
         nullptr, 10, true, kLeft},
        {kFireButton, el::kButton, text::LeftClick, text::MiddleClick, nullptr, 10, true, kLeft},
        {kFireButton, el::kSpeedCaption, text::RepeatSpeedCaption, text::RepeatSpeedCaption,
         nullptr, 10, true, kLeft},
        {kFireButton, el::kTimesCaption, text::RepeatTimesCaption, text::RepeatTimesCaption,
         nullptr, 10, true, kLeft},
        {kFireButton, el::kSpeedHint, text::RepeatSpeedHint, text::RepeatSpeedHint, nullptr, 9,
         false, kWrap},
        {kFireButton, el::kTimesHint, text::RepeatTimesHint, text::RepeatTimesHint, nullptr, 9,
         false, kWrap},
        {kFireButton, el::kSpeed, 0, 0, "255", 10, true, kEdit},
        {kFireKeyboard, el::kSpeedHint, text::RepeatSpeedHint, text::RepeatSpeedHint, nullptr, 9,
         false, kWrap},
        {kFireKeyboard, el::kTimesHint, text::RepeatTimesHint, text::RepeatTimesHint, nullptr, 9,
         false, kWrap},
        {kFireKeyboard, el::kButton, 0, 0, "Scroll Lock", 10, true, kEdit},
        {kSelectMacro, el::kMacroSelectCaption, text::SelectMacroPrompt, text::SelectMacroPrompt,
         nullptr, 12, true, kWrap},
        {kSelectMacro, el::kRepeatModes4[0], text::RepeatTimes, text::RepeatTimes, nullptr, 10,
         true, kLeft},
        {kSelectMacro, el::kRepeatModes4[1], text::RepeatUntilPressed, text::RepeatUntilPressed,
         nullptr, 10, true, kLeft},
        {kSelectMacro, el::kRepeatModes4[2], text::RepeatUntilReleased, text::RepeatUntilReleased,
         nullptr, 10, true, kLeft},
        {kSelectMacro, el::kEditTimes, 0, 0, "65535", 10, true, kEdit},
        {kManager, el::kMacroSelectCaption, text::MacroSelect, text::MacroSelect, nullptr, 12, true,
         kLeft},
        {kManager, el::kMacroNameCaption, text::MacroName, text::MacroName, nullptr, 12, true,
         kLeft},
        {kManager, el::kEditMacroName, 0, 0, "NNNNNNNNNNNNNNN", 10, true, kEdit},
        {kManager, el::kMacroDataCaption, text::MacroData, text::MacroData, nullptr, 12, true,
         kLeft},
        {kManager, el::kColumns[0], text::ColumnNumber, text::ColumnNumber, nullptr, 10, true,
         kCentre},
        {kManager, el::kColumns[1], text::ColumnDevice, text::ColumnDevice, nullptr, 10, true,
         kCentre},
        {kManager, el::kColumns[2], text::ColumnAction, text::ColumnAction, nullptr, 10, true,
         kCentre},
        {kManager, el::kColumns[3], text::ColumnKey, text::ColumnKey, nullptr, 10, true, kCentre},
        {kManager, el::kRecordModeCaption, text::RecordMode, text::RecordMode, nullptr, 12, true,
         kLeft},
        {kManager, el::kStartRecord, text::Start, text::Stop, nullptr, 14, true, kCentre},
        {kManager, el::kRecordBeforeCaption, text::RecordBefore, text::RecordBefore, nullptr, 10,
         true, kLeft},
        {kManager, el::kRecordAfterCaption, text::RecordAfter, text::RecordAfter, nullptr, 10, true,
         kLeft},
        {kManager, el::kDelayTimeCaption, text::DelayTime, text::DelayTime, nullptr, 12, true,
         kLeft},
        {kManager, el::kDelayModeCaptions[0], text::DelayOn, text::DelayOn, nullptr, 10, true,
         kLeft},
        {kManager, el::kDelayModeCaptions[1], text::DelayOff, text::DelayOff, nullptr, 10, true,
         kLeft},
        {kManager, el::kDelayModeCaptions[2], text::DelayFixed, text::DelayFixed, nullptr, 10, true,
         kLeft},
        {kManager, el::kEditDelayUnit, 0, 0, "ms", 10, true, kLeft},
        {kManager, el::kEditFixedDelay, 0, 0, "65535", 10, true, kEdit},
        {kManager, el::kInsertOptionCaption, text::Insert, text::PlaybackOption, nullptr, 12, true,
         kLeft},
        {kManager, el::kRepeatModeCaptions3[0], text::RepeatTimes, text::RepeatTimes, nullptr, 10,
         true, kLeft},
        {kManager, el::kRepeatModeCaptions3[1], text::RepeatUntilPressed, text::RepeatUntilPressed,
         nullptr, 10, true, kLeft},
        {kManager, el::kRepeatModeCaptions3[2], text::RepeatUntilReleased,
         text::RepeatUntilReleased, nullptr, 10, true, kLeft},
        {kManager, el::kOk, text::Save, text::Save, nullptr, 10, true, kCentre},
        {kManager, el::kCancel, text::Cancel, text::Cancel, nullptr, 10, true, kCentre},
        {kInsert, el::kInsertModeSelect, text::InsertDelayBefore, text::InsertDelayAfter, nullptr,
         10, true, kLeft},
        {kInsert, el::kStartRecord, text::Start, text::Stop, nullptr, 12, true, kCentre},
        {kInsert, el::kDelayModeCaptions[0], text::DelayOn, text::DelayOn, nullptr, 10, true,
         kLeft},
        {kInsert, el::kDelayModeCaptions[1], text::DelayOff, text::DelayOff, nullptr, 10, true,
         kLeft},
        {kInsert, el::kDelayModeCaptions[2], text::DelayFixed, text::DelayFixed, nullptr, 10, true,
         kLeft},
        {kInsert, el::kOk, text::Save, text::Save, nullptr, 10, true, kCentre},
        {kInsert, el::kCancel, text::Cancel, text::Cancel, nullptr, 10, true, kCentre},
        {kInsertDelay, el::kDelayModeCaptions[2], text::InsertDelay, text::InsertDelay, nullptr, 10,
         true, kLeft},
        {kInsertDelay, el::kEditDelayUnit, 0, 0, "ms", 10, true, kLeft},
    };
    ExpectCaptionsFit(kCaptions);
}

}  // namespace
