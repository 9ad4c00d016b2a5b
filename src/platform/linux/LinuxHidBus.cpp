/*
 * Presents the machine's hidraw interfaces as HidDevice objects, keeps that list in step with plug
 * changes and carries input reports to one listener. enumerate() compares the list with hidapi's
 * at the start and after each burst of udev events. Checking a device out opens two handles and
 * starts a reader thread; the reports it reads are queued to context_ and reach the listener
 * through deliver(), which finds the device again by identity and session. The device list and the
 * device flags have no lock, because the reader thread touches neither. Checking in joins the
 * reader before its handle is closed.
 */
#include "platform/linux/LinuxHidBus.h"

#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <libudev.h>
#include <unistd.h>

#include <QMetaObject>
#include <QSocketNotifier>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/hid/ReportDescriptor.h"
#include "platform/linux/SysfsDescriptor.h"

namespace platform {

namespace {

// Hands one input report (id, data after the id) to the user-interface thread.
using PostReport = std::function<void(uint8_t reportId, std::vector<uint8_t> data)>;

constexpr size_t kReadBufferSize = 1025;  // the largest interrupt report plus its id
constexpr int kReadTimeoutMs = 100;       // how quickly a reader notices it should stop

// Runs on the device's reader thread until stop is set or a read fails. The handle stays open on
// return: close() releases it after joining the thread.
void ReadLoop(hid_device* handle, const std::atomic<bool>& stop, bool numbered,
              const PostReport& post) {
    std::vector<uint8_t> buffer(kReadBufferSize);
    while (!stop.load()) {
        // The timeout bounds how long close() waits in join(): with no input, stop is looked at
        // again after at most kReadTimeoutMs.
        const int n = hid_read_timeout(handle, buffer.data(), buffer.size(), kReadTimeoutMs);
        // An error almost always means the device is gone; the udev event follows.
        if (n < 0) return;
        if (n == 0) continue;
        const auto end = buffer.begin() + n;
        // hidapi puts the report id in the first byte only when the descriptor uses ids. Bytes 03
        // 10 20 are posted as id 3 with data 10 20 when numbered, otherwise as id 0 with all three
        // bytes.
        if (numbered) {
            post(buffer[0], std::vector<uint8_t>(buffer.begin() + 1, end));
        } else {
            post(0, std::vector<uint8_t>(buffer.begin(), end));
        }
    }
}

// A failed hid_open_path leaves no handle to ask, so the text comes from hidapi's global error,
// which a null handle selects. Empty when there is none.
std::string HidErrorText() {
    const wchar_t* text = hid_error(nullptr);
    return text != nullptr ? QString::fromWCharArray(text).toStdString() : std::string();
}

}  // namespace

// One hidraw interface, open only between open() and close(). It can outlive its hardware: when
// unplugged while checked out it stays in the bus's list with pluggedIn_ false, so the caller's
// pointer holds until check-in. Copying is ruled out because the object owns its handles and
// thread, and the thread keeps a pointer to it.
class LinuxHidDevice final : public HidDevice {
public:
    LinuxHidDevice(std::string path, HidAttributes attributes, std::u16string productName,
                   std::optional<hid::Collection> collection, uint64_t identity)
        : path_(std::move(path)),
          attributes_(attributes),
          productName_(std::move(productName)),
          collection_(collection ? std::move(*collection) : hid::Collection{}),
          identity_(identity) {}

    ~LinuxHidDevice() override { close(); }
    LinuxHidDevice(const LinuxHidDevice&) = delete;
    LinuxHidDevice& operator=(const LinuxHidDevice&) = delete;

