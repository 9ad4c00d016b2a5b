#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace util {

namespace ini {
struct Document;
struct Line;
}  // namespace ini

// An INI file with the Windows conventions: "[section]" headers, "key=value" lines, section and
// key names compared without regard to ASCII letter case, blanks around names and values
// ignored, every other line (comments, blank lines, unknown text) kept as it stands when the
// file is written back. Text is 8-bit (a file saved as UTF-16LE with a byte-order mark is read
// as UTF-8 and written back as UTF-16LE); a value in matching quotes is read without them.
//
// The file is parsed once and read again only when it changed on disk; each write replaces it
// atomically (temporary file in the same folder, then rename), so several objects or
// processes may share one file. A file that exists but cannot be read (or is no regular file)
// is never replaced. User-interface thread only (an object is not shared across threads).
class IniFile {
public:
    explicit IniFile(std::string path);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool exists() const;

    // nullopt when the file, the section or the key is missing.
    [[nodiscard]] std::optional<std::string> read(const std::string& section,
                                                  const std::string& key) const;
    [[nodiscard]] std::string readString(const std::string& section, const std::string& key,
                                         const std::string& fallback) const;
    // Creates the file and the section when needed; false when the file cannot be written.
    [[nodiscard]] bool write(const std::string& section, const std::string& key,
                             const std::string& value);
    [[nodiscard]] bool eraseKey(const std::string& section, const std::string& key);
    [[nodiscard]] bool eraseSection(const std::string& section);
    [[nodiscard]] std::vector<std::string> sections() const;
    [[nodiscard]] std::vector<std::string> keys(const std::string& section) const;

private:
    struct State;
    [[nodiscard]] const State& current() const;
    [[nodiscard]] bool save(const ini::Document& doc);
    [[nodiscard]] bool eraseLines(
        const std::function<bool(const ini::Document&, const ini::Line&)>& doomed);

    std::string path_;
    std::unique_ptr<State> state_;
};

// A number written as decimal or as "%04X" (best effort: a failed write keeps the old value).
void WriteIniNumber(IniFile& ini, const std::string& section, const std::string& key, int value,
                    bool hex);
// The default when the file does not exist, the value is empty or it is not a number.
[[nodiscard]] int ReadIniNumber(const IniFile& ini, const std::string& section,
                                const std::string& key, int fallback, bool hex);

}  // namespace util
