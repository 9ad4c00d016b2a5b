#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace testing_support {

// Waits in real time (an X server, another process) until `done`, running Qt's events and
// `alongside` (virtual time pumped along, say) meanwhile; false after `ms` milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int ms = 3000,
                    const std::function<void()>& alongside = {}) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        if (alongside) alongside();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

}  // namespace testing_support
