#pragma once

#include <QWidget>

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
// not) and follows plug and unplug. It routes the bus events to the keyboard model as the
// device table will. With a simulated bus it can plug keyboards in and out.
class DeviceListWindow final : public QWidget, public platform::HidBusListener {
    Q_OBJECT
public:
    DeviceListWindow(platform::HidBus& bus, device::TClassDevice& model, sim::SimHidBus* simBus);

    void hidDeviceChange() override;
    void hidDeviceData(platform::HidDevice& device, uint8_t reportId, const uint8_t* bytes,
                       size_t size) override;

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
