/*
 * Runs the light-sync dialog: it edits a working copy of the caller's record and previews it on
 * the devices through the callbacks in env_. open() copies the record, fills the skin's elements
 * and sends a first preview; finish() writes the copy back on OK, or asks for the stored lighting
 * to be shown again. In between, skin clicks arrive at click(), while the Qt colour panel, track
 * bar and edits report through signals. These paths meet in colour_, which refreshColours() puts
 * into working_ and refreshColourControls() shows and may preview, so the first has to run before
 * the second whenever the colour changed.
 */
#include "ui/dialogs/LightSyncUse.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "macro/MacroEditor.h"
#include "skin/CaptionLook.h"
#include "skin/CenterEdit.h"
#include "skin/ColorPicker.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinDialogFrame.h"
#include "skin/SkinView.h"
#include "ui/dialogs/EditDialogEnv.h"
#include "ui/dialogs/LightSyncElements.h"

namespace ui {

namespace {

using namespace lightsync;
namespace c = skin::colours;

bool IsAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

constexpr int kPreviewDelayMs = 100;
// All 32 bits set. The current colour is kept to 24 bits, so an empty slot cannot be confused with
// white, 0xFFFFFF.
constexpr uint32_t kEmptySlot = 0xFFFFFFFF;
// An index into kEffectTexts, so it has to move along with that table's order.
constexpr int kColourfulCycle = 2;
constexpr int kRgbColourMode = 1;

// Red is the lowest byte: for 0x112233, channel 0 gives 0x33 and channel 2 gives 0x11.
int Channel(uint32_t colour, int channel) {
    return static_cast<int>((colour >> (8 * channel)) & 0xFF);
}

// Clears the channel's byte, then puts in the value held to 0..255, so an excess cannot spill into
// the neighbouring channel. WithChannel(0x112233, 1, 300) gives 0x11FF33.
uint32_t WithChannel(uint32_t colour, int channel, int value) {
    const uint32_t shift = 8u * static_cast<uint32_t>(channel);
    return (colour & ~(0xFFu << shift)) |
           (static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift);
}

skin::TColor ToSkin(uint32_t colour) {
    return skin::Rgb(Channel(colour, 0), Channel(colour, 1), Channel(colour, 2));
}

QColor ToQColor(uint32_t colour) {
    return QColor(Channel(colour, 0), Channel(colour, 1), Channel(colour, 2));
}

// Does no range check; the caller keeps i within the array.
const char* At(const auto& names, int i) {
    return names[static_cast<size_t>(i)];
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

LightSyncUse::LightSyncUse(skin::SkinDialogFrame& frame, const EditDialogEnv& env)
    : frame_(frame), env_(env) {
    makeControls();
}

// These widgets are children of the frame, not of this object, so they would otherwise stay until
// the frame goes. Deleting a child takes it off its parent's list, so the frame does not delete it
// again. The timer is a child of this object and needs no line here.
LightSyncUse::~LightSyncUse() {
    delete effectMenu_;
    for (skin::TCenterEdit* edit : colourEdits_) delete edit;
    delete bar_;
    delete panel_;
}

// Called once, from the constructor. The controls have no position yet and stay hidden until
// placeControls() and showControls() have run for a loaded skin.
void LightSyncUse::makeControls() {
    panel_ = new skin::ColorPanel(&frame_);
    panel_->setObjectName("JvFullColorPanel1");
    bar_ = new skin::ColorTrackBar(&frame_);
    bar_->setObjectName("JvFullColorTrackBar1");
    panel_->setTrackBar(bar_);
    for (skin::ColorAxes* axes : std::initializer_list<skin::ColorAxes*>{panel_, bar_})
        connect(axes, &skin::ColorAxes::colorChanged, this,
                [this](const QColor& colour) { colourPicked(colour); });
    for (int i = 0; i < 3; ++i) {
        auto* edit = new skin::TCenterEdit(&frame_);
        edit->setObjectName(At(kEditNames, i));
        edit->setMaxLength(3);
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        // Lets dropsColourKey() see a key press before the edit does.
        edit->installEventFilter(this);
        // i is captured by value, so each edit reports its own channel.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { colourEdited(i); });
        colourEdits_[static_cast<size_t>(i)] = edit;
    }
    hideControls();
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kPreviewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, [this] { previewTimerFired(); });
    effectMenu_ = new QMenu(&frame_);
    effectMenu_->setObjectName("TntPopupMenuLightSyncEffect");
    // The effect's value travels in the action's data, which effectClicked() reads back. The texts
    // are left empty here and filled by setUp() at each opening.
    for (int i = 0; i < static_cast<int>(kEffectTexts.size()); ++i)
        effectMenu_->addAction(QString())->setData(i);
}

void LightSyncUse::hideControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_, colourEdits_[0],
                                                      colourEdits_[1], colourEdits_[2]})
        w->hide();
}

