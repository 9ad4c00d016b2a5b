/*
 * Feeds key events of the whole application to the macro recorder while switched on. eventFilter
 * drops repeats of an event already seen, lets Translate build the record from the native codes,
 * and returns the recorder's answer, where true stops the event from going further.
 */
#include "app/KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/System.h"

namespace app {

// Without an application object nothing is installed and installed_ stays false, so a later call
// can still succeed.
void KeyFilter::SetKeyboardHook(bool on) {
    if (on == installed_ || QCoreApplication::instance() == nullptr) return;
    if (on) {
        system_.askDetectableAutoRepeat();
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    installed_ = on;
    // Forgotten on each switch, so a new event that happens to match the last one is not answered
    // from memory.
    last_ = {};
}

bool KeyFilter::Translate(uint32_t nativeKeyCode, uint32_t virtualKey, bool release, uint32_t time,
                          HookEvent& out) const {
    const platform::HookKey key = system_.hookKey(nativeKeyCode);
    // `out` is left untouched when the key has no scan code.
    if (key.scan == 0) return false;
    out = HookEvent{virtualKey, key.scan, key.flags | (release ? kHookReleased : 0u), time};
    return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !recorder_)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key that is not taken travels up through the parent widgets and passes this filter
    // each time with the same event; the recorder hears it once.
    const LastKey seen{event, type, key->nativeScanCode(), key->timestamp()};
    if (seen == last_) return lastAnswer_;
    HookEvent hook;
    if (!Translate(key->nativeScanCode(), key->nativeVirtualKey(), type == QEvent::KeyRelease,
                   static_cast<uint32_t>(key->timestamp()), hook))
        return QObject::eventFilter(watched, event);
    last_ = seen;
    lastAnswer_ = recorder_(hook);
    return lastAnswer_;
}

}  // namespace app
