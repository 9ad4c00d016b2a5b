/*
 * Two widgets that edit one colour between them: the panel picks hue and value, the track bar
 * saturation. Each holds its own copy of all three numbers, and once setTrackBar has linked them a
 * change in one is copied to the other through sync. A mouse press or drag goes through pick to
 * picked, which emits colorChanged.
 */
#include "skin/ColorPicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace skin {

namespace {

constexpr int kMargin = 2;  // lets the cross show whole at the field's edges
constexpr int kCrossArm = 5;
constexpr int kMaxHue = 359;
constexpr int kMaxLevel = 255;

// Position t of 0..span-1 scaled to 0..max (and back), rounded.
int Scale(int t, int span, int max) {
    // At least 1, so a span of one pixel does not divide by zero.
    const int last = std::max(1, span - 1);
    // A drag beyond the widget sticks to the nearest end. Position 50 of a span of 101 scales to
    // 128 of 255, and Unscale takes 128 back to 50.
    t = std::clamp(t, 0, last);
    return (t * max + last / 2) / last;
}
int Unscale(int value, int span, int max) {
    const int last = std::max(1, span - 1);
    return (value * last + max / 2) / max;
}

// Hue, saturation and value of a colour; greys keep the hue they had.
void ToHsv(const QColor& color, int& hue, int& sat, int& val) {
    // Qt reports hue -1 for greys. Keeping the old hue stops the cross from jumping when the
    // saturation reaches 0.
    int h = -1;
    color.toHsv().getHsv(&h, &sat, &val);
    if (h >= 0) hue = h;
}

}  // namespace

// ---------------------------------------------------------------- shared

ColorAxes::ColorAxes(QWidget* parent) : QWidget(parent) {
    // Qt then skips clearing the background, so both paint events must fill their whole rectangle
    // themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Base, Qt::black);
    setPalette(p);
}

// Emits no signal, so code that sets the colour from a colorChanged handler does not trigger
// itself again.
void ColorAxes::setColor(const QColor& color) {
    ToHsv(color, hue_, sat_, val_);
    if (ColorAxes* other = partner()) other->sync(hue_, sat_, val_);
    update();
}

// Does not pass the values on to the partner; otherwise two linked widgets would call each other
// without end.
void ColorAxes::sync(int hue, int sat, int val) {
    hue_ = hue;
    sat_ = sat;
    val_ = val;
    update();
}

void ColorAxes::picked(int hue, int sat, int val) {
    // Dragging within the same value causes neither a repaint nor a signal.
    if (hue == hue_ && sat == sat_ && val == val_) return;
    sync(hue, sat, val);
    // The partner is brought up to date before the signal, so a handler finds both widgets equal.
    if (ColorAxes* other = partner()) other->sync(hue_, sat_, val_);
    emit colorChanged(color());
}

void ColorAxes::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pick(event->position().toPoint());
}

void ColorAxes::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no single button, so the held buttons are tested.
    if (event->buttons() & Qt::LeftButton) pick(event->position().toPoint());
}

// ---------------------------------------------------------------- panel

ColorPanel::ColorPanel(QWidget* parent) : ColorAxes(parent) {}

ColorAxes* ColorPanel::partner() const {
    return bar_;
}

void ColorPanel::setTrackBar(ColorTrackBar* bar) {
    // Keeps the link one to one: the old bar lets go of this panel, and a bar taken from another
    // panel is removed from that one. The bar then adopts this panel's colour.
    if (bar_ && bar_ != bar) bar_->panel_ = nullptr;
    bar_ = bar;
    if (bar_ == nullptr) return;
    if (bar_->panel_ && bar_->panel_ != this) bar_->panel_->bar_ = nullptr;
    bar_->panel_ = this;
    bar_->setArrowColor(cross_);
    bar_->sync(hue_, sat_, val_);
}

void ColorPanel::setCrossColor(const QColor& color) {
    cross_ = color;
    update();
}

