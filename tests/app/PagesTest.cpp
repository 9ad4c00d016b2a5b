// The keyboard pages as a user works them: the main window against the simulated keyboard in
// virtual time, each story checked on the keyboard and in the profile files.
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <set>

#include "FormRig.h"
#include "app/MessageWindow.h"
#include "device/Keyboard7341.h"
#include "lang/TextIds.h"
#include "macro/AssignFunction.h"
#include "macro/FunctionTemplates.h"
#include "skin/CaptionLook.h"
#include "skin/CenterEdit.h"
#include "ui/macro/MacroWindow.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/pages/PageElements.h"
#include "util/Fields.h"

namespace {

namespace s = device::settings;
namespace t = device::tables;

// Template indices of the assignment menu's items.
constexpr int kMute = 20;
constexpr int kAssignLaunch = 65;

// Drives the program through its skins and reads the outcome from three places: the page's
// captions, the simulated keyboard's live and stored memory, and the profile file. Open has to
// come first in a test, since the page helpers follow pointers that exist only once a keyboard is
// plugged in.
struct Pages : FormRig {
    Pages() {
        // The skins ask the probe whether Ctrl is held; the lambda reads the member at that
        // moment, so a test only sets ctrl before a click and clears it afterwards.
        probe.ctrl = [this] { return ctrl; };
    }

    // Starts with a keyboard and shows page `page`.
    void Open(int page) {
        Start();
        ASSERT_TRUE(Plug());
        ASSERT_TRUE(Click(kTabs[page]));
        ASSERT_NE(PagesOf(), nullptr);
    }
    device::TClassDevice7341& Model() const {
        // A cast to a reference throws if the keyboard is of another class, so a wrong model stops
        // the test here.
        return dynamic_cast<device::TClassDevice7341&>(Keyboard());
    }
    ui::pages::KeyboardPages* PagesOf() const {
        return dynamic_cast<ui::pages::KeyboardPages*>(Keyboard().pageSet());
    }
    // Dereferences the page set without a check; Open has made sure that it is there.
    skin::TSkin& Page(int n) const { return *PagesOf()->PageSkin(n); }
    skintest::SkinDriver Driver(int n) const { return skintest::SkinDriver(Page(n)); }
    skintest::SkinDriver Picture() const { return skintest::SkinDriver(*PagesOf()->Picture()); }
    // Clicks one end of a slider's track.
    void SlideTo(int page, const char* slider, bool high) {
        const skin::TSkinButton* b = Page(page).FindButton(slider);
        ASSERT_NE(b, nullptr);
        const int y = (b->Rect.top + b->Rect.bottom) / 2;
        // The right edge lies just outside the element, hence the minus one: a track from 10 to
        // 110 is touched at 10 or at 109.
        const int x = high ? b->Rect.right - 1 : b->Rect.left;
        skintest::SkinDriver driver = Driver(page);
        // Hover, press and release at the same point, the order in which a real mouse reports a
        // click.
        driver.MoveTo(x, y);
        driver.MoveTo(x, y, true);
        driver.MoveTo(x, y, false);
    }
    // The shown profile as its file holds it.
    device::ProfileRecord StoredProfile() const {
        // EXPECT and not ASSERT, because a function that returns a value cannot leave through
        // ASSERT. If the file cannot be read, the failure is noted and the bytes stay zero.
        device::ProfileRecord record;
        std::array<uint8_t, device::kProfileSize> bytes{};
        QFile file(QString::fromStdString(Model().ProfileFilePath(Model().shownProfile())));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(reinterpret_cast<char*>(bytes.data()), bytes.size()),
                  static_cast<qint64>(bytes.size()));
        record.fromBytes(bytes);
        return record;
    }
    // Counts since the last clearTransfers, so a test clears the list before the action it wants
    // to measure.
    size_t ColourMapPreviews() const {
        size_t n = 0;
        for (const sim::SimTransfer& transfer : keyboard->transfers())
            n += transfer.kind == sim::SimTransfer::Kind::SetFeature &&
                 transfer.reportId == protocol::feature::LiveColourMap;
        return n;
    }
    // Finds an effect's row by its English text, or -1. Callers use the result as an index, so the
    // text has to be one of the table's.
    static int Row(std::string_view english) {
        for (size_t row = 0; row < t::kEffects.size(); ++row)
            if (Text(t::kEffects[row].textId) ==
                QString::fromUtf8(english.data(), static_cast<int>(english.size())))
                return static_cast<int>(row);
        return -1;
    }
    static QString Text(int id);