// The "placed" property is the result placeControls() got from the skin. A control the skin has no
// room for stays hidden even when colours can be edited; a property never set reads as false.
void LightSyncUse::showControls(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_, colourEdits_[0],
                                                      colourEdits_[1], colourEdits_[2]}) {
        w->setEnabled(editable);
        w->setVisible(editable && w->property("placed").toBool());
    }
}

QLineEdit* LightSyncUse::colourEdit(int channel) const {
    return channel >= 0 && channel < 3 ? colourEdits_[static_cast<size_t>(channel)] : nullptr;
}

// Keeps a pointer to the record until finish(), so the record has to live that long. Edits go to
// working_, and the caller's record changes only on OK. Returns false when the skin file gives no
// face.
bool LightSyncUse::open(const std::string& skinFile, device::LightSyncRecord& record) {
    // Set before the refreshes below, since refreshDevices() does nothing while this is false.
    open_ = true;
    hideControls();
    caller_ = &record;
    working_ = record;
    colour_ = record.colour() & 0xFFFFFF;
    // User colours are taken unmasked, unlike the current colour, so that kEmptySlot survives.
    for (int i = 0; i < device::kLightSyncUserColours; ++i)
        userColours_[static_cast<size_t>(i)] = record.userColour(i);
    skin::TSkin* skin = frame_.loadFace(
        skinFile, [this](skin::TSkin&, const skin::TSkinButton& element) { click(element); });
    if (skin == nullptr) return false;
    frame_.centre();
    setUp(*skin);
    // Without the zones callback no device counts as present, and all the device icons are
    // disabled.
    refreshDevices(env_.lightSyncZones ? env_.lightSyncZones() : 0, LightSyncPreview::Skip);
    refreshColours(Panel::Follows);
    refreshEffectControls(LightSyncPreview::Skip);  // previewed once, below
    skin->RedrawButtons("", false);
    skin->Refresh(true);
    previewAll();
    if (env_.restartClock) env_.restartClock();
    frame_.openWithoutLoop();
    return true;
}

void LightSyncUse::finish(int answer) {
    // Stopped first, so that a wait begun by the last edit cannot run on into a quick reopening of
    // the dialog.
    previewTimer_->stop();
    for (QWidget* w : std::initializer_list<QWidget*>{panel_, bar_, colourEdits_[0],
                                                      colourEdits_[1], colourEdits_[2]}) {
        // Undoes the disabling that showControls() does when the colours are locked.
        w->setEnabled(true);
        w->hide();
    }
    // The slots and the current colour go into working_ before it is copied out. With any other
    // answer the caller's record is untouched, and the devices, which may still show a preview,
    // are handed back to the stored lighting.
    if (answer == skin::SkinDialogFrame::kOk) {
        for (int i = 0; i < device::kLightSyncUserColours; ++i)
            working_.setUserColour(i, userColours_[static_cast<size_t>(i)]);
        working_.setColour(colour_);
        if (caller_ != nullptr) *caller_ = working_;  // its checksum travels unchanged
    } else if (env_.showStoredLightSync) {
        (void)env_.showStoredLightSync();
    }
    caller_ = nullptr;
    open_ = false;
}