QRect ColorPanel::fieldRect() const {
    return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

// The inverse of pick: hue runs from 359 at the left to 0 at the right, and value from 255 at the
// top to 0 at the bottom.
QPoint ColorPanel::crossPos() const {
    const QRect f = fieldRect();
    return {f.left() + Unscale(kMaxHue - hue_, f.width(), kMaxHue),
            f.top() + Unscale(kMaxLevel - val_, f.height(), kMaxLevel)};
}

void ColorPanel::pick(QPoint p) {
    const QRect f = fieldRect();
    if (f.isEmpty()) return;
    picked(kMaxHue - Scale(p.x() - f.left(), f.width(), kMaxHue), sat_,
           kMaxLevel - Scale(p.y() - f.top(), f.height(), kMaxLevel));
}

void ColorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect f = fieldRect();
    if (f.isEmpty()) return;
    // Hue and value are the axes of the picture, so it is rebuilt when the size or saturation
    // changes and reused while the cross moves.
    if (field_.size() != f.size() || fieldSat_ != sat_) {
        field_ = QImage(f.size(), QImage::Format_RGB32);
        for (int y = 0; y < f.height(); ++y) {
            const int val = kMaxLevel - Scale(y, f.height(), kMaxLevel);
            auto* line = reinterpret_cast<QRgb*>(field_.scanLine(y));
            for (int x = 0; x < f.width(); ++x)
                line[x] = QColor::fromHsv(kMaxHue - Scale(x, f.width(), kMaxHue), sat_, val).rgb();
        }
        fieldSat_ = sat_;
    }
    painter.drawImage(f.topLeft(), field_);

    // A cross with an open centre, so the picked colour itself stays visible.
    const QPoint c = crossPos();
    painter.setPen(cross_);
    painter.drawLine(c.x() - kCrossArm, c.y(), c.x() - 2, c.y());
    painter.drawLine(c.x() + 2, c.y(), c.x() + kCrossArm, c.y());
    painter.drawLine(c.x(), c.y() - kCrossArm, c.x(), c.y() - 2);
    painter.drawLine(c.x(), c.y() + 2, c.x(), c.y() + kCrossArm);
}

// ---------------------------------------------------------------- track bar

ColorTrackBar::ColorTrackBar(QWidget* parent) : ColorAxes(parent) {}

ColorAxes* ColorTrackBar::partner() const {
    return panel_;
}

void ColorTrackBar::setOrientation(Qt::Orientation orientation) {
    if (orientation_ == orientation) return;
    orientation_ = orientation;
    // The cache is checked by size and colour alone, and a strip could have the same size in both
    // orientations, so it is dropped here.
    strip_ = QImage();
    update();
}

void ColorTrackBar::setArrowColor(const QColor& color) {
    arrow_ = color;
    update();
}

void ColorTrackBar::setArrowWidth(int width) {
    arrowWidth_ = std::max(1, width);
    update();
}

// The arrow lies on the left of a vertical bar and above a horizontal one, one pixel apart.
QRect ColorTrackBar::stripRect() const {
    return orientation_ == Qt::Vertical ? rect().adjusted(arrowWidth_ + 1, 0, 0, 0)
                                        : rect().adjusted(0, arrowWidth_ + 1, 0, 0);
}

void ColorTrackBar::pick(QPoint p) {
    const QRect s = stripRect();
    if (s.isEmpty()) return;
    // Full saturation is at the top of a vertical bar and at the right end of a horizontal one.
    const int sat = orientation_ == Qt::Vertical
                        ? kMaxLevel - Scale(p.y() - s.top(), s.height(), kMaxLevel)
                        : Scale(p.x() - s.left(), s.width(), kMaxLevel);
    picked(hue_, sat, val_);
}

void ColorTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect s = stripRect();
    if (s.isEmpty()) return;
    const bool vertical = orientation_ == Qt::Vertical;
    // The fully saturated end stands for the strip's hue and value.
    const QColor key = QColor::fromHsv(hue_, kMaxLevel, val_);
    // Saturation is not part of the key, so dragging the arrow reuses the strip.
    if (strip_.size() != s.size() || stripColor_ != key) {
        strip_ = QImage(s.size(), QImage::Format_RGB32);
        const int steps = vertical ? s.height() : s.width();
        for (int i = 0; i < steps; ++i) {
            const int sat =
                vertical ? kMaxLevel - Scale(i, steps, kMaxLevel) : Scale(i, steps, kMaxLevel);
            const QRgb rgb = QColor::fromHsv(hue_, sat, val_).rgb();
            if (vertical) {
                // A vertical step is a whole row of one colour; a horizontal one is a column,
                // written pixel by pixel across the rows.
                std::fill_n(reinterpret_cast<QRgb*>(strip_.scanLine(i)), s.width(), rgb);
            } else {
                for (int y = 0; y < s.height(); ++y)
                    reinterpret_cast<QRgb*>(strip_.scanLine(y))[i] = rgb;
            }
        }
        stripColor_ = key;
    }
    painter.drawImage(s.topLeft(), strip_);

    // An arrow pointing at the value from the free side.
    const int a = arrowWidth_;
    QPolygon arrow;
    if (vertical) {
        const int y = s.top() + Unscale(kMaxLevel - sat_, s.height(), kMaxLevel);
        // The tip ends at a and the strip begins at a + 1, so the arrow never covers the colours.
        arrow << QPoint(0, y - a) << QPoint(a, y) << QPoint(0, y + a);
    } else {
        const int x = s.left() + Unscale(sat_, s.width(), kMaxLevel);
        arrow << QPoint(x - a, 0) << QPoint(x, a) << QPoint(x + a, 0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow_);
    painter.drawPolygon(arrow);
}

}  // namespace skin
