#include "skin/kinds/Tint.h"

#include "skin/Skin.h"

namespace skin {

void Tint::drawOverlay(TSkin& skin, const TSkinButton& b) const {
    tintArea(skin, b.Main.rect());
}

void Tint::drawLinkedArea(TSkin& skin, const TSkinButton&, const SkinRect& area) const {
    tintArea(skin, area);
}

namespace {

// The runs of near-black pixels of `source` inside `area`.
template <class Out>
void FindDarkRuns(const QImage& source, const SkinRect& area, int limit, Out&& out) {
    const SkinRect r = ClipTo(area, source);
    for (int y = r.top; y < r.bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const auto dark = [limit, row](int at) {
            return qRed(row[at]) <= limit && qGreen(row[at]) <= limit && qBlue(row[at]) <= limit;
        };
        int x = r.left;
        while (x < r.right) {
            while (x < r.right && !dark(x)) ++x;
            const int x0 = x;
            while (x < r.right && dark(x)) ++x;
            if (x > x0) out(y, x0, x);
        }
    }
}

}  // namespace

const std::vector<Tint::Span>* Tint::maskSpans(const TSkin& skin, const SkinRect& area) const {
    // A full-size ColorMask picture names the pixels that take the colour (its near-black
    // ones); they are found once per area and picture.
    const QImage& colorMask = skin.colorMaskImage();
    if (colorMask.isNull() || colorMask.width() < skin.normalImage().width() ||
        colorMask.height() < skin.normalImage().height())
        return nullptr;
    const qint64 key = colorMask.cacheKey();
    for (const Spans& known : spans_)
        if (known.area == area && known.maskKey == key) return &known.runs;
    if (spans_.size() >= 2) spans_.erase(spans_.begin());
    Spans& made = spans_.emplace_back(Spans{.area = area, .maskKey = key, .runs = {}});
    FindDarkRuns(colorMask, area, 10, [&made](int y, int x0, int x1) {
        made.runs.push_back({y, x0, x1});
    });
    return &made.runs;
}

void Tint::tintArea(TSkin& skin, const SkinRect& area) const {
    QImage& surface = surfaceOf(skin);
    if (ClipTo(area, surface).isEmpty()) return;
    const uint32_t a = TintAlpha >= 0 && TintAlpha <= 255 ? static_cast<uint32_t>(TintAlpha) : 100u;
    // Red and blue blend side by side in one word, green in another: a channel's sum stays
    // below 2^16, so the fields never spill into each other and the result is exact.
    const QRgb fill = ToRgb(FillColor);
    const uint32_t fillRb = (fill & 0xFF00FFu) * a;
    const uint32_t fillG = (fill & 0x00FF00u) * a;
    const uint32_t keep = 255 - a;
    // The surface is detached once here, not once per row.
    uchar* bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    const auto blendRun = [&](int y, int x0, int x1) {
        if (y >= surface.height()) return;
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        const int end = std::min(x1, surface.width());
        for (int x = x0; x < end; ++x) {
            const QRgb p = row[x];
            const uint32_t rb = ((fillRb + (p & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
            const uint32_t g = ((fillG + (p & 0x00FF00u) * keep) >> 8) & 0x00FF00u;
            row[x] = 0xFF000000u | rb | g;
        }
    };
    if (const std::vector<Span>* runs = maskSpans(skin, area)) {
        for (const Span& span : *runs) blendRun(span.y, span.x0, span.x1);
        return;
    }
    // Without a mask the element's own dark pixels, as drawn now, take the colour.
    std::vector<Span> runs;
    FindDarkRuns(surface, area, 50, [&runs](int y, int x0, int x1) {
        runs.push_back({y, x0, x1});
    });
    for (const Span& span : runs) blendRun(span.y, span.x0, span.x1);
}

}  // namespace skin
