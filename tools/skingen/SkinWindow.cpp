/*
 * Turns one WindowSkin description into a window's files: a BMP for each state, a shape mask and a
 * tint mask where the skin asks for them, and the INI that names them. writeWindow drives this,
 * saving the pictures first and committing the INI last, so a failed picture leaves no new INI
 * pointing at it. The INI text and the saving code both take file names from pictureName, which
 * keeps the two in step. The render functions only read the skin and hand back new images.
 */
#include "skingen/SkinWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPainterPath>
#include <QSaveFile>
#include <cstdio>

namespace skingen {

// The text serves twice: as the INI key and, in lower case, as part of the picture's file name, so
// a change here alters both.
const char* stateKey(State s) {
    switch (s) {
        case State::Normal:
            return "Normal";
        case State::Over:
            return "Over";
        case State::Down:
            return "Down";
        case State::Disable:
            return "Disable";
        case State::Hide:
            return "Hide";
    }
    return "Normal";
}

namespace {

// Changes ASCII letters only and ignores the locale, so file names come out the same on every
// machine.
std::string lower(const char* s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

std::string pictureName(const WindowSkin& skin, const char* what) {
    return skin.imageStem + "_" + lower(what) + ".bmp";
}

QPainterPath outline(const WindowSkin& skin) {
    QPainterPath path;
    // A radius of 0 gives the plain rectangle.
    path.addRoundedRect(QRectF(0, 0, skin.size.width(), skin.size.height()), skin.cornerRadius,
                        skin.cornerRadius);
    return path;
}

// Cut-away corners are white in every picture too, so a white colour key gives the same shape
// as the mask.
void clearCorners(QImage& image, const QImage& mask) {
    // The mask must be at least as large as the image, since it is read at the same coordinates.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (mask.pixel(x, y) == qRgb(255, 255, 255)) image.setPixelColor(x, y, palette::kKey);
}

}  // namespace

QImage renderMask(const WindowSkin& skin) {
    QImage mask = newPicture(skin.size, palette::kKey);
    QPainter p(&mask);
    // Every pixel must be pure black or pure white: clearCorners looks for exact white, and a
    // blended grey edge would stay uncut.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(outline(skin), Qt::black);
    return mask;
}

QImage renderColourMask(const WindowSkin& skin) {
    QImage mask = newPicture(skin.size, palette::kKey);
    QPainter p(&mask);
    // The same choice of art over rect as in renderState, so the tint covers the place where the
    // look was drawn.
    for (const Element& e : skin.elements)
        drawTintMask(p, e.art.isValid() ? e.art : e.rect, e.look, e.hiddenAtRun);
    return mask;
}

QString windowFolder(const WindowSkin& skin) {
    return skin.folder.empty() ? QString() : QString::fromStdString(skin.folder) + "/";
}

QImage renderState(const WindowSkin& skin, State state) {
    QImage image = newPicture(skin.size, palette::kBack);
    {
        // The inner block ends the painter before clearCorners changes the image's pixels
        // directly.
        QPainter p(&image);
        if (skin.face) skin.face(p, skin.size);
        for (const Element& e : skin.elements) {
            if (state == State::Hide && !shownWhenHidden(e.look)) continue;
            const QRect& art = e.art.isValid() ? e.art : e.rect;
            drawElement(p, art, e.look, e.glyph, state, e.danger, e.legend);
        }
    }
    if (skin.cornerRadius > 0) clearCorners(image, renderMask(skin));
    return image;
}

std::string iniText(const WindowSkin& skin) {
    std::string text = "[SCREEN]\n";
    for (State s : kStates)
        text += std::string(stateKey(s)) + "=" + pictureName(skin, stateKey(s)) + "\n";
    if (skin.cornerRadius > 0) {
        // Shape only through the mask: a white colour key would also punch holes in white
        // captions.
        text += "Mask=" + pictureName(skin, "mask") + "\n";
    }
    if (skin.colourMask) text += "ColorMask=" + pictureName(skin, "colormask") + "\n";
    text += "\n[BUTTONPOS]\n";
    int n = 0;
    for (const Element& e : skin.elements) {
        char line[512];
        const QRect& r = e.rect;
        // Numbers start at 1 and follow the order of the elements, so moving one renumbers the
        // lines after it. The kind brings its own comma: a first element X of kind "BUTTON," at
        // 132,192 sized 96 x 30 gives Button01=X,BUTTON,132,192,96,30.
        std::snprintf(line, sizeof line, "Button%02d=%s,%s%d,%d,%d,%d", ++n, e.name.c_str(),
                      e.kind.c_str(), r.x(), r.y(), r.width(), r.height());
        text += line;
        // A default QRect is not valid, so an element without a caption area ends after four
        // numbers.
        if (e.captionRect.isValid()) {
            const QRect& c = e.captionRect;
            std::snprintf(line, sizeof line, ",%d,%d,%d,%d", c.x(), c.y(), c.width(), c.height());
            text += line;
        }
        text += "\n";
    }
    return text;
}

// The pointer leads into skin.elements and is good only until that vector changes or goes away.
// The first match wins; null means no such name.
const Element* findElement(const WindowSkin& skin, const std::string& name) {
    for (const Element& e : skin.elements)
        if (e.name == name) return &e;
    return nullptr;
}

bool writeBmp(const QImage& image, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "m412_skingen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeWindow(const WindowSkin& skin, const QString& dir) {
    const QString folder = dir + "/" + windowFolder(skin);
    for (State s : kStates)
        if (!writeBmp(renderState(skin, s),
                      folder + QString::fromStdString(pictureName(skin, stateKey(s)))))
            return false;
    // The same conditions as in iniText, so a mask is written exactly when the INI names it.
    if (skin.cornerRadius > 0 &&
        !writeBmp(renderMask(skin), folder + QString::fromStdString(pictureName(skin, "mask"))))
        return false;
    if (skin.colourMask &&
        !writeBmp(renderColourMask(skin),
                  folder + QString::fromStdString(pictureName(skin, "colormask"))))
        return false;
    const QString iniPath = folder + QString::fromStdString(skin.iniName);
    // QSaveFile replaces the target only in commit, so a failed write leaves an earlier INI whole.
    QSaveFile file(iniPath);
    const std::string text = iniText(skin);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        std::fprintf(stderr, "m412_skingen: cannot write %s\n", qPrintable(iniPath));
        return false;
    }
    return true;
}

Element makeElement(const char* name, const char* kind, QRect r, Look look, CaptionStyle caption) {
    Element e;
    e.name = name;
    e.kind = kind;
    e.rect = r;
    e.look = look;
    e.caption = caption;
    return e;
}

}  // namespace skingen
