#pragma once

class QWidget;

namespace skin {

class SkinContext;

// Gives `control` the focus only when the program is not ending, the control and every parent
// are visible and enabled, it takes the focus at all and its window is the foreground window
// (as `context` judges it). True when it was given the focus. User-interface thread only.
bool FocusIfForeground(const SkinContext& context, QWidget* control);

}  // namespace skin
