/*
 * Translates between the scan code a keyboard hook reports, the key code stored for a key and the
 * text shown for it. One hand-written list feeds both directions: it is laid out by scan code and
 * variant and checked at compile time, and the tables indexed by key code are built from that
 * layout on first use. Both lookups ask the system for a localized name of a plain or extended key
 * and fall back to the list's own name. A lookup that finds nothing answers an empty name with
 * zeros beside it.
 */
#include "keys/KeyNames.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace keys {

namespace {

// The name is a view of a string literal, which lives as long as the program, so the tables built
// from the list copy the view and own no text.
struct KeyEntry {
    uint8_t scan;
    uint32_t variant;
    std::u16string_view name;
    uint16_t code;
};

// Every key we know, by scan code and variant. Keyboard-page usages below 256, consumer-page
// usages as 0x8000 + usage.
constexpr KeyEntry kKeys[] = {
    {0x01, kPlain, u"Esc", 0x29},
    {0x02, kPlain, u"1", 0x1E},
    {0x03, kPlain, u"2", 0x1F},
    {0x04, kPlain, u"3", 0x20},
    {0x05, kPlain, u"4", 0x21},
    {0x06, kPlain, u"5", 0x22},
    {0x07, kPlain, u"6", 0x23},
    {0x08, kPlain, u"7", 0x24},
    {0x09, kPlain, u"8", 0x25},
    {0x0A, kPlain, u"9", 0x26},
    {0x0B, kPlain, u"0", 0x27},
    {0x0C, kPlain, u"-_", 0x2D},
    {0x0D, kPlain, u"=+", 0x2E},
    {0x0E, kPlain, u"Backspace", 0x2A},
    {0x0F, kPlain, u"TAB", 0x2B},
    {0x10, kPlain, u"Q", 0x14},
    {0x10, kMedia, u"Prev Track", 0x80B6},
    {0x11, kPlain, u"W", 0x1A},
    {0x12, kPlain, u"E", 0x08},
    {0x13, kPlain, u"R", 0x15},
    {0x14, kPlain, u"T", 0x17},
    {0x15, kPlain, u"Y", 0x1C},
    {0x16, kPlain, u"U", 0x18},
    {0x17, kPlain, u"I", 0x0C},
    {0x18, kPlain, u"O", 0x12},
    {0x19, kPlain, u"P", 0x13},
    {0x19, kMedia, u"Next Track", 0x80B5},
    {0x1A, kPlain, u"[{", 0x2F},
    {0x1B, kPlain, u"]}", 0x30},
    {0x1C, kPlain, u"Enter", 0x28},
    {0x1C, kExtended, u"NPAD Enter", 0x58},
    {0x1D, kPlain, u"L-CTRL", 0xE0},
    {0x1D, kExtended, u"R-CTRL", 0xE4},
    {0x1E, kPlain, u"A", 0x04},
    {0x1F, kPlain, u"S", 0x16},
    {0x20, kPlain, u"D", 0x07},
    {0x20, kMedia, u"Mute", 0x80E2},
    {0x21, kPlain, u"F", 0x09},
    {0x21, kMedia, u"Calculator", 0x8192},
    {0x22, kPlain, u"G", 0x0A},
    {0x22, kMedia, u"Play/Pause", 0x80CD},
    {0x23, kPlain, u"H", 0x0B},
    {0x24, kPlain, u"J", 0x0D},
    {0x24, kMedia, u"Stop", 0x80B7},
    {0x25, kPlain, u"K", 0x0E},
    {0x26, kPlain, u"L", 0x0F},
    {0x27, kPlain, u";:", 0x33},
    {0x28, kPlain, u"'\"", 0x34},
    {0x29, kPlain, u"`~", 0x35},
    {0x2A, kPlain, u"L-SHIFT", 0xE1},
    {0x2B, kPlain, u"\\|", 0x31},
    {0x2C, kPlain, u"Z", 0x1D},
    {0x2D, kPlain, u"X", 0x1B},
    {0x2E, kPlain, u"C", 0x06},
    {0x2E, kMedia, u"Volume-", 0x80EA},
    {0x2F, kPlain, u"V", 0x19},
    {0x30, kPlain, u"B", 0x05},
    {0x30, kMedia, u"Volume+", 0x80E9},
    {0x31, kPlain, u"N", 0x11},
    {0x32, kPlain, u"M", 0x10},
    {0x32, kMedia, u"WWW Home", 0x8223},
    {0x33, kPlain, u",<", 0x36},
    {0x34, kPlain, u".>", 0x37},
    {0x35, kPlain, u"/?", 0x38},
    {0x35, kExtended, u"NPAD /", 0x54},
    {0x36, kExtended, u"R-SHIFT", 0xE5},
    {0x37, kPlain, u"NPAD *", 0x55},
    {0x37, kExtended, u"PrintScreen", 0x46},
    {0x38, kPlain, u"L-ALT", 0xE2},
    {0x38, kExtended, u"R-ALT", 0xE6},
    {0x39, kPlain, u"Spacebar", 0x2C},
    {0x3A, kPlain, u"CapsLock", 0x39},
    {0x3B, kPlain, u"F1", 0x3A},
    {0x3C, kPlain, u"F2", 0x3B},
    {0x3D, kPlain, u"F3", 0x3C},
    {0x3E, kPlain, u"F4", 0x3D},
    {0x3F, kPlain, u"F5", 0x3E},
    {0x40, kPlain, u"F6", 0x3F},
    {0x41, kPlain, u"F7", 0x40},
    {0x42, kPlain, u"F8", 0x41},
    {0x43, kPlain, u"F9", 0x42},
    {0x44, kPlain, u"F10", 0x43},
    {0x45, kPlain, u"Pause", 0x48},
    {0x45, kExtended, u"NumLock", 0x53},
    {0x46, kPlain, u"ScrollLock", 0x47},
    {0x47, kPlain, u"NPAD 7", 0x5F},
    {0x47, kExtended, u"Home", 0x4A},
    {0x48, kPlain, u"NPAD 8", 0x60},
    {0x48, kExtended, u"Up", 0x52},
    {0x49, kPlain, u"NPAD 9", 0x61},
    {0x49, kExtended, u"PageUp", 0x4B},
    {0x4A, kPlain, u"NPAD -", 0x56},
    {0x4B, kPlain, u"NPAD 4", 0x5C},
    {0x4B, kExtended, u"Left", 0x50},
    {0x4C, kPlain, u"NPAD 5", 0x5D},
    {0x4D, kPlain, u"NPAD 6", 0x5E},
    {0x4D, kExtended, u"Right", 0x4F},
    {0x4E, kPlain, u"NPAD +", 0x57},
    {0x4F, kPlain, u"NPAD 1", 0x59},
    {0x4F, kExtended, u"End", 0x4D},
    {0x50, kPlain, u"NPAD 2", 0x5A},
    {0x50, kExtended, u"Down", 0x51},
    {0x51, kPlain, u"NPAD 3", 0x5B},
    {0x51, kExtended, u"PageDown", 0x4E},
    {0x52, kPlain, u"NPAD 0", 0x62},
    {0x52, kExtended, u"Insert", 0x49},
    {0x53, kPlain, u"NPAD .", 0x63},
    {0x53, kExtended, u"Delete", 0x4C},
    {0x56, kPlain, u"\\|", 0x64},
    {0x57, kPlain, u"F11", 0x44},
    {0x58, kPlain, u"F12", 0x45},
    {0x5B, kExtended, u"L-WIN", 0xE3},
    {0x5C, kExtended, u"R-WIN", 0xE7},
    {0x5D, kExtended, u"Menu", 0x65},
    {0x64, kPlain, u"F13", 0x68},
    {0x65, kPlain, u"F14", 0x69},
    {0x65, kMedia, u"WWW Search", 0x8221},
    {0x66, kPlain, u"F15", 0x6A},
    {0x66, kMedia, u"WWW Favorites", 0x822A},
    {0x67, kPlain, u"F16", 0x6B},
    {0x67, kMedia, u"WWW Refresh", 0x8227},
    {0x68, kPlain, u"F17", 0x6C},
    {0x68, kMedia, u"WWW Stop", 0x8226},
    {0x69, kPlain, u"F18", 0x6D},
    {0x69, kMedia, u"WWW Forward", 0x8225},
    {0x6A, kPlain, u"F19", 0x6E},
    {0x6A, kMedia, u"WWW Back", 0x8224},
    {0x6B, kPlain, u"F20", 0x6F},
    {0x6B, kMedia, u"MyComputer", 0x8194},
    {0x6C, kPlain, u"F21", 0x70},
    {0x6C, kMedia, u"E-Mail", 0x818A},
    {0x6D, kPlain, u"F22", 0x71},
    {0x6D, kMedia, u"MediaSelect", 0x8183},
    {0x6E, kPlain, u"F23", 0x72},
    {0x70, kPlain, u"KANA", 0x88},
    {0x71, kPlain, u"HANJA/KANJI", 0x91},
    {0x72, kPlain, u"KANA/HANGUL", 0x90},
    {0x73, kPlain, u"\\", 0x87},
    {0x76, kPlain, u"F24", 0x73},
    {0x79, kPlain, u"Convert", 0x8A},
    {0x7B, kPlain, u"NonConvert", 0x8B},
    {0x7D, kPlain, u"Yen", 0x89},
};

// Covers scan codes 0 to 127; the highest one listed is 0x7D (125). The extended codes 0xF1 and
// 0xF2 lie outside and get their own branch in KeyNameFromScan.
constexpr size_t kScanCount = 128;
constexpr size_t kVariantCount = 3;
// Covers consumer usages 0 to 1023; the largest one listed is 0x822A - 0x8000 = 0x22A (554).
// Adding a usage of 1024 or more without raising this stops the build at the static_assert.
constexpr size_t kConsumerCount = 1024;
constexpr uint16_t kConsumerBit = 0x8000;

// Slot of a variant in the dense table; kVariantCount for a combination without entries.
constexpr size_t VariantIndex(uint32_t variant) {
    // The default result is one past the last valid index, so a caller holding an arbitrary
    // variant must compare it with kVariantCount before indexing. The value 0x1000, injected but
    // not extended, ends up there.
    switch (variant) {
        case kPlain:
            return 0;
        case kExtended:
            return 1;
        case kMedia:
            return 2;
        default:
            return kVariantCount;
    }
}

// A code of 0 marks an unused slot. That works because ListIsWellFormed refuses an entry with code
// 0.
struct Slot {
    std::u16string_view name;
    uint16_t code = 0;
};

using DenseTable = std::array<std::array<Slot, kVariantCount>, kScanCount>;

// The list above laid out by scan code, so a hook event costs one index.
constexpr DenseTable kDense = [] {
    DenseTable table{};
    // A second entry for the same slot would silently replace the first here; ListIsWellFormed is
    // what catches it.
    for (const KeyEntry& e : kKeys) table[e.scan][VariantIndex(e.variant)] = {e.name, e.code};
    return table;
}();

// Verifies the rules that the lookups and Reversed rely on when they index without further tests.
// It fills a table of its own because kDense can no longer tell whether two entries fell into one
// slot.
constexpr bool ListIsWellFormed() {
    DenseTable seen{};
    for (const KeyEntry& e : kKeys) {
        const size_t v = VariantIndex(e.variant);
        // The scan and variant ranges must be tested first, since the next statement indexes with
        // both.
        if (e.scan >= kScanCount || v >= kVariantCount || e.name.empty() || e.code == 0)
            return false;
        if (!seen[e.scan][v].name.empty()) return false;  // one entry per slot
        seen[e.scan][v] = {e.name, e.code};
        const bool consumer = (e.code & kConsumerBit) != 0;
        // Reversed uses these codes as array indices, so they have to fit: 0xE7 is within the 256
        // keyboard usages, and 0x8223 gives usage 0x223 (547), below 1024.
        if (consumer ? size_t(e.code - kConsumerBit) >= kConsumerCount : e.code > 0xFF)
            return false;
    }
    return true;
}
static_assert(ListIsWellFormed());

struct Reverse {
    std::u16string_view name;  // empty: no key
    uint8_t scan = 0;
    uint32_t variant = 0;
};

struct ReverseTables {
    std::array<Reverse, 256> keyboard{};             // by keyboard usage
    std::array<Reverse, kConsumerCount> consumer{};  // by consumer usage (code - 0x8000)
};

// The tables are built once, on the first call, and C++ makes that initialization thread-safe. The
// returned reference stays valid until the program ends.
const ReverseTables& Reversed() {
    static const ReverseTables tables = [] {
        ReverseTables t;
        constexpr uint32_t kOrder[kVariantCount] = {kPlain, kExtended, kMedia};
        // The walk goes by rising scan code and then in kOrder. If two entries shared a key code,
        // the later one in this walk would be the key that the code leads back to.
        for (size_t scan = 0; scan < kScanCount; ++scan) {
            for (uint32_t variant : kOrder) {
                const Slot& s = kDense[scan][VariantIndex(variant)];
                // Unused slots have no code to be filed under and would all land in keyboard[0].
                if (s.code == 0) continue;
                const Reverse r{s.name, static_cast<uint8_t>(scan), variant};
                if (s.code & kConsumerBit)
                    t.consumer[s.code - kConsumerBit] = r;
                else
                    t.keyboard[s.code] = r;
            }
        }
        // The non-US # key has no scan code of its own; it shows as the \| key.
        if (t.keyboard[0x32].name.empty()) t.keyboard[0x32] = t.keyboard[0x31];
        // Korean keyboards send Hanja and Hangul as extended 0xF1 / 0xF2.
        if (t.keyboard[0x91].scan == 0x71) {
            // The name is kept and just the scan and variant change, to a pair KeyNameFromScan
            // accepts: code 0x91 leads to 0xF1 extended, and that leads back to 0x91. The test
            // above leaves the entry alone if the code has come to belong to another scan code.
            t.keyboard[0x91].scan = 0xF1;
            t.keyboard[0x91].variant = kExtended;
        }
        if (t.keyboard[0x90].scan == 0x72) {
            t.keyboard[0x90].scan = 0xF2;
            t.keyboard[0x90].variant = kExtended;
        }
        return t;
    }();
    return tables;
}

}  // namespace

