#pragma once

#include <string>

namespace device {

// One page face of a device (a skinned window over the main window). The skin engine supplies
// the implementation; the device only shows, hides and restyles its pages.
class Page {
public:
    virtual ~Page() = default;
    virtual void bringToFront() = 0;
    virtual void hide() = 0;
    virtual void setFont(const std::string& name, int charset) = 0;
};

}  // namespace device
