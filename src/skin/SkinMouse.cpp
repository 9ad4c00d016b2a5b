// The skin's mouse routine: hover, press and click of elements, window drag, rubber band,
// cursor, balloon hint and the mouse-leave timer.
#include <QWidget>
#include <algorithm>

#include "platform/Loop.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"

namespace skin {

// Updates the main region first and then the kind's own parts. updateParts runs even when the
// region has already changed, so the parts never miss a mouse position. The position is kept for
// takeClick, which dispatchClicks calls later.
bool TSkin::UpdateButton(TSkinButton& b, int x, int y, bool buttonDown, bool active) {
    bool changed = b.UpdateRegion(b.Main, x, y, buttonDown, active);
    lastMouse_ = QPoint(x, y);
    ElementKind* kind = b.kindObject();
    if (kind != nullptr && kind->updateParts(b, x, y, buttonDown, active)) changed = true;
    b.Changed = changed;
    return changed;
}

// With an element, that one alone decides on the hand cursor; with null, one visible and enabled
// element with a flag set is enough. The view is told only when the answer changes.
void TSkin::setCursorFor(const TSkinButton* b) {
    auto usable = [](const TSkinButton& e) { return e.Visible && e.IsEffectivelyEnabled(); };
    bool hand = false;
    if (b != nullptr) {
        hand = usable(*b) && (b->Main.Hot || b->Main.Pressed);
    } else {
        hand = std::any_of(elements_.begin(), elements_.end(),
                           [&](const auto& e) { return usable(*e) && e->Main.anyFlag(); });
    }
    if (hand == handCursor_) return;
    handCursor_ = hand;
    if (view_ != nullptr) view_->applyCursor(hand);
}

void TSkin::cancelBalloon() {
    if (!balloon_.showing) return;
    balloon_.showing = false;
    balloon_.text.clear();
    if (view_ != nullptr) view_->cancelBalloon();
}

// Shows the balloon for a hot element that is not being pressed, and cancels it otherwise. The
// text is the hint, or the caption when HintFromCaption is set or when only the truncation asks
// for a balloon. A balloon already showing is left as it is.
void TSkin::balloonStep(const TSkinButton& b) {
    const HitRegion& m = b.Main;
    const bool wanted = m.Hot && !m.Pressed && !m.Captured && !m.Clicked &&
                        (b.HintEnabled || (b.DetectTruncation && b.CaptionTruncated));
    if (!wanted) {
        cancelBalloon();
        return;
    }
    const QString text = b.HintEnabled ? (b.HintFromCaption ? b.Caption : b.Hint) : b.Caption;
    if (text.isEmpty() || balloon_.showing) return;
    QPoint imagePos;
    if (view_ != nullptr)
        imagePos = form_ != nullptr ? view_->mapTo(form_, QPoint()) : view_->pos();
    // The anchor is the middle of the element's top edge, moved by the picture's place in the
    // form.
    const int anchorX = m.left + (m.right - m.left) / 2 + imagePos.x();
    int anchorY = m.top + imagePos.y();
    const int formTop = form_ != nullptr ? form_->geometry().y() : 0;
    bool downward = false;
    // Near the top of the screen the balloon hangs below the element instead. On a screen 1080
    // high the limit is 135: a form at 100 with the element's top at 20 gives 120, so the bottom
    // edge is used.
    if (formTop + anchorY < context_.screenSize().height() / 8) {
        anchorY = m.bottom + imagePos.y();
        downward = true;
    }
    balloon_.showing = true;
    balloon_.text = text;
    balloon_.anchor = QPoint(anchorX, anchorY);
    balloon_.downward = downward;
    if (view_ != nullptr) view_->showBalloon(text, balloon_.anchor, downward);
}

// Each call starts the wait anew, so the check for a departed mouse counts from the latest change.
void TSkin::restartLeaveTimer() {
    if (!leaveTimer_) return;
    leaveTimer_->stop();
    leaveTimer_->start();
}

void TSkin::fire(TSkinButton& b, bool buttonDown, bool active) {
    DrawButton(b);
    if (!onClick_) return;
    // A handler that opens a modal window returns while the button may still be held; that
    // press must not be read again.
    if (!buttonDown || !active) ignoreHeldButton_ = !buttonDown;
    // The disarmed look is drawn and refreshed before the handler is called, so it is on screen
    // while the handler runs.
    if (b.Once) {
        b.Armed = false;
        DrawButton(b);
        Refresh(false);
    }
    {
        // Held on the context: the handler may free this skin.
        const SkinContext::HandlerScope handling(context_);
        onClick_(this, &b);
    }
    if (b.Once) {
        b.Armed = true;
        DrawButton(b);
        Refresh(false);
    }
}

// Turns the Clicked flags left by the region updates into toggles and handler calls. Returns true
// when at least one element fired.
bool TSkin::dispatchClicks(bool buttonDown, bool active) {
    bool fired = false;
    // By index: a handler may call any operation of this skin, but never adds elements.
    for (size_t i = 0; i < elements_.size(); ++i) {
        TSkinButton& b = *elements_[i];
        if (!b.Main.Clicked) continue;
        // Cleared before anything else: a disabled element's click is dropped rather than kept for
        // later, and mouse input handled inside the handler does not find the same click again.
        b.Main.Clicked = false;
        if (!b.IsEffectivelyEnabled()) continue;
        if (ElementKind* kind = b.kindObject())
            if (!kind->takeClick(*this, b, lastMouse_, buttonDown, active)) continue;
        // A toggle without a group (below 0) flips at each click. In a group, clicking the element
        // that is already down does nothing and calls no handler. The new state is set before
        // fire, so the handler sees it.
        if (b.IsToggle) {
            if (b.Group < 0) {
                setDownGrouped(b, !b.Down);
            } else {
                if (b.Down) continue;
                setDownGrouped(b, true);
            }
            Refresh(false);
        }
        fire(b, buttonDown, active);
        fired = true;
    }
    return fired;
}

// Both corners are screen positions, mapped to the view now, and sorted so that the drag may go in
// any direction. The result stays one pixel inside the picture.
SkinRect TSkin::rubberBandRect() const {
    auto toImage = [this](const QPoint& screen) {
        return view_ != nullptr ? view_->mapFromGlobal(screen) : screen;
    };
    const QPoint a = toImage(dragStart_);
    const QPoint b = toImage(context_.cursorPos());
    SkinRect r{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
               std::max(a.y(), b.y())};
    r.left = std::max(r.left, 1);
    r.top = std::max(r.top, 1);
    r.right = std::min(r.right, width() - 1);
    r.bottom = std::min(r.bottom, height() - 1);
    return r;
}

void TSkin::SelectByRubberBand(bool finish) {
    if (!rubberBandEnabled_) return;
    const SkinRect sel = rubberBandRect();
    const bool ctrl = context_.ctrlDown();
    // An element counts as inside when its middle is, not its whole area. With left 10 and right
    // 21 the half width is 5, so 15 must not lie before the band's left and 16 not beyond its
    // right.
    auto inside = [&sel](const TSkinButton& b) {
        const SkinRect m = b.Main.rect();
        return m.left + (m.right - m.left) / 2 >= sel.left &&
               m.right - (m.right - m.left) / 2 <= sel.right &&
               m.top + (m.bottom - m.top) / 2 >= sel.top &&
               m.bottom - (m.bottom - m.top) / 2 <= sel.bottom;
    };
    for (const auto& e : elements_) {
        TSkinButton& b = *e;
        if (!b.IsEffectivelyEnabled()) continue;
        bool in = inside(b);
        // On release, Ctrl flips the elements inside and leaves the others alone; without Ctrl the
        // elements inside go down and all other enabled ones come up.
        if (finish) {
            b.Main.Hot = false;
            b.Main.Pressed = false;
            if (in)
                b.Down = ctrl ? !b.Down : true;
            else if (!ctrl)
                b.Down = false;
            DrawButton(b);
            continue;
        }
        // While the band is being dragged the selection is only previewed through Hot. Down is
        // switched off just for the update and the drawing, then put back, so the final step
        // starts from the real state.
        const bool wasDown = b.Down;
        if (in && b.Down) {
            b.Down = false;
            if (ctrl) in = false;
        }
        const bool hotBefore = b.Main.Hot;
        if (in) {
            // The region is given its own top-left corner as the mouse position with the button
            // up, because the real cursor is at the band's corner and not on this element.
            b.UpdateRegion(b.Main, b.Main.left, b.Main.top, false, true);
        } else {
            b.Main.Hot = false;
            b.Main.Pressed = false;
        }
        if (b.Main.Hot != hotBefore) DrawButton(b);
        b.Down = wasDown;
    }
    Refresh(true);
    if (finish) {
        if (onClick_) {
            {
                // Held on the context: the handler may free this skin.
                const SkinContext::HandlerScope handling(context_);
                // A null element tells the handler that a band selection has ended rather than
                // that an element was clicked.
                onClick_(this, nullptr);
            }
        }
        return;
    }
    rubberBand_ = sel;
    if (view_ != nullptr) view_->update();
}

void TSkin::HandleMouse(int x, int y, bool buttonDown, bool active) {
    // After a click has set ignoreHeldButton_, a button still reported as down is read as up until
    // one report really has it up.
    if (!buttonDown)
        ignoreHeldButton_ = false;
    else if (ignoreHeldButton_)
        buttonDown = false;

    // A drag takes all mouse input, including the release that ends it, so no element sees any of
    // it.
    if (dragging_) {
        if (!buttonDown || !active) {
            dragging_ = false;
            if (rubberBandMode_) SelectByRubberBand(true);
        } else if (rubberBandMode_) {
            SelectByRubberBand(false);
        } else {
            // Screen positions are used because x and y are relative to a window that is itself
            // moving. After each move the start follows the cursor: from 500 to 507 moves the form
            // by 7, and the next step counts from 507.
            const QPoint cursor = context_.cursorPos();
            if (cursor != dragStart_) {
                if (movable_ && form_ != nullptr) {
                    form_->move(form_->pos() + (cursor - dragStart_));
                    context_.notifySkinMoved(form_);
                }
                dragStart_ = cursor;
            }
        }
        return;
    }

    bool changed = false;
    // While an element holds the capture it alone gets the mouse; the others stay unchanged until
    // it lets go.
    if (captured_ != nullptr) {
        TSkinButton& b = *captured_;
        if (UpdateButton(b, x, y, buttonDown, active)) {
            changed = true;
            b.Changed = false;
            setCursorFor(&b);
            DrawButton(b);
        }
        if (!b.Main.Captured) captured_ = nullptr;
    } else {
        // Two passes: elements that are no longer hot are drawn first and cancel their balloon,
        // then the rest are drawn and may show theirs. In a single pass, an entered element listed
        // before the one just left would find the old balloon still showing and skip its own.
        for (const auto& e : elements_) {
            TSkinButton& b = *e;
            if (UpdateButton(b, x, y, buttonDown, active)) {
                changed = true;
                if (!b.Main.Hot) {
                    b.Changed = false;
                    DrawButton(b);
                    cancelBalloon();
                }
            }
            if (captured_ == nullptr && b.Main.Captured) captured_ = &b;
        }
        for (const auto& e : elements_) {
            TSkinButton& b = *e;
            if (!b.Changed) continue;
            b.Changed = false;
            DrawButton(b);
            balloonStep(b);
        }
        setCursorFor(nullptr);
        // A press that no element captured begins a drag, which moves the window or, in
        // rubberBandMode_, spans the band.
        if (movable_ && active && buttonDown && captured_ == nullptr) {
            dragStart_ = context_.cursorPos();
            dragging_ = true;
        }
    }
    // The new look is brought up to date before the handlers run, since a handler may not return
    // for a long time.
    Refresh(false);
    const bool fired = dispatchClicks(buttonDown, active);
    if (changed || fired) restartLeaveTimer();
}

void TSkin::MouseTimer() {
    if (view_ == nullptr || form_ == nullptr) {
        if (leaveTimer_) leaveTimer_->stop();
        return;
    }
    if (context_.leftButtonDown()) return;  // a held button keeps everything as it is
    if (!context_.mouseOverView(*this)) {
        // Reports the mouse as gone, which lets elements drop their hover state. The timer is
        // stopped afterwards because HandleMouse restarts it when something changed.
        HandleMouse(0, 0, false, false);
        if (leaveTimer_) leaveTimer_->stop();
    }
}

}  // namespace skin
