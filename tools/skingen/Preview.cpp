// Pictures for people: each window composed as the program would show it with every element in
// one state, read back from the written files, with the element names standing in for the
// captions the program draws.
#include <QDir>
#include <QFont>
#include <QImage>
#include <algorithm>
#include <cstdio>

#include "skingen/SkinWindow.h"

namespace skingen {

namespace {

QString statePicture(const QString& dir, const WindowSkin& skin, State s) {
    QString stem = QString::fromStdString(skin.imageStem) + "_" + stateKey(s);
    return dir + "/" + windowFolder(skin) + stem.toLower() + ".bmp";
}

void drawSampleCaption(QPainter& p, const Element& e, int stateIndex) {
    if (e.caption.points <= 0 || e.hiddenAtRun) return;
    QFont font("DejaVu Sans");
    font.setPixelSize(e.caption.points * 96 / 72);
    font.setBold(e.caption.bold);
    p.setFont(font);
    p.setPen(QColor::fromRgb(e.caption.colours[static_cast<size_t>(stateIndex)]));
    QRect box = e.captionRect.isValid() ? e.captionRect : e.rect;
    int flags = Qt::AlignVCenter;
    if (e.caption.align < 0) {
        box.setLeft(box.left() + 4);
        flags |= Qt::AlignLeft;
    } else if (e.caption.align > 0) {
        box.setRight(box.right() - 4);
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignHCenter;
    }
    const bool badge = e.name == "Update Tool";
    const QString text = badge               ? QString("3")
                         : !e.sample.empty() ? QString::fromUtf8(e.sample.c_str())
                                             : QString::fromStdString(e.name);
    if (badge) drawBadge(p, box);
    p.save();
    p.setClipRect(box);
    if (e.caption.wrap)
        p.drawText(box, flags | Qt::TextWordWrap, text);
    else
        p.drawText(box, flags, p.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
    p.restore();
}

// Where the program draws a slider's value: the Down picture up to the thumb's middle, and
// the up arrow as thumb from the track's top.
void drawSampleSlider(QPainter& p, const QString& skinDir, const QImage& down, const QRect& r) {
    QImage arrow(skinDir + "/scroll_arrow_up.bmp");
    if (arrow.isNull()) return;
    const int x = r.left() + (r.width() - arrow.width()) * 3 / 5;
    const QRect fill(r.left(), r.top(), x + arrow.width() / 2 - r.left(), r.height());
    p.drawImage(fill.topLeft(), down.copy(fill));
    arrow = arrow.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = arrow.pixel(0, arrow.height() / 2);
    for (int y = 0; y < arrow.height(); ++y)
        for (int ax = 0; ax < arrow.width(); ++ax)
            if (arrow.pixel(ax, y) == key) arrow.setPixel(ax, y, 0);
    p.drawImage(x, r.top(), arrow);
}

// Where the program draws a gauge: the track from the Normal picture, the bar from the Down
// (or Over) picture up to the value, here a little under half.
void drawSampleGauge(QPainter& p, const QImage& normal, const QImage& down, const QRect& r) {
    p.drawImage(r.topLeft(), normal.copy(r));
    const QRect fill(r.left(), r.top(), r.width() * 48 / 100, r.height());
    p.drawImage(fill.topLeft(), down.copy(fill));
}

// Live key colours as the program blends them (strength 100 into the ColorMask's near-black
// pixels), here a rainbow across the board.
void tintSample(QImage& image, const QImage& mask) {
    constexpr int kAlpha = 100;
    for (int y = 0; y < image.height() && y < mask.height(); ++y)
        for (int x = 0; x < image.width() && x < mask.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            if (qRed(m) > 10 || qGreen(m) > 10 || qBlue(m) > 10) continue;
            const QColor c = QColor::fromHsv(x * 300 / image.width(), 255, 255);
            const QRgb old = image.pixel(x, y);
            auto blend = [](int colour, int was) {
                return (kAlpha * colour + (255 - kAlpha) * was) >> 8;
            };
            image.setPixel(x, y,
                           qRgb(blend(c.red(), qRed(old)), blend(c.green(), qGreen(old)),
                                blend(c.blue(), qBlue(old))));
        }
}

// One window as the program would show it with its elements in one state (0 Normal .. 3
// Disable); null when a picture cannot be read.
QImage compose(const QString& skinDir, const WindowSkin& skin, int stateIndex,
               const QImage& keyboard) {
    static constexpr State kShown[] = {State::Normal, State::Over, State::Down, State::Disable};
    QImage canvas =
        QImage(statePicture(skinDir, skin, State::Normal)).convertToFormat(QImage::Format_RGB32);
    const QImage state(statePicture(skinDir, skin, kShown[stateIndex]));
    const QImage hide(statePicture(skinDir, skin, State::Hide));
    const QImage disable(statePicture(skinDir, skin, State::Disable));
    const QImage down(statePicture(skinDir, skin, State::Down));
    const QImage normal(statePicture(skinDir, skin, State::Normal));
    if (canvas.isNull() || state.isNull() || hide.isNull() || disable.isNull() || down.isNull())
        return {};
    QPainter p(&canvas);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Element& e : skin.elements) {
        // Static captions and pictures are disabled elements: they always show the Disable
        // look; areas the program hides show the Hide look.
        const bool isStatic = staticLook(e.look);
        const QImage& from = e.hiddenAtRun ? hide : isStatic ? disable : state;
        p.drawImage(e.rect.topLeft(), from.copy(e.rect));
        if (!e.picture.empty())
            p.drawImage(e.rect.topLeft(),
                        QImage(skinDir + "/" + QString::fromStdString(e.picture)));
        if (e.look == Look::Slider && stateIndex != 3) drawSampleSlider(p, skinDir, down, e.rect);
        if (e.look == Look::Gauge) drawSampleGauge(p, normal, down, e.rect);
        if (e.sampleFill != 0 && e.captionRect.isValid()) p.fillRect(e.captionRect, e.sampleFill);
        if (e.name == "Keyboard Pos" && !keyboard.isNull()) p.drawImage(e.rect.topLeft(), keyboard);
        drawSampleCaption(p, e, isStatic ? 3 : stateIndex);
    }
    p.end();
    if (skin.colourMask)
        tintSample(canvas, QImage(skinDir + "/" + windowFolder(skin) +
                                  QString::fromStdString(skin.imageStem) + "_colormask.bmp"));
    return canvas;
}

struct Placed {
    QImage canvas;
    QPoint origin;  // where the window lies on the canvas
};

// A window in its Normal look where the program shows it: a panel laid over its host's element,
// the host in its own place when that is a panel too.
Placed composeInPlace(const QString& skinDir, const std::vector<WindowSkin>& skins,
                      const WindowSkin& skin) {
    const QImage own = compose(skinDir, skin, 0, {});
    const auto host = std::ranges::find(skins, skin.host.iniName, &WindowSkin::iniName);
    const Element* place = host != skins.end() ? findElement(*host, skin.host.element) : nullptr;
    if (skin.host.iniName.empty() || place == nullptr || own.isNull()) return {own, {}};
    Placed under = composeInPlace(skinDir, skins, *host);
    if (under.canvas.isNull()) return {own, {}};
    const QPoint origin = under.origin + place->rect.topLeft();
    QPainter p(&under.canvas);
    p.drawImage(origin, own);
    return {under.canvas, origin};
}

// The loose pictures on one sheet, enlarged three times so single pixels can be judged.
bool writePartsSheet(const QString& skinDir, const QString& pngDir) {
    const char* kParts[] = {"ScrollBar.bmp",
                            "scroll_arrow_up.bmp",
                            "scroll_arrow_up_dis.bmp",
                            "scroll_arrow_down.bmp",
                            "scroll_arrow_down_dis.bmp",
                            "scroll_arrow_left.bmp",
                            "scroll_arrow_left_dis.bmp",
                            "scroll_arrow_right.bmp",
                            "scroll_arrow_right_dis.bmp",
                            "Main_UpdateToolButton_normal.bmp",
                            "Main_UpdateToolButton_over.bmp",
                            "Main_UpdateToolButton_down.bmp",
                            "Main_UpdateToolButton-1_normal.bmp",
                            "Main_UpdateToolButton-1_over.bmp",
                            "Main_UpdateToolButton-1_down.bmp",
                            "M412/Device_Image.bmp",
                            "Macro_RepeatEdit.bmp",
                            "Macro_DelayEdit.bmp"};
    constexpr int kScale = 3;
    QImage sheet(QSize(640, 900), QImage::Format_RGB32);
    sheet.fill(QColor(0x60, 0x60, 0x68));
    QPainter p(&sheet);
    int x = 8, y = 8, rowHeight = 0;
    for (const char* name : kParts) {
        const QImage part(skinDir + "/" + name);
        if (part.isNull()) continue;
        const QImage big = part.scaled(part.size() * kScale);
        if (x + big.width() > sheet.width()) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        p.drawImage(x, y, big);
        x += big.width() + 8;
        rowHeight = std::max(rowHeight, big.height());
    }
    p.end();
    return sheet.copy(0, 0, sheet.width(), y + rowHeight + 8).save(pngDir + "/parts.png", "PNG");
}

}  // namespace

bool writePreviews(const QString& skinDir, const std::vector<WindowSkin>& skins,
                   const QString& pngDir) {
    if (!QDir().mkpath(pngDir)) {
        std::fprintf(stderr, "m412_skingen: cannot create %s\n", qPrintable(pngDir));
        return false;
    }
    bool ok = true;
    // The keyboard picture, lit, goes onto the pages where the program places it.
    QImage keyboard;
    for (const WindowSkin& skin : skins)
        if (skin.colourMask) keyboard = compose(skinDir, skin, 0, {});
    if (!keyboard.isNull() &&
        !keyboard.scaled(keyboard.size() * 2).save(pngDir + "/keyboard_lit_x2.png", "PNG")) {
        std::fprintf(stderr, "m412_skingen: cannot write %s/keyboard_lit_x2.png\n",
                     qPrintable(pngDir));
        ok = false;
    }
    for (const WindowSkin& skin : skins) {
        for (int i = 0; i < 4; ++i) {
            const QImage canvas = compose(skinDir, skin, i, keyboard);
            if (canvas.isNull()) {
                std::fprintf(stderr, "m412_skingen: %s has unreadable pictures\n",
                             skin.iniName.c_str());
                ok = false;
                break;
            }
            const QString out = pngDir + "/" + QString::fromStdString(skin.imageStem) + "_" +
                                QString(stateKey(kStates[static_cast<size_t>(i)])).toLower() +
                                ".png";
            if (!canvas.save(out, "PNG")) {
                std::fprintf(stderr, "m412_skingen: cannot write %s\n", qPrintable(out));
                ok = false;
            }
        }
    }
    for (const WindowSkin& skin : skins) {
        if (skin.host.iniName.empty()) continue;
        const QString out = pngDir + "/" + QString::fromStdString(skin.imageStem) + "_in_place.png";
        const QImage placed = composeInPlace(skinDir, skins, skin).canvas;
        if (placed.isNull() || !placed.save(out, "PNG")) {
            std::fprintf(stderr, "m412_skingen: cannot write %s\n", qPrintable(out));
            ok = false;
        }
    }
    if (!writePartsSheet(skinDir, pngDir)) {
        std::fprintf(stderr, "m412_skingen: cannot write %s/parts.png\n", qPrintable(pngDir));
        ok = false;
    }
    return ok;
}

}  // namespace skingen
