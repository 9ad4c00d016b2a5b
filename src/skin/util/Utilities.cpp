/*
 * Small helpers for folders, number and caption text, colours, timers, HID device checks and
 * files. Failure is reported through the return value: an empty string, false, -1 or the caller's
 * fallback. WriteIniNumber and ReadIniNumber form a pair that must agree on the hex flag.
 * WriteFileAtomic replaces a file as a whole, and ReadCheckedFile accepts one only with the exact
 * size and a matching checksum.
 */
#include "skin/util/Utilities.h"

#include "skin/util/Checksum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "BuildInfo.h"
#include "platform/HidDevice.h"
#include "platform/Loop.h"
#include "platform/System.h"
#include "skin/util/IniFile.h"

namespace util {
namespace {

bool IsFolder(const char* path) {
    struct stat st {};
    // Null and empty are refused first, so the result of getenv can be passed in directly.
    return path != nullptr && *path != '\0' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The process umask without changing it (umask() would, for a moment, for every thread).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        // The number is octal. If the line or the whole file cannot be read, the common mask 022
        // is assumed.
        const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
        return static_cast<mode_t>(mask & 0777);
    }
    return 022;
}

// The whole text has to be a number: trailing characters, an overflow or a bare prefix give
// nullopt, not a partial value.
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
    // from_chars takes no leading plus, so it is skipped here; "+-5" keeps its plus and is
    // refused.
    if (end - begin >= 2 && begin[0] == '+' && begin[1] != '-') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    if (ec != std::errc{} || ptr != end || begin == end) return std::nullopt;
    return value;
}

template <typename String>
String EscapeCaption(const String& text) {
    using Char = typename String::value_type;
    // A lone "-" becomes "-&", so the caption is no longer just a dash. Elsewhere each "&" is
    // doubled: "Cut & Paste" becomes "Cut && Paste".
    if (text.size() == 1 && text[0] == Char('-')) return String{Char('-'), Char('&')};
    String out;
    out.reserve(text.size() + 4);
    for (const Char c : text) {
        out += c;
        if (c == Char('&')) out += c;
    }
    return out;
}

bool HasReport(const platform::HidDevice* device, platform::ReportType type, uint8_t reportId) {
    if (device == nullptr) return false;
    const std::vector<uint8_t> ids = device->valueReportIds(type);
    return std::find(ids.begin(), ids.end(), reportId) != ids.end();
}

}  // namespace

std::string GetProgramFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path silently and adds no terminator, so only a count below the
        // buffer size proves that the path is whole.
        if (static_cast<size_t>(n) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<size_t>(n));
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);  // possibly cut short: try again with more room
    }
}

std::string GetTempFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    if (IsFolder(tmpdir)) return WithSlash(tmpdir);
    if (IsFolder("/tmp")) return "/tmp/";
    return {};
}

std::string GetProgramVersionText() {
    return M412_VERSION_TEXT;
}

bool IsAdministrator(bool /*strict*/) {
    return ::geteuid() == 0;
}

// Reads the value as two hex digit pairs and drops a leading zero: 0x1234 gives "12.34" and 0x0105
// gives "1.05".
std::string FormatVersionNumber(uint16_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    if (value >= 0x1000) text += kHex[(value >> 12) & 0xF];
    text += kHex[(value >> 8) & 0xF];
    text += '.';
    text += kHex[(value >> 4) & 0xF];
    text += kHex[value & 0xF];
    return text;
}

long FileSizeOf(std::FILE* file) {
    if (file == nullptr) return -1;
    // The position is remembered and put back, so the caller can go on reading where it was.
    const long position = std::ftell(file);
    if (position < 0) return -1;
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    if (std::fseek(file, position, SEEK_SET) != 0) return -1;
    return size;
}

