/*
 * Measures and paints popup menus from a look, and passes other widgets on to the base style. When
 * a menu is shown, the event filter captures and blurs the screen behind it. The first paint that
 * needs it mixes this backdrop with the look's background into one picture the size of the menu,
 * and panel, frame and items each copy their own part of it. levels_ keeps these pictures by menu
 * and open_ holds the menus now showing; hiding, destroying or unpolishing a menu removes it from
 * both.
 */
#include "skin/MenuStyle.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "skin/MenuPixels.h"

namespace skin {

namespace {

// Popup-menu measures at 100 % scale.
constexpr int kFrame = 3;            // window frame: one frame-colour ring, two background rings
constexpr int kSystemItemSize = 19;  // the system's menu item width and height
constexpr int kSeparatorHeight = 8;
constexpr int kMinItemHeight = 18;
constexpr int kTextPadding = 4;      // above and below the text together
constexpr int kItemExtraWidth = 46;  // check-mark column, text margins and the submenu arrow
constexpr int kTextLeft = 22;
constexpr int kTextRight = 12;
constexpr int kArrowFromRight = 10;
constexpr int kArrowWidth = 3;
constexpr int kArrowHeight = 6;
constexpr int kCheckLeft = 2;
constexpr int kCheckSize = 16;
constexpr int kMaxLevels = 20;  // menus open at once that get a background picture
constexpr int kBackdropBlur = 5;

// Also null for a null widget, so calls without a widget take the base style's path.
const QMenu* AsMenu(const QWidget* widget) {
    return qobject_cast<const QMenu*>(widget);
}

// The item's text without the shortcut part that QMenu appends after a tab.
QString LabelOf(const QString& text) {
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? text : text.left(tab);
}

QString ShortcutOf(const QString& text) {
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? QString() : text.mid(tab + 1);
}

// A one-pixel pen draws a rectangle one pixel beyond its width and height, so the area is shrunk
// by one to keep the line inside: an area 10 wide is outlined in columns 0 to 9.
void Outline(QPainter& painter, const QRect& area, QRgb colour) {
    painter.setPen(QPen(QColor(colour), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

}  // namespace

MenuStyle::MenuStyle(const QString& baseStyle, MenuLook look, MenuEvents events)
    : QProxyStyle(baseStyle), look_(std::move(look)), events_(std::move(events)) {}

void MenuStyle::SetLook(MenuLook look) {
    look_ = std::move(look);
    // The cached pictures were mixed from the old look. The captured backdrops go with them, so a
    // menu open at this moment continues without its backdrop.
    levels_.clear();
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    if (AsMenu(widget) != nullptr) {
        switch (metric) {
            case PM_MenuPanelWidth:
                // With both margins at 0 the items begin directly inside the frame, on the same
                // edge that drawPrimitive clips to.
                return kFrame;
            case PM_MenuHMargin:
            case PM_MenuVMargin:
                return 0;
            default:
                break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr || AsMenu(widget) == nullptr)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {kSystemItemSize, kSeparatorHeight};
    QFont font = item->font;
    // drawItem paints default items in bold, so they have to be measured in bold or the text could
    // outgrow its row.
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) font.setBold(true);
    const QFontMetrics metrics(font);
    const int textWidth =
        metrics
            .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, LabelOf(item->text))
            .width();
    // A text 60 wide gives 60 + 46 = 106. A font 15 high gives max(19, 19, 18) = 19, and one 20
    // high gives 24.
    return {std::max(kSystemItemSize, textWidth + kItemExtraWidth),
            std::max({kSystemItemSize, metrics.height() + kTextPadding, kMinItemHeight})};
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (AsMenu(widget) == nullptr || (element != PE_PanelMenu && element != PE_FrameMenu)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect area = option->rect;
    if (element == PE_PanelMenu) {
        fillBackground(*painter, area, widget);
    } else if (const QImage* level = levelImage(widget)) {
        // Only the three-pixel border may be repainted, or the picture would cover the items
        // inside it. Intersecting keeps whatever clip the painter already had.
        painter->setClipRegion(
            QRegion(area) - QRegion(area.adjusted(kFrame, kFrame, -kFrame, -kFrame)),
            Qt::IntersectClip);
        painter->drawImage(QPoint(0, 0), *level);
        Outline(*painter, area, look_.frame);
    } else {
        Outline(*painter, area, look_.frame);
        // Rings 1 and 2 lie inside the frame-colour ring and fill the rest of the border with the
        // background colour.
        for (int ring = 1; ring < kFrame; ++ring)
            Outline(*painter, area.adjusted(ring, ring, -ring, -ring), look_.back);
    }
    painter->restore();
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (AsMenu(widget) == nullptr || item == nullptr ||
        (element != CE_MenuItem && element != CE_MenuEmptyArea)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (element == CE_MenuEmptyArea)
        fillBackground(*painter, option->rect, widget);
    else
        drawItem(*painter, *item, widget);
    painter->restore();
}

// Paints from back to front: background, highlight, arrow or tick, then text. Each step draws over
// the one before, so the order matters. A separator ends after its line.
void MenuStyle::drawItem(QPainter& painter, const QStyleOptionMenuItem& item,
                         const QWidget* menu) const {
    const QRect r = item.rect;
    fillBackground(painter, r, menu);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = r.top() + r.height() / 2;
        painter.setPen(QPen(QColor(look_.frame), 0));
        painter.drawLine(r.left() + 1, y, r.right() - 1, y);
        return;
    }

    QFont font = item.font;
    QRgb colour = look_.text;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem) {
        font.setBold(true);
        colour = look_.defaultText;
    }
    const bool selected = item.state.testFlag(State_Selected);
    // Disabled wins over selected, and selected over the default item's colour. A disabled item
    // under the pointer therefore still gets the highlight, but keeps the disabled text colour.
    if (!item.state.testFlag(State_Enabled))
        colour = look_.disabledText;
    else if (selected)
        colour = look_.hiliteText;

    if (selected) drawHighlight(painter, r, menu);

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int x = r.left() + r.width() - kArrowFromRight;
        const int top = r.top() + (r.height() - kArrowHeight) / 2;
        // Three columns of height 6, 4 and 2, each starting a pixel lower, form a triangle that
        // points right. In a row 19 high it starts 6 pixels down.
        for (int c = 0; c < kArrowWidth; ++c)
            painter.fillRect(x + c, top + c, 1, kArrowHeight - 2 * c, QColor(colour));
    }

    if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
        if (!look_.checkImage.isNull()) {
            painter.drawImage(QRect(r.left() + kCheckLeft, r.top() + (r.height() - kCheckSize) / 2,
                                    kCheckSize, kCheckSize),
                              look_.checkImage);
        } else {
            // A thick tick: the same two strokes three times, a pixel lower each time.
            painter.setPen(QPen(QColor(colour), 0));
            // In a row 19 high this is 8 below the top: the first pass runs from (4, 8) down to
            // (6, 10) and up to (11, 5), relative to the row's corner.
            const int y = r.top() + (r.height() - 7) / 2 + 2;
            const int x = r.left();
            for (int i = 0; i < 3; ++i) {
                const QPoint tick[] = {{x + 4, y + i}, {x + 6, y + 2 + i}, {x + 11, y - 3 + i}};
                painter.drawPolyline(tick, 3);
            }
        }
    }

