#include "SkinDriver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace skintest {

QPoint SkinDriver::Inside(const skin::TSkinButton& b) {
    const skin::SkinRect r = b.Main.rect();
    const int y = r.top + r.height() / 2;
    if (!b.hasSlant()) return QPoint(r.left + r.width() / 2, y);
    const skin::RowSpan row = skin::SlantedRow(r, b.SlantLeft, b.SlantRight, y);
    return QPoint(row.x0 + (row.x1 - row.x0) / 2, y);
}

void SkinDriver::MoveTo(int x, int y, bool buttonDown) {
    skin_.HandleMouse(x, y, buttonDown, true);
}

bool SkinDriver::Hover(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr) return false;
    const QPoint p = Inside(*b);
    MoveTo(p.x(), p.y(), false);
    return true;
}

bool SkinDriver::Press(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr) return false;
    const QPoint p = Inside(*b);
    MoveTo(p.x(), p.y(), true);
    return true;
}

bool SkinDriver::Release(std::string_view name) {
    const skin::TSkinButton* b = skin_.FindButton(name);
    if (b == nullptr) return false;
    const QPoint p = Inside(*b);
    MoveTo(p.x(), p.y(), false);
    return true;
}

bool SkinDriver::Click(std::string_view name) {
    return Hover(name) && Press(name) && Release(name);
}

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
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

void Key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

}  // namespace skintest
