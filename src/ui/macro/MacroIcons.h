#pragma once

#include <QImage>

namespace ui::macrowin {

// The icons of the event list by display kind (0 key press, 1 key release, 2 delay, 3 mouse
// press, 4 mouse release): the device (36 x 20) and the action (16 x 16, the delay 17 x 17).
// Drawn once, on the dark list background; a null image for other kinds.
[[nodiscard]] const QImage& DeviceIcon(int kind);
[[nodiscard]] const QImage& ActionIcon(int kind);

}  // namespace ui::macrowin
