#pragma once

namespace device {

class TClassDevice;

// What a firmware update flashes: a HEX file the user picks (asked with its version), the image
// offered for the keyboard (named by model and version, asked), or that image once the user
// has confirmed it already (the list's Update).
enum class FlashFrom { ChosenFile, OfferedImage, ConfirmedImage };

// Where a firmware update stands, shared by every device object of the program: while one
// runs, previews and re-reads wait, and its target, once in the loader, exchanges nothing but
// loader frames. Only the update sequence changes it; everything else reads it.
// User-interface thread only.
class FirmwareUpdateState {
public:
    [[nodiscard]] bool running() const { return running_; }
    // The device being updated (set from the file choice on), null when none.
    [[nodiscard]] TClassDevice* target() const { return target_; }
    [[nodiscard]] bool targetInLoader() const { return inLoader_; }
    [[nodiscard]] bool isTarget(const TClassDevice* device) const {
        return device != nullptr && device == target_;
    }

    void setRunning(bool running) { running_ = running; }
    void setTarget(TClassDevice* target) { target_ = target; }
    void setTargetInLoader(bool inLoader) { inLoader_ = inLoader; }

private:
    bool running_ = false;
    TClassDevice* target_ = nullptr;
    bool inLoader_ = false;
};

}  // namespace device
