#include "app/ControlPools.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "skin/CenterEdit.h"
#include "skin/ColorPicker.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"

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

}  // namespace

// Connection context and key filter of every pooled control; it dies with the pools, so no
// event reaches pools that are gone.
class ControlPools::Router : public QObject {
public:
    explicit Router(ControlPools& pools) : pools_(pools) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || forwarding_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty()) return false;  // only characters, not navigation keys
        const QChar typed = key->text().at(0);
        QChar ch = typed;
        if (!pools_.RouteKey(watched, ch) || ch == typed) return false;
        if (ch.isNull()) return true;
        // Replaced: deliver the handler's character instead.
        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(ch));
        forwarding_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        forwarding_ = false;
        return true;
    }

private:
    ControlPools& pools_;
    bool forwarding_ = false;
};

ControlPools::ControlPools(QWidget& form, BusyHooks hooks)
    : form_(form), hooks_(std::move(hooks)), router_(std::make_unique<Router>(*this)) {
    menus_.reserve(kPoolSize);
    edits_.reserve(kPoolSize);
    centerEdits_.reserve(kPoolSize);
    timers_.reserve(kPoolSize);
    pickers_.reserve(kPoolSize);
}

ControlPools::~ControlPools() = default;

QWidget* ControlPools::Owner(QWidget* owner) const {
    return owner != nullptr ? owner : &form_;
}

int ControlPools::Count(Pool pool) const {
    switch (pool) {
        case kMenus:
            return static_cast<int>(menus_.size());
        case kEdits:
            return static_cast<int>(edits_.size());
        case kCenterEdits:
            return static_cast<int>(centerEdits_.size());
        case kTimers:
            return static_cast<int>(timers_.size());
        case kColorPickers:
            return static_cast<int>(pickers_.size());
    }
    return 0;
}

// ---------------------------------------------------------------- creation

bool ControlPools::NewPopupMenu(QMenu*& menu, QWidget* owner) {
    if (menu != nullptr || menus_.size() >= kPoolSize) return menu != nullptr;
    menu = new QMenu(Owner(owner));
    menus_.emplace_back(menu);
    return true;
}

bool ControlPools::AddEdit(std::vector<EditEntry>& pool, QLineEdit* edit, bool readOnly,
                           KeyHandler onKey, Handler onChange, int maxLength) {
    edit->hide();
    edit->setFrame(false);
    edit->setReadOnly(readOnly);
    edit->setMaxLength(maxLength > 0 ? maxLength : 32767);  // Qt's own "no limit"
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    edit->installEventFilter(router_.get());
    pool.push_back({edit, std::move(onKey), std::move(onChange)});
    QObject::connect(edit, &QLineEdit::textChanged, router_.get(),
                     [this, &pool, edit] { RouteChange(pool, edit); });
    return true;
}

bool ControlPools::NewEdit(QLineEdit*& edit, bool readOnly, QWidget* owner, KeyHandler onKey,
                           Handler onChange, int maxLength) {
    if (edit != nullptr || edits_.size() >= kPoolSize) return edit != nullptr;
    edit = new QLineEdit(Owner(owner));
    return AddEdit(edits_, edit, readOnly, std::move(onKey), std::move(onChange), maxLength);
}

bool ControlPools::NewCenterEdit(QLineEdit*& edit, bool readOnly, QWidget* owner, KeyHandler onKey,
                                 Handler onChange, int maxLength) {
    if (edit != nullptr || centerEdits_.size() >= kPoolSize) return edit != nullptr;
    auto* centred = new skin::TCenterEdit(Owner(owner));
    centred->setAutoSelect(false);
    edit = centred;
    return AddEdit(centerEdits_, edit, readOnly, std::move(onKey), std::move(onChange), maxLength);
}

bool ControlPools::NewNumberEdit(QLineEdit*& edit, bool readOnly, QWidget* owner, Handler onChange,
                                 int maxLength) {
    auto digitsOnly = [](QObject*, QChar& key) {
        const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
        if (!digit && key.unicode() >= 0x20) key = QChar();
    };
    return NewCenterEdit(edit, readOnly, owner, digitsOnly, std::move(onChange), maxLength);
}

bool ControlPools::NewTimer(QTimer*& timer, int intervalMs, bool enabled, QObject* owner,
                            Handler onTimer) {
    if (timer != nullptr || timers_.size() >= kPoolSize) return timer != nullptr;
    timer = new QTimer(owner != nullptr ? owner : &form_);
    timer->setInterval(intervalMs);
    timers_.push_back({timer, std::move(onTimer)});
    QTimer* t = timer;
    QObject::connect(t, &QTimer::timeout, router_.get(), [this, t] { RouteTimer(t); });
    if (enabled && intervalMs > 0) timer->start();
    return true;
}

