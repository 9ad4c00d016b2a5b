// One instance per user: the second start hands over its request to the first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <fstream>

#include "app/SingleInstance.h"

namespace {

TEST(SingleInstance, TheSecondStartReachesTheFirst) {
    // QCoreApplication keeps references to argc and argv, so both are locals that outlive it.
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
    // send still returns true here: the sender learns only that the message went out, and the
    // receiving side drops it by its code.
    EXPECT_TRUE(second.send(app::UM_SHOWINSTANCE, 0x1234));  // a wrong code is not taken
    EXPECT_TRUE(second.send(app::UM_CLOSEINSTANCE, app::kInstanceDeleteCode));
    QElapsedTimer timer;
    timer.start();
    while (received.size() < 2 && timer.elapsed() < 2000) QCoreApplication::processEvents();
    // The loop above stops at two messages; one more pass lets a surplus third show up before the
    // count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::pair<int, uint16_t>{app::UM_SHOWINSTANCE, app::kInstanceCode}));
    EXPECT_EQ(received[1],
              (std::pair<int, uint16_t>{app::UM_CLOSEINSTANCE, app::kInstanceDeleteCode}));
    QDir(QString::fromStdString(folder)).removeRecursively();
}

// A lock file left empty or garbled, or held by a process that was killed, never stops a start.
TEST(SingleInstance, ALockWhoseHolderIsGoneIsTakenAtOnce) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QCoreApplication application(argc, argv);
    const std::string folder = QDir::tempPath().toStdString() + "/m412-instance-stale";
    QDir(QString::fromStdString(folder)).removeRecursively();
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const char* content : {"", "garbage\n\x01", "99999999\nnohost\nnone\n"}) {
        std::ofstream(folder + "/instance.lock", std::ios::trunc) << content;
        // Destroyed at the end of each pass, so the next claim meets only the newly written
        // content and not this object's lock.
        app::SingleInstance instance(folder);
        EXPECT_TRUE(instance.claim()) << content;
    }
    // A holder killed with SIGKILL: its lock went with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without O_CREAT this relies on the lock file the loop left behind. If open or flock
        // fails, the child exits with 3 and the WIFSIGNALED check stops the test.
        const int fd = ::open((folder + "/instance.lock").c_str(), O_RDWR);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    // Waiting for the child's end makes sure the kernel has closed its descriptor, and so dropped
    // the flock, before the next claim.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    app::SingleInstance after(folder);
    EXPECT_TRUE(after.claim());
    EXPECT_TRUE(after.notice().empty()) << after.notice();
    QDir(QString::fromStdString(folder)).removeRecursively();
}

// A link planted where the instance folder goes is neither followed nor changed: a fresh
// private folder is used and the user is told.
TEST(SingleInstance, AFolderThatIsNotOursIsLeftAlone) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QCoreApplication application(argc, argv);
    const std::string base = QDir::tempPath().toStdString() + "/m412-instance-planted";
    QDir(QString::fromStdString(base)).removeRecursively();
    ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
    const std::string target = base + "/elsewhere";
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    const std::string folder = base + "/instance";
    ASSERT_EQ(::symlink(target.c_str(), folder.c_str()), 0);

    app::SingleInstance instance(folder);
    // Folder and notice are read before claim, so the constructor must already have turned the
    // link down.
    EXPECT_NE(instance.folder(), folder);
    EXPECT_FALSE(instance.notice().empty());
    EXPECT_TRUE(instance.claim());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask 07777 strips the file type from st_mode and leaves the permission bits to compare.
    EXPECT_EQ(info.st_mode & 07777, 0755u);  // not chmod-ed through the link
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target + "/instance.lock")));
    // lstat does not follow links, so a link in place of a real directory would fail S_ISDIR.
    ASSERT_EQ(::lstat(instance.folder().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    // The replacement folder is removed by its own path, as it need not lie under base.
    QDir(QString::fromStdString(instance.folder())).removeRecursively();
    QDir(QString::fromStdString(base)).removeRecursively();
}

}  // namespace