// Either function may be left empty; SystemName and KeyNameFromScan test for that before calling.
KeyNames::KeyNames(SystemKeyNameSource systemNames, VirtualKeyToScan mapVirtualKey)
    : systemNames_(std::move(systemNames)), mapVirtualKey_(std::move(mapVirtualKey)) {}

std::u16string KeyNames::SystemName(uint8_t scan, uint32_t variant) const {
    // The source is told only whether the key is extended, so it could not tell a media key from
    // an extended one with the same scan code. Media keys therefore keep their table names.
    if (!systemNames_ || (variant != kPlain && variant != kExtended)) return {};
    const bool extended = variant == kExtended;
    std::u16string name = systemNames_(scan, extended);
    // Some layouts only name the right Shift without the extended bit.
    if (name.empty() && extended && scan == 0x36) name = systemNames_(scan, false);
    // Japanese layouts name this key like the backslash or yen key; keep it distinguishable.
    if (!extended && scan == 0x73 && (name == u"\\" || name == u"\uFFE5")) name = u"\uFF3C";
    return name;
}

std::u16string KeyNames::DisplayName(uint8_t scan, uint32_t variant,
                                     std::u16string_view tableName) const {
    std::u16string name = SystemName(scan, variant);
    if (name.empty()) name = tableName;
    return name;
}

