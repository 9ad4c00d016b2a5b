// The main window's face: the main skin with its captions, tabs and menus, and what each of
// its elements does when clicked.
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QScreen>
#include <QUrl>
#include <optional>
#include <string_view>

#include "BuildInfo.h"
#include "app/ControlPools.h"
#include "app/Forms.h"
#include "app/FunctionMenu.h"
#include "app/MainElements.h"
#include "app/MainForm.h"
#include "app/Prompter.h"
#include "app/SingleInstance.h"
#include "device/ClassDevice.h"
#include "lang/TextIds.h"
#include "macro/KeyRecord.h"
#include "macro/MacroStore.h"
#include "platform/Desktop.h"
#include "platform/Loop.h"
#include "skin/CaptionLook.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "ui/update/UpdateWindow.h"
#include "util/Fields.h"
#include "util/Text.h"

namespace app {

namespace {

namespace el = main_elements;

using skin::CaptionLook;
using skin::TColor;
using namespace skin::colours;

// Number of the toggle group that BuildMainWindow puts the page tabs in.
constexpr int kPageGroup = 1;
// Counted from zero over the whole table, entries without a handler included. An element inserted
// above the tabs shifts this number, and the assertions behind the table then stop the build.
constexpr size_t kFirstTab = 24;  // the first tab in ElementNames
// Sizes the tab loops and bounds the page index: ShowPage refuses 4 and above, and RebuildPageTabs
// offers no more tabs than this, however many pages a device has.
constexpr int kTabCount = 4;

constexpr auto kLeft = skin::CaptionAlign::Left;  // with a 4-pixel margin, as kRight
constexpr auto kCentre = skin::CaptionAlign::Centre;
constexpr auto kRight = skin::CaptionAlign::Right;

// The main skin's buttons and static captions (a static caption takes no mouse).
constexpr std::array<TColor, 4> kButtonColours = {kGrey, kSilver, kWhite, kDark};
constexpr CaptionLook Button(int size, std::array<TColor, 4> colours = kButtonColours) {
    return skin::Clickable(kCentre, size, colours);
}
constexpr CaptionLook Static(skin::CaptionAlign align, int size, TColor colour,
                             bool wraps = false) {
    return skin::Label(align, size, colour, wraps);
}

// The version is cut to its low 16 bits before formatting, so a caller must sort out -1 (no
// version known) first; it would otherwise print as 65535.
QString FirmwareText(int32_t version) {
    return QString::fromStdString(util::FormatVersionNumber(static_cast<uint16_t>(version)));
}

// A profile name as a menu caption: ampersands shown, a lone "-" no separator.
QString MenuCaption(const QString& text) {
    return QString::fromStdU16String(util::EscapeMenuCaption(text.toStdU16String()));
}

}  // namespace

// One element of the main skin. A missing handler ignores clicks, a missing look leaves the
// caption as the skin file draws it, a missing text leaves the caption to the code.
struct MainWindow::Element {
    // Compared with the clicked element's name in OnSkinClick, where the first match wins, so a
    // name should stand in the table once.
    const char* name;
    // Takes the skin and the element along so that one handler can serve several elements (the
    // tabs, "Help" and "Web") and a menu can open at the one clicked.
    void (MainWindow::*onClick)(skin::TSkin&, const skin::TSkinButton&) = nullptr;
    std::optional<CaptionLook> look{};
    std::optional<int> text{};  // set whenever the language is applied
};

// The table is static, so the span handed out stays valid for the life of the program and callers
// may keep the names in it.
std::span<const MainWindow::Element> MainWindow::ElementNames() {
    using W = MainWindow;
    static constexpr Element kElements[] = {
        {.name = el::kMin, .onClick = &W::minimiseClick},
        {.name = el::kExit, .onClick = &W::closeClick},
        {.name = el::kOk, .onClick = &W::okClick, .look = Button(12), .text = text::Ok},
        {.name = el::kApply, .onClick = &W::applyClick, .look = Button(12), .text = text::Save},
        {.name = el::kCancel, .onClick = &W::closeClick, .look = Button(12), .text = text::Cancel},
        {.name = el::kHelp, .onClick = &W::webClick},
        // Its caption is the web address.
        {.name = el::kWeb,
         .onClick = &W::webClick,
         .look = Button(10, {kGrey, kSilver, kRed, kGrey})},
        {.name = el::kPagePos},  // hidden: only its rectangle, where the pages go
        {.name = el::kLanguage,
         .onClick = &W::languageClick,
         .look = Button(10, {kGrey, kSilver, kRed, kGrey}),
         .text = text::LanguageName},
        {.name = el::kPrevDevice, .onClick = &W::previousDeviceClick},
        {.name = el::kNextDevice, .onClick = &W::nextDeviceClick},
        {.name = el::kProfileSelect, .onClick = &W::profileSelectClick, .look = Button(14)},
        {.name = el::kProfileManagement,
         .onClick = &W::profileManagementClick,
         .look = Button(14, {kGrey, kSilver, kRed, kDark}),
         .text = text::GameProfileManagement},
        // Opens the update window's list; its caption is the number of updates.
        {.name = el::kUpdateTool,
         .onClick = &W::updateToolClick,
         .look = CaptionLook{.size = 7, .colours = skin::SameColour(kWhite), .bold = false}},
        {.name = el::kDeviceSelect,
         .onClick = &W::deviceSelectClick,
         .look = Button(14, {kGrey, kSilver, kWhite, kGrey})},
        {.name = el::kResetDefault,
         .onClick = &W::resetDefaultClick,
         .look = Button(12),
         .text = text::Default},
        {.name = el::kReset, .onClick = &W::resetClick, .look = Button(12), .text = text::Reset},
        {.name = el::kImport, .onClick = &W::importClick, .look = Button(12), .text = text::Import},
        {.name = el::kExport, .onClick = &W::exportClick, .look = Button(12), .text = text::Export},
        // Opens the light-sync dialog once that dialog exists.
        {.name = el::kLightSync,
         .onClick = &W::lightSyncClick,
         .look = Button(14),
         .text = text::LightSync},
        // Updates the current keyboard at once, after its question.
        {.name = el::kUpdateButton,
         .onClick = &W::updateButtonClick,
         .look = Button(12, {kYellow, kSilver, kWhite, kDark})},
        // The firmware-update display's defaults.
        {.name = el::kFirmwareBrowse},
        {.name = el::kFirmwareFileName},
        {.name = el::kFirmwareProgress},
        {.name = el::kTabs[0], .onClick = &W::pageTabClick, .look = Button(14)},
        {.name = el::kTabs[1], .onClick = &W::pageTabClick, .look = Button(14)},
        {.name = el::kTabs[2], .onClick = &W::pageTabClick, .look = Button(14)},
        {.name = el::kTabs[3], .onClick = &W::pageTabClick, .look = Button(14)},
        {.name = el::kDeviceCaption1, .look = Static(kCentre, 10, kGrey, true)},
        {.name = el::kDeviceCaption, .look = Static(kRight, 10, kGrey)},
        {.name = el::kPageCaption, .look = Static(kLeft, 10, kGrey)},
        {.name = el::kSwFwVersion, .look = Static(kLeft, 10, kWhite, true)},
        {.name = el::kSwVersion, .look = Static(kCentre, 10, kWhite, true)},
        {.name = el::kHwVersion, .look = Static(kCentre, 10, kWhite)},
        {.name = el::kDeviceImage},
        {.name = el::kFirmwarePath},
        {.name = el::kFirmwareState},
        {.name = el::kNotSupported, .look = Static(kCentre, 14, kYellow, true)},
    };
    static_assert(std::size(kElements) == 38);
    // Checks that the first and the last tab sit where kFirstTab says. TabName relies on the four
    // being adjacent and in page order.
    static_assert(std::string_view(kElements[kFirstTab].name) == el::kTabs[0] &&
                  std::string_view(kElements[kFirstTab + kTabCount - 1].name) == el::kTabs[3]);
    return kElements;
}

// The index must be 0 to 3 and is not checked here. TabName(2), for example, reads entry 26, which
// is the third tab.
const char* MainWindow::TabName(int index) {
    return ElementNames()[kFirstTab + static_cast<size_t>(index)].name;
}

// Makes just the view and the menus. The main skin comes later, from BuildMainWindow, which is why
// methods that can run before it test mainSkin_ first. The view and both menus are children of
// this window, so Qt deletes them with it.
MainWindow::MainWindow(TForm1& form, MainWindowParts parts)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window),
      form_(form),
      parts_(std::move(parts)) {
    setObjectName("Form1");
    setAttribute(Qt::WA_QuitOnClose, false);  // closing only hides to the tray
    view_ = new skin::SkinView(this);
    view_->setObjectName("Image1");
    languageMenu_ = new QMenu(this);
    languageMenu_->setObjectName("TntPopupMenuLanguage");
    profileMenu_ = new QMenu(this);
    profileMenu_->setObjectName("TntPopupMenuProfileSelect");
    functionMenu_ = std::make_unique<FunctionMenu>(form_, *this);
}

