// The tray icons: a small keyboard in the accent colour, and greyed with a red stroke when no
// keyboard is connected. Written as classic 32-bit ICO files (BMP payload with alpha), which
// every icon reader understands. The connected one is also the application icon of the
// desktop's icon theme.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "skingen/Painter.h"
#include "skingen/SkinWindow.h"

namespace skingen {

namespace {

QImage drawIcon(int size, bool plugged) {
    // Alpha is kept unmultiplied here because icoFile copies the raw pixels into the icon as they
    // are.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes below are laid out on a 32-unit square; at 16 pixels each length is halved.
    p.scale(size / 32.0, size / 32.0);
    const QColor body = plugged ? palette::kAccent : palette::kGlyphOff;
    const QColor keys = plugged ? palette::kGlyphHot : palette::kGlyph;
    p.setPen(QPen(palette::kShadow, 1.2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 8.5, 29, 16), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(keys);
    // The last key starts at 4 + 5 * 4.2 = 25 and ends at 28, inside the body's right edge at
    // 30.5.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col) p.drawRect(QRectF(4 + col * 4.2, 11 + row * 4, 3, 2.6));
    p.drawRect(QRectF(8, 19.5, 16, 2.6));
    // Drawn last so that the stroke lies over the keys.
    if (!plugged) {
        p.setPen(QPen(palette::kAccentLight, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 28), QPointF(27, 4));
    }
    return image;
}

// Low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}
void put32(QByteArray& out, uint32_t value) {
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}

// One icon file holding the pictures in `sizes` (each below 256 pixels).
QByteArray icoFile(const std::vector<QImage>& images) {
    // The directory and the pictures grow side by side, as each entry needs the size and offset of
    // data that follows the whole directory.
    QByteArray header, payload;
    put16(header, 0);
    put16(header, 1);  // icon
    put16(header, static_cast<int>(images.size()));
    // Six bytes of file header and 16 for each entry: with four pictures the first starts at byte
    // 70.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (const QImage& image : images) {
        // Pictures are taken as square; the width stands for the height too.
        const int n = image.width();
        QByteArray bmp;
        put32(bmp, 40);
        put32(bmp, static_cast<uint32_t>(n));
        put32(bmp, static_cast<uint32_t>(2 * n));  // colour rows and mask rows
        put16(bmp, 1);
        put16(bmp, 32);
        // These 24 bytes complete the 40-byte header; zero means uncompressed, with the remaining
        // fields left at their defaults.
        for (int i = 0; i < 6; ++i) put32(bmp, 0);
        // BMP rows run from the bottom up, in the colour part and in the mask alike.
        for (int y = n - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < n; ++x) put32(bmp, row[x]);  // BGRA in memory order
        }
        // Mask rows hold one bit a pixel and are padded to four bytes: 24 pixels take 4 bytes, 48
        // take 8.
        const int maskStride = ((n + 31) / 32) * 4;
        for (int y = n - 1; y >= 0; --y) {
            QByteArray mask(maskStride, '\0');
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1. A set bit marks a
            // fully transparent pixel.
            for (int x = 0; x < n; ++x)
                if (qAlpha(row[x]) == 0)
                    mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
            bmp.append(mask);
        }
        header.append(static_cast<char>(n));
        header.append(static_cast<char>(n));
        header.append('\0');  // no palette
        header.append('\0');
        put16(header, 1);
        put16(header, 32);
        put32(header, static_cast<uint32_t>(bmp.size()));
        put32(header, offset);
        // A 16-pixel picture takes 40 + 1024 + 64 = 1128 bytes, which puts the second one at 70 +
        // 1128 = 1198.
        offset += static_cast<uint32_t>(bmp.size());
        payload.append(bmp);
    }
    return header + payload;
}

bool writeIcon(const QString& path, bool plugged) {
    std::vector<QImage> images;
    for (int size : {16, 24, 32, 48}) images.push_back(drawIcon(size, plugged));
    QFile file(path);
    const QByteArray bytes = icoFile(images);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The folder must already exist, as it is not created here; the second icon is not tried when the
// first fails.
bool writeTrayIcons(const QString& dir) {
    return writeIcon(dir + "/Icon.ico", true) && writeIcon(dir + "/IconUnplug.ico", false);
}

bool writeHicolorIcons(const QString& dir) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // One arg call fills both %2 places, so size 48 gives 48x48/apps below dir.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(folder) ||
            !drawIcon(size, true).save(folder + "/vextrion-m412.png", "PNG")) {
            std::fprintf(stderr, "m412_skingen: cannot write %s/vextrion-m412.png\n",
                         qPrintable(folder));
            return false;
        }
    }
    return true;
}

}  // namespace skingen
