// The census of the main window: every visible, enabled element of the main skin, of each page
// and of the keyboard picture, taken from the skin files and clicked once through real events
// on a freshly started window with a simulated keyboard.
#include "FormRig.h"
#include "skin/Census.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/update/UpdateWindow.h"
#include "util/Files.h"

namespace {

using Exempt = std::vector<std::pair<std::string, std::string>>;

// Each census round calls Fresh to build a window, reads its effects through State and tears it
// down with Close. Fresh resets the recorded answers and the configuration folder, so one click's
// effects do not leak into the next round.
struct MainCensus : FormRig {
    MainCensus() {
        // A fixed answer, so the result does not depend on the real keyboard of the machine
        // running the test.
        probe.ctrl = [] { return false; };
    }

    // A new start on an empty configuration with a new keyboard, on page `page` (-1: as the
    // window opens), Customize on when asked.
    void Fresh(int page, bool customize, uint16_t firmware = 0) {
        // The previous run has to end before the folder and the keyboard it worked with are
        // replaced.
        End();
        fs::remove_all(config);
        prompter.answers = {1, 1, 1};
        // State builds its text from these records; leftovers would show up in the new round's
        // state.
        prompter.asked.clear();
        prompter.notices.clear();
        prompter.popups.clear();
        prompter.popupMenus.clear();
        prompter.macroWindows.clear();
        prompter.edits.clear();
        prompter.dialogs = 0;
        desktop.opened.clear();
        prompter.popupTag = 1;
        prompter.saveFile = QString::fromStdString(config + "out.M412");
        // The folder was just removed, so this name leads to no file and an open meets a missing
        // one.
        prompter.openFile = QString::fromStdString(config + "missing.M412");
        // Firmware 0 stands for the simulated keyboard's own default version.
        keyboard =
            firmware != 0 ? &bus.addKeyboard({.firmwareVersion = firmware}) : &bus.addKeyboard();
        Start();
        // Plugged in after the start, so the window goes through its connection handling; the wait
        // below lets that finish.
        bus.plug(*keyboard);
        ASSERT_TRUE(RunUntil([this] { return Keyboard().IsConnected(); }, 5000));
        // The condition is never true, so events are processed for the whole time and the window
        // can settle.
        RunUntil([] { return false; }, 300);
        if (page >= 0) {
            // A failed ASSERT leaves Fresh alone, not the test that called it.
            ASSERT_TRUE(Click(kTabs[page]));
        }
        if (customize) {
            // The Customize switch is on page 1, so callers asking for it pass that page.
            ASSERT_TRUE(PageDriver(1).Click("LightEffect UserMode"));
        }
    }
    void Close() {
        // Unplugged while the application still runs; the pointer is null if no round has added a
        // keyboard yet.
        if (keyboard != nullptr) bus.unplug(*keyboard);
        End();
    }
    ui::pages::KeyboardPages* PagesOf() const {
        // Gives null when the page set is of another kind. PageDriver and the census callbacks
        // dereference the result at once, so the pages must exist by then.
        return dynamic_cast<ui::pages::KeyboardPages*>(Keyboard().pageSet());
    }
    skintest::SkinDriver PageDriver(int n) const {
        return skintest::SkinDriver(*PagesOf()->PageSkin(n));
    }
    // Flattens what a click can leave behind into one text that can be compared: questions,
    // notices, opened targets, counts of windows and popups, and the name and content of each file
    // in the configuration folder. Popups, macro windows and edits count by number, not by
    // content.
    std::string State() {
        std::string text;
        for (const QString& q : prompter.asked) text += q.toStdString() + "|";
        for (const QString& q : prompter.notices) text += q.toStdString() + "|";
        for (const std::u16string& o : desktop.opened)
            text += QString::fromStdU16String(o).toStdString() + "|";
        text += std::to_string(prompter.dialogs) + "/" + std::to_string(prompter.popups.size()) +
                "/" + std::to_string(prompter.macroWindows.size()) + "/" +
                std::to_string(prompter.edits.size()) + "/";
        // Iterating over a folder that does not exist would throw.
        if (fs::exists(config))
            for (const auto& entry : fs::recursive_directory_iterator(config))
                if (entry.is_regular_file())
                    text += entry.path().filename().string() + "=" +
                            util::ReadFile(entry.path().string(), 1 << 20).bytes;
        return text;
    }
    // The skin comes as a function because each opening builds a new window; a pointer taken
    // beforehand would belong to an earlier one.
    void Census(const char* use, int page, bool customize,
                const std::function<skin::TSkin*()>& skin, const Exempt& noEffect) {
        skintest::RunCensus({.name = use,
                             .open = [&]() -> skin::TSkin* {
                                 Fresh(page, customize);
                                 return form ? skin() : nullptr;
                             },
                             .close = [&] { Close(); },
                             .state = [&] { return State(); },
                             .noEffect = noEffect});
    }

