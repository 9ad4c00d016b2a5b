#pragma once

#include "skin/kinds/ElementKind.h"

namespace skin {

// A level gauge: the element from the Normal picture, the filled part from the Over picture
// above GaugeThreshold percent, else from the Down picture; the percentage as an outlined
// caption. Clicks on it never fire.
class Gauge : public ElementKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkGauge;
    }
    [[nodiscard]] TSkinButtonKind Kind() const override { return TSkinButtonKind::bkGauge; }
    bool drawBackground(TSkin& skin, const TSkinButton& b) const override;
    [[nodiscard]] CaptionPlacement captionPlacement() const override {
        return CaptionPlacement::Outlined;
    }
    bool takeClick(TSkin&, TSkinButton&, QPoint, bool, bool) override { return false; }

    // Stores the value (negative: unknown) and sets the caption: empty without
    // GaugeShowPercent, "?" for an unknown value, else the percentage rounded down. Nothing is
    // redrawn.
    void storeValue(TSkinButton& b, int value);
    // The filled percentage, rounded up so any progress shows.
    [[nodiscard]] int fillPercent() const;

    int GaugeMin = 0;
    int GaugeMax = 100;
    int GaugeThreshold = 0;
    int GaugeValue = -1;
    bool GaugeShowPercent = false;
    bool GaugeReversed = false;  // fills from the other end
};

}  // namespace skin
