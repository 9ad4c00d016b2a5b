#include "skin/SkinView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <optional>

#include "skin/Skin.h"

namespace skin {

SkinView::SkinView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinView::~SkinView() {
    if (skin_ != nullptr && skin_->view_ == this) skin_->view_ = nullptr;
}

void SkinView::attachSkin(TSkin* skin) {
    skin_ = skin;
    if (skin_ != nullptr && skin_->colorKey() && skin_->form() != nullptr) {
        // The colour key: key pixels of the picture and the uncovered parts of the window
        // show what lies behind.
        skin_->form()->setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

void SkinView::detachSkin(const TSkin* skin) {
    if (skin_ == skin) skin_ = nullptr;
    cancelBalloon();
}

void SkinView::showSurface() {
    if (skin_ == nullptr) return;
    const QImage& surface = skin_->surface();
    if (size() != surface.size()) resize(surface.size());
    if (const std::optional<TColor> key = skin_->colorKey()) {
        const QRgb rgb = ToRgb(*key);
        shown_ = surface.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            for (int x = 0; x < shown_.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF)) line[x] = 0;
            }
        }
    }
    update();
}

void SkinView::applyCursor(bool hand) {
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SkinView::showBalloon(const QString& text, const QPoint& anchor, bool downward) {
    QWidget* window = this->window();
    QPoint global = window->mapToGlobal(anchor);
    if (!downward) global.ry() -= fontMetrics().height() + 8;
    QToolTip::showText(global, text, this);
}

void SkinView::cancelBalloon() {
    if (QToolTip::isVisible()) QToolTip::hideText();
}

void SkinView::paintEvent(QPaintEvent*) {
    if (skin_ == nullptr) return;
    QPainter painter(this);
    if (skin_->colorKey()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, shown_);
    } else {
        painter.drawImage(0, 0, skin_->surface());
    }
    const SkinRect band = skin_->rubberBand();
    if (!band.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(band.left, band.top, band.width(), band.height()));
    }
}

void SkinView::feed(QMouseEvent* event) {
    if (skin_ == nullptr) return;
    const QPoint pos = event->position().toPoint();
    // The buttons held after this event: a press includes its button, a release does not.
    skin_->HandleMouse(pos.x(), pos.y(), (event->buttons() & Qt::LeftButton) != 0,
                       skin_->context().isForeground(skin_->form()));
}

void SkinView::mousePressEvent(QMouseEvent* event) {
    // A press is always a new one: what the skin ignores after a click is a button still held
    // from before, never a second click in the same place with no move between.
    if (skin_ != nullptr) skin_->ignoreHeldButton_ = false;
    feed(event);
}
void SkinView::mouseMoveEvent(QMouseEvent* event) {
    feed(event);
}
void SkinView::mouseReleaseEvent(QMouseEvent* event) {
    feed(event);
}

}  // namespace skin