    // Label and shortcut share this rectangle and are kept apart only by their alignment. The
    // margins leave the tick's column free on the left and the arrow's tip area on the right.
    const QRect text = r.adjusted(kTextLeft, 0, -kTextRight, 0);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(text,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     LabelOf(item.text));
    const QString shortcut = ShortcutOf(item.text);
    if (!shortcut.isEmpty())
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
}

// Opacity is in 256ths: 0 or less draws nothing, 256 or more paints straight onto the menu, and
// values between go through two scratch images.
void MenuStyle::drawHighlight(QPainter& painter, const QRect& area, const QWidget* menu) const {
    if (look_.hiliteOpacity <= 0) return;
    const auto paint = [this](QPainter& p, const QRect& target) {
        if (!look_.hiliteImage.isNull()) {
            p.drawImage(target, look_.hiliteImage);
            return;
        }
        p.fillRect(target, QColor(look_.hiliteFill));
        Outline(p, target, look_.hiliteFrame);
    };
    if (look_.hiliteOpacity >= 256) {
        paint(painter, area);
        return;
    }
    // Translucent: the highlight on a copy of the background, mixed with the background.
    QImage under(area.size(), QImage::Format_RGB32);
    {
        QPainter p(&under);
        // fillBackground works in menu coordinates while the scratch image starts at (0, 0). For
        // an item at (3, 22) this shift brings that point to the image's corner, so the right part
        // of the background is copied.
        p.translate(-area.topLeft());
        fillBackground(p, area, menu);
    }
    QImage over = under.copy();
    {
        QPainter p(&over);
        paint(p, over.rect());
    }
    // Both images have the same size and format, as BlendImage requires. At opacity 128 the result
    // is half highlight and half background.
    BlendImage(over, under, look_.hiliteOpacity);
    painter.drawImage(area.topLeft(), over);
    // The outline stays crisp.
    if (look_.hiliteImage.isNull() && look_.hiliteFill != look_.hiliteFrame)
        Outline(painter, area, look_.hiliteFrame);
}

void MenuStyle::fillBackground(QPainter& painter, const QRect& area, const QWidget* menu) const {
    // The picture covers the whole menu, so the same rectangle serves as target and source and
    // neighbouring pieces join without a seam.
    if (const QImage* level = levelImage(menu))
        painter.drawImage(area, *level, area);
    else
        painter.fillRect(area, QColor(look_.back));
}

// Null tells the callers to use the plain background colour. Otherwise the pointer leads into
// levels_, so use it before that container changes.
const QImage* MenuStyle::levelImage(const QWidget* menu) const {
    if (menu == nullptr) return nullptr;
    auto it = levels_.find(menu);
    const bool backdrop = it != levels_.end() && !it->backdrop.isNull();
    // A picture is needed only for a background image or for a captured backdrop that the opacity
    // lets through.
    if (look_.backImage.isNull() && !(backdrop && look_.backOpacity < 256)) return nullptr;
    if (it == levels_.end()) {
        if (levels_.size() >= kMaxLevels) return nullptr;
        it = levels_.insert(menu, {});
    }
    // Built on first use and again after a resize; otherwise repaints reuse it.
    if (it->image.size() != menu->size()) {
        QImage image(menu->size(), QImage::Format_RGB32);
        if (!look_.backImage.isNull())
            image = look_.backImage
                        .scaled(menu->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
        else
            image.fill(look_.back);
        BlendImage(image, it->backdrop, look_.backOpacity);  // no-op when sizes differ
        it->image = std::move(image);
    }
    return &it->image;
}

void MenuStyle::captureBackdrop(QMenu& menu) {
    if (look_.backOpacity >= 256 || levels_.size() >= kMaxLevels) return;
    QScreen* screen = menu.screen();
    if (screen == nullptr) return;
    const QRect place = menu.geometry();
    // The menu's geometry is in desktop coordinates, the grab counts from its screen's corner. On
    // a screen starting at x = 1920, a menu at 2000 is grabbed from 80.
    const QPoint origin = place.topLeft() - screen->geometry().topLeft();
    // Where the platform cannot read the screen (Wayland) the grab is empty and the menu
    // stays opaque.
    QImage shot = screen->grabWindow(0, origin.x(), origin.y(), place.width(), place.height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) return;
    // On a scaled display the grab can have more pixels than the menu has units, such as 300 by
    // 150 for 200 by 100. BlendImage ignores a backdrop of another size, so it is brought to the
    // menu's size here.
    if (shot.size() != place.size()) shot = shot.scaled(place.size());
    levels_[&menu].backdrop = BoxBlur(shot, kBackdropBlur, 0);
}

void MenuStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    auto* menu = qobject_cast<QMenu*>(widget);
    if (menu == nullptr) return;
    menu->installEventFilter(this);
    // A style may polish the same widget more than once; the unique connection keeps the slot from
    // running twice per signal. Installing the same filter again does not double it either.
    connect(menu, &QMenu::aboutToShow, this, &MenuStyle::onAboutToShow, Qt::UniqueConnection);
    connect(menu, &QObject::destroyed, this, &MenuStyle::onMenuDestroyed, Qt::UniqueConnection);
}

void MenuStyle::unpolish(QWidget* widget) {
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->removeEventFilter(this);
        disconnect(menu, nullptr, this, nullptr);
        onMenuDestroyed(menu);  // forgotten as if gone
    }
    QProxyStyle::unpolish(widget);
}

