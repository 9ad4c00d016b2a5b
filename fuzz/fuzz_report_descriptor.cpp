/*
 * Parses arbitrary bytes as a HID report descriptor and aborts when an accepted result breaks the
 * rules on report IDs or lengths; a rejected input simply ends the run.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/hid/ReportDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = platform::hid::ParseReportDescriptor(data, size);
    if (!parsed) return 0;
    // Whatever is accepted must be self-consistent.
    if (parsed->empty()) std::abort();
    for (const auto& c : *parsed) {
        for (const auto& ids : c.valueReportIds) {
            if (ids.size() > 256) std::abort();
            for (uint8_t id : ids) {
                // ID 0 stands for unnumbered reports, so it must appear exactly when usesReportIds
                // is false: 0 with true aborts, and so does 5 with false.
                if ((id == 0) == c.usesReportIds) std::abort();
            }
        }
        for (uint16_t length : {c.caps.inputReportByteLength, c.caps.outputReportByteLength,
                                c.caps.featureReportByteLength}) {
            // Length 0 passes, but 1 would be an ID byte with no data.
            if (length == 1 || length > 8193) std::abort();
        }
    }
    return 0;
}
