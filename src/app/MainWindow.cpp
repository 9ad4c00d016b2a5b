// The main window's face: the main skin with its captions, tabs and menus, and what each of
// its elements does when clicked.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QScreen>
#include <QUrl>

#include "BuildInfo.h"
#include "app/ControlPools.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/Prompter.h"
#include "app/Tray.h"
#include "device/ClassDevice.h"
#include "macro/KeyRecord.h"
#include "macro/MacroStore.h"
#include "platform/Loop.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"
#include "util/Fields.h"
#include "util/Text.h"

namespace app {

const char* const ElementNames[38] = {"Min",
                                      "Exit",
                                      "Ok",
                                      "Apply",
                                      "Cancel",
                                      "Help",
                                      "Web",
                                      "Page Pos",
                                      "Language",
                                      "Prev Device Page",
                                      "Next Device Page",
                                      "Profile Select",
                                      "Profile Management",
                                      "Update Tool",
                                      "Device Select Popup",
                                      "RESET DEFAULT",
                                      "Reset",
                                      "Import",
                                      "Export",
                                      "Light Sync",
                                      "Update Button",
                                      "Update FW BORWSE",
                                      "Update FW local file name",
                                      "Update FW ProgressBar",
                                      "Page1",
                                      "Page2",
                                      "Page3",
                                      "Page4",
                                      "Device Caption1",
                                      "Device Caption",
                                      "Page Caption",
                                      "SW/FW Version",
                                      "SW Version",
                                      "HW Version",
                                      "Device Image",
                                      "Update PATH str",
                                      "Update FW State Caption",
                                      "Not Support Caption"};

namespace {

using skin::Rgb;
using skin::TColor;
using enum skin::CaptionAlign;
constexpr TColor kGrey = Rgb(128, 128, 128);
constexpr TColor kSilver = Rgb(192, 192, 192);
constexpr TColor kWhite = Rgb(255, 255, 255);
constexpr TColor kRed = Rgb(255, 0, 0);
constexpr TColor kDark = Rgb(75, 75, 75);
constexpr TColor kYellow = Rgb(255, 255, 0);

constexpr int kPageGroup = 1;
const char* const kPageNames[4] = {"Page1", "Page2", "Page3", "Page4"};

// How each caption of the main skin looks. A static caption does not react to the mouse.
struct CaptionLook {
    const char* name;
    bool isStatic;
    bool wraps;
    skin::CaptionAlign align;
    int size;
    std::array<TColor, 4> colours;  // normal, over, down, disabled
    bool bold = true;
};

constexpr std::array<TColor, 4> kButtonColours = {kGrey, kSilver, kWhite, kDark};
constexpr std::array<TColor, 4> Same(TColor c) {
    return {c, c, c, c};
}

const CaptionLook kCaptionLooks[] = {
    {"Language", false, false, Centre, 10, {kGrey, kSilver, kRed, kGrey}},
    {"Page1", false, false, Centre, 14, kButtonColours},
    {"Page2", false, false, Centre, 14, kButtonColours},
    {"Page3", false, false, Centre, 14, kButtonColours},
    {"Page4", false, false, Centre, 14, kButtonColours},
    {"Profile Select", false, false, Centre, 14, kButtonColours},
    {"Profile Management", false, false, Centre, 14, {kGrey, kSilver, kRed, kDark}},
    {"Device Caption1", true, true, Centre, 10, Same(kGrey)},
    {"Device Caption", true, false, Right, 10, Same(kGrey)},
    {"Page Caption", true, false, Left, 10, Same(kGrey)},
    {"Device Select Popup", false, false, Centre, 14, {kGrey, kSilver, kWhite, kGrey}},
    {"SW/FW Version", true, true, Left, 10, Same(kWhite)},
    {"SW Version", true, true, Centre, 10, Same(kWhite)},
    {"HW Version", true, false, Centre, 10, Same(kWhite)},
    {"Not Support Caption", true, true, Centre, 14, Same(kYellow)},
    {"Ok", false, false, Centre, 12, kButtonColours},
    {"Apply", false, false, Centre, 12, kButtonColours},
    {"Cancel", false, false, Centre, 12, kButtonColours},
    {"Reset", false, false, Centre, 12, kButtonColours},
    {"Import", false, false, Centre, 12, kButtonColours},
    {"Export", false, false, Centre, 12, kButtonColours},
    {"RESET DEFAULT", false, false, Centre, 12, kButtonColours},
    {"Update Tool", false, false, Centre, 7, Same(kWhite), false},
    {"Update Button", false, false, Centre, 12, {kYellow, kSilver, kWhite, kDark}},
    {"Light Sync", false, false, Centre, 14, kButtonColours},
    {"Web", false, false, Centre, 10, {kGrey, kSilver, kRed, kGrey}},
};

// Fixed texts of the main skin: element and text id.
const std::pair<const char*, int> kSkinTexts[] = {{"Language", 1},     {"Profile Management", 198},
                                                  {"Ok", 80},          {"Apply", 83},
                                                  {"Cancel", 82},      {"Reset", 84},
                                                  {"Import", 166},     {"Export", 167},
                                                  {"Light Sync", 182}, {"RESET DEFAULT", 90}};

void Style(skin::TSkin& skin, const CaptionLook& look, const QString& text) {
    skin.SetCaptionStyle(look.name,
                         {.text = text,
                          .align = look.align,
                          .size = look.size,
                          .fontStyle = look.bold ? skin::FontStyle::Bold : skin::FontStyles(),
                          .colour = look.colours[0],
                          .overColour = look.colours[1],
                          .downColour = look.colours[2],
                          .disabledColour = look.colours[3],
                          .disabled = look.isStatic,
                          .wordWrap = look.wraps});
}

QString FirmwareText(int32_t version) {
    return QString::fromStdString(util::FormatVersionNumber(static_cast<uint16_t>(version)));
}

// A profile name as a menu caption: ampersands shown, a lone "-" no separator.
QString MenuCaption(const QString& text) {
    return QString::fromStdU16String(util::EscapeMenuCaption(text.toStdU16String()));
}

}  // namespace

int32_t ProfileManagerData::index() const {
    return static_cast<int32_t>(util::ReadU32(bytes.data()));
}

void ProfileManagerData::setIndex(int32_t index) {
    util::WriteU32(bytes.data(), static_cast<uint32_t>(index));
}

bool TForm1::BuildMainWindow() {
    if (!pools_->NewPopupMenu(deviceMenu_)) return false;
    deviceMenu_->setObjectName("DeviceMenu");
    if (mainSkin_) image1_->detachSkin(mainSkin_.get());
    mainSkin_.reset();
    for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->DestroyPageSkins();

    mainSkin_ = skin::TSkin::CreateSkin(
        env_.skins, env_.skinPath, "skin_main.ini", this, image1_,
        [this](skin::TSkin* skin, skin::TSkinButton* element) { OnSkinClick(skin, element); }, 0, 0,
        0, 0);
    if (!mainSkin_) return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    mainSkin_->PlaceWindow(desk.left(), desk.top(), desk.right() + 1, desk.bottom() + 1, true,
                           kWhite);
    setFixedSize(mainSkin_->width(), mainSkin_->height());

    if (skin::TSkinButton* pagePos = mainSkin_->FindButton("Page Pos")) {
        pageArea_ = pagePos->Rect;
        mainSkin_->SetVisible("Page Pos", false);
        for (int i = 0; i < table_.DeviceCount(); ++i) {
            env_.loop.pump();
            if (!table_.At(i)->BuildPages(env_.skinPath, pageArea_.left, pageArea_.top))
                return false;
        }
    }
    StyleCaptions();

    const std::vector<std::string> tabs(std::begin(kPageNames), std::end(kPageNames));
    mainSkin_->SetToggle(tabs, kPageGroup);
    for (int i = 0; i < 4; ++i)
        pageTabs_[static_cast<size_t>(i)] = mainSkin_->FindButton(kPageNames[i]);
    mainSkin_->SetVisible(tabs, false);

    profileMenu_->clear();
    for (int i = 0; i < 5; ++i)
        ControlPools::AddMenuItem(*profileMenu_, MenuCaption(ProfileName(i)), i);

    mainSkin_->SetPlaceholder("Device Image", "");  // the picture of the device in use
    mainSkin_->LoadPlaceholderImage("Device Image", "", "");
    mainSkin_->SetEnabled("Update Button", false);
    table_.SetCurrentDevice(0);
    return true;
}

void TForm1::StyleCaptions() {
    for (const CaptionLook& look : kCaptionLooks) Style(*mainSkin_, look, QString());
}

QString TForm1::ProfileName(int n) const {
    if (n < 0 || n > 4) return {};
    return GetText(86) + QString::number(n + 1);
}

void TForm1::ApplyTexts() {
    tray_->Config->setText(GetText(5));
    tray_->CheckUpdate->setText(GetText(214));
    tray_->Exit->setText(GetText(6));
    language_.FillMenu(*languageMenu_);
    RefreshProfileMenu();
    if (mainSkin_) {
        for (const auto& [name, id] : kSkinTexts) mainSkin_->SetCaption(name, GetText(id));
        mainSkin_->SetCaption("Web", QString::fromStdString(env_.webSite));
        if (device::TClassDevice* device = table_.Current())
            for (int i = 0; i < 4; ++i)
                mainSkin_->SetCaption(kPageNames[i], GetText(device->PageCaptionId(i)));
        mainSkin_->SetCaption(
            "SW Version", QString("%1\n%2").arg(env_.line.demo ? "DEMO" : "", M412_VERSION_TEXT));
    }
    RefreshDeviceCaptions();
    RefreshUpdateTool();
    for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->LanguageChanged();
}

void TForm1::InstallUiFont() {
    const QString face = language_.InstallUiFont();
    if (face.isEmpty()) return;
    QFont font = this->font();
    font.setFamily(face);
    setFont(font);
    const int charset = language_.UiCharset(face);
    env_.skins.fontFace = face;
    env_.skins.fontCharset = charset;
    if (mainSkin_) mainSkin_->SetSkinFont(face, charset, true);
    for (int i = 0; i < table_.DeviceCount(); ++i)
        table_.At(i)->SetPageFont(face.toStdString(), charset);
}

void TForm1::SetLanguage(int index) {
    if (!language_.SetLanguage(index)) return;
    InstallUiFont();
    ApplyTexts();
    ShowPage(-1);
}

void TForm1::RefreshDeviceCaptions() {
    if (!mainSkin_) return;
    device::TClassDevice* device = table_.Current();
    int ready = 0;
    for (int i = 0; i < table_.DeviceCount(); ++i) ready += table_.At(i)->IsAvailable(true) ? 1 : 0;
    QString firmware = "---";
    if (device != nullptr && device->IsAvailable(true)) {
        if (device->firmwareVersion != -1) firmware = FirmwareText(device->firmwareVersion);
        if (!device->IsConnected() && !host_.firmwareUpdateRunning()) firmware = "(Virtual Device)";
    }
    skin::TSkin& skin = *mainSkin_;
    const bool supported = device == nullptr || device->firmwareSupported;
    if (device != nullptr) {
        const int page = device->pageRequest != -1 ? device->pageRequest : device->activePage;
        skin.SetCaption("Page Caption", GetText(device->PageHintId(page)));
        const QString name = QString::fromStdString(device->GetModelName());
        skin.SetCaption("Device Caption1", name);
        skin.SetCaption("Device Caption", name);
        if (supported) {
            skin.SetCaptionStyle("Device Select Popup", {.text = name,
                                                         .size = 14,
                                                         .fontStyle = skin::FontStyle::Bold,
                                                         .colour = kGrey,
                                                         .overColour = kSilver,
                                                         .downColour = kWhite});
        } else {
            skin.SetCaption("Device Select Popup", name);
            skin.SetTextColor("Device Select Popup", kRed, true);
        }
    }
    skin.SetCaption("SW/FW Version",
                    QString("%1: %2, FW: %3")
                        .arg(env_.line.demo ? "DEMO-SW" : "SW", M412_VERSION_TEXT, firmware));
    skin.SetCaption("HW Version", QString("FW: %1").arg(firmware));
    skin.SetTextColor("HW Version", supported ? kWhite : kRed, true);
    skin.SetEnabled(
        std::vector<std::string>{"Next Device Page", "Prev Device Page", "Device Select Popup"},
        ready > 1);
    skin.SetEnabled("Light Sync", device != nullptr && device->TakesPartInLightSync());
    RefreshUpdateTool();
    if (device != nullptr) {
        skin.LoadPlaceholderImage("Device Image", env_.skinPath, device->DeviceImageFile());
        QString warning;
        if (!device->firmwareSupported)
            warning = GetText(265);
        else if (device->IsConnected() && device->hardwareFault)
            warning = GetText(284);
        skin.SetCaption("Not Support Caption", warning);
    }
}

void TForm1::RebuildPageTabs() {
    if (!mainSkin_) return;
    device::TClassDevice* device = table_.Current();
    for (skin::TSkinButton* tab : pageTabs_)
        if (tab != nullptr) tab->Visible = false;
    int count = 0;
    if (device != nullptr)
        count = std::min<int>(4, static_cast<int>(device->PageTable().size()) +
                                     (device->TakesPartInLightSync() ? 1 : 0));
    for (int i = 0; i < 4; ++i) {
        skin::TSkinButton* tab = pageTabs_[static_cast<size_t>(i)];
        if (tab == nullptr) continue;
        if (i < count) {
            tab->Name = kPageNames[i];
            tab->Visible = true;
        } else {
            // Renamed so that no lookup by name finds a tab this device does not have.
            tab->Name = QString("[Qor-Remove-Page-%1]").arg(i).toStdString();
        }
        mainSkin_->SetCaption(tab->Name,
                              device != nullptr ? GetText(device->PageCaptionId(i)) : QString());
    }
    mainSkin_->RedrawButtons("", false);
    mainSkin_->Refresh(true);
}

void TForm1::ShowPage(int index) {
    pools_->HidePageControls(*this);
    device::TClassDevice* device = table_.Current();
    if (device == nullptr) return;
    if (index < 0) index = device->pageRequest != -1 ? device->pageRequest : device->activePage;
    if (!mainSkin_ || index < 0 || index > 3) return;
    device->SelectPage(index);
    if (!mainSkin_->IsDown(kPageNames[index])) mainSkin_->SetDown(kPageNames[index], true);
    mainSkin_->SetCaption("Page Caption", GetText(device->PageHintId(index)));
}

void TForm1::OnSkinClick(skin::TSkin* skin, skin::TSkinButton* element) {
    if (skin == nullptr || element == nullptr) return;
    const int position = skin::IndexOfName(element->Name, ElementNames, kDispatchCount);
    if (position < 0) {
        const int page = skin::IndexOfName(element->Name, kPageNames, 4);
        if (page >= 0) ShowPage(page);
        return;
    }
    device::TClassDevice* device = table_.Current();
    switch (position) {
        case kMin:
            showMinimized();
            break;
        case kExit:
        case kCancel:
            close();
            break;
        case kOk:
        case kApply:
            for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->ApplyChanges(true);
            for (int i = 0; i < table_.DeviceCount(); ++i) (void)table_.At(i)->SendClock();
            restartLightSyncTimer();
            if (position == kOk) close();
            break;
        case kHelp:
        case kWeb:
            QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(env_.webSite)));
            break;
        case kLanguage:
            PopupAtElement(*languageMenu_, *skin, *element, false,
                           [this](QAction*, int tag) { SetLanguage(tag); });
            if (mainSkin_) mainSkin_->ResetMouse();
            break;
        case kPrevDevice:
            table_.SelectPreviousDevice();
            break;
        case kNextDevice:
            table_.SelectNextDevice();
            break;
        case kProfileSelect:
            PopupAtElement(*profileMenu_, *skin, *element, false, [this](QAction*, int tag) {
                table_.SelectDeviceProfile(tag, table_.CurrentDevice());
            });
            break;
        case kProfileManagement: {
            QRect reference = frameGeometry();
            reference.translate(element->Rect.right, 0);
            (void)OpenProfileManager(0, reference);
            break;
        }
        case kUpdateTool:
        case kUpdateButton:
            // The update window arrives with the updates; it opens on the software side from
            // "Update Tool" and on the firmware side from "Update Button".
            break;
        case kDeviceSelectPopup: {
            if (deviceMenu_ == nullptr) break;
            deviceMenu_->clear();
            for (int i = 0; i < table_.DeviceCount(); ++i)
                if (table_.At(i)->IsAvailable(true))
                    ControlPools::AddMenuItem(
                        *deviceMenu_, QString::fromStdString(table_.At(i)->GetModelName()), i);
            PopupAtElement(*deviceMenu_, *skin, *element, false, [this](QAction*, int tag) {
                if (!table_.SelectDevice(tag, false)) table_.SelectNextDevice();
            });
            break;
        }
        case kResetDefault:
            if (device != nullptr && env_.prompter.Ask("skin_message.ini", GetText(138),
                                                       GetText(90), GetText(139)) == 1) {
                device->ResetProfile();
                RefreshProfileMenu();
            }
            break;
        case kReset:
            for (int i = 0; i < table_.DeviceCount(); ++i) table_.At(i)->DiscardChanges(false);
            table_.SelectDevice(table_.CurrentDevice(), true);
            break;
        case kImport:
            if (device != nullptr) ImportProfile(device->shownProfile);
            break;
        case kExport:
            if (device != nullptr) ExportProfile(device->shownProfile);
            break;
        case kLightSync:
            // The light-sync dialog arrives with light sync.
            break;
        default:
            break;
    }
}