// Only watches: it returns false on every path, so the menu still handles its events itself.
bool MenuStyle::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr) return false;
    if (event->type() == QEvent::Show && !open_.contains(menu)) {
        // A new menu (not a submenu) starts: what earlier menus left goes.
        if (open_.isEmpty()) levels_.clear();
        open_.insert(menu);
        // Qt sends its own Show event just before the window appears, so the grab gets what lies
        // behind the menu and not the menu itself.
        captureBackdrop(*menu);
        // The menu is already in open_, so the first one reports 1 and its submenu 2.
        if (events_.shown) events_.shown(*menu, static_cast<int>(open_.size()));
    } else if (event->type() == QEvent::Hide) {
        onMenuDestroyed(menu);
    }
    return false;
}

void MenuStyle::onAboutToShow() {
    auto* menu = qobject_cast<QMenu*>(sender());
    // This signal comes before the Show event, so the count leaves this menu out: 0 for the first
    // one, 1 for its submenu.
    if (menu != nullptr && events_.aboutToShow)
        events_.aboutToShow(*menu, static_cast<int>(open_.size()));
}

// Serves hiding, unpolishing and destruction. In the last case the menu part of the object is
// already gone, so the pointer may be used only as a key.
void MenuStyle::onMenuDestroyed(QObject* menu) {
    levels_.remove(menu);
    // remove answers true only for a menu that was still open, so hidden fires once per showing
    // even when a hide is followed by destruction. The count is what remains: 0 after the last
    // menu.
    if (open_.remove(menu) && events_.hidden) events_.hidden(static_cast<int>(open_.size()));
}

}  // namespace skin
