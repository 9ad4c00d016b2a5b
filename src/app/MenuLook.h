// How the program's popup menus look from the start. Data only.
#pragma once

#include "skin/SkinMenu.h"

namespace app {

// Dark grey with light grey text, a red item on a mid-grey box under the mouse, the default
// item bold white.
[[nodiscard]] inline skin::MenuSkinSettings StartMenuLook() {
    return {.MenuFrameColor = 0x808080,
            .MenuBackColor = 0x323232,
            .MenuTextColor = 0xC0C0C0,
            .MenuHiliteFillColor = 0x646464,
            .MenuHiliteFrameColor = 0x808080,
            .MenuHiliteTextColor = 0x0000FF,
            .MenuDefaultTextColor = 0xFFFFFF,
            .MenuDisabledTextColor = 0x808080,
            .MenuHiliteOpacity = 100,
            .MenuHiliteImage = "",
            .MenuBackImage = "",
            .MenuBackOpacity = 100,
            .MenuCheckImage = ""};
}

}  // namespace app
