// The message window's skins and elements, and the texts put on them, as data.
#pragma once

#include <array>

#include "lang/TextIds.h"
#include "skin/ElementText.h"

namespace app::message {

constexpr const char* kQuestionSkin = "skin_message.ini";     // OK and Cancel
constexpr const char* kNoticeSkin = "skin_message_hint.ini";  // OK only

constexpr const char* kTitle = "Caption Title";
constexpr const char* kMessage = "Caption Message";
constexpr const char* kMessage2 = "Caption Message1";
constexpr const char* kOk = "Ok";
constexpr const char* kCancel = "Cancel";
constexpr const char* kExit = "Exit";

// The title of a message given none.
constexpr int kDefaultTitleText = text::Warning;

using CaptionedElement = skin::ElementText;
constexpr std::array<CaptionedElement, 2> kButtons = {{{kOk, text::Ok}, {kCancel, text::Cancel}}};

}  // namespace app::message
