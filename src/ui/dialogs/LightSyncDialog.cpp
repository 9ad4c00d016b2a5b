// The edit dialog's light-sync use: the common effect of all lighting devices, its colour mode,
// speed and brightness, the colour (field, bar, sliders, numbers, edits, nine user colours) and
// the device kinds that join in. Every change is previewed at once; Cancel brings the stored
// settings back.
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <array>

#include "macro/MacroEditor.h"
#include "skin/CaptionLook.h"
#include "skin/CenterEdit.h"
#include "skin/ColorPicker.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "ui/dialogs/EditDialog.h"

namespace ui {

namespace {

namespace c = skin::colours;

// QChar::isDigit would also accept digits of other scripts; here only 0 to 9 pass.
bool IsAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Each edit or pick restarts the single-shot timer, so its preview goes out once, 100 ms after the
// last of them.
constexpr int kPreviewDelayMs = 100;
// Marks a user slot without a colour. It cannot be mistaken for a colour of the dialog, which
// stays within 0xFFFFFF.
constexpr uint32_t kEmptySlot = 0xFFFFFFFF;
// With this effect the colour cannot be edited, see coloursEditable().
constexpr int kColourfulCycle = 2;

// Effects by their value, with their text ids.
constexpr std::array<int, 4> kEffectTexts = {127, 128, 129, 125};

// The order carries meaning: entry i belongs to bit i of the zone masks and is zone i when a
// single kind is previewed.
constexpr std::array<const char*, 8> kDeviceIcons = {
    "Device Icon Keyboard", "Device Icon Mouse",   "Device Icon MousePad", "Device Icon Headset",
    "Device Icon Speaker",  "Device Icon Chassis", "Device Icon Fan",      "Device Icon Hub"};
// In this and the next three tables the index is the channel number: 0 red, 1 green, 2 blue.
constexpr std::array<const char*, 3> kSliders = {"red", "green", "blue"};
constexpr std::array<const char*, 3> kNumbers = {"red_caption", "green_caption", "blue_caption"};
constexpr std::array<const char*, 3> kEditPlaces = {"red_edit", "green_edit", "blue_edit"};
constexpr std::array<const char*, 3> kEditNames = {"CenterEditColorR", "CenterEditColorG",
                                                   "CenterEditColorB"};
constexpr const char* kEffectSelect = "Light Effect Select";
constexpr const char* kSpeed = "Light Speed TrackBar";
constexpr const char* kBright = "Light Bright TrackBar";
constexpr const char* kRgbMode = "Led RGB Mode";
constexpr const char* kSingleMode = "Led Single Mode";
constexpr const char* kCurrent = "current color";
constexpr const char* kRgbText = "rgb_edit";
constexpr const char* kAppend = "AppendToUser";
constexpr const char* kPanelPlace = "color_select";
constexpr const char* kBarPlace = "color_select_bar";

struct Caption {
    const char* element;
    int text;
};
constexpr Caption kCaptions[] = {
    {"Light Effect Caption", 110},        {"Light Speed Caption", 114},
    {"Light Speed Slow Caption", 98},     {"Light Speed Fast Caption", 99},
    {"Light Bright Caption", 111},        {"Light Bright Off Caption", 112},
    {"Light Bright Bright Caption", 113}, {"Caption UserDef", 109},
    {"Caption current color", 115}};
constexpr const char* kLetters[][2] = {{"Color Preview R Caption", "R:"},
                                       {"Color Preview G Caption", "G:"},
                                       {"Color Preview B Caption", "B:"}};

// Slots count from 0 in the code and from 1 in the skin: slot 0 is "UserDef1".
std::string UserSlot(int i) {
    return "UserDef" + std::to_string(i + 1);
}

// Colours are 0x00BBGGRR, with channel 0 in the lowest byte: channel 1 of 0x00332211 is 0x22, or
// 34.
int Channel(uint32_t colour, int channel) {
    return static_cast<int>((colour >> (8 * channel)) & 0xFF);
}

// Replaces one byte and leaves the others. The value is clamped first, so it cannot spill into the
// next channel: channel 1 of 0x00332211 set to 300 gives 0x0033FF11.
uint32_t WithChannel(uint32_t colour, int channel, int value) {
    const uint32_t shift = 8u * static_cast<uint32_t>(channel);
    return (colour & ~(0xFFu << shift)) |
           (static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift);
}

skin::TColor ToSkin(uint32_t colour) {
    return skin::Rgb(Channel(colour, 0), Channel(colour, 1), Channel(colour, 2));
}

const skin::CaptionLook kLabel = skin::Label(skin::CaptionAlign::Left, 10, c::kSilver);
const skin::CaptionLook kSmall = skin::Label(skin::CaptionAlign::Centre, 9, c::kGrey);
const skin::CaptionLook kButton =
    skin::Clickable(skin::CaptionAlign::Centre, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});
const skin::CaptionLook kSelect =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kSilver, c::kWhite, c::kWhite, c::kDark});
const skin::CaptionLook kToggle =
    skin::Clickable(skin::CaptionAlign::Left, 10, {c::kGrey, c::kSilver, c::kWhite, c::kDark});

}  // namespace