// The skin must go here, while view_ still exists: the view is a child widget and is deleted by
// the QWidget destructor, which runs after this body.
MainWindow::~MainWindow() {
    DestroyMainSkin();
}

void MainWindow::DestroyMainSkin() {
    // Detached before it is destroyed, so that the view does not keep a pointer to a skin that is
    // gone.
    if (mainSkin_) view_->detachSkin(mainSkin_.get());
    mainSkin_.reset();
}

// Tells the devices that the window moved. A skin-moved event counts as handled even when its code
// or guard does not match; it then has no effect. Other events go on to QWidget.
bool MainWindow::event(QEvent* event) {
    if (event->type() == skin::SkinMovedEvent::kType) {
        const auto* moved = static_cast<skin::SkinMovedEvent*>(event);
        DeviceTable& devices = form_.Devices();
        // Both numbers must match the instance constants before the devices hear of the move.
        if (moved->code == kInstanceCode && moved->guard == kInstanceGuard)
            for (int i = 0; i < devices.DeviceCount(); ++i) devices.At(i)->WindowMoved();
        return true;
    }
    return QWidget::event(event);
}

// The form decides about each close, whether it came from a button, OK or the window system: true
// lets the close through because the program ends, false refuses it and the window goes to the
// tray.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->setAccepted(form_.FormClose());
}

