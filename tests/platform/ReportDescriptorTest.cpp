#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hid/ReportDescriptor.h"
#include "sim/Descriptors.h"

namespace {

using platform::hid::Collection;
using platform::hid::ParseReportDescriptor;
using Bytes = std::vector<uint8_t>;
using Ids = std::vector<uint8_t>;

Bytes bytesOf(std::span<const uint8_t> s) {
    return Bytes(s.begin(), s.end());
}

// Consumer control with report ids: id 3 is a 16-bit usage array (buttons on Windows), id 4 an
// 8-bit volume value.
const Bytes kConsumerControl = {
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,        // Consumer, Consumer Control, Application
    0x85, 0x03, 0x15, 0x00, 0x26, 0xFF, 0x03,  //   Report ID 3, logical 0..0x3FF
    0x19, 0x00, 0x2A, 0xFF, 0x03,              //   usages 0..0x3FF
    0x75, 0x10, 0x95, 0x02, 0x81, 0x00,        //   2 x 16 bits, Input (Array)
    0x85, 0x04, 0x09, 0xE0, 0x25, 0x64,        //   Report ID 4, Volume
    0x75, 0x08, 0x95, 0x01, 0x81, 0x02,        //   1 x 8 bits, Input (Var)
    0xC0,
};

// Two top-level collections. The mouse buttons are declared between Push and Pop, so X/Y get
// the 8-bit size back; the second collection has a 16-bit feature value.
const Bytes kMouseAndSystemControl = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,        // Generic Desktop, Mouse, Application
    0x85, 0x01, 0x75, 0x08, 0x95, 0x02,        //   Report ID 1, size 8, count 2
    0x09, 0x01, 0xA1, 0x00,                    //   Pointer, Physical
    0xA4, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03,  //     Push, buttons 1..3
    0x75, 0x01, 0x95, 0x03, 0x81, 0x02,        //     3 x 1 bit, Input (Var)
    0x95, 0x05, 0x81, 0x01,                    //     5 x 1 bit, Input (Const)
    0xB4,                                      //     Pop
    0x09, 0x30, 0x09, 0x31, 0x81, 0x06,        //     X, Y: 2 x 8 bits, Input (Var, Rel)
    0xC0, 0xC0,                                //   End Physical, End Application
    0x05, 0x01, 0x09, 0x80, 0xA1, 0x01,        // System Control, Application
    0x85, 0x02, 0x75, 0x02, 0x95, 0x01,        //   Report ID 2, 1 x 2 bits
    0x19, 0x81, 0x29, 0x83, 0x81, 0x00,        //   Input (Array)
    0x75, 0x06, 0x81, 0x03,                    //   6-bit pad
    0x75, 0x10, 0x09, 0x01, 0xB1, 0x02,        //   16-bit Feature (Var)
    0xC0,
};

// A 4-byte usage carries its own page; a long item is skipped; a Usage Page declared after the
// usage still applies to it (the page in effect at the Collection counts).
const Bytes kExtendedUsage = {
    0x05, 0x01, 0x0B, 0x02, 0x00, 0x19, 0xFF,  // Usage Page 1, Usage (0xFF190002)
    0xA1, 0x01,                                // Application
    0xFE, 0x02, 0x10, 0xAA, 0xBB,              //   long item, 2 data bytes
    0x75, 0x20, 0x95, 0x01, 0x91, 0x02,        //   32-bit Output (Var)
    0xC0, 0x09, 0x07, 0x06, 0x00, 0xFF,        // Usage 7, then Usage Page 0xFF00
    0xA1, 0x01, 0xC0,                          // Application without reports
};

// Main items after the last End Collection count toward that collection.
const Bytes kTrailingItem = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,        // Generic Desktop, Keyboard, Application
    0x75, 0x08, 0x95, 0x02, 0x81, 0x02,        //   2 bytes Input (Var)
    0xC0, 0x75, 0x10, 0x95, 0x03, 0xB1, 0x02,  // 6 bytes Feature (Var), outside
};

struct Expected {
    uint16_t usagePage;
    uint16_t usage;
    uint16_t input;
    uint16_t output;
    uint16_t feature;
    bool reportIds;
    Ids inputValues;
    Ids outputValues;
    Ids featureValues;
};

struct ValidCase {
    std::string name;
    Bytes descriptor;
    std::vector<Expected> collections;
};

