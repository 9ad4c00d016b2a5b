/*
 * Checks the small helpers the program builds on: text formatting, numbers in INI files, atomic
 * file writes and their cleanup, waiting on an event loop, and device checks. File tests work in a
 * TempFolder and look at the bytes, inode or entries that result. The waiting test runs on a
 * virtual clock, so its times are exact, and the device test uses a fake whose state is set by two
 * flags.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "TempFolder.h"
#include "platform/HidDevice.h"
#include "platform/virtual/VirtualLoop.h"
#include "util/Files.h"
#include "util/IniFile.h"
#include "util/Text.h"

namespace {

// The high byte is printed in hex without a leading zero, then a dot, then the low byte as two hex
// digits. So 0x0105 gives "1.05" and 0x0ABC gives "A.BC"; nothing is converted to decimal.
TEST(Utilities, FormatVersionNumber) {
    const struct {
        uint16_t value;
        const char* text;
    } cases[] = {{0x0105, "1.05"}, {0x1234, "12.34"}, {0x0005, "0.05"},  {0x0099, "0.99"},
                 {0x0000, "0.00"}, {0x0ABC, "A.BC"},  {0xFFFF, "FF.FF"}, {0x1000, "10.00"}};
    for (const auto& c : cases) EXPECT_EQ(util::FormatVersionNumber(c.value), c.text) << c.text;
}

// Each '&' is doubled. A caption that is exactly "-" gets a '&' added, while "--" stays as it is
// and "-&" only has its '&' doubled.
TEST(Utilities, EscapeMenuCaption) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"-", "-&"},     {"--", "--"},      {"", ""},
                 {"A&B", "A&&B"}, {"&&", "&&&&"},    {"Save & exit &", "Save && exit &&"},
                 {"-&", "-&&"},   {"plain", "plain"}};
    for (const auto& c : cases) {
        EXPECT_EQ(util::EscapeMenuCaption(std::string(c.in)), c.out) << c.in;
        // Widening character by character is right only because all the inputs in the table are
        // ASCII; the check after the loop covers other letters.
        const std::string in(c.in), out(c.out);
        EXPECT_EQ(util::EscapeMenuCaption(std::u16string(in.begin(), in.end())),
                  std::u16string(out.begin(), out.end()))
            << c.in;
    }
    EXPECT_EQ(util::EscapeMenuCaption(u"\u4E2D&\u6587"), u"\u4E2D&&\u6587");
}

TEST(Utilities, IniNumbers) {
    TempFolder dir;
    util::IniFile ini(dir.file("n.ini"));
    EXPECT_EQ(util::ReadIniNumber(ini, "N", "k", 7, false), 7);  // no file

    // The whole text has to be a number, or the default comes back: "12abc" gives -7, not 12. Hex
    // takes a "0x" or "$" prefix but no sign, and fills 32 bits, so FFFFFFFF reads as -1 while
    // 100000000 needs a 33rd bit and is refused. No valid entry yields -7, so a default cannot
    // pass for a parsed value.
    const struct {
        const char* stored;
        bool hex;
        int expected;  // the default is -7
    } reads[] = {
        {"00FF", true, 255},        {"0x1f", true, 31},      {"$10", true, 16},
        {"FFFFFFFF", true, -1},     {"12", false, 12},       {"-12", false, -12},
        {"+12", false, 12},         {"", false, -7},         {"", true, -7},
        {"12abc", false, -7},       {"00FG", true, -7},      {"0x", true, -7},
        {"99999999999", false, -7}, {"100000000", true, -7}, {"1 2", false, -7},
        {"+-1", false, -7},         {"-1", true, -7},        {"abc", false, -7},
    };
    for (const auto& r : reads) {
        ASSERT_TRUE(ini.write("N", "k", r.stored));
        EXPECT_EQ(util::ReadIniNumber(ini, "N", "k", -7, r.hex), r.expected)
            << '"' << r.stored << "\" hex=" << r.hex;
    }
    EXPECT_EQ(util::ReadIniNumber(ini, "N", "missing", -7, false), -7);

    // Hex is written in capitals with at least four digits: 255 becomes "00FF", while 0x12345
    // keeps its five. A negative number is stored as its 32-bit pattern, which the hex read turns
    // back into -1.
    const struct {
        int value;
        bool hex;
        const char* stored;
    } writes[] = {{255, true, "00FF"}, {0x12345, true, "12345"}, {-1, true, "FFFFFFFF"},
                  {-42, false, "-42"}, {0, false, "0"},          {2147483647, false, "2147483647"}};
    for (const auto& w : writes) {
        util::WriteIniNumber(ini, "N", "w", w.value, w.hex);
        EXPECT_EQ(ini.read("N", "w"), w.stored);
        // The default of 1 is none of the values written, so a failed read cannot look like a
        // round trip.
        EXPECT_EQ(util::ReadIniNumber(ini, "N", "w", 1, w.hex), w.value) << w.stored;
    }
}

TEST(Utilities, WriteFileAtomic) {
    TempFolder dir;
    const std::string path = dir.file("data.bin");
    ASSERT_TRUE(util::WriteFileAtomic(path, "first", 5));
    ASSERT_TRUE(util::WriteFileAtomic(path, "second!", 7));
    EXPECT_EQ(dir.get("data.bin"), "second!");
    // The same bytes again leave the file as it is (no new file renamed over it); a file that
    // differs only in a byte, or is longer, is written.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(util::WriteFileAtomic(path, "second!", 7));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A file renamed over this one would have another inode, since both exist at the moment of the
    // rename. The same number therefore shows that nothing was replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    ASSERT_TRUE(util::WriteFileAtomic(path, "second?", 7));
    EXPECT_EQ(dir.get("data.bin"), "second?");
    // "second" is a prefix of what is on disk, so comparing only the new bytes would wrongly find
    // no change; the length has to count too.
    ASSERT_TRUE(util::WriteFileAtomic(path, "second", 6));
    EXPECT_EQ(dir.get("data.bin"), "second");
    // A null pointer is allowed with size 0 and leaves an empty file, not a missing one.
    ASSERT_TRUE(util::WriteFileAtomic(path, nullptr, 0));
    EXPECT_EQ(dir.get("data.bin"), "");

    // The permission bits of the file it replaces stay.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    // The content differs from the empty file on disk, so this write really replaces it and is not
    // skipped as unchanged.
    ASSERT_TRUE(util::WriteFileAtomic(path, "x", 1));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));

    // A name just short enough for the file but too long for its temporary companion: the
    // write fails and the old content stays whole.
    const std::string longName(250, 'n');
    dir.put(longName, "old content");
    EXPECT_FALSE(util::WriteFileAtomic(dir.file(longName), "new", 3));
    EXPECT_EQ(dir.get(longName), "old content");

    // The rename fails (a folder is in the way): the temporary file goes again.
    std::filesystem::create_directory(dir.file("sub"));
    EXPECT_FALSE(util::WriteFileAtomic(dir.file("sub"), "new", 3));
    EXPECT_FALSE(util::WriteFileAtomic(dir.file("missing/data.bin"), "new", 3));
    // The three are data.bin, the long name and sub; a temporary file left by either failed write
    // would make it more.
    EXPECT_EQ(dir.entryCount(), 3u);
}

// What a write cut short leaves ("NAME.XXXXXX") goes at start; nothing else does.
TEST(Utilities, StaleTemporaryFilesOfOurOwnGo) {
    TempFolder dir;
    // A name goes only if it is one of the listed names followed by a dot and exactly six letters
    // or digits. "a1B2c" is one short, "a1-2c3" has a dash, and other.txt is not on the list.
    const struct {
        const char* name;
        bool goes;
    } files[] = {
        {"config_main.ini.a1B2c3", true}, {"Default1.M412.XXXXXX", true},
        {"config_main.ini", false},       {"config_main.ini.a1B2c", false},
        {"other.txt.abcdef", false},      {"config_main.ini.a1-2c3", false},
    };
    for (const auto& f : files) dir.put(f.name, "x");
    // The name fits the pattern, but it is a folder, and only files are removed.
    std::filesystem::create_directory(dir.file("macro.qor.abcdef"));
    // file("") yields the folder path with a slash at the end. The result is the number of files
    // removed.
    EXPECT_EQ(util::RemoveStaleTemporaryFiles(dir.file(""),
                                              {"config_main.ini", "Default1.M412", "macro.qor"}),
              2);
    for (const auto& f : files) EXPECT_EQ(dir.get(f.name).has_value(), !f.goes) << f.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("macro.qor.abcdef")));
}

TEST(Utilities, ProgramFolderHoldsThisTest) {
    const std::string folder = util::GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    // Callers append a name directly, as the next line does, so the slash has to be part of the
    // result.
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "test_util"));
}

TEST(Utilities, WaitWithMessagesInVirtualTime) {
    // Start just before the tick wraps around.
    platform::VirtualLoop loop(0xFFFFFF00u);
    int fired = 0;
    auto timer = loop.createTimer();
    timer->setInterval(100);
    timer->setCallback([&] { ++fired; });
    timer->start();

    platform::WaitWithMessages(loop, 500);
    EXPECT_EQ(platform::ticksSince(loop.tick(), 0xFFFFFF00u), 500u);
    // The timer is due at 100, 200, 300, 400 and 500 ms, so the one that falls on the end of the
    // wait still fires.
    EXPECT_EQ(fired, 5);

    const uint64_t pumps = loop.pumpCount();
    loop.setTerminating(true);
    platform::WaitWithMessages(loop, 500);
    // With the loop already terminating, the wait returns without pumping even once.
    EXPECT_EQ(loop.pumpCount(), pumps);

    // The program starts to end during the wait: the wait ends with it.
    platform::VirtualLoop ending;
    // The time is in microseconds: 120'000 is tick 120, far short of the 10'000 ms asked for.
    ending.postAtUs(120'000, [&] { ending.setTerminating(true); });
    platform::WaitWithMessages(ending, 10'000);
    EXPECT_EQ(ending.tick(), 120u);
}

// A device whose state is set by its two flags; its writes and feature calls fail.
class FakeDevice final : public platform::HidDevice {
public:
    bool plugged = true;
    bool out = true;

    platform::HidAttributes attributes() const override { return {}; }
    std::u16string productName() const override { return {}; }
    platform::HidCaps caps() const override { return {}; }
    // No id appears under two types, so a lookup in the wrong list cannot succeed by chance.
    std::vector<uint8_t> valueReportIds(platform::ReportType type) const override {
        switch (type) {
            case platform::ReportType::Input:
                return {1, 4};
            case platform::ReportType::Output:
                return {2};
            default:
                return {3};
        }
    }
    bool pluggedIn() const override { return plugged; }
    bool checkedOut() const override { return out; }
    uint64_t identity() const override { return 1; }
    bool writeOutput(const uint8_t*, size_t, size_t& written) override {
        written = 0;
        return false;
    }
    bool getFeature(uint8_t*, size_t) override { return false; }
    bool setFeature(const uint8_t*, size_t) override { return false; }
};

// A device is usable only if it is there, plugged in and checked out. One flag is cleared at a
// time, and plugged is set again before out is cleared, so each refusal has a single cause.
TEST(Utilities, DeviceChecks) {
    FakeDevice device;
    EXPECT_TRUE(platform::IsDeviceUsable(&device));
    EXPECT_FALSE(platform::IsDeviceUsable(nullptr));

    device.plugged = false;
    EXPECT_FALSE(platform::IsDeviceUsable(&device));
    device.plugged = true;
    device.out = false;
    EXPECT_FALSE(platform::IsDeviceUsable(&device));

    EXPECT_TRUE(platform::HasInputReport(&device, 4));
    EXPECT_FALSE(platform::HasInputReport(&device, 2));  // an output report
    EXPECT_FALSE(platform::HasInputReport(&device, 3));  // a feature report
    EXPECT_TRUE(platform::HasOutputReport(&device, 2));
    EXPECT_FALSE(platform::HasOutputReport(&device, 1));
    EXPECT_FALSE(platform::HasOutputReport(nullptr, 2));
}

}  // namespace