bool ControlPools::NewColorPicker(ColorPickerControls*& picker, Handler onColor, QWidget* owner,
                                  Handler onNumber) {
    if (picker != nullptr) return true;
    // Room for every part first: a picker half made would leave pool entries behind.
    if (pickers_.size() >= kPoolSize || centerEdits_.size() + 3 > kPoolSize) return false;

    auto controls = std::make_unique<ColorPickerControls>();
    for (skin::TCenterEdit*& slot : controls->edits) {
        QLineEdit* edit = nullptr;
        (void)NewNumberEdit(
            edit, false, owner, [this](QObject* s) { ClampNumber(s); }, 3);
        slot = static_cast<skin::TCenterEdit*>(edit);
    }
    QWidget* parent = Owner(owner);
    auto* panel = new skin::ColorPanel(parent);
    panel->hide();
    auto* bar = new skin::ColorTrackBar(parent);
    bar->hide();
    bar->setArrowColor(panel->crossColor());
    bar->setArrowWidth(5);
    panel->setTrackBar(bar);
    controls->panel = panel;
    controls->bar = bar;

    PickerEntry entry;
    entry.panel = panel;
    entry.bar = bar;
    for (size_t i = 0; i < 3; ++i) entry.edits[i] = controls->edits[i];
    entry.onColor = std::move(onColor);
    entry.onNumber = std::move(onNumber);
    picker = controls.get();
    entry.controls = std::move(controls);
    pickers_.push_back(std::move(entry));

    QObject::connect(panel, &skin::ColorPanel::colorChanged, router_.get(),
                     [this, panel] { RouteColor(panel); });
    QObject::connect(bar, &skin::ColorTrackBar::colorChanged, router_.get(),
                     [this, bar] { RouteColor(bar); });
    return true;
}

// ---------------------------------------------------------------- event routes

void ControlPools::RouteChange(std::vector<EditEntry>& pool, QObject* sender) {
    for (const EditEntry& e : pool) {
        if (e.edit != sender) continue;
        if (e.onChange) e.onChange(sender);
        return;
    }
}

bool ControlPools::RouteKey(QObject* sender, QChar& key) {
    for (const std::vector<EditEntry>* pool : {&edits_, &centerEdits_}) {
        for (const EditEntry& e : *pool) {
            if (e.edit != sender) continue;
            if (!e.onKey) return false;
            e.onKey(sender, key);
            return true;
        }
    }
    return false;
}

void ControlPools::RouteTimer(QObject* sender) {
    for (const TimerEntry& e : timers_) {
        if (e.timer != sender) continue;
        if (e.onTimer) e.onTimer(sender);
        return;
    }
}

void ControlPools::RouteColor(QObject* sender) {
    for (const PickerEntry& e : pickers_) {
        if (e.panel != sender && e.bar != sender) continue;
        if (e.onColor) e.onColor(sender);
        return;
    }
}

// Setting the text raises the change again; the guard keeps that (and any change the handler
// makes to the edits) out.
void ControlPools::ClampNumber(QObject* sender) {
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
    for (const PickerEntry& e : pickers_) {
        if (std::find(e.edits.begin(), e.edits.end(), sender) == e.edits.end()) continue;
        if (e.onNumber) e.onNumber(sender);
        break;
    }
    clamping_ = false;
}

// ---------------------------------------------------------------- placing

bool ControlPools::PlaceControlAtElement(skin::TSkin* skin, std::string_view element,
                                         QWidget* control, bool focus, skin::TColor font,
                                         skin::TColor back) {
    if (control == nullptr) return false;
    skin::TSkinButton* b = skin != nullptr ? skin->FindButton(element) : nullptr;
    if (b == nullptr) {
        control->hide();
        return false;
    }
    const QPoint origin = skin->Image != nullptr ? skin->Image->pos() : QPoint();
    int left = b->Rect.left + origin.x();
    int top = b->Rect.top + origin.y();
    const int right = b->Rect.right + origin.x();
    int bottom = b->Rect.bottom + origin.y();
    if (font == skin::kNoColor) font = b->FontNormal.Color;
    if (back == skin::kNoColor) back = b->BackColor;

    // The element stays drawn but must not react under the control.
    skin->SetEnabled(b->Name, false);

    // Sizes are points at the 96 dpi the skin is drawn for, as the skin's own captions.
    QFont f(form_.font().family());
    f.setPixelSize(std::max(1, (b->FontNormal.Size * 96 + 36) / 72));
    const skin::FontStyles style = b->FontNormal.Style;
    f.setBold(style.testFlag(skin::FontStyle::Bold));
    f.setItalic(style.testFlag(skin::FontStyle::Italic));
    f.setUnderline(style.testFlag(skin::FontStyle::Underline));
    f.setStrikeOut(style.testFlag(skin::FontStyle::StrikeOut));
    control->setFont(f);

    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        const int h = QFontMetrics(f).size(Qt::TextSingleLine, QStringLiteral("jqglih")).height();
        top += (bottom - top - h) / 2;
        bottom = top + h;
    }
    PlaceControl(left, top, right, bottom, control, focus, font, back);
    return true;
}

