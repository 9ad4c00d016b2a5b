#pragma once

#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace app {

// The notification-area icon and its menu (Config, Check Update, Exit). Its state is kept
// whether or not the desktop has a tray, so the program behaves the same without one.
class Tray final : public QObject {
    Q_OBJECT
public:
    // Icons are read from "Icon.ico" and "IconUnplug.ico" in `dataFolder` when they exist.
    explicit Tray(const QString& dataFolder);
    ~Tray() override;

    // Menu items, in menu order.
    [[nodiscard]] QAction& Config() const { return *config_; }
    [[nodiscard]] QAction& CheckUpdate() const { return *checkUpdate_; }
    [[nodiscard]] QAction& Exit() const { return *exit_; }
    // Without an update source the menu has no Check Update, nor its separator.
    void HideCheckUpdate();

    std::function<void()> onConfig;
    std::function<void()> onDoubleClick;
    std::function<void()> onCheckUpdate;
    std::function<void()> onExit;

    void SetVisible(bool visible);
    [[nodiscard]] bool Visible() const { return visible_; }
    void SetHint(const QString& hint);
    // The component's enabled state: while disabled, clicks and the menu do nothing.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void AttachMenu(bool attached);
    [[nodiscard]] bool MenuAttached() const { return menuAttached_; }
    // Normal icon (plugged) or the unplugged one; the icon stays as it is when the normal icon
    // is missing, and the normal one is kept when only the unplugged one is missing.
    void ShowPlugged(bool plugged);
    [[nodiscard]] bool ShowsUnplugged() const { return showsUnplugged_; }
    [[nodiscard]] bool HasIcon() const { return !normal_.isNull(); }
    [[nodiscard]] const QIcon& NormalIcon() const { return normal_; }
    [[nodiscard]] QMenu& Menu() const { return *menu_; }

    // How often and how long a tray that is not there yet is looked for.
    static constexpr int kHostPollMs = 2000;
    static constexpr int kHostPolls = 90;
    [[nodiscard]] bool WaitingForTray() const;
    [[nodiscard]] QSystemTrayIcon& Icon() const { return *icon_; }

private:
    void ConnectIcon();
    void RemakeIcon();

    std::unique_ptr<QMenu> menu_;
    QAction* config_ = nullptr;
    QAction* updateSeparator_ = nullptr;  // hidden with Check Update
    QAction* checkUpdate_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    QAction* exit_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QIcon normal_;
    QIcon unplugged_;
    bool visible_ = false;
    bool enabled_ = false;
    bool menuAttached_ = false;
    bool showsUnplugged_ = false;
    QTimer* waitForHost_ = nullptr;  // child of this
    int hostPolls_ = 0;
    bool trayChecked_ = false;
};

}  // namespace app
