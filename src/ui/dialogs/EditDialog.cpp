/*
 * Runs one skinned window for several uses, of which one is current at a time. An opening hides
 * the shared edits, records the use and leaves loading and showing to it; finishUse passes the
 * answer to that use, closes the frame and ends the pause of the program watch. The Show methods
 * wrap the Open methods in the frame's modal loop, while a bare Open call is paired with
 * CloseDialog. The text and profile uses share the same two edits, so only the current one may
 * rely on them.
 */
#include "ui/dialogs/EditDialog.h"

#include <QLineEdit>

#include "ui/dialogs/ProfileManagerUse.h"
#include "ui/dialogs/TextDialogElements.h"
#include "ui/dialogs/TextUse.h"

namespace ui {

TFormEdit::WatchPause::WatchPause(const EditDialogEnv& env) : env_(env) {
    if (env_.pauseProgramWatch) env_.pauseProgramWatch();
}

// After forget() this does nothing and the watch stays paused.
TFormEdit::WatchPause::~WatchPause() {
    if (held_ && env_.resumeProgramWatch) env_.resumeProgramWatch();
}

TFormEdit::TFormEdit(EditDialogEnv env, QWidget* parent)
    : SkinDialogFrame({.skins = env.skins,
                       .skinFolder = env.skinFolder,
                       .ownerRect = env.ownerRect,
                       .objectName = QStringLiteral("FormEdit"),
                       .parent = parent}),
      env_(std::move(env)),
      edits_(*this) {
    // The edits come before the uses, which take these pointers in their constructors.
    name_ = edits_.add(textdialog::kNameEdit, kNameLength);
    path_ = edits_.add(textdialog::kPathEdit, kPathLength);
    // Every use with its controls from the start, as a window of fixed controls: what the
    // program holds settles with its first window, not with the first opening of each use.
    text_ = std::make_unique<TextUse>(*this, env_, edits_, name_, path_);
    profiles_ = std::make_unique<ProfileManagerUse>(*this, env_, edits_, name_, path_);
    lightSync_ = std::make_unique<LightSyncUse>(*this, env_);
}

TFormEdit::~TFormEdit() {
    releaseSkins();  // their click handlers lead into the uses
    // The optional still destroys its pause after this body and would otherwise call
    // resumeProgramWatch.
    if (watchPause_) watchPause_->forget();
}

// use_ is set before the use opens and is not cleared at closing; it stays until the next opening.
void TFormEdit::begin(EditDialogUse& use) {
    use_ = &use;
    edits_.hideAll();
}

// The pause ends last, so the watch cannot switch profiles before the use has handed its edits
// back. For a text opening there is no pause and the reset does nothing.
void TFormEdit::finishUse(int answer) {
    if (use_ != nullptr) use_->finish(answer);
    (void)closeWithAnswer();
    watchPause_.reset();
}

int TFormEdit::CloseDialog() {
    const int result = answer();
    finishUse(result);
    return result;
}

bool TFormEdit::OpenTextDialog(const TextDialogRequest& request) {
    begin(*text_);
    return text_->open(request);
}

int TFormEdit::ShowTextDialog(const TextDialogRequest& request) {
    return runModal([&] { return OpenTextDialog(request); },
                    [this](int result) { finishUse(result); });
}

bool TFormEdit::OpenProfileManager(const std::string& skinFile, ProfileManagerData* block,
                                   const QRect& place) {
    // Programs started meanwhile must not switch the profiles being edited.
    watchPause_.emplace(env_);
    begin(*profiles_);
    return profiles_->open(skinFile, block, place);
}

int TFormEdit::ShowProfileManager(const std::string& skinFile, ProfileManagerData* block,
                                  const QRect& place) {
    return runModal([&] { return OpenProfileManager(skinFile, block, place); },
                    [this](int result) { finishUse(result); });
}

bool TFormEdit::OpenLightSyncDialog(const std::string& skinFile, device::LightSyncRecord& record) {
    // A pause left from an earlier opening is destroyed first, so the watch is resumed and then
    // paused anew.
    watchPause_.emplace(env_);
    begin(*lightSync_);
    return lightSync_->open(skinFile, record);
}

int TFormEdit::ShowLightSyncDialog(const std::string& skinFile, device::LightSyncRecord& record) {
    return runModal([&] { return OpenLightSyncDialog(skinFile, record); },
                    [this](int result) { finishUse(result); });
}

void TFormEdit::RefreshLightSyncDevices(int zones, LightSyncPreview preview) {
    // Ignored while another use is the current one.
    if (lightSync_ && use_ == lightSync_.get()) lightSync_->refreshDevices(zones, preview);
}

const device::LightSyncRecord& TFormEdit::LightSyncWorking() const {
    static const device::LightSyncRecord kNone{};
    return lightSync_ ? lightSync_->working() : kNone;
}

uint32_t TFormEdit::CurrentColour() const {
    return lightSync_ ? lightSync_->colour() : 0;
}

QLineEdit* TFormEdit::ColourEdit(int channel) const {
    return lightSync_ ? lightSync_->colourEdit(channel) : nullptr;
}

const ProfileManagerData& TFormEdit::WorkingProfiles() const {
    static const ProfileManagerData kNone{};
    return profiles_ ? profiles_->working() : kNone;
}

QString TFormEdit::ExeNameText() const {
    return path_->text();
}

}  // namespace ui