void LightSyncUse::setUp(skin::TSkin& s) {
    const auto text = [this](int id) { return env_.texts ? env_.texts(id) : QString(); };
    skin::ApplyLook(s, textdialog::kTitle, skin::Label(skin::CaptionAlign::Centre, 16, c::kWhite),
                    text(kTitleText));
    for (const auto& [element, id] : kButtons) skin::ApplyLook(s, element, kButton, text(id));
    for (const auto& [element, id] : kCaptions) skin::ApplyLook(s, element, kLabel, text(id));
    for (const auto& [element, letters] : kLetters) skin::ApplyLook(s, element, kSmall, letters);
    skin::ApplyLook(s, kEffectSelect, kSelect, QString());
    // The string tables have no names for the two colour modes: the many-coloured one is "RGB" in
    // every language, the single colour one is named as the basic colours are.
    skin::ApplyLook(s, kRgbMode, kToggle, QStringLiteral("RGB"));
    skin::ApplyLook(s, kSingleMode, kToggle, text(kSingleModeText));
    skin::ApplyLook(s, kRgbText, kSmall, QString());
    s.SetSlider(kSpeed, {.min = 0, .max = 3, .reversed = true});
    s.SetSlider(kBright, {.min = 0, .max = 3});
    // refreshEffectControls() presses one of these two and does not release the other itself.
    s.SetToggle({kRgbMode, kSingleMode}, 1);
    for (const char* icon : kDeviceIcons) s.SetToggle(icon, -1, false);
    for (int i = 0; i < 3; ++i) {
        s.SetSlider(At(kSliders, i), {.min = 0, .max = 255});
        (void)s.SetSpin(At(kNumbers, i), 0, 255, 0, true, QString());
    }
    (void)s.SetSwatch(kCurrent, false);
    // The current colour is for display; it is not to be clicked.
    s.SetEnabled(kCurrent, false);
    for (const char* slot : kUserColours) (void)s.SetSwatch(slot, false);
    s.SetToggle({kUserColours.begin(), kUserColours.end()}, 2);
    // The menu outlives a single opening, so its texts are looked up anew each time, by the effect
    // in the action's data.
    for (QAction* action : effectMenu_->actions())
        action->setText(text(kEffectTexts[static_cast<size_t>(action->data().toInt())]));
    placeControls(s);
}

void LightSyncUse::placeControls(skin::TSkin& s) {
    // The controls over their places, each only where the skin has room for it.
    for (const char* place : {kPanelPlace, kBarPlace}) s.SetEnabled(place, false);
    panel_->setProperty("placed", skin::PlaceControlAtElement(&s, kPanelPlace, panel_, {}));
    // The bar follows the shape of its place: 20 wide by 200 high makes it vertical, while a
    // square place makes it horizontal.
    if (const skin::TSkinButton* b = s.FindButton(kBarPlace))
        bar_->setOrientation(b->Main.rect().height() > b->Main.rect().width() ? Qt::Vertical
                                                                              : Qt::Horizontal);
    bar_->setProperty("placed", skin::PlaceControlAtElement(&s, kBarPlace, bar_, {}));
    for (int i = 0; i < 3; ++i) {
        skin::TCenterEdit* edit = colourEdits_[static_cast<size_t>(i)];
        edit->setProperty("placed", skin::PlaceControlAtElement(&s, At(kEditPlaces, i), edit,
                                                                {.font = c::kWhite}));
    }
}

// In RGB mode, and in the colourful cycle whatever the mode, the colour controls are locked.
bool LightSyncUse::coloursEditable() const {
    return working_.colourMode() != kRgbColourMode && working_.effect() != kColourfulCycle;
}

void LightSyncUse::previewAll() {
    if (env_.previewLightSync) (void)env_.previewLightSync(working_, kEveryLightSyncZone);
}

// A device's icon is enabled if its bit is in zones, and pressed if the record's mask has it too.
// With zones 0b101 and mask 0b110, icons 0 and 2 are enabled and only 2 is pressed. The mask
// itself is not changed, so the choice for an absent device is kept. A call while the dialog is
// closed or has no face does nothing.
void LightSyncUse::refreshDevices(int zones, LightSyncPreview preview) {
    skin::TSkin* s = frame_.face();
    if (!open_ || s == nullptr) return;
    for (size_t i = 0; i < kDeviceIcons.size(); ++i) {
        const uint32_t bit = 1u << i;
        const bool present = (static_cast<uint32_t>(zones) & bit) != 0;
        s->SetEnabled(kDeviceIcons[i], present);
        s->SetDown(kDeviceIcons[i], present && (working_.zoneMask() & bit) != 0);
    }
    if (preview == LightSyncPreview::Send) previewAll();
}

