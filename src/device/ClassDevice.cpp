/*
 * Keeps one device object in step with the HID bus. PollConnection drops a lost device through
 * Detach or checks out a matching one, records its version and name, and then calls the model's
 * hooks. Input reports go through DispatchInputReport to the model's handler. Work that arrives
 * inside a Wait is queued by AfterSequence and run when the outermost SequenceScope ends. The
 * remaining functions keep the profile, page and firmware choices and give base answers that a
 * model may override.
 */
#include "device/ClassDevice.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/HidDevice.h"
#include "util/CaseFold.h"
#include "util/Text.h"

namespace device {

namespace {

// The file an absolute program path names after every symbolic link; the text itself when it
// names nothing (or is relative, which would depend on our working folder).
std::filesystem::path ResolvedProgram(const std::u16string& path) {
    const std::filesystem::path text = util::Utf16ToUtf8(path);
    if (!text.is_absolute()) return text;
    // With an error_code, canonical reports a missing file here instead of throwing.
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(text, error);
    return error ? text : resolved;
}

}  // namespace

TClassDevice::TClassDevice(DeviceEnv env, const ModelFacts& facts)
    : vendorId_(facts.vendorId), productId_(facts.productId), env_(env), facts_(facts) {
    lastExchangeTick_ = env_.loop.tick();
}

TClassDevice::~TClassDevice() = default;

bool TClassDevice::IsConnected() const {
    return platform::IsDeviceUsable(hidDevice_);
}

bool TClassDevice::IsSimulated() const {
    // A negative vendor or product id makes the device simulated for good; SetSimulated(false)
    // does not change that.
    return simulated_ || vendorId_ < 0 || productId_ < 0;
}

void TClassDevice::SetSimulated(bool on) {
    simulated_ = on;
    SelectBuiltInFirmware();
}

bool TClassDevice::IsAvailable() const {
    // The target of a running update counts as available even while it is off the bus.
    return (firmwareUpdate().running() && firmwareUpdate().isTarget(this)) || IsSimulated() ||
           IsConnected();
}

bool TClassDevice::IsReady() const {
    return IsAvailable() && (firmwareUpdate().running() || dataReady_);
}

void TClassDevice::Detach() {
    // The handle goes back to the bus while the pointer still names it. The fields are reset
    // before SelectBuiltInFirmware and DeviceLost run, so both already see version -1 and no
    // device.
    bus().checkIn(hidDevice_);
    hidDevice_ = nullptr;
    firmwareVersion_ = -1;
    productName_.clear();
    dataReady_ = false;
    busy_ = false;
    updateOffered_ = false;
    downloadFlag_ = false;
    deselected_ = true;
    firmwareFileText_.clear();
    SelectBuiltInFirmware();
    programLinks_ = {};
    DeviceLost();
    StampExchange();
}

int TClassDevice::PollConnection() {
    if (loop().terminating()) return 0;
    int result = 0;
    // After a loss the search goes on in the same poll, so a replacement found at once gives 1 and
    // not -1.
    if (hidDevice_ != nullptr && hidDevice_->checkedOut() && !hidDevice_->pluggedIn()) {
        Detach();
        result = -1;
    }
    // A device still held ends the poll here; otherwise it would be announced to the model again
    // each time.
    if (hidDevice_ != nullptr) return result;

    hidDevice_ =
        bus().checkOutByCallback([this](platform::HidDevice& hid) { return MatchHidDevice(hid); });

    if (IsSimulated() && !polledOnce_) result = 1;
    const bool connected = IsConnected();
    if (!IsSimulated() && !connected) return result;

    if (connected) {
        ++connectGeneration_;
        StampExchange();
        busy_ = false;
        firmwareVersion_ = hidDevice_->attributes().versionNumber;
        productName_ = hidDevice_->productName();
        const auto version = static_cast<uint16_t>(firmwareVersion_);
        // Both bounds are inclusive: with 0x0100 to 0x0120 supported, 0x0120 passes and 0x0121
        // does not. A device outside the range stays attached, but DispatchInputReport refuses its
        // reports.
        firmwareSupported_ = MinFirmwareVersion() <= version && version <= MaxFirmwareVersion();
        SelectBuiltInFirmware();
    } else {
        firmwareSupported_ = true;  // a simulated device always speaks our protocol
    }
    // Cleared before DeviceFound, because the hook may fill the links through setProgramLink and a
    // later clearing would wipe them.
    programLinks_ = {};
    DeviceFound();
    if (connected) (void)SendClock();  // nothing to do when the model has no clock report
    polledOnce_ = true;
    return 1;
}

bool TClassDevice::DispatchInputReport(platform::HidDevice* hid, uint8_t reportId, size_t size,
                                       const uint8_t* data) {
    if (loop().terminating() || !firmwareSupported_) return false;
    if (hid == nullptr || hid != hidDevice_ || !platform::IsDeviceUsable(hid)) return false;
    if (!HandleInputReport(reportId, data, size)) return false;
    // Only reports the handler took are counted, under their first data byte and not under the
    // report id.
    if (size > 0 && data != nullptr) {
        lastReplyCommand_ = data[0];
        ++replyCounts_[data[0]];
    }
    return true;
}

TClassDevice::SequenceScope::~SequenceScope() {
    // The depth drops before the call, since RunPutOffWork does nothing while a sequence is open.
    // With two nested scopes the inner one goes from 2 to 1 and runs nothing. Destructors are
    // noexcept, so queued work must not let an exception escape.
    if (--device_.sequenceDepth_ == 0) device_.RunPutOffWork();
}

bool TClassDevice::AfterSequence(std::function<void()> work) {
    // The test is on waitDepth_, not sequenceDepth_: the sequence's own code, running between its
    // waits, is not put off.
    if (waitDepth_ == 0) return false;
    putOff_.push_back(std::move(work));
    return true;
}

void TClassDevice::RunPutOffWork() {
    // Each piece may start a sequence of its own, which may put off more work: that runs
    // when it ends, from the scope it opened.
    while (sequenceDepth_ == 0 && waitDepth_ == 0 && !putOff_.empty()) {
        // The piece leaves the queue before it runs. A sequence it starts ends in a nested call of
        // this function, which would otherwise find the same piece at the front and run it again.
        auto work = std::move(putOff_.front());
        putOff_.pop_front();
        work();
    }
}

void TClassDevice::Wait(uint32_t maxMs) {
    // Opened first so that it closes last, when waitDepth_ has already dropped. A Wait outside any
    // sequence therefore runs, on its return, the work put off during it.
    const SequenceScope scope(*this);
    ++waitDepth_;
    loop().wait(maxMs);
    --waitDepth_;
}

void TClassDevice::SelectProfile(int n) {
    // The lambda keeps the unmapped n, so MapProfileIndex is applied once, when the call really
    // runs.
    if (AfterSequence([this, n] { SelectProfile(n); })) return;
    n = MapProfileIndex(n);
    if (n < 0 || n >= 5) return;
    shownProfile_ = n;
    ProfileSelected(n);
}

void TClassDevice::SelectPage(int n) {
    n = MapPageIndex(n);
    if (n < 0) return;
    pageRequest_ = n;
    // For a page of 4 or more, or one without a face, only the request is remembered: activePage_
    // stays and PageSelected is not called.
    if (n >= 4 || !pageSkins_[static_cast<size_t>(n)]) return;
    pageSkins_[static_cast<size_t>(n)]->bringToFront();
    activePage_ = n;
    PageSelected(n);
}

int TClassDevice::PageCaptionId(int i) const {
    const auto table = PageTable();
    return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)].first
                                                           : -1;
}

