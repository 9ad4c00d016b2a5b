#include "platform/virtual/VirtualLoop.h"

#include <algorithm>

namespace platform {

class VirtualTimer final : public Timer {
public:
    explicit VirtualTimer(VirtualLoop& loop) : loop_(&loop) {}
    ~VirtualTimer() override { stop(); }
    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    void setInterval(uint32_t ms) override {
        intervalMs_ = ms;
        if (enabled()) start();
    }
    [[nodiscard]] uint32_t interval() const override { return intervalMs_; }
    void start() override {
        stop();
        if (loop_ == nullptr) return;
        key_ = loop_->schedule(loop_->nowUs_ + uint64_t{std::max<uint32_t>(intervalMs_, 1)} * 1000,
                               VirtualLoop::Entry{{}, this});
        armed_ = true;
    }
    void stop() override {
        if (armed_ && loop_ != nullptr) loop_->cancel(key_);
        armed_ = false;
    }
    [[nodiscard]] bool enabled() const override { return armed_; }
    void setCallback(std::function<void()> onTimeout) override { callback_ = std::move(onTimeout); }

    // Called by the loop when the expiry is taken off the queue.
    void expire() {
        armed_ = false;
        start();  // repeating: the next interval counts from now
        if (callback_) {
            auto callback = callback_;  // the callback may destroy or reprogram this timer
            callback();
        }
    }
    void detach() {
        armed_ = false;
        loop_ = nullptr;
    }

private:
    VirtualLoop* loop_;
    uint32_t intervalMs_ = 0;
    VirtualLoop::Key key_{};
    bool armed_ = false;
    std::function<void()> callback_;
};

VirtualLoop::VirtualLoop(uint32_t startTick) : startTick_(startTick) {}

VirtualLoop::~VirtualLoop() {
    for (auto& [key, entry] : queue_)
        if (entry.timer != nullptr) entry.timer->detach();
}

uint32_t VirtualLoop::tick() const {
    return startTick_ + static_cast<uint32_t>(nowUs_ / 1000);
}

std::unique_ptr<Timer> VirtualLoop::createTimer() {
    return std::make_unique<VirtualTimer>(*this);
}

void VirtualLoop::blockUntilUs(uint64_t us) {
    nowUs_ = std::max(nowUs_, us);
}

VirtualLoop::Key VirtualLoop::schedule(uint64_t atUs, Entry entry) {
    const Key key{std::max(atUs, nowUs_), ++seq_};
    queue_.emplace(key, std::move(entry));
    return key;
}

void VirtualLoop::cancel(const Key& key) {
    queue_.erase(key);
}

void VirtualLoop::postAtUs(uint64_t us, std::function<void()> work) {
    schedule(us, Entry{std::move(work), nullptr});
}

void VirtualLoop::pump() {
    ++pumps_;
    const bool due = !queue_.empty() && queue_.begin()->first.first <= nowUs_;
    if (!due) {
        uint64_t next = nowUs_ + stepUs_;
        if (!queue_.empty()) next = std::min(next, queue_.begin()->first.first);
        nowUs_ = next;
    }
    // Run what is due now; work posted meanwhile for this same moment waits for the next pump,
    // so a handler that posts to itself cannot spin a single pump forever.
    const uint64_t lastSeq = seq_;
    while (!queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > nowUs_) break;
        // New entries are filed no earlier than now and after every older one of the same
        // moment, so the first new entry ends this pump.
        if (it->first.second > lastSeq) break;
        Entry entry = std::move(it->second);
        queue_.erase(it);
        if (entry.timer != nullptr)
            entry.timer->expire();
        else if (entry.work)
            entry.work();
    }
}

void VirtualLoop::runFor(uint32_t ms) {
    const uint64_t end = nowUs_ + uint64_t{ms} * 1000;
    while (nowUs_ < end) {
        const uint64_t saved = stepUs_;
        stepUs_ = std::min(stepUs_, end - nowUs_);
        pump();
        stepUs_ = saved;
    }
    pump();  // whatever fell due exactly at the end
}

bool VirtualLoop::runUntil(const std::function<bool()>& done, uint32_t timeoutMs) {
    const uint64_t end = nowUs_ + uint64_t{timeoutMs} * 1000;
    while (!done()) {
        if (nowUs_ >= end) return false;
        pump();
    }
    return true;
}

}  // namespace platform
