#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "device/Page.h"

namespace device {

class TClassDevice;

// What the device layer needs from the application. The main window implements it; tests
// answer it with plain fields. Device code never includes an application header.
class Host {
public:
    virtual ~Host() = default;

    // ---- The firmware update's dialogue with the user ----
    // The file to flash, chosen in a file dialog with this filter; empty when cancelled.
    [[nodiscard]] virtual std::string chooseFirmwareFile(const std::string& filter) = 0;
    // A yes/no question in the message window; true for yes.
    [[nodiscard]] virtual bool confirm(const std::u16string& text, const std::string& title) = 0;
    // A message in the message window.
    virtual void showMessage(const std::u16string& text, const std::string& title) = 0;
    // The update display: its state text (a string-table id), its progress, the file name.
    virtual void setFirmwareStatus(int textId) = 0;
    virtual void setFirmwareProgress(int value, int maximum) = 0;
    virtual void setFirmwareName(const std::u16string& text) = 0;

    // Index of the device in the device table, -1 when it is not there.
    [[nodiscard]] virtual int deviceIndex(const TClassDevice* device) const = 0;
    // The user's configuration folder, with a trailing '/'.
    [[nodiscard]] virtual std::string configPath() const = 0;
    // A text of the current language by its string-table id.
    [[nodiscard]] virtual std::u16string getText(int id) const = 0;
    // The main window is shown.
    [[nodiscard]] virtual bool mainWindowVisible() const = 0;

    // ---- What the keyboard model tells the window ----
    // A programmable key was pressed: the window starts its program or types its text.
    // `wParam` = action byte + 256 × device index.
    virtual void postKeyAction(int wParam) = 0;
    // Long keyboard work locks the window's controls from beginBusy to its endBusy (see
    // BusyControls).
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
    // Switching profiles by program pauses while the program links change; the end of the pause
    // leaves it as it was at the start (off while a dialog keeps it off).
    virtual void pauseProgramWatch(bool paused) = 0;
    // The page windows of `device`, which the device then tells what changed; null where there
    // are no windows (tests, tools).
    [[nodiscard]] virtual std::unique_ptr<PageSet> createPageSet(TClassDevice& /*device*/) {
        return nullptr;
    }
};

// Locks the window's controls for its lifetime.
class BusyControls {
public:
    explicit BusyControls(Host& host) : host_(host) { host_.beginBusy(); }
    ~BusyControls() { host_.endBusy(); }
    BusyControls(const BusyControls&) = delete;
    BusyControls& operator=(const BusyControls&) = delete;

private:
    Host& host_;
};

}  // namespace device
