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

    void AttachSkin(TSkin* skin);
    void DetachSkin(const TSkin* skin);
    [[nodiscard]] TSkin* Skin() const { return skin_; }

    // Shows the skin's Surface as it is now (and its rubber band, if any).
    void ShowSurface();
    void ApplyCursor(bool hand);
    // The balloon hint at `anchor` (window client coordinates).
    void ShowBalloon(const QString& text, const QPoint& anchor, bool downward);
    void CancelBalloon();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Feed(QMouseEvent* event);

    TSkin* skin_ = nullptr;
    QImage shown_;  // the colour-keyed copy, when the skin has a colour key
};

}  // namespace skin
