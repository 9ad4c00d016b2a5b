#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "util/Fields.h"

// What a key does, as byte records with typed accessors. Layouts are fixed (they are stored in
// files and sent to the keyboard); every multi-byte value is little-endian.
namespace macro {

using util::ReadU16;
using util::ReadUtf16;
using util::WriteU16;
using util::WriteUtf16;

// Function types (bits 0-6 of a function's first byte).
enum FunctionType : uint8_t {
    kMouse = 0,
    kMouseRepeat = 2,
    kKeyCombination = 3,
    kKeyRepeat = 4,
    kMultimedia = 5,
    kEditing = 6,
    kSystem = 7,
    kMacro = 8,
    kDeviceFunction = 9,
};

constexpr uint8_t kRepeatUntilPressedFlag = 0x80;
constexpr size_t kMaxEvents = 125;
constexpr size_t kFunctionSize = 252;      // KeyFunction
constexpr size_t kFunctionDataSize = 254;  // KeyFunction and the value that travels with it
constexpr size_t kRecordSize = 300;        // KeyRecord
constexpr size_t kFunctionOffset = 46;     // KeyFunction inside a KeyRecord
constexpr size_t kNameChars = 15;

// A view of the 254 function bytes: type, caption id, parameter (repeat), event count and up
// to 125 event words (the 125th lies in the value after the 252-byte KeyFunction). A view of
// const bytes (ConstFunctionView) only reads.
template <typename Byte>
class BasicFunctionView {
    static constexpr bool kWritable = !std::is_const_v<Byte>;

public:
    explicit BasicFunctionView(Byte* bytes) : b_(bytes) {}
    // A writable view reads as a read-only one.
    template <typename Other>
    requires(!kWritable && !std::is_const_v<Other>)
        BasicFunctionView(BasicFunctionView<Other> other)
        : b_(other.bytes()) {}

    [[nodiscard]] Byte* bytes() const { return b_; }
    [[nodiscard]] uint8_t type() const { return b_[0] & 0x7F; }
    [[nodiscard]] bool repeatUntilPressed() const { return (b_[0] & kRepeatUntilPressedFlag) != 0; }
    [[nodiscard]] uint8_t captionId() const { return b_[1]; }
    [[nodiscard]] uint8_t parameter() const { return b_[2]; }
    // The stored count; damaged records may say more than 125.
    [[nodiscard]] uint8_t rawEventCount() const { return b_[3]; }
    // The count as far as it can be followed: never beyond the 125th word.
    [[nodiscard]] size_t eventCount() const { return b_[3] < kMaxEvents ? b_[3] : kMaxEvents; }
    [[nodiscard]] uint16_t event(size_t i) const { return ReadU16(b_ + 4 + 2 * i); }
    // The value after the KeyFunction (a macro's 125th event, else 0).
    [[nodiscard]] uint16_t extra() const { return ReadU16(b_ + kFunctionSize); }

    void setType(uint8_t type) requires kWritable {
        b_[0] = static_cast<uint8_t>((b_[0] & 0x80) | (type & 0x7F));
    }
    void setRepeatUntilPressed(bool on) requires kWritable {
        b_[0] = static_cast<uint8_t>(on ? b_[0] | kRepeatUntilPressedFlag
                                        : b_[0] & ~kRepeatUntilPressedFlag);
    }
    void setCaptionId(uint8_t id) requires kWritable { b_[1] = id; }
    void setParameter(uint8_t value) requires kWritable { b_[2] = value; }
    void setEventCount(size_t n) requires kWritable {
        b_[3] = static_cast<uint8_t>(n < kMaxEvents ? n : kMaxEvents);
    }
    void setEvent(size_t i, uint16_t word) requires kWritable { WriteU16(b_ + 4 + 2 * i, word); }

private:
    Byte* b_;
};
using FunctionView = BasicFunctionView<uint8_t>;
using ConstFunctionView = BasicFunctionView<const uint8_t>;

// The 300-byte key assignment record: name and editor settings, then the function bytes.
struct KeyRecord {
    std::array<uint8_t, kRecordSize> bytes{};

    [[nodiscard]] FunctionView function() { return FunctionView(bytes.data() + kFunctionOffset); }
    [[nodiscard]] ConstFunctionView function() const {
        return ConstFunctionView(bytes.data() + kFunctionOffset);
    }

    // Name: up to 15 UTF-16 characters in bytes 0-31, zero-filled.
    [[nodiscard]] std::u16string name() const { return ReadUtf16(bytes.data(), 16); }
    // Clears the 32 name bytes and writes at most 15 characters.
    void setName(const std::u16string& text) { WriteUtf16(bytes.data(), 16, kNameChars, text); }
    void terminateName() { WriteU16(bytes.data() + 30, 0); }

    // Editor settings (bytes 32-45).
    [[nodiscard]] uint8_t repeatCount() const { return bytes[32]; }
    void setRepeatCount(uint8_t v) { bytes[32] = v; }
    [[nodiscard]] uint8_t delayOptions() const { return bytes[33]; }
    void setDelayOptions(uint8_t v) { bytes[33] = v; }
    [[nodiscard]] int32_t fixedDelay() const {
        return static_cast<int32_t>(util::ReadU32(bytes.data() + 34));
    }
    void setFixedDelay(int32_t value) {
        util::WriteU32(bytes.data() + 34, static_cast<uint32_t>(value));
    }
    [[nodiscard]] bool repeatTimes() const { return bytes[38] == 1; }
    [[nodiscard]] bool repeatUntilPressed() const { return bytes[39] == 1; }
    [[nodiscard]] bool repeatUntilReleased() const { return bytes[40] == 1; }
    // 0 times, 1 until pressed, 2 until released.
    void setRepeatMode(int mode) {
        bytes[38] = mode == 0;
        bytes[39] = mode == 1;
        bytes[40] = mode == 2;
    }
    [[nodiscard]] bool noModifier() const { return bytes[41] == 1; }
    void setNoModifier(bool on) { bytes[41] = on; }
    // 0 Ctrl, 1 Shift, 2 Alt, 3 Win.
    [[nodiscard]] bool modifier(int i) const { return bytes[42 + static_cast<size_t>(i)] == 1; }
    void setModifier(int i, bool on) { bytes[42 + static_cast<size_t>(i)] = on; }

    friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

// Delay options (byte 33).
constexpr uint8_t kRecordDelays = 0x01;
constexpr uint8_t kFixedDelay = 0x02;
constexpr uint8_t kRecordAfter = 0x04;

}  // namespace macro