    static constexpr const char* kTabs[] = {"Page1", "Page2", "Page3"};
    bool ctrl = false;
};

// Reads the English table straight from its file, once for all tests, so expectations do not
// depend on the language the form is showing. The line number is the id, trimming drops a carriage
// return at the end, and an id outside the file gives an empty string.
QString Pages::Text(int id) {
    static const std::vector<QString> english = [] {
        std::vector<QString> lines;
        QFile file(QString::fromStdString(util::GetProgramFolder() + "lang/en.txt"));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                lines.push_back(QString::fromUtf8(line).trimmed());
        return lines;
    }();
    return id >= 0 && static_cast<size_t>(id) < english.size() ? english[static_cast<size_t>(id)]
                                                               : QString();
}

// An effect's row is split in two for the keyboard: three variants to a group, so row 7 would be
// group 2, variant 1. The test follows the choice from the page to the preview, then to the
// keyboard's memory and the profile file.
TEST_F(Pages, EffectAndColourArePreviewedThenStored) {
    Open(1);
    const int row = Row("Flow by direction");
    ASSERT_GE(row, 0);
    prompter.popupTag = t::kEffects[static_cast<size_t>(row)].code;
    ASSERT_TRUE(Driver(1).Click("Backlight Effect"));
    EXPECT_EQ(Driver(1).Caption("Backlight Effect"),
              Text(t::kEffects[static_cast<size_t>(row)].textId));
    ASSERT_TRUE(Driver(1).Click("Basic Color3"));
    EXPECT_TRUE(Driver(1).IsDown("Basic Color3"));
    EXPECT_FALSE(Driver(1).IsDown("Basic Color1"));
    EXPECT_EQ(Driver(1).Caption("Color Preview G"), "255");  // yellow-ish third colour: G on

    // The keyboard shows it at once, stores it only on Apply.
    EXPECT_EQ(keyboard->liveSettings()[s::ColourIndex], 2);
    EXPECT_EQ(keyboard->liveSettings()[s::EffectGroup], row / 3);
    EXPECT_TRUE(keyboard->previewing());
    // The stored settings are a separate area and must not have moved while the preview is shown.
    EXPECT_NE(keyboard->memory(0, 24)[s::ColourIndex], 2);

    ASSERT_TRUE(Click("Apply"));
    EXPECT_FALSE(keyboard->previewing());
    EXPECT_EQ(keyboard->memory(0, 24)[s::ColourIndex], 2);
    const device::ProfileRecord stored = StoredProfile();
    EXPECT_EQ(stored.settings[s::ColourIndex], 2);
    EXPECT_EQ(stored.settings[s::EffectGroup], row / 3);
    // Every group has its own variant byte, placed at the start of the variants plus the group's
    // number.
    EXPECT_EQ(stored.settings[s::EffectVariant + static_cast<size_t>(row / 3)], row % 3);
}

