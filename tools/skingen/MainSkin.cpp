// The main window: title bar, device column on the left, page tabs and the page area on the
// right, the apply row at the bottom.
#include <QPainterPath>

#include "app/MainElements.h"
#include "skingen/Captions.h"
#include "skingen/SkinWindow.h"

namespace skingen {

using namespace palette;
using namespace captions;
namespace el = app::main_elements;

namespace {

// The rectangles below are window pixels written as literals, not derived from kSize. The page
// panel and the bottom bar share a right edge, 224 + 664 = 12 + 876 = 888, which leaves the same
// 12 pixels to the window edge as on the left. A new window size means adjusting them all by hand.
constexpr QSize kSize{900, 644};
constexpr int kRadius = 10;
constexpr QRect kTitleBar{0, 0, 900, 44};
constexpr QRect kColumn{12, 56, 200, 534};
constexpr QRect kPagePanel{224, 90, 664, 458};
// The two wide actions under the page panel: their English captions need the width.
constexpr QRect kActionRow{224, 554, 664, 36};
constexpr QRect kBottomBar{12, 598, 876, 40};
constexpr QRect kUpdateTool{680, 5, 48, 34};
// Must stay inside kUpdateTool, because writeMainExtras crops pictures to that rectangle and would
// cut off whatever sticks out. It now ends at x 727, one pixel short of the tool's 728.
constexpr QRect kUpdateBadge{710, 5, 17, 13};

// Paints just the fixed background; mainSkin stores it as the skin's face, and the controls are
// described separately as elements. Positions here and element rectangles there have to be changed
// together.
void mainFace(QPainter& p, QSize size) {
    // Title bar with a red accent under the brand mark.
    gradientFill(p, kTitleBar, kTitleTop, kTitleBottom);
    p.fillRect(QRect(0, kTitleBar.bottom(), size.width(), 1), kEdge);
    // QRect::bottom() is the last row inside the rectangle, 43 here, so the accent covers rows 42
    // and 43. It has to follow the edge line, which also lies on row 43 and would otherwise cut
    // through it.
    p.fillRect(QRect(0, kTitleBar.bottom() - 1, 228, 2), kAccent);
    drawBrandMark(p, QPoint(18, 12), 20);

    bevelPanel(p, kColumn, kPanel, kEdge, kShadow);
    // The two rules divide the column's groups: y 316 falls between the not-supported text, ending
    // at 310, and the profile button at 324; y 546 falls above the update button at 556.
    p.fillRect(QRect(28, 316, 168, 1), kEdge);
    p.fillRect(QRect(28, 546, 168, 1), kEdge);

    p.fillRect(kPagePanel, kPage);
    p.setPen(kEdge);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect paints one pixel beyond the rectangle's width and height, so
    // both are reduced by one to keep the border inside the panel.
    p.drawRect(kPagePanel.adjusted(0, 0, -1, -1));
    p.fillRect(QRect(232, 121, 648, 1), QColor(0x26, 0x27, 0x2d));

    bevelPanel(p, kBottomBar, kPanel, kEdge, kShadow);

    // Window edge.
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath edge;
    // Half-pixel offsets put the middle of the one-pixel stroke on pixel centres, so the smoothed
    // edge stays one crisp line instead of spreading over two rows.
    edge.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), kRadius, kRadius);
    p.strokePath(edge, QPen(kEdgeLight, 1));
    // The painter belongs to the caller, so smoothing is switched off again rather than left on
    // for whatever is drawn next.
    p.setRenderHint(QPainter::Antialiasing, false);
}

// The kind string is a comma-terminated list, which lets a caller add a flag, as Ok and Apply do
// with "BUTTON,ONCE,". Links and tabs also start from here and then replace the look.
Element button(const char* name, QRect r, CaptionStyle style, const char* kind = "BUTTON,") {
    Element e;
    e.name = name;
    e.kind = kind;
    e.rect = r;
    e.look = Look::Button;
    e.caption = style;
    return e;
}

Element icon(const char* name, QRect r, Glyph glyph, bool danger = false) {
    Element e;
    e.name = name;
    e.kind = "ICON,";
    e.rect = r;
    e.look = Look::Icon;
    e.glyph = glyph;
    e.danger = danger;
    return e;
}

Element text(const char* name, QRect r, CaptionStyle style) {
    Element e;
    e.name = name;
    e.kind = "TEXT,";
    e.rect = r;
    e.caption = style;
    return e;
}

}  // namespace

