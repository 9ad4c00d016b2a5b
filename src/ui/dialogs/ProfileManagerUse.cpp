/*
 * Runs the game-profile editor inside a shared dialog frame. Opening copies the caller's block
 * into a working copy, and setUp() dresses the skin and fills the two edits from the selected
 * profile. Clicks arrive by element name and switch profiles, call the main window's services or
 * answer the dialog, while committed typing goes into the working copy. The caller's block is
 * written on Apply, Import or an OK finish, so it must stay alive until finish().
 */
#include "ui/dialogs/ProfileManagerUse.h"

#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "skin/CaptionLook.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinDialogFrame.h"
#include "ui/dialogs/EditDialogEnv.h"
#include "ui/dialogs/ProfileManagerElements.h"
#include "util/Fields.h"

namespace ui {

namespace {

using namespace profilemanager;
using textdialog::kNamePlace;
using textdialog::kPathPlace;
namespace c = skin::colours;

const skin::CaptionLook kButtonLook =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kProfileLook =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});

QString NameOf(const ProfileManagerData& block, int n) {
    return QString::fromStdU16String(block.nameText(n));
}

}  // namespace

ProfileManagerUse::ProfileManagerUse(skin::SkinDialogFrame& frame, const EditDialogEnv& env,
                                     KeptEdits& edits, QLineEdit* name, QLineEdit* path)
    : frame_(frame), env_(env), edits_(edits), name_(name), path_(path) {}

bool ProfileManagerUse::open(const std::string& skinFile, ProfileManagerData* block,
                             const QRect& place) {
    working_ = block != nullptr ? *block : ProfileManagerData{};
    // The index selects array elements and byte offsets from here on, so a value outside 0 to 4,
    // such as -1, falls back to the first profile.
    if (working_.index() < 0 || working_.index() >= ProfileManagerData::kProfiles)
        working_.setIndex(0);
    caller_ = block;
    skin::TSkin* skin = frame_.loadFace(
        skinFile, [this](skin::TSkin&, const skin::TSkinButton& element) { click(element); });
    if (skin == nullptr) return false;
    // The two edits are kept and put back each on its own: a press outside both keeps the one
    // without touching the other's typing.
    edits_.setRule(name_, {.keep = [this] { commitName(); }, .restore = [this] { showName(); }});
    edits_.setRule(path_, {.keep = [this] { commitPath(); }, .restore = [this] { showPath(); }});
    setUp(*skin);
    skin->RedrawButtons("", false);
    skin->Refresh(true);
    if (place.isEmpty())
        frame_.centre();
    else
        frame_.placeOver(place);
    edits_.focusFirstWhenShown();
    frame_.openWithoutLoop();
    return true;
}

// Clears the pointer after the copy, so a second call writes nothing and the caller's block may go
// away.
void ProfileManagerUse::finish(int answer) {
    if (answer == skin::SkinDialogFrame::kOk && caller_ != nullptr) *caller_ = working_;
    caller_ = nullptr;
}

void ProfileManagerUse::setUp(skin::TSkin& s) {
    // An unset text service gives empty captions; the profile number labels then show just the
    // digit.
    const auto text = [this](int id) { return env_.texts ? env_.texts(id) : QString(); };
    skin::ApplyLook(s, textdialog::kTitle, skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    text(kTitleText));
    for (const auto& [element, id] : kCaptions)
        skin::ApplyLook(s, element, skin::Label(skin::CaptionAlign::Left, 10, c::kSilver),
                        text(id));
    skin::ApplyLook(s, kNameHint.element, skin::Label(skin::CaptionAlign::Left, 9, c::kGrey),
                    text(kNameHint.text));
    for (const auto& [element, id] : kButtons) skin::ApplyLook(s, element, kButtonLook, text(id));
    for (const auto& [element, id] : kSkinButtons)
        if (const skin::TSkinButton* b = s.FindButton(element);
            b != nullptr && b->Caption.isEmpty())
            skin::ApplyLook(s, element, kButtonLook, text(id));
    for (int n = 0; n < ProfileManagerData::kProfiles; ++n) {
        const auto i = static_cast<size_t>(n);
        skin::ApplyLook(s, kProfiles[i], kProfileLook, NameOf(working_, n));
        skin::ApplyLook(s, kProfileNumbers[i], skin::Label(skin::CaptionAlign::Left, 9, c::kGrey),
                        text(kProfileNumberText) + QString::number(n + 1));
        s.LinkButton(kProfiles[i], kProfileNumbers[i], true, true, true);
    }
    s.SetToggle({kProfiles.begin(), kProfiles.end()}, 1);
    s.SetDown(kProfiles[static_cast<size_t>(working_.index())], true);
    // The edits take their font and text colour from their places.
    for (const char* place : {kNamePlace, kPathPlace})
        s.SetCaptionStyle(
            place,
            {.align = skin::CaptionAlign::Left, .size = 10, .colour = c::kWhite, .disabled = true});
    (void)skin::PlaceControlAtElement(&s, kNamePlace, name_, {.focus = true});
    (void)skin::PlaceControlAtElement(&s, kPathPlace, path_, {});
    showProfile(working_.index());
}

