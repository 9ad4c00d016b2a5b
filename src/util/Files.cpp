#include "util/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Size of an open file in bytes with its position kept; -1 for no file.
long FileSizeOf(std::FILE* file) {
    if (file == nullptr) return -1;
    const long position = std::ftell(file);
    if (position < 0) return -1;
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    if (std::fseek(file, position, SEEK_SET) != 0) return -1;
    return size;
}

// The regular file at `path` holds exactly `size` bytes equal to `bytes`.
bool SameContent(const std::string& path, const void* bytes, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> content(size + 1);
    size_t have = 0;
    while (have < content.size()) {
        const ssize_t n = ::read(fd, content.data() + have, content.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    return have == size && (size == 0 || std::memcmp(content.data(), bytes, size) == 0);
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

bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size) {
    if (path.empty() || path.back() == '/' || (bytes == nullptr && size != 0)) return false;

    struct stat old {};
    const bool hadFile = ::stat(path.c_str(), &old) == 0;
    // A file that already holds exactly these bytes is left alone: Apply saves every profile,
    // and most of them rarely change, so this spares the disk a flush per unchanged file.
    if (hadFile && S_ISREG(old.st_mode) && static_cast<size_t>(old.st_size) == size &&
        SameContent(path, bytes, size))
        return true;
    const mode_t mode = hadFile ? (old.st_mode & 07777) : (0644 & ~CurrentUmask());

    std::string temp = path + ".XXXXXX";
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

bool ReadCheckedFile(const std::string& path, uint8_t* bytes, size_t size, uint16_t checksumStart) {
    if (size < 2) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const bool whole =
        std::fread(bytes, 1, size, file) == size && FileSizeOf(file) == static_cast<long>(size);
    std::fclose(file);
    return whole && Sum16(checksumStart, bytes, size - 2) == ReadU16(bytes + size - 2);
}

}  // namespace util