bool ControlPools::PlaceControlAtElement(skin::TSkin* skin, std::string_view element,
                                         QWidget* control, bool focus, skin::TColor font, int backX,
                                         int backY) {
    skin::TColor back = skin::kNoColor;  // a point off the picture keeps the element's colour
    if (skin != nullptr) {
        if (const skin::TSkinButton* b = skin->FindButton(element)) {
            const QPoint p(b->Rect.left + backX, b->Rect.top + backY);
            if (skin->NormalImage.valid(p)) back = skin::ToTColor(skin->NormalImage.pixel(p));
        }
    }
    return PlaceControlAtElement(skin, element, control, focus, font, back);
}

void ControlPools::PlaceControl(int left, int top, int right, int bottom, QWidget* control,
                                bool focus, skin::TColor font, skin::TColor back) {
    if (control == nullptr) return;
    control->setGeometry(left, top, right - left, bottom - top);
    QPalette palette = control->palette();
    if (font != skin::kNoColor) {
        palette.setColor(QPalette::Text, skin::ToQColor(font));
        palette.setColor(QPalette::WindowText, skin::ToQColor(font));
    }
    auto* bar = qobject_cast<skin::ColorTrackBar*>(control);
    const bool takesBack = qobject_cast<QLineEdit*>(control) || qobject_cast<QListView*>(control) ||
                           qobject_cast<QTreeView*>(control) ||
                           qobject_cast<skin::ColorPanel*>(control) || bar != nullptr;
    if (back != skin::kNoColor && takesBack) {
        palette.setColor(QPalette::Base, skin::ToQColor(back));
        palette.setColor(QPalette::Window, skin::ToQColor(back));
    }
    control->setPalette(palette);
    // Smooth text over the skin's smooth captions.
    QFont f = control->font();
    if (f.styleStrategy() != QFont::PreferAntialias) {
        f.setStyleStrategy(QFont::PreferAntialias);
        control->setFont(f);
    }
    if (bar != nullptr)
        bar->setOrientation(bottom - top >= right - left ? Qt::Vertical : Qt::Horizontal);
    control->show();
    control->raise();
    if (focus) control->setFocus();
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
std::vector<QWidget*> ControlPools::FormControls() const {
    std::vector<QWidget*> out;
    for (QWidget* w : form_.findChildren<QWidget*>())
        if (w->window() == &form_) out.push_back(w);
    return out;
}

void ControlPools::SetBusy(bool on) {
    mainWindowEnabled_ = on;
    if (!on) {
        if (++busyDepth_ != 1) return;
        if (hooks_.shellHook) hooks_.shellHook(false);
        form_.setCursor(Qt::WaitCursor);
        if (hooks_.trayEnabled) hooks_.trayEnabled(false);
        savedStates_.clear();
        for (QWidget* w : FormControls()) {
            // A widget's own flag, not isEnabled(): a child of a control disabled a moment ago
            // reads as disabled and would stay so.
            if (savedStates_.size() < kMaxSavedStates)
                savedStates_.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
            w->setEnabled(false);
        }
        if (hooks_.resetSkinHover) hooks_.resetSkinHover();
        return;
    }
    if (busyDepth_ == 0) return;
    if (--busyDepth_ != 0) return;
    // States go back by control, not by position: controls made or freed while busy must not
    // shift them onto others. Controls without a saved state are enabled.
    QSet<QWidget*> restored;
    for (const auto& [widget, enabled] : savedStates_) {
        if (widget.isNull()) continue;
        widget->setEnabled(enabled);
        restored.insert(widget.data());
    }
    for (QWidget* w : FormControls())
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
