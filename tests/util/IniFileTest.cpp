/*
 * Runs util::IniFile against real files: a test puts exact bytes into its own temporary folder,
 * calls the class, then compares the returned value and the bytes left on disk. Reads and writes
 * share one set of rules: names match without regard to case, the first block of a section counts,
 * and lines that are not touched stay as they were. The first two tests run tables of cases
 * through one file name, so each case has to replace what the one before it left. Later tests put
 * a folder, a FIFO or a symbolic link in the file's place, and several count folder entries to
 * catch leftover files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string_view>

#include "TempFolder.h"
#include "util/IniFile.h"
#include "util/Text.h"

namespace {

// One lookup in one file text. In expected, nullopt means the key was not found, while "" means it
// is there with an empty value, so the two must not be merged.
struct ReadCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(IniFile, ReadsWithWindowsConventions) {
    const char* const kMixed =
        "; Settings\n"
        "[Main]\n"
        "  Key  =  some  value  \n"
        ";Hidden=1\n"
        "Empty=\n"
        "junk line\n"
        "[Other]\n"
        "key=2\n";
    // Names and values lose their outer blanks but keep inner ones, so "  Key  =  some  value  "
    // gives "some  value". A line splits at its first '=', so "k=a=b" gives "a=b". One pair of
    // quotes comes off only if both ends match: "\"x'" stays whole, and so does a single quote
    // character, which cannot be both ends of a pair.
    const ReadCase cases[] = {
        {"case-insensitive names", kMixed, "MAIN", "kEy", "some  value"},
        {"blanks around the asked names", kMixed, " Main ", " Key", "some  value"},
        {"second section", kMixed, "other", "KEY", "2"},
        {"comment is no key", kMixed, "Main", ";Hidden", std::nullopt},
        {"empty value", kMixed, "Main", "Empty", ""},
        {"missing key", kMixed, "Main", "junk line", std::nullopt},
        {"missing section", kMixed, "Nope", "key", std::nullopt},
        {"key of another section", kMixed, "Other", "Empty", std::nullopt},
        {"key before any section", "k=1\n[A]\n", "A", "k", std::nullopt},
        {"first duplicate wins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        // Windows reads the first block of a section only.
        {"key only in a later block of the section", "[A]\nx=1\n[B]\n[a]\ny=2\n", "A", "y",
         std::nullopt},
        {"later block behind an empty first", "[A]\n[B]\nk=1\n[A]\nk=2\n", "a", "k", std::nullopt},
        {"key of the first block", "[A]\nk=1\n[B]\n[A]\nk=2\n", "A", "k", "1"},
        {"CRLF", "[A]\r\nk=v w\r\n", "A", "k", "v w"},
        {"no final line ending", "[A]\nk=v", "A", "k", "v"},
        {"value with '='", "[A]\nk=a=b\n", "A", "k", "a=b"},
        {"value in double quotes", "[A]\nNormal=\"back.bmp\"\n", "A", "normal", "back.bmp"},
        {"value in single quotes", "[A]\nk = '2' \n", "A", "k", "2"},
        {"quotes that do not match", "[A]\nk=\"x'\n", "A", "k", "\"x'"},
        {"quotes inside", "[A]\nk=a \"b\"\n", "A", "k", "a \"b\""},
        {"one quote alone", "[A]\nk=\"\n", "A", "k", "\""},
    };
    TempFolder dir;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, and a new IniFile is made for it, so no state passes
        // from one case to the next.
        dir.put("t.ini", c.content);
        EXPECT_EQ(util::IniFile(dir.file("t.ini")).read(c.section, c.key), c.expected);
    }
}

// One write: the file text before it and the exact bytes expected after it.
struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(IniFile, WritesKeepEverythingElse) {
    // A replaced value leaves the key's own spelling and indent: writing KEY turns "  Key = old  "
    // into "  Key = new". A new key goes after the last line of the section's first block that is
    // not blank, so z=3 lands above the two blank lines before [B]. A new section is set off by
    // one blank line, which is not doubled if the file already ends with one. Added lines take the
    // file's own line ending.
    const WriteCase cases[] = {
        {"new file", std::nullopt, "Main", "Key", "v", "[Main]\nKey=v\n"},
        {"replace in place, other lines verbatim",
         "; top\n[Main]\n  Key = old  \n; note\njunk\nOther=1\n", "main", "KEY", "new",
         "; top\n[Main]\n  Key = new\n; note\njunk\nOther=1\n"},
        {"new key before the blank lines of its section", "[A]\nx=1\n\n\n[B]\ny=2\n", "a", "z", "3",
         "[A]\nx=1\nz=3\n\n\n[B]\ny=2\n"},
        {"new key in an empty last section", "[A]\n", "A", "k", "1", "[A]\nk=1\n"},
        {"new section at the end", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new section after a blank end", "[A]\nx=1\n\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        {"CRLF kept for new lines", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        {"CRLF kept on replace", "[A]\r\nx=1\r\n", "A", "x", "9", "[A]\r\nx=9\r\n"},
        {"first duplicate replaced", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
        {"key only in a later block goes into the first, the later kept",
         "[A]\nx=1\n\n[B]\n[a]\n k = 2\n", "A", "k", "9", "[A]\nx=1\nk=9\n\n[B]\n[a]\n k = 2\n"},
        {"key in both blocks: the first replaced", "[A]\nk=1\n[A]\nk=2\n", "A", "k", "9",
         "[A]\nk=9\n[A]\nk=2\n"},
        {"inner blanks kept, outer trimmed", "", "A", "k", "  a  b  ", "[A]\nk=a  b\n"},
        {"unterminated last line", "[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
    };
    TempFolder dir;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "no file yet" case would start from the previous case's file. Removing
        // a file that does not exist is no error.
        std::filesystem::remove(dir.file("t.ini"));
        if (c.before) dir.put("t.ini", *c.before);
        util::IniFile ini(dir.file("t.ini"));
        ASSERT_TRUE(ini.write(c.section, c.key, c.value));
        EXPECT_EQ(dir.get("t.ini"), c.after);
        // The view makes this a comparison of text; two plain char pointers would compare
        // addresses. Only these cases are read back, since a value such as "  a  b  " is trimmed
        // and would not equal what was passed in.
        if (std::string_view(c.value) == "9") {
            EXPECT_EQ(ini.read(c.section, c.key), "9");  // and reads back what it wrote
        }
    }
    // After all the cases only t.ini is left, so no write left a temporary file beside it.
    EXPECT_EQ(dir.entryCount(), 1u);
}

// Each entry would change meaning once written as a line. "x\n[B]" would start a new section, and
// key "k=j" with value "v" would give "k=j=v", which reads as key k with value "j=v". A key
// starting with ';' or '[' would pass for a comment or a section header.
TEST(IniFile, RefusesTextThatWouldNotReadBack) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"A", "k", "x\n[B]"}, {"A", "k", "x\ry"}, {"A\nB", "k", "v"},
        {"A]", "k", "v"},     {"", "k", "v"},     {"A", "", "v"},
        {"A", "k=j", "v"},    {"A", ";k", "v"},   {"A", "[k", "v"},
    };
    TempFolder dir;
    dir.put("t.ini", "[A]\nk=1\n");
    util::IniFile ini(dir.file("t.ini"));
    for (const auto& r : refused) {
        // The first operand has to be a std::string, as two char pointers cannot be added.
        SCOPED_TRACE(std::string(r.section) + "/" + r.key + "/" + r.value);
        EXPECT_FALSE(ini.write(r.section, r.key, r.value));
    }
    EXPECT_EQ(dir.get("t.ini"), "[A]\nk=1\n");
}

// A missing file is no error for a reader: read gives nullopt, readString gives the caller's
// fallback, and the lists are empty.
TEST(IniFile, MissingFileReadsAsEmpty) {
    TempFolder dir;
    const util::IniFile ini(dir.file("none.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.read("A", "k"), std::nullopt);
    EXPECT_EQ(ini.readString("A", "k", "fallback"), "fallback");
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_TRUE(ini.keys("A").empty());
}

TEST(IniFile, FailedWriteLeavesNothingBehind) {
    TempFolder dir;
    // The parent folders do not exist, and write fails rather than creating them; the count at the
    // end of the test would show a new "no" folder.
    EXPECT_FALSE(util::IniFile(dir.file("no/such/folder/t.ini")).write("A", "k", "v"));

    // A folder where the file should be: it cannot be read, and it must not be replaced by a
    // file holding only the new key.
    std::filesystem::create_directory(dir.file("t.ini"));
    // exists() is false here although the path is taken, so it tells whether there is a file to
    // read, not whether the name is free.
    util::IniFile blocked(dir.file("t.ini"));
    EXPECT_FALSE(blocked.exists());
    EXPECT_FALSE(blocked.write("A", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("t.ini")));
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(IniFile, ListsAndErases) {
    TempFolder dir;
    // Section A comes in two blocks, [A] and [a], and the first holds x twice. That lets the
    // listing and erasing below show which copies count.
    const std::string text = "[A]\nx=1\n; keep\nY=2\nx=3\n\n[b]\nz=4\n[a]\nw=5\n";
    dir.put("t.ini", text);
    util::IniFile ini(dir.file("t.ini"));
    // The later [a] adds no second entry, and the spelling of the first header is the one listed.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"A", "b"}));
    // Only the first block of a section is read.
    EXPECT_EQ(ini.keys("a"), (std::vector<std::string>{"x", "Y"}));

    // Erasing what is not there changes nothing.
    EXPECT_TRUE(ini.eraseKey("A", "nope"));
    EXPECT_TRUE(ini.eraseSection("nope"));
    EXPECT_EQ(dir.get("t.ini"), text);

    // Every copy of the key goes, so no later duplicate takes its place.
    EXPECT_TRUE(ini.eraseKey("a", "X"));
    EXPECT_EQ(ini.read("A", "x"), std::nullopt);
    EXPECT_EQ(dir.get("t.ini"), "[A]\n; keep\nY=2\n\n[b]\nz=4\n[a]\nw=5\n");

    // Unlike a read, this covers every block of the section: [A] with its comment and blank line
    // goes, and so does the later [a] with w=5.
    EXPECT_TRUE(ini.eraseSection("A"));
    EXPECT_EQ(dir.get("t.ini"), "[b]\nz=4\n");
    // Erasing from a missing file succeeds and must not create it, which the count below checks.
    EXPECT_TRUE(util::IniFile(dir.file("none.ini")).eraseKey("A", "x"));
    EXPECT_EQ(dir.entryCount(), 1u);
}

// Notepad's "Unicode": UTF-16LE with a byte-order mark, read and written back as such.
TEST(IniFile, Utf16FilesAreReadAndWrittenAsUtf16) {
    TempFolder dir;
    // The last letter of the name lies outside the 16-bit range, so it takes a surrogate pair in
    // UTF-16 and four bytes in UTF-8. A conversion that works unit by unit would break it.
    const std::string text = "[Setting]\r\nLanguage=\"2\"\r\nName=Jörg 𐐀\r\n";
    dir.put("t.ini", "\xFF\xFE" + util::Utf8ToUtf16Le(text));
    util::IniFile ini(dir.file("t.ini"));
    EXPECT_EQ(ini.read("Setting", "Language"), "2");
    EXPECT_EQ(ini.read("Setting", "Name"), "Jörg 𐐀");
    ASSERT_TRUE(ini.write("Setting", "Page", "1"));
    const std::string written = dir.get("t.ini").value_or("");
    // This has to hold before substr(2) below, which throws on a string shorter than two bytes.
    ASSERT_TRUE(written.starts_with("\xFF\xFE"));
    EXPECT_EQ(util::Utf16LeToUtf8(std::string_view(written).substr(2)),
              "[Setting]\r\nLanguage=\"2\"\r\nName=Jörg 𐐀\r\nPage=1\r\n");
    EXPECT_EQ(util::IniFile(dir.file("t.ini")).read("setting", "page"), "1");
}

// A configuration file that is a symbolic link stays one: the file it names is written.
TEST(IniFile, WritesThroughASymbolicLink) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("real"));
    dir.put("real/t.ini", "[A]\nk=1\n");
    // The target is relative, so it is resolved from the folder that holds the link, not from the
    // working directory.
    std::filesystem::create_symlink("real/t.ini", dir.file("t.ini"));
    util::IniFile ini(dir.file("t.ini"));
    ASSERT_TRUE(ini.write("A", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("t.ini")));
    EXPECT_EQ(dir.get("real/t.ini"), "[A]\nk=2\n");
    EXPECT_EQ(ini.read("A", "k"), "2");
    EXPECT_EQ(dir.entryCount(), 2u);  // nothing left beside the link
}

// Something that is no regular file in the INI file's place neither hangs a read (a FIFO
// without a writer) nor is replaced.
TEST(IniFile, AFifoIsNeitherReadNorReplaced) {
    TempFolder dir;
    // Opening a FIFO for reading normally blocks until a writer comes, so the kind of file has to
    // be known before a plain open.
    ASSERT_EQ(::mkfifo(dir.file("t.ini").c_str(), 0600), 0);
    util::IniFile ini(dir.file("t.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.read("A", "k"), std::nullopt);
    EXPECT_FALSE(ini.write("A", "k", "1"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("t.ini")));
}

TEST(IniFile, SeesChangesMadeByOthers) {
    TempFolder dir;
    // The reader is made before the file exists and is kept through both writes, so it fails here
    // if it holds on to what it saw first.
    const util::IniFile reader(dir.file("t.ini"));
    util::IniFile writer(dir.file("t.ini"));
    ASSERT_TRUE(writer.write("A", "k", "1"));
    EXPECT_EQ(reader.read("A", "k"), "1");
    ASSERT_TRUE(writer.write("A", "k", "2"));
    EXPECT_EQ(reader.read("A", "k"), "2");
}

}  // namespace
