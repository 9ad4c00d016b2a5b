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
    const QString text = badge ? QString("3") : QString::fromStdString(e.name);
    if (badge) drawBadge(p, box);
    p.save();
    p.setClipRect(box);
    if (e.caption.wrap)
        p.drawText(box, flags | Qt::TextWordWrap, text);
    else
        p.drawText(box, flags, p.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
    p.restore();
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
                            "M412/Device_Image.bmp"};
    constexpr int kScale = 3;
    QImage sheet(QSize(640, 700), QImage::Format_RGB32);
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
    const State shown[] = {State::Normal, State::Over, State::Down, State::Disable};
    for (const WindowSkin& skin : skins) {
        const QImage hide(statePicture(skinDir, skin, State::Hide));
        const QImage disable(statePicture(skinDir, skin, State::Disable));
        for (int i = 0; i < 4; ++i) {
            QImage canvas = QImage(statePicture(skinDir, skin, State::Normal))
                                .convertToFormat(QImage::Format_RGB32);
            const QImage state(statePicture(skinDir, skin, shown[i]));
            if (canvas.isNull() || state.isNull() || hide.isNull() || disable.isNull()) {
                std::fprintf(stderr, "m412_skingen: %s has unreadable pictures\n",
                             skin.iniName.c_str());
                ok = false;
                break;
            }
            QPainter p(&canvas);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            for (const Element& e : skin.elements) {
                // Static captions and pictures are disabled elements: they always show the
                // Disable look; areas the program hides show the Hide look.
                const bool isStatic = staticLook(e.look);
                const QImage& from = e.hiddenAtRun ? hide : isStatic ? disable : state;
                p.drawImage(e.rect.topLeft(), from.copy(e.rect));
                if (!e.picture.empty())
                    p.drawImage(e.rect.topLeft(),
                                QImage(skinDir + "/" + QString::fromStdString(e.picture)));
                drawSampleCaption(p, e, isStatic ? 3 : i);
            }
            p.end();
            const QString out = pngDir + "/" + QString::fromStdString(skin.imageStem) + "_" +
                                QString(stateKey(shown[i])).toLower() + ".png";
            if (!canvas.save(out, "PNG")) {
                std::fprintf(stderr, "m412_skingen: cannot write %s\n", qPrintable(out));
                ok = false;
            }
        }
    }
    if (!writePartsSheet(skinDir, pngDir)) {
        std::fprintf(stderr, "m412_skingen: cannot write %s/parts.png\n", qPrintable(pngDir));
        ok = false;
    }
    return ok;
}

}  // namespace skingen
