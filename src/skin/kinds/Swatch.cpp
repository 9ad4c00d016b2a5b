/*
 * Paints over an element's caption rectangle, directly in the surface and clipped to it. Rainbow
 * takes precedence over TintWhite, and a plain fill comes last and is skipped for kNoColor. The
 * hue band is computed once for one row, then copied down.
 */
#include "skin/kinds/Swatch.h"

#include <vector>

#include "skin/Skin.h"

namespace skin {

void Swatch::drawOverlay(TSkin& skin, const TSkinButton& b) const {
    if (!b.Visible) return;
    QImage& surface = surfaceOf(skin);
    const SkinRect r = ClipTo(b.CaptionRect, surface);
    if (r.isEmpty()) return;
    if (Rainbow) {
        // Hue band red → blue → green → red across the full width, copied to every row.
        const int w = b.CaptionRect.width();
        // Three stretches of 255 steps make up the band. At width 256 the step is 3, so pixel 85
        // is pure blue and pixel 86 starts the second stretch with green 3 and blue 252.
        const float step = 768.0f / static_cast<float>(w);
        float v = 0.0f;
        int segment = 0;
        // Built for the unclipped width, so a swatch partly outside the surface shows the matching
        // part of the band rather than a squeezed one.
        std::vector<QRgb> band(static_cast<size_t>(w));
        for (int i = 0; i < w; ++i) {
            const int e = static_cast<int>(v);
            if (segment == 1)
                band[static_cast<size_t>(i)] = qRgb(0, e, 255 - e);
            else if (segment == 2)
                band[static_cast<size_t>(i)] = qRgb(e, 255 - e, 0);
            else
                band[static_cast<size_t>(i)] = qRgb(255 - e, 0, e);
            v += step;
            while (v > 255.0f) {
                v -= 255.0f;
                ++segment;
            }
        }
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
            for (int x = r.left; x < r.right; ++x)
                row[x] = band[static_cast<size_t>(x - b.CaptionRect.left)];
        }
    } else if (TintWhite) {
        const QRgb fill = ToRgb(FillColor);
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
            // All three channels must reach 230, so light shades of other colours keep their
            // pixels.
            for (int x = r.left; x < r.right; ++x)
                if (qRed(row[x]) >= 230 && qGreen(row[x]) >= 230 && qBlue(row[x]) >= 230)
                    row[x] = fill;
        }
    } else if (FillColor != kNoColor) {
        const QRgb fill = ToRgb(FillColor);
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
            std::fill(row + r.left, row + r.right, fill);
        }
    }
}

}  // namespace skin
