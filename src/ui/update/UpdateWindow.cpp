/*
 * Offers firmware updates and runs them, on two skin pages of which one shows at a time.
 * OpenUpdateWindow loads and fills both, then shows the list if it was asked for and a device has
 * an offer, otherwise the progress page. Clicks on the list's rows set the devices' deselected
 * flags, and runSequence flashes the remaining offers in turn; updateNow, started by a timer, and
 * browse flash the current device. Flashes go through runFirmwareUpdate, and the SetFirmware
 * methods show their state. sequenceRunning_ and flashing_ block closing by the user meanwhile,
 * and finish undoes the opening.
 */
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
#include "ui/update/UpdateElements.h"
#include "util/Text.h"

namespace ui {

namespace {

namespace c = skin::colours;

using namespace update;
// Leaves the event loop time to show the window before updateNow starts.
constexpr int kStartDelayMs = 100;

const char* Item(int k) {
    return kDeviceRows[static_cast<size_t>(k)];
}

const skin::CaptionLook kButton =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kItemLook =
    skin::Clickable(skin::CaptionAlign::Left, 12, {c::kGrey, c::kSilver, c::kWhite, c::kDark});

}  // namespace

// Item(k) and items_ are both indexed up to kItems, so a shorter name table would be read past its
// end.
static_assert(kDeviceRows.size() == TFormUpdate::kItems);

// The base class is initialised before env_, so it reads its values from env before env is moved
// from.
TFormUpdate::TFormUpdate(UpdateWindowEnv env, QWidget* parent)
    : SkinDialogFrame({.skins = env.skins,
                       .skinFolder = env.skinFolder,
                       .ownerRect = env.ownerRect,
                       .objectName = QStringLiteral("FormUpdate"),
                       .parent = parent}),
      env_(std::move(env)) {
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
    // -1 marks a row without a device; setUpList stores the device's index plus one.
    items_.fill(-1);
}

TFormUpdate::~TFormUpdate() {
    releasePages();
}

QString TFormUpdate::text(int id) const {
    return env_.texts ? env_.texts(id) : QString();
}

QString TFormUpdate::deviceCaption(const device::TClassDevice& device) const {
    return QString::fromStdString(
        device.GetModelName() + "(" + device.FirmwareFileLabel() + ", V: " +
        util::FormatVersionNumber(static_cast<uint16_t>(device.firmwareFileVersion())) + ")");
}

// Makes new offers and reports how many stand. An offer already made is counted without testing
// the device again. Answers false and changes nothing while a sequence runs, since the sequence is
// walking through those offers.
bool TFormUpdate::CheckUpdates() {
    if (sequenceRunning_) return false;
    int count = 0;
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices; ++i) {
        device::TClassDevice* d = env_.device(i);
        if (d == nullptr) continue;
        // A device is offered the file when it is connected, can be updated and either runs
        // firmware that is not supported or has a lower version than the file. Equal versions give
        // no offer.
        if (!d->updateOffered() && d->IsConnected() && d->SupportsFirmwareUpdate() &&
            (!d->firmwareSupported() || d->firmwareVersion() < d->firmwareFileVersion()))
            d->offerUpdate();
        count += d->updateOffered() ? 1 : 0;
    }
    if (env_.setUpdateCount) env_.setUpdateCount(count);
    return true;
}

// Gives the version of the first device with an offer, and an empty text when there is none.
QString TFormUpdate::OfferedVersionText() const {
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    for (int i = 0; i < devices; ++i)
        if (const device::TClassDevice* d = env_.device(i); d != nullptr && d->updateOffered())
            return QString::fromStdString(
                "V: " + util::FormatVersionNumber(static_cast<uint16_t>(d->firmwareFileVersion())));
    return {};
}

