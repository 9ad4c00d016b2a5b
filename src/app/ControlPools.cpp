#include "app/ControlPools.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QTreeView>

#include "skin/CenterEdit.h"
#include "skin/ColorPicker.h"
#include "skin/ControlPlacement.h"
#include "skin/Skin.h"

namespace app {

namespace {

// The kinds of control a page lays over its skin (and hides again when it goes).
bool IsPageControl(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Spin and combo boxes carry their own line edits; those belong to them.
        QWidget* parent = edit->parentWidget();
        return !qobject_cast<QAbstractSpinBox*>(parent) && !qobject_cast<QComboBox*>(parent);
    }
    return qobject_cast<skin::ColorPanel*>(w) || qobject_cast<skin::ColorTrackBar*>(w) ||
           qobject_cast<QListView*>(w) || qobject_cast<QTreeView*>(w);
}

// Offers the characters typed into one edit to its handler, which may drop or replace them.
class KeyRoute final : public QObject {
public:
    KeyRoute(ControlPools::KeyHandler handler, QObject* parent)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || forwarding_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty()) return false;  // only characters, not navigation keys
        const QChar typed = key->text().at(0);
        QChar ch = typed;
        handler_(watched, ch);
        if (ch == typed) return false;
        if (ch.isNull()) return true;
        // Replaced: deliver the handler's character instead.
        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(ch));
        forwarding_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        forwarding_ = false;
        return true;
    }

private:
    ControlPools::KeyHandler handler_;
    bool forwarding_ = false;
};

}  // namespace

ControlPools::ControlPools(QWidget& form, BusyHooks hooks)
    : form_(form), hooks_(std::move(hooks)), context_(std::make_unique<QObject>()) {
    pickers_.reserve(kPoolSize);
}

ControlPools::~ControlPools() {
    // Begins left open by SetBusy are dropped, not ended: the form goes with the pools.
    for (BusyScope& scope : setBusyScopes_) scope.pools_ = nullptr;
}

QWidget* ControlPools::ownerOrForm(QWidget* owner) const {
    return owner != nullptr ? owner : &form_;
}

int ControlPools::count(Pool pool) const {
    return counts_[static_cast<size_t>(pool)];
}

// ---------------------------------------------------------------- creation

QMenu* ControlPools::NewPopupMenu(QWidget* owner) {
    if (full(Pool::menus)) return nullptr;
    added(Pool::menus);
    return new QMenu(ownerOrForm(owner));
}

void ControlPools::setUpEdit(QLineEdit& edit, EditOptions options) {
    edit.hide();
    edit.setFrame(false);
    edit.setReadOnly(options.readOnly);
    edit.setMaxLength(options.maxLength > 0 ? options.maxLength : 32767);  // Qt's own "no limit"
    edit.setContextMenuPolicy(Qt::PreventContextMenu);
    if (options.onKey)
        edit.installEventFilter(new KeyRoute(std::move(options.onKey), context_.get()));
    if (options.onChange)
        QObject::connect(
            &edit, &QLineEdit::textChanged, context_.get(),
            [onChange = std::move(options.onChange), sender = &edit] { onChange(sender); });
}

QLineEdit* ControlPools::NewEdit(EditOptions options) {
    if (full(Pool::edits)) return nullptr;
    added(Pool::edits);
    auto* edit = new QLineEdit(ownerOrForm(options.owner));
    setUpEdit(*edit, std::move(options));
    return edit;
}

skin::TCenterEdit* ControlPools::NewCenterEdit(EditOptions options) {
    if (full(Pool::centerEdits)) return nullptr;
    added(Pool::centerEdits);
    auto* edit = new skin::TCenterEdit(ownerOrForm(options.owner));
    edit->setAutoSelect(false);
    setUpEdit(*edit, std::move(options));
    return edit;
}

skin::TCenterEdit* ControlPools::NewNumberEdit(EditOptions options) {
    options.onKey = [next = std::move(options.onKey)](QObject* sender, QChar& key) {
        const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
        if (!digit && key.unicode() >= 0x20) {
            key = QChar();
            return;
        }
        if (next) next(sender, key);
    };
    return NewCenterEdit(std::move(options));
}

QTimer* ControlPools::NewTimer(int intervalMs, bool enabled, QObject* owner, Handler onTimer) {
    if (full(Pool::timers)) return nullptr;
    added(Pool::timers);
    auto* timer = new QTimer(owner != nullptr ? owner : &form_);
    timer->setInterval(intervalMs);
    if (onTimer)
        QObject::connect(timer, &QTimer::timeout, context_.get(),
                         [onTimer = std::move(onTimer), timer] { onTimer(timer); });
    if (enabled && intervalMs > 0) timer->start();
    return timer;
}

ColorPickerControls* ControlPools::NewColorPicker(ColorPickerOptions options) {
    // Room for every part first: a picker half made would leave pool entries behind.
    if (full(Pool::colorPickers) || count(Pool::centerEdits) + 3 > kPoolSize) return nullptr;
    added(Pool::colorPickers);

    auto controls = std::make_unique<ColorPickerControls>();
    for (skin::TCenterEdit*& edit : controls->edits) {
        edit = NewNumberEdit({.owner = options.owner,
                              .maxLength = 3,
                              .onChange = [this, onNumber = options.onNumber](QObject* sender) {
                                  clampNumber(sender, onNumber);
                              }});
    }
    QWidget* parent = ownerOrForm(options.owner);
    auto* panel = new skin::ColorPanel(parent);
    panel->hide();
    auto* bar = new skin::ColorTrackBar(parent);
    bar->hide();
    bar->setArrowColor(panel->crossColor());
    bar->setArrowWidth(5);
    panel->setTrackBar(bar);
    controls->panel = panel;
    controls->bar = bar;
    if (options.onColor) {
        QObject::connect(panel, &skin::ColorPanel::colorChanged, context_.get(),
                         [onColor = options.onColor, panel] { onColor(panel); });
        QObject::connect(bar, &skin::ColorTrackBar::colorChanged, context_.get(),
                         [onColor = std::move(options.onColor), bar] { onColor(bar); });
    }
    pickers_.push_back(std::move(controls));
    return pickers_.back().get();
}

