// Two real processes of the program: the second start hands over to the first, and
// "Destroy" ends it (with "DestroyDelete" leaving no user data behind).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "util/Files.h"

namespace {

struct Instances : ::testing::Test {
    Instances() : application(argc, argv) {
        environment.insert("XDG_RUNTIME_DIR", runtime.path());  // a private instance folder
        environment.insert("TMPDIR", temporary.path());         // to see what is left there
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        config = base.path() + "/config";
    }
    ~Instances() override {
        for (QProcess* p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(2000);
            }
    }
    void Run(QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(environment);
        process.setProgram(QString::fromStdString(util::GetProgramFolder()) + "vextrion-m412");
        process.setArguments(arguments);
        process.start();
        ASSERT_TRUE(process.waitForStarted(5000));
    }
    // The first instance is up once its macro store exists and it answers a second start.
    bool WaitForFirst() {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(config + "/macro.qor") && timer.elapsed() < 10000)
            QThread::msleep(20);
        QThread::msleep(300);
        return QFile::exists(config + "/macro.qor") && first.state() == QProcess::Running;
    }

    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application;
    QTemporaryDir runtime, base, temporary;
    QString config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess first, second;
};

TEST_F(Instances, SecondStartHandsOverThenDestroyDeleteEndsTheFirst) {
    Run(first, {"--sim", "--config", config});
    ASSERT_TRUE(WaitForFirst());

    Run(second, {"--sim", "--config", config, "Hide"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The words in other letter case are no "Destroy": this is a plain second start.
    Run(second, {"destroy", "DESTROYDELETE"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(first.state(), QProcess::Running);

    Run(second, {"Destroy", "DestroyDelete"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(first.waitForFinished(6000));
    EXPECT_FALSE(QDir(config).exists()) << QDir(config).entryList().join(' ').toStdString();
}

TEST_F(Instances, DestroyAloneEndsTheFirstAndKeepsItsData) {
    Run(first, {"--sim", "--config", config});
    ASSERT_TRUE(WaitForFirst());
    // A plain start makes no temporary folder (only screenshots without --config need one),
    // so a killed instance leaves none behind.
    EXPECT_TRUE(QDir(temporary.path()).isEmpty())
        << QDir(temporary.path())
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
               .join(' ')
               .toStdString();
    Run(second, {"DestroyDelete", "--config", config});  // without "Destroy": a plain start
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(first.state(), QProcess::Running);

    Run(second, {"Destroy"});
    ASSERT_TRUE(second.waitForFinished(10000));
    ASSERT_TRUE(first.waitForFinished(6000));
    EXPECT_TRUE(QFile::exists(config + "/macro.qor"));

    // With nobody running, "Destroy" just ends.
    Run(second, {"Destroy"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
}

// An unattended run never waits for a click: with a folder in the active profile's place the
// screenshots are still taken, the program ends, and the folder is left as it was.
TEST_F(Instances, ShotsEndWithAFolderInAProfilesPlace) {
    ASSERT_TRUE(QDir().mkpath(config + "/Default1.M412"));
    {
        QFile mine(config + "/Default1.M412/note.txt");
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
    }
    const QString shots = base.path() + "/shots";
    Run(first, {"--sim", "--shots", shots, "--config", config});
    ASSERT_TRUE(first.waitForFinished(90000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    const QString told = QString::fromLocal8Bit(first.readAllStandardError());
    EXPECT_TRUE(QFile::exists(shots + "/main.png")) << told.toStdString();
    EXPECT_EQ(told.count(QStringLiteral("could not be read; default settings are used")), 1)
        << told.toStdString();
    EXPECT_TRUE(QFileInfo(config + "/Default1.M412").isDir());
    EXPECT_TRUE(QFile::exists(config + "/Default1.M412/note.txt"));
}

}  // namespace