void TForm1::PopupAtElement(QMenu& menu, skin::TSkin& skin, skin::TSkinButton& element, bool beside,
                            const std::function<void(QAction*, int)>& handler) {
    const skin::SkinRect area = element.AutoHitArea ? element.Rect : element.Main.rect();
    const QPoint local =
        beside ? QPoint(area.right + 1, area.top) : QPoint(area.left + 1, area.bottom);
    const QWidget* view = skin.Image != nullptr ? static_cast<QWidget*>(skin.Image) : this;
    const int width = std::max(area.width(), 40);
    menu.setMinimumWidth(width);
    menu.setStyleSheet(QString("QMenu::item { min-height: %1px; }").arg(19 - 4));
    skin.ResetMouse();
    popupMenuOpen_ = true;
    QAction* chosen = env_.prompter.Popup(menu, view->mapToGlobal(local));
    popupMenuOpen_ = false;
    if (chosen != nullptr && chosen->menu() == nullptr && handler)
        handler(chosen, chosen->data().toInt());
}

void TForm1::RefreshProfileMenu() {
    device::TClassDevice* device = table_.Current();
    const int shown = device != nullptr ? device->shownProfile : -1;
    const QList<QAction*> items = profileMenu_->actions();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        ControlPools::SetMenuItem(*profileMenu_, i, MenuCaption(ProfileName(i)), i == shown);
    if (mainSkin_) mainSkin_->SetCaption("Profile Select", ProfileName(shown));
}