WindowSkin mainSkin() {
    WindowSkin skin;
    skin.iniName = "skin_main.ini";
    skin.imageStem = "main";
    skin.size = kSize;
    skin.cornerRadius = kRadius;
    skin.face = mainFace;

    // This variable shares its name with the namespace alias el. Both work side by side because
    // the lookup of a name before :: ignores variables, so el::kExit still reaches the element
    // names.
    auto& el = skin.elements;
    // Title bar.
    el.push_back(text(el::kSwVersion, {140, 5, 120, 34}, fixed(10, 0, true, kWhite)));
    Element language = button(el::kLanguage, {536, 9, 136, 26}, kLink10, "LINK,");
    language.look = Look::Link;
    language.glyph = Glyph::Globe;
    // The caption starts 22 pixels right of the element, leaving room for the globe, and ends at
    // the same right edge: 558 + 114 = 536 + 136 = 672.
    language.captionRect = {558, 9, 114, 26};
    el.push_back(language);
    Element update = icon(el::kUpdateTool, kUpdateTool, Glyph::Download);
    update.caption = kBadge7;
    // Given in window coordinates like the element's own rectangle. writeMainExtras reads it back
    // to place the count badge.
    update.captionRect = kUpdateBadge;
    el.push_back(update);
    el.push_back(icon(el::kHelp, {740, 9, 32, 26}, Glyph::Help));
    el.push_back(icon(el::kMin, {806, 9, 36, 26}, Glyph::Minus));
    el.push_back(icon(el::kExit, {848, 9, 36, 26}, Glyph::Cross, true));

    // Device column.
    Element image;
    image.name = el::kDeviceImage;
    image.kind = "PICTURE,";
    // The size also sets the size of the generated picture: writeMainExtras passes it to
    // deviceImage, giving 184 by 100 pixels.
    image.rect = {20, 64, 184, 100};
    image.look = Look::Frame;
    // Relative to the output directory; writeMainExtras writes the bitmap under this same path.
    image.picture = "M412/Device_Image.bmp";
    el.push_back(image);
    el.push_back(text(el::kDeviceCaption1, {20, 168, 184, 36}, fixed(10, 0, true, kGrey)));
    el.push_back(icon(el::kPrevDevice, {20, 208, 22, 30}, Glyph::Left));
    el.push_back(button(el::kDeviceSelect, {44, 208, 136, 30}, kDevice14));
    el.push_back(icon(el::kNextDevice, {182, 208, 22, 30}, Glyph::Right));
    el.push_back(text(el::kHwVersion, {20, 242, 184, 20}, fixed(10, 0, false, kWhite)));
    el.push_back(text(el::kNotSupported, {20, 264, 184, 46}, fixed(14, 0, true, kYellow)));
    el.push_back(button(el::kProfileSelect, {20, 324, 184, 34}, kButton14));
    el.push_back(button(el::kResetDefault, {20, 366, 184, 30}, kButton12));
    el.push_back(button(el::kImport, {20, 402, 90, 30}, kButton12));
    el.push_back(button(el::kExport, {114, 402, 90, 30}, kButton12));
    el.push_back(button(el::kUpdateButton, {20, 556, 184, 30}, kFirmware12));

    // Page tabs and the page area.
    for (int i = 0; i < 4; ++i) {
        // Tabs start at 224, 390, 556 and 722 with 4 pixels between them. Being 35 high from y 56,
        // they reach row 90 and so overlap the top border of the page panel by one row.
        Element tab = button(el::kTabs[i], {224 + i * 166, 56, 162, 35}, kTab14, "TAB,");
        tab.look = Look::Tab;
        el.push_back(tab);
    }
    el.push_back(text(el::kPageCaption, {232, 96, 380, 24}, fixed(10, -1, false, kGrey)));
    el.push_back(text(el::kDeviceCaption, {612, 96, 268, 24}, fixed(10, 1, false, kGrey)));
    Element page;
    page.name = el::kPagePos;
    page.kind = "AREA,";
    // The same rectangle gives the page skins their size in page(), so the pages and the place
    // reserved for them cannot drift apart.
    page.rect = kMainPageArea;
    page.hiddenAtRun = true;
    el.push_back(page);

    // Action row.
    const int half = (kActionRow.width() - 8) / 2;
    el.push_back(button(el::kProfileManagement, {kActionRow.left(), kActionRow.top() + 1, half, 34},
                        kManage14));
    // right() is the last pixel inside, 887, so one is added before taking off the width: 888 -
    // 328 = 560.
    el.push_back(button(el::kLightSync,
                        {kActionRow.right() + 1 - half, kActionRow.top() + 1, half, 34},
                        kButton14));

    // Bottom bar.
    el.push_back(text(el::kSwFwVersion, {20, 602, 250, 34}, fixed(10, -1, true, kWhite)));
    Element web = button(el::kWeb, {280, 605, 190, 28}, kLink10, "LINK,");
    web.look = Look::Link;
    el.push_back(web);
    el.push_back(button(el::kReset, {480, 603, 92, 30}, kButton12));
    // Ok and Apply write to the keyboard: one click at a time.
    el.push_back(button(el::kOk, {592, 603, 92, 30}, kButton12, "BUTTON,ONCE,"));
    el.push_back(button(el::kApply, {692, 603, 92, 30}, kButton12, "BUTTON,ONCE,"));
    el.push_back(button(el::kCancel, {792, 603, 92, 30}, kButton12));
    return skin;
}