TEST_F(Pages, PaintingSelectedKeysPreviewsOnceAndCancelRestoresTheMap) {
    Open(1);
    // Copied before anything is painted, as the reference for what Cancel has to bring back.
    const std::array<uint8_t, 72> storedMap = [this] {
        std::array<uint8_t, 72> map{};
        std::copy_n(keyboard->memory(0x100, 72), 72, map.begin());
        return map;
    }();
    ASSERT_TRUE(Driver(1).Click("LightEffect UserMode"));
    EXPECT_EQ(keyboard->liveSettings()[s::UserMode], 1);
    EXPECT_TRUE(Picture().IsEnabled("KEY_W"));

    // With Ctrl held, clicks collect keys into a selection and do not paint them yet.
    ctrl = true;
    for (const char* key : {"KEY_W", "KEY_A", "KEY_S"}) ASSERT_TRUE(Picture().Click(key));
    EXPECT_TRUE(Picture().IsDown("KEY_A"));
    ctrl = false;
    keyboard->clearTransfers();
    ASSERT_TRUE(Driver(1).Click("Basic Color3"));
    // Three keys are painted with one transfer of the whole map, not one transfer per key.
    EXPECT_EQ(ColourMapPreviews(), 1u);
    for (int key : {39, 59, 60}) {  // W, A, S in the key table
        // Key positions count from 1, so 1 is taken off before MapCell turns the position into a
        // cell; a negative cell would mean that the key has no lamp.
        const int cell = protocol::MapCell(
            static_cast<uint8_t>(Model().lighting().keyPositions[static_cast<size_t>(key)] - 1));
        ASSERT_GE(cell, 0);
        // Cells hold the colour's index plus one, because 0 means dark: the third colour, index 2,
        // is stored as 3.
        EXPECT_EQ(keyboard->liveColourMap()[static_cast<size_t>(cell)], 3) << key;
    }

    // A plain click paints one key and drops the selection.
    ASSERT_TRUE(Picture().Click("KEY_D"));
    EXPECT_FALSE(Picture().IsDown("KEY_A"));
    // The counter was not cleared in between, so 2 means that this click added one preview.
    EXPECT_EQ(ColourMapPreviews(), 2u);

    ASSERT_TRUE(Click("Cancel"));
    EXPECT_FALSE(keyboard->previewing());
    // The live map has to equal the stored one again, including the key painted last.
    EXPECT_TRUE(std::equal(storedMap.begin(), storedMap.end(), keyboard->liveColourMap().begin()));
}

// Assigns a media function and a program to two keys, then compares the bytes of each key record
// with the keyboard's memory before and after Apply.
TEST_F(Pages, KeyFunctionsReachTheKeyboardOnApply) {
    Open(2);
    prompter.popupTag = kMute;
    ASSERT_TRUE(Driver(2).Click("Macro Button1"));
    EXPECT_EQ(Driver(2).Caption("Macro Button1"), Text(27));  // "Mute"

    prompter.popupTag = kAssignLaunch;
    prompter.editAnswer = "/usr/bin/gnome-calculator";
    ASSERT_TRUE(Driver(2).Click("Macro Button2"));
    ASSERT_EQ(prompter.edits.size(), 1u);
    EXPECT_EQ(prompter.edits[0].skin, "skin_lanuch_program.ini");
    EXPECT_EQ(prompter.edits[0].title, Text(text::LaunchProgram));
    // The caption shows only the last part of the path.
    EXPECT_EQ(Driver(2).Caption("Macro Button2"), "gnome-calculator");
    EXPECT_EQ(Driver(2).Caption("Macro Button3"), Text(text::ButtonOff));

    // A cancelled dialog changes nothing.
    prompter.editAnswer.reset();
    ASSERT_TRUE(Driver(2).Click("Macro Button3"));
    EXPECT_EQ(Driver(2).Caption("Macro Button3"), Text(text::ButtonOff));

    // Key functions wait for the store: no preview carries them.
    const macro::KeyRecord& mute = *Model().GetKeyRecord(0, -1);
    // Bytes 46 to 299 of a key record, 254 in all, are the part that goes to the keyboard; for the
    // first key they belong at 0x180.
    EXPECT_FALSE(std::equal(mute.bytes.begin() + 46, mute.bytes.begin() + 300,
                            keyboard->memory(0x180, 254)));
    ASSERT_TRUE(Click("Apply"));
    // Records lie 256 bytes apart, so key 0 is at 0x180 and key 1 at 0x280.
    for (int key : {0, 1}) {
        const macro::KeyRecord& record = *Model().GetKeyRecord(key, -1);
        EXPECT_TRUE(std::equal(record.bytes.begin() + 46, record.bytes.begin() + 300,
                               keyboard->memory(static_cast<uint16_t>(0x180 + 256 * key), 254)))
            << key;
    }
    const device::ProfileRecord stored = StoredProfile();
    EXPECT_EQ(stored.keyRecords[0].bytes[47], 27);
    // The keyboard cannot hold a program's path, so the path is looked for in the profile file.
    EXPECT_EQ(QString::fromStdU16String(macro::BufferText(stored.keyPrograms[1].data())),
              "/usr/bin/gnome-calculator");
}

