/*
 * Checks interface texts from file to screen: parsing a table into numbered texts, choosing the
 * current table from a setting and the system locale, and picking a font from the tables involved.
 * Tests on the fixture load the shipped tables anew and compare their content. The others build
 * tables in memory or in a temporary folder, where line n reads "tn" unless replaced, so a result
 * shows which line it came from. Tables must be loaded or set before ChooseTable, since the choice
 * depends on what is available; GetText, LanguageCode and the font queries then answer for that
 * choice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lang/StringTable.h"
#include "lang/TextIds.h"
#include "util/TempFolder.h"

namespace {

using lang::Languages;
using lang::StringTable;

// The build has to define the macro as a string literal naming the folder of the shipped tables.
const std::string kLangDir = M412_LANG_DIR;

// `count` lines "t0", "t1", ..., each ended by `eol`, with some lines replaced.
std::string MakeTable(const std::vector<std::pair<int, std::string>>& replace = {},
                      const std::string& eol = "\n", int count = lang::kTextCount) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string line = "t" + std::to_string(i);
        // The whole list is walked without a break, so the last of several replacements for the
        // same id wins. An id of `count` or more is never reached and has no effect.
        for (const auto& [id, text] : replace) {
            if (id == i) line = text;
        }
        // The last line gets its ending too. Tests for a missing final newline remove it from the
        // result.
        out += line + eol;
    }
    return out;
}

// The check does not abort the test: on a parse failure the failure is recorded and the table is
// still returned.
StringTable Parsed(const std::string& content) {
    StringTable table;
    EXPECT_TRUE(table.Parse(content));
    return table;
}

// The format markers of a text in order: %s, %d, %1..%9 and line breaks.
std::u16string Markers(const std::u16string& text) {
    // Each marker is written as "|" and its letter or digit, so "%1 of %s" becomes "|1|s". Two
    // texts agree when these strings are equal, that is, when they have the same markers in the
    // same order.
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') out += u"|n";
        // The bound keeps a percent sign at the very end from being read together with a character
        // past the text. "%%" is not treated as an escape, so "%%1" still counts as marker 1,
        // alike in the texts compared.
        if (text[i] == u'%' && i + 1 < text.size()) {
            const char16_t c = text[i + 1];
            if (c == u's' || c == u'd' || (c >= u'1' && c <= u'9')) out += {u'|', c};
        }
    }
    return out;
}

class ShippedTables : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on tables that
    // failed to load.
    void SetUp() override { ASSERT_TRUE(languages.LoadAll(kLangDir)); }
    // GoogleTest builds a new fixture for each test, so a table chosen in one test does not carry
    // over to the next.
    Languages languages;
};

TEST_F(ShippedTables, EveryTableLoadsAndNamesItsLanguage) {
    struct Row {
        int table;
        // The first five ids describe the language itself. Ids 2 to 4 feed the font choice: font
        // file, face and second face. The shipped tables name no font file, so id 2 is empty.
        std::u16string ids0to4[5];
    };
    const Row rows[] = {
        {lang::kEnglish, {u"英文", u"ENGLISH", u"", u"Arial", u"Arial"}},
        {lang::kSimplifiedChinese,
         {u"簡體中文", u"中文(简体)", u"", u"微软雅黑体", u"Microsoft YaHei"}},
        {lang::kTraditionalChinese,
         {u"繁體中文", u"中文(繁體)", u"", u"微軟正黑體", u"Microsoft JhengHei"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table);
        // Fatal on purpose: the texts of a table that did not load would just add follow-up
        // failures.
        ASSERT_TRUE(languages.IsAvailable(row.table));
        const StringTable& table = languages.Table(row.table);
        EXPECT_EQ(table.Size(), lang::kTextCount);
        for (int id = 0; id < 5; ++id) EXPECT_EQ(table.Text(id), row.ids0to4[id]) << id;
    }
}

TEST_F(ShippedTables, EnglishTextsAreTheListedOnes) {
    // Texts are compared character by character, so punctuation counts: id 222 ends in the single
    // character U+2026, id 224 in three separate dots.
    const std::pair<int, std::u16string> expected[] = {
        {0, u"英文"},
        {1, u"ENGLISH"},
        {2, u""},
        {5, u"Configuration"},
        {19, u"Combo Key"},
        {77, u"Button off"},
        {78, u""},
        {159, u"Key Combinnation"},
        {175, u"Number (value range 0 to 255, 0: End the key is released)"},
        {219,
         u"Install the new AP, the old AP will be overwritten and reply to the initial settings, "
         u"whether to continue?"},
        {220, u"Firmware file error!"},
        {221, u"Are you sure to update the firmware?"},
        {222, u"Device initial…"},
        {223, u"Device initial failed!"},
        {224, u"Data written in ..."},
        {225, u"Data write failed!"},
        {226, u"Data Verification ..."},
        {227, u"Data validation failed!"},
        {228, u"Device reboot…"},
        {229, u"Device restart failed, please manually insert the device!"},
        {230, u"Firmware update is successful."},
        {240, u"AT LEAST ONE BUTTON MUST BE \"CLICK\""},
        {265, u"Device firmware does not support this app!"},
        {282, u"Zhongzhichengcheng"},
        {284, u"There are some errors in the device hardware, please contact the dealer!"},
    };
    const StringTable& english = languages.Table(lang::kEnglish);
    for (const auto& [id, text] : expected) EXPECT_EQ(english.Text(id), text) << id;
}

TEST_F(ShippedTables, TranslationsKeepMarkersAndLeaveNothingOut) {
    const StringTable& english = languages.Table(lang::kEnglish);
    for (int table : {lang::kSimplifiedChinese, lang::kTraditionalChinese}) {
        const StringTable& chinese = languages.Table(table);
        for (int id = 0; id < lang::kTextCount; ++id) {
            SCOPED_TRACE(testing::Message() << "table " << table << " id " << id);
            // Order counts even for the numbered markers: a translation that swaps %1 and %2 fails
            // although it uses both.
            EXPECT_EQ(Markers(chinese.Text(id)), Markers(english.Text(id)));
            // Ids 2 and 78 are empty in every language.
            EXPECT_EQ(chinese.Text(id).empty(), english.Text(id).empty());
        }
    }
    // Traditional is a translation of its own, not the Simplified text.
    EXPECT_NE(languages.Table(lang::kTraditionalChinese).Text(72),
              languages.Table(lang::kSimplifiedChinese).Text(72));
}

TEST_F(ShippedTables, TheProgramsOwnMessagesAreTranslated) {
    // The ids come from the named constants, so this also catches a constant that has drifted away
    // from its line in the tables.
    const std::pair<int, std::u16string> english[] = {
        {text::UpdateUnplugged,
         u"The keyboard was disconnected during the update. Plug it in again and repeat the "
         u"update: it is offered again."},
        {text::MacroExportFailed, u"The macro could not be written to %1."},
        {text::MacroImportFailed,
         u"%1 is not a macro file, or it is damaged; nothing was imported."},
        {text::MacroStoreFull, u"There is no room for another macro (100 at most)."},
        {text::AccessDenied,
         u"The keyboard cannot be opened: permission denied. Install the udev rule %1 in "
         u"/etc/udev/rules.d/, run \"sudo udevadm trigger\" and plug the keyboard in again."},
        {text::AccessDeniedRuleInstalled,
         u"The keyboard cannot be opened: permission denied. Its udev rule is installed: run "
         u"\"sudo udevadm trigger\" and plug the keyboard in again."},
        {text::ProfileUnreadable,
         u"%1 could not be read; default settings are used for this profile."},
    };
    // Looks for one character in the CJK Unified Ideographs block, U+4E00 to U+9FFF. That is
    // enough to tell a translation from an English text copied over, even when it quotes a command
    // such as "sudo udevadm trigger".
    const auto chinese = [](const std::u16string& text) {
        for (const char16_t c : text)
            if (c >= 0x4E00 && c <= 0x9FFF) return true;
        return false;
    };
    // Ties the last id to the table size. A new message at the end needs a new line in the tables,
    // a larger kTextCount and a change here.
    ASSERT_EQ(text::ProfileUnreadable, lang::kTextCount - 1);  // the last line of every table
    for (const auto& [id, text] : english) {
        SCOPED_TRACE(id);
        EXPECT_EQ(languages.Table(lang::kEnglish).Text(id), text);
        const std::u16string simplified = languages.Table(lang::kSimplifiedChinese).Text(id);
        const std::u16string traditional = languages.Table(lang::kTraditionalChinese).Text(id);
        EXPECT_TRUE(chinese(simplified));
        EXPECT_TRUE(chinese(traditional));
        // Equal texts would mean that one Chinese table was filled by copying the other, which the
        // check for Chinese characters cannot notice.
        EXPECT_NE(simplified, traditional);
        EXPECT_EQ(Markers(simplified), Markers(text));
        EXPECT_EQ(Markers(traditional), Markers(text));
    }
}

TEST_F(ShippedTables, GetTextMarksIdsOutsideTheTable) {
    languages.ChooseTable(lang::kEnglish, "en_US");
    // Negative ids share one mark, while an id past the end is shown with its number: with 292
    // texts, id 292 reads "[292]". A wrong id is thus visible on screen instead of reading out of
    // range.
    EXPECT_EQ(languages.GetText(-1), u"[???]");
    EXPECT_EQ(languages.GetText(-1000), u"[???]");
    const std::string beyond = std::to_string(lang::kTextCount);
    // The number is plain ASCII, so copying its characters one by one into a UTF-16 string is
    // enough.
    EXPECT_EQ(languages.GetText(lang::kTextCount),
              u"[" + std::u16string(beyond.begin(), beyond.end()) + u"]");
    EXPECT_EQ(languages.GetText(0), u"英文");
    EXPECT_EQ(languages.GetText(lang::kTextCount - 1),
              languages.Table(lang::kEnglish).Text(lang::kTextCount - 1));
    // The new choice takes effect at once for the following GetText calls, without loading again.
    languages.ChooseTable(lang::kTraditionalChinese, "en_US");
    EXPECT_EQ(languages.GetText(1), u"中文(繁體)");
}

// Before ChooseTable the index is -1. Even ids that would be marked as out of range give an empty
// text then, while the language code and the charset still have usable defaults.
TEST(Languages, NoCurrentTableGivesEmptyTexts) {
    Languages languages;
    EXPECT_EQ(languages.CurrentTableIndex(), -1);
    EXPECT_EQ(languages.GetText(5), u"");
    EXPECT_EQ(languages.GetText(-1), u"");
    EXPECT_EQ(languages.GetText(285), u"");
    EXPECT_EQ(languages.LanguageCode(false), "EN");
    EXPECT_EQ(languages.UiCharset(u"Arial"), lang::kCharsetDefault);
}

// A setting from 0 to 2 names a table directly, whatever the locale; -1 and the values 3 and 7
// used here leave the choice to the locale. The system table is worked out separately in both
// cases: setting 0 with "zh_TW" gives English as current and Traditional Chinese as system.
TEST_F(ShippedTables, ChooseTableFollowsSettingThenSystem) {
    struct Case {
        int setting;
        const char* locale;
        int current;
        int system;
        const char* code;
    };
    // For Chinese a region outranks the script, so "zh-Hans-MO" is expected as Traditional;
    // without a region the script decides, and bare "zh" is Simplified. Letter case, "-" or "_"
    // and a suffix such as ".UTF-8" make no difference. Locales of other languages, "C" and the
    // empty string lead to English.
    const Case cases[] = {
        {-1, "zh_SG", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {-1, "zh_CN", lang::kSimplifiedChinese, lang::kSimplifiedChinese, "ZH-CN"},
        {-1, "zh_HK", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {-1, "zh_TW.UTF-8", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {-1, "zh-Hant-HK", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {-1, "zh-Hans-MO", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {-1, "zh-Hant", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {-1, "zh-Hans", lang::kSimplifiedChinese, lang::kSimplifiedChinese, "ZH-CN"},
        {-1, "zh", lang::kSimplifiedChinese, lang::kSimplifiedChinese, "ZH-CN"},
        {-1, "ZH_cn.GB2312", lang::kSimplifiedChinese, lang::kSimplifiedChinese, "ZH-CN"},
        {-1, "en_US", lang::kEnglish, lang::kEnglish, "EN"},
        {-1, "de_DE@euro", lang::kEnglish, lang::kEnglish, "EN"},
        {-1, "C", lang::kEnglish, lang::kEnglish, "EN"},
        {-1, "", lang::kEnglish, lang::kEnglish, "EN"},
        {1, "en_US", lang::kSimplifiedChinese, lang::kEnglish, "ZH-CN"},
        {0, "zh_TW", lang::kEnglish, lang::kTraditionalChinese, "EN"},
        {2, "zh_CN", lang::kTraditionalChinese, lang::kSimplifiedChinese, "ZH-TW"},
        {7, "zh_TW", lang::kTraditionalChinese, lang::kTraditionalChinese, "ZH-TW"},
        {7, "de_DE", lang::kEnglish, lang::kEnglish, "EN"},
        {3, "zh_CN", lang::kSimplifiedChinese, lang::kSimplifiedChinese, "ZH-CN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.locale);
        // One object serves all rows, so each call must replace the previous choice completely,
        // the system table included.
        languages.ChooseTable(c.setting, c.locale);
        // The setting is kept as given, even 7, which names no table; just the current table falls
        // back.
        EXPECT_EQ(languages.LanguageIndex(), c.setting);
        EXPECT_EQ(languages.CurrentTableIndex(), c.current);
        EXPECT_EQ(languages.SystemTableIndex(), c.system);
        EXPECT_EQ(languages.LanguageCode(false), c.code);
        // With true the code is "EN" in each of these rows, whichever table is current.
        EXPECT_EQ(languages.LanguageCode(true), "EN");
    }
}

// File content decides availability: the Traditional file exists but its 284 lines are one short
// of the accepted minimum of 285, so it is treated like an absent one.
TEST(Languages, MissingTablesAreUnavailable) {
    TempFolder folder;
    folder.put("en.txt", MakeTable({{1, "E"}}));
    folder.put("zh-CN.txt", MakeTable({{1, "S"}}));
    folder.put("zh-TW.txt", MakeTable({}, "\n", 284));  // malformed counts as missing

    Languages languages;
    // Success does not require a full set: English and Simplified load, and the broken Traditional
    // file is no failure.
    ASSERT_TRUE(languages.LoadAll(folder.file("")));
    EXPECT_FALSE(languages.IsAvailable(lang::kTraditionalChinese));
    languages.ChooseTable(-1, "zh_TW");
    // The system table is itself an available one, so a locale whose table is missing yields
    // English here, not the index of the missing table.
    EXPECT_EQ(languages.SystemTableIndex(), lang::kEnglish);
    EXPECT_EQ(languages.GetText(1), u"E");
    // An explicit setting for a missing language falls back to English, not to the system's
    // language: the locale is Simplified Chinese and that table is loaded, yet the text is "E".
    languages.ChooseTable(lang::kTraditionalChinese, "zh_CN");
    EXPECT_EQ(languages.GetText(1), u"E");
    languages.ChooseTable(-1, "zh_CN");
    EXPECT_EQ(languages.GetText(1), u"S");

    // Without English a missing language leaves no current table at all.
    std::filesystem::remove(folder.file("en.txt"));
    // Loads again into the same object. The English table from the first call must be gone
    // afterwards, or the next choice would still find it.
    EXPECT_FALSE(languages.LoadAll(folder.file("")));
    languages.ChooseTable(-1, "de_DE");
    EXPECT_EQ(languages.CurrentTableIndex(), -1);
    EXPECT_EQ(languages.GetText(1), u"");
    EXPECT_EQ(languages.GetText(-1), u"");
    // The false result does not make the object unusable: Simplified was loaded and can still be
    // chosen by its setting.
    languages.ChooseTable(lang::kSimplifiedChinese, "de_DE");
    EXPECT_EQ(languages.GetText(1), u"S");
}

TEST(Languages, AnOlderTableShowsEnglishForTheTextsItLacks) {
    // Tables made before the program's own messages end with the text before the first of them.
    const int older = text::UpdateUnplugged;
    TempFolder folder;
    folder.put("en.txt", MakeTable());
    // UpdateUnplugged is 285, so this table ends with id 284. That is the shortest length
    // accepted.
    folder.put("zh-CN.txt", MakeTable({{1, "S"}}, "\n", older));
    // One line longer: it has id 285 of its own but none of the later messages, so the fallback
    // has to work text by text and not for the whole table.
    folder.put("zh-TW.txt", MakeTable({{1, "T"}, {older, "T message"}}, "\n", older + 1));

    Languages languages;
    ASSERT_TRUE(languages.LoadAll(folder.file("")));
    const struct {
        int table;
        std::u16string name, firstMessage;
    } cases[] = {{lang::kSimplifiedChinese, u"S", u"t285"},
                 {lang::kTraditionalChinese, u"T", u"T message"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(languages.IsAvailable(c.table));
        languages.ChooseTable(c.table, "en_US");
        EXPECT_EQ(languages.GetText(1), c.name);
        EXPECT_EQ(languages.GetText(older), c.firstMessage);
        // Neither Chinese table reaches id 288, so both show the English line "t288".
        EXPECT_EQ(languages.GetText(text::MacroStoreFull), u"t288");
        EXPECT_EQ(languages.GetText(text::ProfileUnreadable), u"t291");
    }
}

TEST(StringTable, ReadsTheFileFormat) {
    TempFolder folder;
    // Doubled backslashes in these literals are single ones in the file: id 3 is stored as "two",
    // a backslash, "n" and "lines", and the parser turns the escape into a real line break. The
    // CRLF endings must not leave a carriage return in a text.
    folder.put("table.txt", MakeTable({{0, "\xEF\xBB\xBFwith BOM"},
                                       {3, "two\\nlines"},
                                       {4, "C:\\\\path\\\\"},
                                       {5, ""},
                                       {6, "中文 \xF0\x9F\x8E\xAE"},
                                       {284, ""}},
                                      "\r\n"));
    StringTable table;
    ASSERT_TRUE(table.Load(folder.file("table.txt")));
    EXPECT_EQ(table.Size(), lang::kTextCount);
    EXPECT_EQ(table.Text(0), u"with BOM");
    EXPECT_EQ(table.Text(3), u"two\nlines");
    EXPECT_EQ(table.Text(4), u"C:\\path\\");
    EXPECT_EQ(table.Text(5), u"");
    // The four bytes F0 9F 8E AE are U+1F3AE, which lies beyond 16 bits and has to be stored as
    // the surrogate pair D83C DFAE.
    EXPECT_EQ(table.Text(6), u"中文 \U0001F3AE");
    EXPECT_EQ(table.Text(283), u"t283");
    EXPECT_EQ(table.Text(284), u"");
    // The table itself answers an id out of range with an empty text. The bracketed marks are
    // added one level up, in Languages::GetText.
    EXPECT_EQ(table.Text(lang::kTextCount), u"");
    EXPECT_EQ(table.Text(-1), u"");

    // The newline after the last line is optional.
    std::string bare = MakeTable();
    // Takes off the final newline, leaving the same number of lines with the last one
    // unterminated.
    bare.pop_back();
    EXPECT_EQ(Parsed(bare).Text(284), u"t284");
}

TEST(StringTable, RefusesMalformedFiles) {
    // Has 293 lines but just 292 newline characters. A parser that counted newlines alone would
    // take it for a table of the right size.
    std::string withoutFinalNewline = MakeTable({}, "\n", lang::kTextCount + 1);
    withoutFinalNewline.pop_back();
    // The UTF-8 rows cover the distinct ways a sequence can be invalid: C0 AF spells "/" in two
    // bytes, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, one past the last code
    // point. One bad line is enough to refuse the whole file.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"284 lines", MakeTable({}, "\n", 284)},
        {"one line too many", MakeTable({}, "\n", lang::kTextCount + 1)},
        {"one line too many, no final newline", withoutFinalNewline},
        {"invalid byte", MakeTable({{7, "a\xFF"}})},
        {"lone continuation", MakeTable({{7, "\x80"}})},
        {"truncated sequence", MakeTable({{7, "\xE4\xB8"}})},
        {"overlong slash", MakeTable({{7, "\xC0\xAF"}})},
        {"overlong three bytes", MakeTable({{7, "\xE0\x80\xAF"}})},
        {"surrogate", MakeTable({{7, "\xED\xA0\x80"}})},
        {"beyond U+10FFFF", MakeTable({{7, "\xF4\x90\x80\x80"}})},
        {"unknown escape", MakeTable({{7, "tab\\there"}})},
        {"trailing backslash", MakeTable({{7, "end\\"}})},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.put("table.txt", content);
        StringTable table;
        // Fills the table first. The checks after the failed Load then prove that it drops the old
        // texts instead of keeping them or a partly read file.
        ASSERT_TRUE(table.Parse(MakeTable()));
        EXPECT_FALSE(table.Load(folder.file("table.txt")));
        EXPECT_TRUE(table.Empty());
        EXPECT_EQ(table.Text(0), u"");
    }
    StringTable table;
    EXPECT_FALSE(table.Load("/nonexistent/m412/en.txt"));
}

TEST(Languages, UiFontFollowsCurrentAndSystemLanguage) {
    Languages languages;
    // SetTable puts tables in place without files. Simplified Chinese is left out, as this test
    // does not choose it.
    languages.SetTable(lang::kEnglish, Parsed(MakeTable({{2, ""}, {3, "Arial"}, {4, "Arial"}})));
    languages.SetTable(lang::kTraditionalChinese,
                       Parsed(MakeTable({{2, "jh.ttf"}, {3, "TC Face"}, {4, "TC Second"}})));

    // Current and system language differ here, so the two sources of faces can be told apart: face
    // and font file come from the English table, the fallbacks from the Traditional one.
    languages.ChooseTable(lang::kEnglish, "zh_TW");
    const lang::FontCandidates font = languages.UiFontCandidates();
    EXPECT_EQ(font.face, u"Arial");
    EXPECT_EQ(font.fontFile, u"");
    EXPECT_EQ(font.fallbackFace, u"TC Face");
    EXPECT_EQ(font.secondFallbackFace, u"TC Second");
    // A Traditional Chinese system keeps Big5 unless the face is the language's own.
    EXPECT_EQ(languages.UiCharset(u"Arial"), lang::kCharsetDefault);
    EXPECT_EQ(languages.UiCharset(u"Arial Unicode MS"), lang::kCharsetDefault);
    // The same face yields Big5 or the default depending on the system language: Big5 under
    // "zh_TW" and the default under "en_US" two lines further on.
    EXPECT_EQ(languages.UiCharset(u"TC Face"), lang::kCharsetBig5);
    languages.ChooseTable(lang::kEnglish, "en_US");
    EXPECT_EQ(languages.UiCharset(u"TC Face"), lang::kCharsetDefault);
    languages.ChooseTable(lang::kTraditionalChinese, "en_US");
    // With Traditional Chinese as the current language the face no longer matters, even an unknown
    // one gets Big5.
    EXPECT_EQ(languages.UiCharset(u"Whatever"), lang::kCharsetBig5);
    EXPECT_EQ(languages.UiFontCandidates().fontFile, u"jh.ttf");

    // The order of the values is face, second face, font file and then the two fallback faces.
    const lang::FontCandidates tc{u"TC Face", u"TC Second", u"jh.ttf", u"Arial", u"Arial"};
    const auto only = [](std::vector<std::u16string> names) {
        return [names](const std::u16string& face) {
            for (const auto& name : names) {
                if (name == face) return true;
            }
            return false;
        };
    };
    const auto added = [](const std::u16string&) { return true; };
    const auto notAdded = [](const std::u16string&) { return false; };
    EXPECT_EQ(lang::PickUiFace(tc, only({u"TC Face"}), notAdded), u"TC Face");
    // Nothing is installed, but adding the file succeeds, so the first face is taken as available.
    EXPECT_EQ(lang::PickUiFace(tc, only({}), added), u"TC Face");
    // The language's own second face comes before a fallback face, although both are installed.
    EXPECT_EQ(lang::PickUiFace(tc, only({u"TC Second", u"Arial"}), notAdded), u"TC Second");
    EXPECT_EQ(lang::PickUiFace(tc, only({u"Arial"}), notAdded), u"Arial");
    // The installed name differs from the candidate in letter case and does not match. With no
    // candidate left, the fixed last resort is returned without asking whether it is installed.
    EXPECT_EQ(lang::PickUiFace(tc, only({u"tc face"}), notAdded), u"Arial Unicode MS");
    // No font file: adding is not even tried.
    const lang::FontCandidates noFile{u"A", u"B", u"", u"C", u"D"};
    // The stub would report success, so "A" would come back if adding were attempted. Getting "D"
    // shows that it was not, and that the search goes down to the last fallback.
    EXPECT_EQ(lang::PickUiFace(noFile, only({u"D"}), added), u"D");
}

}  // namespace
