/*
 * Turns UTF-8 text files into one table per language and answers texts by id from the table
 * currently chosen. Loading or replacing a table discards the choice, so ChooseTable has to run
 * afterwards, before texts are asked for. It settles two indices, the table shown and the table
 * matching the system's locale; the second also steers the font fallbacks and the character set.
 * Missing tables and texts fall back to English where possible.
 */
#include "lang/StringTable.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "lang/TextIds.h"
#include "util/Files.h"

namespace lang {

namespace {

// Decodes one line of UTF-8 into UTF-16 and resolves the `\n` and `\\` escapes. Rejects
// overlong forms, surrogates and code points beyond U+10FFFF, so a damaged file is not shown as
// garbage.
std::optional<std::u16string> DecodeLine(std::string_view line) {
    std::u16string out;
    // A sequence of n bytes yields at most n UTF-16 units, so this reservation is enough for the
    // whole line.
    out.reserve(line.size());
    bool escaped = false;
    size_t i = 0;
    while (i < line.size()) {
        const auto lead = static_cast<uint8_t>(line[i]);
        uint32_t cp = 0;
        size_t length = 0;
        // The lead byte gives the length. 0xC0 and 0xC1 could only start overlong forms, 0x80 to
        // 0xBF are continuation bytes and 0xF5 upwards exceeds U+10FFFF, so these all reach the
        // rejecting branch.
        if (lead < 0x80) {
            cp = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1Fu;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0Fu;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07u;
            length = 4;
        } else {
            return std::nullopt;
        }
        // Must come before the loop below, which reads the continuation bytes without checking the
        // end of the line.
        if (line.size() - i < length) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(line[i + k]);
            if ((next & 0xC0u) != 0x80u) return std::nullopt;
            // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        i += length;

        if (escaped) {
            if (cp == u'n') {
                out.push_back(u'\n');
            } else if (cp == u'\\') {
                out.push_back(u'\\');
            } else {
                return std::nullopt;
            }
            escaped = false;
        } else if (cp == u'\\') {
            escaped = true;
        } else if (cp >= 0x10000) {
            // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
            // give 0xD83D and lower ten bits 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FFu)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    // A backslash at the end of the line has nothing to escape.
    if (escaped) return std::nullopt;
    return out;
}

// Widens byte by byte, which is correct for ASCII alone; GetText passes it decimal digits.
std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

bool StringTable::Load(const std::string& path) {
    texts_.clear();
    // A table is a few KiB; a FIFO, a device or a huge file in its place is no table.
    const util::FileRead file = util::ReadFile(path, util::kMaxTextBytes);
    if (file.status != util::ReadStatus::Ok) return false;
    return Parse(file.bytes);
}

bool StringTable::Parse(std::string_view content) {
    texts_.clear();
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    // The newline after the last line is optional; an empty file has no lines at all.
    if (content.empty()) return false;
    // Just one newline is dropped, so a further blank line at the end counts as an empty text.
    if (content.ends_with('\n')) content.remove_suffix(1);

    // Lines are collected in a local vector and moved into texts_ after the last check, so a
    // failure midway leaves the table empty instead of partly filled.
    std::vector<std::u16string> texts;
    texts.reserve(kTextCount);
    size_t start = 0;
    while (true) {
        const size_t end = content.find('\n', start);
        std::string_view line = content.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (texts.size() == kTextCount) return false;
        std::optional<std::u16string> text = DecodeLine(line);
        if (!text) return false;
        texts.push_back(std::move(*text));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (texts.size() < kMinTextCount) return false;
    texts_ = std::move(texts);
    return true;
}

std::u16string StringTable::Text(int id) const {
    if (id < 0 || id >= Size()) return {};
    return texts_[static_cast<size_t>(id)];
}

int TableForLocale(std::string_view locale) {
    // Encoding (".UTF-8") and modifier ("@euro") say nothing about the language.
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);

    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the end so that the last part is stored too. An empty locale gives one
    // empty part and so reads English.
    for (size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            parts.push_back(part);
            part.clear();
        } else {
            const char c = locale[i];
            // Lowercases ASCII by hand, so the result does not depend on the process locale.
            part.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    if (parts.empty() || parts[0] != "zh") return kEnglish;

    bool hant = false;
    // The first region found decides, even against the script: "zh-Hant-CN" is Simplified, while
    // "zh-Hant" alone is Traditional.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "tw" || p == "hk" || p == "sg" || p == "mo") return kTraditionalChinese;
        if (p == "hant") hant = true;
        // Any other region (CN among them) is Simplified whatever the script.
        const bool region = (p.size() == 2) || (p.size() == 3 && p[0] >= '0' && p[0] <= '9');
        if (region) return kSimplifiedChinese;
    }
    return hant ? kTraditionalChinese : kSimplifiedChinese;
}

std::u16string PickUiFace(const FontCandidates& candidates,
                          const std::function<bool(const std::u16string&)>& installed,
                          const std::function<bool(const std::u16string&)>& addFontFile) {
    const auto isInstalled = [&](const std::u16string& face) {
        // Calling an empty std::function would throw, so a missing callback counts as not
        // installed.
        return !face.empty() && installed && installed(face);
    };
    if (isInstalled(candidates.face)) return candidates.face;
    if (!candidates.fontFile.empty() && addFontFile && addFontFile(candidates.fontFile)) {
        return candidates.face;
    }
    for (const std::u16string* face :
         {&candidates.secondFace, &candidates.fallbackFace, &candidates.secondFallbackFace}) {
        if (isInstalled(*face)) return *face;
    }
    return u"Arial Unicode MS";
}

bool Languages::LoadAll(const std::string& folder) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base.push_back('/');
    for (int i = 0; i < kTableCount; ++i) {
        StringTable table;
        // A failed load leaves the table empty: that language is unavailable.
        (void)table.Load(base + std::string(kTableFiles[static_cast<size_t>(i)]));
        // Stored even after a failed load, so a table from an earlier load does not linger.
        tables_[static_cast<size_t>(i)] = std::move(table);
    }
    current_ = -1;
    system_ = -1;
    return IsAvailable(kEnglish);
}

void Languages::SetTable(int index, StringTable table) {
    if (index < 0 || index >= kTableCount) return;
    tables_[static_cast<size_t>(index)] = std::move(table);
    current_ = -1;
    system_ = -1;
}

bool Languages::IsAvailable(int index) const {
    return index >= 0 && index < kTableCount && !tables_[static_cast<size_t>(index)].Empty();
}

// An index out of range yields a shared empty table, so UiFontCandidates can pass a system index
// of -1 and gets empty texts.
const StringTable& Languages::Table(int index) const {
    static const StringTable kNone;
    if (index < 0 || index >= kTableCount) return kNone;
    return tables_[static_cast<size_t>(index)];
}

int Languages::AvailableOrEnglish(int index) const {
    if (IsAvailable(index)) return index;
    return IsAvailable(kEnglish) ? kEnglish : -1;
}

void Languages::ChooseTable(int languageIndex, std::string_view systemLocale) {
    // Keeps the setting as given, even when another table ends up being shown.
    languageIndex_ = languageIndex;
    system_ = AvailableOrEnglish(TableForLocale(systemLocale));
    const bool picked = languageIndex >= 0 && languageIndex < kTableCount;
    current_ = picked ? AvailableOrEnglish(languageIndex) : system_;
}

std::u16string Languages::GetText(int id) const {
    if (current_ < 0) return {};
    if (id < 0) return u"[???]";
    // The check above makes the index valid: current_ is either -1 or the index of a table that
    // was available when chosen.
    const StringTable* table = &tables_[static_cast<size_t>(current_)];
    // An older table lacks the newest texts: English says them rather than a bare number.
    if (id >= table->Size()) table = &Table(kEnglish);
    // Reached with a large enough id when English is current, is too short as well or is
    // unavailable; id 500 then reads "[500]".
    if (id >= table->Size()) {
        // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "[" + text + "]".
        std::u16string text = u"[";
        text += Ascii(std::to_string(id));
        text += u']';
        return text;
    }
    return table->Text(id);
}

std::string Languages::LanguageCode(bool englishOnly) const {
    if (englishOnly) return "EN";
    switch (current_) {
        case kSimplifiedChinese:
            return "ZH-CN";
        case kTraditionalChinese:
            return "ZH-TW";
        default:
            return "EN";
    }
}

int Languages::UiCharset(std::u16string_view uiFontName) const {
    constexpr std::array<int, kTableCount> kCharsets = {kCharsetDefault, kCharsetGb2312,
                                                        kCharsetBig5};
    if (current_ < 0) return kCharsetDefault;
    // With English shown on a Traditional Chinese system, a font the user picked gets Big5, while
    // the English table's own face gets the default set.
    if (system_ == kTraditionalChinese && uiFontName != GetText(text::FontFace) &&
        uiFontName != u"Arial Unicode MS") {
        return kCharsetBig5;
    }
    return kCharsets[static_cast<size_t>(current_)];
}

FontCandidates Languages::UiFontCandidates() const {
    FontCandidates font;
    font.face = GetText(text::FontFace);
    font.secondFace = GetText(text::SecondFontFace);
    font.fontFile = GetText(text::FontFile);
    // Reads the system's table directly because GetText answers from the current one. Empty faces
    // are harmless here: PickUiFace skips them as fallbacks.
    const StringTable& system = Table(system_);
    font.fallbackFace = system.Text(text::FontFace);
    font.secondFallbackFace = system.Text(text::SecondFontFace);
    return font;
}

}  // namespace lang
