/*
 * Runs a skinned scroll bar that keeps no position of its own: it reads a ScrollInfo from
 * infoSource_ and reports wanted positions to sink_. All mouse events and repeat ticks go through
 * HandleMouse, which refreshes the info, finds the part under the cursor, updates the hover look
 * and then acts on the pressed part. Arrow and page parts step and repeat on a timer, while the
 * thumb follows the drag. After each report the info is read again, so the bar shows what the
 * owner made of it.
 */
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
    // Without tracking, Qt sends moves only while a button is held, and the hover look would not
    // follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The context's loop supplies the timer when there is one; otherwise the Qt timer does the
    // same work. Start, stop and the running test all choose by loopTimer_.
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
    if (!infoSource_) return;
    const ScrollInfo fresh = infoSource_();
    if (fresh == info_) return;
    info_ = fresh;
    update();
}

BarGeometry SkinBar::Geometry() const {
    return MeasureBar(info_, size(), vertical_);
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

// The sink is called first, so that the refresh picks up the position the owner has settled on.
void SkinBar::send(ScrollCode code, int position) {
    if (sink_) sink_(code, position);
    Refresh();
}

// Compares with what was last painted, so moves within one part cause no repaint.
void SkinBar::repaintWhenHotChanged() {
    if (hotPart_ == paintedHotPart_ && hotState_ == paintedHotState_) return;
    paintedHotPart_ = hotPart_;
    paintedHotState_ = hotState_;
    update();
}

void SkinBar::HandleMouse(BarMouse kind, QPoint p, bool leftDown) {
    // Forgetting the pressed part also ends a repeat: the next tick stops the timer and returns
    // before it could be started again.
    if (kind == BarMouse::Leave) {
        tracking_ = false;
        hotPart_ = BarPart::None;
        pressedPart_ = BarPart::None;
        hotState_ = 0;
        repaintWhenHotChanged();
        return;
    }
    if (kind == BarMouse::Repeat) {
        // A timer tick carries no mouse event, so position and button are asked for afresh.
        p = mapFromGlobal(context_.cursorPos());
        leftDown = context_.leftButtonDown();
    }
    if (kind == BarMouse::Move) tracking_ = true;
    Refresh();
    const BarGeometry g = Geometry();
    hotPart_ = HitTest(g, p);
    // Only a press chooses the part. Later moves keep it even when the cursor is over another one.
    if (kind == BarMouse::Press) pressedPart_ = hotPart_;
    // State 0 is plain, 1 is hover and 2 is pressed. With the button held, a part other than the
    // pressed one stays plain; with it up, the part under the cursor is at hover.
    if (hotPart_ == BarPart::None)
        hotState_ = 0;
    else if (pressedPart_ != hotPart_)
        hotState_ = leftDown ? 0 : 1;
    else
        hotState_ = leftDown ? 2 : 1;
    repaintWhenHotChanged();
    if (pressedPart_ == BarPart::None) return;
    if (kind == BarMouse::Release)
        release();
    else
        pressedPartStep(kind, g, p);
}

// Carries out a press, move or tick for the part that was pressed, which need not be the one under
// the cursor.
void SkinBar::pressedPartStep(BarMouse kind, const BarGeometry& g, QPoint p) {
    const int coord = vertical_ ? p.y() : p.x();
    if (pressedPart_ == BarPart::Thumb) {
        if (kind == BarMouse::Press) {
            dragStartCoord_ = coord;
            dragStartPos_ = info_.pos;
        }
        // Moves back onto the start coordinate are sent too, so the list follows the thumb
        // back instead of staying where the last move left it.
        if (kind == BarMouse::Press) return;
        // The drag is measured from the coordinate and position at the press, not from the
        // previous move, so rounding does not add up.
        const ThumbDrag drag{.startCoord = dragStartCoord_, .startPos = dragStartPos_};
        send(ScrollCode::ThumbTrack, DragPosition(info_, g, drag, p));
        return;
    }
    if (kind == BarMouse::Move) return;
    // Steps are made only while the cursor is on the pressed part. The timer is started below in
    // either case, so sliding off pauses the scrolling and coming back resumes it.
    if (hotState_ == 2) {
        struct Step {
            ScrollCode code;
            int delta;
        };
        // Indexed by the number of the pressed part, so the rows must keep the order of BarPart.
        // The thumb's row only fills its place, as the thumb has returned above.
        const Step steps[kBarParts] = {{ScrollCode::LineUp, -1},
                                       {ScrollCode::PageUp, -info_.page},
                                       {ScrollCode::ThumbTrack, 0},
                                       {ScrollCode::PageDown, info_.page},
                                       {ScrollCode::LineDown, 1}};
        const Step& step = steps[static_cast<int>(pressedPart_)];
        // With position 95, page 10 and range 0..100, a page down goes to 100, and the next one
        // sends nothing. The inner max keeps the bounds in order, which clamp requires, when max
        // is below min.
        const int target =
            std::clamp(info_.pos + step.delta, info_.min, std::max(info_.min, info_.max));
        if (target != info_.pos) send(step.code, target);
    }
    startRepeat();
}

// Only the thumb reports a final position, read afresh from the owner; EndScroll follows for every
// part. It runs even when the button is released away from the pressed part.
void SkinBar::release() {
    stopRepeat();
    if (pressedPart_ == BarPart::Thumb) {
        Refresh();
        send(ScrollCode::ThumbPosition, info_.pos);
    }
    send(ScrollCode::EndScroll, 0);
    pressedPart_ = BarPart::None;
}

void SkinBar::paintEvent(QPaintEvent* /*event*/) {
    const QImage& bitmap = context_.scrollBars().ScrollBarBitmap;
    if (bitmap.isNull()) return;
    QPainter painter(this);
    PaintBar(painter, bitmap, Geometry(), {.HotPart = hotPart_, .HotState = hotState_});
    // Remembered for repaintWhenHotChanged, because a paint may also come from Qt or from new
    // scroll info.
    paintedHotPart_ = hotPart_;
    paintedHotState_ = hotState_;
}

void SkinBar::mouseMoveEvent(QMouseEvent* event) {
    HandleMouse(BarMouse::Move, event->position().toPoint(),
                (event->buttons() & Qt::LeftButton) != 0);
}

void SkinBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    HandleMouse(BarMouse::Press, event->position().toPoint(), true);
}

// Qt delivers the second press of a quick pair as a double click. Without this, fast clicking on
// an arrow would lose steps.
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
