#pragma once

#include <optional>
#include <string>
#include <vector>

namespace util {

// An INI file with the Windows conventions: "[section]" headers, "key=value" lines, section and
// key names compared without regard to ASCII letter case, blanks around names and values
// ignored, every other line (comments, blank lines, unknown text) kept as it stands when the
// file is written back. Text is 8-bit; values are returned as stored.
//
// Each call reads the file anew and each write replaces it atomically (temporary file in the
// same folder, then rename), so several objects or processes may share one file.
class IniFile {
public:
    explicit IniFile(std::string path);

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
    std::string path_;
};

// A number written as decimal or as "%04X" (best effort: a failed write keeps the old value).
void WriteIniNumber(IniFile& ini, const std::string& section, const std::string& key, int value,
                    bool hex);
// The default when the file does not exist, the value is empty or it is not a number.
[[nodiscard]] int ReadIniNumber(const IniFile& ini, const std::string& section,
                                const std::string& key, int fallback, bool hex);

}  // namespace util