int TClassDevice::PageHintId(int i) const {
    const auto table = PageTable();
    return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)].second
                                                           : -1;
}

// Takes ownership in either case: a face for a page outside the array is destroyed instead of
// stored.
void TClassDevice::setPageFace(int n, std::unique_ptr<Page> face) {
    if (n >= 0 && static_cast<size_t>(n) < pageSkins_.size())
        pageSkins_[static_cast<size_t>(n)] = std::move(face);
}

void TClassDevice::DestroyPageSkins() {
    for (auto& page : pageSkins_) page.reset();
    pageSet_.reset();
}

void TClassDevice::HidePageSkins() {
    for (auto& page : pageSkins_)
        if (page) page->hide();
}

bool TClassDevice::SendClock() {
    const uint8_t id = ClockReportId();
    if (id == 0) return false;
    const uint32_t now = loop().tick();
    // Low byte first: tick 0x01020304 is sent as 04 03 02 01.
    const uint8_t bytes[4] = {static_cast<uint8_t>(now), static_cast<uint8_t>(now >> 8),
                              static_cast<uint8_t>(now >> 16), static_cast<uint8_t>(now >> 24)};
    return SetFeatureReport(id, bytes, 4);
}

bool TClassDevice::HandleInputReport(uint8_t, const uint8_t*, size_t) {
    return false;
}

