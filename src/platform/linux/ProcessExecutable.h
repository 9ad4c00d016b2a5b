#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The executable of process `pid` as `procRoot`/PID/exe names it, in UTF-16. Empty when the
// process is gone, is a kernel thread, or belongs to someone whose processes we may not read.
[[nodiscard]] std::u16string ProcessExecutable(uint32_t pid, const std::string& procRoot = "/proc");

}  // namespace platform
