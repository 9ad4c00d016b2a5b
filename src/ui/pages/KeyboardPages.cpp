// The keyboard pages as a whole: building them, switching between them, the language and the
// refreshes that span pages. Each page's own set-up, refresh and clicks are in its own file.
#include "ui/pages/KeyboardPages.h"

#include <QLineEdit>
#include <QMenu>

#include "device/KeyboardModel.h"
#include "skin/CenterEdit.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "ui/pages/PageElements.h"

namespace ui::pages {

namespace e = elements;

namespace {

// The order must follow PageIndex, since Build uses the same number for the file, the page face
// and the click handler.
constexpr const char* kPageFiles[KeyboardPages::kPageCount] = {
    "M412\\skin_performance.ini", "M412\\skin_backlight.ini", "M412\\skin_assignment.ini"};

// One page as the device sees it: a skin on the main window.
class SkinPage final : public device::Page {
public:
    explicit SkinPage(std::unique_ptr<skin::TSkin> skin) : skin_(std::move(skin)) {}
    void bringToFront() override { skin_->BringToFront(); }
    // The view may be null, in which case there is nothing to hide.
    void hide() override {
        if (skin_->view() != nullptr) skin_->view()->hide();
    }
    void setFont(const std::string& name, int charset) override {
        skin_->SetSkinFont(QString::fromStdString(name), charset, true);
    }
    [[nodiscard]] skin::TSkin& skin() const { return *skin_; }

private:
    std::unique_ptr<skin::TSkin> skin_;
};

}  // namespace

KeyboardPages::KeyboardPages(device::KeyboardModel& device, PageHost& host)
    : device_(device), host_(host) {}

// The page skins belong to the device's page faces; only the picture is ours.
KeyboardPages::~KeyboardPages() = default;

// Gives null both for a number out of range and for a page that could not be built, so each caller
// has to test the result.
skin::TSkin* KeyboardPages::PageSkin(int n) const {
    return n >= 0 && n < kPageCount ? pages_[static_cast<size_t>(n)] : nullptr;
}

// Returns -1 when one of the shared controls is missing, otherwise a bit for each page made: 7 for
// all three, 5 when the backlight page failed. A failed page does not stop the others.
int KeyboardPages::Build(const std::string& skinFolder, int left, int top) {
    repeatTest_ = host_.newCenterEdit();
    effectMenu_ = host_.newPopupMenu();
    picker_ = host_.newColourPicker([this] { pickerColourChanged(); },
                                    [this](int channel) { pickerNumberChanged(channel); });
    if (repeatTest_ == nullptr || effectMenu_ == nullptr || picker_ == nullptr) return -1;
    repeatTest_->setObjectName("RepeatTestEdit");
    effectMenu_->setObjectName("EffectMenu");

    int made = 0;
    for (int i = 0; i < kPageCount; ++i) {
        // The handler captures this object and the page number, so the object must live as long as
        // the page can be clicked.
        auto skin = skin::TSkin::CreateSkin(
            host_.skins(), skinFolder, kPageFiles[i], &host_.form(),
            [this, i](skin::TSkin* page, const skin::TSkinButton* element) {
                if (page == nullptr || element == nullptr) return;
                switch (i) {
                    case kPerformance:
                        performanceClick(*element);
                        break;
                    case kBacklight:
                        backlightClick(*page, *element);
                        break;
                    default:
                        assignmentClick(*page, *element);
                        break;
                }
            },
            left, top, 0, 0);
        if (!skin) continue;
        // The plain pointer is taken before ownership moves to the device; the skin itself stays
        // at the same address, so pages_ remains valid while the device keeps the page.
        pages_[static_cast<size_t>(i)] = skin.get();
        device_.setPageFace(i, std::make_unique<SkinPage>(std::move(skin)));
        made |= 1 << i;
    }
    if (skin::TSkin* page = PageSkin(kPerformance)) setUpPerformance(*page);
    // The picture is built only along with the backlight page, and its failure does not show in
    // the returned bits.
    if (skin::TSkin* page = PageSkin(kBacklight)) {
        setUpBacklight(*page);
        (void)setUpPicture(skinFolder, left, top);
    }
    if (skin::TSkin* page = PageSkin(kAssignment)) setUpAssignment(*page);
    return made;
}

// The keys of the picture are switched off on the other two pages; for the backlight page
// RefreshBacklight decides that itself from the user mode.
void KeyboardPages::PageSelected(int n) {
    switch (n) {
        case kPerformance:
            repeatTest_->clear();
            if (skin::TSkin* page = PageSkin(kPerformance))
                host_.placeControl(*page, e::kRepeat[2], repeatTest_, skin::colours::kWhite);
            SetKeysEnabled(false);
            break;
        case kBacklight:
            RefreshBacklight();
            break;
        case kAssignment:
            SetKeysEnabled(false);
            break;
        default:
            break;
    }
    // The picture is raised last, after the page's own controls are laid out, so that it lies
    // above the page.
    if (picture_) picture_->BringToFront();
}

void KeyboardPages::LanguageChanged() {
    const auto texts = [this](skin::TSkin* page, std::span<const e::Captioned> captions) {
        if (page == nullptr) return;
        // A negative text id marks an element without a translated caption, which is left alone.
        for (const e::Captioned& c : captions)
            if (c.text >= 0) page->SetCaption(c.name, host_.text(c.text));
    };
    texts(PageSkin(kPerformance), e::kPerformanceCaptions);
    texts(PageSkin(kBacklight), e::kBacklightCaptions);
    texts(PageSkin(kAssignment), e::kAssignmentCaptions);
    refreshRepeat();
    // The menu must be filled in the new language before RefreshBacklight copies the effect's
    // caption from it.
    fillEffectMenu();
    RefreshBacklight();
    RefreshKeyCaptions(-1);
}

// Part -1 refreshes everything. Settings, backlight and the desktop's repeat are brought up to
// date for every part; only the repeat display and the key captions depend on it.
void KeyboardPages::RefreshPages(int part) {
    device_.RefreshLiveLighting();
    RefreshSettingsDisplay();
    if (part == -1 || part == kPerformance) refreshRepeat();
    if ((part == -1 || part == kAssignment) && PageSkin(kAssignment) != nullptr) {
        RefreshKeyCaptions(-1);
        skin::TSkin& page = *PageSkin(kAssignment);
        const int options = device_.shown().settings[device::settings::GameOptions];
        // The shift is done before the bit test: with options 5, bit 2 gives 1 and bit 1 gives 0.
        // An option with a negative bit is shown as on.
        for (const e::GameOption& option : e::kGameOptions)
            page.SetDown(option.name, option.bit < 0 || (options >> option.bit & 1) != 0);
    }
    applyRepeatToDesktop();
}

void KeyboardPages::applyRepeatToDesktop() {
    device_.ApplyShownRepeat();
}

void KeyboardPages::RefreshSettingsDisplay() {
    const auto& settings = device_.shown().settings;
    if (skin::TSkin* page = PageSkin(kPerformance))
        page->SetDown(e::kKeyMode[settings[device::settings::RolloverMode] != 0 ? 1 : 0], true);
    if (skin::TSkin* page = PageSkin(kBacklight)) {
        RefreshBacklight();
        page->SetSliderPos(e::kBrightness, settings[device::settings::Brightness]);
    }
    // The game mode pair is reversed against the key mode pair above: a non-zero setting presses
    // element 0, zero presses element 1.
    if (skin::TSkin* page = PageSkin(kAssignment))
        page->SetDown(e::kGameMode[settings[device::settings::GameMode] != 0 ? 0 : 1], true);
}

// The picture is tested first because live lighting is painted on it; the window must also be in
// front and this device the current one.
bool KeyboardPages::LightingAllowed() const {
    return picture_ != nullptr && host_.quietAndInFront() && host_.isCurrentDevice(&device_);
}

void KeyboardPages::previewSettings() {
    device_.Preview(device::PreviewPart::Settings);
}

}  // namespace ui::pages