    // Indexed by the same page numbers, from 0, that PageSkin takes; -1 must not reach it.
    static constexpr const char* kTabs[] = {"Page1", "Page2", "Page3"};
};

// The exemptions pair an element's name with the reason why clicking it changes nothing in this
// starting state. They depend on that state: "LightEffect UserMode" is exempt only in the round
// where Customize is already on.
TEST_F(MainCensus, MainWindowAndPages) {
    Census("main window", -1, false, [&] { return form->Window().MainSkin(); },
           {{"Update Tool", "no update is offered for the keyboard's firmware"},
            {"Page3", "the page shown at start"},
            {"Reset", "nothing to forget right after the start"}});
    const std::pair<std::string, std::string> colourNumbers[] = {
        {"Color Preview R", "shows the colour's red number"},
        {"Color Preview G", "shows the colour's green number"},
        {"Color Preview B", "shows the colour's blue number"}};
    const std::pair<std::string, std::string> noSideLights = {
        "Side Backlight Effect", "a bare spot: the keyboard has no side lights"};
    // In the order of kTabs, since the loop below uses one index for both.
    const Exempt pages[] = {
        {{"Key Game Mode", "the rollover already chosen"}},
        {{"LightEffect", "the effect mode already chosen"},
         noSideLights,
         colourNumbers[0],
         colourNumbers[1],
         colourNumbers[2]},
        {{"G Mode Off", "game mode is already off"}},
    };
    for (int page = 0; page < 3; ++page)
        Census(
            kTabs[page], page, false, [&, page] { return PagesOf()->PageSkin(page); }, pages[page]);
    Census("backlight page, Customize", 1, true, [&] { return PagesOf()->PageSkin(1); },
           {{"LightEffect UserMode", "Customize is already on"},
            {"Basic Color1", "already the paint colour, and no key is selected"},
            noSideLights,
            colourNumbers[0],
            colourNumbers[1],
            colourNumbers[2]});
    Census("keyboard picture, Customize", 1, true, [&] { return PagesOf()->Picture(); },
           {{"KEY_NONUS_BACK_OBLIQUELINE", "a key this keyboard lacks: a bare spot"},
            {"KEY_BACK_OBLIQUELINE1", "a key this keyboard lacks: a bare spot"},
            {"KEY_BACK_NONUS_PRIME", "a key this keyboard lacks: a bare spot"},
            {"KEY_K56", "a key this keyboard lacks: a bare spot"}});
}

// The update window as it opens from "Update Tool": on its list with an update offered, on
// its progress page (flashing a file of the user's) with the firmware up to date.
TEST_F(MainCensus, UpdateWindow) {
    for (const bool offered : {true, false}) {
        skintest::RunCensus(
            {.name = offered ? "update window, an update offered" : "update window, up to date",
             .open = [&]() -> skin::TSkin* {
                 // Version 0x0004 is old enough for an update to be offered; 0 takes the default
                 // keyboard, which is up to date.
                 Fresh(-1, false, offered ? 0x0004 : 0);
                 ui::TFormUpdate& window = *form->FormUpdate();
                 if (!window.OpenUpdateWindow(ui::UpdateStart::List)) return nullptr;
                 return offered ? window.ListSkin() : window.ProgressSkin();
             },
             .close =
                 [&] {
                     // The form is missing if the start failed; otherwise the update window closes
                     // before the main window that owns it goes.
                     if (form) (void)form->FormUpdate()->CloseWindow();
                     Close();
                 },
             .state =
                 [&] {
                     // Gives effects that arrive through later events time to show before the
                     // state is read.
                     RunUntil([] { return false; }, 200);
                     // Flashing changes the keyboard rather than the files, so its version has to
                     // be part of the state.
                     return State() + std::to_string(keyboard->firmwareVersion());
                 },
             .noEffect = {}});
    }
}

}  // namespace