// Starts from released pages, so it can be called again. The progress page is loaded only once the
// list page is there, and true means both pointers can be used.
bool TFormUpdate::loadSkins() {
    releasePages();
    const auto handler = [this](skin::TSkin& skin, const skin::TSkinButton& element) {
        onClick(&skin, element);
    };
    listSkin_ = loadFace(kListSkin, handler);
    if (listSkin_ != nullptr) progressSkin_ = addSkin(kProgressSkin, handler, QPoint());
    return listSkin_ != nullptr && progressSkin_ != nullptr;
}

// The pointers are cleared before the skins are released, so the tests for null elsewhere see that
// the pages are gone.
void TFormUpdate::releasePages() {
    progressSkin_ = nullptr;
    listSkin_ = nullptr;
    releaseSkins();
}

// Answers false, with everything undone, when a skin cannot be loaded. The numbered steps continue
// in CloseWindowWith.
bool TFormUpdate::OpenUpdateWindow(UpdateStart start) {
    // 1.
    startTimer_->stop();
    depth_.emplace(env_.skins);
    // Set before the skins are loaded: finish does nothing unless open_ is set, and a failed load
    // relies on it to undo the steps above.
    open_ = true;
    localFile_->hide();
    // Paired with the call in finish that passes true.
    if (env_.programWatch) env_.programWatch(false);
    firmwareNow_ = start == UpdateStart::FirmwareNow;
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
    // Asking for the list with no offer standing also leads to the progress page, with
    // progressOnly_ set, which lets the user browse for a file.
    const bool list = start == UpdateStart::List && anyOffered;
    progressOnly_ = !list;
    // 4-5.
    setUpList();
    // Both pages are filled before showPage, which sets the title and the button states over what
    // is set here.
    setUpProgress();
    (void)centre();
    // 6.
    showPage(!list);
    show();
    if (firmwareNow_) startTimer_->start();
    return true;
}

int TFormUpdate::ShowUpdateWindow(UpdateStart start) {
    return runModal([&] { return OpenUpdateWindow(start); },
                    [this](int result) { (void)CloseWindowWith(result); });
}

int TFormUpdate::CloseWindow() {
    return CloseWindowWith(answer());
}

// Stops the timer first, so that no update starts in a window that is closing, and hides the
// window before its pages are released. The result is only passed through.
int TFormUpdate::CloseWindowWith(int result) {
    // 7-8.
    startTimer_->stop();
    hide();
    finish();
    return result;
}

// Does its work once per opening; a second call finds open_ cleared and returns. This keeps
// programWatch and depth_ in balance.
void TFormUpdate::finish() {
    if (!open_) return;
    open_ = false;
    progressShown_ = false;
    localFile_->hide();
    releasePages();
    if (env_.programWatch) env_.programWatch(true);
    depth_.reset();
}

void TFormUpdate::setUpList() {
    skin::TSkin& s = *listSkin_;
    skin::ApplyLook(s, kTitle, skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    text(kTitleText));
    for (const auto& [element, id] : kListButtons) skin::ApplyLook(s, element, kButton, text(id));
    items_.fill(-1);
    // All rows are hidden and taken out of their toggle groups first, so rows left without a
    // device do not show.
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
        // Stored from 1 up: if devices 0 and 2 of three have offers, items_ begins 1, 3, -1.
        // Readers subtract 1 again before asking for the device.
        items_[static_cast<size_t>(k)] = i + 1;
        ++k;
    }
    refreshUpdateButton();
}

void TFormUpdate::setUpProgress() {
    skin::TSkin& s = *progressSkin_;
    skin::ApplyLook(s, kTitle, skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite), QString());
    skin::ApplyLook(s, kPathCaption, skin::Label(skin::CaptionAlign::Left, 10, c::kWhite),
                    text(kPathLabel.text));
    skin::ApplyLook(s, kClose, kButton, text(kCloseButton.text));
    skin::ApplyLook(s, kState, skin::Label(skin::CaptionAlign::Left, 12, c::kWhite, true),
                    QString());
    skin::ApplyLook(s, kFileName, skin::Label(skin::CaptionAlign::Centre, 10, c::kWhite),
                    QString());
    skin::ApplyLook(s, kHint, skin::Label(skin::CaptionAlign::Centre, 14, c::kRed, true),
                    text(kWarning.text));
    skin::ApplyLook(s, kGauge, skin::Label(skin::CaptionAlign::Centre, 8, c::kWhite), QString());
    (void)s.SetGauge(kGauge, 0, 100, 0, 100, true, false);
    s.SetEnabled(kGauge, false);
}