TEST_F(Pages, ARecordedMacroReachesTheKeyboardOnApply) {
    Open(2);
    ui::TFormSetup* window = form->FormSetup();
    ASSERT_NE(window, nullptr);
    // The manager, opened from the menu: a new macro "Burst" recorded from A and B.
    prompter.popupTag = macro::kTemplateMacro;
    // Runs in place of the modal dialog: it opens the real macro window, works it like a user and
    // returns the window's answer. It returns 2, a cancel, if the window does not open.
    prompter.macroWindow = [window](const std::string& skin, macro::EditorUse use,
                                    macro::KeyRecord& record) {
        EXPECT_EQ(skin, "skin_macro_manager.ini");
        EXPECT_EQ(use, macro::EditorUse::Manager);
        if (!window->OpenMacroWindow(skin, use, record)) return 2;
        skintest::SkinDriver driver(*window->Skin());
        window->NameEdit()->setText("Burst");
        EXPECT_TRUE(driver.Click("BUTTON_New"));
        EXPECT_TRUE(driver.Click("BUTTON_Start_Record"));
        // With the first key down at 100 the events fall at 100, 160, 600 and 660, so the pauses
        // between them are 60, 440 and 60 ms.
        uint32_t time = 100;
        for (const uint32_t scan : {0x1Eu, 0x30u}) {
            window->KeyCallback({0, scan, 0, time});
            // 0x80 marks the release of the key.
            window->KeyCallback({0, scan, 0x80, time + 60});
            time += 500;
        }
        // The same button ends the recording it began; this must happen before Ok, which takes
        // over the result.
        EXPECT_TRUE(driver.Click("BUTTON_Start_Record"));
        EXPECT_TRUE(driver.Click("Ok"));
        const int answer = window->Close();
        // The caller's record is replaced only after Ok, so a cancelled window leaves the key as
        // it was.
        if (answer == 1) record = window->WorkingRecord();
        return answer;
    };
    ASSERT_TRUE(Driver(2).Click("Macro Button1"));
    ASSERT_EQ(prompter.macroWindows.size(), 1u);
    EXPECT_EQ(Driver(2).Caption("Macro Button1"), "Burst");
    const macro::KeyRecord& key = *Model().GetKeyRecord(0, -1);
    EXPECT_EQ(key.function().type(), macro::kMacro);
    // Four key events and the three pauses between them make seven.
    EXPECT_EQ(key.function().eventCount(), 7u);  // A, 60 ms, A up, 440 ms, B, 60 ms, B up

    ASSERT_TRUE(Click("Apply"));
    EXPECT_TRUE(
        std::equal(key.bytes.begin() + 46, key.bytes.begin() + 300, keyboard->memory(0x180, 254)));
    EXPECT_EQ(StoredProfile().keyRecords[0].name(), u"Burst");

    // Choosing a macro for a key: cancelled, the key keeps its function.
    prompter.popupTag = -1;
    prompter.macroWindow = nullptr;
    ASSERT_TRUE(Driver(2).Click("Macro Button2"));
    EXPECT_EQ(Driver(2).Caption("Macro Button2"), Text(text::ButtonOff));
}

