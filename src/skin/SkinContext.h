#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

#include "skin/DesktopProbe.h"
#include "skin/ScrollBarLook.h"
#include "skin/SkinMenu.h"

namespace platform {
class Loop;
}
class QWidget;

namespace skin {

class TSkin;

// What every skin of one program shares: whether a skinned modal window is open or a skin's
// click handler runs (timers test both before they act), the loop that runs the skins' mouse
// timers, the menus' and scroll bars' shared looks, the caption font face, the message a
// dragged skin posts, and the desktop's answers. User-interface thread only.
class SkinContext {
public:
    // Asks Qt about the desktop.
    SkinContext();
    // Asks `desktop`, which outlives the context.
    explicit SkinContext(const DesktopProbe& desktop);
    SkinContext(const SkinContext&) = delete;
    SkinContext& operator=(const SkinContext&) = delete;

    // Held while a skinned modal window is open.
    class DialogScope {
    public:
        explicit DialogScope(SkinContext& context) : context_(context) { ++context_.dialogDepth_; }
        ~DialogScope() { --context_.dialogDepth_; }
        DialogScope(const DialogScope&) = delete;
        DialogScope& operator=(const DialogScope&) = delete;

    private:
        SkinContext& context_;
    };
    // Held while a skin's click handler runs.
    class HandlerScope {
    public:
        explicit HandlerScope(SkinContext& context) : context_(context) {
            ++context_.handlerDepth_;
        }
        ~HandlerScope() { --context_.handlerDepth_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        SkinContext& context_;
    };
    [[nodiscard]] bool IsSkinDialogOpen() const { return dialogDepth_ > 0; }
    [[nodiscard]] bool IsInSkinHandler() const { return handlerDepth_ > 0; }

    // The popup menus' skin and its "a menu is open" flag.
    [[nodiscard]] MenuSkin& menus() { return menus_; }
    [[nodiscard]] const MenuSkin& menus() const { return menus_; }
    // The list boxes' scroll-bar picture and how many lists use it.
    [[nodiscard]] ScrollBarShared& scrollBars() { return scrollBars_; }

    // Runs the 100 ms mouse-leave timers; without a loop the skins run none.
    [[nodiscard]] platform::Loop* loop() const { return loop_; }
    void useLoop(platform::Loop& loop) { loop_ = &loop; }
    // Caption font of new skins (the main form's face); an empty face keeps Qt's default. The
    // character set is kept only: Qt picks glyphs by script itself.
    [[nodiscard]] const QString& fontFace() const { return fontFace_; }
    [[nodiscard]] int fontCharset() const { return fontCharset_; }
    void setFont(const QString& face, int charset) {
        fontFace_ = face;
        fontCharset_ = charset;
    }
    // The arguments of the "skin moved" message (UM_SKINMOVED) a dragged skin posts to its
    // window.
    void setMovedMessage(uint32_t code, uint32_t guard) {
        movedCode_ = code;
        movedGuard_ = guard;
    }
    void notifySkinMoved(QWidget* form) const;

    // The desktop's answers.
    [[nodiscard]] const DesktopProbe& desktop() const { return desktop_; }
    [[nodiscard]] QPoint cursorPos() const { return desktop_.cursorPos(); }
    [[nodiscard]] QSize screenSize() const { return desktop_.screenSize(); }
    [[nodiscard]] bool ctrlDown() const { return desktop_.ctrlDown(); }
    [[nodiscard]] bool leftButtonDown() const { return desktop_.leftButtonDown(); }
    [[nodiscard]] bool isForeground(const QWidget* window) const {
        return desktop_.isForeground(window);
    }
    // The mouse is still over the skin's view (asked by the mouse timer).
    [[nodiscard]] bool mouseOverView(const TSkin& skin) const;

private:
    QtDesktopProbe qt_;
    const DesktopProbe& desktop_;
    int dialogDepth_ = 0;
    int handlerDepth_ = 0;
    MenuSkin menus_;
    ScrollBarShared scrollBars_;
    platform::Loop* loop_ = nullptr;
    QString fontFace_;
    int fontCharset_ = 1;
    uint32_t movedCode_ = 0;
    uint32_t movedGuard_ = 0;
};

// The skin-dialog depth, held for a skinned modal window's lifetime.
using SkinDialogDepth = SkinContext::DialogScope;

}  // namespace skin
