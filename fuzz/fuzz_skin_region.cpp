// Mask bitmap to window shape on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "skin/SkinRegion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto rects = skin::MaskRegion(data, size, 0xFFFFFF);
    if (rects) {
        for (const skin::RegionRect& r : *rects) {
            if (r.right <= r.left || r.bottom != r.top + 1) __builtin_trap();
        }
    }
    return 0;
}
