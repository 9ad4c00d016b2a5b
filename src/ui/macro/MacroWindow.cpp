// The macro window as a whole: the use it is opened for, opening and closing, its face with
// the title and the OK and Cancel buttons, the key filter and the refresh after outside
// changes. What each use shows and does is in its own class.
#include "ui/macro/MacroWindow.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "skin/CaptionLook.h"
#include "skin/CenterEdit.h"
#include "skin/Focus.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "skin/SkinView.h"
#include "ui/macro/ComboKeyUse.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroLooks.h"
#include "ui/macro/MacroManagerUse.h"
#include "ui/macro/RepeatUse.h"
#include "ui/macro/SelectMacroUse.h"

namespace ui {

using namespace macrowin;
using ::macro::EditorUse;
using ::macro::KeyRecord;

namespace {

// The uses, in the order of EditorUse.
using UseMaker = std::unique_ptr<MacroUse> (*)(UseFrame frame);
constexpr std::array<UseMaker, ::macro::kEditorUseCount> kUseMakers = {
    [](UseFrame f) -> std::unique_ptr<MacroUse> { return std::make_unique<ComboKeyUse>(f); },
    [](UseFrame f) -> std::unique_ptr<MacroUse> {
        return std::make_unique<RepeatUse>(f, Repeated::MouseButton);
    },
    [](UseFrame f) -> std::unique_ptr<MacroUse> {
        return std::make_unique<RepeatUse>(f, Repeated::Key);
    },
    [](UseFrame f) -> std::unique_ptr<MacroUse> { return std::make_unique<MacroManagerUse>(f); },
    [](UseFrame f) -> std::unique_ptr<MacroUse> { return std::make_unique<SelectMacroUse>(f); },
};

}  // namespace

TFormSetup::TFormSetup(MacroWindowEnv env, QWidget* parent)
    : SkinDialogFrame({.skins = env.skins,
                       .skinFolder = env.skinFolder,
                       .ownerRect = env.ownerRect,
                       .objectName = QStringLiteral("FormSetup"),
                       .parent = parent}),
      env_(std::move(env)),
      editor_(
          env_.store, env_.keyNames,
          [this](int id) { return (env_.texts ? env_.texts(id) : QString()).toStdU16String(); }),
      recorder_(env_.keyNames) {
    env_.store.working() = ::macro::DefaultKeyRecord();
    // Every use with its controls from the start, as a window of fixed controls: what the
    // program holds settles with its first window, not with the first opening of each use.
    for (size_t i = 0; i < uses_.size(); ++i) (void)useFor(static_cast<EditorUse>(i));
}

TFormSetup::~TFormSetup() {
    if (open_) env_.store.setObserver(nullptr);
    releaseSkins();  // their click handlers lead into the uses
    use_ = nullptr;
    for (auto& use : uses_) use.reset();
}

MacroUse& TFormSetup::useFor(EditorUse which) {
    std::unique_ptr<MacroUse>& use = uses_[static_cast<size_t>(which)];
    if (!use)
        use = kUseMakers[static_cast<size_t>(which)](
            {.window = *this,
             .env = env_,
             .editor = editor_,
             .recorder = recorder_,
             .setKeyHook = [this](KeyHook hook) { setKeyHook(hook); },
             .storeChanged = [this] { RefreshMacroWindow(); }});
    return *use;
}

template <typename Control>
Control* TFormSetup::control(const char* name) const {
    if (use_ == nullptr) return nullptr;
    for (QWidget* widget : use_->controls())
        if (auto* found = qobject_cast<Control*>(widget);
            found != nullptr && found->objectName() == QLatin1String(name))
            return found;
    return nullptr;
}

QListWidget* TFormSetup::MacroList() const {
    return control<QListWidget>("TntListBoxMacro");
}

QListWidget* TFormSetup::EventList() const {
    return control<QListWidget>("TntListBoxMacroData");
}

QLineEdit* TFormSetup::NameEdit() const {
    return control<QLineEdit>("TntEditMacroName");
}

QLineEdit* TFormSetup::DelayEdit() const {
    return control<QLineEdit>("TntEditDelayTime");
}

QLineEdit* TFormSetup::KeyCatcher() const {
    return control<QLineEdit>("TntCenterEditKeyboard");
}

QMenu* TFormSetup::EventMenu() const {
    return control<QMenu>("TntPopupMenuMacroEdit");
}

QLineEdit* TFormSetup::CentreEdit(const QString& name) const {
    if (name == QLatin1String("TntCenterEditKeyboard")) return KeyCatcher();
    return control<skin::TCenterEdit>(name.toLatin1().constData());
}

skin::TSkin* TFormSetup::InsertSkin() const {
    return use_ != nullptr ? use_->insertSkin() : nullptr;
}

skin::TSkin* TFormSetup::InsertDelaySkin() const {
    return use_ != nullptr ? use_->insertDelaySkin() : nullptr;
}

void TFormSetup::RunEventCommand(EventCommand command) {
    if (use_ != nullptr) use_->eventCommand(command);
}

// ---- Opening and closing

bool TFormSetup::OpenMacroWindow(const std::string& skinFile, EditorUse use,
                                 const KeyRecord& record) {
    depth_.emplace(env_.skins);
    if (!openUse(skinFile, use, record)) return false;
    openWithoutLoop();
    return true;
}

int TFormSetup::ShowMacroWindow(const std::string& skinFile, EditorUse use, KeyRecord& record) {
    const int result = runModal([&] { return openUse(skinFile, use, record); },
                                [this](int answer) { finish(answer); });
    if (result == kOk) record = env_.store.working();
    return result;
}

int TFormSetup::Close() {
    const int result = answer();
    finish(result);
    return result;
}

bool TFormSetup::openUse(const std::string& skinFile, EditorUse use, const KeyRecord& record) {
    // 1. A skinned dialog is up (the caller holds its depth); the window edits a copy.
    open_ = true;
    editor_.setUse(use);
    env_.store.working() = record;
    recorder_.endInsertRun();
    recorder_.stopRecording();
    editor_.controls().events.clear();
    for (const auto& made : uses_)
        if (made)
            for (QWidget* w : made->controls()) w->hide();
    if (static_cast<size_t>(use) >= kUseSkins.size()) {
        use_ = nullptr;
        finish(kOther);
        return false;
    }
    use_ = &useFor(use);
    env_.store.setObserver(use_);
    // 2. What the use reads before its face (the macro uses read the store again).
    use_->open();
    // 3. The skin.
    if (loadFace(skinFile, [this](skin::TSkin& skin, const skin::TSkinButton& element) {
            onClick(&skin, element);
        }) == nullptr) {
        finish(kOther);
        return false;
    }
    // 4-5. Captions, toggles and places of the use; the title.
    setUpFace(use);
    // 6. The key filter is off until a use needs it.
    setKeyHook(KeyHook::Off);
    // 7-8. The controls from the record.
    if (!use_->start()) {
        finish(kOther);
        return false;
    }
    // 9. The key catcher hears keys through the filter.
    if (use_->startHook() == KeyHook::On) setKeyHook(KeyHook::On);
    // 10.
    reloadWhenPending();
    face()->RedrawButtons("", false);
    face()->Refresh(true);
    (void)centre();
    focusWhenShown([this] { return use_ != nullptr ? use_->firstFocus() : nullptr; });
    return true;
}

void TFormSetup::finish(int result) {
    if (!open_) return;
    setResult(result);
    if (use_ != nullptr) use_->finish();
    setKeyHook(KeyHook::Off);
    (void)closeWithAnswer();
    env_.store.setObserver(nullptr);
    open_ = false;
    depth_.reset();
}

void TFormSetup::setUpFace(EditorUse use) {
    skin::TSkin& s = *face();
    const UseSkin& info = SkinOf(use);
    const auto text = [this](int id) { return env_.texts ? env_.texts(id) : QString(); };
    skin::ApplyLook(s, el::kTitle, kTitleLook, text(info.titleText));
    skin::ApplyLook(s, el::kOk, kButtonLook, text(info.okText));
    skin::ApplyLook(s, el::kCancel, kButtonLook, text(::text::Cancel));
    use_->setUp(s);
}

void TFormSetup::setKeyHook(KeyHook hook) {
    keyHookWish_ = hook == KeyHook::On;
    if (env_.setKeyboardHook) env_.setKeyboardHook(keyHookWish_);
    recorder_.ResetLastKey();
}

// ---- Clicks

void TFormSetup::onClick(skin::TSkin* skin, const skin::TSkinButton& element) {
    if (use_ == nullptr || (skin != nullptr && skin != face())) return;
    use_->beforeClick();
    const std::string& name = element.Name;
    if (name == el::kOk) {
        use_->readControls();
        const bool committed = editor_.CommitForOk();
        recorder_.stopRecording();
        setKeyHook(KeyHook::Off);
        done(committed ? kOk : kOther);
        return;
    }
    if (name == el::kCancel || name == el::kExit) {
        setKeyHook(KeyHook::Off);
        done(kOther);
        return;
    }
    use_->click(element);
}

void TFormSetup::RefreshMacroWindow() {
    if (!open_ || face() == nullptr || use_ == nullptr) return;
    if (!isVisible()) {
        ++pendingRefresh_;
        return;
    }
    pendingRefresh_ = 0;
    use_->reload();
}

void TFormSetup::reloadWhenPending() {
    if (!open_ || face() == nullptr || use_ == nullptr) return;
    if (!isVisible() && pendingRefresh_ == 0) return;
    pendingRefresh_ = 0;
    use_->reload();
}

// ---- Window events

bool TFormSetup::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (open_ && env_.setKeyboardHook) env_.setKeyboardHook(keyHookWish_);
            recorder_.ResetLastKey();
            break;
        case QEvent::WindowDeactivate:
            if (open_ && env_.setKeyboardHook) env_.setKeyboardHook(false);
            recorder_.ResetLastKey();
            break;
        default:
            break;
    }
    return SkinDialogFrame::event(event);
}

void TFormSetup::reject() {
    // Escape in the name and delay edits never comes here (they take it themselves); this is
    // Escape elsewhere or the window being closed, also by the program.
    if (use_ != nullptr) use_->abandon();
    recorder_.stopRecording();
    setKeyHook(KeyHook::Off);
    SkinDialogFrame::reject();
}

bool TFormSetup::KeyCallback(const ::macro::RecordedKey& key) {
    if (!open_ || use_ == nullptr) return false;
    const ::macro::RecordContext context{.windowActive = env_.skins.isForeground(this),
                                         .catcherFocused = use_->catcherFocused(),
                                         .delayOptions = env_.store.working().delayOptions(),
                                         .fixedDelay = env_.store.working().fixedDelay()};
    return recorder_.KeyEvent(key, context, *use_);
}

}  // namespace ui