// Builds the widgets, the timer and the menu as children of the window, which deletes them with
// itself. They start hidden; setUpLightSync places them over the loaded skin, and
// refreshColourControls decides which are shown.
void TFormEdit::makeLightSyncControls() {
    panel_ = new skin::ColorPanel(this);
    panel_->setObjectName("JvFullColorPanel1");
    bar_ = new skin::ColorTrackBar(this);
    bar_->setObjectName("JvFullColorTrackBar1");
    panel_->setTrackBar(bar_);
    connect(panel_, &skin::ColorAxes::colorChanged, this,
            [this](const QColor& colour) { colourPicked(colour); });
    connect(bar_, &skin::ColorAxes::colorChanged, this,
            [this](const QColor& colour) { colourPicked(colour); });
    for (int i = 0; i < 3; ++i) {
        auto* edit = new skin::TCenterEdit(this);
        edit->setObjectName(kEditNames[static_cast<size_t>(i)]);
        edit->setMaxLength(3);
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        edit->installEventFilter(this);
        // textChanged also fires when the code sets the text, which is why colourEdited tests
        // filling_ and the focus.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { colourEdited(i); });
        colourEdits_[static_cast<size_t>(i)] = edit;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_, colourEdits_[0],
                                                      colourEdits_[1], colourEdits_[2]})
        w->hide();
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kPreviewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, [this] { previewTimerFired(); });
    effectMenu_ = new QMenu(this);
    effectMenu_->setObjectName("TntPopupMenuLightSyncEffect");
    // Each action carries its effect value as data; its text stays empty until setUpLightSync
    // fills it in.
    for (int i = 0; i < static_cast<int>(kEffectTexts.size()); ++i)
        effectMenu_->addAction(QString())->setData(i);
}

// Null for a channel outside 0 to 2.
QLineEdit* TFormEdit::ColourEdit(int channel) const {
    return channel >= 0 && channel < 3 ? colourEdits_[static_cast<size_t>(channel)] : nullptr;
}

// Edits copies: ls_ for the record, colour_ for the current colour and userColours_ for the slots.
// The caller's record changes only in finishLightSync after an answer of 1. Only its address is
// kept, so the record must live until then.
bool TFormEdit::OpenLightSyncDialog(const std::string& skinFile, device::LightSyncRecord& record) {
    // 1.
    lightSyncMode_ = true;
    lsCaller_ = &record;
    if (env_.programWatch) env_.programWatch(false);
    watchPaused_ = true;
    name_.edit->hide();
    path_.edit->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_, colourEdits_[0],
                                                      colourEdits_[1], colourEdits_[2]})
        w->hide();
    // 2.
    ls_ = record;
    // The top byte is dropped because colourPicked compares this value with colours built from
    // three bytes.
    colour_ = record.colour() & 0xFFFFFF;
    for (int i = 0; i < device::kLightSyncUserColours; ++i)
        userColours_[static_cast<size_t>(i)] = record.userColour(i);
    // 3.
    if (!loadSkin(skinFile)) return false;
    // The answer is 2 from the start, so a window closed without "Ok" does not count as accepted.
    setResult(2);
    centre();
    // 4.
    setUpLightSync();
    // 5.
    RefreshLightSyncDevices(env_.lightSyncZones ? env_.lightSyncZones() : 0, false);
    // The colour goes first into ls_ and the number edits; the effect controls then follow the
    // mode and effect.
    refreshColours(true);
    refreshEffectControls(false);  // previewed once, below
    skin_->RedrawButtons("", false);
    skin_->Refresh(true);
    // The one preview of the opening, sent when ls_ and the controls agree.
    previewAll();
    if (env_.restartClock) env_.restartClock();
    show();
    return true;
}

