// The skin's mouse routine: hover, press and click of elements, window drag, rubber band,
// cursor, balloon hint and the mouse-leave timer.
#include <QWidget>
#include <algorithm>

#include "platform/Loop.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"

namespace skin {

bool TSkin::UpdateButton(TSkinButton& b, int x, int y, bool buttonDown, bool active) {
    bool changed = b.UpdateRegion(b.Main, x, y, buttonDown, active);
    lastMouse_ = QPoint(x, y);
    ElementKind* kind = b.kindObject();
    if (kind != nullptr && kind->updateParts(b, x, y, buttonDown, active)) changed = true;
    b.Changed = changed;
    return changed;
}

void TSkin::setCursorFor(const TSkinButton* b) {
    auto usable = [](const TSkinButton& e) { return e.Visible && e.IsEffectivelyEnabled(); };
    bool hand = false;
    if (b != nullptr) {
        hand = usable(*b) && (b->Main.Hot || b->Main.Pressed);
    } else {
        hand = std::any_of(Buttons.begin(), Buttons.end(),
                           [&](const auto& e) { return usable(*e) && e->Main.anyFlag(); });
    }
    if (hand == handCursor) return;
    handCursor = hand;
    if (Image != nullptr) Image->applyCursor(hand);
}

void TSkin::cancelBalloon() {
    if (!balloonShowing) return;
    balloonShowing = false;
    balloonText.clear();
    if (Image != nullptr) Image->cancelBalloon();
}

void TSkin::balloonStep(const TSkinButton& b) {
    const HitRegion& m = b.Main;
    const bool wanted = m.Hot && !m.Pressed && !m.Captured && !m.Clicked &&
                        (b.HintEnabled || (b.DetectTruncation && b.CaptionTruncated));
    if (!wanted) {
        cancelBalloon();
        return;
    }
    const QString text = b.HintEnabled ? (b.HintFromCaption ? b.Caption : b.Hint) : b.Caption;
    if (text.isEmpty() || balloonShowing) return;
    QPoint imagePos;
    if (Image != nullptr) imagePos = Form != nullptr ? Image->mapTo(Form, QPoint()) : Image->pos();
    const int anchorX = m.left + (m.right - m.left) / 2 + imagePos.x();
    int anchorY = m.top + imagePos.y();
    const int formTop = Form != nullptr ? Form->geometry().y() : 0;
    bool downward = false;
    if (formTop + anchorY < context.screenSize().height() / 8) {
        anchorY = m.bottom + imagePos.y();
        downward = true;
    }
    balloonShowing = true;
    balloonText = text;
    balloonAnchor = QPoint(anchorX, anchorY);
    balloonDownward = downward;
    if (Image != nullptr) Image->showBalloon(text, balloonAnchor, downward);
}

void TSkin::restartLeaveTimer() {
    if (!leaveTimer) return;
    leaveTimer->stop();
    leaveTimer->start();
}

void TSkin::fire(TSkinButton& b, bool buttonDown, bool active) {
    DrawButton(b);
    if (!OnClick) return;
    // A handler that opens a modal window returns while the button may still be held; that
    // press must not be read again.
    if (!buttonDown || !active) IgnoreHeldButton = !buttonDown;
    if (b.Once) {
        b.Armed = false;
        DrawButton(b);
        Refresh(false);
    }
    {
        // Held on the context: the handler may free this skin.
        const SkinContext::HandlerScope handling(context);
        OnClick(this, &b);
    }
    if (b.Once) {
        b.Armed = true;
        DrawButton(b);
        Refresh(false);
    }
}

bool TSkin::dispatchClicks(bool buttonDown, bool active) {
    bool fired = false;
    // By index: a handler may call any operation of this skin, but never adds elements.
    for (size_t i = 0; i < Buttons.size(); ++i) {
        TSkinButton& b = *Buttons[i];
        if (!b.Main.Clicked) continue;
        b.Main.Clicked = false;
        if (!b.IsEffectivelyEnabled()) continue;
        if (ElementKind* kind = b.kindObject())
            if (!kind->takeClick(*this, b, lastMouse_, buttonDown, active)) continue;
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

SkinRect TSkin::rubberBandRect() const {
    auto toImage = [this](const QPoint& screen) {
        return Image != nullptr ? Image->mapFromGlobal(screen) : screen;
    };
    const QPoint a = toImage(DragStart);
    const QPoint b = toImage(context.cursorPos());
    SkinRect r{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
               std::max(a.y(), b.y())};
    r.left = std::max(r.left, 1);
    r.top = std::max(r.top, 1);
    r.right = std::min(r.right, width() - 1);
    r.bottom = std::min(r.bottom, height() - 1);
    return r;
}

void TSkin::SelectByRubberBand(bool finish) {
    if (!RubberBandEnabled) return;
    const SkinRect sel = rubberBandRect();
    const bool ctrl = context.ctrlDown();
    auto inside = [&sel](const TSkinButton& b) {
        const SkinRect m = b.Main.rect();
        return m.left + (m.right - m.left) / 2 >= sel.left &&
               m.right - (m.right - m.left) / 2 <= sel.right &&
               m.top + (m.bottom - m.top) / 2 >= sel.top &&
               m.bottom - (m.bottom - m.top) / 2 <= sel.bottom;
    };
    for (const auto& e : Buttons) {
        TSkinButton& b = *e;
        if (!b.IsEffectivelyEnabled()) continue;
        bool in = inside(b);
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
        const bool wasDown = b.Down;
        if (in && b.Down) {
            b.Down = false;
            if (ctrl) in = false;
        }
        const bool hotBefore = b.Main.Hot;
        if (in) {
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
        if (OnClick) {
            {
                // Held on the context: the handler may free this skin.
                const SkinContext::HandlerScope handling(context);
                OnClick(this, nullptr);
            }
        }
        return;
    }
    rubberBand = sel;
    if (Image != nullptr) Image->update();
}

void TSkin::HandleMouse(int x, int y, bool buttonDown, bool active) {
    if (!buttonDown)
        IgnoreHeldButton = false;
    else if (IgnoreHeldButton)
        buttonDown = false;

    if (Dragging) {
        if (!buttonDown || !active) {
            Dragging = false;
            if (RubberBandMode) SelectByRubberBand(true);
        } else if (RubberBandMode) {
            SelectByRubberBand(false);
        } else {
            const QPoint cursor = context.cursorPos();
            if (cursor != DragStart) {
                if (Movable && Form != nullptr) {
                    Form->move(Form->pos() + (cursor - DragStart));
                    context.notifySkinMoved(Form);
                }
                DragStart = cursor;
            }
        }
        return;
    }

    bool changed = false;
    if (CapturedButton != nullptr) {
        TSkinButton& b = *CapturedButton;
        if (UpdateButton(b, x, y, buttonDown, active)) {
            changed = true;
            b.Changed = false;
            setCursorFor(&b);
            DrawButton(b);
        }
        if (!b.Main.Captured) CapturedButton = nullptr;
    } else {
        for (const auto& e : Buttons) {
            TSkinButton& b = *e;
            if (UpdateButton(b, x, y, buttonDown, active)) {
                changed = true;
                if (!b.Main.Hot) {
                    b.Changed = false;
                    DrawButton(b);
                    cancelBalloon();
                }
            }
            if (CapturedButton == nullptr && b.Main.Captured) CapturedButton = &b;
        }
        for (const auto& e : Buttons) {
            TSkinButton& b = *e;
            if (!b.Changed) continue;
            b.Changed = false;
            DrawButton(b);
            balloonStep(b);
        }
        setCursorFor(nullptr);
        if (Movable && active && buttonDown && CapturedButton == nullptr) {
            DragStart = context.cursorPos();
            Dragging = true;
        }
    }
    Refresh(false);
    const bool fired = dispatchClicks(buttonDown, active);
    if (changed || fired) restartLeaveTimer();
}

void TSkin::MouseTimer() {
    if (Image == nullptr || Form == nullptr) {
        if (leaveTimer) leaveTimer->stop();
        return;
    }
    if (context.leftButtonDown()) return;  // a held button keeps everything as it is
    if (!context.mouseOverView(*this)) {
        HandleMouse(0, 0, false, false);
        if (leaveTimer) leaveTimer->stop();
    }
}

}  // namespace skin
