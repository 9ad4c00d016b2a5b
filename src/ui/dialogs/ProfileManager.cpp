// The edit dialog's game-profile use: five profiles with a name and a linked program each,
// edited in a working copy; Apply, Import and Export act on the device through the main
// window's services.
#include <QLineEdit>
#include <algorithm>
#include <array>

#include "skin/CaptionLook.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "ui/dialogs/EditDialog.h"
#include "util/Fields.h"

namespace ui {

namespace {

namespace c = skin::colours;

constexpr const char* kNamePlace = "Profile name";
constexpr const char* kPathPlace = "Gaming path to executeable";
constexpr int kProfileText = 86;  // "PROFILE", followed by the number

// A two-value entry leaves hint false and gets size 10 and silver; an entry that sets it gets size
// 9 and grey. The button tables share the type but their loops do not use hint.
struct Caption {
    const char* element;
    int text;
    bool hint = false;  // smaller and grey
};
constexpr Caption kCaptions[] = {{"Caption Profile List", 199},
                                 {"Caption Profile Item", 200},
                                 {"Caption Profile Name", 201},
                                 {"Caption Hint Profile Name", 201, true},
                                 {"Caption Profile Path", 202}};
constexpr Caption kButtons[] = {{"Ok", 80}, {"Cancel", 82}, {"Profile Apply", 81}};
// Buttons whose skin may bring its own caption.
constexpr Caption kSkinButtons[] = {{"Import", 166}, {"Export", 167}};

// Counts from zero going in and from one coming out: 0 gives "Profile1", 4 gives "Profile5". The
// result is both the skin element to style and the name a click is compared with.
std::string ProfileButton(int n) {
    return "Profile" + std::to_string(n + 1);
}

const skin::CaptionLook kButtonLook =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kProfileLook =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});

}  // namespace

// Prepares the dialog for the profile use and shows it without waiting. Working copy, caller and
// mode are set before the skin is loaded, so a false return leaves them set and the use still has
// to be ended, as ShowProfileManager() does.
bool TFormEdit::OpenProfileManager(const std::string& skinFile, ProfileManagerData* block,
                                   const QRect& place) {
    // Programs started meanwhile must not switch the profiles being edited.
    if (env_.programWatch) env_.programWatch(false);
    watchPaused_ = true;
    name_.edit->hide();
    path_.edit->hide();
    working_ = block != nullptr ? *block : ProfileManagerData{};
    // The index takes part in byte offsets, so one outside 0 to 4 must not get through: index 7
    // would put the name at 4 + 42 * 7 = 298, inside the first profile's link.
    if (working_.index() < 0 || working_.index() >= ProfileManagerData::kProfiles)
        working_.setIndex(0);
    caller_ = block;
    profileMode_ = true;
    if (!loadSkin(skinFile)) return false;
    // Starts from the cancel answer, so a window that closes without setting another result is not
    // read as OK.
    setResult(2);
    setUpProfileManager();
    skin_->RedrawButtons("", false);
    skin_->Refresh(true);
    // QRect's right() and bottom() are the last pixels inside, so 1 is added to reach the edge
    // behind them: left 100 with width 300 has right() 399, and 400 is passed.
    if (place.isEmpty())
        centre();
    else
        skin_->PlaceWindow(place.left(), place.top(), place.right() + 1, place.bottom() + 1, true,
                           c::kWhite);
    focusPending_ = true;
    show();
    return true;
}

// The blocking form: the block takes the edits only when exec() ends with 1. finishUse() and
// LeaveSkinDialog() also run after a failed opening, which keeps the enter and leave calls paired.
int TFormEdit::ShowProfileManager(const std::string& skinFile, ProfileManagerData* block,
                                  const QRect& place) {
    env_.skins.EnterSkinDialog();
    int result = 2;
    if (OpenProfileManager(skinFile, block, place)) result = exec() == 1 ? 1 : 2;
    if (result == 1 && caller_ != nullptr) *caller_ = working_;
    finishUse();
    env_.skins.LeaveSkinDialog();
    return result;
}

// Folds a result other than 1 into 2, so a plain 0 counts as cancel. A light-sync use ends through
// its own finish and returns before the profile copy is considered.
int TFormEdit::CloseDialog() {
    const int answer = result() == 1 ? 1 : 2;
    if (lightSyncMode_) {
        finishLightSync(answer);
        return answer;
    }
    if (answer == 1 && profileMode_ && caller_ != nullptr) *caller_ = working_;
    finishUse();
    return answer;
}

