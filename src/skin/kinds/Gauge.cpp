/*
 * Turns a gauge's value into a caption and a partly filled bar, painted as the Normal picture
 * first and the filled part over it.
 */
#include "skin/kinds/Gauge.h"

#include <cstdint>

#include "skin/Skin.h"

namespace skin {

int Gauge::fillPercent() const {
    const int64_t v = ClampInto(GaugeValue, GaugeMin, GaugeMax);
    const int64_t range = std::max<int64_t>(1, int64_t{GaugeMax} - GaugeMin);
    const int64_t num = (v - GaugeMin) * 100;
    // Rounds up: value 1 in 0..300 gives (100 + 299) / 300 = 1. A value below GaugeMin was clamped
    // to it and gives 0.
    const int64_t f = num <= 0 ? num / range : (num + range - 1) / range;
    return static_cast<int>(std::clamp<int64_t>(f, 0, 100));
}

void Gauge::storeValue(TSkinButton& b, int value) {
    GaugeValue = value;
    if (!GaugeShowPercent) {
        b.Caption.clear();
    } else if (value < 0) {
        b.Caption = QStringLiteral("?");
    } else {
        const int64_t range = std::max<int64_t>(1, int64_t{GaugeMax} - GaugeMin);
        // Rounds down, unlike fillPercent: value 1 in 0..300 reads 0% while one percent is filled.
        const int64_t percent = (int64_t{value} - GaugeMin) * 100 / range;
        b.Caption = QString::number(std::clamp<int64_t>(percent, 0, 100)) + QLatin1Char('%');
    }
}

bool Gauge::drawBackground(TSkin& skin, const TSkinButton& b) const {
    if (!b.Visible) return false;
    copyStateArea(skin, OrNull(skin.normalImage()), b.Rect);
    const int f = fillPercent();
    SkinRect fill = b.Main.rect();
    if (fill.height() > fill.width()) {
        // At 33 percent a height of 50 loses 67 * 50 / 100 = 33 pixels and keeps 17.
        const int cut = (100 - f) * fill.height() / 100;
        if (GaugeReversed)
            fill.bottom -= cut;
        else
            fill.top += cut;
    } else {
        const int cut = (100 - f) * fill.width() / 100;
        if (GaugeReversed)
            fill.left += cut;
        else
            fill.right -= cut;
    }
    copyStateArea(skin, OrNull(f > GaugeThreshold ? skin.overImage() : skin.downImage()), fill);
    return true;
}

}  // namespace skin