DeviceTable& MainWindow::deviceTable() const {
    return form_.Devices();
}

// Can be run again to rebuild the window: the device menu is kept, while the old main skin and the
// devices' page skins are dropped first. False means that the menu, the skin or some device's
// pages could not be made; what was built until then stays, so the caller must not carry on as if
// the window were complete.
bool MainWindow::BuildMainWindow() {
    DeviceTable& devices = form_.Devices();
    if (deviceMenu_ == nullptr) deviceMenu_ = form_.Pools().NewPopupMenu();
    if (deviceMenu_ == nullptr) return false;
    deviceMenu_->setObjectName("DeviceMenu");
    // The old skin leaves the view before a new one is created on the same view, and the page
    // skins go too, since they are built anew below at the new skin's page position.
    DestroyMainSkin();
    for (int i = 0; i < devices.DeviceCount(); ++i) devices.At(i)->DestroyPageSkins();

    // The skin reports clicks through this lambda, which holds a plain pointer to the window. That
    // holds because the window owns the skin and destroys it in its own destructor.
    mainSkin_ = skin::TSkin::CreateSkin(
        parts_.skins, parts_.skinPath, "skin_main.ini", this, view_,
        [this](skin::TSkin* skin, const skin::TSkinButton* element) { OnSkinClick(skin, element); },
        0, 0, 0, 0);
    if (!mainSkin_) return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the edge
    // outside: a desk 1280 wide starting at 0 has right() 1279 and passes 1280.
    mainSkin_->PlaceWindow(desk.left(), desk.top(), desk.right() + 1, desk.bottom() + 1, true,
                           kWhite);
    setFixedSize(mainSkin_->width(), mainSkin_->height());

    // This element merely marks a place in the skin file. Its rectangle is read before it is
    // hidden, and its left top corner is where each device lays its pages. A skin without it gets
    // no pages, yet the build goes on.
    if (const skin::TSkinButton* pagePos = mainSkin_->FindButton(el::kPagePos)) {
        pageArea_ = pagePos->Rect;
        mainSkin_->SetVisible(el::kPagePos, false);
        for (int i = 0; i < devices.DeviceCount(); ++i) {
            parts_.loop.pump();
            if (!devices.At(i)->BuildPages(parts_.skinPath, pageArea_.left, pageArea_.top))
                return false;
        }
    }
    StyleCaptions();

    std::vector<std::string> tabs;
    for (int i = 0; i < kTabCount; ++i) tabs.emplace_back(TabName(i));
    mainSkin_->SetToggle(tabs, kPageGroup);
    // The pointers are fetched now, while each tab can still be found by name. RebuildPageTabs
    // later takes out the tabs a device lacks, and from then on it needs these pointers to bring
    // them back.
    for (int i = 0; i < kTabCount; ++i)
        pageTabs_[static_cast<size_t>(i)] = mainSkin_->FindButton(TabName(i));
    mainSkin_->SetVisible(tabs, false);

    profileMenu_->clear();
    // Five entries, made in profile order with the profile number 0 to 4 as tag.
    // RefreshProfileMenu later updates them by position, so the order must not change.
    for (int i = 0; i < 5; ++i)
        ControlPools::AddMenuItem(*profileMenu_, MenuCaption(ProfileName(i)), i);

    mainSkin_->SetPlaceholder(el::kDeviceImage, "");  // the picture of the device in use
    mainSkin_->LoadPlaceholderImage(el::kDeviceImage, "", "");
    // Stays off until RefreshUpdateTool finds a connected device with an update on offer.
    mainSkin_->SetEnabled(el::kUpdateButton, false);
    // Comes last, when the skin, the pages and the tab pointers that showing a device needs are in
    // place.
    devices.SetCurrentDevice(0);
    return true;
}

// Sets looks with an empty text, so it has to run before the captions are filled in; the wording
// comes from ApplyTexts and the Refresh methods.
void MainWindow::StyleCaptions() {
    for (const Element& element : ElementNames())
        if (element.look) skin::ApplyLook(*mainSkin_, element.name, *element.look, QString());
}