void TFormEdit::setUpProfileManager() {
    skin::TSkin& s = *skin_;
    const auto text = [this](int id) { return env_.texts ? env_.texts(id) : QString(); };
    skin::ApplyLook(s, "Caption Title", skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    text(198));
    for (const auto& [element, id, hint] : kCaptions)
        skin::ApplyLook(
            s, element,
            skin::Label(skin::CaptionAlign::Left, hint ? 9 : 10, hint ? c::kGrey : c::kSilver),
            text(id));
    for (const auto& [element, id, hint] : kButtons)
        skin::ApplyLook(s, element, kButtonLook, text(id));
    // A caption from the skin wins: text and look are set only where the button exists and its
    // caption is empty.
    for (const auto& [element, id, hint] : kSkinButtons)
        if (skin::TSkinButton* b = s.FindButton(element); b != nullptr && b->Caption.isEmpty())
            skin::ApplyLook(s, element, kButtonLook, text(id));
    std::vector<std::string> buttons;
    for (int n = 0; n < ProfileManagerData::kProfiles; ++n) {
        const std::string button = ProfileButton(n);
        buttons.push_back(button);
        skin::ApplyLook(s, button, kProfileLook, QString::fromStdU16String(working_.nameText(n)));
        const std::string label = button + "_1";
        skin::ApplyLook(s, label, skin::Label(skin::CaptionAlign::Left, 9, c::kGrey),
                        text(kProfileText) + QString::number(n + 1));
        s.LinkButton(button, label, true, true, true);
    }
    s.SetToggle(buttons, 1);
    s.SetDown(ProfileButton(working_.index()), true);
    // The edits take their font and text colour from their places.
    for (const char* place : {kNamePlace, kPathPlace})
        s.SetCaptionStyle(
            place,
            {.align = skin::CaptionAlign::Left, .size = 10, .colour = c::kWhite, .disabled = true});
    (void)skin::PlaceControlAtElement(skin_.get(), kNamePlace, name_.edit, {.focus = true});
    (void)skin::PlaceControlAtElement(skin_.get(), kPathPlace, path_.edit, {});
    showProfile(working_.index());
}

void TFormEdit::showProfile(int n) {
    if (n < 0 || n >= ProfileManagerData::kProfiles) return;
    // Must come first, because both showProfileField() calls read the index back from the working
    // copy. Typing not yet committed is overwritten by the stored texts.
    working_.setIndex(n);
    showProfileField(name_);
    showProfileField(path_);
}

// The two edits are kept and put back each on its own: a press outside both keeps the one
// without touching the other's typing.
void TFormEdit::commitName() {
    const int n = working_.index();
    uint8_t* name = working_.name(n);
    // Clears all 42 bytes first, so no tail of a longer old name stays behind a shorter one.
    std::fill_n(name, ProfileManagerData::kNameBytes, 0);
    util::WriteUtf16(name, ProfileManagerData::kNameChars + 1, ProfileManagerData::kNameChars,
                     name_.edit->text().toStdU16String());
    // Reads the stored name back, so the edit and the profile's button show what the block holds,
    // even if the typed text was longer.
    showProfileField(name_);
}

void TFormEdit::commitPath() {
    const int n = working_.index();
    uint8_t* link = working_.link(n);
    // The fill covers 1042 bytes, two more than the 520 path units take, so the link's 16-bit
    // field goes to zero along with the old path.
    std::fill_n(link, ProfileManagerData::kLinkBytes, 0);
    util::WriteUtf16(link, ProfileManagerData::kPathChars, ProfileManagerData::kPathChars,
                     path_.edit->text().toStdU16String());
    showProfileField(path_);
}

void TFormEdit::showProfileField(Field& field) {
    const int n = working_.index();
    if (&field == &name_) {
        name_.edit->setText(QString::fromStdU16String(working_.nameText(n)));
        if (skin_) skin_->SetCaption(ProfileButton(n), name_.edit->text());
    } else {
        path_.edit->setText(QString::fromStdU16String(working_.pathText(n)));
    }
}

void TFormEdit::profileClick(const std::string& name) {
    for (int n = 0; n < ProfileManagerData::kProfiles; ++n)
        if (name == ProfileButton(n)) {
            showProfile(n);
            return;
        }
    if (name == "Profile Apply") {
        // The block has to be current before the service runs, because the call passes only a
        // number. The dialog stays open, and a later Cancel does not take this copy back.
        if (caller_ != nullptr) *caller_ = working_;
        if (env_.openProfileManager) (void)env_.openProfileManager(1);
    } else if (name == "Import") {
        // Kept aside so that the same profile stays selected after the block is read again,
        // whatever index it then holds.
        const int selected = working_.index();
        if (env_.importProfile) env_.importProfile(selected);
        if (caller_ != nullptr && env_.openProfileManager) {
            (void)env_.openProfileManager(-1);
            caller_->setIndex(selected);
            working_ = *caller_;
            for (int n = 0; n < ProfileManagerData::kProfiles && skin_; ++n)
                skin_->SetCaption(ProfileButton(n),
                                  QString::fromStdU16String(working_.nameText(n)));
            showProfile(selected);
            (void)env_.openProfileManager(1);
        }
    } else if (name == "Export") {
        if (env_.exportProfile) env_.exportProfile(working_.index());
    }
}

}  // namespace ui
