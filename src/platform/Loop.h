#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A repeating timer driven by the user-interface loop. Its callback only ever runs from inside
// Loop::pump() (or the real event loop), never from another thread.
class Timer {
public:
    virtual ~Timer() = default;

    virtual void setInterval(uint32_t ms) = 0;
    [[nodiscard]] virtual uint32_t interval() const = 0;
    // Starting a running timer starts its interval anew.
    virtual void start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool enabled() const = 0;
    virtual void setCallback(std::function<void()> onTimeout) = 0;
};

// The user-interface thread's message loop as the device layer sees it: a millisecond tick,
// a way to process pending events while waiting, and the timers that run on it.
class Loop {
public:
    virtual ~Loop() = default;

    // Milliseconds since some start point; wraps around at 2^32 like the system tick.
    [[nodiscard]] virtual uint32_t tick() const = 0;
    // Handle every pending event (input reports, plug changes, due timers) once. User input
    // (keys, clicks) is never handled here: it waits for the event loop proper, so a click
    // cannot start keyboard work in the middle of another one's wait.
    virtual void pump() = 0;
    // Like pump(), but when nothing is pending the thread sleeps until an event arrives or
    // `maxMs` milliseconds passed. Every wait for the device goes through here, so a device
    // that does not answer costs no processor time.
    virtual void wait(uint32_t maxMs) = 0;
    // Give the rest of this time slice to other threads.
    virtual void yield() = 0;
    // True once the program is shutting down; every wait ends at once then.
    [[nodiscard]] virtual bool terminating() const = 0;

    [[nodiscard]] virtual std::unique_ptr<Timer> createTimer() = 0;
};

// Milliseconds from `since` to `now`, correct across the 32-bit wrap-around.
[[nodiscard]] inline uint32_t ticksSince(uint32_t now, uint32_t since) {
    return now - since;
}

// Handles events for `ms` milliseconds, sleeping while there are none; ends at once when the
// program ends. User-interface thread only.
inline void WaitWithMessages(Loop& loop, uint32_t ms) {
    const uint32_t start = loop.tick();
    for (uint32_t spent = 0; !loop.terminating() && spent < ms;
         spent = ticksSince(loop.tick(), start))
        loop.wait(ms - spent);
}

}  // namespace platform
