#include "ui/update/UpdateWindow.h"

#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <string_view>

#include "device/ClassDevice.h"
#include "skin/CaptionLook.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "util/Text.h"

namespace ui {

namespace {

namespace c = skin::colours;

constexpr const char* kListSkin = "skin_update_hint.ini";
constexpr const char* kProgressSkin = "skin_update_exe.ini";
constexpr int kStartDelayMs = 100;

namespace t {
constexpr int kUpdateTitle = 209;
constexpr int kCancel = 82;
constexpr int kUpdate = 216;
constexpr int kDownload = 217;
constexpr int kPath = 212;
constexpr int kClose = 213;
constexpr int kHint = 264;
}  // namespace t

std::string Item(int k) {
    return "DeviceSel" + std::to_string(k + 1);
}

const skin::CaptionLook kButton =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kItemLook =
    skin::Clickable(skin::CaptionAlign::Left, 12, {c::kGrey, c::kSilver, c::kWhite, c::kDark});

}  // namespace

TFormUpdate::TFormUpdate(UpdateWindowEnv env, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), env_(std::move(env)) {
    setObjectName("FormUpdate");
    localFile_ = new QLineEdit(this);
    localFile_->setObjectName("EditLocalFirmwareName");
    localFile_->setReadOnly(true);
    localFile_->setFrame(false);
    localFile_->setContextMenuPolicy(Qt::PreventContextMenu);
    localFile_->hide();
    startTimer_ = new QTimer(this);
    startTimer_->setSingleShot(true);
    startTimer_->setInterval(kStartDelayMs);
    connect(startTimer_, &QTimer::timeout, this, [this] { updateNow(); });
    items_.fill(-1);
}

TFormUpdate::~TFormUpdate() {
    releaseSkins();
}

QString TFormUpdate::text(int id) const {
    return env_.texts ? env_.texts(id) : QString();
}

QString TFormUpdate::deviceCaption(const device::TClassDevice& device) const {
    return QString::fromStdString(
        device.GetModelName() + "(" + device.FirmwareFileLabel() + ", V: " +
        util::FormatVersionNumber(static_cast<uint16_t>(device.firmwareFileVersion())) + ")");
}

bool TFormUpdate::CheckUpdates() {
    if (sequenceRunning_) return false;
    int count = 0;
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices; ++i) {
        device::TClassDevice* d = env_.device(i);
        if (d == nullptr) continue;
        if (!d->updateOffered() && d->IsConnected() && d->SupportsFirmwareUpdate() &&
            (!d->firmwareSupported() || d->firmwareVersion() < d->firmwareFileVersion()))
            d->offerUpdate();
        count += d->updateOffered() ? 1 : 0;
    }
    if (env_.setUpdateCount) env_.setUpdateCount(count);
    return true;
}

QString TFormUpdate::OfferedVersionText() const {
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices; ++i)
        if (const device::TClassDevice* d = env_.device(i); d != nullptr && d->updateOffered())
            return QString::fromStdString(
                "V: " + util::FormatVersionNumber(static_cast<uint16_t>(d->firmwareFileVersion())));
    return {};
}

bool TFormUpdate::loadSkins() {
    releaseSkins();
    const auto handler = [this](skin::TSkin* skin, skin::TSkinButton* element) {
        if (element != nullptr) onClick(skin, *element);
    };
    listSkin_ =
        skin::TSkin::CreateSkin(env_.skins, env_.skinFolder, kListSkin, this, handler, 0, 0, 0, 0);
    if (listSkin_)
        progressSkin_ = skin::TSkin::CreateSkin(env_.skins, env_.skinFolder, kProgressSkin, this,
                                                handler, 0, 0, 0, 0);
    return listSkin_ && progressSkin_;
}

void TFormUpdate::releaseSkins() {
    progressSkin_.reset();
    listSkin_.reset();
}

bool TFormUpdate::OpenUpdateWindow(bool showList, bool firmwareNow) {
    // 1.
    startTimer_->stop();
    env_.skins.EnterSkinDialog();
    open_ = true;
    localFile_->hide();
    if (env_.programWatch) env_.programWatch(false);
    firmwareNow_ = firmwareNow;
    // 2.
    if (!loadSkins()) {
        finish();
        return false;
    }
    setResult(2);
    // 3.
    bool anyOffered = false;
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices; ++i)
        if (const device::TClassDevice* d = env_.device(i); d != nullptr && d->updateOffered())
            anyOffered = true;
    const bool list = (showList || !firmwareNow) && anyOffered;
    progressOnly_ = !list;
    // 4-5.
    setUpList();
    setUpProgress();
    QRect over = env_.ownerRect ? env_.ownerRect() : QRect();
    if (over.isEmpty()) over = QRect(QPoint(0, 0), env_.skins.screenSize());
    listSkin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true,
                           c::kWhite);
    // 6.
    showPage(!list);
    show();
    if (firmwareNow_) startTimer_->start();
    return true;
}

