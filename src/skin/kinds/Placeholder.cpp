/*
 * Copies part of a picture file into the skin's surface over one element's hit area, then
 * refreshes the skin. The source rectangle is settled first, source and destination are then cut
 * to fit each other, and the pixels are copied one to one, without scaling or blending. When no
 * picture can be loaded, the area is restored from the Normal picture instead.
 */
#include "skin/kinds/Placeholder.h"

#include "skin/Skin.h"
#include "skin/SkinImage.h"

namespace skin {

void Placeholder::load(TSkin& skin, const TSkinButton& b, const std::string& path) {
    if (path == PlaceholderFile) return;
    // Stored before loading, so a path that failed is not tried again until a different one has
    // been given.
    PlaceholderFile = path;
    const SkinRect hit = b.Main.rect();
    const QImage image = LoadSkinImage(path);
    if (image.isNull()) {
        copyStateArea(skin, &skin.normalImage(), hit);
        skin.Refresh(true);
        return;
    }
    SkinRect src = PlaceholderSource;
    if (src.isEmpty() || src.left >= hit.width() || src.top >= hit.height())
        src = {0, 0, hit.width(), hit.height()};
    SkinRect dst = hit;
    dst.right = std::min(dst.right, dst.left + image.width());
    dst.bottom = std::min(dst.bottom, dst.top + image.height());
    if (src.width() < dst.width()) {
        dst.right = dst.left + src.width();
    } else if (src.right > image.width()) {
        // Slides the part back inside the picture at full width: 80 to 120 of a picture 100 wide
        // becomes 60 to 100.
        src.left = std::max(0, image.width() - src.width());
        src.right = image.width();
    }
    if (src.height() < dst.height()) {
        dst.bottom = dst.top + src.height();
    } else if (src.bottom > image.height()) {
        src.top = std::max(0, image.height() - src.height());
        src.bottom = image.height();
    }
    QImage& surface = surfaceOf(skin);
    for (int y = 0; y < dst.height(); ++y) {
        const int sy = src.top + y;
        const int dy = dst.top + y;
        if (sy < 0 || sy >= image.height() || dy < 0 || dy >= surface.height()) continue;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(surface.scanLine(dy));
        for (int x = 0; x < dst.width(); ++x) {
            const int sx = src.left + x;
            const int dx = dst.left + x;
            if (sx < 0 || sx >= image.width() || dx < 0 || dx >= surface.width()) continue;
            out[dx] = in[sx];
        }
    }
    markDrawn(skin);
    skin.Refresh(true);
}

}  // namespace skin
