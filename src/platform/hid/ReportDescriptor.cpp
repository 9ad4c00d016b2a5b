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

// One walk over a descriptor: the item state of the HID specification, each item kind in its
// own step. A step answers false when the descriptor is malformed.
class Parser {
public:
    [[nodiscard]] bool item(uint8_t type, uint8_t tag, uint32_t value, size_t dataSize) {
        if (type == kGlobal) return globalItem(tag, value);
        if (type == kLocal) {
            localItem(tag, value, dataSize);
            return true;
        }
        if (type == kMain) {
            const bool ok = mainItem(tag, value);
            local_ = LocalState{};
            return ok;
        }
        return true;  // reserved item types are skipped
    }

    [[nodiscard]] std::optional<std::vector<Collection>> finish() {
        if (depth_ != 0 || (sawUnnumbered_ && sawNumbered_)) return std::nullopt;
        builder_.finishInto(result_);
        if (result_.empty()) return std::nullopt;
        for (Collection& c : result_) c.usesReportIds = sawNumbered_;
        return std::move(result_);
    }

private:
    bool globalItem(uint8_t tag, uint32_t value) {
        switch (tag) {
            case kUsagePage:
                global_.usagePage = value;
                return true;
            case kReportSize:
                global_.reportSize = value;
                return true;
            case kReportCount:
                global_.reportCount = value;
                return true;
            case kReportId:
                if (value == 0 || value >= kReportIds) return false;
                global_.reportId = value;
                return true;
            case kPush:
                if (globalStack_.size() >= kMaxGlobalStackDepth) return false;
                globalStack_.push_back(global_);
                return true;
            case kPop:
                if (globalStack_.empty()) return false;
                global_ = globalStack_.back();
                globalStack_.pop_back();
                return true;
            default:
                return true;
        }
    }

    void localItem(uint8_t tag, uint32_t value, size_t dataSize) {
        if (tag != kLocalUsage || local_.hasUsage) return;
        local_.hasUsage = true;
        local_.extendedUsage = dataSize == 4;
        local_.usage = value;
    }

    bool mainItem(uint8_t tag, uint32_t value) {
        switch (tag) {
            case kCollection:
                if (depth_ == 0 && value == kApplicationCollection) startApplication();
                ++depth_;
                return true;
            case kEndCollection:
                if (depth_ == 0) return false;
                --depth_;
                return true;
            case kInput:
            case kOutput:
            case kFeature:
                return dataItem(tag, value);
            default:
                return true;
        }
    }

    void startApplication() {
        builder_.finishInto(result_);
        uint16_t page = static_cast<uint16_t>(global_.usagePage);
        uint16_t usage = 0;
        if (local_.hasUsage) {
            if (local_.extendedUsage) page = static_cast<uint16_t>(local_.usage >> 16);
            usage = static_cast<uint16_t>(local_.usage);
        }
        builder_.start(page, usage);
    }

    bool dataItem(uint8_t tag, uint32_t value) {
        const uint64_t bits = uint64_t{global_.reportSize} * global_.reportCount;
        if (bits == 0) return true;
        if (!builder_.active()) return false;
        (global_.reportId == 0 ? sawUnnumbered_ : sawNumbered_) = true;
        const size_t reportType = tag == kInput    ? size_t{0}
                                  : tag == kOutput ? size_t{1}
                                                   : size_t{2};
        const bool isValue =
            (value & kConstantFlag) == 0 && (value & kVariableFlag) != 0 && global_.reportSize > 1;
        return builder_.addItem(reportType, static_cast<uint8_t>(global_.reportId), bits, isValue);
    }

    std::vector<Collection> result_;
    CollectionBuilder builder_;
    GlobalState global_;
    std::vector<GlobalState> globalStack_;
    LocalState local_;
    size_t depth_ = 0;
    bool sawUnnumbered_ = false;
    bool sawNumbered_ = false;
};

}  // namespace

std::optional<std::vector<Collection>> ParseReportDescriptor(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return std::nullopt;
    Parser parser;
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
        if (!parser.item((prefix >> 2) & 0x3, prefix >> 4, value, dataSize)) return std::nullopt;
    }
    return parser.finish();
}

}  // namespace platform::hid