int TFormUpdate::ShowUpdateWindow(bool showList, bool firmwareNow) {
    if (!OpenUpdateWindow(showList, firmwareNow)) return 2;
    const int result = exec() == 1 ? 1 : 2;
    return CloseWindowWith(result);
}

int TFormUpdate::CloseWindow() {
    return CloseWindowWith(result() == 1 ? 1 : 2);
}

int TFormUpdate::CloseWindowWith(int result) {
    // 7-8.
    startTimer_->stop();
    hide();
    finish();
    return result;
}

void TFormUpdate::finish() {
    if (!open_) return;
    open_ = false;
    progressShown_ = false;
    localFile_->hide();
    releaseSkins();
    if (env_.programWatch) env_.programWatch(true);
    env_.skins.LeaveSkinDialog();
}

void TFormUpdate::setUpList() {
    skin::TSkin& s = *listSkin_;
    skin::ApplyLook(s, "Caption Title", skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    text(t::kUpdateTitle));
    skin::ApplyLook(s, "Cancel", kButton, text(t::kCancel));
    skin::ApplyLook(s, "Update", kButton, text(t::kUpdate));
    skin::ApplyLook(s, "Download", kButton, text(t::kDownload));
    items_.fill(-1);
    for (int k = 0; k < kItems; ++k) {
        s.SetVisible(Item(k), false);
        s.SetToggle(Item(k), -1, false);
    }
    int k = 0;
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices && k < kItems; ++i) {
        device::TClassDevice* d = env_.device(i);
        if (d == nullptr || !d->updateOffered()) continue;
        skin::ApplyLook(s, Item(k), kItemLook, deviceCaption(*d));
        s.SetHint(Item(k), QString(), false, false);
        s.SetVisible(Item(k), true);
        s.SetDown(Item(k), !d->deselected());
        items_[static_cast<size_t>(k)] = i + 1;
        ++k;
    }
    refreshUpdateButton();
}

void TFormUpdate::setUpProgress() {
    skin::TSkin& s = *progressSkin_;
    skin::ApplyLook(s, "Caption Title", skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    QString());
    skin::ApplyLook(s, "Caption Path", skin::Label(skin::CaptionAlign::Left, 10, c::kWhite),
                    text(t::kPath));
    skin::ApplyLook(s, "Close", kButton, text(t::kClose));
    skin::ApplyLook(s, "Caption State", skin::Label(skin::CaptionAlign::Left, 12, c::kWhite, true),
                    QString());
    skin::ApplyLook(s, "Caption Download FileName",
                    skin::Label(skin::CaptionAlign::Centre, 10, c::kWhite), QString());
    skin::ApplyLook(s, "Caption Hint", skin::Label(skin::CaptionAlign::Centre, 14, c::kRed, true),
                    text(t::kHint));
    skin::ApplyLook(s, "ProgressBar", skin::Label(skin::CaptionAlign::Centre, 8, c::kWhite),
                    QString());
    (void)s.SetGauge("ProgressBar", 0, 100, 0, 100, true, false);
    s.SetEnabled("ProgressBar", false);
}

void TFormUpdate::showPage(bool progress) {
    progressShown_ = progress;
    skin::TSkin& list = *listSkin_;
    skin::TSkin& page = *progressSkin_;
    if (list.Image != nullptr) list.Image->setVisible(!progress);
    if (page.Image != nullptr) page.Image->setVisible(progress);
    localFile_->hide();
    if (!progress) {
        list.BringToFront();
        list.Refresh(true);
        return;
    }
    page.SetCaption("Caption Title", text(t::kUpdateTitle));
    page.SetCaption("Caption Download FileName", QString());
    page.SetEnabled({std::string("Close"), std::string("Exit")}, progressOnly_);
    page.SetEnabled("Borwse", progressOnly_ && !firmwareNow_);
    page.BringToFront();
    localFile_->clear();
    (void)skin::PlaceControlAtElement(&page, "local file name", localFile_, {.font = c::kWhite});
    localFile_->setCursorPosition(localFile_->text().size());
    page.Refresh(true);
}

bool TFormUpdate::anySelected() const {
    for (int k = 0; k < kItems; ++k) {
        const int entry = items_[static_cast<size_t>(k)];
        if (entry <= 0) continue;
        const device::TClassDevice* d = env_.device(entry - 1);
        if (d != nullptr && d->updateOffered() && !d->deselected()) return true;
    }
    return false;
}

void TFormUpdate::refreshUpdateButton() {
    if (!listSkin_) return;
    listSkin_->SetEnabled("Update", anySelected());
    listSkin_->SetEnabled("Download", false);
}

