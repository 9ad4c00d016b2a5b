#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Files as the program keeps them: checked fixed-size records, writes that never leave a
// half-written file, and where the program itself lives.
namespace util {

// Folder of the running executable, with a trailing '/'.
[[nodiscard]] std::string GetProgramFolder();

// Caps for the files the program reads, by kind: anything larger is refused unread.
constexpr size_t kMaxIniBytes = 4u << 20;       // INI files, skin descriptions
constexpr size_t kMaxTextBytes = 4u << 20;      // string tables, firmware HEX files
constexpr size_t kMaxPictureBytes = 64u << 20;  // skin pictures and masks

enum class ReadStatus {
    Ok,
    Missing,     // no such file (or a folder on the way is missing)
    Unreadable,  // it exists, but opening or reading it failed (permissions, I/O)
    NotRegular,  // a folder, FIFO, device or socket (links are followed)
    TooLarge,    // over the cap
};
struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // the whole file when Ok
    int error = 0;      // errno of a failed open or read
};
// Reads a whole regular file of at most `cap` bytes. It is opened without blocking (a FIFO in
// its place cannot hang the caller) and never read beyond the cap (a link to /dev/zero cannot
// eat memory).
[[nodiscard]] FileRead ReadFile(const std::string& path, size_t cap);
// "Permission denied", "not a regular file", "larger than 4 MiB"...: why a read failed.
[[nodiscard]] std::string DescribeReadFailure(const FileRead& read, size_t cap);

// What the user is told about a file of theirs that could not be used: one that exists but
// cannot be read is kept as it is (`kept`), anything else in its place is replaced.
[[nodiscard]] std::string FileProblemText(const std::string& path, ReadStatus status, int error,
                                          bool kept);

// Reads a file of exactly `size` bytes whose last two bytes are the Sum16 (from
// `checksumStart`) of the others. False when it cannot be read, has another size or a wrong
// checksum; `bytes` may then hold part of it. `status` (when given) tells a file that exists
// but cannot be read (Unreadable: never to be replaced) from one that is missing or damaged.
[[nodiscard]] bool ReadCheckedFile(const std::string& path, uint8_t* bytes, size_t size,
                                   uint16_t checksumStart, ReadStatus* status = nullptr,
                                   int* error = nullptr);

// Writes `bytes` to `path` through a temporary file in the same folder and a rename, so the
// old file stays whole when anything fails. False on any failure (nothing is left behind). A
// symbolic link is written through: the file it names is replaced, in that file's folder. The
// file keeps its permission bits, except that its owner may always read and write it.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size);

// Removes what interrupted writes left in `folder`: "NAME.XXXXXX" files of the temporary-file
// pattern above, for the given file names only. Returns how many went.
int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);

}  // namespace util
