/*
 * Defines the text looks of the macro window and applies them to skin elements. ApplyCaptions
 * takes a caption table and picks a look from each element's name, and the other two functions lay
 * edits and their background pictures into the skin. Nothing is kept between calls.
 */
#include "ui/macro/MacroLooks.h"

#include <QWidget>

#include "skin/ControlPlacement.h"
#include "skin/Skin.h"

namespace ui::macrowin {

namespace c = skin::colours;

const skin::CaptionLook kTitleLook = skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite);
const skin::CaptionLook kLabelLook = skin::Label(skin::CaptionAlign::Left, 10, c::kSilver);
// The first three colours are equal, so the label changes colour only when it takes the last, dark
// one.
const skin::CaptionLook kOptionLook = {.label = true,
                                       .align = skin::CaptionAlign::Left,
                                       .size = 10,
                                       .colours = {c::kSilver, c::kSilver, c::kSilver, c::kDark}};
const skin::CaptionLook kHintLook = skin::Label(skin::CaptionAlign::Left, 9, c::kGrey, true);
const skin::CaptionLook kHeaderLook = skin::Label(skin::CaptionAlign::Centre, 9, c::kGrey);
const skin::CaptionLook kButtonLook =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kToggleLook =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kSelectLook =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kSilver, c::kWhite, c::kWhite, c::kDark});

namespace {

bool IsOptionLabel(std::string_view element) {
    // The match is by name alone, so labels with the same names on the insert panel would count as
    // option labels too.
    for (const Link& link : kManagerLinks)
        if (element == link.label) return true;
    return false;
}

bool IsHint(std::string_view element) {
    // "Hint" may stand anywhere in the name, as in "Speed Hint Caption". The macro heading lacks
    // the word and is named separately.
    return element.find("Hint") != std::string_view::npos || element == el::kMacroSelectCaption;
}

}  // namespace

void PlaceEdit(skin::TSkin& skin, const char* element, QWidget* edit) {
    (void)skin::PlaceControlAtElement(&skin, element, edit, {.font = kFieldText});
}

void ApplyCaptions(skin::TSkin& skin, std::span<const Caption> captions,
                   const std::function<QString(int)>& text) {
    // The hint test comes first, then the option test, and what is left is a plain label: "Caption
    // Delay On" is no hint but is in kManagerLinks, so it gets kOptionLook.
    for (const Caption& caption : captions)
        skin::ApplyLook(skin, caption.element,
                        IsHint(caption.element)          ? kHintLook
                        : IsOptionLabel(caption.element) ? kOptionLook
                                                         : kLabelLook,
                        text(caption.text));
}

// The same picture is given four times so that the well looks alike in each state and does not
// flicker behind the edit.
void PasteEditPicture(skin::TSkin& skin, const std::string& folder, const char* element,
                      const char* picture) {
    (void)skin.SetButtonImages(element, folder, picture, picture, picture, picture, false);
}

}  // namespace ui::macrowin
