// The light-sync dialog's skin, elements and the texts put on them, as data.
#pragma once

#include <array>

#include "ui/dialogs/TextDialogElements.h"

namespace ui::lightsync {

using textdialog::CaptionedElement;

constexpr const char* kSkin = "skin_synchronize.ini";

constexpr int kTitleText = text::LightSync;
constexpr std::array<CaptionedElement, 2> kButtons = {
    {{textdialog::kOk, text::Save}, {textdialog::kCancel, text::Cancel}}};

// The device kinds, in the order of their bits in the record's zone mask.
constexpr std::array<const char*, 8> kDeviceIcons = {
    "Device Icon Keyboard", "Device Icon Mouse",   "Device Icon MousePad", "Device Icon Headset",
    "Device Icon Speaker",  "Device Icon Chassis", "Device Icon Fan",      "Device Icon Hub"};
// Per colour channel, red, green, blue: slider, number (a spin), the edit's place and the edit.
constexpr std::array<const char*, 3> kSliders = {"red", "green", "blue"};
constexpr std::array<const char*, 3> kNumbers = {"red_caption", "green_caption", "blue_caption"};
constexpr std::array<const char*, 3> kEditPlaces = {"red_edit", "green_edit", "blue_edit"};
constexpr std::array<const char*, 3> kEditNames = {"CenterEditColorR", "CenterEditColorG",
                                                   "CenterEditColorB"};
// Their letters, the same in every language.
struct LetterCaption {
    const char* element;
    const char* letters;
};
constexpr std::array<LetterCaption, 3> kLetters = {{{"Color Preview R Caption", "R:"},
                                                    {"Color Preview G Caption", "G:"},
                                                    {"Color Preview B Caption", "B:"}}};

constexpr const char* kEffectSelect = "Light Effect Select";
constexpr const char* kSpeed = "Light Speed TrackBar";
constexpr const char* kBright = "Light Bright TrackBar";
constexpr const char* kRgbMode = "Led RGB Mode";
constexpr const char* kSingleMode = "Led Single Mode";
constexpr const char* kCurrent = "current color";
constexpr const char* kRgbText = "rgb_edit";
constexpr const char* kAppend = "AppendToUser";
constexpr const char* kPanelPlace = "color_select";
constexpr const char* kBarPlace = "color_select_bar";
// The user's colours.
constexpr std::array<const char*, 9> kUserColours = {"UserDef1", "UserDef2", "UserDef3",
                                                     "UserDef4", "UserDef5", "UserDef6",
                                                     "UserDef7", "UserDef8", "UserDef9"};

constexpr CaptionedElement kEffectCaption = {"Light Effect Caption", text::BacklightEffect};
constexpr CaptionedElement kSpeedCaption = {"Light Speed Caption", text::SpeedCaption};
constexpr CaptionedElement kSlowCaption = {"Light Speed Slow Caption", text::Slow};
constexpr CaptionedElement kFastCaption = {"Light Speed Fast Caption", text::Fast};
constexpr CaptionedElement kBrightCaption = {"Light Bright Caption", text::Brightness};
constexpr CaptionedElement kDimCaption = {"Light Bright Off Caption", text::Dim};
constexpr CaptionedElement kBrightestCaption = {"Light Bright Bright Caption", text::Bright};
constexpr CaptionedElement kUserColoursCaption = {"Caption UserDef", text::BasicColour};
constexpr CaptionedElement kCurrentCaption = {"Caption current color", text::PreviewCaption};
constexpr std::array<CaptionedElement, 9> kCaptions = {
    kEffectCaption, kSpeedCaption,     kSlowCaption,        kFastCaption,   kBrightCaption,
    kDimCaption,    kBrightestCaption, kUserColoursCaption, kCurrentCaption};
// The single-colour mode is named as the basic colours are; the many-coloured one is "RGB".
constexpr int kSingleModeText = text::BasicColour;

// The effects by their value in the record.
constexpr std::array<int, 4> kEffectTexts = {text::EffectAllLight, text::EffectBreathe,
                                             text::EffectColourfulCycle, text::EffectLightTrails};

}  // namespace ui::lightsync