// Needs both pages loaded, as it uses them without a test. Also resets the captions and buttons of
// the progress page each time it is shown.
void TFormUpdate::showPage(bool progress) {
    progressShown_ = progress;
    skin::TSkin& list = *listSkin_;
    skin::TSkin& page = *progressSkin_;
    if (list.view() != nullptr) list.view()->setVisible(!progress);
    if (page.view() != nullptr) page.view()->setVisible(progress);
    localFile_->hide();
    if (!progress) {
        list.BringToFront();
        list.Refresh(true);
        return;
    }
    page.SetCaption(kTitle, text(kTitleText));
    page.SetCaption(kFileName, QString());
    // Coming from the list, progressOnly_ is false and the buttons stay off until runSequence
    // ends. Opened directly, Close and Exit work at once, and Browse too unless the update starts
    // by itself.
    page.SetEnabled({std::string(kClose), std::string(kExit)}, progressOnly_);
    page.SetEnabled(kBrowse, progressOnly_ && !firmwareNow_);
    page.BringToFront();
    localFile_->clear();
    (void)skin::PlaceControlAtElement(&page, kLocalFile, localFile_, {.font = c::kWhite});
    localFile_->setCursorPosition(localFile_->text().size());
    page.Refresh(true);
}

// True when a listed device still has its offer and is not deselected. The device is asked each
// time, so an offer that has gone no longer counts.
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
    listSkin_->SetEnabled(kUpdate, anySelected());
    listSkin_->SetEnabled(kDownload, false);
}

void TFormUpdate::onClick(skin::TSkin* skin, const skin::TSkinButton& element) {
    const std::string& name = element.Name;
    for (int k = 0; k < kItems; ++k)
        if (name == Item(k)) {
            const int entry = items_[static_cast<size_t>(k)];
            // The flag is the opposite of the row's state: a row that is down is selected, so its
            // device is not deselected.
            if (entry > 0)
                if (device::TClassDevice* d = env_.device(entry - 1))
                    d->setDeselected(!(skin != nullptr && skin->IsDown(name)));
            refreshUpdateButton();
            return;
        }
    if (name == kUpdate) {
        if (anySelected()) runSequence();
    } else if (name == kBrowse) {
        browse();
    } else if (name == kCancel || name == kExit || name == kClose) {
        // The same condition as in reject, so buttons and Escape are held off alike during a
        // flash.
        if (!sequenceRunning_ && !flashing_) done(2);
    }
}

void TFormUpdate::runSequence() {
    // 1.
    showPage(true);
    (void)CheckUpdates();
    // Set only after CheckUpdates, which returns at once while this flag is set; for the same
    // reason it is cleared before the check at the end.
    sequenceRunning_ = true;
    progressSkin_->SetEnabled({std::string(kClose), std::string(kExit), std::string(kBrowse)},
                              false);
    // 2.
    const int devices = env_.deviceCount ? env_.deviceCount() : 0;
    // The page is tested each round because it may be gone after a flash. The result of a flash is
    // not looked at, so one that fails does not stop the next.
    for (int i = 0; i < devices && progressSkin_; ++i) {
        device::TClassDevice* d = env_.device(i);
        if (d == nullptr || !d->updateOffered() || d->deselected()) continue;
        progressSkin_->SetCaption(kFileName, deviceCaption(*d));
        (void)runFirmwareUpdate(*d, device::FlashFrom::ConfirmedImage);
        d->forgetFirmwareText();
    }
    // 3.
    sequenceRunning_ = false;
    (void)CheckUpdates();
    if (progressSkin_) progressSkin_->SetEnabled({std::string(kClose), std::string(kExit)}, true);
}

