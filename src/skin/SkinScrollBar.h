#pragma once

// One skinned scroll bar: a plain widget laid over a list's own scroll bar that paints from
// the shared scroll-bar picture and turns clicks, holds and drags into scroll requests for
// the list. The list keeps its own scrolling; the bar only paints and forwards input.
// User-interface thread only.

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "skin/ScrollBarGeometry.h"

namespace platform {
class Timer;
}

namespace skin {

class SkinContext;

// The classic scroll request codes (SB_LINEUP ... SB_ENDSCROLL).
enum class ScrollCode : uint8_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    EndScroll = 8,
};

enum class BarMouse : uint8_t { Move, Press, Release, Leave, Repeat };

constexpr uint32_t kScrollRepeatMs = 50;

class SkinBar : public QWidget {
    Q_OBJECT
public:
    SkinBar(SkinContext& context, Qt::Orientation orientation, QWidget* parent);
    ~SkinBar() override;

    // Where the bar reads the list's scroll state and where it sends its requests (the
    // position matters for the thumb codes only).
    void Connect(std::function<ScrollInfo()> source,
                 std::function<void(ScrollCode, int position)> sink) {
        infoSource_ = std::move(source);
        sink_ = std::move(sink);
    }

    // Reads the list's state again; repaints when it changed.
    void Refresh();
    // One mouse message at `p` (bar coordinates). A repeat reads the cursor and the left
    // button from the context instead.
    void HandleMouse(BarMouse kind, QPoint p, bool leftDown);
    [[nodiscard]] BarGeometry Geometry() const;
    [[nodiscard]] bool vertical() const { return vertical_; }
    [[nodiscard]] bool RepeatRunning() const;

    // The state the bar shows: the list's scroll state, the part pressed, hover or press (0
    // normal, 1 hover, 2 pressed), where a thumb drag began.
    [[nodiscard]] const ScrollInfo& info() const { return info_; }
    [[nodiscard]] BarPart pressedPart() const { return pressedPart_; }
    [[nodiscard]] int hotState() const { return hotState_; }
    [[nodiscard]] int dragStartPos() const { return dragStartPos_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void send(ScrollCode code, int position);
    void pressedPartStep(BarMouse kind, const BarGeometry& g, QPoint p);
    void release();
    void startRepeat();
    void stopRepeat();
    void RepeatTimer();
    void repaintWhenHotChanged();

    std::function<ScrollInfo()> infoSource_;
    std::function<void(ScrollCode, int position)> sink_;
    ScrollInfo info_;
    BarPart pressedPart_ = BarPart::None;
    BarPart hotPart_ = BarPart::None;
    BarPart paintedHotPart_ = BarPart::None;
    int hotState_ = 0;
    bool tracking_ = false;
    int dragStartCoord_ = 0;
    int dragStartPos_ = 0;
    SkinContext& context_;
    bool vertical_;
    int paintedHotState_ = 0;
    std::unique_ptr<platform::Timer> loopTimer_;  // with the context's loop
    QTimer qtTimer_;                              // without one
};

}  // namespace skin