// Any result of exec() other than 1 becomes 2, including the 0 of a rejected QDialog.
// finishLightSync also runs when the opening failed, because the mode and the pause of the program
// watch were set before the skin was loaded.
int TFormEdit::ShowLightSyncDialog(const std::string& skinFile, device::LightSyncRecord& record) {
    env_.skins.EnterSkinDialog();
    int result = 2;
    if (OpenLightSyncDialog(skinFile, record)) result = exec() == 1 ? 1 : 2;
    finishLightSync(result);
    env_.skins.LeaveSkinDialog();
    return result;
}

// Stops the timer and clears the mode before touching the widgets, so a late signal ends at the
// mode test in colourEdited, colourPicked or previewTimerFired. With 1 the working copy goes to
// the caller; otherwise the caller's record stays as it was and a call without a record takes the
// devices off the preview.
void TFormEdit::finishLightSync(int result) {
    // 7.
    previewTimer_->stop();
    lightSyncMode_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_, colourEdits_[0],
                                                      colourEdits_[1], colourEdits_[2]}) {
        // refreshColourControls may have left them disabled, for a mode or effect without an
        // editable colour.
        w->setEnabled(true);
        w->hide();
    }
    if (result == 1) {
        // The user colours were edited outside ls_, so they must go in before the record is copied
        // as a whole.
        for (int i = 0; i < device::kLightSyncUserColours; ++i)
            ls_.setUserColour(i, userColours_[static_cast<size_t>(i)]);
        ls_.setColour(colour_);
        if (lsCaller_ != nullptr) *lsCaller_ = ls_;  // its checksum travels unchanged
    } else if (env_.applyLightSync) {
        (void)env_.applyLightSync(nullptr, 0, 0, -1);
    }
    // The record belongs to the caller and may be gone after this.
    lsCaller_ = nullptr;
    // 8.
    finishUse();
}

