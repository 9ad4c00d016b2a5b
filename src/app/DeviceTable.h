#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "device/ClassDevice.h"
#include "platform/HidBus.h"

namespace app {

constexpr int DEVICE_MAX_COUNT = 32;

// Whether the window comes up when a keyboard arrives, or stays as it is.
enum class Reveal { Show, AsItIs };

// What the device table asks of the main form when devices come and go.
class DeviceTableWindow {
public:
    virtual ~DeviceTableWindow() = default;
    [[nodiscard]] virtual bool Ready() const = 0;        // start-up has finished
    [[nodiscard]] virtual bool terminating() const = 0;  // the program is ending
    [[nodiscard]] virtual bool firmwareUpdateRunning() const = 0;
    // The tray tells whether a keyboard is ready.
    virtual void UpdateTrayState() = 0;
    // The first keyboard after a time with none: the window's pages read it anew, and the
    // window comes up when `reveal` says so.
    virtual void KeyboardsArrived(Reveal reveal) = 0;
    virtual void hideMainWindow() = 0;
    virtual void RefreshDeviceCaptions() = 0;
    virtual void RebuildPageTabs() = 0;
    virtual void RefreshProfileMenu() = 0;
    virtual void ShowPage(int page) = 0;
    virtual void restartLightSyncTimer() = 0;
    virtual void setProgramWatch(bool on) = 0;
    virtual void recountUpdates() = 0;
    virtual void devicesPresentChanged() = 0;  // for the light-sync dialog
};

// The main form's fixed table of device objects: one object per supported model, created at
// start-up, kept for the life of the program; plugging only changes an object's state.
class DeviceTable final : public platform::HidBusListener {
public:
    explicit DeviceTable(DeviceTableWindow& window) : window_(window) {}
    ~DeviceTable() override { Clear(); }

    // Takes ownership. False when the table is full.
    bool Add(std::unique_ptr<device::TClassDevice> device);
    void Clear();
    void SetDemoMode(bool demo);

    [[nodiscard]] int DeviceCount() const { return count_; }
    [[nodiscard]] int CurrentDevice() const { return current_; }
    [[nodiscard]] device::TClassDevice* At(int index) const;
    [[nodiscard]] device::TClassDevice* Current() const { return At(current_); }
    [[nodiscard]] int IndexOf(const device::TClassDevice* device) const;

    // Presence tests (index < 0 means the current device).
    [[nodiscard]] bool IsReady(int index) const;
    [[nodiscard]] bool AnyPresent() const;
    [[nodiscard]] bool AnyReady() const;
    [[nodiscard]] bool AnyAttached() const;

    // Makes `index` current without any display change (the main window's build starts at 0).
    void SetCurrentDevice(int index) { current_ = index; }
    bool SelectDevice(int index, bool force);
    bool SelectNextDevice();
    bool SelectPreviousDevice();
    void SelectDeviceProfile(int profile, int deviceIndex);

    // HidBusListener: HidCtrlDeviceChange and HidCtrlDeviceData.
    void hidDeviceChange() override;
    void hidDeviceData(platform::HidDevice& device, uint8_t reportId, const uint8_t* data,
                       size_t size) override;

    // Whether the window comes up with the first keyboard (not when started hidden).
    void SetRevealOnFirstKeyboard(Reveal reveal) { revealOnFirst_ = reveal; }

private:
    Reveal revealOnFirst_ = Reveal::Show;
    bool step(int direction);

    DeviceTableWindow& window_;
    std::array<std::unique_ptr<device::TClassDevice>, DEVICE_MAX_COUNT> table_;
    int count_ = 0;
    int current_ = 0;
};

}  // namespace app
