/*
 * Replaces the application's style with a MenuStyle wrapped around the native one, so that menus
 * are drawn from a MenuLook built out of the settings. The style reports menus about to show,
 * shown and hidden, each with a count of open menus, and these events drive the one-time minimum
 * width and the notification callback. The application owns the style, while MenuSkin keeps a
 * QPointer that turns null if the style is deleted elsewhere. Shutdown first detaches the events
 * and then puts the native style back.
 */
#include "skin/SkinMenu.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QStyle>
#include <algorithm>

#include "skin/MenuStyle.h"
#include "skin/SkinImage.h"

namespace skin {

namespace {

// Turns percent into a 0..256 scale, where 256 is fully opaque: 50 gives 128, 33 gives 84, and 150
// is clamped to 100 and gives 256.
int Opacity(int percent) {
    return std::clamp(percent, 0, 100) * 256 / 100;
}

// The colour of the lower-left pixel becomes see-through.
QImage KeyedPicture(const std::string& file) {
    if (file.empty()) return {};
    const QImage picture = LoadSkinImage(file);
    if (picture.isNull()) return {};
    // The key is read before the loop clears any pixel, because the corner pixel itself is among
    // those cleared.
    const QRgb key = picture.pixel(0, picture.height() - 1);
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    return keyed;
}

MenuLook LookOf(const MenuSkinSettings& s) {
    return {
        .frame = ToRgb(s.MenuFrameColor),
        .back = ToRgb(s.MenuBackColor),
        .text = ToRgb(s.MenuTextColor),
        .hiliteFill = ToRgb(s.MenuHiliteFillColor),
        .hiliteFrame = ToRgb(s.MenuHiliteFrameColor),
        .hiliteText = ToRgb(s.MenuHiliteTextColor),
        .defaultText = ToRgb(s.MenuDefaultTextColor),
        .disabledText = ToRgb(s.MenuDisabledTextColor),
        .hiliteOpacity = Opacity(s.MenuHiliteOpacity),
        .backOpacity = Opacity(s.MenuBackOpacity),
        .hiliteImage = KeyedPicture(s.MenuHiliteImage),
        .backImage = s.MenuBackImage.empty() ? QImage() : LoadSkinImage(s.MenuBackImage),
        .checkImage = KeyedPicture(s.MenuCheckImage),
    };
}

}  // namespace

MenuSkin::MenuSkin() = default;

MenuSkin::~MenuSkin() {
    ShutdownMenuSkin();
}

bool MenuSkin::SetupMenuSkin(const MenuSkinSettings& settings) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    MenuLook look = LookOf(settings);
    if (IsMenuSkinActive()) {
        style_->SetLook(std::move(look));
        return true;
    }
    // The name has to be taken before setStyle, which deletes the style it replaces.
    nativeStyle_ = QApplication::style()->name();
    style_ =
        new MenuStyle(nativeStyle_, std::move(look),
                      {.aboutToShow = [this](QMenu& menu, int open) { aboutToShow(menu, open); },
                       .shown = [this](QMenu&, int open) { shown(open); },
                       .hidden = [this](int open) { hidden(open); }});
    QApplication::setStyle(style_);  // the application owns it from here
    return IsMenuSkinActive();
}

void MenuSkin::ShutdownMenuSkin() {
    restoreWidened();
    if (style_ == nullptr) return;
    // The callbacks capture this. During application shutdown the style is not replaced and may
    // outlive this object, so they must go first.
    style_->SetEvents({});
    style_->SetLook({});
    if (IsMenuSkinActive() && !QCoreApplication::closingDown()) {
        // Replacing the application style deletes ours.
        if (QApplication::setStyle(nativeStyle_) == nullptr) QApplication::setStyle("Fusion");
    }
    style_ = nullptr;
}

// Turns false as soon as other code sets another application style, and SetupMenuSkin then builds
// a new MenuStyle.
bool MenuSkin::IsMenuSkinActive() const {
    return style_ != nullptr && qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QApplication::style() == style_;
}

void MenuSkin::aboutToShow(QMenu& menu, int open) {
    if (open > 0) return;  // a submenu keeps its own width
    restoreWidened();
    if (MenuMinWidth <= 0) return;
    widened_ = &menu;
    widenedFrom_ = menu.minimumWidth();
    // Only ever widens: a menu with its own minimum of 120 and a MenuMinWidth of 200 gets 200,
    // while one with 250 keeps 250.
    menu.setMinimumWidth(std::max(widenedFrom_, MenuMinWidth));
}

void MenuSkin::shown(int open) {
    if (open == 1 && MenuNotify) MenuNotify(1);
}

void MenuSkin::hidden(int open) {
    if (open > 0) return;
    restoreWidened();
    // Cleared before the callback runs, so a width that the callback sets for the next menu is not
    // wiped.
    MenuMinWidth = 0;
    if (MenuNotify) MenuNotify(0);
}

void MenuSkin::restoreWidened() {
    // Null also when the widened menu has been deleted meanwhile; there is nothing to restore
    // then.
    if (widened_ != nullptr) {
        widened_->setMinimumWidth(widenedFrom_);
        // QMenu keeps its item places until told they are stale; without this the next
        // showing would keep the wide ones.
        QEvent stale(QEvent::StyleChange);
        QCoreApplication::sendEvent(widened_, &stale);
    }
    widened_ = nullptr;
}

}  // namespace skin
