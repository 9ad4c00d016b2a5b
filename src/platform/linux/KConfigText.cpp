/*
 * Sets keys in one group of an INI-style text and keeps the other lines with their own line
 * breaks. The text is split into lines, matching entries are rewritten in place, and absent ones
 * go after the group's last entry or into a new group at the end. Joining the lines gives the
 * result.
 */
#include "platform/linux/KConfigText.h"

#include <cstddef>
#include <optional>

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// One line of the file: its text and its own line break ("\n", "\r\n" or none at the end).
struct Line {
    std::string text;
    std::string ending;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view body = text.substr(0, end);
        std::string ending = end == std::string_view::npos ? "" : "\n";
        // A '\r' belongs to the line break only when '\n' follows. "a=1\r\nb=2" becomes "a=1" with
        // "\r\n" and "b=2" with no ending.
        if (!ending.empty() && body.ends_with('\r')) {
            body.remove_suffix(1);
            ending = "\r\n";
        }
        lines.push_back({.text = std::string(body), .ending = std::move(ending)});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string Joined(const std::vector<Line>& lines, size_t sizeHint) {
    std::string text;
    text.reserve(sizeHint + 64);
    for (const Line& line : lines) text += line.text + line.ending;
    return text;
}

// The key a line sets, if it is an entry line at all.
std::optional<std::string_view> EntryKey(std::string_view line) {
    // The returned key is a view into the caller's line and is valid only while that text is
    // unchanged.
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '[') return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trimmed(trimmed.substr(0, equals));
}

}  // namespace

std::string WithKConfigEntries(std::string_view text, std::string_view group,
                               const std::vector<KConfigEntry>& entries) {
    std::vector<Line> lines = SplitLines(text);
    const std::string header = "[" + std::string(group) + "]";
    std::vector<bool> found(entries.size(), false);
    bool inGroup = false;
    std::optional<size_t> lastInGroup;  // the header or last entry of its last occurrence
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        const std::string_view trimmed = Trimmed(line.text);
        if (trimmed.starts_with('[')) {
            // The whole header must match, so a nested group such as "[Keyboard][Sub]" ends the
            // group instead of continuing it.
            inGroup = trimmed == header;
            if (inGroup) lastInGroup = i;
            continue;
        }
        const std::optional<std::string_view> key = EntryKey(line.text);
        if (!inGroup || !key) continue;
        // Blank lines and comments do not move this mark, so new entries land before the blank
        // line that separates the next group.
        lastInGroup = i;
        for (size_t e = 0; e < entries.size(); ++e) {
            if (*key != entries[e].key) continue;
            // Every occurrence of a key is rewritten, also in a repeated group, so no old value is
            // left to win.
            line.text = entries[e].key + "=" + entries[e].value;
            found[e] = true;
            // The key pointed into the text just replaced and must not be compared again.
            break;
        }
    }

    std::vector<Line> added;
    for (size_t e = 0; e < entries.size(); ++e)
        if (!found[e])
            added.push_back({.text = entries[e].key + "=" + entries[e].value, .ending = "\n"});
    if (added.empty()) return Joined(lines, text.size());
    if (lastInGroup) {
        Line& last = lines[*lastInGroup];
        // Without a break the first added entry would continue this line. It is set before the
        // insert, which can invalidate the reference.
        if (last.ending.empty()) last.ending = "\n";  // the group ends the file
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastInGroup) + 1, added.begin(),
                     added.end());
    } else {
        if (!lines.empty()) {
            if (lines.back().ending.empty()) lines.back().ending = "\n";
            // A blank line separates the new group, unless the text already ends with one.
            if (!Trimmed(lines.back().text).empty()) lines.push_back({.text = "", .ending = "\n"});
        }
        lines.push_back({.text = header, .ending = "\n"});
        lines.insert(lines.end(), added.begin(), added.end());
    }
    return Joined(lines, text.size());
}

}  // namespace platform
