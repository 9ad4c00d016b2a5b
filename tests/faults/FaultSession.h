// One start of the main form against a fresh simulated keyboard in virtual time, with its own
// configuration folder: what the fault tests start again for every cut.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "VirtualTime.h"
#include "app/FormRig.h"
#include "device/Keyboard7341.h"
#include "skin/TestProbe.h"
#include "ui/pages/KeyboardPages.h"

namespace {

// Builds the whole program around simulated parts and lets a test drive it click by click. Start
// must run first, because it sets the form that the lookups go through; Plug then brings a model,
// and clicks on pages and on the picture find their skins through that model. Model, pages and
// skins are looked up afresh on each call, so a click returns false when one of them is not there.
struct Session {
    Session(std::string folder, uint16_t firmware) : config(std::move(folder)) {
        system.keys = platform::HookKeyFromX11;
        probe.foreground = [](const QWidget*) { return true; };
        // Reads the field at the moment of asking, so a journey holds Ctrl for just some clicks by
        // setting it. The captured pointer ties the probe to this object, which is why a Session
        // is not copied.
        probe.ctrl = [this] { return ctrl; };
        keyboard = &bus.addKeyboard({.firmwareVersion = firmware});
    }
    // Ends the program while the loop, bus, skins and prompter it was given still exist.
    ~Session() {
        form = nullptr;
        program.reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Start() {
        const std::string build = util::GetProgramFolder();
        program = app::Assemble({
            .loop = loop,
            .bus = bus,
            .system = system,
            .desktop = &desktop,
            .prompter = &prompter,
            .skins = &skins,
            .folders = {.skins = build + "skins/", .data = build, .config = config},
        });
        form = &program->Form();
        (void)program->Start();
    }
    // Runs virtual time (and Qt's posted events) until `done` or `ms` passed.
    bool RunUntil(const std::function<bool()>& done, uint32_t ms) {
        return testing_support::RunUntil(loop, done, ms);
    }
    // The condition never holds, so the full time passes and the result says nothing.
    void RunFor(uint32_t ms) {
        (void)RunUntil([] { return false; }, ms);
    }
    bool Connected() const {
        const device::TClassDevice* model = form->Devices().At(0);
        return model != nullptr && model->IsConnected();
    }
    // Waits at most five seconds of virtual time; false means no connected model by then. Also
    // brings the same keyboard back after a cut.
    bool Plug() {
        bus.plug(*keyboard);
        return RunUntil([this] { return Connected(); }, 5000);
    }

    // Null when there is no device or the first one is of another class.
    device::TClassDevice7341* Model() const {
        return dynamic_cast<device::TClassDevice7341*>(form->Devices().At(0));
    }
    ui::pages::KeyboardPages* Pages() const {
        device::TClassDevice7341* model = Model();
        return model == nullptr ? nullptr
                                : dynamic_cast<ui::pages::KeyboardPages*>(model->pageSet());
    }
    skin::TSkin* PageSkin(int n) const {
        ui::pages::KeyboardPages* pages = Pages();
        return pages == nullptr ? nullptr : pages->PageSkin(n);
    }
    // Clicks on the main window, a page, the keyboard picture: false when it is not there.
    bool ClickMain(const char* element) {
        return form->Window().MainSkin() != nullptr &&
               skintest::SkinDriver(*form->Window().MainSkin()).Click(element);
    }
    bool ClickPage(int page, const char* element) {
        skin::TSkin* skin = PageSkin(page);
        return skin != nullptr && skintest::SkinDriver(*skin).Click(element);
    }
    bool ClickPicture(const char* key) {
        ui::pages::KeyboardPages* pages = Pages();
        return pages != nullptr && pages->Picture() != nullptr &&
               skintest::SkinDriver(*pages->Picture()).Click(key);
    }
    // Drags a slider to one end of its track.
    bool SlideTo(int page, const char* slider, bool high) {
        skin::TSkin* skin = PageSkin(page);
        const skin::TSkinButton* b = skin == nullptr ? nullptr : skin->FindButton(slider);
        if (b == nullptr) return false;
        const int y = (b->Rect.top + b->Rect.bottom) / 2;
        // The right edge counts as outside: a Rect from 10 to 110 gives 109 for high and 10 for
        // low.
        const int x = high ? b->Rect.right - 1 : b->Rect.left;
        skintest::SkinDriver driver(*skin);
        driver.MoveTo(x, y);
        driver.MoveTo(x, y, true);
        driver.MoveTo(x, y, false);
        return true;
    }

    // Declared first because the bus is built on it; members are destroyed in reverse order, so it
    // also outlives them.
    platform::VirtualLoop loop;
    sim::SimHidBus bus{loop};
    testing_support::FakeSystem system;
    skintest::TestProbe probe;
    skin::SkinContext skins{probe};
    ScriptPrompter prompter;
    RecordingDesktop desktop;
    std::string config;  // ends in '/'
    sim::SimKeyboard* keyboard = nullptr;
    std::unique_ptr<app::Program> program;
    // Borrowed from the program: null until Start, and cleared before the program goes.
    app::TForm1* form = nullptr;
    bool ctrl = false;
};

}  // namespace
