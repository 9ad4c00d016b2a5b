/*
 * Checks the pure text step behind the KDE setting: a configuration text goes in, and the same
 * text comes out with three entries set in one group. A table pairs each input with the exact
 * output, so a changed comment, blank line, line break or neighbouring group shows up as a
 * difference. Each result is then fed back in and must come out unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/KConfigText.h"

namespace {

using platform::WithKConfigEntries;

// The order counts: keys missing from the group are added in this order.
const std::vector<platform::KConfigEntry> kRepeat = {
    {.key = "RepeatDelay", .value = "500"},
    {.key = "RepeatRate", .value = "12.5"},
    {.key = "KeyRepeat", .value = "repeat"},
};

// In the case of keys replaced in place, "RepeatDelay = 660" is matched despite its spaces and
// becomes "RepeatDelay=500". KeyRepeat is missing, so it goes after RepeatRate and before the
// blank line, and the RepeatDelay under [Mouse] keeps its 1. Among the look-alikes,
// "#RepeatDelay=5" is a comment and not an entry, so the new keys go above it, after
// RepeatDelayMs.
TEST(KConfigText, SetsTheEntriesAndKeepsEverythingElse) {
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"empty file", "", "[Keyboard]\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n"},
        {"other groups only: the group goes at the end after a blank line",
         "# written by hand\n[Mouse]\nX11LibInputXAccelProfileFlat=true\n",
         "# written by hand\n[Mouse]\nX11LibInputXAccelProfileFlat=true\n\n"
         "[Keyboard]\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n"},
        {"no line break at the end, already a blank line before", "[Mouse]\nA=1\n\n[Other]\nB=2",
         "[Mouse]\nA=1\n\n[Other]\nB=2\n\n"
         "[Keyboard]\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n"},
        {"keys replaced in place, a missing one after the group's last entry",
         "[Keyboard]\nNumLock=0\nRepeatDelay = 660\n# keep me\nRepeatRate=25\n\n# about Mouse\n"
         "[Mouse]\nRepeatDelay=1\n",
         "[Keyboard]\nNumLock=0\nRepeatDelay=500\n# keep me\nRepeatRate=12.5\nKeyRepeat=repeat\n\n"
         "# about Mouse\n[Mouse]\nRepeatDelay=1\n"},
        {"the group twice: every line of a key replaced, nothing duplicated",
         "[Keyboard]\nRepeatDelay=600\n[Mouse]\nA=1\n[Keyboard]\nRepeatDelay=700\n"
         "RepeatRate=30\nKeyRepeat=accent\n",
         "[Keyboard]\nRepeatDelay=500\n[Mouse]\nA=1\n[Keyboard]\nRepeatDelay=500\n"
         "RepeatRate=12.5\nKeyRepeat=repeat\n"},
        {"the group ends the file without a line break", "[Keyboard]\nNumLock=2",
         "[Keyboard]\nNumLock=2\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n"},
        {"names compared exactly: look-alikes stay",
         "[keyboard]\nRepeatDelay=1\n[Keyboard][Sub]\nRepeatDelay=2\n[Keyboard]\n"
         "repeatdelay=3\nRepeatDelayMs=4\n#RepeatDelay=5\n",
         "[keyboard]\nRepeatDelay=1\n[Keyboard][Sub]\nRepeatDelay=2\n[Keyboard]\n"
         "repeatdelay=3\nRepeatDelayMs=4\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n"
         "#RepeatDelay=5\n"},
        {"CR LF line breaks kept on the lines that had them",
         "[Keyboard]\r\nRepeatDelay=600\r\nRepeatRate=25\r\nKeyRepeat=repeat\r\n[Mouse]\r\n",
         "[Keyboard]\r\nRepeatDelay=500\r\nRepeatRate=12.5\r\nKeyRepeat=repeat\r\n[Mouse]\r\n"},
        {"already as wanted: unchanged",
         "[Keyboard]\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n",
         "[Keyboard]\nRepeatDelay=500\nRepeatRate=12.5\nKeyRepeat=repeat\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string once = WithKConfigEntries(c.before, "Keyboard", kRepeat);
        EXPECT_EQ(once, c.after);
        // The setting is written again whenever the repeat changes, so a blank line or key added
        // on each pass would make the user's file grow.
        EXPECT_EQ(WithKConfigEntries(once, "Keyboard", kRepeat), once);  // nothing piles up
    }
}

}  // namespace