    [[nodiscard]] HidAttributes attributes() const override { return attributes_; }
    [[nodiscard]] std::u16string productName() const override { return productName_; }
    [[nodiscard]] HidCaps caps() const override { return collection_.caps; }
    // The report type doubles as the index into the per-type lists; a type outside them gives an
    // empty list.
    [[nodiscard]] std::vector<uint8_t> valueReportIds(ReportType type) const override {
        const auto index = static_cast<size_t>(type);
        return index < collection_.valueReportIds.size() ? collection_.valueReportIds[index]
                                                         : std::vector<uint8_t>{};
    }
    [[nodiscard]] bool pluggedIn() const override { return pluggedIn_; }
    [[nodiscard]] bool checkedOut() const override { return checkedOut_; }
    [[nodiscard]] uint64_t identity() const override { return identity_; }

    // As hid_write expects, data starts with the report id, or 0 when the device has no ids. True
    // means that the write did not fail; written holds the count hidapi returned and is 0 on every
    // false return.
    [[nodiscard]] bool writeOutput(const uint8_t* data, size_t length, size_t& written) override {
        written = 0;
        if (!usable() || data == nullptr || length == 0) return false;
        const int result = hid_write(control_, data, length);
        if (result < 0) return false;
        written = static_cast<size_t>(result);
        return true;
    }

    // hidapi reads the wanted report id from buffer[0], so the caller must set it before the call;
    // the report then overwrites the buffer.
    [[nodiscard]] bool getFeature(uint8_t* buffer, size_t length) override {
        if (!usable() || buffer == nullptr || length == 0) return false;
        return hid_get_feature_report(control_, buffer, length) > 0;
    }

    // Stricter than writeOutput: a count that differs from length is a failure here, as there is
    // no way to hand the count back.
    [[nodiscard]] bool setFeature(const uint8_t* buffer, size_t length) override {
        if (!usable() || buffer == nullptr || length == 0) return false;
        const int result = hid_send_feature_report(control_, buffer, length);
        return result >= 0 && static_cast<size_t>(result) == length;
    }

    [[nodiscard]] const std::string& path() const { return path_; }
    void markUnplugged() { pluggedIn_ = false; }

    // Opens the device and starts its reader. The reader gets a handle of its own: hidapi keeps
    // a per-handle error string that every call rewrites, so one handle used from two threads
    // would race on it.
    [[nodiscard]] bool open(PostReport post, std::string& error) {
        control_ = hid_open_path(path_.c_str());
        // The second open is tried only after the first succeeds, so a null reader stands for
        // either failure. The error text is fetched before close() makes further hidapi calls.
        hid_device* reader = control_ != nullptr ? hid_open_path(path_.c_str()) : nullptr;
        if (reader == nullptr) {
            error = HidErrorText();
            close();
            return false;
        }
        reader_ = reader;
        stop_.store(false);
        checkedOut_ = true;
        // The thread holds this and refers to stop_, so the object must stay at its address until
        // close() has joined it. The handle, the flag for ids and the callback are captured by
        // value, which keeps the thread off the other members.
        thread_ =
            std::thread([this, reader, numbered = collection_.usesReportIds,
                         send = std::move(post)] { ReadLoop(reader, stop_, numbered, send); });
        return true;
    }

    // The order matters: stop, join, then close the handles, since the reader may be inside
    // hid_read_timeout on its handle until join() returns. Calling it again, or after a
    // half-finished open(), does no harm: each step tests whether there is anything to undo.
    void close() {
        if (thread_.joinable()) {
            stop_.store(true);
            thread_.join();
        }
        if (reader_ != nullptr) hid_close(reader_);
        if (control_ != nullptr) hid_close(control_);
        reader_ = nullptr;
        control_ = nullptr;
        checkedOut_ = false;
    }

    // Each check-out is a session of its own, so reports still queued from an earlier one are
    // never delivered into a later one.
    [[nodiscard]] uint64_t beginSession() { return ++session_; }
    // deliver() compares this with the number captured at check-out. A report queued in session 1
    // is dropped once the same device has been checked out again as session 2.
    [[nodiscard]] uint64_t session() const { return session_; }