// Takes 0 to 4; another number, such as the -1 RefreshProfileMenu passes without a device, gives
// an empty text. For n = 2 the standard name is the translated word followed by 3, and it is also
// the answer when no device or record is there.
QString MainWindow::ProfileName(int n) const {
    if (n < 0 || n > 4) return {};
    // The name the user gave the profile; an empty one, or the default name a new profile
    // carries, shows as "PROFILE" and the number in the user's language.
    const QString standard = form_.GetText(text::Profile) + QString::number(n + 1);
    device::TClassDevice* device = deviceTable().Current();
    uint8_t* link = nullptr;
    const device::ProfileRecord* record =
        device != nullptr ? device->GetProfileRecord(n, link) : nullptr;
    if (record == nullptr) return standard;
    const std::u16string name = record->nameText();
    // Comparing with the default name keeps an unnamed profile in the user's language: it is
    // translated at each call instead of showing the stored default.
    if (name.empty() || name == device::DefaultProfileName(n)) return standard;
    return QString::fromStdU16String(name);
}

// Run whenever the language is applied, also before the main skin exists: the menus are then
// filled and the skin's captions are left for a later call. Captions that depend on the device or
// the updates come last, through the two Refresh calls.
void MainWindow::ApplyTexts() {
    form_.Language().FillMenu(*languageMenu_);
    functionMenu_->ApplyTexts();
    RefreshProfileMenu();
    if (mainSkin_) {
        for (const Element& element : ElementNames())
            if (element.text) mainSkin_->SetCaption(element.name, form_.GetText(*element.text));
        mainSkin_->SetCaption(el::kWeb, QString::fromStdString(parts_.webSite));
        // The tab captions are not in the element table because they depend on the device in use,
        // which names a text for each of its pages.
        if (device::TClassDevice* device = form_.Devices().Current())
            for (int i = 0; i < kTabCount; ++i)
                mainSkin_->SetCaption(TabName(i), form_.GetText(device->PageCaptionId(i)));
        // The first line is kept even when it is empty, so the version stands on the second line
        // with or without the demo mark.
        mainSkin_->SetCaption(el::kSwVersion,
                              QString("%1\n%2").arg(parts_.demo ? "DEMO" : "", M412_VERSION_TEXT));
    }
    RefreshDeviceCaptions();
    RefreshUpdateTool();
}

// The font is set twice because Qt draws the widgets and the skin draws its own captions. Just the
// family changes for Qt, so sizes are kept; the charset matters to the skin alone.
void MainWindow::SetUiFont(const QString& face, int charset) {
    QFont font = this->font();
    font.setFamily(face);
    setFont(font);
    if (mainSkin_) mainSkin_->SetSkinFont(face, charset, true);
}

// Brings what the main skin shows about the current device up to date. Without a device the
// version captions and the buttons are still set, while the name, page caption, picture and
// warning stay as they were.
void MainWindow::RefreshDeviceCaptions() {
    if (!mainSkin_) return;
    device::TClassDevice* device = deviceTable().Current();
    int ready = 0;
    for (int i = 0; i < deviceTable().DeviceCount(); ++i)
        ready += deviceTable().At(i)->IsReady() ? 1 : 0;
    // The dashes stand while no ready device has told its version (-1). A ready device that is not
    // connected shows as virtual instead, except during a firmware update, when a missing
    // connection must not turn the caption to "(Virtual Device)".
    QString firmware = "---";
    if (device != nullptr && device->IsReady()) {
        if (device->firmwareVersion() != -1) firmware = FirmwareText(device->firmwareVersion());
        if (!device->IsConnected() && !form_.firmwareUpdateRunning()) firmware = "(Virtual Device)";
    }
    skin::TSkin& skin = *mainSkin_;
    // No device counts as supported, so the version caption is not red merely because nothing is
    // plugged in.
    const bool supported = device == nullptr || device->firmwareSupported();
    if (device != nullptr) {
        // A requested page goes before the active one, as in ShowPage: with request 2 and active
        // page 0 the caption is that of page 2; with request -1 it is that of page 0.
        const int page = device->pageRequest() != -1 ? device->pageRequest() : device->activePage();
        skin.SetCaption(el::kPageCaption, form_.GetText(device->PageHintId(page)));
        const QString name = QString::fromStdString(device->GetModelName());
        skin.SetCaption(el::kDeviceCaption1, name);
        skin.SetCaption(el::kDeviceCaption, name);
        // The supported case sets the complete style and not just the text, because the caption
        // may still be red from a device shown before.
        if (supported) {
            skin.SetCaptionStyle(el::kDeviceSelect, {.text = name,
                                                     .size = 14,
                                                     .fontStyle = skin::FontStyle::Bold,
                                                     .colour = kGrey,
                                                     .overColour = kSilver,
                                                     .downColour = kWhite});
        } else {
            skin.SetCaption(el::kDeviceSelect, name);
            skin.SetTextColor(el::kDeviceSelect, kRed, true);
        }
    }
    skin.SetCaption(
        el::kSwFwVersion,
        QString("%1: %2, FW: %3").arg(parts_.demo ? "DEMO-SW" : "SW", M412_VERSION_TEXT, firmware));
    skin.SetCaption(el::kHwVersion, QString("FW: %1").arg(firmware));
    skin.SetTextColor(el::kHwVersion, supported ? kWhite : kRed, true);
    // Switching needs a second ready device, so with one ready device, or none, the arrows and the
    // device menu are off.
    skin.SetEnabled(std::vector<std::string>{el::kNextDevice, el::kPrevDevice, el::kDeviceSelect},
                    ready > 1);
    skin.SetEnabled(el::kLightSync, device != nullptr && device->TakesPartInLightSync());
    RefreshUpdateTool();
    if (device != nullptr) {
        skin.LoadPlaceholderImage(el::kDeviceImage, parts_.skinPath, device->DeviceImageFile());
        QString warning;
        // One caption serves both warnings and unsupported firmware goes first. A hardware fault
        // counts just while the device is connected. With neither, the empty text clears the
        // warning of the device shown before.
        if (!device->firmwareSupported())
            warning = form_.GetText(text::FirmwareNotSupported);
        else if (device->IsConnected() && device->hardwareFault())
            warning = form_.GetText(text::HardwareFault);
        skin.SetCaption(el::kNotSupported, warning);
    }
}

