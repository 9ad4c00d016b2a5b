#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The user-interface texts in English, Simplified Chinese and Traditional Chinese, and the choice
// of the language that is shown.
//
// Each table is one UTF-8 file (en.txt, zh-CN.txt, zh-TW.txt) of kTextCount lines: line i is
// the text of id i. A table of fewer lines, down to kMinTextCount (made before the program's own
// messages were added, as a user may still keep one), loads too: the texts it lacks are shown in
// English. An empty text is an empty line. A line break inside a text is written as the
// two characters `\n` and a backslash as `\\`; any other backslash sequence makes the file
// malformed. Lines may end in CRLF, the last line's newline is optional and a leading UTF-8 byte
// order mark is ignored. Ids 0-4 describe the language itself: its name in Chinese, its own name
// (menu caption), a font file to install from the `font` folder, the preferred and the second
// font face.
namespace lang {

constexpr int kTextCount = 292;
constexpr int kMinTextCount = 285;

// Table indices, which are also the values of the `Language` setting.
constexpr int kEnglish = 0;
constexpr int kSimplifiedChinese = 1;
constexpr int kTraditionalChinese = 2;
constexpr int kTableCount = 3;
constexpr int kFollowSystem = -1;  // the setting's value when the user picked nothing

// File name of each table in the language folder, by table index.
constexpr std::array<std::string_view, kTableCount> kTableFiles = {"en.txt", "zh-CN.txt",
                                                                   "zh-TW.txt"};

// Character sets of the UI font: the default set, GB2312 and Chinese Big5.
constexpr int kCharsetDefault = 1;
constexpr int kCharsetGb2312 = 134;
constexpr int kCharsetBig5 = 136;

class StringTable {
public:
    // Reads a table file. False, with the table left empty, when the file cannot be read, is
    // not valid UTF-8, holds a bad escape or has fewer lines than kMinTextCount or more than
    // kTextCount.
    [[nodiscard]] bool Load(const std::string& path);
    // The same for the file's contents.
    [[nodiscard]] bool Parse(std::string_view content);

    // The text of an id; empty for an id outside the table.
    [[nodiscard]] std::u16string Text(int id) const;
    [[nodiscard]] int Size() const { return static_cast<int>(texts_.size()); }
    [[nodiscard]] bool Empty() const { return texts_.empty(); }

private:
    std::vector<std::u16string> texts_;
};

// The table for the system's default language, given as a locale name such as "zh_TW.UTF-8",
// "zh-Hant-HK" or "de_DE". Windows names Chinese by sublanguage: 1 Taiwan, 3 Hong Kong,
// 4 Singapore and 5 Macau read Traditional Chinese, every other (2 the People's Republic among
// them) Simplified. Here the region (TW, HK, SG, MO) stands for those numbers; without a region a
// "Hant" script means Traditional. Every language other than Chinese reads English.
[[nodiscard]] int TableForLocale(std::string_view locale);

// What the UI font is chosen from: the current language's faces and font file, and the system
// language's faces as fallbacks.
struct FontCandidates {
    std::u16string face;
    std::u16string secondFace;
    std::u16string fontFile;  // a file name in the `font` folder; empty for none
    std::u16string fallbackFace;
    std::u16string secondFallbackFace;
};

// The face to use: `face` when it is installed or the font file could be added (`addFontFile` is
// asked only with a non-empty file name), else the first installed of the second face and the
// two fallbacks, else "Arial Unicode MS".
[[nodiscard]] std::u16string PickUiFace(
    const FontCandidates& candidates, const std::function<bool(const std::u16string&)>& installed,
    const std::function<bool(const std::u16string&)>& addFontFile);

class Languages {
public:
    // Loads the three tables from a folder. A missing or malformed table only makes its
    // language unavailable. The choice of table is reset; run ChooseTable next. True when the
    // English table loaded.
    [[nodiscard]] bool LoadAll(const std::string& folder);
    // Puts a table in place directly (tests, or tables kept elsewhere); an empty one makes the
    // language unavailable.
    void SetTable(int index, StringTable table);

    [[nodiscard]] bool IsAvailable(int index) const;
    [[nodiscard]] const StringTable& Table(int index) const;

    // Picks the system table from the locale and the current table from the `Language` setting:
    // 0, 1 and 2 that table, any other value the system's. An unavailable table falls back to
    // English; without English there is no current table.
    void ChooseTable(int languageIndex, std::string_view systemLocale);

    // The text of an id in the current language: empty without a current table, "[???]" for a
    // negative id, the English text for an id beyond a shorter table, "[id]" beyond the English
    // table as well.
    [[nodiscard]] std::u16string GetText(int id) const;
    // "EN", "ZH-CN" or "ZH-TW" for the current table; "EN" when englishOnly or without one.
    [[nodiscard]] std::string LanguageCode(bool englishOnly) const;
    // The character set for the UI font named `uiFontName`: the current table's, except that a
    // Traditional Chinese system keeps Big5 when the font is neither the language's own face
    // (id 3) nor "Arial Unicode MS".
    [[nodiscard]] int UiCharset(std::u16string_view uiFontName) const;
    // The faces and the font file to choose the UI font from.
    [[nodiscard]] FontCandidates UiFontCandidates() const;

    // The `Language` setting last given to ChooseTable (kFollowSystem at first).
    [[nodiscard]] int LanguageIndex() const { return languageIndex_; }
    // Index of the current and of the system table; -1 for none.
    [[nodiscard]] int CurrentTableIndex() const { return current_; }
    [[nodiscard]] int SystemTableIndex() const { return system_; }

private:
    [[nodiscard]] int AvailableOrEnglish(int index) const;

    std::array<StringTable, kTableCount> tables_;
    int languageIndex_ = kFollowSystem;
    int current_ = -1;
    int system_ = -1;
};

}  // namespace lang
