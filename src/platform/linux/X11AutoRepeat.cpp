#include "platform/linux/X11AutoRepeat.h"

#include <QGuiApplication>

// Xlib after Qt: its macros (Status, Bool, KeyPress) clash with Qt's names.
#include <X11/XKBlib.h>

namespace platform {

void AskForDetectableAutoRepeat() {
    static bool asked = false;
    if (asked) return;
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->display() == nullptr) return;
    asked = true;
    Bool supported = False;
    (void)XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
}

}  // namespace platform
