// Key names: scan codes and stored key codes against the key table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "keys/KeyNames.h"

namespace {

using keys::kExtended;
using keys::KeyNames;
using keys::kMedia;
using keys::kPlain;

// Media is the pair of both bits, 0x11. The tests also send 0x01 and 0x10 on their own, because a
// lookup that tested a single bit would mix up the variants.
constexpr uint32_t kFlagExtended = 0x01;
constexpr uint32_t kFlagInjected = 0x10;
constexpr uint32_t kFlagMedia = kFlagExtended | kFlagInjected;

constexpr uint32_t kVkVolumeMute = 0xAD;

std::string Printable(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + std::to_string(static_cast<unsigned>(c));
        }
    }
    return out;
}

// A localized name source that answers "<scan>/<e|p>" and records what it was asked.
struct FakeSystemNames {
    // Not owned, so the vector must outlive the KeyNames built on this source. Going through a
    // pointer lets the const call operator record, and copies of the object still write to the
    // same list.
    std::vector<std::pair<uint8_t, bool>>* calls;
    std::u16string operator()(uint8_t scan, bool extended) const {
        calls->emplace_back(scan, extended);
        std::u16string name;
        // std::to_string yields plain ASCII digits, so a cast per character is enough to widen
        // them. Scan 0x1C with the extended flag is answered as "28/e".
        for (char c : std::to_string(scan)) name += static_cast<char16_t>(c);
        return name + (extended ? u"/e" : u"/p");
    }
};

// An unknown key is expected as an empty name together with code 0.
struct ScanCase {
    const char* what;
    uint32_t scan;
    uint32_t flags;
    std::u16string name;
    uint16_t code;
};

TEST(KeyNameFromScan, TableNamesWithoutSystemSource) {
    // The empty name source leaves the table as the sole origin of names. The mapper answers 0 for
    // the virtual key 0 passed below, so it cannot supply a scan code here.
    const KeyNames names({}, [](uint32_t vk) -> uint8_t { return vk == kVkVolumeMute ? 0x20 : 0; });
    // The flags pick the variant: scan 0x1C is code 0x28 plain and 0x58 extended. The last row
    // guards against cutting the scan to a byte: 0x1F1 would turn into 0xF1 and be reported as
    // Hanja, but has to stay unknown.
    const ScanCase cases[] = {
        {"enter", 0x1C, 0, u"Enter", 0x28},
        {"numpad enter", 0x1C, kFlagExtended, u"NPAD Enter", 0x58},
        {"right shift needs the extended flag", 0x36, 0, u"", 0},
        {"right shift", 0x36, kFlagExtended, u"R-SHIFT", 0xE5},
        {"mute", 0x20, kFlagMedia, u"Mute", 0x80E2},
        {"injected alone has no entries", 0x20, kFlagInjected, u"", 0},
        {"quote", 0x28, 0, u"'\"", 0x34},
        {"backslash", 0x2B, 0, u"\\|", 0x31},
        {"non-US backslash", 0x56, 0, u"\\|", 0x64},
        {"ro", 0x73, 0, u"\\", 0x87},
        {"hanja as Korean keyboards send it", 0xF1, kFlagExtended, u"HANJA/KANJI", 0x91},
        {"hangul as Korean keyboards send it", 0xF2, kFlagExtended, u"KANA/HANGUL", 0x90},
        {"0xF1 needs the extended flag", 0xF1, 0, u"", 0},
        {"scan 0 outside the media variant", 0, 0, u"", 0},
        {"scan beyond the table", 200, kFlagExtended, u"", 0},
        {"scan beyond a byte", 0x1F1, kFlagExtended, u"", 0},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const keys::ScanLookup r = names.KeyNameFromScan(0, c.scan, c.flags);
        EXPECT_EQ(Printable(r.name), Printable(c.name));
        EXPECT_EQ(r.code, c.code);
    }
}

// A scan code of 0 says nothing about the key, so in the media variant the virtual key is handed
// to the mapper and its answer, 0x20 for mute, is looked up as the scan code.
TEST(KeyNameFromScan, MediaKeyWithoutScanIsMappedFromItsVirtualKey) {
    uint32_t askedVk = 0;
    const KeyNames mapped({}, [&askedVk](uint32_t vk) -> uint8_t {
        askedVk = vk;
        return vk == kVkVolumeMute ? 0x20 : 0;
    });
    const keys::ScanLookup r = mapped.KeyNameFromScan(kVkVolumeMute, 0, kFlagMedia);
    EXPECT_EQ(askedVk, kVkVolumeMute);
    EXPECT_EQ(Printable(r.name), "Mute");
    EXPECT_EQ(r.code, 0x80E2);

    // Only the media variant is mapped.
    askedVk = 0;
    // askedVk staying 0 shows that the mapper was not called at all, which the result code alone
    // could not tell.
    EXPECT_EQ(mapped.KeyNameFromScan(kVkVolumeMute, 0, kFlagExtended).code, 0);
    EXPECT_EQ(askedVk, 0u);

    // Without a mapper the key stays unknown.
    const KeyNames unmapped;
    // A default-built KeyNames has no mapper. The lookup has to cope with that and report an
    // unknown key.
    const keys::ScanLookup none = unmapped.KeyNameFromScan(kVkVolumeMute, 0, kFlagMedia);
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(none.code, 0);
}

