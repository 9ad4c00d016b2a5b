/*
 * Takes pictures of the macro window in its different uses, in two languages, by driving a real
 * window with made-up macros. ShootMacroWindows fills a store in a temporary folder, opens a
 * TFormSetup on it and runs ShootManager and ShootKeyUses once per language. These move the window
 * into a state through clicks and key records and call `shoot`, which names and saves the picture.
 * Popups and questions are answered by callbacks, so no user is needed.
 */
#include "app/MacroShots.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <functional>

#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "app/PageServices.h"
#include "macro/MacroEvent.h"
#include "macro/MacroStore.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "ui/macro/MacroElements.h"
#include "ui/macro/MacroWindow.h"

namespace app {

namespace {

namespace ev = macro::event;
namespace el = ui::macrowin::el;
using macro::EditorUse;
using ui::macrowin::SkinOf;

constexpr uint16_t kShift = 0xE1;
constexpr uint16_t kW = 0x1A;
constexpr uint16_t kE = 0x08;
constexpr uint16_t kSpace = 0x2C;
constexpr uint16_t kR = 0x15;
constexpr uint16_t kQ = 0x14;

// Starts from the default record, so type and repeat keep their defaults. The event count is taken
// from the number of words written, so the list can grow or shrink without a second edit.
macro::KeyRecord Sample(const std::u16string& name, std::initializer_list<uint16_t> words) {
    macro::KeyRecord r = macro::DefaultKeyRecord();
    r.setName(name);
    size_t i = 0;
    for (uint16_t w : words) r.function().setEvent(i++, w);
    r.function().setEventCount(i);
    return r;
}

// Unlike Sample, starts from a plain record and sets the type and the repeat parameter itself; it
// gives the record no name.
macro::KeyRecord Function(uint8_t type, std::initializer_list<uint16_t> words, uint8_t repeat) {
    macro::KeyRecord r;
    r.function().setType(type);
    size_t i = 0;
    for (uint16_t w : words) r.function().setEvent(i++, w);
    r.function().setEventCount(i);
    r.function().setParameter(repeat);
    return r;
}

uint16_t Up(uint16_t key) {
    return ev::ReleaseOf(key);
}

// Clicks an element through the skin's own mouse routine, as a user would.
void Click(skin::TSkin* skin, const char* element) {
    // A skin that is not loaded or lacks the element makes the click do nothing, and the pictures
    // go on from the state as it is.
    if (skin == nullptr) return;
    const skin::TSkinButton* b = skin->FindButton(element);
    if (b == nullptr) return;
    const skin::SkinRect r = b->Rect;
    // The middle of the element: edges at 10 and 30 give 20.
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2;
    // The pointer arrives with the button up, then presses and releases on the same spot.
    // ResetMouse afterwards takes the hover state away, so it does not show in the next picture.
    skin->HandleMouse(x, y, false, true);
    skin->HandleMouse(x, y, true, true);
    skin->HandleMouse(x, y, false, true);
    skin->ResetMouse();
}

// Shoots the window as it is now into the picture named `stem` (plus the language's suffix).
using Shoot = std::function<void(const char* stem)>;

// The manager with the first macro and one of its events selected, the insert panel, and a
// recording under way on the second macro.
void ShootManager(ui::TFormSetup& window, const macro::KeyRecord& first, const Shoot& shoot) {
    if (!window.OpenMacroWindow(SkinOf(EditorUse::Manager).skinFile, EditorUse::Manager, first))
        return;
    // Rows count from zero, so this is the fifth one.
    window.EventList()->setCurrentRow(4);
    shoot("macro-manager");
    // Ready to record after the selected event.
    Click(window.Skin(), el::kItemInsert);
    shoot("macro-insert");
    // The insert panel has a skin of its own, so its Cancel must be looked up there and not in the
    // window's skin.
    Click(window.InsertSkin(), el::kCancel);
    window.MacroList()->setCurrentRow(1);
    Click(window.Skin(), el::kStartRecord);
    // The keys go straight to KeyCallback, past the key filter, with invented times: 1000, 1090,
    // 1180 and 1270. The recording therefore looks the same on every run. The flag 0x80 is
    // kHookReleased.
    uint32_t t = 1000;
    const struct {
        uint32_t scan, flags;
    } typed[] = {{0x13, 0}, {0x13, 0x80}, {0x10, 0}, {0x10, 0x80}};  // R, Q
    for (const auto& k : typed) {
        (void)window.KeyCallback({0, k.scan, k.flags, t});
        t += 90;
    }
    shoot("recording");
    Click(window.Skin(), el::kStartRecord);
    (void)window.Close();
}

// A key's other uses: choosing a macro, Ctrl+Alt+Delete, the middle button 5 times and the
// key A until released.
void ShootKeyUses(ui::TFormSetup& window, const macro::KeyRecord& first, const Shoot& shoot) {
    macro::KeyRecord combination =
        Function(macro::kKeyCombination, {0x0100, 0, 0x0400, 0, 0x4C}, 0);
    combination.setModifier(0, true);
    combination.setModifier(2, true);
    const struct {
        EditorUse editorUse;
        macro::KeyRecord record;
        const char* stem;
    } uses[] = {
        {EditorUse::Select, first, "macro-select"},
        {EditorUse::Combination, combination, "shortcut"},
        {EditorUse::MouseRepeat,
         Function(macro::kMouseRepeat, {0x2004, ev::Delay(20), 0x6004, ev::Delay(20)}, 5),
         "fire-button"},
        {EditorUse::KeyRepeat,
         Function(macro::kKeyRepeat, {0x04, ev::Delay(35), 0x4004, ev::Delay(35)}, 0),
         "fire-keyboard"},
    };
    for (const auto& use : uses) {
        // A use whose window does not open is left out, and the others are still shot.
        if (!window.OpenMacroWindow(SkinOf(use.editorUse).skinFile, use.editorUse, use.record))
            continue;
        shoot(use.stem);
        (void)window.Close();
    }
}

}  // namespace

void ShootMacroWindows(TForm1& form, const SaveShot& save) {
    // Declared before the store and the window so that it outlives both; the folder and its files
    // are removed when it goes out of scope.
    QTemporaryDir folder;
    if (!folder.isValid()) return;
    // The path needs its closing slash.
    macro::MacroStore store(folder.path().toStdString() + "/");
    (void)store.LoadMacroStore(macro::StoreList::Keep);
    const macro::KeyRecord samples[] = {
        Sample(u"Sprint jump",
               {kShift, ev::Delay(40), kW, ev::Delay(250), kSpace, ev::Delay(30), Up(kSpace),
                ev::Delay(120), kE, ev::Delay(35), Up(kE), ev::Delay(15), Up(kW), Up(kShift)}),
        Sample(u"Reload & cover", {kR, ev::Delay(60), Up(kR), ev::Delay(500), kQ, Up(kQ)}),
        Sample(u"Build wall", {kQ, ev::Delay(20), Up(kQ)}), Sample(u"Emote 3", {kE, Up(kE)})};
    for (const macro::KeyRecord& r : samples) (void)store.AppendMacroRecord(r.name(), r);
    // Ends before the language is touched, so nothing has to be put back.
    if (!store.SaveMacroStore()) return;

    // The popup callback reads this by reference, so changing it before ShootKeyUses changes which
    // item the menus there answer.
    int tag = 2;  // the popup item the manager's menus answer
    ui::TFormSetup window({.skins = form.Env().skins,
                           .skinFolder = form.Env().skinPath,
                           .store = store,
                           .keyNames = form.Pages().keyNames(),
                           .texts = [&form](int id) { return form.GetText(id); },
                           .ownerRect = [&form] { return form.Window().geometry(); },
                           .ask = [](const std::string&, const QString&) { return 2; },
                           .popup = [&tag](QMenu& menu, const QPoint&) -> QAction* {
                               // Looks only at the menu's own actions and passes over submenus. An
                               // action without data reads as 0, so tag 0 also matches one of
                               // those. No match returns null, as if the menu had been dismissed.
                               for (QAction* a : menu.actions())
                                   if (a->menu() == nullptr && a->data().toInt() == tag) return a;
                               return nullptr;
                           }});
    // The language in use is remembered here and set again after the loop, since SetLanguage
    // changes the whole running form.
    const int language = form.Language().LanguageIndex();
    for (const auto& [index, suffix] : {std::pair{0, ""}, std::pair{1, "-zh-CN"}}) {
        form.SetLanguage(index);
        // `suffix` is copied into the lambda and everything else is held by reference, so `shoot`
        // must not be kept beyond this round of the loop.
        const Shoot shoot = [&, suffix = suffix](const char* stem) {
            // Lets pending layout and paint events run before the window is grabbed. In the second
            // round "recording" becomes "recording-zh-CN.png".
            QApplication::processEvents();
            save(window.grab().toImage(), QString(stem) + suffix + ".png");
        };
        ShootManager(window, samples[0], shoot);
        tag = 0;
        ShootKeyUses(window, samples[0], shoot);
    }
    form.SetLanguage(language);
}

}  // namespace app