void TForm1::SetUpdateCount(int count) {
    updateCount_ = count;
    if (mainSkin_) {
        const std::string base = count <= 0 ? "Main_UpdateToolButton" : "Main_UpdateToolButton-1";
        (void)mainSkin_->SetButtonImages("Update Tool", env_.skinPath, base + "_normal.bmp",
                                         base + "_over.bmp", base + "_down.bmp", "", false);
        mainSkin_->SetCaption("Update Tool", count <= 0 ? QString() : QString::number(count));
        if (count > 0) mainSkin_->SetEnabled("Update Tool", true);
    }
    RefreshUpdateTool();
}

void TForm1::RefreshUpdateTool() {
    if (!mainSkin_) return;
    device::TClassDevice* device = table_.Current();
    QString hint = GetText(253);
    const QString offered = formUpdate_ != nullptr ? formUpdate_->OfferedVersionText() : QString();
    if (updateCount_ > 0 && !offered.isEmpty()) hint += "\n" + offered;
    mainSkin_->SetHint("Update Tool", hint, true, false);
    mainSkin_->SetCaption("Update Button", GetText(209));
    const bool connected = device != nullptr && device->IsConnected();
    mainSkin_->SetEnabled("Update Tool", updateCount_ > 0 || connected);
    mainSkin_->SetEnabled("Update Button", device != nullptr && device->updateOffered && connected);
}

