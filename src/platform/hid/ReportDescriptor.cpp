#include "platform/hid/ReportDescriptor.h"

#include <bitset>

// Decisions where descriptors in the wild disagree:
// - Long items (prefix 0xFE) are skipped; one running past the end is malformed.
// - Input/Output/Feature items outside a top-level application collection count toward the most
//   recent one (some devices append items after their End Collection); before the first one
//   there is nothing to count them toward, so the descriptor is malformed.
// - A collection's usage is the first Usage declared before it. A 4-byte Usage carries its own
//   page in the high 16 bits; a shorter one takes the Usage Page in effect at the Collection.
// - Report id 0 (no report ids) and numbered reports cannot be mixed in one descriptor: on the
//   wire the first byte of a report would be ambiguous.
// - Items of zero bits (size or count 0) create no report.
// - Limits: one report carries at most kMaxReportBytes bytes besides its id (8192; the keyboard's
//   largest is 773), the global stack holds at most kMaxGlobalStackDepth entries.

namespace platform::hid {
namespace {

constexpr uint64_t kMaxReportBytes = 8192;
constexpr uint64_t kMaxReportBits = kMaxReportBytes * 8;
constexpr size_t kMaxGlobalStackDepth = 32;
constexpr size_t kReportTypes = 3;
constexpr size_t kReportIds = 256;

enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

enum MainTag : uint8_t {
    kInput = 0x8,
    kOutput = 0x9,
    kCollection = 0xA,
    kFeature = 0xB,
    kEndCollection = 0xC,
};

enum GlobalTag : uint8_t {
    kUsagePage = 0x0,
    kReportSize = 0x7,
    kReportId = 0x8,
    kReportCount = 0x9,
    kPush = 0xA,
    kPop = 0xB,
};

constexpr uint8_t kLocalUsage = 0x0;
constexpr uint32_t kApplicationCollection = 0x01;
constexpr uint32_t kConstantFlag = 0x01;
constexpr uint32_t kVariableFlag = 0x02;
constexpr uint8_t kLongItemPrefix = 0xFE;

struct GlobalState {
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

struct LocalState {
    bool hasUsage = false;
    bool extendedUsage = false;
    uint32_t usage = 0;
};

// The top-level collection that data items currently count toward.
class CollectionBuilder {
public:
    void start(uint16_t usagePage, uint16_t usage) {
        for (auto& perType : bits_) perType.fill(0);
        for (auto& seen : valueSeen_) seen.reset();
        current_ = Collection{};
        current_.caps.usagePage = usagePage;
        current_.caps.usage = usage;
        active_ = true;
    }

    [[nodiscard]] bool active() const { return active_; }

    // False when the report grows beyond the limit.
    [[nodiscard]] bool addItem(size_t type, uint8_t reportId, uint64_t itemBits, bool isValue) {
        uint32_t& total = bits_[type][reportId];
        if (itemBits > kMaxReportBits - total) return false;
        total += static_cast<uint32_t>(itemBits);
        if (isValue && !valueSeen_[type].test(reportId)) {
            valueSeen_[type].set(reportId);
            current_.valueReportIds[type].push_back(reportId);
        }
        return true;
    }

