#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "skin/SkinTypes.h"

class QPalette;
class QWidget;

namespace skin {

class TSkin;

// How a real control is laid over a skin element.
struct ControlPlacement {
    bool focus = false;
    TColor font = kNoColor;  // kNoColor: the element's caption colour
    TColor back = kNoColor;  // kNoColor: the element's background colour
    QString fontFamily{};    // empty: the control's own family
};

// Lays `control` over the named element (disabling the element under it) with the element's
// caption size and style; a line edit is centred on the element's height. A missing skin or
// element hides the control and answers false. User-interface thread only.
bool PlaceControlAtElement(TSkin* skin, std::string_view element, QWidget* control,
                           const ControlPlacement& how);

// Right and bottom exclusive; kNoColor keeps the current colour. Shows and raises the control.
void PlaceControl(int left, int top, int right, int bottom, QWidget* control, bool focus,
                  TColor font, TColor back);

// Sets the text colour of an enabled control and, dimmed toward its background, of a
// disabled one, so a control that takes no input looks it.
void SetTextColour(QPalette& palette, const QColor& text);

}  // namespace skin