// Prepares the elements of the skin just loaded: looks, texts, ranges and toggle groups, then the
// widgets over their places. It needs skin_ and sets no current values; the refresh methods do
// that afterwards.
void TFormEdit::setUpLightSync() {
    skin::TSkin& s = *skin_;
    const auto text = [this](int id) { return env_.texts ? env_.texts(id) : QString(); };
    skin::ApplyLook(s, "Caption Title", skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    text(182));
    skin::ApplyLook(s, "Ok", kButton, text(83));
    skin::ApplyLook(s, "Cancel", kButton, text(82));
    for (const auto& [element, id] : kCaptions) skin::ApplyLook(s, element, kLabel, text(id));
    for (const auto& [element, letters] : kLetters) skin::ApplyLook(s, element, kSmall, letters);
    skin::ApplyLook(s, kEffectSelect, kSelect, QString());
    // The string tables have no names for the two colour modes: the many-coloured one is
    // "RGB" in every language, the single colour one is named as the basic colours are.
    skin::ApplyLook(s, kRgbMode, kToggle, QStringLiteral("RGB"));
    skin::ApplyLook(s, kSingleMode, kToggle, text(109));
    skin::ApplyLook(s, kRgbText, kSmall, QString());
    s.SetSlider(kSpeed, {.min = 0, .max = 3, .reversed = true});
    s.SetSlider(kBright, {.min = 0, .max = 3});
    s.SetToggle({kRgbMode, kSingleMode}, 1);
    for (const char* icon : kDeviceIcons) s.SetToggle(icon, -1, false);
    for (int i = 0; i < 3; ++i) {
        s.SetSlider(kSliders[static_cast<size_t>(i)], {.min = 0, .max = 255});
        (void)s.SetSpin(kNumbers[static_cast<size_t>(i)], 0, 255, 0, true, QString());
    }
    (void)s.SetSwatch(kCurrent, false);
    // This swatch only shows the colour; lightSyncClick has no case for it.
    s.SetEnabled(kCurrent, false);
    std::vector<std::string> userSlots;
    for (int i = 0; i < device::kLightSyncUserColours; ++i) {
        userSlots.push_back(UserSlot(i));
        (void)s.SetSwatch(UserSlot(i), false);
    }
    s.SetToggle(userSlots, 2);
    // The stored effect value picks the text id, so the menu gets its texts anew at each opening.
    for (QAction* action : effectMenu_->actions())
        action->setText(text(kEffectTexts[static_cast<size_t>(action->data().toInt())]));
    // The controls over their places, each only where the skin has room for it.
    for (const char* place : {kPanelPlace, kBarPlace}) s.SetEnabled(place, false);
    // "placed" remembers whether the skin had room for the widget. refreshColourControls reads it,
    // so a widget without a place stays hidden even when colours can be edited.
    panel_->setProperty("placed",
                        skin::PlaceControlAtElement(skin_.get(), kPanelPlace, panel_, {}));
    // The bar follows the shape of its place: 20 wide and 200 high gives a vertical bar, while a
    // square place gives a horizontal one.
    if (const skin::TSkinButton* b = s.FindButton(kBarPlace))
        bar_->setOrientation(b->Main.rect().height() > b->Main.rect().width() ? Qt::Vertical
                                                                              : Qt::Horizontal);
    bar_->setProperty("placed", skin::PlaceControlAtElement(skin_.get(), kBarPlace, bar_, {}));
    for (int i = 0; i < 3; ++i) {
        skin::TCenterEdit* edit = colourEdits_[static_cast<size_t>(i)];
        edit->setProperty(
            "placed", skin::PlaceControlAtElement(skin_.get(), kEditPlaces[static_cast<size_t>(i)],
                                                  edit, {.font = c::kWhite}));
    }
}

// Colour mode 1 is the "RGB" toggle and 0 the single colour. A colour can be edited only outside
// mode 1 and with an effect other than kColourfulCycle.
bool TFormEdit::coloursEditable() const {
    return ls_.colourMode() != 1 && ls_.effect() != kColourfulCycle;
}

// The last argument, -1, addresses every device kind; a click on a device icon passes that icon's
// index instead.
void TFormEdit::previewAll() {
    if (env_.applyLightSync) (void)env_.applyLightSync(&ls_, 0, 1, -1);
}

// Bit i of `zones` enables icon i, and the icon is down only when the record's mask has the bit
// too. With zones 0x05 and a record mask of 0x06, keyboard and mouse pad are enabled and only the
// mouse pad is down. The mouse icon is disabled and up, yet its bit stays in the record.
void TFormEdit::RefreshLightSyncDevices(int zones, bool preview) {
    if (!lightSyncMode_ || !skin_) return;
    for (size_t i = 0; i < kDeviceIcons.size(); ++i) {
        const uint32_t bit = 1u << i;
        const bool present = (static_cast<uint32_t>(zones) & bit) != 0;
        skin_->SetEnabled(kDeviceIcons[i], present);
        skin_->SetDown(kDeviceIcons[i], present && (ls_.zoneMask() & bit) != 0);
    }
    if (preview) previewAll();
}

// Brings the sliders, the effect caption and the mode toggles in line with ls_, then goes on to
// the colour controls, because mode and effect decide whether a colour can be edited.
void TFormEdit::refreshEffectControls(bool preview) {
    skin::TSkin& s = *skin_;
    s.SetSliderPos(kBright, ls_.brightness());
    s.SetSliderPos(kSpeed, ls_.speed());
    // A value beyond the table, such as 7, shows the text of effect 0; ls_ keeps its own value.
    const int effect = ls_.effect() < kEffectTexts.size() ? ls_.effect() : 0;
    s.SetCaption(kEffectSelect,
                 env_.texts ? env_.texts(kEffectTexts[static_cast<size_t>(effect)]) : QString());
    // Speed is disabled only for effect 0 in single-colour mode.
    s.SetEnabled(kSpeed, !(ls_.colourMode() == 0 && ls_.effect() == 0));
    s.SetDown(ls_.colourMode() == 1 ? kRgbMode : kSingleMode, true);
    refreshColourControls(preview, true);
}