void MainWindow::RebuildPageTabs() {
    if (!mainSkin_) return;
    device::TClassDevice* device = deviceTable().Current();
    // Stays 0 without a device, which takes out each tab. A device with three pages keeps tabs 0
    // to 2 and loses tab 3; one with six pages gets four tabs.
    int count = 0;
    // One tab per page: light sync has its own button, and a tab without a page would show
    // another page under a caption the tables do not have.
    if (device != nullptr)
        count = std::min<int>(kTabCount, static_cast<int>(device->PageTable().size()));
    for (int i = 0; i < kTabCount; ++i) {
        const skin::TSkinButton* tab = pageTabs_[static_cast<size_t>(i)];
        // The skin file may lack a tab; its pointer is then null from BuildMainWindow on.
        if (tab == nullptr) continue;
        // A tab this device does not have is taken out: hidden, and found by no name.
        mainSkin_->SetPresent(*tab, i < count);
        // Addressed by pointer because a tab that was just taken out can no longer be found by
        // name. The caption is asked for each of the four tabs, so PageCaptionId must accept 0 to
        // 3 even for a device with fewer pages.
        mainSkin_->SetCaption(
            *tab, device != nullptr ? form_.GetText(device->PageCaptionId(i)) : QString());
    }
    mainSkin_->RedrawButtons("", false);
    mainSkin_->Refresh(true);
}

// A negative index leaves the choice to the device. The old page's controls are hidden before
// anything is checked, so they also vanish when no device is left to show a page for.
void MainWindow::ShowPage(int index) {
    form_.Pools().HidePageControls(*this);
    device::TClassDevice* device = deviceTable().Current();
    if (device == nullptr) return;
    // The device's requested page wins over its active one. If that yields no valid number either,
    // the range check below ends the call with no page selected.
    if (index < 0)
        index = device->pageRequest() != -1 ? device->pageRequest() : device->activePage();
    if (!mainSkin_ || index < 0 || index >= kTabCount) return;
    device->SelectPage(index);
    // Brings the tabs in line when the page was chosen by something other than a click on its tab;
    // a tab already down is left alone.
    if (!mainSkin_->IsDown(TabName(index))) mainSkin_->SetDown(TabName(index), true);
    mainSkin_->SetCaption(el::kPageCaption, form_.GetText(device->PageHintId(index)));
}

// Finds the handler by the element's name. A name that is not in the table is ignored, just like
// an entry without a handler.
void MainWindow::OnSkinClick(skin::TSkin* skin, const skin::TSkinButton* element) {
    if (skin == nullptr || element == nullptr) return;
    for (const Element& e : ElementNames()) {
        if (element->Name != e.name) continue;
        if (e.onClick != nullptr) (this->*e.onClick)(*skin, *element);
        return;
    }
}

void MainWindow::minimiseClick(skin::TSkin&, const skin::TSkinButton&) {
    showMinimized();
}

void MainWindow::closeClick(skin::TSkin&, const skin::TSkinButton&) {
    close();  // only hides to the tray
}

// Works on each device in the table, not just the one shown. The changes of all of them are
// applied before the first clock is sent, and the light-sync timer restarts after both.
void MainWindow::applyClick(skin::TSkin&, const skin::TSkinButton&) {
    for (int i = 0; i < deviceTable().DeviceCount(); ++i)
        deviceTable().At(i)->ApplyChanges(device::ApplyReason::UserApply);
    for (int i = 0; i < deviceTable().DeviceCount(); ++i) (void)deviceTable().At(i)->SendClock();
    form_.restartLightSyncTimer();
}

// Applying must come before closing, since a close without it forgets the page edits.
void MainWindow::okClick(skin::TSkin& skin, const skin::TSkinButton& element) {
    applyClick(skin, element);
    close();
}

