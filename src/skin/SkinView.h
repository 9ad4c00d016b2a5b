#pragma once

#include <QWidget>

namespace skin {

class TSkin;

// The control that shows a skin's picture on its window and feeds the skin's mouse routine.
// Several views (nested skins) may lie on one window.
class SkinView : public QWidget {
    Q_OBJECT
public:
    explicit SkinView(QWidget* parent);
    ~SkinView() override;

    void attachSkin(TSkin* skin);
    void detachSkin(const TSkin* skin);
    [[nodiscard]] TSkin* skin() const { return skin_; }

    // Shows the skin's surface as it is now (and its rubber band, if any).
    void showSurface();
    void applyCursor(bool hand);
    // The balloon hint at `anchor` (window client coordinates).
    void showBalloon(const QString& text, const QPoint& anchor, bool downward);
    void cancelBalloon();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void feed(QMouseEvent* event);

    TSkin* skin_ = nullptr;
    QImage shown_;  // the colour-keyed copy, when the skin has a colour key
};

}  // namespace skin