// Builds the colour from the three edits; WithChannel caps each number at 255. The texts "12", ""
// and "300" give 0x00FF000C.
uint32_t TFormEdit::coloursFromEdits() const {
    uint32_t colour = 0;  // a missing number counts as 0
    for (int i = 0; i < 3; ++i)
        colour = WithChannel(
            colour, i,
            std::max(
                macro::NumberOr(colourEdits_[static_cast<size_t>(i)]->text().toStdU16String(), 0),
                0));
    return colour;
}

// Writes colour_ into ls_ and into everything that shows it as a number. `movePanel` is false when
// the colour came from the panel itself, or when the caller moves the panel in its next step.
void TFormEdit::refreshColours(bool movePanel) {
    skin::TSkin& s = *skin_;
    ls_.setColour(colour_);
    // While filling_ is set, colourEdited ignores the changes made here. The earlier value is put
    // back instead of false, so a fill within another fill does not end the outer one's
    // protection.
    const bool was = std::exchange(filling_, true);
    for (int i = 0; i < 3; ++i) {
        s.SetSpinValue(kNumbers[static_cast<size_t>(i)], Channel(colour_, i), QString());
        colourEdits_[static_cast<size_t>(i)]->setText(QString::number(Channel(colour_, i)));
    }
    filling_ = was;
    // Red comes first in this text, the reverse of the stored order: 0x00332211 is shown as
    // 112233.
    s.SetCaption(kRgbText,
                 QString::asprintf("%06X", Channel(colour_, 0) * 65536 + Channel(colour_, 1) * 256 +
                                               Channel(colour_, 2)));
    // If the panel reports this colour back, colourPicked finds it equal to colour_ and stops
    // there.
    if (movePanel)
        panel_->setColor(QColor(Channel(colour_, 0), Channel(colour_, 1), Channel(colour_, 2)));
}

// Sets colours, positions, and the enabled and visible state of all colour controls from colour_,
// userColours_ and coloursEditable(). It does not write colour_ into ls_, so a changed colour must
// pass through refreshColours first, or the preview would carry the old one.
void TFormEdit::refreshColourControls(bool preview, bool movePanel) {
    skin::TSkin& s = *skin_;
    const bool editable = coloursEditable();
    bool emptySlot = false;
    for (int i = 0; i < device::kLightSyncUserColours; ++i) {
        const uint32_t user = userColours_[static_cast<size_t>(i)];
        emptySlot |= user == kEmptySlot;
        // A slot loses its colour on screen when it is empty or colours cannot be edited; the
        // stored value is untouched.
        s.SetElementColor(
            UserSlot(i), editable && user != kEmptySlot ? ToSkin(user) : skin::kNoColor, 100, true);
        s.SetEnabled(UserSlot(i), editable);
    }
    bool slotDown = false;
    for (int i = 0; i < device::kLightSyncUserColours; ++i) slotDown |= s.IsDown(UserSlot(i));
    // Adding needs a target, either an empty slot or one that is down; lightSyncClick looks for
    // the same two.
    s.SetEnabled(kAppend, editable && (emptySlot || slotDown));
    for (int i = 0; i < 3; ++i) {
        s.SetSliderPos(kSliders[static_cast<size_t>(i)], Channel(colour_, i));
        s.SetEnabled(kSliders[static_cast<size_t>(i)], editable);
        s.SetEnabled(kNumbers[static_cast<size_t>(i)], editable);
    }
    s.SetElementColor(kCurrent, editable ? ToSkin(colour_) : skin::kNoColor, 100, true);
    const bool was = std::exchange(filling_, true);
    for (int i = 0; i < 3; ++i) {
        skin::TCenterEdit* edit = colourEdits_[static_cast<size_t>(i)];
        edit->setText(QString::number(Channel(colour_, i)));
        edit->setEnabled(editable);
        // Hidden as well as disabled when colours cannot be edited.
        edit->setVisible(editable && edit->property("placed").toBool());
    }
    filling_ = was;
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_}) {
        w->setEnabled(editable);
        w->setVisible(editable && w->property("placed").toBool());
    }
    if (movePanel)
        panel_->setColor(QColor(Channel(colour_, 0), Channel(colour_, 1), Channel(colour_, 2)));
    if (preview) previewAll();
}

