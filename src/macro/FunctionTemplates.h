#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "macro/KeyRecord.h"

// The function templates behind the assignment menu: what each menu item puts into a key, and
// what names a function read back from the keyboard.
namespace macro {

// A KeyFunction followed by the 16-bit value that travels with it (0 in every template).
struct FunctionTemplate {
    std::array<uint8_t, kFunctionDataSize> bytes{};

    [[nodiscard]] uint8_t type() const { return bytes[0] & 0x7F; }
    [[nodiscard]] uint8_t captionId() const { return bytes[1]; }
    [[nodiscard]] uint8_t parameter() const { return bytes[2]; }
    [[nodiscard]] size_t eventCount() const { return bytes[3]; }
    [[nodiscard]] uint16_t event(size_t i) const { return ReadU16(bytes.data() + 4 + 2 * i); }

    // Replaces all 254 bytes of a function (KeyFunction and value).
    void copyTo(FunctionView target) const {
        std::memcpy(target.bytes(), bytes.data(), bytes.size());
    }
};

constexpr size_t kTemplateCount = 67;

// Templates that code refers to by role.
constexpr int kTemplateMacro = 0;
constexpr int kTemplateKeyboardRepeat = 1;
constexpr int kTemplateMouseRepeat = 2;
constexpr int kTemplateHotKey = 3;
constexpr int kTemplateKeyDisabled = 56;
constexpr int kTemplateWindowsKey = 57;
constexpr int kTemplateAltKey = 58;  // 58-60 belong to no menu item
constexpr int kTemplateCtrlKey = 59;
constexpr int kTemplateShiftKey = 60;
constexpr int kTemplateAssignLaunch = 65;
constexpr int kTemplateAssignString = 66;

// The whole table, built once.
[[nodiscard]] const std::array<FunctionTemplate, kTemplateCount>& FunctionTemplates();

[[nodiscard]] constexpr bool IsTemplateIndex(int index) {
    return index >= 0 && static_cast<size_t>(index) < kTemplateCount;
}

}  // namespace macro
