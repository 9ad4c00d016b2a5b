#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/HidBus.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace platform {

class LinuxHidDevice;

// The hidraw interfaces of this machine through hidapi, with hot-plug from a udev monitor on
// the Qt loop. Capabilities come from our own parse of each interface's report descriptor.
// Must be created, used and destroyed on the user-interface thread (with a Qt event loop).
class LinuxHidBus final : public HidBus {
public:
    LinuxHidBus();
    ~LinuxHidBus() override;
    LinuxHidBus(const LinuxHidBus&) = delete;
    LinuxHidBus& operator=(const LinuxHidBus&) = delete;

    void setListener(HidBusListener* listener) override;
    [[nodiscard]] std::vector<HidDevice*> devices() override;
    [[nodiscard]] HidDevice* checkOutByCallback(
        const std::function<bool(HidDevice&)>& match) override;
    void checkIn(HidDevice* device) override;

    // Told once per run when the keyboard's node may not be opened by this user (no udev rule
    // giving access, or one installed but not applied yet); stderr has the full text.
    std::function<void(bool ruleInstalled)> onAccessDenied;

    // The rule that gives the user at the screen access to the keyboard, and where udev reads
    // rules (each ending in '/').
    static constexpr const char* kRuleName = kAccessRuleName;
    static inline const std::vector<std::string> kRuleFolders = {
        "/etc/udev/rules.d/", "/usr/lib/udev/rules.d/", "/lib/udev/rules.d/",
        "/usr/local/lib/udev/rules.d/"};
    // What to do when `path` is refused: install the rule, or apply the one installed in one
    // of `ruleFolders`. `brief`: the few lines of a message window.
    [[nodiscard]] static std::string AccessDeniedText(
        const std::string& path, const std::vector<std::string>& ruleFolders = kRuleFolders,
        bool brief = false);
    // True when the rule is in one of `ruleFolders`.
    [[nodiscard]] static bool RuleInstalled(
        const std::vector<std::string>& ruleFolders = kRuleFolders);

private:
    void startMonitor();
    void onMonitorReadable();
    // Brings the device list in line with hid_enumerate. Paths in `removed` were seen leaving
    // since the last enumeration, so a device now found there is a new one. True when anything
    // arrived or left.
    bool enumerate(const std::set<std::string>& removed);
    void deliver(uint64_t identity, uint64_t session, uint8_t reportId,
                 const std::vector<uint8_t>& data);
    [[nodiscard]] LinuxHidDevice* find(HidDevice* device) const;

    HidBusListener* listener_ = nullptr;
    bool accessDeniedReported_ = false;
    std::vector<std::unique_ptr<LinuxHidDevice>> devices_;
    uint64_t nextIdentity_ = 1;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    // Queued input reports and the monitor notifier are bound to this object, so nothing of
    // ours runs once it is gone.
    QObject context_;
    QSocketNotifier* notifier_ = nullptr;  // child of context_
};

}  // namespace platform
