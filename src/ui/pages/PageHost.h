#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "macro/EditorUse.h"
#include "skin/ColorPicker.h"
#include "skin/SkinTypes.h"

class QLineEdit;
class QMenu;
class QObject;
class QWidget;

namespace macro {
class KeyRecord;
}
namespace skin {
class SkinContext;
class TCenterEdit;
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui::pages {

// The colour picker laid over the backlight page.
using ColourPicker = skin::ColorPickerControls;

// What the pages need from the main window they lie on: its control factories, its popup
// menus and the state of the window. User-interface thread only.
class PageHost {
public:
    virtual ~PageHost() = default;

    // The window the pages and their controls lie on.
    [[nodiscard]] virtual QWidget& form() = 0;
    [[nodiscard]] virtual skin::SkinContext& skins() = 0;
    [[nodiscard]] virtual QString text(int id) const = 0;

    // ---- Controls made by the window's factories; null when none can be made.
    [[nodiscard]] virtual skin::TCenterEdit* newCenterEdit() = 0;
    // `onColour`: the user picked a colour in the field or the bar. `onNumber(i)`: the user
    // changed edit i (red, green, blue), its text kept within 0-255.
    [[nodiscard]] virtual ColourPicker* newColourPicker(std::function<void()> onColour,
                                                        std::function<void(int)> onNumber) = 0;
    [[nodiscard]] virtual QMenu* newPopupMenu() = 0;
    // Lays `control` over the element (hidden when the element is missing), on the colour the
    // element's picture has inside its corner.
    virtual void placeControl(skin::TSkin& skin, std::string_view element, QWidget* control,
                              skin::TColor font) = 0;

    // Shows `menu` under the element and answers the chosen item's tag, or -1.
    [[nodiscard]] virtual int popupAtElement(QMenu& menu, skin::TSkin& skin,
                                             const skin::TSkinButton& element) = 0;
    // The function-assignment menu for programmable key `key` under the element; true when
    // the key's function was changed.
    [[nodiscard]] virtual bool assignKey(int key, skin::TSkin& skin,
                                         const skin::TSkinButton& element) = 0;
    // The short text of a key function, as the macro window for `use` names it.
    [[nodiscard]] virtual std::u16string describeKeyFunction(macro::EditorUse use,
                                                             macro::KeyRecord& record) = 0;

    // The window is shown and in front, no popup menu is open and no skinned dialog is up.
    [[nodiscard]] virtual bool quietAndInFront() const = 0;
    // The device of these pages is the one the window shows.
    [[nodiscard]] virtual bool isCurrentDevice(const void* device) const = 0;
};

}  // namespace ui::pages
