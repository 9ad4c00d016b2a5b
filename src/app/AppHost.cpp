#include "app/AppHost.h"

#include <algorithm>

namespace app {

int AppHost::deviceIndex(const device::TClassDevice* device) const {
    const auto it = std::find(devices_.begin(), devices_.end(), device);
    return it == devices_.end() ? -1 : static_cast<int>(it - devices_.begin());
}

std::u16string AppHost::getText(int id) const {
    // The language tables arrive with the main window; until then a text shows its id.
    if (id == -1) return u"[???]";
    const std::string text = "[" + std::to_string(id) + "]";
    return {text.begin(), text.end()};
}

}  // namespace app