TEST(KeyNames, SystemNamesForPlainAndExtendedButNeverMedia) {
    std::vector<std::pair<uint8_t, bool>> calls;
    const KeyNames names(FakeSystemNames{&calls});

    // Scan 0x1C is 28 in decimal, and 0xF1 is 241. The Korean keys show that the source is asked
    // with the scan code as sent, not with the table row 0x80 below it.
    EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x1C, 0).name), "28/p");
    EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x1C, kFlagExtended).name), "28/e");
    EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0xF1, kFlagExtended).name), "241/e");
    // Going from a stored code, the lookup first finds the scan and variant, 0x1C extended for
    // 0x58, and then asks the source with that pair, so both directions show the same name.
    EXPECT_EQ(Printable(names.KeyNameFromCode(0x58).name), "28/e");
    EXPECT_EQ(Printable(names.KeyNameFromCode(0x91).name), "241/e");
    // The table code stays whatever the name.
    EXPECT_EQ(names.KeyNameFromScan(0, 0x1C, kFlagExtended).code, 0x58);

    // Drops the calls recorded so far, so that the final check covers just the media keys and the
    // key without an entry.
    calls.clear();
    EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x20, kFlagMedia).name), "Mute");
    EXPECT_EQ(Printable(names.KeyNameFromCode(0x80E9).name), "Volume+");
    // Keys without an entry are not named by the source either.
    EXPECT_TRUE(names.KeyNameFromScan(0, 0x36, 0).name.empty());
    EXPECT_TRUE(calls.empty());
}

// An empty answer means that the source does not know the key. The table name then stands in, for
// lookups by scan as well as by code.
TEST(KeyNames, EmptySystemNameFallsBackToTable) {
    const KeyNames names([](uint8_t, bool) { return std::u16string(); });
    EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x1C, 0).name), "Enter");
    EXPECT_EQ(Printable(names.KeyNameFromCode(0x90).name), "KANA/HANGUL");
}

TEST(KeyNames, RightShiftRetriesWithoutExtendedBitOnly) {
    std::vector<std::pair<uint8_t, bool>> calls;
    // Names only non-extended keys, like layouts that ignore bit 24.
    const KeyNames names([&calls](uint8_t scan, bool extended) {
        calls.emplace_back(scan, extended);
        // 0x36 is 54 and 54 % 10 is 4, so the plain right shift is called "plain-4", a text that
        // cannot come from the table.
        return extended ? std::u16string()
                        : u"plain-" + std::u16string(1, char16_t(u'0' + scan % 10));
    });
    const keys::ScanLookup shift = names.KeyNameFromScan(0, 0x36, kFlagExtended);
    EXPECT_EQ(Printable(shift.name), "plain-4");
    EXPECT_EQ(shift.code, 0xE5);
    // The order matters: the extended name is asked for first, and the plain one just because that
    // answer was empty.
    EXPECT_EQ(calls, (std::vector<std::pair<uint8_t, bool>>{{0x36, true}, {0x36, false}}));

    // Other extended keys do not borrow the plain key's name.
    calls.clear();
    // A retry here would find the plain key's name and show the numpad Enter as the main Enter. A
    // single call and the table name prove that none took place.
    EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x1C, kFlagExtended).name), "NPAD Enter");
    EXPECT_EQ(calls, (std::vector<std::pair<uint8_t, bool>>{{0x1C, true}}));

    // When both questions to the source come back empty, right shift ends at its table name like
    // other keys.
    const KeyNames silent([](uint8_t, bool) { return std::u16string(); });
    EXPECT_EQ(Printable(silent.KeyNameFromScan(0, 0x36, kFlagExtended).name), "R-SHIFT");
}

// The replacement applies when the whole system name is one backslash or one U+FFE5. Two
// backslashes are a different name and pass unchanged.
TEST(KeyNames, RoKeyNamedLikeBackslashOrYenShowsFullwidthBackslash) {
    const struct {
        std::u16string system;
        std::u16string shown;
    } cases[] = {
        {u"\\", u"\uFF3C"},
        {u"\uFFE5", u"\uFF3C"},
        {u"Ro", u"Ro"},
        {u"\\\\", u"\\\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.system));
        // The lambda captures this copy by value, so the source holds its own text.
        const std::u16string system = c.system;
        const KeyNames names([system](uint8_t, bool) { return system; });
        EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x73, 0).name), Printable(c.shown));
        EXPECT_EQ(Printable(names.KeyNameFromCode(0x87).name), Printable(c.shown));
        // Only that key: the \| key keeps what the system says.
        EXPECT_EQ(Printable(names.KeyNameFromScan(0, 0x2B, 0).name), Printable(c.system));
    }
}

