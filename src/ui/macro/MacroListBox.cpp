/*
 * Draws a list whose background is a piece of a skin picture, and offers mouse presses to its
 * owner. paintEvent first lays the face under the whole viewport, then the base class asks
 * RowDelegate for each row, which hands the work back to paintRow. There the face, the owner's
 * drawing and the tint are combined in an off-screen image before it reaches the screen. The face
 * is a borrowed pointer, so its image must live until setFace replaces it.
 */
#include "ui/macro/MacroListBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace ui::macrowin {

namespace {

constexpr int kTintWeight = 84;  // of 256
constexpr QRgb kTintTarget = qRgb(166, 202, 240);

// A weighted mean in whole numbers, rounded down. The weights add up to 256, so inputs from 0 to
// 255 stay in that range: 100 toward 166 gives (17200 + 13944) / 256 = 121.
uint8_t TintChannel(int channel, int target) {
    return static_cast<uint8_t>((channel * (256 - kTintWeight) + target * kTintWeight) / 256);
}

// Rows are drawn by the list itself; the delegate only sizes them.
class RowDelegate final : public QStyledItemDelegate {
public:
    // The list is both parent and target, so the delegate is deleted with it and the reference
    // does not outlive the list.
    explicit RowDelegate(MacroListBox& list) : QStyledItemDelegate(&list), list_(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        list_.paintRow(*p, option.rect, index.row(),
                       {.selected = option.state.testFlag(QStyle::State_Selected),
                        .focused = index.row() == list_.currentRow() && list_.hasFocus()});
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Each row spans the viewport, so columns and tint reach its right edge at whatever width
        // the list has.
        return {list_.viewport()->width(), list_.itemHeight()};
    }

private:
    MacroListBox& list_;
};

}  // namespace

void TintSelected(QImage& image) {
    // The loop reads each pixel as a QRgb, which needs one of these 32-bit layouts. Other formats
    // are converted first, or the cast would misread their bytes.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int tr = qRed(kTintTarget);
    const int tg = qGreen(kTintTarget);
    const int tb = qBlue(kTintTarget);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // qRgb sets full opacity, so an ARGB32 image loses its transparency here.
            line[x] = qRgb(TintChannel(qRed(c), tr), TintChannel(qGreen(c), tg),
                           TintChannel(qBlue(c), tb));
        }
    }
}

MacroListBox::MacroListBox(QWidget* parent, const char* name) : QListWidget(parent) {
    setObjectName(name);
    // A view does not own its delegate; the parent given in RowDelegate's constructor is what
    // frees it.
    setItemDelegate(new RowDelegate(*this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this the viewport would fill itself with the palette colour and hide the skin.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Hidden until its owner has placed it on a skin element.
    hide();
}

void MacroListBox::setItemHeight(int height) {
    // Zero or a negative height falls back to 16, so rows cannot collapse.
    itemHeight_ = height > 0 ? height : 16;
    // Uniform item sizes let the view reuse a measured size, so a new height needs a fresh layout.
    doItemsLayout();
}

void MacroListBox::setFace(const QImage* face, QPoint origin) {
    face_ = face;
    origin_ = origin;
    viewport()->update();
}

void MacroListBox::drawFace(QPainter& p, const QRect& rect) const {
    if (face_ == nullptr || face_->isNull()) {
        p.fillRect(rect, QColor(0x14, 0x15, 0x19));
        return;
    }
    // The viewport can lie inside the list, so its offset is added to the list's place on the
    // face. With origin (200, 100) and no offset, a row at y 40 is cut from the face at (200,
    // 140).
    const QPoint at = viewport()->mapTo(this, QPoint(0, 0));
    p.drawImage(rect.topLeft(), *face_, rect.translated(origin_ + at));
}

int MacroListBox::visibleRows() const {
    return std::max(1, viewport()->height() / std::max(1, itemHeight_));
}

int MacroListBox::topRow() const {
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void MacroListBox::setTopRow(int row) {
    if (count() == 0) return;
    // Scrolling per item makes the bar's value a row number, so the row can be set directly once
    // it is clamped to the bar's range.
    verticalScrollBar()->setValue(std::clamp(row, 0, verticalScrollBar()->maximum()));
}

void MacroListBox::paintRow(QPainter& p, const QRect& rect, int row, RowState state) const {
    QImage image(rect.size(), QImage::Format_RGB32);
    {
        // The painter lives in its own block because it must be finished before TintSelected
        // changes the pixels and the image is drawn.
        QPainter ip(&image);
        // Moves the row's corner to the image's corner, so drawFace and the owner's callback can
        // go on using viewport coordinates.
        ip.translate(-rect.topLeft());
        drawFace(ip, rect);
        ip.setFont(font());
        if (draw_) draw_(ip, rect, row);
    }
    if (state.selected) TintSelected(image);
    p.drawImage(rect.topLeft(), image);
    if (state.focused) {
        QPen pen(QColor(200, 200, 200), 1, Qt::DotLine);
        p.save();
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so it is
        // shrunk by one to stay inside the row.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.restore();
    }
}

void MacroListBox::paintEvent(QPaintEvent* event) {
    {
        // Closed before the base class paints, since two painters must not be active on the
        // viewport at once.
        QPainter p(viewport());
        drawFace(p, viewport()->rect());
    }
    QListWidget::paintEvent(event);
}

void MacroListBox::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // When the callback returns true the press goes no further, and the selection and current row
    // stay as they were.
    if (onPress && onPress(index.isValid() ? index.row() : -1, event->button())) return;
    QListWidget::mousePressEvent(event);
}

void MacroListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The row is looked up before the base class acts, because its handling can change the list.
    const QModelIndex index = indexAt(event->position().toPoint());
    QListWidget::mouseDoubleClickEvent(event);
    if (onDoubleClick && event->button() == Qt::LeftButton)
        onDoubleClick(index.isValid() ? index.row() : -1);
}

}  // namespace ui::macrowin
