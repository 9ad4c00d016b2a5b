/*
 * Keeps the device objects in slots filled from 0 upward and tracks which one is current. A bus
 * change makes hidDeviceChange poll each device, move the selection if needed and then tell the
 * window; input reports are offered to the devices in slot order. Selection by the user and by
 * plugging both go through SelectDevice, which decides whether a switch is allowed and in what
 * order the window is updated.
 */
#include "app/DeviceTable.h"

#include "device/ClassDevice.h"

namespace app {

bool DeviceTable::Add(std::unique_ptr<device::TClassDevice> device) {
    // Refusing null keeps every slot below count_ filled, which lets the loops here use the slots
    // unchecked. A device refused because the table is full is destroyed, as ownership has already
    // passed in.
    if (count_ >= DEVICE_MAX_COUNT || !device) return false;
    table_[static_cast<size_t>(count_++)] = std::move(device);
    return true;
}

void DeviceTable::Clear() {
    for (auto& slot : table_) slot.reset();
    count_ = 0;
}

// Reaches only devices already added, so it has to follow the Add calls. Passing false changes
// nothing and does not end the simulation.
void DeviceTable::SetDemoMode(bool demo) {
    if (!demo) return;
    for (int i = 0; i < count_; ++i) table_[static_cast<size_t>(i)]->SetSimulated(true);
}

// Returns null for an index out of range, and so does Current() on an empty table.
device::TClassDevice* DeviceTable::At(int index) const {
    return index >= 0 && index < count_ ? table_[static_cast<size_t>(index)].get() : nullptr;
}

int DeviceTable::IndexOf(const device::TClassDevice* device) const {
    for (int i = 0; i < count_; ++i)
        if (table_[static_cast<size_t>(i)].get() == device) return i;
    return -1;
}

bool DeviceTable::IsReady(int index) const {
    if (index < 0) index = current_;
    const device::TClassDevice* device = At(index);
    return device != nullptr && device->IsReady();
}

// The three tests below ask different things of a device: available, ready and connected.
// hidDeviceChange uses AnyAttached for the state before polling and AnyPresent for the state after
// it.
bool DeviceTable::AnyPresent() const {
    for (int i = 0; i < count_; ++i)
        if (table_[static_cast<size_t>(i)]->IsAvailable()) return true;
    return false;
}

bool DeviceTable::AnyReady() const {
    for (int i = 0; i < count_; ++i)
        if (table_[static_cast<size_t>(i)]->IsReady()) return true;
    return false;
}

bool DeviceTable::AnyAttached() const {
    for (int i = 0; i < count_; ++i)
        if (table_[static_cast<size_t>(i)]->IsConnected()) return true;
    return false;
}

bool DeviceTable::SelectDevice(int index, bool force) {
    if (index < 0 || index >= count_ || !IsReady(index)) return false;
    // While a keyboard is being flashed the window stays with it.
    if (index != current_ && window_.firmwareUpdateRunning()) return false;
    // Selecting the current device again still succeeds and refreshes the menu and captions, but
    // the tabs and page are redone only on a real change or with force.
    const bool changed = force || index != current_;
    if (changed) {
        // Set before the window is called, so that a window asking for the current device gets the
        // new one.
        current_ = index;
        window_.RebuildPageTabs();
    }
    window_.RefreshProfileMenu();
    window_.RefreshDeviceCaptions();
    if (changed) window_.ShowPage(Current()->activePage());
    return true;
}

bool DeviceTable::step(int direction) {
    bool result = false;
    int index = current_;
    for (int tries = 0; tries < count_; ++tries) {
        // Adding count_ keeps the index positive when stepping back: from 0 of 3, (-1 % 3 + 3) % 3
        // is 2. The last try comes back to the current device, so true does not prove that the
        // device changed.
        index = ((index + direction) % count_ + count_) % count_;
        result = SelectDevice(index, false);
        if (result) break;
    }
    return result;
}

bool DeviceTable::SelectNextDevice() {
    return count_ > 0 && step(1);
}
bool DeviceTable::SelectPreviousDevice() {
    return count_ > 0 && step(-1);
}

void DeviceTable::SelectDeviceProfile(int profile, int deviceIndex) {
    // An index out of range means the current device. Naming another device sets its profile
    // without making it current.
    if (deviceIndex < 0 || deviceIndex >= count_) deviceIndex = current_;
    device::TClassDevice* device = At(deviceIndex);
    if (device == nullptr) return;
    device->SelectProfile(profile < 0 ? device->shownProfile() : profile);
    window_.RefreshProfileMenu();
}

void DeviceTable::hidDeviceChange() {
    if (!window_.Ready() || window_.terminating()) return;
    // Must be read before the loop, because polling changes the connection state it reports.
    const bool attachedBefore = AnyAttached();
    bool someGone = false;
    bool someNew = false;
    int firstNew = -1;
    for (int i = 0; i < count_; ++i) {
        device::TClassDevice& device = *table_[static_cast<size_t>(i)];
        // A negative result means the device went away, a positive one that it arrived, zero
        // neither.
        const int result = device.PollConnection();
        someGone |= result < 0;
        if (result > 0) {
            someNew = true;
            if (firstNew < 0 && device.IsConnected()) firstNew = i;
        }
    }
    if (AnyPresent()) {
        // The current device is kept if it is still ready; otherwise the next ready one takes
        // over.
        if (someGone && !SelectDevice(current_, false)) SelectNextDevice();
        if (someNew) {
            window_.UpdateTrayState();
            if (attachedBefore) {
                // A keyboard arriving beside others does not take over the selection; the newcomer
                // is told that its window is hidden.
                if (window_.firmwareUpdateRunning() || (firstNew >= 0 && firstNew != current_))
                    At(firstNew >= 0 ? firstNew : current_)
                        ->WindowShown(device::WindowState::Hidden);
                window_.RefreshDeviceCaptions();
            } else {
                if (firstNew >= 0) SelectDevice(firstNew, false);
                window_.KeyboardsArrived(revealOnFirst_);
                // The reveal choice is used up by the first arrival. Later ones leave the window
                // as it is unless the choice is set again.
                revealOnFirst_ = Reveal::AsItIs;
            }
        }
        window_.restartLightSyncTimer();
        for (int i = 0; i < count_; ++i) (void)table_[static_cast<size_t>(i)]->SendClock();
        window_.setProgramWatch(true);
    } else {
        window_.setProgramWatch(false);
        window_.UpdateTrayState();
        window_.hideMainWindow();
    }
    // Reached on every bus change, but the recount and the light-sync notice are needed only when
    // a device came or went.
    if (!someNew && !someGone) return;
    window_.recountUpdates();
    window_.devicesPresentChanged();
}

void DeviceTable::hidDeviceData(platform::HidDevice& device, uint8_t reportId, const uint8_t* data,
                                size_t size) {
    if (!window_.Ready() || window_.terminating()) return;
    for (int i = 0; i < count_; ++i)
        if (table_[static_cast<size_t>(i)]->DispatchInputReport(&device, reportId, size, data))
            return;  // the first device that takes it ends the search; nobody: dropped
}

}  // namespace app
