// One instance per user: the second start hands over its request to the first.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "app/SingleInstance.h"

namespace {

TEST(SingleInstance, TheSecondStartReachesTheFirst) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QCoreApplication application(argc, argv);
    const std::string folder = QDir::tempPath().toStdString() + "/m412-instance-test";
    QDir(QString::fromStdString(folder)).removeRecursively();

    app::SingleInstance first(folder);
    ASSERT_TRUE(first.claim());
    std::vector<std::pair<int, uint16_t>> received;
    first.onMessage = [&](int message, uint16_t code) { received.push_back({message, code}); };

    app::SingleInstance second(folder);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.send(app::UM_SHOWINSTANCE, app::kInstanceCode));
    EXPECT_TRUE(second.send(app::UM_SHOWINSTANCE, 0x1234));  // a wrong code is not taken
    EXPECT_TRUE(second.send(app::UM_CLOSEINSTANCE, app::kInstanceDeleteCode));
    QElapsedTimer timer;
    timer.start();
    while (received.size() < 2 && timer.elapsed() < 2000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::pair<int, uint16_t>{app::UM_SHOWINSTANCE, app::kInstanceCode}));
    EXPECT_EQ(received[1],
              (std::pair<int, uint16_t>{app::UM_CLOSEINSTANCE, app::kInstanceDeleteCode}));
    QDir(QString::fromStdString(folder)).removeRecursively();
}

}  // namespace
