#include "util/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "util/Files.h"
#include "util/Text.h"

namespace util {

// The parsed form of a file (its own namespace: the class keeps one between calls).
namespace ini {

enum class LineKind { Other, Section, Key };

struct Line {
    std::string text;  // without the line ending
    std::string eol;   // as read; empty for a last line without one, or a line we add
    LineKind kind = LineKind::Other;
    std::string name;       // section or key name, trimmed
    size_t valueBegin = 0;  // key lines: where the value (after the blanks past '=') starts
    int section = -1;       // index of the section header this line belongs to, -1 before any
};

enum class LoadResult { Ok, Missing, Unreadable };

struct Document {
    std::vector<Line> lines;
    std::string eol = "\n";  // for lines we add: what the file already uses
    bool utf16 = false;      // saved as UTF-16LE with a byte-order mark (Notepad's "Unicode")
};

}  // namespace ini

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text, size_t begin = 0, size_t end = std::string::npos) {
    if (end > text.size()) end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

using ini::Document;
using ini::Line;
using ini::LineKind;
using ini::LoadResult;

void Classify(Line& line, int& currentSection, int index) {
    const std::string& t = line.text;
    size_t first = 0;
    while (first < t.size() && IsBlank(t[first])) ++first;
    if (first < t.size() && t[first] == '[') {
        const size_t close = t.find(']', first + 1);
        line.kind = LineKind::Section;
        line.name = Trim(t, first + 1, close);
        currentSection = index;
        line.section = index;
        return;
    }
    line.section = currentSection;
    if (first >= t.size() || t[first] == ';') return;
    const size_t eq = t.find('=', first);
    if (eq == std::string::npos) return;
    std::string name = Trim(t, first, eq);
    if (name.empty()) return;
    line.kind = LineKind::Key;
    line.name = std::move(name);
    size_t value = eq + 1;
    while (value < t.size() && IsBlank(t[value])) ++value;
    line.valueBegin = value;
}

Document Parse(const std::string& content) {
    Document doc;
    bool eolKnown = false;
    int currentSection = -1;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = content.substr(pos);
            pos = content.size();
        } else {
            size_t end = nl;
            if (end > pos && content[end - 1] == '\r') --end;
            line.text = content.substr(pos, end - pos);
            line.eol = content.substr(end, nl + 1 - end);
            if (!eolKnown) {
                doc.eol = line.eol;
                eolKnown = true;
            }
            pos = nl + 1;
        }
        if (line.eol.empty() && !line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        Classify(line, currentSection, static_cast<int>(doc.lines.size()));
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

LoadResult Load(const std::string& path, Document& doc) {
    const FileRead file = ReadFile(path, kMaxIniBytes);
    if (file.status == ReadStatus::Missing) return LoadResult::Missing;
    // A folder, a device or an absurdly large file in its place is no INI file we can keep.
    if (file.status != ReadStatus::Ok) return LoadResult::Unreadable;
    if (file.bytes.size() >= 2 && static_cast<unsigned char>(file.bytes[0]) == 0xFF &&
        static_cast<unsigned char>(file.bytes[1]) == 0xFE) {
        doc = Parse(Utf16LeToUtf8(std::string_view(file.bytes).substr(2)));
        doc.utf16 = true;
    } else {
        doc = Parse(file.bytes);
    }
    return LoadResult::Ok;
}

bool Save(const std::string& path, const Document& doc) {
    std::string out;
    for (const Line& line : doc.lines) {
        out += line.text;
        out += line.eol.empty() ? doc.eol : line.eol;
    }
    if (doc.utf16) out = "\xFF\xFE" + Utf8ToUtf16Le(out);  // written back as it was read
    return WriteFileAtomic(path, out.data(), out.size());
}

// Windows reads a value in matching quotes without them.
std::string Unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string LowerName(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

// Text that would not read back as the same name or value (or would add lines) is refused
// rather than written.
bool CleanText(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool ValidSection(const std::string& name) {
    return !name.empty() && CleanText(name) && name.find(']') == std::string::npos;
}

bool ValidKey(const std::string& name) {
    return !name.empty() && CleanText(name) && name.find('=') == std::string::npos &&
           name.front() != '[' && name.front() != ';';
}

bool InSection(const Document& doc, const Line& line, const std::string& section) {
    return line.section >= 0 &&
           SameName(doc.lines[static_cast<size_t>(line.section)].name, section);
}

// The header line of the first block named `section`, -1 when there is none. Windows reads
// and writes that block only; later blocks of the same name are kept but never looked at.
int FirstBlock(const Document& doc, const std::string& section) {
    for (size_t i = 0; i < doc.lines.size(); ++i)
        if (doc.lines[i].kind == LineKind::Section && SameName(doc.lines[i].name, section))
            return static_cast<int>(i);
    return -1;
}

Line MakeLine(std::string text) {
    Line line;
    line.text = std::move(text);
    return line;
}

}  // namespace

// The parsed file as last seen, with an index of its keys, kept while the file on disk stays
// the same (same identity, size and modification time): a file is parsed once per change, not
// once per key, yet several objects or processes may still share it.
struct IniFile::State {
    ini::LoadResult result = ini::LoadResult::Missing;
    ini::Document doc;
    bool known = false;
    struct stat stamp {};
    std::chrono::steady_clock::time_point checked;  // when the disk was last looked at
    uint64_t generation = 0;                        // of our own writes, at that time
    std::unordered_map<std::string, size_t> index;  // "section\nkey" (lower case) -> line
    bool indexed = false;
};

namespace {

// Bumped by every write of any IniFile in this process: a reader then looks at the disk again
// at once; changes from other processes are seen within kRecheck.
std::atomic<uint64_t> writeGeneration{0};
constexpr auto kRecheck = std::chrono::milliseconds(20);

bool SameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)), state_(std::make_unique<State>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

const IniFile::State& IniFile::current() const {
    State& state = *state_;
    // Reading many keys in a row costs one look at the disk, not one per key.
    const auto clock = std::chrono::steady_clock::now();
    const uint64_t generation = writeGeneration.load(std::memory_order_relaxed);
    if (state.known && generation == state.generation && clock - state.checked < kRecheck)
        return state;
    state.checked = clock;
    state.generation = generation;
    struct stat now {};
    const bool there = ::stat(path_.c_str(), &now) == 0;
    if (state.known && there && state.result != LoadResult::Missing && SameStamp(now, state.stamp))
        return state;
    if (state.known && !there && state.result == LoadResult::Missing) return state;
    state.doc = Document{};
    state.result = Load(path_, state.doc);
    state.stamp = now;
    state.known = true;
    state.index.clear();
    state.indexed = false;
    return state;
}

bool IniFile::save(const ini::Document& doc) {
    const bool saved = Save(path_, doc);
    writeGeneration.fetch_add(1, std::memory_order_relaxed);
    state_->known = false;  // read again (and stamped) at the next call
    return saved;
}

bool IniFile::exists() const {
    return current().result == LoadResult::Ok;
}

std::optional<std::string> IniFile::read(const std::string& section, const std::string& key) const {
    const State& state = current();
    if (state.result != LoadResult::Ok) return std::nullopt;
    if (!state.indexed) {
        State& index = *state_;
        index.index.reserve(state.doc.lines.size());
        // Only the first block of each section is read: a later block of a name already seen
        // adds nothing, even keys the first one lacks.
        std::unordered_set<std::string> seenSections;
        std::string sectionName;
        bool firstBlock = false;
        for (size_t i = 0; i < state.doc.lines.size(); ++i) {
            const Line& line = state.doc.lines[i];
            if (line.kind == LineKind::Section) {
                sectionName = LowerName(line.name);
                firstBlock = seenSections.insert(sectionName).second;
                sectionName += '\n';
                continue;
            }
            if (line.kind != LineKind::Key || line.section < 0 || !firstBlock) continue;
            index.index.try_emplace(sectionName + LowerName(line.name), i);
        }
        index.indexed = true;
    }
    const auto found = state.index.find(LowerName(Trim(section)) + '\n' + LowerName(Trim(key)));
    if (found == state.index.end()) return std::nullopt;
    const Line& line = state.doc.lines[found->second];
    return Unquoted(Trim(line.text, line.valueBegin));
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    return read(section, key).value_or(fallback);
}

bool IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    const std::string s = Trim(section);
    const std::string k = Trim(key);
    const std::string v = Trim(value);
    if (!ValidSection(s) || !ValidKey(k) || !CleanText(v)) return false;

    const State& state = current();
    // A file that exists but cannot be read is not replaced by one holding just this key.
    if (state.result == LoadResult::Unreadable) return false;
    Document doc = state.doc;

    const int block = FirstBlock(doc, s);
    for (Line& line : doc.lines) {
        if (line.kind == LineKind::Key && line.section == block && block >= 0 &&
            SameName(line.name, k)) {
            line.text = line.text.substr(0, line.valueBegin) + v;
            return save(doc);
        }
    }

    // A new key goes after the last non-blank line of the first block of this section, so
    // the blank lines that part it from the next section stay where they are.
    bool sectionFound = false;
    size_t lastOfSection = 0;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == LineKind::Section) {
            if (sectionFound) break;
            if (!SameName(line.name, s)) continue;
            sectionFound = true;
            lastOfSection = i;
        } else if (sectionFound && !Trim(line.text).empty()) {
            lastOfSection = i;
        }
    }

    if (sectionFound) {
        Line added = MakeLine(k + "=" + v);
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(lastOfSection) + 1,
                         std::move(added));
    } else {
        if (!doc.lines.empty() && !Trim(doc.lines.back().text).empty())
            doc.lines.push_back(MakeLine(""));
        doc.lines.push_back(MakeLine("[" + s + "]"));
        doc.lines.push_back(MakeLine(k + "=" + v));
    }
    return save(doc);
}

