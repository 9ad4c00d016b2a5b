#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "skin/ScrollBarLook.h"
#include "skin/SkinMenu.h"

namespace platform {
class Loop;
}
class QWidget;

namespace skin {

class TSkin;

// What every skin of one program shares: the dialog and handler depths that timers test
// before they act, the loop that runs the skins' mouse timers, the caption font face, and the
// few questions about the desktop the mouse routine asks. Each question has a hook so tests
// can answer it; an empty hook asks Qt.
class SkinContext {
public:
    void EnterSkinDialog() { ++SkinDialogDepth; }
    void LeaveSkinDialog() {
        if (SkinDialogDepth > 0) --SkinDialogDepth;
    }
    [[nodiscard]] bool IsSkinDialogOpen() const { return SkinDialogDepth > 0; }
    void EnterSkinHandler() { ++SkinHandlerDepth; }
    void LeaveSkinHandler() {
        if (SkinHandlerDepth > 0) --SkinHandlerDepth;
    }
    [[nodiscard]] bool IsInSkinHandler() const { return SkinHandlerDepth > 0; }

    int SkinDialogDepth = 0;
    int SkinHandlerDepth = 0;
    // The popup menus' skin and its "a menu is open" flag.
    MenuSkin menus;
    // The list boxes' scroll-bar picture and how many lists use it.
    ScrollBarShared scrollBars;

    // Runs the 100 ms mouse-leave timers; without a loop the skins run none.
    platform::Loop* loop = nullptr;
    // Caption font face of new skins (the main form's face); empty keeps Qt's default.
    QString fontFace;
    int fontCharset = 1;  // stored only: Qt picks glyphs by script itself
    // Arguments of the "skin moved" notification (UM_SKINMOVED).
    uint32_t InstanceCode = 0;
    uint32_t InstanceGuard = 0;

    std::function<QPoint()> cursorPosHook;         // screen coordinates
    std::function<QSize()> screenSizeHook;         // the work area
    std::function<bool()> ctrlDownHook;            // Ctrl held now
    std::function<bool()> leftButtonDownHook;      // logical left button held now
    std::function<bool(QWidget*)> foregroundHook;  // the window is the active one
    // The mouse is still over the skin's view (the control under the cursor is the view and
    // the window is in front); asked by the mouse timer.
    std::function<bool(const TSkin&)> mouseOverViewHook;
    // UM_SKINMOVED; without a hook a SkinMovedEvent is posted to the form.
    std::function<void(QWidget*)> skinMovedHook;

    [[nodiscard]] QPoint cursorPos() const;
    [[nodiscard]] QSize screenSize() const;
    [[nodiscard]] bool ctrlDown() const;
    [[nodiscard]] bool leftButtonDown() const;
    [[nodiscard]] bool isForeground(QWidget* form) const;
    [[nodiscard]] bool mouseOverView(const TSkin& skin) const;
    void notifySkinMoved(QWidget* form) const;
};

}  // namespace skin
