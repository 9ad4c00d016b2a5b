// The desktop's own key-repeat setting, with the commands answered by a stand-in runner and
// kcminputrc written into a temporary configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/linux/DesktopRepeat.h"

namespace platform {
// Failures show the command line.
void PrintTo(const Command& command, std::ostream* out) {
    *out << CommandText(command);
}
}  // namespace platform

namespace {

using platform::Command;
using platform::CommandResult;
using platform::RepeatDesktop;
using Outcome = CommandResult::Outcome;

Command Gsettings(std::vector<std::string> arguments) {
    return {.program = "gsettings", .arguments = std::move(arguments)};
}
Command GnomeSet(const char* key, const char* value) {
    return Gsettings({"set", "org.gnome.desktop.peripherals.keyboard", key, value});
}
// The check expected once, before the first GNOME setting is written.
const Command kGnomeSchema = Gsettings({"list-keys", "org.gnome.desktop.peripherals.keyboard"});
// With --create, xfconf-query adds a property that does not exist yet, and for that it has to be
// told the type.
Command XfceSet(const char* property, const char* value, const char* type) {
    return {.program = "xfconf-query",
            .arguments = {"-c", "keyboards", "-p", property, "-s", value, "--create", "-t", type}};
}

class DesktopRepeatTest : public ::testing::Test {
protected:
    // Builds the object under test with both callbacks bound to this fixture, so it must not
    // outlive the test. `answer` is looked up at each command, which lets a test replace it before
    // or after calling make.
    platform::DesktopRepeat make(const std::string& desktop) {
        return platform::DesktopRepeat({
            .currentDesktop = desktop,
            .configHome = configHome(),
            .run =
                [this](const Command& command, std::chrono::milliseconds timeout) {
                    // Recorded before it is answered, so a command that fails or is missing counts
                    // as run.
                    commands.push_back(command);
                    // Checked for each command in every test that uses the fixture: the wait must
                    // be a positive time of at most two seconds.
                    EXPECT_GT(timeout.count(), 0);
                    EXPECT_LE(timeout.count(), 2000);
                    return answer(command);
                },
            .log = [this](const std::string& line) { lines.push_back(line); },
        });
    }
    // A subfolder that the fixture does not create, so the first KDE write has to make the folder
    // as well as the file.
    [[nodiscard]] std::string configHome() const { return folder.path().toStdString() + "/config"; }
    [[nodiscard]] QString kcminputrc() const {
        return QString::fromStdString(configHome()) + "/kcminputrc";
    }
    // The "(none)" text keeps a missing file apart from an empty one.
    [[nodiscard]] std::string fileText() const {
        QFile file(kcminputrc());
        if (!file.open(QIODevice::ReadOnly)) return "(none)";
        return file.readAll().toStdString();
    }
    // Creates the folder first, since nothing else may have done so yet, and replaces whatever the
    // file held.
    void putFile(const std::string& text) const {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(configHome())));
        QFile file(kcminputrc());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    QTemporaryDir folder;
    std::vector<Command> commands;
    std::vector<std::string> lines;
    // By default each command succeeds; tests of failures put their own function here.
    std::function<CommandResult(const Command&)> answer = [](const Command&) {
        return CommandResult{.outcome = Outcome::Succeeded, .why = {}};
    };
};

