/*
 * Checks the Qt-based loop against real time: repeating timers, posted work, blocking, and waits
 * that end early. Events are handled only when a test pumps, through pumpUntil or
 * WaitWithMessages, so callbacks run on the test's own thread and may touch its locals. As the
 * machine may be slow, the checks use lower bounds on elapsed time and generous upper ones.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QtLoop.h"

namespace {

class QtLoopTest : public ::testing::Test {
protected:
    // Qt allows one application object per process, so one that already exists is used as it is.
    QtLoopTest() {
        if (QCoreApplication::instance() == nullptr) app_.emplace(argc_, argv_);
    }

    // Pumps until `done` holds or `ms` passed; false on the time-out.
    template <typename Done>
    static bool pumpUntil(platform::QtLoop& loop, Done done, int ms = 2000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            loop.pump();
            loop.yield();
        }
        return true;
    }

private:
    // QCoreApplication keeps references to argc and argv, so these members stand before app_ and
    // are destroyed after it.
    int argc_ = 1;
    char name_[16] = "test_platform";
    char* argv_[2] = {name_, nullptr};
    std::optional<QCoreApplication> app_;
};

TEST_F(QtLoopTest, TimerFiresWhilePumping) {
    platform::QtLoop loop;
    auto timer = loop.createTimer();
    int fired = 0;
    timer->setCallback([&] { ++fired; });
    timer->setInterval(20);
    EXPECT_FALSE(timer->enabled());  // setting the interval does not start it
    timer->start();

    const uint32_t start = loop.tick();
    ASSERT_TRUE(pumpUntil(loop, [&] { return fired >= 3; }));
    // Three periods of 20 ms make 60. The bound is 55 because the start tick is read after the
    // timer began and timers may fire slightly early.
    EXPECT_GE(platform::ticksSince(loop.tick(), start), 55u);

    timer->setInterval(10);
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(timer->interval(), 10u);

    // Stopped from its own callback: it stays quiet.
    timer->setCallback([&] {
        ++fired;
        timer->stop();
    });
    const int before = fired;
    ASSERT_TRUE(pumpUntil(loop, [&] { return fired > before; }));
    // Fifty milliseconds leave room for about five more periods of 10 ms, so a timer that had not
    // stopped would show.
    platform::WaitWithMessages(loop, 50);
    EXPECT_EQ(fired, before + 1);
    EXPECT_FALSE(timer->enabled());
}

TEST_F(QtLoopTest, PostedWorkRunsInTimeOrderNotEarly) {
    // The tick starts 16 below the wrap: after 40 ms it reads 24, and ticksSince must still give
    // 24 + 16 = 40.
    platform::QtLoop loop(0xFFFFFFF0u);  // the tick wraps during the test
    std::vector<std::string> order;
    const uint64_t t0 = loop.nowUs();
    auto post = [&](const char* name, uint64_t atUs) {
        loop.postAtUs(atUs, [&order, &loop, name, atUs] {
            order.push_back(loop.nowUs() >= atUs ? name : std::string(name) + " early");
        });
    };
    // Posted out of time order on purpose. Work runs by its due time, and b1 and b2, due together,
    // keep the order they were posted in.
    post("late", t0 + 40'000);
    post("b1", t0 + 15'000);
    post("b2", t0 + 15'000);
    post("now", t0);
    post("past", t0 > 0 ? t0 - 1 : 0);

    ASSERT_TRUE(pumpUntil(loop, [&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<std::string>{"past", "now", "b1", "b2", "late"}));
    EXPECT_GE(platform::ticksSince(loop.tick(), 0xFFFFFFF0u), 40u);
}

TEST_F(QtLoopTest, BlockingHandlesNoEvents) {
    platform::QtLoop loop;
    bool ran = false;
    loop.postAtUs(loop.nowUs(), [&] { ran = true; });
    const uint64_t until = loop.nowUs() + 20'000;
    // The posted work is already due, yet blocking must leave it queued; it runs in the pumping
    // that follows.
    loop.blockUntilUs(until);
    EXPECT_GE(loop.nowUs(), until);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(pumpUntil(loop, [&] { return ran; }));
}

TEST_F(QtLoopTest, NoPostedWorkRunsAfterTheLoopIsGone) {
    bool ran = false;
    {
        platform::QtLoop loop;
        loop.postAtUs(loop.nowUs(), [&] { ran = true; });
        // One item is due and one is still 5 ms away when the loop is destroyed. The second loop
        // then handles events for 30 ms on the same thread, long enough for either to show up.
        loop.postAtUs(loop.nowUs() + 5'000, [&] { ran = true; });
    }
    platform::QtLoop other;
    platform::WaitWithMessages(other, 30);
    EXPECT_FALSE(ran);
}

TEST_F(QtLoopTest, TerminatingEndsAWait) {
    platform::QtLoop loop;
    const uint32_t start = loop.tick();
    platform::WaitWithMessages(loop, 30);
    EXPECT_GE(platform::ticksSince(loop.tick(), start), 30u);

    // The flag is set from work that runs inside the wait itself, about 20 ms in, so the
    // ten-second wait must notice it between events.
    loop.postAtUs(loop.nowUs() + 20'000, [&] { loop.setTerminating(true); });
    const uint32_t waitStart = loop.tick();
    platform::WaitWithMessages(loop, 10'000);
    EXPECT_TRUE(loop.terminating());
    EXPECT_LT(platform::ticksSince(loop.tick(), waitStart), 5'000u);

    const uint32_t again = loop.tick();
    platform::WaitWithMessages(loop, 10'000);  // already ending: returns at once
    EXPECT_LT(platform::ticksSince(loop.tick(), again), 1'000u);
}

}  // namespace
