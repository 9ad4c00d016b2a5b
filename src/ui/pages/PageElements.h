// The element names of the keyboard pages, in the order the handlers dispatch on, and how
// their captions look. Data only.
#pragma once

#include <array>
#include <string_view>

#include "lang/TextIds.h"
#include "skin/CaptionLook.h"

namespace ui::pages::elements {

using namespace skin::colours;
using enum skin::CaptionAlign;

// A caption set up once when the page is built, with the text it gets in every language
// (-1: none, or set by the code).
struct Captioned {
    // Must match the element's name in the skin letter for letter, since looks and captions are
    // applied by this name.
    std::string_view name;
    skin::CaptionLook look;
    // An id from TextIds.h. A row that leaves it out keeps -1, as the repeat captions do, whose
    // text contains a value.
    int text = -1;
};

// Differs from kEffectColours only in the last colour, dark here and grey there.
constexpr std::array<skin::TColor, 4> kToggleColours = {kGrey, kSilver, kWhite, kDark};
constexpr skin::CaptionLook kHeading = skin::Label(Left, 12, kWhite);
constexpr skin::CaptionLook kEndLabel = skin::Label(Centre, 10, kGrey);

// ---- Performance
constexpr std::array<std::string_view, 2> kKeyMode = {"Key Std Mode", "Key Game Mode"};
// The position is the meaning: performanceClick takes 0 as the delay slider and 1 as the speed
// slider, and ignores 2, the test field. Reordering the names would send a slider's value to the
// wrong setting.
constexpr std::array<std::string_view, 3> kRepeat = {"Repeat Delay", "Repeat Speed",
                                                     "Repeat Delay Test"};
// Steps of the delay slider: refreshRepeat shows 250 ms plus 250 ms a step, so 0 reads 0.25 and 3
// reads 1.00 seconds.
constexpr int kDelayMax = 3;
// The rate shown is step * 27.5 / 31 + 2.5, so 0 reads 2.50 and 31 reads 30.00 per second. The
// slider starts at this end until the profile's value is set.
constexpr int kSpeedMax = 31;

// The two repeat captions carry no text id because refreshRepeat joins their text with the current
// value; a fixed text here would lack the number.
inline constexpr Captioned kPerformanceCaptions[] = {
    {"Key Mode Caption", kHeading, text::KeyModeCaption},
    {"Key Std Mode Caption", kEndLabel, text::KeyStdMode},
    {"Key Game Mode Caption", kEndLabel, text::KeyGameMode},
    {"Key Std Mode", skin::Clickable(Left, 10, kToggleColours), text::KeyStdMode},
    {"Key Game Mode", skin::Clickable(Left, 10, kToggleColours), text::KeyGameMode},
    {"Repeat Delay Caption", kHeading},
    {"Repeat Speed Caption", kHeading},
    {"Slow Caption", kEndLabel, text::Slow},
    {"Fast Caption", kEndLabel, text::Fast},
    {"Repeat Speed Slow Caption", kEndLabel, text::Slow},
    {"Repeat Speed Fast Caption", kEndLabel, text::Fast},
    {"Test Repeat Caption", skin::Label(Left, 10, kGrey), text::TestRepeat},
};

// ---- Backlight
constexpr std::array<std::string_view, 2> kEffectMode = {"LightEffect", "LightEffect UserMode"};
constexpr std::array<std::string_view, 9> kBasicColours = {
    "Basic Color1", "Basic Color2", "Basic Color3", "Basic Color4", "Basic Color5",
    "Basic Color6", "Basic Color7", "Basic Color8", "Basic Color9"};
// Red, green, blue, the same order as in the edits and captions below and as the edit numbers the
// colour picker reports (0 red, 1 green, 2 blue). The three arrays have to stay in step.
constexpr std::array<std::string_view, 3> kPreviewNumbers = {"Color Preview R", "Color Preview G",
                                                             "Color Preview B"};
constexpr std::array<std::string_view, 3> kPreviewEdits = {
    "Color Preview Edit R", "Color Preview Edit G", "Color Preview Edit B"};
constexpr std::array<std::string_view, 3> kPreviewNumberCaptions = {
    "Color Preview R Caption", "Color Preview G Caption", "Color Preview B Caption"};
constexpr std::string_view kPanelPlace = "Color Select Panel";
constexpr std::string_view kBarPlace = "Color Select Panel1";
constexpr std::string_view kEffectButton = "Backlight Effect";
constexpr std::string_view kUserModeCaption = "Backlight Effect UserMode";
constexpr std::string_view kBrightness = "Brightness";
constexpr std::string_view kSpeed = "Speed";
// A placeholder: setUpPicture hides it and puts the keyboard picture at its top left corner.
constexpr std::string_view kKeyboardPos = "Keyboard Pos";
// One more than the last entry of kBrightnessStrength, so the picture looks the same at brightness
// 4 and 5.
constexpr int kLevelMax = 5;  // brightness and speed sliders

constexpr std::array<skin::TColor, 4> kEffectColours = {kGrey, kSilver, kWhite, kGrey};
// Rows without a text id get only a look from this table; the effect button, the user mode caption
// and the red, green and blue fields are among them.
inline constexpr Captioned kBacklightCaptions[] = {
    {"Backlight Effect Caption", kHeading, text::BacklightEffect},
    {"Basic Color Caption", kHeading, text::BasicColour},
    {"Brightness Caption", kHeading, text::Brightness},
    {"Speed Caption", kHeading, text::SpeedCaption},
    {"LightEffect", skin::Clickable(Left, 12, kEffectColours), text::BacklightEffect},
    {"LightEffect UserMode", skin::Clickable(Left, 12, kEffectColours), text::Customize},
    {"Backlight Effect UserMode", {.align = Left, .size = 10, .colours = skin::SameColour(kGrey)}},
    {"Backlight Effect", skin::Clickable(Left, 10, {kGrey, kSilver, kRed, kGrey})},
    {"Color Preview R Caption", skin::Label(Right, 10, kGrey)},
    {"Color Preview G Caption", skin::Label(Right, 10, kGrey)},
    {"Color Preview B Caption", skin::Label(Right, 10, kGrey)},
    {"Color Preview Caption", skin::Label(Left, 10, kGrey), text::PreviewCaption},
    {"Brightness Dark Caption", kEndLabel, text::Dim},
    {"Brightness Light Caption", kEndLabel, text::Bright},
    {"Speed Slow Caption", kEndLabel, text::Slow},
    {"Speed Fast Caption", kEndLabel, text::Fast},
    {"Color Preview R", {.size = 10, .colours = skin::SameColour(kGrey)}},
    {"Color Preview G", {.size = 10, .colours = skin::SameColour(kGrey)}},
    {"Color Preview B", {.size = 10, .colours = skin::SameColour(kGrey)}},
};

// ---- Assignment
constexpr int kMacroButtons = 10;
// On stands at index 0 and Off at index 1, so the index is not the value of the switch.
constexpr std::array<std::string_view, 2> kGameMode = {"G Mode On", "G Mode Off"};
// The game options and the bit of each in the settings; -1: shown, changes nothing.
struct GameOption {
    // Has to be spelled as in kAssignmentCaptions, which gives the same element its look.
    std::string_view name;
    // Counted from 0, so 6 stands for the mask 64. Test for -1 before shifting by it.
    int bit;
    int text;
};
// The bits do not follow the order of the rows: the third row has bit 0. Take the bit from the
// row, not from its index.
inline constexpr std::array<GameOption, 5> kGameOptions = {{
    {"G Mode Option Dis Alt_Tab", 1, text::DisableAltTab},
    {"G Mode Option Dis Alt_F4", 2, text::DisableAltF4},
    {"G Mode Option Dis Shift_Tab", 0, text::DisableShiftTab},
    {"G Mode Option Dis win", -1, text::DisableWindowsKey},
    {"G Mode Option Swap WASD", 6, text::SwapWasd},
}};
// The option rows repeat the names and text ids of kGameOptions, so a change there belongs here
// too. The Windows key row has a plain label instead of a clickable look, in line with its bit of
// -1.
inline constexpr Captioned kAssignmentCaptions[] = {
    {"Macro Button Caption", kHeading, text::KeySetting},
    {"G Mode Function Caption", kHeading, text::GameModeFunction},
    {"G Mode On Caption", kEndLabel, text::On},
    {"G Mode Off Caption", kEndLabel, text::Off},
    {"G Mode On", skin::Clickable(Centre, 10, kToggleColours), text::On},
    {"G Mode Off", skin::Clickable(Centre, 10, kToggleColours), text::Off},
    {"G Mode Option Dis Alt_Tab", skin::Clickable(Left, 10, kEffectColours), text::DisableAltTab},
    {"G Mode Option Dis Alt_F4", skin::Clickable(Left, 10, kEffectColours), text::DisableAltF4},
    {"G Mode Option Dis Shift_Tab", skin::Clickable(Left, 10, kEffectColours),
     text::DisableShiftTab},
    {"G Mode Option Dis win", skin::Label(Left, 10, kWhite), text::DisableWindowsKey},
    {"G Mode Option Swap WASD", skin::Clickable(Left, 10, kEffectColours), text::SwapWasd},
};

// ---- Keyboard picture
constexpr std::string_view kEnter = "KEY_ENTER";
// Has its own element in the skin; setUpPicture links it to kEnter.
constexpr std::string_view kEnterExt = "KEY_ENTER_EXT";
// setUpPicture hides these after it has looked up and tinted the keys. Hiding does not take a key
// out of keys_, so indexes into the key table stay valid.
inline constexpr std::array<std::string_view, 9> kHiddenKeys = {
    "KEY_G6",          "KEY_G7",         "KEY_G8",         "KEY_G9",        "KEY_G10",
    "KEY_SCROLL_FUNC", "KEY_PREV_TRACK", "KEY_PLAY_PAUSE", "KEY_NEXT_TRACK"};
// The tint strength keys and lamps get when the picture is built; live painting later replaces it
// with the strength for the brightness or with kLampStrength.
constexpr int kKeyStrength = 100;
// Independent of the brightness, so a lit lamp still shows at brightness 0, where the keys have
// strength 0.
constexpr int kLampStrength = 120;
// The colour of a lit lamp; PaintLiveLighting passes 0 for one that is off.
constexpr skin::TColor kLampOn = skin::Rgb(166, 202, 240);
// Tint strength by brightness 0..4 (and above).
constexpr std::array<int, 5> kBrightnessStrength = {0, 60, 80, 100, 120};

}  // namespace ui::pages::elements