TEST(ReportDescriptor, ParsesCollectionsLikeTheWindowsParser) {
    const std::vector<ValidCase> cases = {
        {"vendor interface",
         bytesOf(sim::vendorDescriptor()),
         {{0xFF19, 0xFF19, 64, 64, 774, true, {8}, {8}, {5, 6, 16, 17, 18, 19, 20, 21, 22, 32}}}},
        {"boot keyboard",
         bytesOf(sim::bootKeyboardDescriptor()),
         {{0x01, 0x06, 9, 2, 0, false, {}, {}, {}}}},
        {"consumer control", kConsumerControl, {{0x0C, 0x01, 5, 0, 0, true, {4}, {}, {}}}},
        {"mouse and system control",
         kMouseAndSystemControl,
         {{0x01, 0x02, 4, 0, 0, true, {1}, {}, {}}, {0x01, 0x80, 2, 0, 3, true, {}, {}, {2}}}},
        {"extended usage, long item",
         kExtendedUsage,
         {{0xFF19, 0x02, 0, 5, 0, false, {}, {0}, {}}, {0xFF00, 0x07, 0, 0, 0, false, {}, {}, {}}}},
        {"item after End Collection", kTrailingItem, {{0x01, 0x06, 3, 0, 7, false, {0}, {}, {0}}}},
    };

    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseReportDescriptor(c.descriptor.data(), c.descriptor.size());
        ASSERT_TRUE(parsed.has_value());
        ASSERT_EQ(parsed->size(), c.collections.size());
        for (size_t i = 0; i < c.collections.size(); ++i) {
            SCOPED_TRACE("collection " + std::to_string(i));
            const Collection& got = (*parsed)[i];
            const Expected& want = c.collections[i];
            EXPECT_EQ(got.caps.usagePage, want.usagePage);
            EXPECT_EQ(got.caps.usage, want.usage);
            EXPECT_EQ(got.caps.inputReportByteLength, want.input);
            EXPECT_EQ(got.caps.outputReportByteLength, want.output);
            EXPECT_EQ(got.caps.featureReportByteLength, want.feature);
            EXPECT_EQ(got.usesReportIds, want.reportIds);
            EXPECT_EQ(got.valueReportIds[0], want.inputValues);
            EXPECT_EQ(got.valueReportIds[1], want.outputValues);
            EXPECT_EQ(got.valueReportIds[2], want.featureValues);
        }
    }
}

TEST(ReportDescriptor, RejectsMalformedDescriptors) {
    const Bytes push33 = [] {
        Bytes b = {0x09, 0x01, 0xA1, 0x01};
        b.insert(b.end(), 33, 0xA4);
        b.insert(b.end(), 33, 0xB4);
        b.push_back(0xC0);
        return b;
    }();
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"truncated 2-byte item", {0x09, 0x01, 0xA1, 0x01, 0x26, 0xFF}},
        {"truncated long item", {0x09, 0x01, 0xA1, 0x01, 0xFE, 0x05, 0x10, 0x00, 0xC0}},
        {"End Collection without Collection", {0x09, 0x01, 0xA1, 0x01, 0xC0, 0xC0}},
        {"unclosed collection", {0x09, 0x01, 0xA1, 0x01, 0xA1, 0x00, 0xC0}},
        {"report id 0", {0x09, 0x01, 0xA1, 0x01, 0x85, 0x00, 0xC0}},
        {"report id 256", {0x09, 0x01, 0xA1, 0x01, 0x86, 0x00, 0x01, 0xC0}},
        {"pop without push", {0x09, 0x01, 0xA1, 0x01, 0xB4, 0xC0}},
        {"global stack overflow", push33},
        {"no top-level collection", {0x05, 0x01, 0x09, 0x02, 0x75, 0x08}},
        {"only a physical collection", {0x09, 0x01, 0xA1, 0x00, 0xC0}},
        {"data item before any collection",
         {0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x09, 0x01, 0xA1, 0x01, 0xC0}},
        {"report of 8193 bytes",
         {0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x96, 0x01, 0x20, 0xB1, 0x02, 0xC0}},
        {"report growing past the limit over several items",
         {0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x96, 0x00, 0x10, 0xB1, 0x02, 0xB1, 0x02, 0x95, 0x01,
          0xB1, 0x02, 0xC0}},
        {"count x size beyond 32 bits",
         {0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81,
          0x02, 0xC0}},
        {"numbered and unnumbered reports mixed",
         {0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x85, 0x01, 0x81, 0x02,
          0xC0}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ParseReportDescriptor(bytes.data(), bytes.size()).has_value());
    }
    EXPECT_FALSE(ParseReportDescriptor(nullptr, 10).has_value());
}

TEST(ReportDescriptor, LargestReportAtTheLimitIsAccepted) {
    // 8192 data bytes: the feature length is 8193 with the id byte.
    const Bytes b = {0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x96, 0x00, 0x20, 0xB1, 0x02, 0xC0};
    const auto parsed = ParseReportDescriptor(b.data(), b.size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)[0].caps.featureReportByteLength, 8193);
}

TEST(ReportDescriptor, EveryTruncationOfARealDescriptorIsRejected) {
    for (const Bytes& full :
         {bytesOf(sim::vendorDescriptor()), bytesOf(sim::bootKeyboardDescriptor())}) {
        for (size_t n = 0; n < full.size(); ++n) {
            // A copy of exactly n bytes, so a read past the prefix shows under a sanitizer.
            const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(ParseReportDescriptor(prefix.data(), prefix.size()).has_value())
                << "prefix of " << n << " bytes";
        }
        EXPECT_TRUE(ParseReportDescriptor(full.data(), full.size()).has_value());
    }
}

}  // namespace