// Needs a loaded face. The preview request is passed on to refreshColourControls() at the end, so
// one call sends at most one preview.
void LightSyncUse::refreshEffectControls(LightSyncPreview preview) {
    skin::TSkin& s = *frame_.face();
    s.SetSliderPos(kBright, working_.brightness());
    s.SetSliderPos(kSpeed, working_.speed());
    // An effect value beyond the table, say 7, shows the text of effect 0, while the record keeps
    // its 7.
    const int effect = working_.effect() < kEffectTexts.size() ? working_.effect() : 0;
    s.SetCaption(kEffectSelect,
                 env_.texts ? env_.texts(kEffectTexts[static_cast<size_t>(effect)]) : QString());
    // Speed is locked for effect 0 in colour mode 0 alone; the same effect in RGB mode leaves it
    // enabled.
    s.SetEnabled(kSpeed, !(working_.colourMode() == 0 && working_.effect() == 0));
    s.SetDown(working_.colourMode() == kRgbColourMode ? kRgbMode : kSingleMode, true);
    refreshColourControls(preview, Panel::Follows);
}

// Negative numbers become 0 here and WithChannel() cuts those above 255. Edits holding "255", ""
// and "16" give 0x1000FF.
uint32_t LightSyncUse::coloursFromEdits() const {
    uint32_t colour = 0;  // a missing number counts as 0
    for (int i = 0; i < 3; ++i)
        colour = WithChannel(
            colour, i,
            std::max(
                macro::NumberOr(colourEdits_[static_cast<size_t>(i)]->text().toStdU16String(), 0),
                0));
    return colour;
}

// Setting the text fires textChanged; filling_ makes colourEdited() ignore it. The former value is
// put back rather than false, so a call made during another filling does not end that one early.
void LightSyncUse::setEditText(QLineEdit* edit, const QString& text) {
    const bool was = std::exchange(filling_, true);
    edit->setText(text);
    filling_ = was;
}

// Stores colour_ in working_ and shows it as numbers. The sliders, swatches and the preview are
// left to refreshColourControls().
void LightSyncUse::refreshColours(Panel panel) {
    skin::TSkin& s = *frame_.face();
    working_.setColour(colour_);
    for (int i = 0; i < 3; ++i) {
        s.SetSpinValue(At(kNumbers, i), Channel(colour_, i), QString());
        setEditText(colourEdits_[static_cast<size_t>(i)], QString::number(Channel(colour_, i)));
    }
    // The text has red first, the reverse of the stored byte order: pure red, stored as 0x0000FF,
    // reads "FF0000".
    s.SetCaption(kRgbText,
                 QString::asprintf("%06X", Channel(colour_, 0) * 65536 + Channel(colour_, 1) * 256 +
                                               Channel(colour_, 2)));
    if (panel == Panel::Follows) panel_->setColor(ToQColor(colour_));
}

// Shows which colour controls can be used and what they hold. It previews working_ as it stands,
// so a changed colour_ must already have gone through refreshColours().
void LightSyncUse::refreshColourControls(LightSyncPreview preview, Panel panel) {
    skin::TSkin& s = *frame_.face();
    const bool editable = coloursEditable();
    bool emptySlot = false;
    bool slotDown = false;
    for (int i = 0; i < device::kLightSyncUserColours; ++i) {
        const uint32_t user = userColours_[static_cast<size_t>(i)];
        emptySlot |= user == kEmptySlot;
        // An empty slot, or any slot while the colours are locked, is shown without a colour.
        s.SetElementColor(At(kUserColours, i),
                          editable && user != kEmptySlot ? ToSkin(user) : skin::kNoColor, 100,
                          true);
        s.SetEnabled(At(kUserColours, i), editable);
    }
    for (const char* slot : kUserColours) slotDown |= s.IsDown(slot);
    // Appending needs somewhere to put the colour: a pressed slot to overwrite or an empty one to
    // fill, the same two cases appendClicked() looks for.
    s.SetEnabled(kAppend, editable && (emptySlot || slotDown));
    for (int i = 0; i < 3; ++i) {
        s.SetSliderPos(At(kSliders, i), Channel(colour_, i));
        s.SetEnabled(At(kSliders, i), editable);
        s.SetEnabled(At(kNumbers, i), editable);
    }
    s.SetElementColor(kCurrent, editable ? ToSkin(colour_) : skin::kNoColor, 100, true);
    for (int i = 0; i < 3; ++i)
        setEditText(colourEdits_[static_cast<size_t>(i)], QString::number(Channel(colour_, i)));
    showControls(editable);
    if (panel == Panel::Follows) panel_->setColor(ToQColor(colour_));
    if (preview == LightSyncPreview::Send) previewAll();
}

