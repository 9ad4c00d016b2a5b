#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/HidDevice.h"

namespace platform::hid {

// What the capability checks need from one top-level collection of a HID report descriptor,
// computed the way the Windows HID parser reports it.
struct Collection {
    HidCaps caps;
    bool usesReportIds = false;
    // Per ReportType: the report ids (0 when the descriptor uses none) that carry at least one
    // value item: a non-constant main item that is a variable of more than one bit.
    std::array<std::vector<uint8_t>, 3> valueReportIds;
};

// Parses a report descriptor into its top-level collections, in order. nullopt for a descriptor
// that is malformed: truncated items, unbalanced collections, a report id of 0, a report larger
// than 8192 bytes, global stack misuse, or no top-level collection at all.
[[nodiscard]] std::optional<std::vector<Collection>> ParseReportDescriptor(const uint8_t* data,
                                                                           size_t size);

}  // namespace platform::hid