void WriteIniNumber(IniFile& ini, const std::string& section, const std::string& key, int value,
                    bool hex) {
    std::string text;
    if (hex) {
        char buffer[16];
        // Four digits are only the minimum: 255 gives "00FF", while -1 gives "FFFFFFFF", which
        // ParseNumber turns back into -1.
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

std::string EscapeMenuCaption(const std::string& text) {
    return EscapeCaption(text);
}

std::u16string EscapeMenuCaption(const std::u16string& text) {
    return EscapeCaption(text);
}

// Works in two directions: kNoColour reads the three bytes at rgb, and another value is stored
// there. The lowest byte comes first, so 0x112233 is stored as 0x33, 0x22, 0x11.
uint32_t Color3(uint8_t* rgb, uint32_t value) {
    if (value == kNoColour)
        return uint32_t{rgb[0]} | uint32_t{rgb[1]} << 8 | uint32_t{rgb[2]} << 16;
    rgb[0] = static_cast<uint8_t>(value & 0xFF);
    rgb[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    rgb[2] = static_cast<uint8_t>((value >> 16) & 0xFF);
    return value;
}

void RestartTimer(platform::Timer* timer, bool force) {
    // A stopped timer stays stopped unless force is set.
    if (timer == nullptr || !(timer->enabled() || force)) return;
    timer->stop();
    timer->start();
}

void WaitWithMessages(platform::Loop& loop, uint32_t ms) {
    const uint32_t start = loop.tick();
    // Compares the elapsed time, not an end time. Termination of the loop ends the wait early, and
    // with 0 ms nothing is pumped.
    while (!loop.terminating() && platform::ticksSince(loop.tick(), start) < ms) {
        loop.pump();
        loop.yield();
    }
}

bool IsKeyDown(const platform::System& system, int virtualKey) {
    return system.isKeyDown(virtualKey);
}

bool IsDeviceUsable(const platform::HidDevice* device) {
    return device != nullptr && device->pluggedIn() && device->checkedOut();
}

bool IsThisDeviceUsable(const platform::HidDevice* device, const platform::HidDevice* expected) {
    // Two null pointers compare equal, but the second check still refuses them.
    return device == expected && IsDeviceUsable(device);
}

bool HasInputReport(const platform::HidDevice* device, uint8_t reportId) {
    return HasReport(device, platform::ReportType::Input, reportId);
}

bool HasOutputReport(const platform::HidDevice* device, uint8_t reportId) {
    return HasReport(device, platform::ReportType::Output, reportId);
}

// Writes a temporary file beside the target and renames it over the old one, so a reader finds the
// old content or the new, not a half-written mix. If a step up to the rename fails, the temporary
// file is removed and the old file stays as it was.
bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size) {
    if (path.empty() || path.back() == '/' || (bytes == nullptr && size != 0)) return false;

    struct stat old {};
    const bool hadFile = ::stat(path.c_str(), &old) == 0;
    const mode_t mode = hadFile ? (old.st_mode & 07777) : (0644 & ~CurrentUmask());

    // In the same folder because rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;

    // mkstemp creates the file for its owner alone, and fchmod ignores the umask, which is why the
    // umask was applied by hand above: 0644 under 027 gives 0640.
    bool ok = ::fchmod(fd, mode) == 0;
    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // A signal may interrupt the call before anything was written, and a write may also take
        // only part of the bytes; both continue the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }

    // Make the rename itself last across a crash; the data is already safe either way.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        static_cast<void>(::fsync(dirFd));
        ::close(dirFd);
    }
    return true;
}

bool ReadCheckedFile(const std::string& path, uint8_t* bytes, size_t size, uint16_t checksumStart) {
    // The last two bytes are the checksum; a smaller size would make size - 2 wrap around.
    if (size < 2) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    // The length check refuses a file that is longer than expected, which fread alone would
    // accept. The buffer may already be overwritten when false is returned.
    const bool whole = std::fread(bytes, 1, size, file) == size &&
                       FileSizeOf(file) == static_cast<long>(size);
    std::fclose(file);
    // The stored sum has its low byte first: 0x34, 0x12 means 0x1234. It is not part of the summed
    // bytes.
    return whole && Sum16(checksumStart, bytes, size - 2) ==
                        static_cast<uint16_t>(bytes[size - 2] | bytes[size - 1] << 8);
}

}  // namespace util