// The common path for one changed channel, from a slider, a number or an edit. refreshColours
// stores the colour in ls_ first, because the second call previews ls_; that call also moves the
// panel, so the first one need not.
void TFormEdit::channelChanged(int channel, int value) {
    colour_ = WithChannel(colour_, channel, value);
    refreshColours(false);
    refreshColourControls(true, true);
}

// True for a key whose text must not reach a colour edit: "a" is dropped and "7" passes. Keys
// without text, such as the arrows, pass too, as does every key meant for another widget.
bool TFormEdit::dropsColourKey(const QObject* watched, const QKeyEvent& key) const {
    if (std::find(colourEdits_.begin(), colourEdits_.end(), watched) == colourEdits_.end() ||
        key.text().isEmpty())
        return false;
    // Control characters (Backspace, Ctrl+V...) still do their work.
    const QChar typed = key.text().at(0);
    return typed.unicode() >= 0x20 && !IsAsciiDigit(typed);
}

// Turns typed or pasted text into a channel value from 0 to 255 and writes corrections back into
// the edit. Pasted "2a5" becomes "25" and "300" becomes "255". An emptied edit yields the fallback
// -1, which is clamped to 0 and shown as "0".
void TFormEdit::colourEdited(int channel) {
    skin::TCenterEdit* edit = colourEdits_[static_cast<size_t>(channel)];
    // Only the edit with the focus counts, since a change elsewhere comes from the code and not
    // from typing.
    if (filling_ || !lightSyncMode_ || !skin_ || !edit->hasFocus()) return;
    // Pasted text keeps its digits only (typed keys are filtered as they arrive).
    QString digits = edit->text();
    digits.removeIf([](QChar ch) { return !IsAsciiDigit(ch); });
    // Set only when something was removed, because setText moves the cursor to the end.
    if (digits != edit->text()) {
        const bool was = std::exchange(filling_, true);
        edit->setText(digits);
        filling_ = was;
    }
    const int typed = macro::NumberOr(edit->text().toStdU16String(), -1);
    const int value = std::clamp(typed, 0, 255);
    if (value != typed) {
        const bool was = std::exchange(filling_, true);
        edit->setText(QString::number(value));
        filling_ = was;
    }
    // With a slider in the skin only this channel changes; without one the whole colour is read
    // from the three edits.
    if (skin_->FindButton(kSliders[static_cast<size_t>(channel)]) != nullptr) {
        skin_->SetSliderPos(kSliders[static_cast<size_t>(channel)], value);
        channelChanged(channel, value);
    } else {
        colour_ = coloursFromEdits();
        refreshColours(true);
        refreshColourControls(true, true);
    }
    // Besides the preview just made, another follows after the delay, when previewTimerFired reads
    // the edits again.
    previewTimer_->start();
}

// Receives colours from both the panel and the bar. An unchanged colour ends here, which breaks
// the circle when a refresh moves the panel. Dragging can report many colours in a row, so the
// preview is left to the timer.
void TFormEdit::colourPicked(const QColor& picked) {
    if (!lightSyncMode_ || !skin_) return;
    const uint32_t colour = static_cast<uint32_t>(picked.red()) |
                            static_cast<uint32_t>(picked.green()) << 8 |
                            static_cast<uint32_t>(picked.blue()) << 16;
    if (colour == colour_) return;
    colour_ = colour;
    // The edits must hold the new colour before the timer fires, because previewTimerFired
    // rebuilds colour_ from them. The panel is left alone as it already shows the pick.
    refreshColours(false);
    previewTimer_->start();
}

// Rebuilds the colour from the edits, updates the remaining controls and sends the preview; the
// panel is not moved.
void TFormEdit::previewTimerFired() {
    if (!lightSyncMode_ || !skin_) return;
    colour_ = coloursFromEdits();
    refreshColourControls(true, false);
}

