#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

namespace skin {

class ColorPanel;
class ColorTrackBar;
class TCenterEdit;

// The parts of one colour picker laid over a skin: the colour field, its bar and the red, green
// and blue number edits.
struct ColorPickerControls {
    ColorPanel* panel = nullptr;
    ColorTrackBar* bar = nullptr;
    std::array<TCenterEdit*, 3> edits{};
};

// What the colour field and its bar share: one colour in HSV, the partner that shows the same
// colour on its own axes, and the user's picks with the mouse. colorChanged is emitted for the
// user's picks only; setColor is silent (and moves the partner too).
class ColorAxes : public QWidget {
    Q_OBJECT
public:
    explicit ColorAxes(QWidget* parent);

    [[nodiscard]] QColor color() const { return QColor::fromHsv(hue_, sat_, val_); }
    void setColor(const QColor& color);

signals:
    void colorChanged(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The colour at a point of the widget.
    virtual void pick(QPoint p) = 0;
    [[nodiscard]] virtual ColorAxes* partner() const = 0;
    // A user pick: takes the colour, moves the partner and tells the listeners.
    void picked(int hue, int sat, int val);
    void sync(int hue, int sat, int val);  // from the partner, silent

    friend class ColorPanel;
    friend class ColorTrackBar;

    int hue_ = 0;
    int sat_ = 255;
    int val_ = 255;
};

// A colour field in HSV: hue across, value down (both running from high to low, so bright
// reds sit top left), with the saturation on a linked ColorTrackBar. A white cross marks the
// selected colour.
class ColorPanel : public ColorAxes {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);
    // The bar then shows and edits this panel's saturation; null unlinks.
    void setTrackBar(ColorTrackBar* bar);
    [[nodiscard]] ColorTrackBar* trackBar() const { return bar_; }
    void setCrossColor(const QColor& color);
    [[nodiscard]] QColor crossColor() const { return cross_; }
    // Where the cross stands, in widget coordinates.
    [[nodiscard]] QPoint crossPos() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void pick(QPoint p) override;
    [[nodiscard]] ColorAxes* partner() const override;

private:
    friend class ColorTrackBar;
    [[nodiscard]] QRect fieldRect() const;

    QColor cross_ = Qt::white;
    QPointer<ColorTrackBar> bar_;
    QImage field_;  // cached for the saturation it was drawn with
    int fieldSat_ = -1;
};

// The bar for the panel's remaining axis (saturation), with an arrow of `arrowWidth` pixels on
// the far side marking the value. Vertical bars run from full saturation at the top, horizontal
// ones from none at the left.
class ColorTrackBar : public ColorAxes {
    Q_OBJECT
public:
    explicit ColorTrackBar(QWidget* parent = nullptr);

    void setOrientation(Qt::Orientation orientation);
    [[nodiscard]] Qt::Orientation orientation() const { return orientation_; }
    void setArrowColor(const QColor& color);
    [[nodiscard]] QColor arrowColor() const { return arrow_; }
    void setArrowWidth(int width);
    [[nodiscard]] int arrowWidth() const { return arrowWidth_; }
    [[nodiscard]] ColorPanel* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void pick(QPoint p) override;
    [[nodiscard]] ColorAxes* partner() const override;

private:
    friend class ColorPanel;
    [[nodiscard]] QRect stripRect() const;

    Qt::Orientation orientation_ = Qt::Vertical;
    QColor arrow_ = Qt::white;
    int arrowWidth_ = 5;
    QPointer<ColorPanel> panel_;
    QImage strip_;
    QColor stripColor_;  // hue and value the strip was drawn with
};

}  // namespace skin
