// The command line.
#include <gtest/gtest.h>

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

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--config"}, {"--shots", ""}, {"--frobnicate"}})
        EXPECT_FALSE(app::ParseCommandLine(bad).error.empty()) << bad[0];
}

}  // namespace
