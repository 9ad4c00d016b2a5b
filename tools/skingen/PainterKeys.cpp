// Key caps and lamps of the keyboard picture, and their share of the ColorMask. The program
// blends each key's live colour into the near-black mask pixels only, so the cap shape drawn
// here and the one masked must be the same.
#include <QPainterPath>

#include "skingen/Painter.h"

namespace skingen {

using namespace palette;

namespace {

const QColor kCapSkirt{0x22, 0x23, 0x29};
const QColor kCapTop{0x3a, 0x3b, 0x43};
const QColor kCapShine{0x4c, 0x4d, 0x56};
const QColor kCapShadow{0x12, 0x12, 0x15};
const QColor kOutlineHot{0x80, 0x81, 0x8a};
const QColor kOutlineChosen{0xf2, 0xf2, 0xf4};
const QColor kLens{0x5c, 0x5d, 0x64};
// Light enough to read on any tint: the mask tints legends with their cap.
const QColor kLegend{0xc4, 0xc5, 0xcc};

// The cap fills the key's cell but for a 2-px border, where the selection outline goes: the
// outline stays out of the mask, so it keeps its colour under any tint.
QRect capRect(const QRect& cell) {
    return cell.adjusted(2, 2, -2, -2);
}

QPainterPath capPath(const QRect& cap) {
    QPainterPath path;
    path.addRoundedRect(QRectF(cap), 3, 3);
    return path;
}

void drawCap(QPainter& p, const QRect& cell, State state) {
    const QRect cap = capRect(cell);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(capPath(cap), kCapSkirt);
    // The top face, higher at the back as on a real cap.
    const QRect top = cap.adjusted(2, 1, -2, -3);
    p.fillPath(capPath(top), kCapTop);
    p.fillRect(QRect(top.left() + 2, top.top(), top.width() - 4, 1), kCapShine);
    p.fillRect(QRect(cap.left() + 2, cap.bottom(), cap.width() - 4, 1), kCapShadow);
    if (state == State::Over) {
        p.setPen(kOutlineHot);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(1, 1, -2, -2));
    } else if (state == State::Down) {
        p.setPen(kOutlineChosen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}

QRect lensRect(const QRect& r) {
    return r.adjusted(1, 1, -1, -1);
}

void drawLamp(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kCapShadow);
    p.fillRect(lensRect(r), kLens);
}

}  // namespace

void drawKeyPart(QPainter& p, const QRect& r, Look look, State state) {
    p.save();
    if (look == Look::KeyCap)
        drawCap(p, r, state);
    else if (look == Look::Lamp)
        drawLamp(p, r);
    p.restore();
}

void drawKeyLegend(QPainter& p, const QRect& r, std::string_view legend) {
    drawLegend(p, capRect(r).adjusted(2, 1, -2, -3), legend, kLegend);
}

void drawTintMask(QPainter& p, const QRect& r, Look look, bool hiddenAtRun) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (look == Look::KeyCap && !hiddenAtRun)
        p.fillPath(capPath(capRect(r)), Qt::black);
    else if (look == Look::Lamp)
        p.fillRect(lensRect(r), Qt::black);
    p.restore();
}

}  // namespace skingen