// Expected result of a lookup by code. For an unknown code the name is empty and scan and variant
// are both 0.
struct CodeCase {
    uint16_t code;
    std::u16string name;
    uint8_t scan;
    uint32_t variant;
};

TEST(KeyNameFromCode, EdgeCases) {
    const KeyNames names;
    // Codes from 0x8000 up address the media keys. Several rows sit inside that range or between
    // the ranges without belonging to a key, and must give the empty result. Code 0x32 leads to
    // scan 0x2B, whose own table code is 0x31, so this direction is not a strict inverse.
    const CodeCase cases[] = {
        {0x28, u"Enter", 0x1C, kPlain},
        {0x58, u"NPAD Enter", 0x1C, kExtended},
        {0x32, u"\\|", 0x2B, kPlain},  // the non-US # key shows as \|
        {0x80E9, u"Volume+", 0x30, kMedia},
        {0x8223, u"WWW Home", 0x32, kMedia},
        {0x91, u"HANJA/KANJI", 0xF1, kExtended},
        {0x90, u"KANA/HANGUL", 0xF2, kExtended},
        {0x87, u"\\", 0x73, kPlain},
        {0, u"", 0, 0},
        {0x8000, u"", 0, 0},
        {0x8000 + 1023, u"", 0, 0},
        {0x8000 + 2000, u"", 0, 0},
        {0xFFFF, u"", 0, 0},
        {0x100, u"", 0, 0},
        {0x4000, u"", 0, 0},
        {0x01, u"", 0, 0},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        const keys::CodeLookup r = names.KeyNameFromCode(c.code);
        EXPECT_EQ(Printable(r.name), Printable(c.name));
        EXPECT_EQ(r.scan, c.scan);
        EXPECT_EQ(r.variant, c.variant);
    }
}

TEST(KeyNameFromCode, EveryTableCodeLeadsBackToItsKey) {
    const KeyNames names;
    int codes = 0;
    // Covers the 128 scan rows in three variants. Positions with code 0 hold no key and are
    // skipped.
    for (int scan = 0; scan < 128; ++scan) {
        for (uint32_t variant : {kPlain, kExtended, kMedia}) {
            const uint16_t code = names.TableCode(static_cast<uint8_t>(scan), variant);
            if (code == 0) continue;
            ++codes;
            SCOPED_TRACE(testing::Message() << "scan " << scan << " variant " << variant);
            const keys::CodeLookup r = names.KeyNameFromCode(code);
            EXPECT_EQ(Printable(r.name),
                      Printable(names.TableName(static_cast<uint8_t>(scan), variant)));
            // The table row lies 0x80 below the scan code the keyboard sends: code 0x91 is found
            // in row 0x71 and reported as 0xF1. Because the raw table has nothing at 0xF1, the way
            // back is checked through KeyNameFromScan.
            if (code == 0x91 || code == 0x90) {
                // Stored as the Korean scan codes; the key code is the Hanja / Hangul key's.
                EXPECT_EQ(r.scan, scan + 0x80);
                EXPECT_EQ(r.variant, kExtended);
                EXPECT_EQ(names.KeyNameFromScan(0, r.scan, kFlagExtended).code, code);
                continue;
            }
            // Compares the code found at the returned position instead of the position itself, so
            // two positions may share a code as long as the lookup lands on one that carries it.
            EXPECT_EQ(names.TableCode(r.scan, r.variant), code);
            const uint32_t flags = variant == kMedia      ? kFlagMedia
                                   : variant == kExtended ? kFlagExtended
                                                          : 0;
            EXPECT_EQ(names.KeyNameFromScan(0, r.scan, flags).code, code);
        }
    }
    // If the table came back empty, the loop would skip every position and pass without having
    // checked anything.
    EXPECT_GT(codes, 100);  // the table was really walked
}

// The raw accessors do not fold the Korean scan codes: 0xF1 gives 0 here although KeyNameFromScan
// knows it. Rows past the table and an unknown variant such as 0x1000 also give an empty name or
// 0.
TEST(KeyNames, RawTableOutsideItsRange) {
    const KeyNames names;
    EXPECT_EQ(Printable(names.TableName(0x2B, kPlain)), "\\|");
    EXPECT_EQ(names.TableCode(0x36, kExtended), 0xE5);
    EXPECT_TRUE(names.TableName(0x36, kPlain).empty());
    EXPECT_TRUE(names.TableName(200, kPlain).empty());
    EXPECT_EQ(names.TableCode(0xF1, kExtended), 0);
    EXPECT_EQ(names.TableCode(0x20, 0x1000), 0);
    EXPECT_TRUE(names.TableName(0x20, 0x1000).empty());
    EXPECT_EQ(names.TableCode(0, kPlain), 0);
}

}  // namespace