// The value is a list split at colons, read from the left without regard to case. "custom:XFCE"
// skips the unknown name and gives Xfce, and "KDE:GNOME" stops at KDE. "Unityish" shows that
// merely beginning with a known name is not enough, and "::" that empty names are passed over.
TEST(RepeatDesktopOf, TheFirstKnownNameDecides) {
    const struct {
        const char* currentDesktop;
        RepeatDesktop family;
    } cases[] = {
        {"GNOME", RepeatDesktop::Gnome},
        {"ubuntu:GNOME", RepeatDesktop::Gnome},
        {"GNOME-Flashback:GNOME", RepeatDesktop::Gnome},
        {"gnome-classic", RepeatDesktop::Gnome},
        {"Budgie:GNOME", RepeatDesktop::Gnome},
        {"Unity:Unity7:ubuntu", RepeatDesktop::Gnome},
        {"Pantheon", RepeatDesktop::Gnome},
        {"KDE", RepeatDesktop::Kde},
        {"kde", RepeatDesktop::Kde},
        {"XFCE", RepeatDesktop::Xfce},
        {"custom:XFCE", RepeatDesktop::Xfce},
        {"KDE:GNOME", RepeatDesktop::Kde},
        {"X-Cinnamon", RepeatDesktop::Other},
        {"MATE", RepeatDesktop::Other},
        {"sway", RepeatDesktop::Other},
        {"Unityish", RepeatDesktop::Other},
        {"::", RepeatDesktop::Other},
        {"", RepeatDesktop::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::RepeatDesktopOf(c.currentDesktop), c.family) << c.currentDesktop;
}

// Each desktop gets its own setting written, and only that; a pair already written is not
// written again; without a desktop setting one line says so, however often the repeat changes.
TEST_F(DesktopRepeatTest, WritesEachDesktopsOwnSetting) {
    // 1000 / 33 is 30.303, written for KDE as 30.3; Xfce's property is an int and gets 30.
    const std::string kdeFile = "[Keyboard]\nRepeatDelay=500\nRepeatRate=30.3\nKeyRepeat=repeat\n";
    const struct {
        const char* desktop;
        std::vector<Command> commands;  // for 500 ms and 33 ms
        std::string file;               // kcminputrc afterwards
        size_t logLines;
    } cases[] = {
        {"ubuntu:GNOME",
         {kGnomeSchema, GnomeSet("delay", "500"), GnomeSet("repeat-interval", "33"),
          GnomeSet("repeat", "true")},
         "(none)",
         0},
        {"KDE", {}, kdeFile, 0},
        {"XFCE",
         {XfceSet("/Default/KeyRepeat/Delay", "500", "int"),
          XfceSet("/Default/KeyRepeat/Rate", "30", "int"),
          XfceSet("/Default/KeyRepeat", "true", "bool")},
         "(none)",
         0},
        {"X-Cinnamon", {}, "(none)", 1},
        {"", {}, "(none)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        commands.clear();
        lines.clear();
        // Without this the file from the KDE case would still be there when the XFCE case expects
        // "(none)".
        QFile::remove(kcminputrc());
        // A new object for each case, so that neither the last pair written nor an earlier report
        // carries over.
        platform::DesktopRepeat repeat = make(c.desktop);
        repeat.write(500, 33);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(fileText(), c.file);
        repeat.write(500, 33);
        // Compares with the count after the first write, so a repeated pair must add no command at
        // all, not even the schema check.
        EXPECT_EQ(commands.size(), c.commands.size()) << "the same pair again";
        EXPECT_EQ(lines.size(), c.logLines);
        if (c.logLines != 0) {
            EXPECT_NE(lines[0].find("this session only"), std::string::npos);
        }

        // Another pair: the desktop's commands again, without the schema check.
        repeat.write(750, 40);
        // Only the number of log lines is checked for these pairs: after four writes X-Cinnamon
        // still has its single line. The commands of a later pair are compared in
        // LaterPairsReplaceTheEarlierOnes.
        repeat.write(250, 400);
        EXPECT_EQ(lines.size(), c.logLines);
    }
}

TEST_F(DesktopRepeatTest, LaterPairsReplaceTheEarlierOnes) {
    {
        platform::DesktopRepeat gnome = make("GNOME");
        gnome.write(500, 33);
        // Drops the schema check and the first pair's three commands, so the comparison below also
        // proves that the check is not run a second time.
        commands.clear();
        gnome.write(1000, 400);
        EXPECT_EQ(commands, (std::vector<Command>{GnomeSet("delay", "1000"),
                                                  GnomeSet("repeat-interval", "400"),
                                                  GnomeSet("repeat", "true")}));
    }
    {
        platform::DesktopRepeat xfce = make("XFCE");
        commands.clear();
        xfce.write(250, 400);
        // Stops the test before commands[1] is read from a list that is too short.
        ASSERT_EQ(commands.size(), 3u);
        EXPECT_EQ(commands[1], XfceSet("/Default/KeyRepeat/Rate", "3", "int"));  // 2.5 rounded
    }
    // KDE's rate keeps its fraction; the keys are replaced, not repeated.
    platform::DesktopRepeat kde = make("KDE");
    // Written after the object is made and before its first write, so the test also needs the file
    // to be read no earlier than that write.
    putFile(
        "# mine\n[Keyboard]\nNumLock=1\nRepeatDelay=600\n\n"
        "[Mouse]\nXLbInptPointerAcceleration=0\n");
    // The first write replaces the delay of 600 and adds the two missing keys, with 1000 / 80 =
    // 12.5 as the rate. The second must find all three in place and change them, with 1000 / 37 =
    // 27.027 rounded to 27.03.
    kde.write(750, 80);
    kde.write(250, 37);
    // The added keys stand after the group's last entry and before the blank line, so the [Mouse]
    // group keeps its distance.
    EXPECT_EQ(fileText(),
              "# mine\n[Keyboard]\nNumLock=1\nRepeatDelay=250\nRepeatRate=27.03\n"
              "KeyRepeat=repeat\n\n[Mouse]\nXLbInptPointerAcceleration=0\n");
    // Covers all three desktops above, as the lines were never cleared.
    EXPECT_TRUE(lines.empty());
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(QString::fromStdString(configHome())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"kcminputrc"});
}

// The first command that fails is reported once; nothing is run again for the rest of the
// run, so a broken tool costs one wait, not one per change.
TEST_F(DesktopRepeatTest, AFailureIsLoggedOnceAndEndsTheWriting) {
    // The counts follow the order of the commands. GNOME runs the schema check, the delay and then
    // the failing interval, which makes 3; Xfce fails on its first command, and so does GNOME when
    // the schema check itself fails.
    const struct {
        const char* desktop;
        Command failing;
        size_t commandsRun;  // up to and with the failing one
        const char* logged;
    } cases[] = {
        {"GNOME", GnomeSet("repeat-interval", "33"), 3,
         "\"gsettings set org.gnome.desktop.peripherals.keyboard repeat-interval 33\" failed "
         "(exit code 1: denied)"},
        {"XFCE", XfceSet("/Default/KeyRepeat/Delay", "500", "int"), 1,
         "\"xfconf-query -c keyboards -p /Default/KeyRepeat/Delay -s 500 --create -t int\" "
         "failed (exit code 1: denied)"},
        {"GNOME", kGnomeSchema, 1,
         "gsettings has no schema org.gnome.desktop.peripherals.keyboard (exit code 1: denied)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        commands.clear();
        lines.clear();
        // Refers to the current case by reference, so it has to be set again in each round before
        // any command is run.
        answer = [&](const Command& command) {
            return command == c.failing
                       ? CommandResult{.outcome = Outcome::Failed, .why = "exit code 1: denied"}
                       : CommandResult{.outcome = Outcome::Succeeded, .why = {}};
        };
        platform::DesktopRepeat repeat = make(c.desktop);
        repeat.write(500, 33);
        repeat.write(750, 40);
        // Goes back to the first pair, which was never completely written; even so, nothing is
        // tried again.
        repeat.write(500, 33);
        EXPECT_EQ(commands.size(), c.commandsRun);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("this session only"), std::string::npos) << lines[0];
    }
}

// Missing is an outcome of its own, reported as a program not on PATH and not as a failed command.
// As with a failure, the first command ends the writing, so two writes leave one command and one
// line.
TEST_F(DesktopRepeatTest, AMissingProgramMeansThisSessionOnly) {
    answer = [](const Command&) {
        return CommandResult{.outcome = Outcome::Missing, .why = "not found on PATH"};
    };
    for (const char* desktop : {"GNOME", "XFCE"}) {
        SCOPED_TRACE(desktop);
        commands.clear();
        lines.clear();
        platform::DesktopRepeat repeat = make(desktop);
        repeat.write(500, 33);
        repeat.write(750, 40);
        EXPECT_EQ(commands.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is not on PATH"), std::string::npos) << lines[0];
    }
}

// A kcminputrc that cannot be read is never replaced: the user's other settings are in it.
TEST_F(DesktopRepeatTest, AnUnreadableKcminputrcIsLeftAlone) {
    // Opening a folder as a file fails for every user, whereas a file without read permission
    // could still be read by root.
    ASSERT_TRUE(QDir().mkpath(kcminputrc() + "/inside"));  // a folder in the file's place
    platform::DesktopRepeat repeat = make("KDE");
    repeat.write(500, 33);
    repeat.write(750, 40);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot read"), std::string::npos) << lines[0];
    // The inner folder is still there, so neither write removed or replaced what stood in the
    // file's place.
    EXPECT_TRUE(QDir(kcminputrc()).exists("inside"));
}

}  // namespace