// Each slider is pushed to both ends, which pins the range of its value and the wording of its
// caption. The values left at the high ends are then checked in the model.
TEST_F(Pages, RepeatCaptionsAndSlidersAtTheirEnds) {
    Open(0);
    const QString delay = Text(text::RepeatDelay), speed = Text(text::RepeatSpeed);
    const struct {
        bool high;
        const char* slider;
        const char* caption;
        QString shown;
    } cases[] = {{false, "Repeat Delay", "Repeat Delay Caption", delay + "...0.25 Sec."},
                 {true, "Repeat Delay", "Repeat Delay Caption", delay + "...1.00 Sec."},
                 {false, "Repeat Speed", "Repeat Speed Caption", speed + "...2.50 T/S."},
                 {true, "Repeat Speed", "Repeat Speed Caption", speed + "...30.00 T/S."}};
    for (const auto& c : cases) {
        SlideTo(0, c.slider, c.high);
        EXPECT_EQ(Driver(0).Caption(c.caption), c.shown) << c.slider << c.high;
    }
    // Four delay steps of a quarter second: step 0 reads 0.25 and step 3 reads 1.00.
    EXPECT_EQ(Model().shown().repeatDelay, 3);
    EXPECT_EQ(Model().shown().repeatSpeed, 31);
    EXPECT_EQ(system.keyboardDelay(), 3);  // the desktop follows at once
    EXPECT_FALSE(keyboard->previewing());  // the keyboard does not

    // Unlike the repeat settings, the key mode belongs to the keyboard and is previewed at once.
    ASSERT_TRUE(Driver(0).Click("Key Std Mode"));
    EXPECT_EQ(keyboard->liveSettings()[s::RolloverMode], 0);
    ASSERT_TRUE(Driver(0).Click("Key Game Mode"));
    EXPECT_EQ(keyboard->liveSettings()[s::RolloverMode], 1);
}

TEST_F(Pages, BacklightControlsFollowTheEffect) {
    Open(1);
    // Picks an effect as the user does: the menu is answered with the effect's code, found by its
    // English name.
    const auto choose = [this](std::string_view effect) {
        prompter.popupTag = t::kEffects[static_cast<size_t>(Row(effect))].code;
        return Driver(1).Click("Backlight Effect");
    };
    ASSERT_TRUE(choose("Constantly bright"));
    EXPECT_FALSE(Driver(1).IsEnabled("Speed"));
    // The caption is dimmed along with the slider, so both tell the user that speed has no part in
    // this effect.
    EXPECT_EQ(Page(1).FindButton("Speed Caption")->FontNormal.Color, skin::colours::kDark);
    EXPECT_TRUE(Driver(1).IsEnabled("Basic Color1"));

    ASSERT_TRUE(choose("Trial of light"));
    EXPECT_TRUE(Driver(1).IsEnabled("Speed"));
    for (const char* colour : {"Basic Color1", "Basic Color9"})
        EXPECT_FALSE(Driver(1).IsEnabled(colour));

    // User mode: the paint colour shows, the multicolour button turns dark grey and paints
    // keys dark, the speed has no say.
    ASSERT_TRUE(Driver(1).Click("LightEffect UserMode"));
    EXPECT_FALSE(Driver(1).IsEnabled("Speed"));
    const auto* multicolour = Page(1).FindButton("Basic Color9")->as<skin::ColourKind>();
    ASSERT_NE(multicolour, nullptr);
    EXPECT_FALSE(multicolour->Rainbow);
    EXPECT_EQ(multicolour->FillColor, skin::Rgb(50, 50, 50));
    ctrl = true;
    ASSERT_TRUE(Picture().Click("KEY_Q"));
    ctrl = false;
    ASSERT_TRUE(Driver(1).Click("Basic Color9"));
    // The dark entry is written as 0, the value the other colours leave free by counting from 1 in
    // the map.
    EXPECT_EQ(Model().UserCell(0, 38, false), 0);  // Q
    // The ninth button is remembered as index 8, although what it paints is darkness and not a
    // ninth colour.
    EXPECT_EQ(Model().shown().paintColour, 8);
}