ScanLookup KeyNames::KeyNameFromScan(uint32_t virtualKey, uint32_t scan, uint32_t flags) const {
    const bool extended = (flags & 0x01) != 0;
    // Flag 0x01 contributes 0x100 and flag 0x10 contributes 0x1000, so flags 0x11 give 0x1100,
    // which is kMedia. Other flag bits are ignored.
    const uint32_t variant = (extended ? kExtended : 0) | ((flags & 0x10) ? 0x1000 : 0);
    // The virtual key is used nowhere else. If the mapping answers 0x30, the event goes on as
    // Volume+; if it answers 0, no branch below matches and the result is empty.
    if (scan == 0 && variant == kMedia && mapVirtualKey_) scan = mapVirtualKey_(virtualKey);

    // The range is tested on the full 32-bit value before the cast to uint8_t below, which would
    // turn 0x110 into 0x10.
    if (scan >= 1 && scan < kScanCount) {
        const size_t v = VariantIndex(variant);
        if (v >= kVariantCount) return {};
        const Slot& s = kDense[scan][v];
        // A slot within range can still be unused: scan 0x36 is listed as extended but not as
        // plain.
        if (s.code == 0) return {};
        return {DisplayName(static_cast<uint8_t>(scan), variant, s.name), s.code};
    }
    if ((scan == 0xF1 || scan == 0xF2) && extended) {
        // Name and code come from the plain entry, 0x71 for 0xF1 and 0x72 for 0xF2, but the system
        // is asked about the scan code that actually arrived.
        const Slot& s = kDense[scan == 0xF1 ? 0x71 : 0x72][VariantIndex(kPlain)];
        return {DisplayName(static_cast<uint8_t>(scan), kExtended, s.name), s.code};
    }
    return {};
}