// Serves both "Help" and "Web". fromUserInput completes a bare host name, such as the default
// site, with a scheme, which opening it in a browser needs.
void MainWindow::webClick(skin::TSkin&, const skin::TSkinButton&) {
    // Through the desktop, as every other opened address goes (the user's browser, no shell).
    const QUrl site = QUrl::fromUserInput(QString::fromStdString(parts_.webSite));
    if (platform::Desktop* desktop = parts_.desktop)
        (void)desktop->open(site.toString().toStdU16String());
    else
        QDesktopServices::openUrl(site);
}

void MainWindow::languageClick(skin::TSkin& skin, const skin::TSkinButton& element) {
    PopupAtElement(*languageMenu_, skin, element, false,
                   [this](QAction*, int tag) { form_.SetLanguage(tag); });
    // Asks the member and not the skin argument: the menu and the language change have run in
    // between, and a rebuild there would have replaced the skin the argument refers to.
    if (mainSkin_) mainSkin_->ResetMouse();
}

void MainWindow::previousDeviceClick(skin::TSkin&, const skin::TSkinButton&) {
    deviceTable().SelectPreviousDevice();
}

void MainWindow::nextDeviceClick(skin::TSkin&, const skin::TSkinButton&) {
    deviceTable().SelectNextDevice();
}

void MainWindow::profileSelectClick(skin::TSkin& skin, const skin::TSkinButton& element) {
    // The tag is the profile number. The device index is read when the choice is made, after the
    // menu has closed, not when it opened.
    PopupAtElement(*profileMenu_, skin, element, false, [this](QAction*, int tag) {
        deviceTable().SelectDeviceProfile(tag, deviceTable().CurrentDevice());
    });
}

void MainWindow::profileManagementClick(skin::TSkin&, const skin::TSkinButton& element) {
    QRect reference = frameGeometry();
    // Moves the window's frame right by the button's right edge, as the place the manager is to
    // open by: with the window at x = 100 and the edge at 300, the reference starts at 400.
    reference.translate(element.Rect.right, 0);
    (void)OpenProfileManager(ManagerStep::Edit, reference);
}

void MainWindow::updateToolClick(skin::TSkin&, const skin::TSkinButton&) {
    // With nothing offered the window opens on its progress page, where "Borwse" flashes a
    // firmware file of the user's own onto the connected keyboard.
    device::TClassDevice* device = deviceTable().Current();
    const bool connected = device != nullptr && device->IsConnected();
    // The same condition RefreshUpdateTool uses to enable the button: an update on offer or a
    // connected keyboard.
    if (updateCount_ > 0 || connected) (void)form_.prompter().ShowUpdates(ui::UpdateStart::List);
}

void MainWindow::updateButtonClick(skin::TSkin&, const skin::TSkinButton&) {
    if (updateCount_ > 0) (void)form_.prompter().ShowUpdates(ui::UpdateStart::FirmwareNow);
}

void MainWindow::lightSyncClick(skin::TSkin&, const skin::TSkinButton&) {
    form_.RunLightSyncDialog();
}

// The menu is filled anew at each click because the ready devices change. The tag is the index in
// the device table, not the position in the menu: with devices 0 and 2 ready, the second entry
// carries 2.
void MainWindow::deviceSelectClick(skin::TSkin& skin, const skin::TSkinButton& element) {
    if (deviceMenu_ == nullptr) return;
    deviceMenu_->clear();
    for (int i = 0; i < deviceTable().DeviceCount(); ++i)
        if (deviceTable().At(i)->IsReady())
            ControlPools::AddMenuItem(
                *deviceMenu_, QString::fromStdString(deviceTable().At(i)->GetModelName()), i);
    PopupAtElement(*deviceMenu_, skin, element, false, [this](QAction*, int tag) {
        // A device that cannot be selected any more gives way to the next one.
        if (!deviceTable().SelectDevice(tag, false)) deviceTable().SelectNextDevice();
    });
}

void MainWindow::resetDefaultClick(skin::TSkin&, const skin::TSkinButton&) {
    device::TClassDevice* device = deviceTable().Current();
    if (device == nullptr) return;
    // Only the answer 1 resets the profile; any other, such as a dismissed question, leaves it
    // untouched. The menu is refreshed afterwards because it shows names taken from the profile
    // records.
    if (form_.prompter().Ask("skin_message.ini", form_.GetText(text::ResetProfileQuestion),
                             form_.GetText(text::Default),
                             form_.GetText(text::ResetProfileNote)) != 1)
        return;
    device->ResetProfile();
    RefreshProfileMenu();
}

// Discards the edits of each device in the table, then selects the current one again so that it is
// shown with what is left after the discard.
void MainWindow::resetClick(skin::TSkin&, const skin::TSkinButton&) {
    for (int i = 0; i < deviceTable().DeviceCount(); ++i)
        deviceTable().At(i)->DiscardChanges(device::DiscardReason::Cancel);
    deviceTable().SelectDevice(deviceTable().CurrentDevice(), true);
}

