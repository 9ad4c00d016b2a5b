#include "skin/SkinScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Loop.h"
#include "skin/ScrollBarLook.h"
#include "skin/SkinContext.h"

namespace skin {

SkinBar::SkinBar(SkinContext& context, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), context_(context), vertical_(orientation == Qt::Vertical) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (context_.loop() != nullptr) loopTimer_ = context_.loop()->createTimer();
    if (loopTimer_) {
        loopTimer_->setInterval(kScrollRepeatMs);
        loopTimer_->setCallback([this] { RepeatTimer(); });
    } else {
        qtTimer_.setInterval(static_cast<int>(kScrollRepeatMs));
        connect(&qtTimer_, &QTimer::timeout, this, [this] { RepeatTimer(); });
    }
}

SkinBar::~SkinBar() {
    stopRepeat();
}

void SkinBar::Refresh() {
    if (!infoSource) return;
    const ScrollInfo fresh = infoSource();
    if (fresh == Info) return;
    Info = fresh;
    update();
}

BarGeometry SkinBar::Geometry() const {
    return MeasureBar(Info, size(), vertical_);
}

bool SkinBar::RepeatRunning() const {
    return loopTimer_ ? loopTimer_->enabled() : qtTimer_.isActive();
}

void SkinBar::startRepeat() {
    if (loopTimer_)
        loopTimer_->start();
    else
        qtTimer_.start();
}

void SkinBar::stopRepeat() {
    if (loopTimer_)
        loopTimer_->stop();
    else
        qtTimer_.stop();
}

// One shot per press or tick: the next tick comes only while the button is still held.
void SkinBar::RepeatTimer() {
    stopRepeat();
    if (context_.leftButtonDown()) HandleMouse(BarMouse::Repeat, {}, true);
}

void SkinBar::send(ScrollCode code, int position) {
    if (sink) sink(code, position);
    Refresh();
}

void SkinBar::repaintWhenHotChanged() {
    if (HotPart == PaintedHotPart && HotState == paintedHotState_) return;
    PaintedHotPart = HotPart;
    paintedHotState_ = HotState;
    update();
}

void SkinBar::HandleMouse(BarMouse kind, QPoint p, bool leftDown) {
    if (kind == BarMouse::Leave) {
        Tracking = false;
        HotPart = BarPart::None;
        PressedPart = BarPart::None;
        HotState = 0;
        repaintWhenHotChanged();
        return;
    }
    if (kind == BarMouse::Repeat) {
        p = mapFromGlobal(context_.cursorPos());
        leftDown = context_.leftButtonDown();
    }
    if (kind == BarMouse::Move) Tracking = true;
    Refresh();
    const BarGeometry g = Geometry();
    HotPart = HitTest(g, p);
    if (kind == BarMouse::Press) PressedPart = HotPart;
    if (HotPart == BarPart::None)
        HotState = 0;
    else if (PressedPart != HotPart)
        HotState = leftDown ? 0 : 1;
    else
        HotState = leftDown ? 2 : 1;
    repaintWhenHotChanged();
    if (PressedPart == BarPart::None) return;
    if (kind == BarMouse::Release)
        release();
    else
        pressedPartStep(kind, g, p);
}

void SkinBar::pressedPartStep(BarMouse kind, const BarGeometry& g, QPoint p) {
    const int coord = vertical_ ? p.y() : p.x();
    if (PressedPart == BarPart::Thumb) {
        if (kind == BarMouse::Press) {
            DragStartCoord = coord;
            DragStartPos = Info.pos;
        }
        // Moves back onto the start coordinate are sent too, so the list follows the thumb
        // back instead of staying where the last move left it.
        if (kind == BarMouse::Press) return;
        const ThumbDrag drag{.startCoord = DragStartCoord, .startPos = DragStartPos};
        send(ScrollCode::ThumbTrack, DragPosition(Info, g, drag, p));
        return;
    }
    if (kind == BarMouse::Move) return;
    if (HotState == 2) {
        struct Step {
            ScrollCode code;
            int delta;
        };
        const Step steps[kBarParts] = {{ScrollCode::LineUp, -1},
                                       {ScrollCode::PageUp, -Info.page},
                                       {ScrollCode::ThumbTrack, 0},
                                       {ScrollCode::PageDown, Info.page},
                                       {ScrollCode::LineDown, 1}};
        const Step& step = steps[static_cast<int>(PressedPart)];
        const int target =
            std::clamp(Info.pos + step.delta, Info.min, std::max(Info.min, Info.max));
        if (target != Info.pos) send(step.code, target);
    }
    startRepeat();
}

void SkinBar::release() {
    stopRepeat();
    if (PressedPart == BarPart::Thumb) {
        Refresh();
        send(ScrollCode::ThumbPosition, Info.pos);
    }
    send(ScrollCode::EndScroll, 0);
    PressedPart = BarPart::None;
}

void SkinBar::paintEvent(QPaintEvent* /*event*/) {
    const QImage& bitmap = context_.scrollBars().ScrollBarBitmap;
    if (bitmap.isNull()) return;
    QPainter painter(this);
    PaintBar(painter, bitmap, Geometry(), {.HotPart = HotPart, .HotState = HotState});
    PaintedHotPart = HotPart;
    paintedHotState_ = HotState;
}

void SkinBar::mouseMoveEvent(QMouseEvent* event) {
    HandleMouse(BarMouse::Move, event->position().toPoint(),
                (event->buttons() & Qt::LeftButton) != 0);
}

void SkinBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    HandleMouse(BarMouse::Press, event->position().toPoint(), true);
}

void SkinBar::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void SkinBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    HandleMouse(BarMouse::Release, event->position().toPoint(), false);
}

void SkinBar::leaveEvent(QEvent* /*event*/) {
    HandleMouse(BarMouse::Leave, {}, false);
}

}  // namespace skin