// The first call stores the new colour in working_, and the second sends it; swapped, the preview
// would show the old colour. The panel is left to the second call, so it is set once.
void LightSyncUse::channelChanged(int channel, int value) {
    colour_ = WithChannel(colour_, channel, value);
    refreshColours(Panel::Stays);
    refreshColourControls(LightSyncPreview::Send, Panel::Follows);
}

// Keys without text, such as the arrows, pass through, as do digits. A letter typed into a colour
// edit is dropped; the same key in another widget is not.
bool LightSyncUse::dropsColourKey(const QObject* watched, const QKeyEvent& key) const {
    if (std::find(colourEdits_.begin(), colourEdits_.end(), watched) == colourEdits_.end() ||
        key.text().isEmpty())
        return false;
    // Control characters (Backspace, Ctrl+V...) still do their work.
    const QChar typed = key.text().at(0);
    return typed.unicode() >= 0x20 && !IsAsciiDigit(typed);
}

bool LightSyncUse::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        dropsColourKey(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

// Acts on the user's typing alone: changes made by setEditText(), or in an edit without focus, are
// ignored.
void LightSyncUse::colourEdited(int channel) {
    skin::TCenterEdit* edit = colourEdits_[static_cast<size_t>(channel)];
    if (filling_ || !open_ || frame_.face() == nullptr || !edit->hasFocus()) return;
    // Pasted text keeps its digits only (typed keys are filtered as they arrive).
    QString digits = edit->text();
    digits.removeIf([](QChar ch) { return !IsAsciiDigit(ch); });
    if (digits != edit->text()) setEditText(edit, digits);
    // The fallback of -1 differs from any clamped value, so an emptied edit is rewritten as "0".
    // Likewise "300" becomes "255".
    const int typed = macro::NumberOr(edit->text().toStdU16String(), -1);
    const int value = std::clamp(typed, 0, 255);
    if (value != typed) setEditText(edit, QString::number(value));
    // With a slider in the skin, the one channel is changed in colour_. Without one, the colour is
    // rebuilt from all three edits.
    if (frame_.face()->FindButton(At(kSliders, channel)) != nullptr) {
        frame_.face()->SetSliderPos(At(kSliders, channel), value);
        channelChanged(channel, value);
    } else {
        colour_ = coloursFromEdits();
        refreshColours(Panel::Follows);
        refreshColourControls(LightSyncPreview::Send, Panel::Follows);
    }
    // Starting a running timer begins its wait again, so this later preview comes 100 ms after the
    // last keystroke.
    previewTimer_->start();
}

void LightSyncUse::colourPicked(const QColor& picked) {
    if (!open_ || frame_.face() == nullptr) return;
    const uint32_t colour = static_cast<uint32_t>(picked.red()) |
                            static_cast<uint32_t>(picked.green()) << 8 |
                            static_cast<uint32_t>(picked.blue()) << 16;
    // The refresh methods set the panel's colour from colour_; if that is signalled back, it ends
    // here instead of starting another round.
    if (colour == colour_) return;
    colour_ = colour;
    // The panel is the source of this colour, so it is not set again. During a drag the numbers
    // follow at once, while the sliders, swatch and preview wait until the picking pauses.
    refreshColours(Panel::Stays);
    previewTimer_->start();
}

// The edits can be read for the colour because refreshColours() has filled them by now. The panel
// stays as it is, so a drag in progress is not disturbed.
void LightSyncUse::previewTimerFired() {
    if (!open_ || frame_.face() == nullptr) return;
    colour_ = coloursFromEdits();
    refreshColourControls(LightSyncPreview::Send, Panel::Stays);
}

// The effect selector is matched by name first, then sliders and spins by type, and the remaining
// elements by name. A name not known here is passed on as a possible answer to the dialog.
void LightSyncUse::click(const skin::TSkinButton& element) {
    const std::string& name = element.Name;
    if (name == kEffectSelect) {
        effectClicked(element);
    } else if (const auto* slider = element.as<skin::Slider>()) {
        sliderMoved(name, slider->SliderPos);
    } else if (const auto* spin = element.as<skin::Spin>()) {
        if (const int i = skin::IndexOfNameIn(name, kNumbers); i >= 0)
            channelChanged(i, spin->SpinValue);
    } else if (name == kRgbMode || name == kSingleMode) {
        working_.setColourMode(name == kRgbMode ? kRgbColourMode : 0);
        refreshEffectControls(LightSyncPreview::Send);
    } else if (const int kind = skin::IndexOfNameIn(name, kDeviceIcons); kind >= 0) {
        deviceClicked(kind);
    } else if (const int slot = skin::IndexOfNameIn(name, kUserColours); slot >= 0) {
        userColourClicked(slot);
    } else if (name == kAppend) {
        appendClicked();
    } else {
        (void)AnswerFromElement(frame_, name);
    }
}

// Opens the menu just under the selector, at least as wide as it. Closing the menu without a
// choice gives null and changes nothing; without env_.popup the click has no effect.
void LightSyncUse::effectClicked(const skin::TSkinButton& element) {
    if (!env_.popup) return;
    skin::TSkin& s = *frame_.face();
    const skin::SkinRect area = element.Main.rect();
    env_.skins.menus().SetMenuMinWidth(area.width());
    s.ResetMouse();
    const QWidget* view = s.view() != nullptr ? static_cast<QWidget*>(s.view()) : &frame_;
    if (QAction* chosen =
            env_.popup(*effectMenu_, view->mapToGlobal(QPoint(area.left + 1, area.bottom)))) {
        working_.setEffect(static_cast<uint8_t>(chosen->data().toInt()));
        refreshEffectControls(LightSyncPreview::Send);
    }
}

// setUp() limits speed and brightness to 0..3, so narrowing them to a byte loses nothing. Other
// names are looked up among the colour sliders.
void LightSyncUse::sliderMoved(const std::string& name, int value) {
    if (name == kSpeed || name == kBright) {
        if (name == kSpeed)
            working_.setSpeed(static_cast<uint8_t>(value));
        else
            working_.setBrightness(static_cast<uint8_t>(value));
        refreshEffectControls(LightSyncPreview::Send);
        return;
    }
    if (const int i = skin::IndexOfNameIn(name, kSliders); i >= 0) channelChanged(i, value);
}

// The icon's state is taken as the new choice, and its bit is set or cleared to match: releasing
// kind 2 turns mask 0b0101 into 0b0001. The preview goes to this kind alone.
void LightSyncUse::deviceClicked(int kind) {
    const uint32_t bit = 1u << kind;
    const bool down = frame_.face()->IsDown(At(kDeviceIcons, kind));
    working_.setZoneMask(down ? working_.zoneMask() | bit : working_.zoneMask() & ~bit);
    if (env_.previewLightSync) (void)env_.previewLightSync(working_, kind);
}

// With Ctrl held the slot takes the current colour; otherwise the current colour is taken from the
// slot. An empty slot gives black, as masking its marker would give white. The slots reach the
// record only in finish().
void LightSyncUse::userColourClicked(int slot) {
    uint32_t& colour = userColours_[static_cast<size_t>(slot)];
    if (env_.skins.ctrlDown())
        colour = colour_;
    else
        colour_ = colour == kEmptySlot ? 0 : colour & 0xFFFFFF;
    refreshColours(Panel::Follows);
    refreshColourControls(LightSyncPreview::Send, Panel::Follows);
}

// A pressed slot is overwritten first; failing that, the first empty one is filled, and with
// neither nothing is stored. The current colour does not change, so no preview is sent.
void LightSyncUse::appendClicked() {
    const skin::TSkin& s = *frame_.face();
    int target = -1;
    for (int i = 0; i < device::kLightSyncUserColours && target < 0; ++i)
        if (s.IsDown(At(kUserColours, i))) target = i;
    for (int i = 0; i < device::kLightSyncUserColours && target < 0; ++i)
        if (userColours_[static_cast<size_t>(i)] == kEmptySlot) target = i;
    if (target >= 0) userColours_[static_cast<size_t>(target)] = colour_;
    refreshColourControls(LightSyncPreview::Skip, Panel::Stays);
}

}  // namespace ui
