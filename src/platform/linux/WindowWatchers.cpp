#include "platform/linux/WindowWatchers.h"

#include "platform/linux/ProcWatcher.h"

namespace platform {

std::unique_ptr<WindowWatcher> MakeWindowWatcher(Loop& loop) {
    if (auto x11 = MakeX11WindowWatcher()) return x11;
    return MakeProcWatcher(loop);
}

std::unique_ptr<WindowWatcher> MakeProcWatcher(Loop& loop, int intervalMs) {
    return std::make_unique<ProcWatcher>(loop, intervalMs);
}

}  // namespace platform