    // The open failure is reported once per identity, not on every retry.
    bool openFailureReported = false;

private:
    // False after an unplug even while the handle is still open, so reads and writes of reports
    // fail early instead of reaching a device that is gone.
    [[nodiscard]] bool usable() const { return control_ != nullptr && pluggedIn_; }

    const std::string path_;
    const HidAttributes attributes_;
    const std::u16string productName_;
    const hid::Collection collection_;
    const uint64_t identity_;
    bool pluggedIn_ = true;
    bool checkedOut_ = false;
    uint64_t session_ = 0;
    hid_device* control_ = nullptr;  // user-interface thread only
    hid_device* reader_ = nullptr;   // reader thread only while it runs
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

LinuxHidBus::LinuxHidBus() {
    hid_init();
    // The monitor starts first so that no plug change can fall between it and the enumeration.
    startMonitor();
    // Nothing counts as removed yet, and the result is not needed because no listener can be set
    // during construction.
    enumerate({});
}

LinuxHidBus::~LinuxHidBus() {
    // The notifier goes first because it watches a descriptor that the monitor owns and closes
    // when it is released.
    delete notifier_;
    notifier_ = nullptr;
    devices_.clear();  // joins every reader before the queued reports' target goes
    if (monitor_ != nullptr) udev_monitor_unref(monitor_);
    if (udev_ != nullptr) udev_unref(udev_);
    hid_exit();
}

// Failure is not fatal: monitor_ and notifier_ stay null, the devices found at the start can still
// be used, and only later plug changes go unseen.
void LinuxHidBus::startMonitor() {
    udev_ = udev_new();
    if (udev_ != nullptr) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        std::fprintf(stderr,
                     "vextrion-m412: no udev monitor; plugging a keyboard in or out "
                     "will not be noticed\n");
        if (monitor_ != nullptr) udev_monitor_unref(monitor_);
        monitor_ = nullptr;
        return;
    }
    // The descriptor still belongs to the monitor and must not be closed here.
    const int fd = udev_monitor_get_fd(monitor_);
    // Draining the pending events must never block the user-interface thread.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, &context_);
    QObject::connect(notifier_, &QSocketNotifier::activated, &context_,
                     [this] { onMonitorReadable(); });
}

void LinuxHidBus::onMonitorReadable() {
    // One plug-in brings an event per interface and more; take all that are pending and tell
    // the listener once.
    std::set<std::string> removed;
    // A null return ends the loop once the queue is empty, which works only because the descriptor
    // was made non-blocking. Each event is a reference of ours and has to be released.
    while (udev_device* event = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(event);
        const char* node = udev_device_get_devnode(event);
        // Only removals are collected by path; arrivals show up in the enumeration that follows.
        if (action != nullptr && node != nullptr && std::strcmp(action, "remove") == 0) {
            removed.insert(node);
        }
        udev_device_unref(event);
    }
    if (enumerate(removed) && listener_ != nullptr) listener_->hidDeviceChange();
}

// Works in two passes: first it drops or marks the devices that left, then it adds the paths that
// no plugged-in device holds. The order lets a device that was replaced at the same path be added
// in the same call.
bool LinuxHidBus::enumerate(const std::set<std::string>& removed) {
    hid_device_info* list = hid_enumerate(0, 0);
    // hidapi lists a path once per top-level collection; the first entry stands for it.
    std::vector<const hid_device_info*> found;
    // insert() reports whether the path is new, so this set both filters out repeated entries and
    // answers the presence test below.
    std::set<std::string> present;
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        if (info->path != nullptr && present.insert(info->path).second) found.push_back(info);
    }

