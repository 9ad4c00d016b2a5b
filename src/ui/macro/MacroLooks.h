// The looks of the macro window's captions and the small steps every use takes on its skin.
#pragma once

#include <QString>
#include <functional>
#include <span>
#include <string>

#include "skin/CaptionLook.h"
#include "ui/macro/MacroElements.h"

class QWidget;

namespace skin {
class TSkin;
}

namespace ui::macrowin {

inline constexpr skin::TColor kFieldText = skin::colours::kWhite;

extern const skin::CaptionLook kTitleLook;
extern const skin::CaptionLook kLabelLook;
extern const skin::CaptionLook kOptionLook;  // labels beside toggles go dark with them
extern const skin::CaptionLook kHintLook;
extern const skin::CaptionLook kHeaderLook;
extern const skin::CaptionLook kButtonLook;
extern const skin::CaptionLook kToggleLook;
extern const skin::CaptionLook kSelectLook;

// Lays an edit or list into an element's place with the field's text colour.
void PlaceEdit(skin::TSkin& skin, const char* element, QWidget* edit);
// Gives each caption its text and the look its kind asks for (hint, option label, label).
void ApplyCaptions(skin::TSkin& skin, std::span<const Caption> captions,
                   const std::function<QString(int)>& text);
// Pastes the picture of an edit's well over every state of its element.
void PasteEditPicture(skin::TSkin& skin, const std::string& folder, const char* element,
                      const char* picture);

}  // namespace ui::macrowin