bool TForm1::ChooseProfileFile(bool save, int profile, std::string& path) {
    device::TClassDevice* device = table_.Current();
    if (device == nullptr) return false;
    const QString extension = QString::fromStdString(device->ProfileFileExtension());
    const QString suffix = extension.startsWith('.') ? extension.mid(1) : extension;
    const QString filter =
        QString("%1 (*%2)").arg(QString::fromStdString(device->ProfileFileFilter()), extension);
    QString chosen;
    if (save) {
        uint8_t* link = nullptr;
        const device::ProfileRecord* record = device->GetProfileRecord(profile, link);
        const QString name =
            record != nullptr ? QString::fromStdU16String(record->nameText()) : QString();
        chosen = env_.prompter.ChooseSaveFile(filter, suffix, name);
    } else {
        chosen = env_.prompter.ChooseOpenFile(filter, suffix);
    }
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    // Never one of the keyboards' own profile files: those are kept by the program itself.
    for (int i = 0; i < table_.DeviceCount(); ++i)
        if (!table_.At(i)->IsForeignProfilePath(path)) return false;
    return true;
}

void TForm1::ExportProfile(int profile) {
    std::string path;
    if (!ChooseProfileFile(true, profile, path)) return;
    (void)table_.Current()->TransferProfileFile(false, profile, path);
}

