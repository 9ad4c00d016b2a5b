#include "util/IniFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>

#include "util/Files.h"

namespace util {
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
};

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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return LoadResult::Unreadable;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    doc = Parse(content);
    return LoadResult::Ok;
}

bool Save(const std::string& path, const Document& doc) {
    std::string out;
    for (const Line& line : doc.lines) {
        out += line.text;
        out += line.eol.empty() ? doc.eol : line.eol;
    }
    return WriteFileAtomic(path, out.data(), out.size());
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

Line MakeLine(std::string text) {
    Line line;
    line.text = std::move(text);
    return line;
}

// Drops the lines `doomed` picks and writes the file back when any went. A missing file has
// nothing to erase; an unreadable one is left alone.
template <typename Pick>
bool EraseLines(const std::string& path, Pick doomed) {
    Document doc;
    const LoadResult loaded = Load(path, doc);
    if (loaded == LoadResult::Missing) return true;
    if (loaded == LoadResult::Unreadable) return false;
    std::vector<Line> kept;
    kept.reserve(doc.lines.size());
    for (const Line& line : doc.lines)
        if (!doomed(doc, line)) kept.push_back(line);  // copied: doc is still looked up
    if (kept.size() == doc.lines.size()) return true;
    doc.lines = std::move(kept);
    return Save(path, doc);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

bool IniFile::exists() const {
    Document doc;
    return Load(path_, doc) == LoadResult::Ok;
}

std::optional<std::string> IniFile::read(const std::string& section, const std::string& key) const {
    Document doc;
    if (Load(path_, doc) != LoadResult::Ok) return std::nullopt;
    const std::string s = Trim(section);
    const std::string k = Trim(key);
    for (const Line& line : doc.lines)
        if (line.kind == LineKind::Key && SameName(line.name, k) && InSection(doc, line, s))
            return Trim(line.text, line.valueBegin);
    return std::nullopt;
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

    Document doc;
    // A file that exists but cannot be read is not replaced by one holding just this key.
    if (Load(path_, doc) == LoadResult::Unreadable) return false;

    for (Line& line : doc.lines) {
        if (line.kind == LineKind::Key && SameName(line.name, k) && InSection(doc, line, s)) {
            line.text = line.text.substr(0, line.valueBegin) + v;
            return Save(path_, doc);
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
    return Save(path_, doc);
}

bool IniFile::eraseKey(const std::string& section, const std::string& key) {
    const std::string s = Trim(section);
    const std::string k = Trim(key);
    // Every copy goes, so a later duplicate does not show up in its place.
    return EraseLines(path_, [&](const Document& doc, const Line& line) {
        return line.kind == LineKind::Key && SameName(line.name, k) && InSection(doc, line, s);
    });
}

bool IniFile::eraseSection(const std::string& section) {
    const std::string s = Trim(section);
    return EraseLines(
        path_, [&](const Document& doc, const Line& line) { return InSection(doc, line, s); });
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    Document doc;
    if (Load(path_, doc) != LoadResult::Ok) return names;
    for (const Line& line : doc.lines) {
        if (line.kind != LineKind::Section) continue;
        bool seen = false;
        for (const std::string& name : names) seen = seen || SameName(name, line.name);
        if (!seen) names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> names;
    Document doc;
    if (Load(path_, doc) != LoadResult::Ok) return names;
    const std::string s = Trim(section);
    for (const Line& line : doc.lines) {
        if (line.kind != LineKind::Key || !InSection(doc, line, s)) continue;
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
