// The light sync dialog: on the left the effect, its speed and brightness, the colour mode and
// the devices that follow the keyboard; on the right the colour, picked on the colour field and
// hue bar the program lays into their areas, or set by channel, with its preview and the
// user's own colours.
#include <iterator>

#include "skingen/DialogParts.h"
#include "ui/dialogs/LightSyncElements.h"

namespace skingen {

using namespace palette;
using namespace captions;
using namespace parts;
namespace ls = ui::lightsync;

namespace {

constexpr QSize kSize{720, 470};
constexpr QRect kBody{10, 46, 700, 364};

constexpr Column kEffect{22, 348};
constexpr Column kColour{392, 306};

constexpr QRect heading(const Column& c, int top) {
    return {c.left, top, c.width, kHeadingHeight};
}
constexpr QRect kEffectHeading = heading(kEffect, 56);
constexpr QRect kSpeedHeading = heading(kEffect, 132);
constexpr QRect kBrightHeading = heading(kEffect, 204);
constexpr QRect kUserHeading = heading(kColour, 322);

// The device tiles fill the effect column's width.
constexpr QSize kDeviceTile{40, 36};
constexpr int kDevicePitch = 44;
constexpr int kDevicesTop = 346;

// The colour field and its hue bar; the preview stands beside the bar.
constexpr QRect kField{kColour.left, 56, 200, 150};
constexpr QRect kHueBar{kField.right() + 9, 56, 20, 150};
constexpr int kPreviewLeft = kHueBar.right() + 13;

// The channel rows: label, slider, spin and edit.
constexpr int kChannelTop = 222;
constexpr int kChannelPitch = 30;
constexpr int kChannelHeight = 22;
constexpr CaptionStyle kChannel = fixed(10, 1, false, kGrey);
constexpr CaptionStyle kValue = fixed(10, 0, false, kSilver);
constexpr CaptionStyle kNote = fixed(10, -1, false, kGrey);

// The user's colours: chips as the backlight page's basic colours, and the button that adds one.
constexpr QSize kChip{22, 22};
constexpr int kChipPitch = 26;
constexpr int kChipsTop = 352;

void syncFace(QPainter& p) {
    p.fillRect(QRect(kColour.left - 11, 56, 1, kBody.bottom() - 66), QColor(0x24, 0x25, 0x2b));
    for (const QRect& h : {kEffectHeading, kSpeedHeading, kBrightHeading, kUserHeading})
        headingRule(p, h);
    // A hairline sets the devices apart from the effect's settings above them.
    p.fillRect(QRect(kEffect.left, kDevicesTop - 12, kEffect.width, 1), kEdge);
}

Element chip(const char* name, QRect r, Look look, QRgb sample) {
    return Element{.name = name,
                   .kind = "BUTTON,",
                   .rect = r,
                   .look = look,
                   .captionRect = r.adjusted(3, 3, -3, -3),
                   .sampleFill = sample};
}

}  // namespace

namespace {

// The effect, its speed and brightness.
void effectColumn(std::vector<Element>& el) {
    el.push_back(label(ls::kEffectCaption.element, kEffectHeading, kHeading, "Backlight Effect"));
    el.push_back(dropDown(ls::kEffectSelect, {kEffect.left, 86, 220, 26}, "Colorful cycle"));
    el.push_back(label(ls::kSpeedCaption.element, kSpeedHeading, kHeading, "Speed"));
    sliderRow(el, {.low = ls::kSlowCaption.element,
                   .slider = ls::kSpeed,
                   .high = ls::kFastCaption.element,
                   .left = kEffect.left,
                   .width = kEffect.width,
                   .top = kSpeedHeading.bottom() + 9,
                   .lowSample = "slow",
                   .highSample = "fast"});
    el.push_back(label(ls::kBrightCaption.element, kBrightHeading, kHeading, "Brightness"));
    sliderRow(el, {.low = ls::kDimCaption.element,
                   .slider = ls::kBright,
                   .high = ls::kBrightestCaption.element,
                   .left = kEffect.left,
                   .width = kEffect.width,
                   .top = kBrightHeading.bottom() + 9,
                   .lowSample = "dim",
                   .highSample = "bright"});
}

// The colour mode, then the devices.
void modesAndDevices(std::vector<Element>& el) {
    el.push_back(radio(ls::kRgbMode, {kEffect.left, 282, 120, 22}, "RGB"));
    el.push_back(radio(ls::kSingleMode, {kEffect.left + 130, 282, 160, 22}, "Single colour"));
    // The glyphs in the order of the device kinds.
    static constexpr Glyph kDeviceGlyphs[] = {Glyph::Keyboard, Glyph::Mouse,   Glyph::MousePad,
                                              Glyph::Headset,  Glyph::Speaker, Glyph::Chassis,
                                              Glyph::Fan,      Glyph::Hub};
    for (size_t i = 0; i < ls::kDeviceIcons.size(); ++i)
        el.push_back(Element{
            .name = ls::kDeviceIcons[i],
            .kind = "BUTTON,",
            .rect = QRect(QPoint(kEffect.left + static_cast<int>(i) * kDevicePitch, kDevicesTop),
                          kDeviceTile),
            .look = Look::IconToggle,
            .glyph = kDeviceGlyphs[i]});
}

// The colour: the picker's areas, the preview beside them, then the channels.
void colourColumn(std::vector<Element>& el) {
    el.push_back(area(ls::kPanelPlace, kField, Look::ColourField));
    el.push_back(area(ls::kBarPlace, kHueBar, Look::ColourBar));
    el.push_back(label(ls::kCurrentCaption.element,
                       {kPreviewLeft, 56, kColour.right() - kPreviewLeft, 20}, kNote, "Preview"));
    el.push_back(
        chip(ls::kCurrent, {kPreviewLeft + 3, 80, 60, 30}, Look::SwatchWell, qRgb(255, 128, 0)));
    Element hex = label(ls::kRgbText, {kPreviewLeft, 116, kColour.right() - kPreviewLeft, 22},
                        kValue, "FF8000");
    hex.look = Look::Field;
    el.push_back(hex);
    static constexpr const char* kValues[] = {"255", "128", "0"};
    for (size_t i = 0; i < 3; ++i) {
        const int y = kChannelTop + static_cast<int>(i) * kChannelPitch;
        el.push_back(label(ls::kLetters[i].element, {kColour.left, y, 24, kChannelHeight}, kChannel,
                           ls::kLetters[i].letters));
        el.push_back(Element{.name = ls::kSliders[i],
                             .kind = "BUTTON,",
                             .rect = {kColour.left + 28, y + 4, 150, 14},
                             .look = Look::Slider});
        const QRect spin(kColour.left + 186, y, 50, kChannelHeight);
        el.push_back(Element{.name = ls::kNumbers[i],
                             .kind = "BUTTON,",
                             .rect = spin,
                             .look = Look::Spin,
                             .caption = kValue,
                             .captionRect = spin.adjusted(0, 0, -kSpinStepWidth, 0),
                             .sample = kValues[i]});
        el.push_back(
            edit(ls::kEditPlaces[i], {kColour.left + 242, y, 44, kChannelHeight}, kValues[i]));
    }
}

// The user's own colours.
void userColours(std::vector<Element>& el) {
    el.push_back(label(ls::kUserColoursCaption.element, kUserHeading, kHeading, "Basic Color"));
    constexpr QRgb kSamples[] = {0xffff0000, 0xffff8000, 0xffffff00, 0xff00ff00, 0xff00ffff,
                                 0xff0000ff, 0xffff00ff, 0xff8040ff, 0xff404040};
    for (size_t i = 0; i < ls::kUserColours.size(); ++i)
        el.push_back(
            chip(ls::kUserColours[i],
                 QRect(QPoint(kColour.left + static_cast<int>(i) * kChipPitch, kChipsTop), kChip),
                 Look::Swatch, kSamples[i]));
    el.push_back(tool(ls::kAppend,
                      QRect(QPoint(kColour.left + 9 * kChipPitch + 4, kChipsTop), kChip),
                      Glyph::Plus));
}

}  // namespace

WindowSkin synchronizeSkin() {
    WindowSkin skin = dialog({.iniName = ls::kSkin,
                              .stem = "synchronize",
                              .title = "LIGHTING SYNCHRONIZATION",
                              .size = kSize,
                              .body = kBody,
                              .inside = syncFace});
    auto& el = skin.elements;
    effectColumn(el);
    modesAndDevices(el);
    colourColumn(el);
    userColours(el);

    okCancel(el, {kColour.right() - 216, 424}, "SAVE");
    return skin;
}

}  // namespace skingen
