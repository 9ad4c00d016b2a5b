/*
 * Shows the attached keyboards as rows of text, with a status line for the one in use. The refresh
 * method rebuilds both from the bus and the device model each time, so the window holds no
 * keyboard state of its own beyond the text on display. With a simulated bus, extra buttons add,
 * plug and unplug keyboards; those handlers change only the bus and leave the display to a later
 * refresh.
 */
#include "app/DeviceListWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/ClassDevice.h"
#include "device/KeyboardTables.h"
#include "sim/SimHidBus.h"
#include "skin/util/Utilities.h"

namespace app {

DeviceListWindow::DeviceListWindow(platform::HidBus& bus, device::TClassDevice& model,
                                   sim::SimHidBus* simBus)
    : bus_(bus), model_(model), simBus_(simBus) {
    setObjectName("DeviceListWindow");
    setWindowTitle("Vextrion M412-TQX");
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    list_ = new QListWidget(this);
    list_->setObjectName("keyboards");
    layout->addWidget(status_);
    layout->addWidget(list_);
    // Without a simulated bus the buttons are not created at all; the null checks in the handlers
    // cover direct calls from elsewhere.
    if (simBus_ != nullptr) {
        auto* row = new QHBoxLayout;
        const auto button = [&](const char* name, const char* text, auto action) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, action);
            row->addWidget(b);
        };
        button("plug", "Plug in", [this] { plugSimulated(true); });
        button("unplug", "Unplug", [this] { plugSimulated(false); });
        button("add", "Add keyboard", [this] { addSimulated(); });
        layout->addLayout(row);
    }
    resize(520, 260);
    // Must come after the label and the list are created, since refresh writes to both.
    refresh();
}

// Acts on the first keyboard, in bus order, that is not yet in the wanted state. When all are in
// that state already, nothing happens.
void DeviceListWindow::plugSimulated(bool plugged) {
    if (simBus_ == nullptr) return;
    for (size_t i = 0; i < simBus_->keyboardCount(); ++i) {
        sim::SimKeyboard& keyboard = simBus_->keyboard(i);
        if (simBus_->isPlugged(keyboard) == plugged) continue;
        if (plugged)
            simBus_->plug(keyboard);
        else
            simBus_->unplug(keyboard);
        return;  // one keyboard per click
    }
}

void DeviceListWindow::addSimulated() {
    if (simBus_ == nullptr) return;
    sim::SimConfig config;
    // Every other added keyboard carries firmware this program cannot use, to show the case.
    if (simBus_->keyboardCount() % 2 == 1) config.firmwareVersion = 0x0004;
    simBus_->plug(simBus_->addKeyboard(config));
}

// Counts the rows of the last refresh, not the bus, so it lags behind a plug or unplug until the
// next one.
int DeviceListWindow::listedKeyboards() const {
    return list_->count();
}

void DeviceListWindow::refresh() {
    list_->clear();
    for (platform::HidDevice* hid : bus_.devices()) {
        const bool inUse = hid == model_.hidDevice;
        // The keyboard in use is listed without the other tests, because it may well be checked
        // out by the model itself. Any other must be free and match the model. An unplugged one is
        // left out in either case.
        if (!hid->pluggedIn() || (!inUse && (hid->checkedOut() || !model_.MatchHidDevice(*hid))))
            continue;
        const uint16_t version = hid->attributes().versionNumber;
        // Both ends of the version range count as supported.
        const bool supported =
            model_.MinFirmwareVersion() <= version && version <= model_.MaxFirmwareVersion();
        const QString text = QString("%1   firmware %2   %3%4")
                                 .arg(QString::fromStdU16String(hid->productName()))
                                 .arg(QString::fromStdString(util::FormatVersionNumber(version)))
                                 .arg(supported ? "supported" : "not supported by this program")
                                 .arg(inUse ? "   (in use)" : "");
        list_->addItem(text);
    }
    QString status = list_->count() == 0
                         ? QString("No keyboard attached. Plug in a Vextrion M412-TQX.")
                         : QString("%1 keyboard(s) attached").arg(list_->count());
    uint8_t* link = nullptr;
    const device::ProfileRecord* profile = model_.GetProfileRecord(model_.activeProfile, link);
    // The profile details need a connected keyboard, loaded data and a record; otherwise the
    // status stays at the count alone.
    if (model_.IsConnected() && model_.dataReady && profile != nullptr) {
        const auto& settings = profile->settings;
        const int group = settings[device::settings::EffectGroup];
        // Each group from 0 to 5 has its own variant setting, stored one after another from
        // EffectVariant. The group is checked first so that a larger value does not read past that
        // run.
        const int variant = group <= 5 ? settings[device::settings::EffectVariant + group] : 0;
        // The effect table is read as three variants per group: group 2 with variant 1 gives row
        // 7, and group 5 with variant 2 gives row 17, the highest. Values outside those ranges
        // fall back to row 0.
        const int row = group > 5 || variant > 2 ? 0 : 3 * group + variant;
        status += QString("\nIn use: profile %1 (%2 of 5), effect %3, brightness %4, speed %5")
                      .arg(QString::fromStdU16String(profile->nameText()))
                      .arg(model_.activeProfile + 1)
                      .arg(device::tables::kEffects[static_cast<size_t>(row)].code)
                      .arg(settings[device::settings::Brightness])
                      .arg(settings[device::settings::Speed]);
    }
    status_->setText(status);
}

}  // namespace app