TEST_F(Pages, TypedColourNumbersOnlyChangeTheirDisplay) {
    Open(1);
    prompter.popupTag = t::kEffects[static_cast<size_t>(Row("Constantly bright"))].code;
    ASSERT_TRUE(Driver(1).Click("Backlight Effect"));
    ASSERT_TRUE(Driver(1).Click("Basic Color1"));
    skin::TCenterEdit* red = PagesOf()->Picker()->edits[0];
    ASSERT_TRUE(red->isVisible());
    red->setFocus();
    red->selectAll();
    // Sent as separate key presses, so the edit's own handling sees 3, 30 and then 300, and limits
    // the last one to 255.
    for (const QString key : {"3", "0", "0"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + key.toInt(), Qt::NoModifier, key);
        QCoreApplication::sendEvent(red, &press);
    }
    EXPECT_EQ(Driver(1).Caption("Color Preview R"), "255");
    // Still the first colour: typed numbers do not pick another one.
    EXPECT_EQ(Model().shown().settings[s::ColourIndex], 0);
}

TEST_F(Pages, GameModeAndItsOptions) {
    Open(2);
    ASSERT_TRUE(Driver(2).Click("G Mode On"));
    EXPECT_EQ(keyboard->liveSettings()[s::GameMode], 1);
    ASSERT_TRUE(Driver(2).Click("G Mode Option Dis Alt_F4"));
    EXPECT_EQ(keyboard->liveSettings()[s::GameOptions] & 0x04, 0x04);
    // Clicked twice, on and off again, so bit 0x40 has to be clear at the end.
    ASSERT_TRUE(Driver(2).Click("G Mode Option Swap WASD"));
    ASSERT_TRUE(Driver(2).Click("G Mode Option Swap WASD"));
    EXPECT_EQ(keyboard->liveSettings()[s::GameOptions] & 0x40, 0);
    (void)Driver(2).Click("G Mode Option Dis win");
    EXPECT_TRUE(Driver(2).IsDown("G Mode Option Dis win"));
    ASSERT_TRUE(Driver(2).Click("G Mode Off"));
    EXPECT_EQ(keyboard->liveSettings()[s::GameMode], 0);
}

// The form starts in English, so the order 1, 2, 0 makes every step a real change and also covers
// the way back.
TEST_F(Pages, LanguageRelabelsEveryPage) {
    Open(1);
    const struct {
        int page;
        const char* element;
        int text;
    } labels[] = {{0, "Key Mode Caption", text::KeyModeCaption},
                  {1, "Brightness Caption", text::Brightness},
                  {2, "G Mode Function Caption", text::GameModeFunction}};
    for (int language : {1, 2, 0}) {
        form->SetLanguage(language);
        for (const auto& l : labels)
            EXPECT_EQ(Driver(l.page).Caption(l.element), form->GetText(l.text)) << language;
        // Only the beginning is compared, because the caption goes on with the slider's present
        // value.
        EXPECT_TRUE(
            Driver(0).Caption("Repeat Delay Caption").startsWith(form->GetText(text::RepeatDelay)));
        EXPECT_EQ(PagesOf()->EffectMenu()->actions().first()->text(),
                  form->GetText(t::kEffects[0].textId));
    }
    EXPECT_NE(form->GetText(text::Brightness), Text(text::Brightness) + "x");
}

// Page 0 is stored with the profile by Apply, then the whole program is ended and started again,
// so the page can only come back from the file.
TEST_F(Pages, ThePageShownAtApplyComesBackAtStart) {
    Open(0);
    ASSERT_TRUE(Click("Apply"));
    End();
    // The simulated bus outlives the program, so the keyboard is taken off it by hand before the
    // next start plugs it in again.
    bus.unplug(*keyboard);
    Start();
    ASSERT_TRUE(Plug());
    EXPECT_EQ(Keyboard().activePage(), 0);
    EXPECT_TRUE(skintest::SkinDriver(*form->Window().MainSkin()).IsDown("Page1"));
}

TEST_F(Pages, UnplugClosesTheWindowAndTakesBackThePreview) {
    Open(1);
    ASSERT_TRUE(Driver(1).Click("Basic Color2"));
    ASSERT_TRUE(keyboard->previewing());
    Unplug();
    EXPECT_FALSE(form->Window().isVisible());
    // Closed as by the user: the unapplied edit is dropped, the profile is the stored one.
    EXPECT_NE(Model().shown().settings[s::ColourIndex], 1);
}

