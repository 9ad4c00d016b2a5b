#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The link between the three ways a key is known: the keyboard scan code with its variant (as
// a key hook reports it), the 16-bit key code stored in macros (a USB keyboard usage below 256,
// or 0x8000 + a consumer usage) and the name shown to the user.
namespace keys {

// Variants of a scan code: extended (hook flag bit 0) and injected (bit 4).
constexpr uint32_t kPlain = 0;
constexpr uint32_t kExtended = 0x100;
constexpr uint32_t kMedia = 0x1100;  // extended and injected: media and browser keys

// Where localized key names come from. Given a scan code and whether it is extended, it answers
// the system's name for that key, or an empty text when it has none. Without a source the table
// names are shown.
using SystemKeyNameSource = std::function<std::u16string(uint8_t scan, bool extended)>;
// Maps a virtual-key code to a scan code (media keys that arrive without one).
using VirtualKeyToScan = std::function<uint8_t(uint32_t virtualKey)>;

struct ScanLookup {
    std::u16string name;  // empty: no key
    uint16_t code = 0;
};

struct CodeLookup {
    std::u16string name;  // empty: no key
    uint8_t scan = 0;
    uint32_t variant = 0;
};

class KeyNames {
public:
    explicit KeyNames(SystemKeyNameSource systemNames = {}, VirtualKeyToScan mapVirtualKey = {});

    // A key as the hook reports it: virtual-key code, scan code, hook flags.
    [[nodiscard]] ScanLookup KeyNameFromScan(uint32_t virtualKey, uint32_t scan,
                                             uint32_t flags) const;
    // A stored key code.
    [[nodiscard]] CodeLookup KeyNameFromCode(uint16_t code) const;

    // The table itself: name and code of a scan code 0..127 in one variant (empty when none).
    [[nodiscard]] std::u16string TableName(uint8_t scan, uint32_t variant) const;
    [[nodiscard]] uint16_t TableCode(uint8_t scan, uint32_t variant) const;

private:
    // The source's name of a plain or extended key (empty without one).
    [[nodiscard]] std::u16string SystemName(uint8_t scan, uint32_t variant) const;
    // The system name when there is one, else the table's.
    [[nodiscard]] std::u16string DisplayName(uint8_t scan, uint32_t variant,
                                             std::u16string_view tableName) const;
    SystemKeyNameSource systemNames_;
    VirtualKeyToScan mapVirtualKey_;
};

}  // namespace keys
