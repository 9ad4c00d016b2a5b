#pragma once

#include <QListWidget>
#include <QPoint>
#include <functional>

class QImage;

namespace ui::macrowin {

// The selection tint: each channel moves a third of the way toward (166, 202, 240).
void TintSelected(QImage& image);

// An owner-drawn list over a skin: every row is drawn on the skin's face under the list (the
// list has no background of its own), then tinted when selected and given a focus frame when
// it is the current row.
class MacroListBox final : public QListWidget {
    Q_OBJECT
public:
    using DrawRow = std::function<void(QPainter& p, const QRect& rect, int row)>;

    explicit MacroListBox(QWidget* parent, const char* name);

    void setItemHeight(int height);
    [[nodiscard]] int itemHeight() const { return itemHeight_; }
    // The skin face and where the list lies on it; null face: a dark background.
    void setFace(const QImage* face, QPoint origin);
    void setDrawRow(DrawRow draw) { draw_ = std::move(draw); }
    // Draws the face under a rectangle of the list (viewport coordinates).
    void drawFace(QPainter& p, const QRect& rect) const;
    // Rows fully or partly in view.
    [[nodiscard]] int visibleRows() const;
    [[nodiscard]] int topRow() const;
    void setTopRow(int row);
    // How a row is drawn: tinted when selected, framed when it is the focused current row.
    struct RowState {
        bool selected = false;
        bool focused = false;
    };
    void paintRow(QPainter& p, const QRect& rect, int row, RowState state) const;

    // Mouse presses with their row (-1 outside the items), before the list acts on them.
    std::function<bool(int row, Qt::MouseButton button)> onPress;
    std::function<void(int row)> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int itemHeight_ = 16;
    const QImage* face_ = nullptr;
    QPoint origin_;
    DrawRow draw_;
};

}  // namespace ui::macrowin
