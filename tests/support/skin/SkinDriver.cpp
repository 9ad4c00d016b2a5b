/*
 * Turns named skin elements and points into mouse events, and text and keys into key events,
 * delivered at once to Qt widgets. Element calls look up the name, pick a point inside its shape
 * and go through one sending routine, which picks the receiver and keeps the held buttons, the
 * grab and the clock. That state is shared by all drivers in the process, so a button left down
 * carries over to the next caller.
 */
#include "SkinDriver.h"

#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "skin/SkinView.h"

namespace skintest {

namespace {

// The one pointer of the tests' "hand": where it is, which buttons it holds and which widget
// took the press (it gets every event until the buttons are released, as Qt's implicit grab).
struct Hand {
    Qt::MouseButtons held;
    QPointer<QWidget> grabber;
    // Event time in milliseconds, moved on by each mouse event and independent of the real clock.
    ulong time = 1000;
};
Hand& TheHand() {
    static Hand hand;
    return hand;
}

// Marks an event as coming from the window system, as QTest does, so filters and widgets
// treat it as a user's.
struct Spontaneous {
    static void Mark(QEvent* e) { QSpontaneKeyEvent::setSpontaneous(e); }
};

// The grabber wins wherever the pointer is. If it was deleted while a button was held, its pointer
// is null and the widget under the point is chosen again.
QWidget* Receiver(QWidget* widget, QPoint local) {
    Hand& hand = TheHand();
    if (hand.grabber) return hand.grabber;
    QWidget* window = widget->window();
    const QPoint at = window->mapFromGlobal(widget->mapToGlobal(local));
    QWidget* under = window->childAt(at);
    // A point outside the window (the pointer leaving it) still goes to the widget asked.
    if (under == nullptr) under = window->rect().contains(at) ? window : widget;
    return under;
}

void Send(QWidget* widget, QPoint local, QEvent::Type type, Qt::MouseButton button,
          Qt::KeyboardModifiers modifiers = {}) {
    Hand& hand = TheHand();
    if (type == QEvent::MouseButtonPress) hand.held |= button;
    // Cleared before the event is built, since Qt reports the buttons still down after a release.
    if (type == QEvent::MouseButtonRelease) hand.held &= ~Qt::MouseButtons(button);
    QWidget* to = Receiver(widget, local);
    const QPoint global = widget->mapToGlobal(local);
    // Set after the receiver is chosen, so a second button pressed during a grab stays with the
    // same widget.
    if (type == QEvent::MouseButtonPress) hand.grabber = to;
    // The point was given relative to the widget asked, so it goes through global coordinates to
    // become local to the receiver.
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, hand.held, modifiers);
    // From a start of 1000, a click's move, press and release fall at 1200, 1400 and 1600, and the
    // next press at 2000. Presses are thus 600 apart, beyond Qt's default double click interval of
    // 400.
    event.setTimestamp(hand.time += 200);  // far apart: never a double click
    Spontaneous::Mark(&event);
    QApplication::instance()->notify(to, &event);
    // Dropped after delivery, so the last release still reaches the widget that took the press.
    if (hand.held == Qt::NoButton) hand.grabber = nullptr;
    QCoreApplication::sendPostedEvents();
}

}  // namespace

void MouseMove(QWidget* widget, QPoint local) {
    Send(widget, local, QEvent::MouseMove, Qt::NoButton);
}
void MousePress(QWidget* widget, QPoint local, Qt::MouseButton button,
                Qt::KeyboardModifiers modifiers) {
    // A real pointer arrives before it presses, so hover handling gets to run first.
    MouseMove(widget, local);
    Send(widget, local, QEvent::MouseButtonPress, button, modifiers);
}
void MouseRelease(QWidget* widget, QPoint local, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers) {
    Send(widget, local, QEvent::MouseButtonRelease, button, modifiers);
}
void MouseClick(QWidget* widget, QPoint local, Qt::MouseButton button,
                Qt::KeyboardModifiers modifiers) {
    MousePress(widget, local, button, modifiers);
    MouseRelease(widget, local, button, modifiers);
}

QPoint SkinDriver::Inside(const skin::TSkinButton& b) {
    const skin::SkinRect r = b.Main.rect();
    const int y = r.top + r.height() / 2;
    if (!b.hasSlant()) return QPoint(r.left + r.width() / 2, y);
    // In a slanted element the middle of the rectangle can miss the shape, so the middle of the
    // span at half height is used: a row from 20 to 60 gives x 40.
    const skin::RowSpan row = skin::SlantedRow(r, b.SlantLeft, b.SlantRight, y);
    return QPoint(row.x0 + (row.x1 - row.x0) / 2, y);
}

// Compares the wanted button state with the held one: up to down presses, down to up releases, and
// no change moves, which is a drag while the button is down.
void SkinDriver::MoveTo(int x, int y, bool buttonDown) {
    QWidget* view = skin_.view();
    if (view == nullptr) return;
    const bool held = (TheHand().held & Qt::LeftButton) != 0;
    if (buttonDown && !held)
        MousePress(view, QPoint(x, y));
    else if (!buttonDown && held)
        MouseRelease(view, QPoint(x, y));
    else
        MouseMove(view, QPoint(x, y));
}

void SkinDriver::Leave() {
    // Just outside the view's top left corner. While a button is held, the grabber receives this
    // move.
    if (skin_.view() != nullptr) MouseMove(skin_.view(), QPoint(-1, -1));
}

bool SkinDriver::Hover(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr || skin_.view() == nullptr) return false;
    MouseMove(skin_.view(), Inside(*b));
    return true;
}

bool SkinDriver::Press(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr || skin_.view() == nullptr) return false;
    MousePress(skin_.view(), Inside(*b));
    return true;
}

bool SkinDriver::Release(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr || skin_.view() == nullptr) return false;
    MouseRelease(skin_.view(), Inside(*b));
    return true;
}

bool SkinDriver::Click(std::string_view name) {
    // Each step finds the element again, so the click returns false if the press made the name
    // disappear.
    return Hover(name) && Press(name) && Release(name);
}

bool SkinDriver::RightClick(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr || skin_.view() == nullptr) return false;
    MouseClick(skin_.view(), Inside(*b), Qt::RightButton);
    return true;
}

// An unknown name also gives false, the same as an element that isn't hot.
bool SkinDriver::IsHot(std::string_view name) const {
    const skin::TSkinButton* b = skin_.FindButton(name);
    return b != nullptr && b->Main.Hot;
}

QString SkinDriver::Caption(std::string_view name) const {
    const skin::TSkinButton* b = skin_.FindButton(name);
    return b != nullptr ? b->Caption : QString();
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Key code 0 with the character as text: this reaches code that reads the text, not code
        // that looks at key codes. No release follows.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        Spontaneous::Mark(&press);
        QApplication::instance()->notify(widget, &press);
    }
}

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    // The opposite of typing: a key code without text, for keys such as Escape or the arrows.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    Spontaneous::Mark(&press);
    QApplication::instance()->notify(widget, &press);
}

}  // namespace skintest
