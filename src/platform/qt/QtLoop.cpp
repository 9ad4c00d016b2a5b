#include "platform/qt/QtLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <vector>

namespace platform {
namespace {

int ClampMs(uint64_t ms) {
    return static_cast<int>(std::min<uint64_t>(ms, INT_MAX));
}

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        // Qt copes with the sender being deleted by its own slot; the copy keeps the callback
        // alive should it destroy or reprogram this timer.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            auto callback = callback_;
            if (callback) callback();
        });
    }

    void setInterval(uint32_t ms) override {
        intervalMs_ = ms;
        timer_.setInterval(ClampMs(std::max<uint32_t>(ms, 1)));  // restarts a running timer
    }
    [[nodiscard]] uint32_t interval() const override { return intervalMs_; }
    void start() override { timer_.start(ClampMs(std::max<uint32_t>(intervalMs_, 1))); }
    void stop() override { timer_.stop(); }
    [[nodiscard]] bool enabled() const override { return timer_.isActive(); }
    void setCallback(std::function<void()> onTimeout) override { callback_ = std::move(onTimeout); }

private:
    QTimer timer_;
    uint32_t intervalMs_ = 0;
    std::function<void()> callback_;
};

}  // namespace

QtLoop::QtLoop(uint32_t startTick)
    : startTick_(startTick),
      clock_(std::make_unique<QElapsedTimer>()),
      context_(std::make_unique<QObject>()),
      alive_(std::make_shared<bool>(true)) {
    clock_->start();
    dispatchTimer_ = new QTimer(context_.get());
    dispatchTimer_->setSingleShot(true);
    dispatchTimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(dispatchTimer_, &QTimer::timeout, context_.get(), [this] { dispatch(); });
    wakeTimer_ = new QTimer(context_.get());
    wakeTimer_->setSingleShot(true);
    wakeTimer_->setTimerType(Qt::PreciseTimer);
}

QtLoop::~QtLoop() {
    alive_.reset();
    context_.reset();  // takes the dispatch timer and any queued re-arm with it
}

uint32_t QtLoop::tick() const {
    return startTick_ + static_cast<uint32_t>(clock_->elapsed());
}

void QtLoop::pump() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtLoop::wait(uint32_t maxMs) {
    if (maxMs == 0) {
        pump();
        return;
    }
    // The wake timer bounds the sleep; any other event (a report, a timer, a posted call)
    // ends it earlier.
    wakeTimer_->start(ClampMs(maxMs));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
    wakeTimer_->stop();
}

void QtLoop::yield() {
    QThread::yieldCurrentThread();
}

bool QtLoop::terminating() const {
    return terminating_ || QCoreApplication::closingDown();
}

std::unique_ptr<Timer> QtLoop::createTimer() {
    return std::make_unique<QtTimer>();
}

uint64_t QtLoop::nowUs() const {
    return static_cast<uint64_t>(clock_->nsecsElapsed()) / 1000;
}

void QtLoop::blockUntilUs(uint64_t us) {
    for (uint64_t now = nowUs(); now < us; now = nowUs())
        QThread::usleep(static_cast<unsigned long>(us - now));
}

void QtLoop::postAtUs(uint64_t us, std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        posted_.emplace(us, std::move(work));  // after any equal key: FIFO
    }
    if (QThread::currentThread() == context_->thread())
        armDispatch();
    else
        QMetaObject::invokeMethod(
            context_.get(), [this] { armDispatch(); }, Qt::QueuedConnection);
}

void QtLoop::armDispatch() {
    uint64_t due = 0;
    {
        const std::lock_guard lock(mutex_);
        if (posted_.empty()) {
            dispatchTimer_->stop();
            return;
        }
        due = posted_.begin()->first;
    }
    const uint64_t now = nowUs();
    // Rounded up: a timer that fires early would only have to be armed again.
    dispatchTimer_->start(due <= now ? 0 : ClampMs((due - now + 999) / 1000));
}

void QtLoop::dispatch() {
    // Only what is due now; work that posts more work for now gets it in a later round, so one
    // pump cannot spin here forever.
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mutex_);
        const auto end = posted_.upper_bound(nowUs());
        for (auto it = posted_.begin(); it != end; ++it) due.push_back(std::move(it->second));
        posted_.erase(posted_.begin(), end);
    }
    const std::weak_ptr<bool> alive = alive_;
    for (auto& work : due) {
        if (work) work();
        if (alive.expired()) return;  // the work ended this loop: drop the rest
    }
    armDispatch();
}

}  // namespace platform
