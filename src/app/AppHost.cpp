#include "app/AppHost.h"

#include <algorithm>
#include <cstdio>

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

void AppHost::postKeyAction(int wParam) {
    // Starting programs and typing texts arrive with the main window; until then a key press
    // is only noted.
    std::fprintf(stderr, "vextrion-m412: programmable key action 0x%04X\n", wParam);
}

void AppHost::showMessage(const std::u16string& text, const std::string& title) {
    std::fprintf(stderr, "vextrion-m412: %s: %s\n", title.c_str(),
                 std::string(text.begin(), text.end()).c_str());
}

}  // namespace app
