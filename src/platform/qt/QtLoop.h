#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Loop.h"
#include "platform/Scheduler.h"

class QElapsedTimer;
class QObject;
class QTimer;

namespace platform {

// The program's Qt event loop behind the Loop and Scheduler seams. Create and use it on the
// user-interface thread, after the QCoreApplication; postAtUs may be called from any thread.
class QtLoop final : public Loop, public Scheduler {
public:
    explicit QtLoop(uint32_t startTick = 0);
    ~QtLoop() override;
    QtLoop(const QtLoop&) = delete;
    QtLoop& operator=(const QtLoop&) = delete;

    // Loop
    [[nodiscard]] uint32_t tick() const override;
    void pump() override;
    void wait(uint32_t maxMs) override;
    void yield() override;
    [[nodiscard]] bool terminating() const override;
    [[nodiscard]] std::unique_ptr<Timer> createTimer() override;

    // Scheduler
    [[nodiscard]] uint64_t nowUs() const override;
    void blockUntilUs(uint64_t us) override;
    void postAtUs(uint64_t us, std::function<void()> work) override;

    void setTerminating(bool on) { terminating_ = on; }

private:
    void armDispatch();
    void dispatch();

    uint32_t startTick_;
    std::unique_ptr<QElapsedTimer> clock_;
    std::atomic<bool> terminating_{false};

    // Posted work in due order (FIFO among equal times), run by one timer owned here, so
    // nothing posted runs once this object is gone.
    std::mutex mutex_;
    std::multimap<uint64_t, std::function<void()>> posted_;
    std::unique_ptr<QObject> context_;
    QTimer* dispatchTimer_ = nullptr;  // child of context_
    QTimer* wakeTimer_ = nullptr;      // child of context_: ends a wait's sleep
    std::shared_ptr<bool> alive_;
};

}  // namespace platform
