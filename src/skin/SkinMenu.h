#pragma once

// The menu skin: once switched on, every popup menu of the program (tray, language, profile,
// device, effect and assignment menus, and any QMenu to come) is measured and drawn in the
// skin's colours and pictures, with the usual keyboard, submenu and command behaviour.
// User-interface thread only; needs a QApplication.

#include <QPointer>
#include <functional>
#include <string>

#include "skin/SkinTypes.h"

class QMenu;

namespace skin {

class MenuStyle;

// Given to SetupMenuSkin. Colours are Windows colour values; opacities are percent (clamped
// to 0..100); pictures are skin picture files ("" for none), the highlight and check-mark
// pictures see-through where they have the colour of their lower-left pixel.
struct MenuSkinSettings {
    TColor MenuFrameColor = 0;        // outer border, separators
    TColor MenuBackColor = 0;         // background, inner border rings
    TColor MenuTextColor = 0;         // normal items
    TColor MenuHiliteFillColor = 0;   // the highlighted item's box
    TColor MenuHiliteFrameColor = 0;  // its outline
    TColor MenuHiliteTextColor = 0;   // its text
    TColor MenuDefaultTextColor = 0;  // the default item, drawn bold
    TColor MenuDisabledTextColor = 0;
    int MenuHiliteOpacity = 100;
    std::string MenuHiliteImage;  // stretched over the highlighted item instead of the box
    std::string MenuBackImage;    // stretched over the whole menu
    int MenuBackOpacity = 100;    // below 100 the blurred screen behind the menu shows through
    std::string MenuCheckImage;   // instead of the drawn check mark
};

class MenuSkin {
public:
    MenuSkin();
    ~MenuSkin();  // ShutdownMenuSkin
    MenuSkin(const MenuSkin&) = delete;
    MenuSkin& operator=(const MenuSkin&) = delete;

    // Switches the skin on for every menu of the application, or gives it the new look when
    // it is on. False (and nothing changes) without a QApplication.
    [[nodiscard]] bool SetupMenuSkin(const MenuSkinSettings& settings);
    // Menus are drawn natively again; the pictures are freed.
    void ShutdownMenuSkin();
    [[nodiscard]] bool IsMenuSkinActive() const;

    // The next menu's first level is at least `width` pixels wide (a menu as wide as the skin
    // element it drops from); its submenus keep their width. Reset when that menu closes.
    void SetMenuMinWidth(int width) { MenuMinWidth = width; }
    // Called with 1 before and 0 after each menu (a menu with its submenus counts once).
    void SetMenuNotify(std::function<void(int)> callback) { MenuNotify = std::move(callback); }
    // Set by the program (usually from the notification); timers test it before they act.
    [[nodiscard]] bool IsPopupMenuOpen() const { return popupMenuOpen_; }
    void SetPopupMenuOpen(bool open) { popupMenuOpen_ = open; }

private:
    bool popupMenuOpen_ = false;
    void aboutToShow(QMenu& menu, int open);
    void shown(int open);
    void hidden(int open);
    void restoreWidened();

    QPointer<MenuStyle> style_;
    QString nativeStyle_;  // the application style the skin wraps, put back on shutdown
    int MenuMinWidth = 0;
    std::function<void(int)> MenuNotify;
    QPointer<QMenu> widened_;  // the first level that SetMenuMinWidth widened
    int widenedFrom_ = 0;      // its own minimum width
};

}  // namespace skin
