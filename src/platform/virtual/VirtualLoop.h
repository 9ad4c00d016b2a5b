#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/Loop.h"
#include "platform/Scheduler.h"

namespace platform {

class VirtualTimer;

// A user-interface loop in virtual time, for tests and benchmarks. Nothing happens between
// calls: each pump() moves the clock forward (to the next due event, or by one step when that
// is further away) and runs every posted event and timer that is then due, in time order.
// Blocking calls of simulated peers move the clock without running anything.
class VirtualLoop final : public Loop, public Scheduler {
public:
    explicit VirtualLoop(uint32_t startTick = 0);
    ~VirtualLoop() override;
    VirtualLoop(const VirtualLoop&) = delete;
    VirtualLoop& operator=(const VirtualLoop&) = delete;

    // Loop
    [[nodiscard]] uint32_t tick() const override;
    void pump() override;
    // Virtual time does not sleep: a wait is one pump, which moves the clock to the next due
    // event (or by one step), so exchanges keep their deterministic timing.
    void wait(uint32_t /*maxMs*/) override { pump(); }
    void yield() override {}
    [[nodiscard]] bool terminating() const override { return terminating_; }
    [[nodiscard]] std::unique_ptr<Timer> createTimer() override;

    // Scheduler
    [[nodiscard]] uint64_t nowUs() const override { return nowUs_; }
    void blockUntilUs(uint64_t us) override;
    void postAtUs(uint64_t us, std::function<void()> work) override;

    void post(std::function<void()> work) { postAtUs(nowUs_, std::move(work)); }
    void setTerminating(bool on) { terminating_ = on; }
    // How far one idle pump moves the clock.
    void setStepUs(uint64_t us) { stepUs_ = us == 0 ? 1 : us; }
    [[nodiscard]] uint64_t pumpCount() const { return pumps_; }

    // Test conveniences: pump until `ms` milliseconds have passed, or until `done` holds
    // (false when the time ran out first).
    void runFor(uint32_t ms);
    bool runUntil(const std::function<bool()>& done, uint32_t timeoutMs);

    using Key = std::pair<uint64_t, uint64_t>;  // due time, sequence (FIFO among equals)
private:
    friend class VirtualTimer;
    struct Entry {
        std::function<void()> work;
        VirtualTimer* timer = nullptr;  // set for timer expiries
    };

    Key schedule(uint64_t atUs, Entry entry);
    void cancel(const Key& key);

    uint32_t startTick_;
    uint64_t nowUs_ = 0;
    uint64_t stepUs_ = 100;  // an idle pump: a short spin of the event loop
    uint64_t seq_ = 0;
    uint64_t pumps_ = 0;
    bool terminating_ = false;
    std::map<Key, Entry> queue_;
};

}  // namespace platform