namespace {

// The picture the main window shows of the keyboard: a top view with a red under-glow.
QImage deviceImage(QSize size) {
    QImage image = newPicture(size, QColor(0x0c, 0x0d, 0x10));
    QPainter p(&image);
    bevelPanel(p, QRect(QPoint(0, 0), size), QColor(0x0c, 0x0d, 0x10), kShadow, kEdgeLight);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QRectF body(8, 22, size.width() - 16, 60);
    // Glow under the body.
    QRadialGradient glow(body.center().x(), body.bottom(), body.width() / 2);
    // The glow fades from the middle of the body's lower edge to nothing at half its width. Its
    // top 6 rows are hidden by the opaque body painted next, so this order matters.
    glow.setColorAt(0, QColor(0xd0, 0x1c, 0x28, 150));
    glow.setColorAt(1, QColor(0xd0, 0x1c, 0x28, 0));
    p.fillRect(QRectF(body.left(), body.bottom() - 6, body.width(), 16), glow);

    p.setPen(QPen(QColor(0x3a, 0x3b, 0x43), 1));
    p.setBrush(QColor(0x1c, 0x1d, 0x22));
    p.drawRoundedRect(body, 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Key rows in quarter units of a 9-pixel key; 0 ends a row.
    static constexpr int kRows[5][16] = {
        {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 0},
        {6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 0},
        {7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 0},
        {9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 11, 0},
        {5, 5, 5, 25, 5, 5, 5, 5, 0},
    };
    // Four quarters make one 9-pixel key, so an entry of 8 is 18 pixels wide. The entries of each
    // row add up to 60, which gives all five rows the same width of 60 * 9 / 4 = 135.
    const double unit = 9.0;
    const QColor cap(0x2d, 0x2e, 0x35), capTop(0x3e, 0x3f, 0x47);
    const QColor hot(0x96, 0x16, 0x20), hotTop(0xc8, 0x2a, 0x34);
    for (int row = 0; row < 5; ++row) {
        double x = body.left() + 5;
        const int y = static_cast<int>(body.top()) + 5 + row * 10;
        for (int k = 0; kRows[row][k] != 0; ++k) {
            const double w = kRows[row][k] * unit / 4.0;
            // Escape and the movement keys carry the accent.
            const bool accent =
                (row == 0 && k == 0) || (row == 1 && k == 2) || (row == 2 && (k >= 1 && k <= 3));
            // Both edges are truncated from the running position, so fractions do not add up along
            // a row, and one pixel is left as a gap. In the second row the first key is 13.5 wide:
            // x goes from 13 to 26.5, the key gets 26 - 13 - 1 = 12 pixels and the next one starts
            // at 26.
            const QRect key(static_cast<int>(x), y,
                            static_cast<int>(x + w) - static_cast<int>(x) - 1, 8);
            p.fillRect(key, accent ? hot : cap);
            p.fillRect(QRect(key.left(), key.top(), key.width(), 1), accent ? hotTop : capTop);
            x += w;
        }
    }
    // Arrow cluster at the right.
    const int nx = static_cast<int>(body.left()) + 5 + 135 + 6;
    const int ny = static_cast<int>(body.top()) + 5;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 2; ++col) {
            // Leaves the middle row empty and a single key in the fourth, so seven keys of the
            // five by two grid are drawn.
            if (row == 2 || (row == 3 && col == 1)) continue;
            const QRect key(nx + col * 9, ny + row * 10, 8, 8);
            p.fillRect(key, cap);
            p.fillRect(QRect(key.left(), key.top(), key.width(), 1), capTop);
        }
    return image;
}

}  // namespace

// Writes seven bitmaps: the device picture and a plain and a counted button for three states. It
// returns false if either element is absent or at the first failed write, and files written before
// that stay on disk.
bool writeMainExtras(const WindowSkin& main, const QString& dir) {
    const Element* device = findElement(main, el::kDeviceImage);
    const Element* update = findElement(main, el::kUpdateTool);
    if (!device || !update) return false;
    if (!writeBmp(deviceImage(device->rect.size()),
                  dir + "/" + QString::fromStdString(device->picture)))
        return false;

    // The update button's pictures, pasted over the element by the program: plain when there
    // is nothing to fetch, with a count badge otherwise.
    const QRect r = update->rect;
    // The badge rectangle is in window coordinates but is drawn on a cropped picture, so the
    // tool's corner is subtracted: 710, 5 becomes 30, 0.
    const QRect badge = update->captionRect.translated(-r.topLeft());
    const struct {
        State state;
        const char* suffix;
    } kPictures[] = {{State::Normal, "normal"}, {State::Over, "over"}, {State::Down, "down"}};
    for (const auto& pic : kPictures) {
        // The window is rendered in the wanted state and the button cut out of it, so the picture
        // includes the title bar behind it and blends in when pasted.
        const QImage plain = renderState(main, pic.state).copy(r);
        // The copy shares its pixels until the painter opens on it; QImage then detaches it, and
        // plain stays without the badge.
        QImage counted = plain;
        {
            // The inner block ends the painter before the image is written.
            QPainter p(&counted);
            drawBadge(p, badge);
        }
        if (!writeBmp(plain, dir + "/Main_UpdateToolButton_" + pic.suffix + ".bmp") ||
            !writeBmp(counted, dir + "/Main_UpdateToolButton-1_" + pic.suffix + ".bmp"))
            return false;
    }
    return true;
}

}  // namespace skingen