void MainWindow::importClick(skin::TSkin&, const skin::TSkinButton&) {
    if (device::TClassDevice* device = deviceTable().Current())
        ImportProfile(device->shownProfile());
}

void MainWindow::exportClick(skin::TSkin&, const skin::TSkinButton&) {
    if (device::TClassDevice* device = deviceTable().Current())
        ExportProfile(device->shownProfile());
}

void MainWindow::pageTabClick(skin::TSkin&, const skin::TSkinButton& element) {
    for (int i = 0; i < kTabCount; ++i) {
        if (element.Name != TabName(i)) continue;
        ShowPage(i);
        return;
    }
}

// Waits until the menu closes and then calls the handler with the chosen entry and its tag, so the
// handler runs with no popup open. The menu drops below the element, or opens at its right when
// beside is true.
void MainWindow::PopupAtElement(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element,
                                bool beside, const std::function<void(QAction*, int)>& handler) {
    const skin::SkinRect area = element.AutoHitArea ? element.Rect : element.Main.rect();
    // In the view's coordinates. An element with left 10, right 110, top 20 and bottom 40 gives
    // (11, 40) below it and (111, 20) beside it.
    const QPoint local =
        beside ? QPoint(area.right + 1, area.top) : QPoint(area.left + 1, area.bottom);
    const QWidget* view = skin.view() != nullptr ? static_cast<QWidget*>(skin.view()) : this;
    // As wide as the element it drops from; the skinned menus say a popup is open meanwhile.
    parts_.skins.menus().SetMenuMinWidth(area.width());
    // Done before the popup takes over the mouse, so that the element is not left looking hovered
    // or pressed while the menu is open.
    skin.ResetMouse();
    QAction* chosen = form_.prompter().Popup(menu, view->mapToGlobal(local));
    // Null means that the menu was dismissed, and an entry that merely opens a submenu is no
    // choice. An entry without a tag would arrive as 0, so entries need their data set wherever 0
    // has a meaning.
    if (chosen != nullptr && chosen->menu() == nullptr && handler)
        handler(chosen, chosen->data().toInt());
}

bool MainWindow::PopupMenuOpen() const {
    return parts_.skins.menus().IsPopupMenuOpen();
}

// Updates the captions and the mark of the existing entries in place. Without a device no entry is
// marked, the entries show the standard names and the select button is empty.
void MainWindow::RefreshProfileMenu() {
    device::TClassDevice* device = deviceTable().Current();
    const int shown = device != nullptr ? device->shownProfile() : -1;
    const QList<QAction*> items = profileMenu_->actions();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        ControlPools::SetMenuItem(*profileMenu_, i, MenuCaption(ProfileName(i)), i == shown);
    if (mainSkin_) mainSkin_->SetCaption(el::kProfileSelect, ProfileName(shown));
}

// Stores the count and dresses the tool button for it. For 2 updates it loads the "-1" images and
// shows "2": that suffix marks the look for updates waiting, not their number. Zero or less gives
// the plain images and no number.
void MainWindow::SetUpdateCount(int count) {
    updateCount_ = count;
    if (mainSkin_) {
        const std::string base = count <= 0 ? "Main_UpdateToolButton" : "Main_UpdateToolButton-1";
        (void)mainSkin_->SetButtonImages(el::kUpdateTool, parts_.skinPath, base + "_normal.bmp",
                                         base + "_over.bmp", base + "_down.bmp", "", false);
        mainSkin_->SetCaption(el::kUpdateTool, count <= 0 ? QString() : QString::number(count));
        if (count > 0) mainSkin_->SetEnabled(el::kUpdateTool, true);
    }
    RefreshUpdateTool();
}

// Sets hint and state of the two update controls. The tool button works for any update or any
// connected device, as its window can also flash a file; the update button needs an offer for the
// current device itself, and that device connected.
void MainWindow::RefreshUpdateTool() {
    if (!mainSkin_) return;
    device::TClassDevice* device = deviceTable().Current();
    QString hint = form_.GetText(text::VersionUpdate);
    // May be null while the update window has not been made; the hint then has just its first
    // line.
    const ui::TFormUpdate* update = form_.FormUpdate();
    const QString offered = update != nullptr ? update->OfferedVersionText() : QString();
    if (updateCount_ > 0 && !offered.isEmpty()) hint += "\n" + offered;
    mainSkin_->SetHint(el::kUpdateTool, hint, true, false);
    mainSkin_->SetCaption(el::kUpdateButton, form_.GetText(text::Update));
    const bool connected = device != nullptr && device->IsConnected();
    mainSkin_->SetEnabled(el::kUpdateTool, updateCount_ > 0 || connected);
    mainSkin_->SetEnabled(el::kUpdateButton,
                          device != nullptr && device->updateOffered() && connected);
}