TEST_F(Pages, QuestionsOpenOverTheMainWindow) {
    Open(2);
    app::MainWindow& window = form->Window();
    // Moved off its first position, so a question centred on the screen would not pass by chance.
    window.move(window.pos() + QPoint(40, 30));
    QCoreApplication::processEvents();
    app::MessageWindow& hint = form->FormHint();
    ASSERT_TRUE(hint.Open("skin_message.ini", "?", "t", ""));
    EXPECT_EQ(hint.geometry().center(), window.frameGeometry().center());
    hint.hide();
}

}  // namespace

namespace {

// Two seconds of a moving effect are sampled from one key, and then the window is hidden. The
// timer that reads the live lighting must run in the first part and stop in the second, or the
// keyboard would be asked for a picture nobody sees.
TEST_F(Pages, ThePictureFollowsTheLiveLightingOnlyWhileShown) {
    Open(1);
    const int row = Row("Flow by direction");
    prompter.popupTag = t::kEffects[static_cast<size_t>(row)].code;
    ASSERT_TRUE(Driver(1).Click("Backlight Effect"));
    const auto colourOf = [this](const char* key) {
        return PagesOf()->Picture()->FindButton(key)->as<skin::ColourKind>()->FillColor;
    };
    ASSERT_TRUE(Model().lightingTimer().enabled());
    // A set keeps each colour once, so its size is the number of different colours seen in 20
    // samples.
    std::set<skin::TColor> seen;
    for (int step = 0; step < 20; ++step) {
        (void)RunUntil([] { return false; }, 100);
        seen.insert(colourOf("KEY_G"));
    }
    EXPECT_GT(seen.size(), 3u);  // the effect moves across the keys

    ASSERT_TRUE(Click("Exit"));  // to the tray
    EXPECT_FALSE(Model().lightingTimer().enabled());
}

// Each lamp of the picture shows its own indicator byte of the live lighting: Num Lock on
// lights the Num Lock lamp and no other.
TEST_F(Pages, EachLockLampShowsItsOwnIndicator) {
    Open(1);
    const auto lit = [this](std::string_view lamp) {
        const skin::TSkinButton* element = PagesOf()->Picture()->FindButton(lamp);
        return element != nullptr &&
               element->as<skin::ColourKind>()->FillColor == ui::pages::elements::kLampOn;
    };
    // Each row switches on one input and leaves the others at 0, so a lamp wired to a neighbour's
    // byte lights in the wrong row.
    const struct {
        std::string_view lamp;
        uint8_t leds;  // the host's Num, Caps and Scroll Lock (bits 0, 1, 2)
        uint8_t gameOptions;
        uint8_t brightness;
    } cases[] = {
        {"STATE_LED_NUM_LOCK", 1, 0, 0},    {"STATE_LED_CAPS_LOCK", 2, 0, 0},
        {"STATE_LED_SCROLL_LOCK", 4, 0, 0}, {"STATE_LED_WIN_LOCK", 0, 1, 0},
        {"STATE_LED_BTL", 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lamp);
        keyboard->setLeds(c.leds);
        std::array<uint8_t, 22> settings{};
        // Starts from the keyboard's own settings so that only the two bytes set below differ from
        // what it holds.
        std::copy_n(keyboard->memory(protocol::kSettingsAddress, settings.size()), settings.size(),
                    settings.begin());
        settings[s::GameOptions] = c.gameOptions;
        settings[s::Brightness] = c.brightness;
        // Changes the settings from the keyboard's side, as its own keys would, so the picture has
        // to find out by reading them.
        keyboard->changeSettingsByUser(settings);
        // The picture catches up only when the lighting is next read, hence the wait of up to two
        // seconds.
        EXPECT_TRUE(RunUntil([&] { return lit(c.lamp); }, 2000));
        // Going over all lamps also proves that the lamp of the row before has gone out.
        for (std::string_view lamp : t::kIndicatorNames)
            EXPECT_EQ(lit(lamp), lamp == c.lamp) << lamp;
    }
}

}  // namespace
