/*
 * Translates a CaptionLook into the caption style of one named skin element.
 */
#include "skin/CaptionLook.h"

#include <optional>

#include "skin/Skin.h"

namespace skin {

namespace {

// Turns the kNoColor marker into an empty optional, the form in which the style leaves a state's
// colour unset.
std::optional<TColor> Given(TColor c) {
    return c == kNoColor ? std::nullopt : std::optional<TColor>(c);
}

}  // namespace

void ApplyLook(TSkin& skin, std::string_view name, const CaptionLook& look, const QString& text) {
    // The normal colour is handed over as it is, even kNoColor; the other three states go through
    // Given.
    skin.SetCaptionStyle(name, {.text = text,
                                .align = look.align,
                                .size = look.size,
                                .fontStyle = look.bold ? FontStyle::Bold : FontStyles(),
                                .colour = look.colours[0],
                                .overColour = Given(look.colours[1]),
                                .downColour = Given(look.colours[2]),
                                .disabledColour = Given(look.colours[3]),
                                .disabled = look.label,
                                .wordWrap = look.wraps,
                                .autoHitArea = look.fitHitArea});
}

}  // namespace skin