bool IniFile::eraseKey(const std::string& section, const std::string& key) {
    const std::string s = Trim(section);
    const std::string k = Trim(key);
    // Every copy goes, so a later duplicate does not show up in its place.
    return eraseLines([&](const Document& doc, const Line& line) {
        return line.kind == LineKind::Key && SameName(line.name, k) && InSection(doc, line, s);
    });
}

bool IniFile::eraseSection(const std::string& section) {
    const std::string s = Trim(section);
    return eraseLines(
        [&](const Document& doc, const Line& line) { return InSection(doc, line, s); });
}

bool IniFile::eraseLines(
    const std::function<bool(const ini::Document&, const ini::Line&)>& doomed) {
    // A missing file has nothing to erase; an unreadable one is left alone.
    const State& state = current();
    if (state.result == LoadResult::Missing) return true;
    if (state.result == LoadResult::Unreadable) return false;
    Document doc = state.doc;
    std::vector<Line> kept;
    kept.reserve(doc.lines.size());
    for (const Line& line : doc.lines)
        if (!doomed(doc, line)) kept.push_back(line);  // copied: doc is still looked up
    if (kept.size() == doc.lines.size()) return true;
    doc.lines = std::move(kept);
    return save(doc);
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    const State& state = current();
    if (state.result != LoadResult::Ok) return names;
    for (const Line& line : state.doc.lines) {
        if (line.kind != LineKind::Section) continue;
        bool seen = false;
        for (const std::string& name : names) seen = seen || SameName(name, line.name);
        if (!seen) names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> names;
    const State& state = current();
    if (state.result != LoadResult::Ok) return names;
    const int block = FirstBlock(state.doc, Trim(section));
    if (block < 0) return names;
    for (const Line& line : state.doc.lines) {
        if (line.kind != LineKind::Key || line.section != block) continue;
        bool seen = false;
        for (const std::string& name : names) seen = seen || SameName(name, line.name);
        if (!seen) names.push_back(line.name);
    }
    return names;
}

namespace {

std::optional<int> ParseNumber(const std::string& text, bool hex) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (hex) {
        if (end - begin >= 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X'))
            begin += 2;
        else if (begin != end && *begin == '$')
            ++begin;
        // The text was written as "%04X" of an int, so all 32 bits come back.
        uint32_t value = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, value, 16);
        if (ec != std::errc{} || ptr != end || begin == end) return std::nullopt;
        return static_cast<int>(value);
    }
    if (end - begin >= 2 && begin[0] == '+' && begin[1] != '-') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    if (ec != std::errc{} || ptr != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace

void WriteIniNumber(IniFile& ini, const std::string& section, const std::string& key, int value,
                    bool hex) {
    std::string text;
    if (hex) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(value));
        text = buffer;
    } else {
        text = std::to_string(value);
    }
    // Settings are written best effort; a failed write leaves the old value in place.
    static_cast<void>(ini.write(section, key, text));
}

int ReadIniNumber(const IniFile& ini, const std::string& section, const std::string& key,
                  int fallback, bool hex) {
    const std::optional<std::string> text = ini.read(section, key);
    if (!text || text->empty()) return fallback;
    return ParseNumber(*text, hex).value_or(fallback);
}

}  // namespace util
