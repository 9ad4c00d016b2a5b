#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Time as a simulated peer (the simulated keyboard) sees it: a microsecond clock, a blocking
// wait for calls that take bus time, and work posted back to the user-interface thread at a
// given moment (delivered from inside Loop::pump()).
class Scheduler {
public:
    virtual ~Scheduler() = default;

    [[nodiscard]] virtual uint64_t nowUs() const = 0;
    // Lets time pass up to `us` without handling any event, as a blocking call does.
    virtual void blockUntilUs(uint64_t us) = 0;
    virtual void postAtUs(uint64_t us, std::function<void()> work) = 0;
};

}  // namespace platform