void TFormUpdate::browse() {
    // Works only when the window opened straight on the progress page, not during or after a run
    // from the list.
    if (!progressOnly_ || !progressSkin_) return;
    const int current = env_.currentDevice ? env_.currentDevice() : -1;
    device::TClassDevice* d = current >= 0 && env_.device ? env_.device(current) : nullptr;
    if (d == nullptr || !d->SupportsFirmwareUpdate()) return;
    // Remembered so that the button returns to the state it had, rather than simply being enabled.
    const bool browseEnabled = progressSkin_->IsEnabled(kBrowse);
    progressSkin_->SetEnabled({std::string(kClose), std::string(kExit), std::string(kBrowse)},
                              false);
    (void)runFirmwareUpdate(*d, device::FlashFrom::ChosenFile);
    if (!progressSkin_) return;
    progressSkin_->SetEnabled({std::string(kClose), std::string(kExit)}, true);
    progressSkin_->SetEnabled(kBrowse, browseEnabled);
}

void TFormUpdate::updateNow() {
    if (!open_ || !progressSkin_) return;
    const int current = env_.currentDevice ? env_.currentDevice() : -1;
    device::TClassDevice* d = current >= 0 && env_.device ? env_.device(current) : nullptr;
    if (d == nullptr) return;
    const bool browseEnabled = progressSkin_->IsEnabled(kBrowse);
    progressSkin_->SetEnabled({std::string(kClose), std::string(kExit), std::string(kBrowse)},
                              false);
    progressSkin_->SetCaption(
        kFileName,
        QString::fromStdString(
            d->GetModelName() + "(V: " +
            util::FormatVersionNumber(static_cast<uint16_t>(d->firmwareFileVersion())) + ")"));
    const int result = runFirmwareUpdate(*d, device::FlashFrom::OfferedImage);
    if (!progressSkin_) return;
    progressSkin_->SetEnabled({std::string(kClose), std::string(kExit)}, true);
    progressSkin_->SetEnabled(kBrowse, browseEnabled);
    // Any result but 0 closes the window with answer 2. After 0 it stays open with Close and Exit
    // enabled.
    if (result != 0) done(2);  // declined, or the file would not do
}

// flashing_ covers the whole call and keeps the user from closing the window. Without a callback
// the answer is 1, which updateNow treats like a declined update.
int TFormUpdate::runFirmwareUpdate(device::TClassDevice& device, device::FlashFrom from) {
    if (!env_.runFirmwareUpdate) return 1;
    flashing_ = true;
    const int result = env_.runFirmwareUpdate(device, from);
    flashing_ = false;
    return result;
}

void TFormUpdate::SetFirmwareStatus(int textId) {
    if (progressSkin_ && progressShown_) progressSkin_->SetCaption(kState, text(textId));
}

void TFormUpdate::SetFirmwareProgress(int value, int maximum) {
    // Also keeps the division below from a maximum of 0.
    if (!progressSkin_ || !progressShown_ || maximum <= 0) return;
    // Scales to the gauge's 0 to 100: 512 of 2048 gives 25, and a value above the maximum gives
    // 100. The 100LL makes the product 64 bits wide; 30000000 * 100 would not fit in an int.
    progressSkin_->SetGaugeValue(kGauge,
                                 static_cast<int>(100LL * std::clamp(value, 0, maximum) / maximum));
}

void TFormUpdate::SetFirmwareName(const QString& text) {
    // isHidden tells whether the field itself was hidden, so the name is also taken while the
    // window is not on screen.
    if (!localFile_->isHidden()) {
        localFile_->setText(text);
        // With the cursor at the end, the end of a long name is the part in view.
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
