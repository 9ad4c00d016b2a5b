/*
 * Covers a list's two native scroll bars with painted ones and keeps each pair in step. Signals of
 * the native bar make the painted one refresh through its source function, and requests return
 * through the sink to ApplyScroll, so the native bar stays the one that scrolls. Filtered events
 * lead to PlaceBars, which carries over place, visibility and enabled state. AttachedCount in the
 * context ties the shared picture's life to the attached lists.
 */
#include "skin/SkinScrollBars.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include "skin/SkinContext.h"

namespace skin {

ScrollInfo ScrollInfoOf(const QScrollBar& bar) {
    const int page = bar.pageStep();
    // The classic maximum counts the last page too: a range of 0..90 with page 10 gives max 99,
    // and the highest position is 99 - 10 + 1 = 90.
    return {.min = bar.minimum(),
            .max = bar.maximum() + page - 1,
            .page = page,
            .pos = bar.value(),
            .trackPos = bar.sliderPosition()};
}

void ApplyScroll(QScrollBar& bar, ScrollCode code, int position) {
    switch (code) {
        case ScrollCode::LineUp:
            bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case ScrollCode::LineDown:
            bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case ScrollCode::PageUp:
            bar.triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case ScrollCode::PageDown:
            bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        // With tracking on, which is Qt's default, the value follows the slider at once; without
        // it the value waits for the setValue of ThumbPosition.
        case ScrollCode::ThumbTrack:
            bar.setSliderPosition(position);
            break;
        case ScrollCode::ThumbPosition:
            bar.setValue(position);
            break;
        case ScrollCode::EndScroll:
            break;
    }
}

QorSkinScrollBarInfo::QorSkinScrollBarInfo(SkinContext& context, QAbstractScrollArea* listBox)
    : QObject(listBox), listBox_(listBox), context_(context) {
    // The bars are siblings of the list, not children, so they can be stacked over it. The parent
    // widget owns them and may delete them first, hence the QPointers and the explicit deletes in
    // the destructor.
    QWidget* parent = listBox->parentWidget();
    vertBar_ = new SkinBar(context, Qt::Vertical, parent);
    horzBar_ = new SkinBar(context, Qt::Horizontal, parent);
    vertBar_->setObjectName(QStringLiteral("VertBar"));
    horzBar_->setObjectName(QStringLiteral("HorzBar"));
    vertNative_ = listBox->verticalScrollBar();
    horzNative_ = listBox->horizontalScrollBar();
    hook(*vertBar_, vertNative_);
    hook(*horzBar_, horzNative_);
    listBox->setProperty(kScrollBarAtom, QVariant::fromValue(static_cast<QObject*>(this)));
    listBox->installEventFilter(this);
    ++context_.scrollBars().AttachedCount;
    PlaceBars(true);
}

QorSkinScrollBarInfo::~QorSkinScrollBarInfo() {
    delete vertBar_.data();
    delete horzBar_.data();
    if (--context_.scrollBars().AttachedCount <= 0) {
        context_.scrollBars().AttachedCount = 0;
        context_.scrollBars().Release();
    }
}

void QorSkinScrollBarInfo::hook(SkinBar& bar, QScrollBar* native) {
    bar.setCursor(listBox_->cursor());
    bar.setEnabled(false);
    bar.hide();
    bar.setProperty(kScrollBarAtom, QVariant::fromValue(static_cast<QObject*>(this)));
    bar.Connect(
        [native = QPointer(native)] { return native ? ScrollInfoOf(*native) : ScrollInfo{}; },
        [native = QPointer(native)](ScrollCode code, int position) {
            if (native) ApplyScroll(*native, code, position);
        });
    // The list's own bar sits in a container the list lays out after its own resize event.
    native->installEventFilter(this);
    if (native->parentWidget() != nullptr) native->parentWidget()->installEventFilter(this);
    connect(native, &QAbstractSlider::rangeChanged, &bar, &SkinBar::Refresh);
    connect(native, &QAbstractSlider::valueChanged, &bar, &SkinBar::Refresh);
    connect(native, &QAbstractSlider::sliderMoved, &bar, &SkinBar::Refresh);
}

void QorSkinScrollBarInfo::PlaceBars(bool zOrder) {
    // Also ends here while the list is being destroyed (its own bars are gone then).
    if (!vertBar_ || !horzBar_ || !vertNative_ || !horzNative_) return;
    QWidget* parent = listBox_->parentWidget();
    bool moved = false;
    for (auto [bar, native] : {std::pair{vertBar_.data(), vertNative_.data()},
                               std::pair{horzBar_.data(), horzNative_.data()}}) {
        // Stays empty when the list shows no such bar, and an empty rectangle hides the skinned
        // one below.
        QRect rect;
        if (native->isVisibleTo(listBox_) && parent != nullptr)
            rect = QRect(native->mapTo(parent, QPoint(0, 0)), native->size());
        const bool visible = listBox_->isVisible() && !rect.isEmpty();
        // Paint events lead here too, so an unchanged rectangle must ask for no repaint, or
        // painting could set off more painting.
        if (visible && bar->geometry() != rect) {
            bar->setGeometry(rect);
            moved = true;
        }
        bar->setEnabled(listBox_->isEnabled());
        bar->setVisible(visible);
    }
    if (moved) {
        vertBar_->Refresh();
        horzBar_->Refresh();
        vertBar_->update();
        horzBar_->update();
    }
    if (zOrder && !stacking_) {
        // Horizontal just above the list, vertical just above that. Restacking the list
        // reports a z-order change of its own.
        stacking_ = true;
        // Read from bottom to top, the first two calls give list, horizontal; the third gives
        // list, vertical, horizontal; the fourth gives list, horizontal, vertical, with no other
        // sibling in between.
        horzBar_->stackUnder(listBox_);
        listBox_->stackUnder(horzBar_);
        vertBar_->stackUnder(horzBar_);
        horzBar_->stackUnder(vertBar_);
        stacking_ = false;
    }
}

bool QorSkinScrollBarInfo::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::LayoutRequest:
        case QEvent::Paint:
            PlaceBars(false);
            break;
        case QEvent::ZOrderChange:
            PlaceBars(true);
            break;
        default:
            break;
    }
    // Events are only watched here; the list and its bars still handle them.
    return false;
}

QorSkinScrollBarInfo* AttachSkinScrollBars(SkinContext& context, QAbstractScrollArea* listBox) {
    if (listBox == nullptr || listBox->parentWidget() == nullptr ||
        listBox->property(kScrollBarAtom).isValid())
        return nullptr;
    // Only the first list loads the picture. The count rises in the constructor, so after a failed
    // load the next attach tries again.
    if (context.scrollBars().AttachedCount == 0 && !context.scrollBars().EnsureBitmap())
        return nullptr;
    if (context.scrollBars().ScrollBarBitmap.isNull()) return nullptr;
    return new QorSkinScrollBarInfo(context, listBox);
}

}  // namespace skin
