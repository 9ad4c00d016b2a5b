#include "app/Tray.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSystemTrayIcon>

namespace app {

namespace {

QIcon LoadIcon(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QIcon icon(path);
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

}  // namespace

Tray::Tray(const QString& programFolder)
    : menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>()) {
    menu_->setObjectName("TntPopupMenuTrayIcon");
    Config = menu_->addAction("Config");
    updateSeparator = menu_->addSeparator();
    CheckUpdate = menu_->addAction("Check Update");
    exitSeparator = menu_->addSeparator();
    Exit = menu_->addAction("Exit");
    Config->setObjectName("Config");
    updateSeparator->setObjectName("N2");
    CheckUpdate->setObjectName("CheckUpdate");
    exitSeparator->setObjectName("N1");
    Exit->setObjectName("Exit");
    menu_->setDefaultAction(Config);
    // The menu's items act only while the component is enabled.
    const auto guarded = [this](std::function<void()>* handler) {
        return [this, handler] {
            if (enabled_ && *handler) (*handler)();
        };
    };
    connect(Config, &QAction::triggered, this, guarded(&onConfig));
    connect(CheckUpdate, &QAction::triggered, this, guarded(&onCheckUpdate));
    connect(Exit, &QAction::triggered, this, guarded(&onExit));
    connect(
        icon_.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (!enabled_) return;
            // A single click opens the window too where the tray has no double click.
            if ((reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) &&
                onDoubleClick)
                onDoubleClick();
        });

    normal_ = LoadIcon(programFolder + "Icon.ico");
    unplugged_ = LoadIcon(programFolder + "IconUnplug.ico");
}

Tray::~Tray() {
    icon_->hide();
}

void Tray::SetVisible(bool visible) {
    visible_ = visible;
    if (visible && !icon_->icon().isNull())
        icon_->show();
    else
        icon_->hide();
}

void Tray::SetHint(const QString& hint) {
    icon_->setToolTip(hint);
}

void Tray::AttachMenu(bool attached) {
    menuAttached_ = attached;
    icon_->setContextMenu(attached ? menu_.get() : nullptr);
}

void Tray::ShowPlugged(bool plugged) {
    if (normal_.isNull()) return;  // nothing to show: keep what the tray has
    const bool useUnplugged = !plugged && !unplugged_.isNull();
    icon_->setIcon(useUnplugged ? unplugged_ : normal_);
    showsUnplugged_ = useUnplugged;
    SetVisible(visible_);
}

}  // namespace app
