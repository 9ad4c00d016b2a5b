#pragma once

namespace device {

class TClassDevice;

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
