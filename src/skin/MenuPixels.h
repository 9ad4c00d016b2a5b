#pragma once

// The two pixel operations of the skinned menus' translucency, as plain functions on
// Format_RGB32 images.

#include <QImage>

namespace skin {

// Mixes `b` into `a` channel by channel: (strength * a + (256 - strength) * b) >> 8.
// strength >= 256 keeps `a`, <= 0 copies `b`. Images of different size or format leave `a`
// as it is. Any thread, one image per caller.
void BlendImage(QImage& a, const QImage& b, int strength);

// Each pixel the average of the (2 * radius + 1)-square around it (clipped to the picture),
// with the pixel itself counted `centreWeight` more times. radius is clamped to 0..25, a
// negative weight counts as 0. A null or non-RGB32 image comes back as it is. Any thread.
[[nodiscard]] QImage BoxBlur(const QImage& image, int radius, int centreWeight);

}  // namespace skin