CodeLookup KeyNames::KeyNameFromCode(uint16_t code) const {
    const ReverseTables& t = Reversed();
    if (code & kConsumerBit) {
        // Removing the top bit leaves the index: 0x80E9 becomes usage 0xE9, which finds Volume+ at
        // scan 0x30 in the media variant.
        const size_t usage = code - kConsumerBit;
        if (usage == 0 || usage >= kConsumerCount) return {};
        const Reverse& r = t.consumer[usage];
        if (r.name.empty()) return {};
        // The listed consumer codes all belong to media keys, for which SystemName has no answer,
        // so the table name is used directly.
        return {std::u16string(r.name), r.scan, r.variant};
    }
    if (code == 0 || code >= t.keyboard.size()) return {};
    const Reverse& r = t.keyboard[code];
    if (r.name.empty()) return {};
    // The system is asked with the stored scan and variant. Code 0x91 thus asks for 0xF1 extended,
    // just as the hook lookup does, and both show the same name.
    return {DisplayName(r.scan, r.variant, r.name), r.scan, r.variant};
}

std::u16string KeyNames::TableName(uint8_t scan, uint32_t variant) const {
    const size_t v = VariantIndex(variant);
    // A uint8_t reaches 255, beyond the table's 128 rows, so 0xF1 and 0xF2 answer empty here
    // although KeyNameFromScan knows them.
    if (scan >= kScanCount || v >= kVariantCount) return {};
    return std::u16string(kDense[scan][v].name);
}

uint16_t KeyNames::TableCode(uint8_t scan, uint32_t variant) const {
    const size_t v = VariantIndex(variant);
    if (scan >= kScanCount || v >= kVariantCount) return 0;
    // An unused slot answers 0 too, which cannot be mistaken for a key.
    return kDense[scan][v].code;
}

}  // namespace keys
