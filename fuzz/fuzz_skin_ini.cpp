// The skin element-line scanner on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin/SkinIni.h"

// Traps when a line reported usable has an empty name or a width or height below 1; unusable lines
// may hold anything.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const skin::ElementLine line =
        skin::ScanElementLine(std::string_view(reinterpret_cast<const char*>(data), size));
    if (line.usable() && (line.w <= 0 || line.h <= 0 || line.name.empty())) __builtin_trap();
    return 0;
}