void ProfileManagerUse::showProfile(int n) {
    if (n < 0 || n >= ProfileManagerData::kProfiles) return;
    working_.setIndex(n);
    showName();
    showPath();
}

void ProfileManagerUse::commitName() {
    uint8_t* name = working_.name(working_.index());
    std::fill_n(name, ProfileManagerData::kNameBytes, 0);
    // With 21 units of room against 20 characters of text, the last unit is left to the zero from
    // the fill.
    util::WriteUtf16(name, ProfileManagerData::kNameChars + 1, ProfileManagerData::kNameChars,
                     name_->text().toStdU16String());
    showName();
}

void ProfileManagerUse::commitPath() {
    uint8_t* link = working_.link(working_.index());
    // Clears 520 * 2 = 1040 bytes of path and the 2 bytes of the field behind it.
    std::fill_n(link, ProfileManagerData::kLinkBytes, 0);
    util::WriteUtf16(link, ProfileManagerData::kPathChars, ProfileManagerData::kPathChars,
                     path_->text().toStdU16String());
    showPath();
}

void ProfileManagerUse::showName() {
    const int n = working_.index();
    name_->setText(NameOf(working_, n));
    // The button takes its caption from the edit after setText(), so it shows the name as the edit
    // holds it, shortened if the edit has a smaller maximum length.
    if (skin::TSkin* s = frame_.face())
        s->SetCaption(kProfiles[static_cast<size_t>(n)], name_->text());
}

void ProfileManagerUse::showPath() {
    path_->setText(QString::fromStdU16String(working_.pathText(working_.index())));
}

void ProfileManagerUse::click(const skin::TSkinButton& element) {
    const std::string& name = element.Name;
    // The position in kProfiles is the profile number: "Profile3" gives 2. A name not among the
    // five gives a negative value and goes on to the other comparisons.
    if (const int n = skin::IndexOfNameIn(name, kProfiles); n >= 0) {
        showProfile(n);
    } else if (name == kApply) {
        // writeProfiles() gets no argument, so the caller's block must hold the edits before it is
        // called. A later Cancel leaves this copy in the block.
        if (caller_ != nullptr) *caller_ = working_;
        if (env_.writeProfiles) (void)env_.writeProfiles();
    } else if (name == kImport) {
        importProfile();
    } else if (name == kExport) {
        if (env_.exportProfile) env_.exportProfile(working_.index());
    } else if (name == textdialog::kBrowser) {
        ChooseProgramInto(env_, frame_, edits_, path_);
    } else {
        (void)AnswerFromElement(frame_, name);
    }
}

// Lets the service import into the selected profile, then renews block, working copy and screen
// from a fresh read. Without a caller's block or a read service it stops after the import.
void ProfileManagerUse::importProfile() {
    const int selected = working_.index();
    if (env_.importProfile) env_.importProfile(selected);
    if (caller_ == nullptr || !env_.readProfiles) return;
    // The device's profiles, with the imported one, rebuild the block and are written back.
    (void)env_.readProfiles();
    // The selection is put back after the read and before the copy, so that block and working copy
    // agree on the same profile.
    caller_->setIndex(selected);
    working_ = *caller_;
    // Renames all five buttons, since showProfile() renews only the selected one.
    for (int n = 0; n < ProfileManagerData::kProfiles && frame_.face() != nullptr; ++n)
        frame_.face()->SetCaption(kProfiles[static_cast<size_t>(n)], NameOf(working_, n));
    showProfile(selected);
    if (env_.writeProfiles) (void)env_.writeProfiles();
}

}  // namespace ui
