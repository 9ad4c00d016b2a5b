#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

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

    // Runs the 100 ms mouse-leave timers; without a loop the skins run none.
    platform::Loop* Loop = nullptr;
    // Caption font face of new skins (the main form's face); empty keeps Qt's default.
    QString FontFace;
    int FontCharset = 1;  // stored only: Qt picks glyphs by script itself
    // Arguments of the "skin moved" notification (UM_SKINMOVED).
    uint32_t InstanceCode = 0;
    uint32_t InstanceGuard = 0;

    std::function<QPoint()> CursorPosHook;         // screen coordinates
    std::function<QSize()> ScreenSizeHook;         // the work area
    std::function<bool()> CtrlDownHook;            // Ctrl held now
    std::function<bool()> LeftButtonDownHook;      // logical left button held now
    std::function<bool(QWidget*)> ForegroundHook;  // the window is the active one
    // The mouse is still over the skin's view (the control under the cursor is the view and
    // the window is in front); asked by the mouse timer.
    std::function<bool(const TSkin&)> MouseOverViewHook;
    // UM_SKINMOVED; without a hook a SkinMovedEvent is posted to the form.
    std::function<void(QWidget*)> SkinMovedHook;

    [[nodiscard]] QPoint CursorPos() const;
    [[nodiscard]] QSize ScreenSize() const;
    [[nodiscard]] bool CtrlDown() const;
    [[nodiscard]] bool LeftButtonDown() const;
    [[nodiscard]] bool IsForeground(QWidget* form) const;
    [[nodiscard]] bool MouseOverView(const TSkin& skin) const;
    void NotifySkinMoved(QWidget* form) const;
};

}  // namespace skin
