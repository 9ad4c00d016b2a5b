/*
 * Mixes and blurs 32-bit pictures in plain software loops. The mix writes into its first image,
 * while the blur builds a new one and only reads its input. Both check the format before they
 * touch a scan line, because they read each line as an array of QRgb.
 */
#include "skin/MenuPixels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace skin {

namespace {

constexpr int kMaxBlurRadius = 25;

// Fixed-point mix in 256ths. With a = 200, b = 100 and strength 192 it gives (38400 + 6400) >> 8 =
// 175. The caller handles strengths outside 1 to 255 beforehand, so the result stays within 0 to
// 255.
int Mix(int a, int b, int strength) {
    return (strength * a + (256 - strength) * b) >> 8;
}

}  // namespace

void BlendImage(QImage& a, const QImage& b, int strength) {
    if (a.size() != b.size() || a.format() != b.format() || a.format() != QImage::Format_RGB32)
        return;
    if (strength >= 256) return;
    if (strength <= 0) {
        a = b.copy();
        return;
    }
    for (int y = 0; y < a.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(a.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            out[x] = qRgb(Mix(qRed(out[x]), qRed(in[x]), strength),
                          Mix(qGreen(out[x]), qGreen(in[x]), strength),
                          Mix(qBlue(out[x]), qBlue(in[x]), strength));
    }
}

QImage BoxBlur(const QImage& image, int radius, int centreWeight) {
    if (image.isNull() || image.format() != QImage::Format_RGB32) return image;
    // At the largest radius a full window sums to at most 51 * 51 * 255 = 663255, well inside 32
    // bits.
    const int r = std::clamp(radius, 0, kMaxBlurRadius);
    const int w = std::max(centreWeight, 0);
    const int width = image.width();
    const int height = image.height();
    // Row sums of every pixel's window, per channel, then the column sums of those.
    std::vector<std::array<uint32_t, 3>> rows(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            std::array<uint32_t, 3> sum{};
            for (int i = std::max(0, x - r); i <= std::min(width - 1, x + r); ++i) {
                sum[0] += static_cast<uint32_t>(qRed(line[i]));
                sum[1] += static_cast<uint32_t>(qGreen(line[i]));
                sum[2] += static_cast<uint32_t>(qBlue(line[i]));
            }
            rows[static_cast<size_t>(y) * width + x] = sum;
        }
    }
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const int top = std::max(0, y - r);
        const int bottom = std::min(height - 1, y + r);
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            std::array<uint32_t, 3> sum{};
            for (int j = top; j <= bottom; ++j)
                for (int c = 0; c < 3; ++c) sum[c] += rows[static_cast<size_t>(j) * width + x][c];
            const int columns = std::min(width - 1, x + r) - std::max(0, x - r) + 1;
            // The divisor counts only pixels inside the picture, so edges do not darken. A corner
            // with r = 1 and w = 4 has 2 * 2 + 4 = 8. The window includes the pixel itself, so the
            // divisor is at least 1 even with r and w at 0.
            const auto count = static_cast<uint32_t>(columns * (bottom - top + 1) + w);
            const auto self = static_cast<uint32_t>(w);
            target[x] = qRgb(static_cast<int>((sum[0] + self * qRed(line[x])) / count),
                             static_cast<int>((sum[1] + self * qGreen(line[x])) / count),
                             static_cast<int>((sum[2] + self * qBlue(line[x])) / count));
        }
    }
    return out;
}

}  // namespace skin
