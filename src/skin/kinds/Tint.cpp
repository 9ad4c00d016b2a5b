#include "skin/kinds/Tint.h"

#include "skin/Skin.h"

namespace skin {

void Tint::drawOverlay(TSkin& skin, const TSkinButton& b) const {
    tintArea(skin, b.Main.rect());
}

void Tint::drawLinkedArea(TSkin& skin, const TSkinButton&, const SkinRect& area) const {
    tintArea(skin, area);
}

void Tint::tintArea(TSkin& skin, const SkinRect& area) const {
    QImage& surface = skin.Surface;
    const SkinRect r = ClipTo(area, surface);
    if (r.isEmpty()) return;
    const uint32_t a = TintAlpha >= 0 && TintAlpha <= 255 ? static_cast<uint32_t>(TintAlpha) : 100u;
    // Which pixels take the colour: the near-black ones of a full-size ColorMask picture, else
    // the dark ones of the element itself.
    const QImage& colorMask = skin.ColorMaskImage;
    const bool useMask = !colorMask.isNull() && colorMask.width() >= skin.NormalImage.width() &&
                         colorMask.height() >= skin.NormalImage.height();
    const int limit = useMask ? 10 : 50;
    const QRgb fill = ToRgb(FillColor);
    auto blend = [a](int colour, int old) {
        return static_cast<int>(
            (a * static_cast<uint32_t>(colour) + (255 - a) * static_cast<uint32_t>(old)) >> 8);
    };
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        const auto* mask =
            useMask ? reinterpret_cast<const QRgb*>(colorMask.constScanLine(y)) : row;
        for (int x = r.left; x < r.right; ++x) {
            const QRgb t = mask[x];
            if (qRed(t) > limit || qGreen(t) > limit || qBlue(t) > limit) continue;
            const QRgb p = row[x];
            row[x] = qRgb(blend(qRed(fill), qRed(p)), blend(qGreen(fill), qGreen(p)),
                          blend(qBlue(fill), qBlue(p)));
        }
    }
}

}  // namespace skin
