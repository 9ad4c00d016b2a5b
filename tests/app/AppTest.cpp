// The command line.
#include <gtest/gtest.h>

#include "app/AppHost.h"
#include "app/CommandLine.h"

namespace {

TEST(CommandLine, WordsAndOptions) {
    const auto line = app::ParseCommandLine({"Hide", "Demo", "--sim", "--config", "/tmp/c"});
    EXPECT_TRUE(line.error.empty());
    EXPECT_TRUE(line.hide);
    EXPECT_TRUE(line.demo);
    // A word in other letter case, or an unknown word, has no effect.
    const auto other = app::ParseCommandLine({"hide", "DESTROY", "whatever"});
    EXPECT_TRUE(other.error.empty());
    EXPECT_FALSE(other.hide);
    EXPECT_FALSE(other.destroy);
    EXPECT_TRUE(line.sim);
    EXPECT_EQ(line.configDir, "/tmp/c");
    EXPECT_FALSE(line.destroy);

    // A missing value, an empty value and an unknown option each set an error, unlike an unknown
    // plain word, which is ignored.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--config"}, {"--shots", ""}, {"--frobnicate"}})
        EXPECT_FALSE(app::ParseCommandLine(bad).error.empty()) << bad[0];
}

}  // namespace

// The input alternates label and patterns, split at '|'; the semicolons between patterns become
// blanks. The "All files" entry is added even to an empty filter.
TEST(FileFilters, WindowsFormBecomesQtFormWithAllFiles) {
    EXPECT_EQ(app::QtFileFilter("M412 F/W file|QX-7341-RB2741D-*.hex"),
              "M412 F/W file (QX-7341-RB2741D-*.hex);;All files (*)");
    EXPECT_EQ(app::QtFileFilter("Profiles|*.M412;*.qpf|HEX|*.hex"),
              "Profiles (*.M412 *.qpf);;HEX (*.hex);;All files (*)");
    EXPECT_EQ(app::QtFileFilter(""), "All files (*)");
}

// Digits after the point fill the low byte from its high half, so "1.2" is 0x0120 and not 0x0102,
// while "4" alone is 0x0400. Text that does not fit the form gives -1.
TEST(FirmwareVersions, AsShownAndAsReported) {
    const struct {
        const char* text;
        int version;
    } cases[] = {{"0.05", 0x0005},  {"0.04", 0x0004}, {"4", 0x0400}, {"1.2", 0x0120},
                 {"12.34", 0x1234}, {"", -1},         {"x", -1},     {"1.234", -1},
                 {"123", -1},       {".5", -1}};
    for (const auto& c : cases) EXPECT_EQ(app::ParseFirmwareVersion(c.text), c.version) << c.text;
    const app::CommandLine line = app::ParseCommandLine({"--sim-firmware", "0.04"});
    // Naming a simulated firmware turns the simulation on without "--sim".
    EXPECT_TRUE(line.sim);
    EXPECT_EQ(line.simFirmware, 0x0004);
    EXPECT_FALSE(app::ParseCommandLine({"--sim-firmware", "new"}).error.empty());
    EXPECT_FALSE(app::ParseCommandLine({"--sim-firmware"}).error.empty());
}
