// The desktop's key-repeat setting through real programs: stand-ins for gsettings and
// xfconf-query, found on a PATH that holds only them, log the arguments they get.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/DesktopRepeat.h"

namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // Keeps the name pointer itself, not a copy, so the name must outlive the object; the string
    // literals used here do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer hold it afterwards.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Tells a variable that was unset from one that was set to an empty string: the first is
    // removed again, the second gets its empty value back.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Member order matters here. The two folders are built before path_ and configHome_, whose
// initialisers take their paths, and since destruction runs backwards the environment is restored
// before the folders are deleted.
class DesktopRepeatPrograms : public ::testing::Test {
protected:
    // Qt allows one application object per process, so one is created only when none exists yet.
    // The object keeps references to argc_ and argv_, which are therefore members declared before
    // app_ and destroyed after it.
    DesktopRepeatPrograms() {
        if (QCoreApplication::instance() == nullptr) app_.emplace(argc_, argv_);
    }

    // A program on the test's PATH that logs "name [arg][arg]..." and then runs `then`.
    void fakeProgram(const QString& name, const QString& then = "exit 0") const {
        QFile script(bin.path() + "/" + name);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The brackets keep argument boundaries visible, so one argument with a space differs from
        // two arguments. The log line is appended before `then` runs, so a program that fails or
        // hangs is still counted. Apart from `then`, the script needs only shell built-ins, as
        // PATH holds nothing else.
        script.write(("#!/bin/sh\n{ printf '%s' '" + name +
                      " '; for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; } >> '" +
                      logPath() + "'\n" + then + "\n")
                         .toUtf8());
        // Closing flushes the text, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    [[nodiscard]] QString logPath() const { return bin.path() + "/calls.log"; }
    // No log file means no program was run, and gives the empty list that the KDE and MATE cases
    // expect.
    [[nodiscard]] std::vector<std::string> calls() const {
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly)) return {};
        std::vector<std::string> lines;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (!line.isEmpty()) lines.push_back(line.toStdString());
        return lines;
    }
    // The environment as the program takes it from this process, with its log kept here.
    [[nodiscard]] platform::DesktopRepeatEnvironment environment() {
        platform::DesktopRepeatEnvironment env = platform::ThisProcessRepeatEnvironment();
        // The callback captures the fixture, so a DesktopRepeat built from this environment must
        // not outlive the test.
        env.log = [this](const std::string& line) { logged.push_back(line); };
        return env;
    }

    QTemporaryDir bin;
    QTemporaryDir config;
    std::vector<std::string> logged;
    ScopedEnv path_{"PATH", bin.path().toStdString()};
    ScopedEnv configHome_{"XDG_CONFIG_HOME", config.path().toStdString()};

private:
    int argc_ = 1;
    char name_[16] = "test_platform";
    char* argv_[2] = {name_, nullptr};
    std::optional<QCoreApplication> app_;
};

TEST_F(DesktopRepeatPrograms, EachDesktopRunsItsOwnProgram) {
    fakeProgram("gsettings");
    fakeProgram("xfconf-query");
    const struct {
        const char* desktop;
        std::vector<std::string> calls;
    } cases[] = {
        {"ubuntu:GNOME",
         {"gsettings [list-keys][org.gnome.desktop.peripherals.keyboard]",
          "gsettings [set][org.gnome.desktop.peripherals.keyboard][delay][750]",
          "gsettings [set][org.gnome.desktop.peripherals.keyboard][repeat-interval][40]",
          "gsettings [set][org.gnome.desktop.peripherals.keyboard][repeat][true]"}},
        {"XFCE",
         {"xfconf-query [-c][keyboards][-p][/Default/KeyRepeat/Delay][-s][750][--create][-t][int]",
          "xfconf-query [-c][keyboards][-p][/Default/KeyRepeat/Rate][-s][25][--create][-t][int]",
          "xfconf-query [-c][keyboards][-p][/Default/KeyRepeat][-s][true][--create][-t][bool]"}},
        {"KDE", {}},
        {"MATE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        // Each case counts its own calls, whereas `logged` is left to grow over all four so that
        // the total can be checked after the loop.
        QFile::remove(logPath());
        // Must be set before environment() is called below, which takes the desktop's name from
        // this process.
        const ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop);
        // An interval of 40 ms is 1000 / 40 = 25 repeats a second: GNOME is given the interval,
        // Xfce and KDE the rate.
        platform::DesktopRepeat(environment()).write(750, 40);
        EXPECT_EQ(calls(), c.calls);
    }
    // KDE's file went to XDG_CONFIG_HOME.
    QFile kcminputrc(config.path() + "/kcminputrc");
    ASSERT_TRUE(kcminputrc.open(QIODevice::ReadOnly));
    EXPECT_EQ(kcminputrc.readAll().toStdString(),
              "[Keyboard]\nRepeatDelay=750\nRepeatRate=25\nKeyRepeat=repeat\n");
    // Only MATE, which has no setting of ours, was reported.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"MATE\""), std::string::npos) << logged[0];
}

// A tool that fails or hangs: reported once, never waited for beyond the budget, never run
// again.
TEST_F(DesktopRepeatPrograms, AFailingOrHangingProgramIsGivenUpOnce) {
    // The second program uses exec so that the sleep replaces the shell and ending the process
    // ends the sleep too. It needs the full path because PATH holds only the test's folder.
    const struct {
        const char* then;
        const char* logged;
    } cases[] = {
        {"echo 'no dconf here' >&2; exit 3", "(exit code 3: no dconf here)"},
        {"exec /bin/sleep 10", "(no answer within"},
    };
    const ScopedEnv desktop("XDG_CURRENT_DESKTOP", "XFCE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        QFile::remove(logPath());
        logged.clear();
        fakeProgram("xfconf-query", c.then);
        platform::DesktopRepeatEnvironment env = environment();
        env.budget = std::chrono::milliseconds(300);
        platform::DesktopRepeat repeat(std::move(env));
        QElapsedTimer clock;
        clock.start();
        repeat.write(500, 33);
        repeat.write(750, 40);
        // Well above the 300 ms budget to allow for a slow machine, and well below the 10 s the
        // hanging program would take.
        EXPECT_LT(clock.elapsed(), 1500);
        // Two writes of three Xfce commands each would make six calls; the first failure stops the
        // other five.
        EXPECT_EQ(calls().size(), 1u);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
    }
}

}  // namespace