void TForm1::ImportProfile(int profile) {
    std::string path;
    if (!ChooseProfileFile(false, profile, path)) return;
    device::TClassDevice* device = table_.Current();
    if (!device->TransferProfileFile(true, profile, path)) return;
    for (int key = 0;; ++key) {
        macro::KeyRecord* record = device->GetKeyRecord(key, profile);
        if (record == nullptr) break;
        if (record->function().type() == 8 && macros_) macros_->AdoptMacroByName(*record);
    }
    table_.SelectDeviceProfile(-1, table_.CurrentDevice());
}

int TForm1::OpenProfileManager(int mode, const QRect& /*reference*/) {
    device::TClassDevice* device = table_.Current();
    if (device == nullptr) return -1;
    ProfileManagerData& block = profileManagerData_;
    if (mode < 1) {
        block.bytes.fill(0);
        block.setIndex(device->shownProfile);
        for (int i = 0; i < 5; ++i) {
            uint8_t* link = nullptr;
            const device::ProfileRecord* record = device->GetProfileRecord(i, link);
            if (record != nullptr) std::copy_n(record->name.data(), 42, block.name(i));
            if (link != nullptr) std::copy_n(link, 1042, block.link(i));
        }
    }
    if (mode == 0) {
        // The game-profile manager arrives with its dialog; until then nothing is confirmed.
        return -1;
    }
    for (int i = 0; i < 5; ++i) {
        uint8_t* link = nullptr;
        device::ProfileRecord* record = device->GetProfileRecord(i, link);
        if (record != nullptr) std::copy_n(block.name(i), 42, record->name.data());
        if (link != nullptr) std::copy_n(block.link(i), 1042, link);
    }
    RefreshProfileMenu();
    table_.SelectDeviceProfile(block.index(), table_.CurrentDevice());
    return block.index();
}

}  // namespace app
