#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Files as the program keeps them: checked fixed-size records, writes that never leave a
// half-written file, and where the program itself lives.
namespace util {

// Folder of the running executable, with a trailing '/'.
[[nodiscard]] std::string GetProgramFolder();

// Reads a file of exactly `size` bytes whose last two bytes are the Sum16 (from
// `checksumStart`) of the others. False when it cannot be read, has another size or a wrong
// checksum; `bytes` may then hold part of it.
[[nodiscard]] bool ReadCheckedFile(const std::string& path, uint8_t* bytes, size_t size,
                                   uint16_t checksumStart);

// Writes `bytes` to `path` through a temporary file in the same folder and a rename, so the
// old file stays whole when anything fails. False on any failure (nothing is left behind).
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size);

}  // namespace util
