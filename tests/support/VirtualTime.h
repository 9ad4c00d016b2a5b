#pragma once

#include <QCoreApplication>
#include <cstdint>
#include <functional>

#include "platform/virtual/VirtualLoop.h"

namespace testing_support {

// Runs virtual time (and Qt's posted events) until `done` or `ms` virtual milliseconds passed.
inline bool RunUntil(platform::VirtualLoop& loop, const std::function<bool()>& done, uint32_t ms) {
    const uint32_t start = loop.tick();
    while (!done()) {
        if (loop.tick() - start > ms) return false;
        loop.pump();
        QCoreApplication::processEvents();
    }
    return true;
}

}  // namespace testing_support