void TFormUpdate::onClick(skin::TSkin* skin, const skin::TSkinButton& element) {
    const std::string& name = element.Name;
    for (int k = 0; k < kItems; ++k)
        if (name == Item(k)) {
            const int entry = items_[static_cast<size_t>(k)];
            if (entry > 0)
                if (device::TClassDevice* d = env_.device(entry - 1))
                    d->setDeselected(!(skin != nullptr && skin->IsDown(name)));
            refreshUpdateButton();
            return;
        }
    if (name == "Update") {
        if (anySelected()) runSequence();
    } else if (name == "Borwse") {
        browse();
    } else if (name == "Cancel" || name == "Exit" || name == "Close") {
        if (!sequenceRunning_ && !flashing_) done(2);
    }
}

void TFormUpdate::runSequence() {
    // 1.
    showPage(true);
    (void)CheckUpdates();
    sequenceRunning_ = true;
    progressSkin_->SetEnabled({std::string("Close"), std::string("Exit"), std::string("Borwse")},
                              false);
    // 2.
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices && progressSkin_; ++i) {
        device::TClassDevice* d = env_.device(i);
        if (d == nullptr || !d->updateOffered() || d->deselected()) continue;
        progressSkin_->SetCaption("Caption Download FileName", deviceCaption(*d));
        (void)runFirmwareUpdate(*d, false, true);
        d->forgetFirmwareText();
    }
    // 3.
    sequenceRunning_ = false;
    (void)CheckUpdates();
    if (progressSkin_) progressSkin_->SetEnabled({std::string("Close"), std::string("Exit")}, true);
}

void TFormUpdate::browse() {
    if (!progressOnly_ || !progressSkin_) return;
    const int current = env_.currentDevice ? env_.currentDevice() : -1;
    device::TClassDevice* d = current >= 0 && env_.device ? env_.device(current) : nullptr;
    if (d == nullptr || !d->SupportsFirmwareUpdate()) return;
    const bool browseEnabled = progressSkin_->IsEnabled("Borwse");
    progressSkin_->SetEnabled({std::string("Close"), std::string("Exit"), std::string("Borwse")},
                              false);
    (void)runFirmwareUpdate(*d, false, false);
    if (!progressSkin_) return;
    progressSkin_->SetEnabled({std::string("Close"), std::string("Exit")}, true);
    progressSkin_->SetEnabled("Borwse", browseEnabled);
}

void TFormUpdate::updateNow() {
    if (!open_ || !progressSkin_) return;
    const int current = env_.currentDevice ? env_.currentDevice() : -1;
    device::TClassDevice* d = current >= 0 && env_.device ? env_.device(current) : nullptr;
    if (d == nullptr) return;
    const bool browseEnabled = progressSkin_->IsEnabled("Borwse");
    progressSkin_->SetEnabled({std::string("Close"), std::string("Exit"), std::string("Borwse")},
                              false);
    progressSkin_->SetCaption(
        "Caption Download FileName",
        QString::fromStdString(
            d->GetModelName() + "(V: " +
            util::FormatVersionNumber(static_cast<uint16_t>(d->firmwareFileVersion())) + ")"));
    const int result = runFirmwareUpdate(*d, true, true);
    if (!progressSkin_) return;
    progressSkin_->SetEnabled({std::string("Close"), std::string("Exit")}, true);
    progressSkin_->SetEnabled("Borwse", browseEnabled);
    if (result != 0) done(2);  // declined, or the file would not do
}

int TFormUpdate::runFirmwareUpdate(device::TClassDevice& device, bool confirmWithVersion,
                                   bool useSelected) {
    if (!env_.runFirmwareUpdate) return 1;
    flashing_ = true;
    const int result = env_.runFirmwareUpdate(device, confirmWithVersion, useSelected);
    flashing_ = false;
    return result;
}

void TFormUpdate::SetFirmwareStatus(int textId) {
    if (progressSkin_ && progressShown_) progressSkin_->SetCaption("Caption State", text(textId));
}

void TFormUpdate::SetFirmwareProgress(int value, int maximum) {
    if (!progressSkin_ || !progressShown_ || maximum <= 0) return;
    progressSkin_->SetGaugeValue("ProgressBar",
                                 static_cast<int>(100LL * std::clamp(value, 0, maximum) / maximum));
}

void TFormUpdate::SetFirmwareName(const QString& text) {
    if (!localFile_->isHidden()) {
        localFile_->setText(text);
        localFile_->setCursorPosition(static_cast<int>(text.size()));
    }
}

void TFormUpdate::reject() {
    // A flash is never left half done: Escape and the close button (closeEvent comes here
    // too) wait for its end.
    if (sequenceRunning_ || flashing_) return;
    done(2);
}

}  // namespace ui
