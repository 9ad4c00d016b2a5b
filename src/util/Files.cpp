#include "util/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "util/Checksum.h"
#include "util/Fields.h"

namespace util {
namespace {

// What mkstemp makes of a file's temporary companion: "NAME" + this, X's replaced.
constexpr const char* kTemporarySuffix = ".XXXXXX";

// The process umask without changing it (umask() would, for a moment, for every thread).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
        return static_cast<mode_t>(mask & 0777);
    }
    return 022;
}

// The regular file at `path` holds exactly `size` bytes equal to `bytes`.
bool SameContent(const std::string& path, const void* bytes, size_t size) {
    const FileRead file = ReadFile(path, size);
    return file.status == ReadStatus::Ok && file.bytes.size() == size &&
           (size == 0 || std::memcmp(file.bytes.data(), bytes, size) == 0);
}

}  // namespace

std::string GetProgramFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<size_t>(n));
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);  // possibly cut short: try again with more room
    }
}

bool WriteFileAtomic(const std::string& where, const void* bytes, size_t size) {
    if (where.empty() || where.back() == '/' || (bytes == nullptr && size != 0)) return false;
    // Through a symbolic link: the rename would otherwise put a file in place of the link and
    // leave what it names as it was.
    std::string path = where;
    for (int hops = 0; hops < 8; ++hops) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        std::vector<char> target(static_cast<size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
        const std::string to(target.data(), static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        path =
            to.front() == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    // Only a link to a regular file (or to nothing yet) is written through; one that names a
    // device, a FIFO or a folder is itself replaced by the file.
    struct stat target {};
    if (path != where && ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        path = where;

    struct stat old {};
    const bool hadFile = ::stat(path.c_str(), &old) == 0;
    // A file that already holds exactly these bytes is left alone: Apply saves every profile,
    // and most of them rarely change, so this spares the disk a flush per unchanged file.
    if (hadFile && S_ISREG(old.st_mode) && static_cast<size_t>(old.st_size) == size &&
        SameContent(path, bytes, size))
        return true;
    // A replacement never locks its owner out, whatever mode the old file had.
    const mode_t mode = (hadFile ? (old.st_mode & 07777) : (0644 & ~CurrentUmask())) | 0600;

    std::string temp = path + kTemporarySuffix;
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;

    bool ok = ::fchmod(fd, mode) == 0;
    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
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

FileRead ReadFile(const std::string& path, size_t cap) {
    FileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.status =
            errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
        result.status = ReadStatus::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotRegular;
    } else if (static_cast<uint64_t>(st.st_size) > cap) {
        result.status = ReadStatus::TooLarge;
    } else {
        // Read to the cap and one byte more: a file that grows meanwhile is still refused.
        result.bytes.resize(static_cast<size_t>(st.st_size) + 1);
        size_t have = 0;
        result.status = ReadStatus::Ok;
        for (;;) {
            if (have == result.bytes.size()) {
                if (result.bytes.size() > cap) {
                    result.status = ReadStatus::TooLarge;
                    break;
                }
                result.bytes.resize(std::min(cap + 1, result.bytes.size() * 2));
            }
            const ssize_t n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = errno;
                result.status = ReadStatus::Unreadable;
                break;
            }
            if (n == 0) break;
            have += static_cast<size_t>(n);
        }
        if (result.status == ReadStatus::Ok && have > cap) result.status = ReadStatus::TooLarge;
        result.bytes.resize(result.status == ReadStatus::Ok ? have : 0);
    }
    ::close(fd);
    return result;
}

std::string DescribeReadFailure(const FileRead& read, size_t cap) {
    switch (read.status) {
        case ReadStatus::Ok:
            return "no error";
        case ReadStatus::Missing:
            return "it does not exist";
        case ReadStatus::Unreadable:
            return std::strerror(read.error != 0 ? read.error : EIO);
        case ReadStatus::NotRegular:
            return "it is not a regular file";
        case ReadStatus::TooLarge:
            return "it is larger than " + std::to_string(cap) + " bytes";
    }
    return {};
}

std::string FileProblemText(const std::string& path, ReadStatus status, int error, bool kept) {
    FileRead read;
    read.status = status;
    read.error = error;
    const std::string why = DescribeReadFailure(read, 0);
    return kept ? "\"" + path + "\" cannot be read (" + why +
                      "). The program works with default settings in its place and leaves the "
                      "file as it is; it will not be written until it can be read."
                : "\"" + path + "\" cannot be used (" + why +
                      "). It has been replaced with default settings.";
}

bool ReadCheckedFile(const std::string& path, uint8_t* bytes, size_t size, uint16_t checksumStart,
                     ReadStatus* status, int* error) {
    const FileRead file = ReadFile(path, size);
    if (status != nullptr) *status = file.status;
    if (error != nullptr) *error = file.error;
    if (size < 2 || file.status != ReadStatus::Ok || file.bytes.size() != size) return false;
    std::memcpy(bytes, file.bytes.data(), size);
    return Sum16(checksumStart, bytes, size - 2) == ReadU16(bytes + size - 2);
}

int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.size() - dot != std::strlen(kTemporarySuffix))
            continue;
        const std::string stem = name.substr(0, dot);
        if (std::find(names.begin(), names.end(), stem) == names.end()) continue;
        const bool pattern =
            std::all_of(name.begin() + static_cast<long>(dot) + 1, name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        struct stat st {};
        if (!pattern || ::lstat((base + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink((base + name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace util