// Carries a click over to the record. The element's new state is read from the skin (slider
// position, number, down or up), copied into ls_ or colour_, and passed to the matching refresh,
// which also previews it. Sliders and numbers are told apart by kind first and then by name; a
// name without a case changes nothing.
void TFormEdit::lightSyncClick(const skin::TSkinButton& element) {
    skin::TSkin& s = *skin_;
    const std::string& name = element.Name;
    if (name == kEffectSelect) {
        if (!env_.popup) return;
        const skin::SkinRect area = element.Main.rect();
        env_.skins.menus.SetMenuMinWidth(area.width());
        s.ResetMouse();
        // The element's area is in the view's coordinates, so the view maps it to the screen; the
        // menu opens at the element's lower left corner.
        const QWidget* view = s.Image != nullptr ? static_cast<QWidget*>(s.Image) : this;
        if (QAction* chosen =
                env_.popup(*effectMenu_, view->mapToGlobal(QPoint(area.left + 1, area.bottom)))) {
            // Reached only with a chosen item; a dismissed menu changes nothing.
            ls_.setEffect(static_cast<uint8_t>(chosen->data().toInt()));
            refreshEffectControls();
        }
        return;
    }
    if (const auto* slider = element.as<skin::Slider>()) {
        const int value = slider->SliderPos;
        if (name == kSpeed || name == kBright) {
            if (name == kSpeed)
                ls_.setSpeed(static_cast<uint8_t>(value));
            else
                ls_.setBrightness(static_cast<uint8_t>(value));
            refreshEffectControls();
            return;
        }
        for (int i = 0; i < 3; ++i)
            if (name == kSliders[static_cast<size_t>(i)]) channelChanged(i, value);
        return;
    }
    if (const auto* spin = element.as<skin::Spin>()) {
        for (int i = 0; i < 3; ++i)
            if (name == kNumbers[static_cast<size_t>(i)]) channelChanged(i, spin->SpinValue);
        return;
    }
    if (name == kRgbMode || name == kSingleMode) {
        ls_.setColourMode(name == kRgbMode ? 1 : 0);
        refreshEffectControls();
        return;
    }
    for (size_t i = 0; i < kDeviceIcons.size(); ++i)
        if (name == kDeviceIcons[i]) {
            const uint32_t bit = 1u << i;
            // The icon's bit follows its state: with mask 0x05, the mouse (bit 1) going down gives
            // 0x07, and the keyboard (bit 0) going up gives 0x04. Only this kind is previewed, as
            // the others did not change.
            ls_.setZoneMask(s.IsDown(name) ? ls_.zoneMask() | bit : ls_.zoneMask() & ~bit);
            if (env_.applyLightSync) (void)env_.applyLightSync(&ls_, 0, 1, static_cast<int>(i));
            return;
        }
    for (int i = 0; i < device::kLightSyncUserColours; ++i)
        if (name == UserSlot(i)) {
            uint32_t& slot = userColours_[static_cast<size_t>(i)];
            // With Ctrl the current colour is stored in the slot, replacing what was there. A
            // plain click takes the slot's colour, and an empty slot gives black.
            if (env_.skins.ctrlDown())
                slot = colour_;
            else
                colour_ = slot == kEmptySlot ? 0 : slot & 0xFFFFFF;
            refreshColours(true);
            refreshColourControls(true, true);
            return;
        }
    if (name == kAppend) {
        // A slot that is down wins even when it already has a colour, which is then replaced;
        // otherwise the first empty slot is taken. With neither, target stays -1 and nothing is
        // stored.
        int target = -1;
        for (int i = 0; i < device::kLightSyncUserColours && target < 0; ++i)
            if (s.IsDown(UserSlot(i))) target = i;
        for (int i = 0; i < device::kLightSyncUserColours && target < 0; ++i)
            if (userColours_[static_cast<size_t>(i)] == kEmptySlot) target = i;
        if (target >= 0) userColours_[static_cast<size_t>(target)] = colour_;
        // No preview, since only a user slot changed and not the colour the devices show.
        refreshColourControls(false, false);
    }
}

}  // namespace ui
