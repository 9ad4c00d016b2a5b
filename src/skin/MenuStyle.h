#pragma once

// How every QMenu of the program is measured and drawn while the menu skin is on: an
// application style that changes menu items, the menu panel and its frame, and leaves
// everything else to the style it wraps.

#include <QHash>
#include <QImage>
#include <QProxyStyle>
#include <QRgb>
#include <QSet>
#include <functional>

class QMenu;
class QStyleOptionMenuItem;

namespace skin {

// The menus' look, ready to draw: opaque colours, opacities 0..256, and the pictures (the
// highlight and check-mark pictures with their lower-left pixel's colour see-through).
struct MenuLook {
    QRgb frame = 0;
    QRgb back = 0;
    QRgb text = 0;
    QRgb hiliteFill = 0;
    QRgb hiliteFrame = 0;
    QRgb hiliteText = 0;
    QRgb defaultText = 0;
    QRgb disabledText = 0;
    int hiliteOpacity = 256;
    int backOpacity = 256;
    QImage hiliteImage;
    QImage backImage;
    QImage checkImage;
};

// What the menu skin hears of the menus. `open` counts the menus on screen after the event.
struct MenuEvents {
    std::function<void(QMenu&, int open)> aboutToShow;  // before the menu's size is worked out
    std::function<void(QMenu&, int open)> shown;        // before it appears
    std::function<void(int open)> hidden;               // hidden or destroyed
};

class MenuStyle final : public QProxyStyle {
public:
    // Wraps a new instance of the style named `baseStyle`.
    MenuStyle(const QString& baseStyle, MenuLook look, MenuEvents events);

    void SetLook(MenuLook look);
    void SetEvents(MenuEvents events) { events_ = std::move(events); }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A menu window's background with the blurred screen behind it mixed in; made at the
    // first paint, dropped when the menu hides.
    struct Level {
        QImage backdrop;  // the blurred screen under the menu, taken as it showed
        QImage image;
    };

    void onAboutToShow();
    void onMenuDestroyed(QObject* menu);
    void captureBackdrop(QMenu& menu);
    [[nodiscard]] const QImage* levelImage(const QWidget* menu) const;
    void fillBackground(QPainter& painter, const QRect& area, const QWidget* menu) const;
    void drawItem(QPainter& painter, const QStyleOptionMenuItem& item, const QWidget* menu) const;
    void drawHighlight(QPainter& painter, const QRect& area, const QWidget* menu) const;

    MenuLook look_;
    MenuEvents events_;
    QSet<const QObject*> open_;
    mutable QHash<const QObject*, Level> levels_;
};

}  // namespace skin