void TClassDevice::SelectBuiltInFirmware() {
    // The empty choice means no file name, version -1, a null image and size 0.
    selectFirmware({});
}

void TClassDevice::selectFirmware(const FirmwareChoice& choice) {
    firmwareFileName_ = choice.fileName;
    firmwareFileVersion_ = choice.version;
    // Only the pointer is kept, so the image bytes must outlive the choice.
    builtInFirmware_ = choice.image;
    builtInFirmwareSize_ = choice.size;
}

void TClassDevice::restoreChoice(int profile, int page) {
    appliedProfile_ = shownProfile_ = activeProfile_ = profile;
    activePage_ = page;
}

void TClassDevice::setProgramLink(size_t j, const ProgramLinkRecord& link) {
    // at() throws for an index of 5 or more, before anything is changed.
    ProgramLinkRecord& kept = programLinks_.at(j);
    kept = link;
    kept[1040] = kept[1041] = 0;
}

PageSet* TClassDevice::createPageSet() {
    // The old faces must go first: clearing after the host's call would destroy those the new set
    // hands over through setPageFace.
    DestroyPageSkins();
    pageSet_ = host().createPageSet(*this);
    return pageSet_.get();
}

bool TClassDevice::MatchHidDevice(platform::HidDevice&) {
    return false;
}

void TClassDevice::WindowShown(WindowState /*state*/) {
    // This also brings shownProfile_ back to the active profile if the user was looking at another
    // one.
    if (IsConnected() || IsSimulated()) SelectProfile(activeProfile_);
}

void TClassDevice::ApplyChanges(ApplyReason reason) {
    if (reason == ApplyReason::UserApply) appliedProfile_ = shownProfile_;
}

uint8_t* TClassDevice::GetKeyProgram(int, int& keyIndex, int) {
    keyIndex = -1;
    return nullptr;
}

uint8_t* TClassDevice::GetKeyText(int, int& keyIndex, int) {
    keyIndex = -1;
    return nullptr;
}

ProfileRecord* TClassDevice::GetProfileRecord(int, uint8_t*& programLink) {
    programLink = nullptr;
    return nullptr;
}

int TClassDevice::FindProgramProfile(int profile, const std::u16string& path) const {
    if (profile < 0 || profile >= 5) return -1;
    const std::u16string link = ProgramLinkPath(programLinks_[static_cast<size_t>(profile)]);
    // The watcher reports the executable itself, while the user may have chosen a symbolic
    // link to it (games in /usr/games often are): failing the text, the files must be one.
    if (!util::EqualNoCase(link, path) && ResolvedProgram(link) != ResolvedProgram(path)) return -1;
    // A negative applied profile becomes 0, because -1 would read as no match.
    return std::max(appliedProfile_, 0);
}

bool TClassDevice::BuildPages(const std::string&, int, int) {
    DestroyPageSkins();
    activePage_ = 0;
    return true;
}

void TClassDevice::SetPageFont(const std::string& fontName, int charset) {
    for (auto& page : pageSkins_)
        if (page) page->setFont(fontName, charset);
}

}  // namespace device