// Setting the text raises the change again; the guard keeps that (and any change the handler
// makes to the edits) out.
void ControlPools::clampNumber(QObject* sender, const Handler& onNumber) {
    auto* edit = qobject_cast<skin::TCenterEdit*>(sender);
    if (clamping_ || edit == nullptr) return;
    clamping_ = true;
    bool ok = false;
    int value = edit->text().toInt(&ok, 10);
    if (!ok) value = -1;
    if (value < 0) {
        edit->setText(QStringLiteral("0"));
    } else if (value >= 256) {
        edit->setText(QStringLiteral("255"));
    }
    if (onNumber) onNumber(sender);
    clamping_ = false;
}

// ---------------------------------------------------------------- placing

bool ControlPools::PlaceControlAtElement(skin::TSkin* skin, std::string_view element,
                                         QWidget* control, bool focus, skin::TColor font,
                                         skin::TColor back) {
    return skin::PlaceControlAtElement(
        skin, element, control,
        {.focus = focus, .font = font, .back = back, .fontFamily = form_.font().family()});
}

bool ControlPools::PlaceControlAtElement(skin::TSkin* skin, std::string_view element,
                                         QWidget* control, bool focus, skin::TColor font, int backX,
                                         int backY) {
    skin::TColor back = skin::kNoColor;  // a point off the picture keeps the element's colour
    if (skin != nullptr) {
        if (const skin::TSkinButton* b = skin->FindButton(element)) {
            const QPoint p(b->Rect.left + backX, b->Rect.top + backY);
            if (skin->normalImage().valid(p)) back = skin::ToTColor(skin->normalImage().pixel(p));
        }
    }
    return PlaceControlAtElement(skin, element, control, focus, font, back);
}

void ControlPools::PlaceControl(int left, int top, int right, int bottom, QWidget* control,
                                bool focus, skin::TColor font, skin::TColor back) {
    skin::PlaceControl(left, top, right, bottom, control, focus, font, back);
}

void ControlPools::HidePageControls(QWidget& form) {
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->window() != &form || !IsPageControl(w)) continue;
        if (!w->isHidden()) w->hide();
    }
}

// ---------------------------------------------------------------- busy state

// The form's own controls in creation order (dialogs and menus parented to it are windows of
// their own and keep working).
std::vector<QWidget*> ControlPools::formControls() const {
    std::vector<QWidget*> out;
    for (QWidget* w : form_.findChildren<QWidget*>())
        if (w->window() == &form_) out.push_back(w);
    return out;
}

void ControlPools::SetBusy(bool on) {
    if (!on) {
        setBusyScopes_.push_back(busyScope());
        return;
    }
    mainWindowEnabled_ = true;  // even for an end without a begin
    if (!setBusyScopes_.empty()) setBusyScopes_.pop_back();
}

void ControlPools::beginBusy() {
    mainWindowEnabled_ = false;
    if (++busyDepth_ != 1) return;
    if (hooks_.shellHook) hooks_.shellHook(false);
    form_.setCursor(Qt::WaitCursor);
    if (hooks_.trayEnabled) hooks_.trayEnabled(false);
    savedStates_.clear();
    for (QWidget* w : formControls()) {
        // A widget's own flag, not isEnabled(): a child of a control disabled a moment ago
        // reads as disabled and would stay so.
        if (savedStates_.size() < kMaxSavedStates)
            savedStates_.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
        w->setEnabled(false);
    }
    if (hooks_.resetSkinHover) hooks_.resetSkinHover();
}

void ControlPools::endBusy() {
    mainWindowEnabled_ = true;
    if (busyDepth_ == 0 || --busyDepth_ != 0) return;
    // States go back by control, not by position: controls made or freed while busy must not
    // shift them onto others. Controls without a saved state are enabled.
    QSet<QWidget*> restored;
    for (const auto& [widget, enabled] : savedStates_) {
        if (widget.isNull()) continue;
        widget->setEnabled(enabled);
        restored.insert(widget.data());
    }
    for (QWidget* w : formControls())
        if (!restored.contains(w)) w->setEnabled(true);
    savedStates_.clear();
    if (hooks_.trayEnabled) hooks_.trayEnabled(true);
    if (hooks_.resetSkinHover) hooks_.resetSkinHover();
    if (hooks_.shellHook) hooks_.shellHook(true);
    form_.unsetCursor();
}

// ---------------------------------------------------------------- menus

QAction* ControlPools::AddMenuItem(QMenu& menu, const QString& caption, int tag) {
    auto* action = new QAction(caption, &menu);
    action->setData(tag);
    menu.addAction(action);
    return action;
}

void ControlPools::SetMenuItem(QMenu& menu, int index, const QString& caption, bool isDefault) {
    const QList<QAction*> actions = menu.actions();
    if (index < 0 || index >= actions.size()) return;
    QAction* action = actions.at(index);
    action->setText(caption);
    // The mark is the bold font, so several items may carry it; Qt's default action follows
    // the last one marked.
    QFont f = action->font();
    f.setBold(isDefault);
    action->setFont(f);
    if (isDefault) {
        menu.setDefaultAction(action);
    } else if (menu.defaultAction() == action) {
        menu.setDefaultAction(nullptr);
    }
}

}  // namespace app
