#include "app/Tray.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace app {

namespace {

QIcon LoadIcon(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QIcon icon(path);
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

}  // namespace

Tray::Tray(const QString& dataFolder)
    : menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>()) {
    menu_->setObjectName("TntPopupMenuTrayIcon");
    config_ = menu_->addAction("Config");
    updateSeparator_ = menu_->addSeparator();
    checkUpdate_ = menu_->addAction("Check Update");
    exitSeparator_ = menu_->addSeparator();
    exit_ = menu_->addAction("Exit");
    config_->setObjectName("Config");
    updateSeparator_->setObjectName("N2");
    checkUpdate_->setObjectName("CheckUpdate");
    exitSeparator_->setObjectName("N1");
    exit_->setObjectName("Exit");
    menu_->setDefaultAction(config_);
    // The menu's items act only while the component is enabled.
    const auto guarded = [this](std::function<void()>* handler) {
        return [this, handler] {
            if (enabled_ && *handler) (*handler)();
        };
    };
    connect(config_, &QAction::triggered, this, guarded(&onConfig));
    connect(checkUpdate_, &QAction::triggered, this, guarded(&onCheckUpdate));
    connect(exit_, &QAction::triggered, this, guarded(&onExit));
    ConnectIcon();
    // At login the program may start before the desktop's tray: it is looked for again for a
    // while, and the icon is made anew once it is there, so Qt picks the tray the desktop has
    // (a StatusNotifierItem host over D-Bus, or an XEmbed tray).
    waitForHost_ = new QTimer(this);
    waitForHost_->setInterval(kHostPollMs);
    connect(waitForHost_, &QTimer::timeout, this, [this] {
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            waitForHost_->stop();
            RemakeIcon();
        } else if (++hostPolls_ >= kHostPolls) {
            waitForHost_->stop();
        }
    });

    normal_ = LoadIcon(dataFolder + "Icon.ico");
    unplugged_ = LoadIcon(dataFolder + "IconUnplug.ico");
}

Tray::~Tray() {
    icon_->hide();
}

bool Tray::WaitingForTray() const {
    return waitForHost_->isActive();
}

void Tray::ConnectIcon() {
    connect(
        icon_.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (!enabled_) return;
            // A single click opens the window too where the tray has no double click.
            if ((reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) &&
                onDoubleClick)
                onDoubleClick();
        });
}

void Tray::RemakeIcon() {
    const QIcon shown = icon_->icon();
    const QString tip = icon_->toolTip();
    icon_->hide();
    icon_ = std::make_unique<QSystemTrayIcon>();
    ConnectIcon();
    icon_->setIcon(shown);
    icon_->setToolTip(tip);
    if (menuAttached_) icon_->setContextMenu(menu_.get());
    SetVisible(visible_);
}

void Tray::HideCheckUpdate() {
    checkUpdate_->setVisible(false);
    updateSeparator_->setVisible(false);
}

void Tray::SetVisible(bool visible) {
    visible_ = visible;
    if (visible && !icon_->icon().isNull())
        icon_->show();
    else
        icon_->hide();
    // Without a tray when the icon is first shown (outside the offscreen platform of tests and
    // screenshots), the desktop may bring one up later.
    if (visible && !trayChecked_ && QGuiApplication::platformName() != "offscreen") {
        trayChecked_ = true;
        if (!QSystemTrayIcon::isSystemTrayAvailable()) waitForHost_->start();
    }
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
