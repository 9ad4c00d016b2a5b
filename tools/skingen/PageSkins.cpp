// The keyboard's three pages: Performance, Backlight and Assignment. Each fills the main
// window's page area and sits on its page panel, so the face is the bare page colour; the
// keyboard picture covers kKeyboardPos on all three, which they keep free.
#include <algorithm>
#include <span>

#include "device/KeyboardTables.h"
#include "skingen/Captions.h"
#include "skingen/DialogParts.h"
#include "skingen/SkinWindow.h"
#include "ui/pages/PageElements.h"

namespace skingen {

using namespace palette;
using namespace captions;

namespace {

// Shared by header() and pageFace: headers cover y 8 to 31 and the hairline runs at 8 + 24 + 1 =
// 33, so changing the height moves both. The controls underneath have fixed positions and do not
// follow.
constexpr int kHeaderHeight = 24;
constexpr CaptionStyle kHeader = fixed(12, -1, false, kWhite);
constexpr CaptionStyle kNote = fixed(10, -1, false, kGrey);
using parts::kScale;
constexpr CaptionStyle kChannel = fixed(10, 1, false, kGrey);
constexpr CaptionStyle kNumber = fixed(10, 0, false, kGrey);
constexpr CaptionStyle kGKey = fixed(10, 0, false, kWhite);

// The page's columns: headers start at their top and a hairline runs under each.
using parts::Column;

// Paints the background for the same columns the page lays its elements out in. Columns are
// expected from left to right, since the first one in the list gets no divider.
void pageFace(QPainter& p, QSize size, std::initializer_list<Column> columns) {
    p.fillRect(QRect(QPoint(0, 0), size), kPage);
    bool first = true;
    for (const Column& c : columns) {
        p.fillRect(QRect(c.left, 8 + kHeaderHeight + 1, c.width, 1), kEdge);
        // Painted over the first 24 pixels of the hairline, so it has to come second.
        p.fillRect(QRect(c.left, 8 + kHeaderHeight + 1, 24, 1), kAccent);
        // The divider stands 8 pixels left of the column, which is the middle of a 16-pixel gap:
        // on the backlight page 242, between 234 and 250. It runs from y 12 to 12 pixels above the
        // keyboard picture.
        if (!first)
            p.fillRect(QRect(c.left - 8, 12, 1, kKeyboardPos.top() - 24), QColor(0x24, 0x25, 0x2b));
        first = false;
    }
}

// Common start of the three pages. The size is that of the area mainSkin reserves, and element
// rectangles on a page count from that area's corner, not from the window's. Face and elements are
// left for the caller to fill in.
WindowSkin page(const char* iniName, const char* stem) {
    WindowSkin skin;
    skin.folder = "M412";
    skin.iniName = iniName;
    skin.imageStem = stem;
    skin.size = kMainPageArea.size();
    return skin;
}

Element label(std::string_view name, QRect r, CaptionStyle style) {
    // Designated initialisers have to follow the order in which Element declares its fields; those
    // not named keep their defaults, here the look among them.
    return Element{.name = std::string(name), .kind = "TEXT,", .rect = r, .caption = style};
}

Element header(const char* name, int left, int width) {
    // The top is fixed at 8 to match the hairline in pageFace. Headings further down a column use
    // label() with kHeader instead and get no hairline.
    return label(name, {left, 8, width, kHeaderHeight}, kHeader);
}

// A radio or check toggle: the caption starts right of its mark.
Element toggle(std::string_view name, QRect r, Look look, CaptionStyle style) {
    // adjusted() moves the left edge only, so a toggle at 14 with a width of 220 has its caption
    // from 34 to 234. Elements that belong to a toggle are indented to the same 34.
    return Element{.name = std::string(name),
                   .kind = "BUTTON,",
                   .rect = r,
                   .look = look,
                   .caption = style,
                   .captionRect = r.adjusted(20, 0, 0, 0)};
}

Element place(std::string_view name, QRect r, Look look) {
    // Has no caption style, since it only reserves a rectangle.
    return Element{.name = std::string(name), .kind = "AREA,", .rect = r, .look = look};
}

// Preview captions: the longest English texts these elements get.
struct Sample {
    // Compared with Element::name in full, so spelling, case and spaces have to agree.
    const char* name;
    const char* text;
};

// Call this after the elements have been added, as it only changes those already in the skin. A
// sample whose name matches nothing is skipped without an error, and if a name occurred twice in
// the table the later text would win.
void addSamples(WindowSkin& skin, std::span<const Sample> samples) {
    for (const Sample& s : samples)
        for (Element& e : skin.elements)
            if (e.name == s.name) e.sample = s.text;
}

constexpr Sample kPerformanceSamples[] = {
    {"Key Mode Caption", "N Key Rollover"},
    {"Key Std Mode", "16 key"},
    {"Key Std Mode Caption", "16 key"},
    {"Key Game Mode", "Full Key"},
    {"Key Game Mode Caption", "Full Key"},
    {"Repeat Delay Caption", "Repeat Delay...1.00 Sec."},
    {"Repeat Speed Caption", "Repeat Speed...30.00 T/S."},
    {"Slow Caption", "slow"},
    {"Fast Caption", "fast"},
    {"Repeat Speed Slow Caption", "slow"},
    {"Repeat Speed Fast Caption", "fast"},
    {"Test Repeat Caption", "Test Repeat Delay Speed"},
};

// The names are spelled out here while the columns take several of theirs from
// ui::pages::elements. If one of those constants changes, its entry here has to change too, or the
// preview loses the text unnoticed.
constexpr Sample kBacklightSamples[] = {
    {"Backlight Effect Caption", "Backlight Effect"},
    {"LightEffect", "Backlight Effect"},
    {"Backlight Effect", "Zhongzhichengcheng"},
    {"LightEffect UserMode", "Customize"},
    {"Backlight Effect UserMode", "Customize-1"},
    {"Brightness Caption", "Brightness"},
    {"Brightness Dark Caption", "dim"},
    {"Brightness Light Caption", "bright"},
    {"Basic Color Caption", "Basic Color"},
    {"Color Preview Caption", "Preview"},
    {"Color Preview R Caption", "R:"},
    {"Color Preview G Caption", "G:"},
    {"Color Preview B Caption", "B:"},
    {"Color Preview R", "255"},
    {"Color Preview G", "85"},
    {"Color Preview B", "0"},
    {"Speed Caption", "Speed"},
    {"Speed Slow Caption", "slow"},
    {"Speed Fast Caption", "fast"},
};

constexpr Sample kAssignmentSamples[] = {
    {"Macro Button Caption", "Key Setting"},
    {"MacroLabel1", "G1"},
    {"MacroLabel2", "G2"},
    {"MacroLabel3", "G3"},
    {"MacroLabel4", "G4"},
    {"Macro Button1", "Button off"},
    {"Macro Button2", "Launch Program"},
    {"Macro Button3", "Assign a string"},
    {"Macro Button4", "Media Player"},
    {"G Mode Function Caption", "G Mode function"},
    {"G Mode On", "ON"},
    {"G Mode Off", "OFF"},
    {"G Mode On Caption", "ON"},
    {"G Mode Off Caption", "OFF"},
    {"G Mode Option Dis Alt_Tab", "Disable Alt + Tab"},
    {"G Mode Option Dis Alt_F4", "Disable Alt + F4"},
    {"G Mode Option Dis Shift_Tab", "Disable Shift + Tab"},
    {"G Mode Option Dis win", "Disable Windows Key, Menu"},
    {"G Mode Option Swap WASD", "Exchange keys (WASD & arrow keys)"},
};

}  // namespace

WindowSkin performancePageSkin() {
    WindowSkin skin = page("skin_performance.ini", "performance");
    constexpr Column kMode{14, 300}, kRepeat{346, 300};
    // Captures by value because the face is called after this function has returned, when
    // references to the local columns would dangle.
    skin.face = [=](QPainter& p, QSize size) { pageFace(p, size, {kMode, kRepeat}); };
    auto& el = skin.elements;

    el.push_back(header("Key Mode Caption", kMode.left, kMode.width));
    static constexpr struct {
        const char* tile;
        const char* caption;
        int left;
        Glyph picture;
    } kModes[] = {{"Key Std Mode", "Key Std Mode Caption", 14, Glyph::KeysSome},
                  {"Key Game Mode", "Key Game Mode Caption", 168, Glyph::KeysAll}};
    for (const auto& m : kModes) {
        // Two tiles of 146 with an 8-pixel gap fill the column exactly: 14 + 146 + 8 = 168, and
        // 168 + 146 = 314 = 14 + 300.
        const QRect tile(m.left, 44, 146, 94);
        // The caption lies along the lower edge of the tile. bottom() is 44 + 94 - 1 = 137, so it
        // starts at y 110 and ends 2 pixels above the tile's end; the picture has the space above.
        el.push_back(Element{.name = m.tile,
                             .kind = "BUTTON,",
                             .rect = tile,
                             .look = Look::ModeTile,
                             .glyph = m.picture,
                             .caption = kToggle10,
                             .captionRect = {tile.left() + 22, tile.bottom() - 27, 120, 26}});
        el.push_back(label(m.caption, {m.left, 142, 146, 20}, kScale));
    }

    el.push_back(header("Repeat Delay Caption", kRepeat.left, kRepeat.width));
    parts::sliderRow(el, {.low = "Slow Caption",
                          .slider = "Repeat Delay",
                          .high = "Fast Caption",
                          .left = kRepeat.left,
                          .width = kRepeat.width,
                          .top = 42});
    // Built with label() because header() would put it at the top of the column, over the repeat
    // delay heading.
    el.push_back(
        label("Repeat Speed Caption", {kRepeat.left, 72, kRepeat.width, kHeaderHeight}, kHeader));
    parts::sliderRow(el, {.low = "Repeat Speed Slow Caption",
                          .slider = "Repeat Speed",
                          .high = "Repeat Speed Fast Caption",
                          .left = kRepeat.left,
                          .width = kRepeat.width,
                          .top = 104});
    el.push_back(label("Test Repeat Caption", {kRepeat.left, 136, kRepeat.width, 20}, kNote));
    el.push_back(
        place("Repeat Delay Test", {kRepeat.left + 4, 160, kRepeat.width - 8, 26}, Look::Field));
    // Last step, when all the names in the table are present in the skin.
    addSamples(skin, kPerformanceSamples);
    return skin;
}

namespace {

namespace pe = ui::pages::elements;
// Kept outside the functions because the column builders and the page's face both need them. The
// gaps are 16 pixels wide (14 + 220 = 234 to 250, 250 + 190 = 440 to 456), as the divider in
// pageFace expects.
constexpr Column kEffectColumn{14, 220}, kColourColumn{250, 190}, kPickerColumn{456, 190};

// Effect column: the effect list or the user's own colours, then brightness.
void effectColumn(std::vector<Element>& el) {
    const Column c = kEffectColumn;
    el.push_back(header("Backlight Effect Caption", c.left, c.width));
    el.push_back(toggle(pe::kEffectMode[0], {14, 38, 220, 24}, Look::Radio, kToggle12));
    // Indented to the caption of the toggle above. Its own caption is 24 pixels narrower than the
    // button, which keeps the text clear of the arrow at the right.
    el.push_back(Element{.name = std::string(pe::kEffectButton),
                         .kind = "BUTTON,",
                         .rect = {34, 64, 200, 26},
                         .look = Look::DropDown,
                         .caption = kChoice10,
                         .captionRect = {34, 64, 176, 26}});
    el.push_back(toggle(pe::kEffectMode[1], {14, 96, 220, 24}, Look::Radio, kToggle12));
    el.push_back(label(pe::kUserModeCaption, {34, 120, 200, 20}, kNote));
    // The keyboard has no side lights; the name stays so the page's tables line up.
    el.push_back(place("Side Backlight Effect", {14, 144, 10, 6}, Look::Plain));
    // The heading at 158 and the slider at 186 use the same heights as the speed row in
    // pickerColumn, so the two line up across the page.
    el.push_back(label("Brightness Caption", {c.left, 158, c.width, kHeaderHeight}, kHeader));
    // data() hands over a bare pointer without the length, so the name in kBrightness has to end
    // with a null character, as a view of a whole string literal does.
    parts::sliderRow(el, {.low = "Brightness Dark Caption",
                          .slider = pe::kBrightness.data(),
                          .high = "Brightness Light Caption",
                          .left = c.left,
                          .width = c.width,
                          .top = 186});
}

// Colour column: the nine basic colours, the chosen colour and its channels.
void colourColumn(std::vector<Element>& el) {
    const Column c = kColourColumn;
    el.push_back(header("Basic Color Caption", c.left, c.width));
    for (size_t i = 0; i < pe::kBasicColours.size(); ++i) {
        // Chips are 20 wide at a step of 21. The ninth starts at 250 + 8 * 21 = 418 and ends at
        // 438, just inside the column's 440; a tenth would not fit.
        const QRect chip(c.left + static_cast<int>(i) * 21, 40, 20, 20);
        // The preview shows the basic colours; the ninth is the program's hue band.
        const auto colour = device::tables::kBasicColours[std::min<size_t>(i, 7)];
        // For the ninth chip the index is held at 7, so the colour table is not read past its
        // eighth entry. The colour fetched that way is not used, as the fill falls back to grey.
        el.push_back(Element{
            .name = std::string(pe::kBasicColours[i]),
            .kind = "BUTTON,",
            .rect = chip,
            .look = Look::Swatch,
            .captionRect = chip.adjusted(3, 3, -3, -3),
            .sampleFill = i < 8 ? qRgb(colour.r, colour.g, colour.b) : qRgb(0x80, 0x80, 0x80)});
    }
    el.push_back(label("Color Preview Caption", {c.left, 68, c.width, 20}, kNote));
    // As high as the three channel rows beside it: 3 * 20 plus two 1-pixel gaps is 62.
    const QRect preview(c.left, 92, 60, 62);
    // The sample fill 255, 85, 0 matches the channel numbers in kBacklightSamples; change them
    // together or the preview contradicts itself.
    el.push_back(Element{.name = "Color Preview",
                         .kind = "BUTTON,",
                         .rect = preview,
                         .look = Look::SwatchWell,
                         .captionRect = preview.adjusted(3, 3, -3, -3),
                         .sampleFill = qRgb(255, 85, 0)});
    // The three name arrays are read with one index, so they need the same order and at least as
    // many entries as kPreviewNumbers. A row holds the letter, the number and the edit field,
    // ending at 144 + 44 = 188 of the column's 190 pixels.
    for (size_t i = 0; i < pe::kPreviewNumbers.size(); ++i) {
        const int y = 92 + static_cast<int>(i) * 21;
        el.push_back(label(pe::kPreviewNumberCaptions[i], {c.left + 66, y, 26, 20}, kChannel));
        el.push_back(Element{.name = std::string(pe::kPreviewNumbers[i]),
                             .kind = "BUTTON,",
                             .rect = {c.left + 94, y, 46, 20},
                             .caption = kNumber});
        el.push_back(place(pe::kPreviewEdits[i], {c.left + 144, y, 44, 20}, Look::Field));
    }
}

// Picker column: the colour picker's places, then the speed.
void pickerColumn(std::vector<Element>& el) {
    const Column c = kPickerColumn;
    el.push_back(place(pe::kPanelPlace, {c.left + 2, 40, 150, 96}, Look::ColourField));
    // Starts 8 pixels right of the colour panel, which ends at 2 + 150 = 152, and has the same top
    // and height, so the two read as one picker.
    el.push_back(place(pe::kBarPlace, {c.left + 160, 40, 14, 96}, Look::ColourBar));
    el.push_back(label("Speed Caption", {c.left, 158, c.width, kHeaderHeight}, kHeader));
    // The slider name is passed as a bare pointer here too, so kSpeed needs a terminating null
    // just like kBrightness.
    parts::sliderRow(el, {.low = "Speed Slow Caption",
                          .slider = pe::kSpeed.data(),
                          .high = "Speed Fast Caption",
                          .left = c.left,
                          .width = c.width,
                          .top = 186});
}

}  // namespace

WindowSkin backlightPageSkin() {
    WindowSkin skin = page("skin_backlight.ini", "backlight");
    // No capture is needed, since the columns are constants at namespace scope and outlive the
    // lambda.
    skin.face = [](QPainter& p, QSize size) {
        pageFace(p, size, {kEffectColumn, kColourColumn, kPickerColumn});
    };
    effectColumn(skin.elements);
    colourColumn(skin.elements);
    pickerColumn(skin.elements);
    // The first kKeyboardPos is the element's name, the second its rectangle. This is the one page
    // that carries the keyboard's place as an element; the other two just keep the area free.
    Element keyboard = place(pe::kKeyboardPos, kKeyboardPos, Look::Plain);
    keyboard.hiddenAtRun = true;
    skin.elements.push_back(keyboard);
    addSamples(skin, kBacklightSamples);
    return skin;
}

WindowSkin assignmentPageSkin() {
    WindowSkin skin = page("skin_assignment.ini", "assignment");
    // Ends at 330 + 316 = 646, the same right edge as the last column of the other two pages.
    constexpr Column kKeys{14, 300}, kGame{330, 316};
    skin.face = [=](QPainter& p, QSize size) { pageFace(p, size, {kKeys, kGame}); };
    auto& el = skin.elements;

    // The four programmable keys: name badge, function button and its list arrow.
    el.push_back(header("Macro Button Caption", kKeys.left, kKeys.width));
    static constexpr struct {
        const char* label;
        const char* button;
        const char* arrow;
    } kRows[] = {
        {"MacroLabel1", "Macro Button1", "MacroExtRect1"},
        {"MacroLabel2", "Macro Button2", "MacroExtRect2"},
        {"MacroLabel3", "Macro Button3", "MacroExtRect3"},
        {"MacroLabel4", "Macro Button4", "MacroExtRect4"},
    };
    for (int k = 0; k < 4; ++k) {
        // Rows start at 42, 78, 114 and 150; being 28 high, they leave 8 pixels between them.
        const int y = 42 + k * 36;
        // The caption area is 3 pixels shorter than the badge, which keeps the text off its lower
        // edge.
        el.push_back(Element{.name = kRows[k].label,
                             .kind = "TEXT,",
                             .rect = {kKeys.left, y, 36, 28},
                             .look = Look::KeyBadge,
                             .caption = kGKey,
                             .captionRect = {kKeys.left, y, 36, 25}});
        el.push_back(Element{.name = kRows[k].button,
                             .kind = "BUTTON,",
                             .rect = {kKeys.left + 42, y, 230, 28},
                             .look = Look::ListFace,
                             .caption = kChoiceCentred10});
        // Meets the function button without a gap, 42 + 230 = 272, so the two look like one
        // drop-down, and ends with the column at 272 + 28 = 300.
        el.push_back(Element{.name = kRows[k].arrow,
                             .kind = "BUTTON,",
                             .rect = {kKeys.left + 272, y, 28, 28},
                             .look = Look::DropArrow});
    }

    // Game mode: on or off, and what it blocks.
    el.push_back(header("G Mode Function Caption", kGame.left, kGame.width));
    el.push_back(Element{.name = "G Mode On",
                         .kind = "BUTTON,",
                         .rect = {kGame.left, 42, 96, 28},
                         .look = Look::Button,
                         .caption = kToggleCentred10});
    el.push_back(Element{.name = "G Mode Off",
                         .kind = "BUTTON,",
                         .rect = {kGame.left + 100, 42, 96, 28},
                         .look = Look::Button,
                         .caption = kToggleCentred10});
    // On and off each have a button and a separate caption under it with the same left edge and
    // width; move them in pairs.
    el.push_back(label("G Mode On Caption", {kGame.left, 72, 96, 18}, kScale));
    el.push_back(label("G Mode Off Caption", {kGame.left + 100, 72, 96, 18}, kScale));
    static constexpr const char* kOptions[] = {
        "G Mode Option Dis Alt_Tab", "G Mode Option Dis Alt_F4", "G Mode Option Dis Shift_Tab",
        "G Mode Option Dis win", "G Mode Option Swap WASD"};
    // The bound has to match the number of names in kOptions. The rows start at 96 and follow each
    // other without gaps, the last one ending at 96 + 5 * 24 = 216.
    for (int i = 0; i < 5; ++i)
        el.push_back(toggle(kOptions[i], {kGame.left, 96 + i * 24, kGame.width, 24}, Look::Check,
                            kToggle10));
    addSamples(skin, kAssignmentSamples);
    return skin;
}

}  // namespace skingen