    bool changed = false;
    for (auto it = devices_.begin(); it != devices_.end();) {
        LinuxHidDevice& device = **it;
        // A fast replug can leave the path present again by now. If /dev/hidraw3 is in both
        // present and removed, the old object goes and the second pass creates a new one. A device
        // already marked unplugged is left for checkIn() to delete.
        const bool stays = !device.pluggedIn() ||
                           (present.count(device.path()) != 0 && removed.count(device.path()) == 0);
        if (stays) {
            ++it;
            continue;
        }
        changed = true;
        if (device.checkedOut()) {
            device.markUnplugged();  // valid until checked in
            ++it;
        } else {
            it = devices_.erase(it);
        }
    }

    for (const hid_device_info* info : found) {
        // An unplugged device that is still checked out may have the same path as its successor,
        // so it does not count as known.
        const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const auto& d) {
            return d->pluggedIn() && d->path() == info->path;
        });
        if (known) continue;
        // Only the first top-level collection is kept, matching the single entry per path. If the
        // descriptor cannot be read or parsed, the device is still listed, with a default
        // Collection.
        std::optional<hid::Collection> collection;
        if (const auto bytes = linux_hid::ReadHidrawDescriptor(info->path)) {
            if (auto parsed = hid::ParseReportDescriptor(bytes->data(), bytes->size())) {
                collection = std::move(parsed->front());
            }
        }
        const HidAttributes attributes{info->vendor_id, info->product_id, info->release_number};
        std::u16string product;
        if (info->product_string != nullptr) {
            product = QString::fromWCharArray(info->product_string).toStdU16String();
        }
        // Identities count up and are not reused, so a late report for a deleted device cannot
        // match a newer one at the same path.
        devices_.push_back(std::make_unique<LinuxHidDevice>(
            info->path, attributes, std::move(product), std::move(collection), nextIdentity_++));
        changed = true;
    }
    // The entries in found point into this list, so it is freed only after the last of them has
    // been used.
    hid_free_enumeration(list);
    return changed;
}

void LinuxHidBus::setListener(HidBusListener* listener) {
    listener_ = listener;
}

// The pointers stay owned by the bus. One that is not checked out is deleted as soon as an
// enumeration finds it gone, so keep none of them across a return to the event loop.
std::vector<HidDevice*> LinuxHidBus::devices() {
    std::vector<HidDevice*> result;
    result.reserve(devices_.size());
    for (const auto& device : devices_) result.push_back(device.get());
    return result;
}

// Tries to open the first free, plugged-in device that match accepts. If that open fails the
// result is null, and later devices are not tried.
HidDevice* LinuxHidBus::checkOutByCallback(const std::function<bool(HidDevice&)>& match) {
    for (size_t i = 0; i < devices_.size(); ++i) {
        LinuxHidDevice& device = *devices_[i];
        if (!device.pluggedIn() || device.checkedOut() || !match(device)) continue;

        // Reports are looked up by identity when they arrive: by then the device may have been
        // checked in or deleted.
        PostReport post = [this, identity = device.identity(), session = device.beginSession()](
                              uint8_t reportId, std::vector<uint8_t> data) {
            // This body runs on the reader thread. The queued call moves the bytes to the thread
            // of context_, and Qt drops calls still pending when context_ is destroyed.
            QMetaObject::invokeMethod(
                &context_,
                [this, identity, session, reportId, bytes = std::move(data)] {
                    deliver(identity, session, reportId, bytes);
                },
                Qt::QueuedConnection);
        };
        std::string error;
        if (device.open(std::move(post), error)) return &device;

        // errno is read only after access() has failed, so it belongs to that call. A node that is
        // missing or busy gives another cause and takes the branch below.
        const bool denied = ::access(device.path().c_str(), R_OK | W_OK) != 0 && errno == EACCES;
        if (denied) {
            // Every interface of the keyboard is refused alike: said once for the run.
            if (!accessDeniedReported_) {
                accessDeniedReported_ = true;
                std::fprintf(stderr, "vextrion-m412: %s\n",
                             AccessDeniedText(device.path()).c_str());
                if (onAccessDenied) onAccessDenied(RuleInstalled());
            }
        } else if (!device.openFailureReported) {
            device.openFailureReported = true;
            std::fprintf(stderr, "vextrion-m412: cannot open %s (%s)\n", device.path().c_str(),
                         error.empty() ? "unknown error" : error.c_str());
        }
        return nullptr;
    }
    return nullptr;
}