    void finishInto(std::vector<Collection>& out) {
        if (!active_) return;
        uint16_t* lengths[kReportTypes] = {&current_.caps.inputReportByteLength,
                                           &current_.caps.outputReportByteLength,
                                           &current_.caps.featureReportByteLength};
        for (size_t type = 0; type < kReportTypes; ++type) {
            uint32_t longest = 0;
            for (uint32_t b : bits_[type]) longest = b > longest ? b : longest;
            // The id byte is counted also when the descriptor uses no report ids.
            *lengths[type] = longest == 0 ? 0 : static_cast<uint16_t>((longest + 7) / 8 + 1);
        }
        out.push_back(std::move(current_));
        active_ = false;
    }

private:
    bool active_ = false;
    Collection current_;
    std::array<std::array<uint32_t, kReportIds>, kReportTypes> bits_{};
    std::array<std::bitset<kReportIds>, kReportTypes> valueSeen_;
};

}  // namespace

std::optional<std::vector<Collection>> ParseReportDescriptor(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return std::nullopt;

    std::vector<Collection> result;
    CollectionBuilder builder;
    GlobalState global;
    std::vector<GlobalState> globalStack;
    LocalState local;
    size_t depth = 0;
    bool sawUnnumbered = false;
    bool sawNumbered = false;

    size_t pos = 0;
    while (pos < size) {
        const uint8_t prefix = data[pos];
        const size_t left = size - pos - 1;
        if (prefix == kLongItemPrefix) {
            if (left < 2 || left - 2 < data[pos + 1]) return std::nullopt;
            pos += 3 + size_t{data[pos + 1]};
            continue;
        }
        const size_t dataSize = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (left < dataSize) return std::nullopt;
        uint32_t value = 0;
        for (size_t i = 0; i < dataSize; ++i) value |= uint32_t{data[pos + 1 + i]} << (8 * i);
        pos += 1 + dataSize;

        const uint8_t type = (prefix >> 2) & 0x3;
        const uint8_t tag = prefix >> 4;

        if (type == kGlobal) {
            switch (tag) {
                case kUsagePage:
                    global.usagePage = value;
                    break;
                case kReportSize:
                    global.reportSize = value;
                    break;
                case kReportCount:
                    global.reportCount = value;
                    break;
                case kReportId:
                    if (value == 0 || value >= kReportIds) return std::nullopt;
                    global.reportId = value;
                    break;
                case kPush:
                    if (globalStack.size() >= kMaxGlobalStackDepth) return std::nullopt;
                    globalStack.push_back(global);
                    break;
                case kPop:
                    if (globalStack.empty()) return std::nullopt;
                    global = globalStack.back();
                    globalStack.pop_back();
                    break;
                default:
                    break;
            }
        } else if (type == kLocal) {
            if (tag == kLocalUsage && !local.hasUsage) {
                local.hasUsage = true;
                local.extendedUsage = dataSize == 4;
                local.usage = value;
            }
        } else if (type == kMain) {
            switch (tag) {
                case kCollection:
                    if (depth == 0 && value == kApplicationCollection) {
                        builder.finishInto(result);
                        uint16_t page = static_cast<uint16_t>(global.usagePage);
                        uint16_t usage = 0;
                        if (local.hasUsage) {
                            if (local.extendedUsage)
                                page = static_cast<uint16_t>(local.usage >> 16);
                            usage = static_cast<uint16_t>(local.usage);
                        }
                        builder.start(page, usage);
                    }
                    ++depth;
                    break;
                case kEndCollection:
                    if (depth == 0) return std::nullopt;
                    --depth;
                    break;
                case kInput:
                case kOutput:
                case kFeature: {
                    const uint64_t bits = uint64_t{global.reportSize} * global.reportCount;
                    if (bits == 0) break;
                    if (!builder.active()) return std::nullopt;
                    (global.reportId == 0 ? sawUnnumbered : sawNumbered) = true;
                    const size_t reportType = tag == kInput    ? size_t{0}
                                              : tag == kOutput ? size_t{1}
                                                               : size_t{2};
                    const bool isValue = (value & kConstantFlag) == 0 &&
                                         (value & kVariableFlag) != 0 && global.reportSize > 1;
                    if (!builder.addItem(reportType, static_cast<uint8_t>(global.reportId), bits,
                                         isValue)) {
                        return std::nullopt;
                    }
                    break;
                }
                default:
                    break;
            }
            local = LocalState{};
        }
        // Reserved item types are skipped.
    }

    if (depth != 0 || (sawUnnumbered && sawNumbered)) return std::nullopt;
    builder.finishInto(result);
    if (result.empty()) return std::nullopt;
    for (Collection& c : result) c.usesReportIds = sawNumbered;
    return result;
}

}  // namespace platform::hid
