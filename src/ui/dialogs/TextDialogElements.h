// The edit dialog's text uses: their skins, elements and the texts put on them, as data. The
// game-profile manager lays the same two edits over the same places.
#pragma once

#include <array>

#include "lang/TextIds.h"
#include "skin/ElementText.h"

namespace ui::textdialog {

constexpr const char* kLaunchProgramSkin = "skin_lanuch_program.ini";
constexpr const char* kSendStringSkin = "skin_send_string.ini";

constexpr const char* kTitle = "Caption Title";
constexpr const char* kHint = "Hint Caption";
constexpr const char* kHint2 = "Hint1 Caption";
constexpr const char* kBrowser = "browser";
constexpr const char* kOk = "Ok";
constexpr const char* kCancel = "Cancel";
constexpr const char* kExit = "Exit";
// The places of the two edits, and the edits laid over them.
constexpr const char* kNamePlace = "Profile name";
constexpr const char* kPathPlace = "Gaming path to executeable";
constexpr const char* kNameEdit = "TntEditName";
constexpr const char* kPathEdit = "TntEditExeName";

using CaptionedElement = skin::ElementText;
constexpr std::array<CaptionedElement, 2> kButtons = {{{kOk, text::Ok}, {kCancel, text::Cancel}}};

}  // namespace ui::textdialog
