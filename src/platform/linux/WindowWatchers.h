#pragma once

#include <memory>

#include "platform/Loop.h"
#include "platform/WindowWatcher.h"

namespace platform {

// The X11 watcher when an X display can be opened ($DISPLAY, XWayland's too), else the
// process watcher on `loop`. User-interface thread, after the QCoreApplication exists.
[[nodiscard]] std::unique_ptr<WindowWatcher> MakeWindowWatcher(Loop& loop);

// Watches top-level windows on its own connection to the X display; idle, it costs nothing
// (no timer, only the connection's socket). Null when no display can be opened.
[[nodiscard]] std::unique_ptr<WindowWatcher> MakeX11WindowWatcher();

// Watches /proc for new processes every `intervalMs` milliseconds (sessions without X11).
[[nodiscard]] std::unique_ptr<WindowWatcher> MakeProcWatcher(Loop& loop, int intervalMs = 1000);

}  // namespace platform