namespace {

// The installed copy of the rule, in the first folder that has one; empty when none does.
std::string InstalledRule(const std::vector<std::string>& ruleFolders, const char* ruleName) {
    // The folder and the file name are joined as they are, which is why each folder must end in
    // '/'.
    for (const std::string& folder : ruleFolders)
        if (const std::string rule = folder + ruleName; ::access(rule.c_str(), F_OK) == 0)
            return rule;
    return {};
}

}  // namespace

bool LinuxHidBus::RuleInstalled(const std::vector<std::string>& ruleFolders) {
    return !InstalledRule(ruleFolders, kRuleName).empty();
}

// The advice depends on whether the rule file is found: if it is, the rule has to be applied,
// otherwise it has to be installed first. The brief form leaves out the device path and the rule's
// location.
std::string LinuxHidBus::AccessDeniedText(const std::string& path,
                                          const std::vector<std::string>& ruleFolders, bool brief) {
    const std::string reload = "\"sudo udevadm control --reload-rules && sudo udevadm trigger\"";
    if (const std::string rule = InstalledRule(ruleFolders, kRuleName); !rule.empty()) {
        if (brief)
            return "The keyboard cannot be opened: permission denied. Its udev rule is installed: "
                   "run \"sudo udevadm trigger\" and plug the keyboard in again.";
        return "The keyboard (" + path +
               ") cannot be opened: permission denied, although its udev rule is installed (" +
               rule + "). Run " + reload +
               ", plug the keyboard in again, and use the program from the desktop session "
               "(the rule gives access to the user logged in at the screen).";
    }
    if (brief)
        return "The keyboard cannot be opened: permission denied. Install the udev rule " +
               std::string(kRuleName) +
               " in /etc/udev/rules.d/, run \"sudo udevadm trigger\" and plug the keyboard in "
               "again.";
    return "The keyboard (" + path +
           ") cannot be opened: permission denied. To use it without "
           "root, install the udev rule " +
           std::string(kRuleName) +
           " (it comes with the package, and in packaging/ with the sources) into "
           "/etc/udev/rules.d/, run " +
           reload + ", then plug the keyboard in again.";
}

// Unknown pointers and devices not checked out are ignored, so a second check-in has no effect.
// For an unplugged device this is the point where the object is deleted, and the caller's pointer
// ends with it.
void LinuxHidBus::checkIn(HidDevice* device) {
    LinuxHidDevice* linuxDevice = find(device);
    if (linuxDevice == nullptr || !linuxDevice->checkedOut()) return;
    linuxDevice->close();
    if (!linuxDevice->pluggedIn()) {
        std::erase_if(devices_, [&](const auto& d) { return d.get() == linuxDevice; });
    }
}

// Runs on the user-interface thread, possibly well after the report was read. A report whose
// device is gone, checked in or in a later session is dropped silently.
void LinuxHidBus::deliver(uint64_t identity, uint64_t session, uint8_t reportId,
                          const std::vector<uint8_t>& data) {
    for (const auto& device : devices_) {
        if (device->identity() != identity) continue;
        if (device->checkedOut() && device->session() == session && listener_ != nullptr) {
            listener_->hidDeviceData(*device, reportId, data.data(), data.size());
        }
        // Leaving at once matters: the listener may have checked the device in, which can erase it
        // from devices_ and invalidate the loop's iterator.
        return;
    }
}

// Compares addresses without following the argument, so a pointer to a device already deleted
// simply finds no match.
LinuxHidDevice* LinuxHidBus::find(HidDevice* device) const {
    for (const auto& d : devices_) {
        if (d.get() == device) return d.get();
    }
    return nullptr;
}

}  // namespace platform
