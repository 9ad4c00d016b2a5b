#pragma once

// Skinned scroll bars for list boxes: each attached list gets a vertical and a horizontal
// SkinBar laid over its own scroll bars, kept in place as the list moves, resizes, shows,
// hides or changes its contents. User-interface thread only.

#include <QObject>
#include <QPointer>

#include "skin/SkinScrollBar.h"

class QAbstractScrollArea;
class QScrollBar;

namespace skin {

class SkinContext;

// The name of the property that links a list and its bars to their QorSkinScrollBarInfo.
inline constexpr char kScrollBarAtom[] = "Dovrel Skin ScrollBar";

// The bars of one list; a child of the list, so the bars go with it.
class QorSkinScrollBarInfo : public QObject {
    Q_OBJECT
public:
    QorSkinScrollBarInfo(SkinContext& context, QAbstractScrollArea* listBox);
    ~QorSkinScrollBarInfo() override;

    // Lays the bars over the list's own bars (hidden where the list shows none); with
    // `zOrder` also stacks them just above the list, the vertical one on top.
    void PlaceBars(bool zOrder);

    [[nodiscard]] SkinBar* vertBar() const { return vertBar_; }
    [[nodiscard]] SkinBar* horzBar() const { return horzBar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hook(SkinBar& bar, QScrollBar* native);

    QAbstractScrollArea* listBox_;
    QPointer<SkinBar> vertBar_;
    QPointer<SkinBar> horzBar_;
    SkinContext& context_;
    // The list's own bars; they go before this object does when the list is destroyed.
    QPointer<QScrollBar> vertNative_;
    QPointer<QScrollBar> horzNative_;
    bool stacking_ = false;
};

// Gives a list its skinned bars, drawn from the context's scroll-bar picture (loaded here on
// first use). Returns the new bars' owner, or nullptr when nothing was attached: no list, no
// parent widget, the list already has bars, or no usable picture (the list keeps its own look).
QorSkinScrollBarInfo* AttachSkinScrollBars(SkinContext& context, QAbstractScrollArea* listBox);

// A QScrollBar's state in the classic form, and a scroll request applied to it.
[[nodiscard]] ScrollInfo ScrollInfoOf(const QScrollBar& bar);
void ApplyScroll(QScrollBar& bar, ScrollCode code, int position);

}  // namespace skin