// Asks for a file to save to or to open. The path counts only when the answer is true: it is
// already filled in when the last check, for the keyboards' own files, turns the choice down.
bool MainWindow::ChooseProfileFile(bool save, int profile, std::string& path) {
    device::TClassDevice* device = deviceTable().Current();
    if (device == nullptr) return false;
    const QString extension = QString::fromStdString(device->ProfileFileExtension());
    // The dialog takes the extension without its dot and the filter takes it with the dot: ".abc"
    // gives the suffix "abc" and a filter ending in "(*.abc)".
    const QString suffix = extension.startsWith('.') ? extension.mid(1) : extension;
    const QString filter =
        QString("%1 (*%2)").arg(QString::fromStdString(device->ProfileFileFilter()), extension);
    QString chosen;
    if (save) {
        uint8_t* link = nullptr;
        const device::ProfileRecord* record = device->GetProfileRecord(profile, link);
        // Suggests the name as stored in the record, not the translated standard name that
        // ProfileName would show; without a record the suggestion is empty.
        const QString name =
            record != nullptr ? QString::fromStdU16String(record->nameText()) : QString();
        chosen = form_.prompter().ChooseSaveFile(filter, suffix, name);
    } else {
        chosen = form_.prompter().ChooseOpenFile(filter, suffix);
    }
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    // Never one of the keyboards' own profile files: those are kept by the program itself.
    for (int i = 0; i < deviceTable().DeviceCount(); ++i)
        if (!deviceTable().At(i)->IsForeignProfilePath(path)) return false;
    return true;
}

void MainWindow::ExportProfile(int profile) {
    std::string path;
    if (!ChooseProfileFile(true, profile, path)) return;
    (void)deviceTable().Current()->TransferProfileFile(device::ProfileTransfer::Export, profile,
                                                       path);
}

// Replaces the given profile by the one in the file. After a successful transfer the macro keys
// are matched to the macro store, and only then is the device's profile selected again. A
// cancelled choice or failed transfer stops before either step.
void MainWindow::ImportProfile(int profile) {
    std::string path;
    if (!ChooseProfileFile(false, profile, path)) return;
    device::TClassDevice* device = deviceTable().Current();
    if (!device->TransferProfileFile(device::ProfileTransfer::Import, profile, path)) return;
    // The number of keys is not known here; the first null record ends the walk.
    for (int key = 0;; ++key) {
        macro::KeyRecord* record = device->GetKeyRecord(key, profile);
        if (record == nullptr) break;
        // The macro is looked up by its name, since the file may come from a setup with another
        // macro store. Without a store the record stays as it was read.
        if (record->function().type() == macro::kMacro && form_.Macros() != nullptr)
            form_.Macros()->AdoptMacroByName(*record);
    }
    deviceTable().SelectDeviceProfile(-1, deviceTable().CurrentDevice());
}

// Copies the names and links of the five profiles into a block, lets the user edit them, and
// writes them back. Keep skips the filling and uses the block as it was left; only Edit asks the
// user. Returns the chosen profile, or -1 when there is no device or the manager was not
// confirmed.
int MainWindow::OpenProfileManager(ManagerStep step, const QRect& reference) {
    device::TClassDevice* device = deviceTable().Current();
    if (device == nullptr) return -1;
    ProfileManagerData& block = profileManagerData_;
    if (step != ManagerStep::Keep) {
        // Cleared first, so that a profile without a record or link shows as zeros and not as what
        // an earlier call left.
        block.bytes.fill(0);
        block.setIndex(device->shownProfile());
        for (int i = 0; i < 5; ++i) {
            uint8_t* link = nullptr;
            const device::ProfileRecord* record = device->GetProfileRecord(i, link);
            if (record != nullptr) std::copy_n(record->name.data(), 42, block.name(i));
            // The counts 42 and 1042 must stay the same here and in the loop that writes back, and
            // fit both the block and the device's records.
            if (link != nullptr) std::copy_n(link, 1042, block.link(i));
        }
    }
    if (step == ManagerStep::Edit && form_.prompter().ManageProfiles(block, reference) != 1) {
        return -1;
    }
    // Reached only with a confirmed edit or with a step that asks nothing. Profiles without a
    // record or link are passed over, as when filling the block.
    for (int i = 0; i < 5; ++i) {
        uint8_t* link = nullptr;
        device::ProfileRecord* record = device->GetProfileRecord(i, link);
        if (record != nullptr) std::copy_n(block.name(i), 42, record->name.data());
        if (link != nullptr) std::copy_n(block.link(i), 1042, link);
    }
    // What the manager's APPLY or OK kept is kept: on disk at once, so closing the main window
    // without its own Apply (which forgets page edits) cannot lose it, and links switch now.
    (void)device->StoreProfileNamesAndLinks();
    RefreshProfileMenu();
    // Selects the profile chosen in the manager, after the names and links have been written and
    // stored, so the selection already works with the new ones.
    deviceTable().SelectDeviceProfile(block.index(), deviceTable().CurrentDevice());
    return block.index();
}

}  // namespace app
