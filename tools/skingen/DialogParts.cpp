/*
 * Builds the elements and the common frame from which dialog skins are put together. The single
 * makers return an Element by value with just the fields its sort needs, while the slider row and
 * the button pair append several to the caller's list. A window starts with dialog(), which
 * returns a skin already holding its title and close cross; the caller then adds its own elements
 * after them. The frame itself is not painted at that point: it is stored in the skin as a
 * function that runs when given a painter.
 */
#include "skingen/DialogParts.h"

#include <utility>

namespace skingen::parts {

using namespace palette;
using namespace captions;

Element label(const char* name, QRect r, CaptionStyle style, const char* sample) {
    return Element{.name = name, .kind = "TEXT,", .rect = r, .caption = style, .sample = sample};
}

Element edit(const char* name, QRect r, const char* sample, const char* picture) {
    return Element{.name = name,
                   .kind = "EDIT,",
                   .rect = r,
                   .look = Look::Field,
                   .caption = kEditText,
                   .picture = picture,
                   .sample = sample};
}

// The caption loses 24 px on the right for the arrow: a button 260 px wide leaves it 236. The
// element's own rectangle stays whole.
Element dropDown(const char* name, QRect r, const char* sample) {
    return Element{.name = name,
                   .kind = "BUTTON,",
                   .rect = r,
                   .look = Look::DropDown,
                   .caption = kChoice10,
                   .captionRect = r.adjusted(0, 0, -24, 0),
                   .sample = sample};
}

Element button(const char* name, QRect r, CaptionStyle style, const char* sample) {
    return Element{.name = name,
                   .kind = "BUTTON,",
                   .rect = r,
                   .look = Look::Button,
                   .caption = style,
                   .sample = sample};
}

Element tool(const char* name, QRect r, Glyph glyph, const char* legend) {
    return Element{.name = name,
                   .kind = "BUTTON,",
                   .rect = r,
                   .look = Look::Button,
                   .glyph = glyph,
                   .legend = legend};
}

namespace {

// The caption starts 20 px in, past the mark, while the element keeps the full rectangle r.
Element toggle(const char* name, QRect r, Look look, const char* sample) {
    return Element{.name = name,
                   .kind = "BUTTON,",
                   .rect = r,
                   .look = look,
                   .caption = kToggle10,
                   .captionRect = r.adjusted(20, 0, 0, 0),
                   .sample = sample};
}

}  // namespace

Element radio(const char* name, QRect r, const char* sample) {
    return toggle(name, r, Look::Radio, sample);
}

Element check(const char* name, QRect r, const char* sample) {
    return toggle(name, r, Look::Check, sample);
}

Element area(const char* name, QRect r, Look look) {
    return Element{.name = name, .kind = "AREA,", .rect = r, .look = look};
}

void sliderRow(std::vector<Element>& el, const SliderRow& row) {
    // The slider is centred on the height of its scale captions.
    constexpr int kScaleWidth = 50;
    el.push_back(label(row.low, {row.left, row.top, kScaleWidth, 18}, kScale, row.lowSample));
    // The slider takes what the two 50 px captions and a 2 px gap on each side leave: a row 246 px
    // wide gives it 142. A width of 104 or less would leave nothing.
    el.push_back(Element{
        .name = row.slider,
        .kind = "BUTTON,",
        .rect = {row.left + kScaleWidth + 2, row.top + 2, row.width - 2 * kScaleWidth - 4, 14},
        .look = Look::Slider});
    el.push_back(label(row.high, {row.left + row.width - kScaleWidth, row.top, kScaleWidth, 18},
                       kScale, row.highSample));
}

WindowSkin dialog(DialogFrame frame) {
    WindowSkin skin;
    skin.iniName = frame.iniName;
    skin.imageStem = frame.stem;
    skin.size = frame.size;
    skin.cornerRadius = kDialogRadius;
    // Body and inside are captured by value because frame is gone once this function returns. Only
    // inside is moved out, so size and title can still be read below.
    skin.face = [body = frame.body, inside = std::move(frame.inside)](QPainter& p, QSize s) {
        drawDialogTitleBar(p, s, kTitleHeight, 140);
        bevelPanel(p, body, kPanel, kShadow, kEdge);
        // Calling an empty std::function throws, and inside is optional. Its drawing lies over the
        // panel but under the edge, which is painted last.
        if (inside) inside(p);
        drawDialogEdge(p, s, kDialogRadius);
    };
    const int w = frame.size.width();
    // Equal 48 px margins keep the title centred and clear of the cross: at a width of 440 it ends
    // at 392 and the cross starts at 398.
    skin.elements.push_back(label("Caption Title", {48, 4, w - 96, 30}, kTitle, frame.title));
    Element exit = makeElement("Exit", "ICON,", {w - 42, 6, 34, 26}, Look::Icon);
    exit.glyph = Glyph::Cross;
    exit.danger = true;
    skin.elements.push_back(exit);
    return skin;
}

// QRect::bottom() is the last row inside, so adding 2 leaves one row free: a heading at 56, 22
// high, gets its rule at 79. The accent is painted second, over the rule's first 24 px.
void headingRule(QPainter& p, const QRect& heading) {
    p.fillRect(QRect(heading.left(), heading.bottom() + 2, heading.width(), 1), kEdge);
    p.fillRect(QRect(heading.left(), heading.bottom() + 2, 24, 1), kAccent);
}

// The pair spans 216 px, 96 for each button and 24 between, so starting at 112 centres it in a
// window 440 wide.
void okCancel(std::vector<Element>& el, QPoint okAt, const char* ok) {
    el.push_back(button("Ok", {okAt.x(), okAt.y(), 96, 30}, kDialogButton, ok));
    el.push_back(button("Cancel", {okAt.x() + 120, okAt.y(), 96, 30}, kDialogButton, "CANCEL"));
}

}  // namespace skingen::parts
