// Preloaded into the Apply child: counts the writes, flushes and renames that touch files in
// one folder (M412_KILL_FOLDER) while the child has armed it, and kills the process with
// SIGKILL just before the Kth of them (M412_KILL_AT; 0 only counts).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Stands in front of the C library's write, flush and rename calls and passes each one on after
// counting it. A wrapper works out whether its descriptor or path lies in the target folder, and
// Count then raises the shared counter and kills the process when the number matches. Nothing is
// counted until the child arms it, so files written during its start do not shift the numbering.
bool armed = false;
long calls = 0;

struct Target {
    char folder[PATH_MAX] = {};
    size_t length = 0;
    long killAt = 0;
};

// The environment is read once, at the first check, and kept for the life of the process.
const Target& TargetOf() {
    static const Target target = [] {
        Target t;
        if (const char* folder = std::getenv("M412_KILL_FOLDER")) {
            std::strncpy(t.folder, folder, sizeof t.folder - 1);
            // Trailing slashes go so that Inside can test the character after the prefix:
            // "/tmp/x/" becomes "/tmp/x", length 6.
            t.length = std::strlen(t.folder);
            while (t.length > 1 && t.folder[t.length - 1] == '/') t.folder[--t.length] = '\0';
        }
        if (const char* at = std::getenv("M412_KILL_AT")) t.killAt = std::strtol(at, nullptr, 10);
        return t;
    }();
    return target;
}

// The character after the prefix must end the path or be a slash. With "/tmp/x" as folder,
// "/tmp/x/a.ini" matches but "/tmp/x.out" beside it does not. Without a folder nothing matches.
bool Inside(const char* path) {
    const Target& t = TargetOf();
    return t.length > 0 && std::strncmp(path, t.folder, t.length) == 0 &&
           (path[t.length] == '\0' || path[t.length] == '/');
}

bool FdInside(int fd) {
    char link[64];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    // readlink writes no terminating zero, so one byte is kept free for it.
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    return Inside(path);
}

// A path as the call names it, relative ones resolved against `dirFd`.
bool PathInside(int dirFd, const char* path) {
    if (path == nullptr) return false;
    if (path[0] == '/') return Inside(path);
    char base[PATH_MAX];
    if (dirFd == AT_FDCWD) {
        if (::getcwd(base, sizeof base) == nullptr) return false;
    } else {
        char link[64];
        ::snprintf(link, sizeof link, "/proc/self/fd/%d", dirFd);
        const ssize_t n = ::readlink(link, base, sizeof base - 1);
        if (n <= 0) return false;
        base[n] = '\0';
    }
    char full[2 * PATH_MAX + 2];
    ::snprintf(full, sizeof full, "%s/%s", base, path);
    return Inside(full);
}

void Count(bool inside) {
    if (!inside) return;
    ++calls;
    // The counter is raised first, so the first call is 1 and a killAt of 0 never matches. With 3,
    // two calls reach the files and the third does not.
    if (calls == TargetOf().killAt) ::kill(::getpid(), SIGKILL);
}

template <typename F>
F Next(const char* name) {
    // RTLD_NEXT searches after this library; a plain call by name would come back to the wrapper
    // and recurse.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// Found by name through dlsym in the child, hence the C linkage. Disarming keeps the count, so it
// can be read afterwards.
__attribute__((visibility("default"))) void m412_kill_arm(int on) {
    armed = on != 0;
}
__attribute__((visibility("default"))) long m412_kill_calls() {
    return calls;
}

ssize_t write(int fd, const void* buffer, size_t size) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (armed) Count(FdInside(fd));
    return real(fd, buffer, size);
}

int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    if (armed) Count(FdInside(fd));
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    if (armed) Count(FdInside(fd));
    return real(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    // One end in the folder is enough, and a rename with both ends inside still counts once.
    if (armed) Count(PathInside(AT_FDCWD, from) || PathInside(AT_FDCWD, to));
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (armed) Count(PathInside(fromDir, from) || PathInside(toDir, to));
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to,
              unsigned int flags) noexcept {
    static const auto real =
        Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (armed) Count(PathInside(fromDir, from) || PathInside(toDir, to));
    return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"
