#pragma once

#include <QWidget>

#include "app/DeviceTable.h"
#include "platform/HidBus.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace device {
class TClassDevice;
}
namespace sim {
class SimHidBus;
}

namespace app {

// A plain window that lists the attached keyboards (product, firmware version, supported or
// not) with the profile in use, and follows plug and unplug as the device table reports them.
// With a simulated bus it can plug keyboards in and out.
class DeviceListWindow final : public QWidget, public DeviceTableWindow {
    Q_OBJECT
public:
    DeviceListWindow(platform::HidBus& bus, device::TClassDevice& model, sim::SimHidBus* simBus);

    // DeviceTableWindow: this window shows every change at once.
    [[nodiscard]] bool ready() const override { return true; }
    [[nodiscard]] bool terminating() const override { return false; }
    [[nodiscard]] bool firmwareUpdateRunning() const override { return false; }
    void updateTrayState(int) override { refresh(); }
    void showMainWindow(bool, bool) override { refresh(); }
    void hideMainWindow() override { refresh(); }
    void refreshDeviceCaptions() override { refresh(); }
    void rebuildPageTabs() override {}
    void refreshProfileMenu() override { refresh(); }
    void showPage(int) override {}
    void restartLightSyncTimer() override { refresh(); }  // every change while present
    void setProgramWatch(bool) override {}
    void recountUpdates() override { refresh(); }
    void devicesPresentChanged() override {}

    [[nodiscard]] int listedKeyboards() const;
    void plugSimulated(bool plugged);
    void addSimulated();
    // Lists the keyboards and the state of the one in use anew.
    void refresh();

private:
    platform::HidBus& bus_;
    device::TClassDevice& model_;
    sim::SimHidBus* simBus_;
    QLabel* status_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace app
