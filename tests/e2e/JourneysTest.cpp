// The program as a user meets it: every step a real click or key press on the X display, each
// journey checked afterwards on the simulated keyboard and in the configuration folder.
#include <QFile>
#include <QSystemTrayIcon>
#include <array>
#include <filesystem>
#include <map>

#include "JourneyRig.h"
#include "TextFieldClient.h"
#include "WindowHelperClient.h"
#include "app/MainWindow.h"
#include "app/Tray.h"
#include "device/Keyboard7341.h"
#include "device/KeyboardTables.h"
#include "device/ProfileRecord.h"
#include "lang/StringTable.h"
#include "macro/KeyRecord.h"
#include "macro/MacroStore.h"
#include "protocol/Factory.h"
#include "protocol/Lighting.h"
#include "util/Files.h"

namespace {

namespace fs = std::filesystem;
namespace s = device::settings;
using e2e::Hand;
using e2e::OnUi;
using e2e::Read;

constexpr const char* kMain = "skin_main.ini";
constexpr const char* kBacklight = "M412/skin_backlight.ini";
constexpr const char* kAssignment = "M412/skin_assignment.ini";
constexpr const char* kPicture = "M412/skin_keyboard.ini";

// The line `id` of the English string table.
QString English(int id) {
    // Read once, on the first call, and kept for the rest of the run. The id is the zero-based
    // line number, so empty lines stay in the list.
    static const std::vector<QString> lines = [] {
        std::vector<QString> all;
        QFile file(QString::fromStdString(util::GetProgramFolder() + "lang/en.txt"));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                all.push_back(QString::fromUtf8(line).trimmed());
        return all;
    }();
    return id >= 0 && static_cast<size_t>(id) < lines.size() ? lines[static_cast<size_t>(id)]
                                                             : QString();
}

// `text` (ASCII) as the profile files store it: UTF-16, little-endian.
std::string Utf16Bytes(const std::string& text) {
    std::string bytes;
    // The braces append two bytes, so the zero is kept: "e2" becomes 65 00 32 00. No terminator is
    // added, which lets find() match the result in the middle of a file.
    for (const char c : text) bytes += {c, '\0'};
    return bytes;
}

// Reads the same settings from the simulated keyboard, from the program's own records and from the
// configuration folder, so that a journey can compare them.
struct Journeys : e2e::JourneyRig {
    device::TClassDevice7341& Model() const {
        return dynamic_cast<device::TClassDevice7341&>(Keyboard());
    }
    // Profile `n` (0-based) as its file in the configuration folder holds it.
    device::ProfileRecord StoredProfile(int n) const {
        const std::string bytes = ConfigFile("Default" + std::to_string(n + 1) + ".M412");
        device::ProfileRecord record;
        // The buffer starts as zeros and the copy takes the shorter of the two lengths. A file of
        // the wrong size notes a failure, and what a short one lacks stays zero.
        std::array<uint8_t, device::kProfileSize> raw{};
        EXPECT_EQ(bytes.size(), raw.size()) << "profile file " << n + 1;
        std::copy_n(bytes.begin(), std::min(bytes.size(), raw.size()), raw.begin());
        record.fromBytes(raw);
        return record;
    }
    // Every file of the configuration folder by name, whole.
    std::map<std::string, std::string> ConfigFiles() const {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(config))
            if (entry.is_regular_file()) {
                const std::string name = entry.path().filename().string();
                files[name] = ConfigFile(name);
            }
        return files;
    }
    // The keyboard's stored colour-map cell of key `key` (the model's key table), or -1.
    int StoredCell(int key) const {
        // One is taken off the table's position before the lookup, so position 5 is looked up as
        // 4; a position of 0 would wrap to 255.
        const int cell = protocol::MapCell(
            static_cast<uint8_t>(Model().lighting().keyPositions[static_cast<size_t>(key)] - 1));
        return cell < 0 ? -1 : keyboard->memory(0x100, 72)[cell];
    }
    // Reads the map the keyboard is showing, not the one in its memory. During a preview the two
    // may differ: a painted key has its new colour here first.
    int LiveCell(int key) const {
        const int cell = protocol::MapCell(
            static_cast<uint8_t>(Model().lighting().keyPositions[static_cast<size_t>(key)] - 1));
        return cell < 0 ? -1 : keyboard->liveColourMap()[static_cast<size_t>(cell)];
    }
    // The index of a key of the picture in the program's key table, or -1.
    static int KeyIndex(std::string_view name) {
        // The result indexes keyPositions in StoredCell and LiveCell, so callers must rule out -1
        // first: cast to size_t it would reach far outside the table.
        for (size_t i = 0; i < device::tables::kKeyNames.size(); ++i)
            if (device::tables::kKeyNames[i] == name) return static_cast<int>(i);
        return -1;
    }
    // Programmable key `key`'s block as the keyboard stores it equals the program's record.
    bool KeyStored(int key) const {
        const macro::KeyRecord& record = *Model().GetKeyRecord(key, -1);
        // Bytes 46 to 299 of the record, 254 in all, are compared with the key's block; the first
        // 46 take no part. Blocks lie 256 bytes apart: key 0 is at 0x180, key 1 at 0x280, key 2 at
        // 0x380.
        return std::equal(record.bytes.begin() + 46, record.bytes.begin() + 300,
                          keyboard->memory(static_cast<uint16_t>(0x180 + 256 * key), 254));
    }
    // Right-clicks the program's icon in the tray (trayer) and chooses `item` from its menu.
    bool TrayMenu(Hand& hand, const QString& item) {
        std::optional<QRect> icon;
        // The icon may not have its place in the tray yet, so its geometry is polled until the
        // rectangle has an area whose centre can be clicked.
        if (!Hand::WaitHere(
                [&] {
                    icon = Read<QRect>([this] { return form->TrayIcon().Icon().geometry(); });
                    return icon && icon->isValid() && !icon->isEmpty();
                },
                5000)) {
            ADD_FAILURE() << "the tray icon has no place in trayer; screen: "
                          << hand.Screenshot("tray");
            return false;
        }
        hand.Click(icon->center(), 3);
        return hand.ChooseMenu({item});
    }
    // Opens page tab `tab` ("Page1".."Page3") and waits for its element `element`.
    static bool OpenPage(Hand& hand, const char* tab, const char* ini, const char* element) {
        if (!hand.ClickElement(kMain, tab)) return false;
        return Hand::WaitHere([&] { return hand.Element(ini, element).has_value(); }, 3000);
    }
    // Clicks the main window's OK/SAVE ("Apply") and waits for the keyboard to store.
    bool Apply(Hand& hand) {
        if (!hand.ClickElement(kMain, "Apply")) return false;
        // The condition also holds when no preview was running, which is why journeys that check
        // the keyboard's memory go on to wait for the expected bytes.
        return hand.WaitFor([this] { return !keyboard->previewing(); }, 5000,
                            "the keyboard to store the settings");
    }
};

TEST_F(Journeys, BacklightEffectColourAndBrightnessAreStored) {
    ASSERT_TRUE(Start());
    // The effect's row in the table gives both stored numbers: row / 3 is the group and row % 3
    // the variant within it. Row 7, for example, is group 2, variant 1.
    int row = -1;
    for (size_t i = 0; i < device::tables::kEffects.size(); ++i)
        if (English(device::tables::kEffects[i].textId) == "Flow by direction")
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    const uint8_t brightnessBefore = protocol::kDefaultSettings[s::Brightness];
    // An ASSERT that fails inside the journey leaves only the lambda; the checks after Run still
    // take place.
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(OpenPage(hand, "Page2", kBacklight, "Backlight Effect"));
        ASSERT_TRUE(hand.ClickElement(kBacklight, "Backlight Effect"));
        ASSERT_TRUE(hand.ChooseMenu({"Flow by direction"}));
        // ColourIndex counts from 0, so the third colour is stored as 2.
        ASSERT_TRUE(hand.ClickElement(kBacklight, "Basic Color3"));
        ASSERT_TRUE(hand.ClickElement(kBacklight, "Brightness", 1, 0.1));  // near the dark end
        // The preview has to be seen before Apply, whose own wait would otherwise be over at once.
        EXPECT_TRUE(hand.WaitFor([this] { return keyboard->previewing(); }, 3000,
                                 "the keyboard to preview"));
        EXPECT_TRUE(Apply(hand));
        EXPECT_TRUE(hand.WaitFor([this] { return keyboard->memory(0, 24)[s::ColourIndex] == 2; },
                                 5000, "the colour stored on the keyboard"));
    });
    EXPECT_EQ(keyboard->memory(0, 24)[s::ColourIndex], 2);
    EXPECT_EQ(keyboard->memory(0, 24)[s::EffectGroup], row / 3);
    // Each group has a variant byte of its own, counted from EffectVariant: group 2 uses the third
    // one.
    EXPECT_EQ(keyboard->memory(0, 24)[s::EffectVariant + static_cast<size_t>(row / 3)], row % 3);
    const uint8_t brightness = keyboard->memory(0, 24)[s::Brightness];
    // The exact value depends on where the click lands, so it only has to be below the default.
    // The profile file must then hold exactly what the keyboard stored.
    EXPECT_LT(brightness, brightnessBefore) << "the click near the dark end";
    const device::ProfileRecord stored = StoredProfile(0);
    EXPECT_EQ(stored.settings[s::ColourIndex], 2);
    EXPECT_EQ(stored.settings[s::EffectGroup], row / 3);
    EXPECT_EQ(stored.settings[s::Brightness], brightness);
}

// Paints the same three keys twice: Cancel must undo the first round on the keyboard and leave the
// folder as it was, and Apply must store the second. The second round relies on the first being
// undone, because a click on a lit key would darken it.
TEST_F(Journeys, PaintedKeysAreDroppedByCancelAndStoredByApply) {
    ASSERT_TRUE(Start());
    // Three keys dark in the factory map (a click on a lit key turns it dark instead).
    const int keyY = KeyIndex("KEY_Y"), keyU = KeyIndex("KEY_U"), keyI = KeyIndex("KEY_I");
    ASSERT_TRUE(keyY >= 0 && keyU >= 0 && keyI >= 0);
    std::array<uint8_t, 72> storedMap{};
    std::map<std::string, std::string> filesBefore;
    const auto paint = [&](Hand& hand) {
        ASSERT_TRUE(OpenPage(hand, "Page2", kBacklight, "LightEffect UserMode"));
        ASSERT_TRUE(hand.ClickElement(kBacklight, "LightEffect UserMode"));
        ASSERT_TRUE(hand.WaitFor([this] { return keyboard->liveSettings()[s::UserMode] == 1; },
                                 3000, "user mode on the keyboard"));
        // Map cells hold the number in the button's name, 2 for Basic Color2, whereas ColourIndex
        // counts from 0.
        ASSERT_TRUE(hand.ClickElement(kBacklight, "Basic Color2"));  // the paint colour
        for (const char* key : {"KEY_Y", "KEY_U", "KEY_I"})
            ASSERT_TRUE(hand.ClickElement(kPicture, key));
        ASSERT_TRUE(hand.WaitFor([&] { return LiveCell(keyY) == 2 && LiveCell(keyI) == 2; }, 3000,
                                 "three keys painted"));
        // With Ctrl held, the clicks select the two keys instead of painting them, and the next
        // colour goes to the selection: KEY_U and KEY_I change from 2 to 4. KEY_Y must stay 2,
        // since it isn't selected.
        hand.WithCtrl([&] {
            (void)hand.ClickElement(kPicture, "KEY_U");
            (void)hand.ClickElement(kPicture, "KEY_I");
        });
        ASSERT_TRUE(hand.ClickElement(kBacklight, "Basic Color4"));
        ASSERT_TRUE(hand.WaitFor(
            [&] { return LiveCell(keyU) == 4 && LiveCell(keyI) == 4 && LiveCell(keyY) == 2; }, 3000,
            "the two selected keys in the fourth colour"));
    };
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(OnUi([&] {
            std::copy_n(keyboard->memory(0x100, 72), 72, storedMap.begin());
            filesBefore = ConfigFiles();
        }));
        paint(hand);
        // An ASSERT that fails in paint returns only from paint, so the journey has to stop itself
        // here.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(hand.ClickElement(kMain, "Cancel"));
        // Until the preview ends the live map may still hold the painted colours, so the
        // comparison waits for it.
        ASSERT_TRUE(
            hand.WaitFor([this] { return !keyboard->previewing(); }, 3000, "the preview to end"));
        EXPECT_TRUE(Read<bool>([&] {
                        return std::equal(storedMap.begin(), storedMap.end(),
                                          keyboard->liveColourMap().begin()) &&
                               std::equal(storedMap.begin(), storedMap.end(),
                                          keyboard->memory(0x100, 72)) &&
                               keyboard->memory(0, 24)[s::UserMode] == 0;
                    }).value_or(false))
            << "Cancel left a change on the keyboard";
        EXPECT_TRUE(ConfigFiles() == filesBefore) << "Cancel changed the configuration folder";

        // Cancel may close the window to the tray: it opens again from the tray menu.
        if (!Read<bool>([this] { return form->Window().isVisible(); }).value_or(false)) {
            ASSERT_TRUE(TrayMenu(hand, "Configuration"));
            ASSERT_TRUE(WaitReady(hand));
        }
        paint(hand);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Apply(hand));
        EXPECT_TRUE(hand.WaitFor([&] { return StoredCell(keyU) == 4; }, 5000,
                                 "the painted keys stored on the keyboard"));
    });
    EXPECT_EQ(StoredCell(keyY), 2);
    EXPECT_EQ(StoredCell(keyU), 4);
    EXPECT_EQ(StoredCell(keyI), 4);
    EXPECT_EQ(keyboard->memory(0, 24)[s::UserMode], 1);
    const device::ProfileRecord stored = StoredProfile(0);
    EXPECT_EQ(stored.settings[s::UserMode], 1);
    // operator[] gives an empty string if the file wasn't there before, so a newly written profile
    // counts as a change too.
    EXPECT_TRUE(ConfigFile("Default1.M412") != filesBefore["Default1.M412"])
        << "Apply left the profile file";
}

// Gives the first key a menu function and the second a text, then presses the second on the
// simulated keyboard while a separate program has the focus and must receive the text.
TEST_F(Journeys, KeyFunctionsAndATypedStringReachAnotherProgram) {
    ASSERT_TRUE(Start());
    const std::string text = "hello e2e 42";
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(OpenPage(hand, "Page3", kAssignment, "Macro Button1"));
        ASSERT_TRUE(hand.ClickElement(kAssignment, "Macro Button1"));
        ASSERT_TRUE(hand.ChooseMenu({"Multimedia", "Mute"}));
        ASSERT_TRUE(hand.ClickElement(kAssignment, "Macro Button2"));
        ASSERT_TRUE(hand.ChooseMenu({"Assign a string"}));
        ASSERT_TRUE(hand.ClickElement("skin_send_string.ini", "Gaming path to executeable"));
        hand.Type(text);
        ASSERT_TRUE(hand.ClickElement("skin_send_string.ini", "Ok"));
        ASSERT_TRUE(Apply(hand));
        EXPECT_TRUE(hand.WaitFor([this] { return KeyStored(0) && KeyStored(1); }, 5000,
                                 "the keys' new functions on the keyboard"));

        // Another program has the focus; G2 on the keyboard types the text into it.
        e2e::TextFieldClient field(M412_TEXT_FIELD);
        // Window() waits up to five seconds for the id the program prints first, and takes that
        // line out of the received text so that typed characters remain.
        ASSERT_NE(field.Window(), 0u) << "the text field did not start";
        Hand::Rest(300);  // mapped and framed by the window manager
        hand.Click(hand.OnWindow(field.Window(), QPoint(100, 40)));  // the click gives it the focus
        Hand::Rest(200);
        ASSERT_TRUE(OnUi([this] { keyboard->pressProgrammableKey(0xC1); }));
        ASSERT_TRUE(OnUi([this] { keyboard->pressProgrammableKey(0x41); }));
        EXPECT_NE(field.WaitForText(text, 5000).find(text), std::string::npos)
            << "the text field received: \"" << field.WaitForText(text, 0) << "\"";
    });
    const device::ProfileRecord stored = StoredProfile(0);
    // The whole record is compared here, including the first 46 bytes that KeyStored leaves out.
    EXPECT_TRUE(stored.keyRecords[0].bytes == Model().GetKeyRecord(0, -1)->bytes);
    EXPECT_TRUE(stored.keyRecords[1].bytes == Model().GetKeyRecord(1, -1)->bytes);
    // Byte 47 is within the range KeyStored compares, so the keyboard has to hold the same value.
    EXPECT_EQ(stored.keyRecords[0].bytes[47], 27);  // Mute
    EXPECT_NE(ConfigFile("Default1.M412").find(Utf16Bytes(text)), std::string::npos)
        << "the profile file does not hold G2's text";
}

// Records three key taps as a macro, then looks for it in four places: the keyboard's memory, the
// program's key record, the macro store and the first profile's file.
TEST_F(Journeys, ARecordedMacroIsStoredForG3) {
    ASSERT_TRUE(Start());
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(OpenPage(hand, "Page3", kAssignment, "Macro Button3"));
        ASSERT_TRUE(hand.ClickElement(kAssignment, "Macro Button3"));
        ASSERT_TRUE(hand.ChooseMenu({"Macro manager"}));
        const std::string macroIni = "skin_macro_manager.ini";
        ASSERT_TRUE(hand.ClickElement(macroIni, "Edit_Macro_Name"));
        hand.Type("Journey");
        ASSERT_TRUE(hand.ClickElement(macroIni, "BUTTON_New"));
        ASSERT_TRUE(hand.ClickElement(macroIni, "BUTTON_Start_Record"));
        // Code takes an X keysym; for Latin letters that equals the character's own code, so 'g'
        // can be passed as it is.
        for (const char c : std::string("gg")) hand.Tap(hand.Code(static_cast<unsigned long>(c)));
        hand.Tap(hand.Code(0xff0d));  // Return
        ASSERT_TRUE(hand.ClickElement(macroIni, "BUTTON_Start_Record"));
        ASSERT_TRUE(hand.ClickElement(macroIni, "Ok"));
        // A modal window blocks input to the main window, so Apply can't be clicked until it has
        // gone.
        ASSERT_TRUE(hand.WaitFor([this] { return QApplication::activeModalWidget() == nullptr; },
                                 3000, "the macro window to close"));
        ASSERT_TRUE(Apply(hand));
        EXPECT_TRUE(
            hand.WaitFor([this] { return KeyStored(2); }, 5000, "G3's macro on the keyboard"));
    });
    const macro::KeyRecord& key = *Model().GetKeyRecord(2, -1);
    EXPECT_EQ(key.function().type(), macro::kMacro);
    EXPECT_EQ(key.name(), u"Journey");
    EXPECT_EQ(key.function().eventCount(), 11u);  // g, g, Return: down and up, and 5 gaps
    // A second store loads the folder afresh, so the check is on what was written to disk, not on
    // the program's own store.
    macro::MacroStore store(config);
    ASSERT_TRUE(store.LoadMacroStore(macro::StoreList::Keep));
    ASSERT_GE(store.count(), 1);
    EXPECT_EQ(store.record(0).name(), u"Journey");
    EXPECT_EQ(store.record(0).function().eventCount(), key.function().eventCount());
    EXPECT_EQ(StoredProfile(0).keyRecords[2].name(), u"Journey");
}

// Links the helper program to profile 2, goes back to profile 1 and then has the helper show a
// window, which must bring profile 2 back. Profiles count from 0 in the code, so profile 2 is
// index 1.
TEST_F(Journeys, AProgramLinkedToProfile2SwitchesTheKeyboard) {
    ASSERT_TRUE(Start());
    const std::string game = fs::canonical(M412_WINDOW_HELPER).string();
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(hand.ClickElement(kMain, "Profile Management"));
        const std::string manager = "skin_profile_manager.ini";
        ASSERT_TRUE(hand.ClickElement(manager, "Profile2"));
        ASSERT_TRUE(hand.ClickElement(manager, "Gaming path to executeable"));
        // Ctrl+A selects what the field already holds, so that the typed path replaces it instead
        // of adding to it.
        hand.WithCtrl([&] { hand.Tap(hand.Code('a')); });
        hand.Type(game);
        hand.Tap(hand.Code(0xff0d));  // Return keeps the typed path
        ASSERT_TRUE(hand.ClickElement(manager, "Profile Apply"));
        ASSERT_TRUE(hand.ClickElement(manager, "Ok"));
        ASSERT_TRUE(hand.WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000,
                                 "the profile manager to close"));
        ASSERT_TRUE(Apply(hand));  // the links count once the profiles are stored
        // The manager left profile 2 in use: back to profile 1 from the profile menu.
        ASSERT_TRUE(hand.ClickElement(kMain, "Profile Select"));
        // Without this step profile 2 would already be active and the helper's window would have
        // nothing to change.
        ASSERT_TRUE(hand.ChooseMenu({"PROFILE1"}));
        ASSERT_TRUE(Apply(hand));
        ASSERT_TRUE(hand.WaitFor([this] { return Keyboard().activeProfile() == 0; }, 3000,
                                 "profile 1 active"))
            << "active " << Read<int>([this] { return Keyboard().activeProfile(); }).value_or(-1)
            << " shown " << Read<int>([this] { return Keyboard().shownProfile(); }).value_or(-1);

        testing_support::WindowHelperClient linked(M412_WINDOW_HELPER);
        ASSERT_NE(linked.ask("map"), 0u);
        EXPECT_TRUE(hand.WaitFor([this] { return Keyboard().activeProfile() == 1; }, 5000,
                                 "profile 2 to become active"));
    });
    EXPECT_EQ(Keyboard().activeProfile(), 1);
    // The link is kept in the second profile's file.
    EXPECT_NE(ConfigFile("Default2.M412").find(Utf16Bytes(game)), std::string::npos);
    EXPECT_EQ(ConfigFile("Default1.M412").find(Utf16Bytes(game)), std::string::npos);
}

TEST_F(Journeys, AnOlderFirmwareIsOfferedAndFlashed) {
    ASSERT_TRUE(Start({.firmware = 0x0004}));
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(hand.WaitFor([this] { return Keyboard().updateOffered(); }, 5000,
                                 "the update to be offered"));
        ASSERT_TRUE(hand.ClickElement(kMain, "Update Tool"));
        ASSERT_TRUE(hand.ClickElement("skin_update_hint.ini", "DeviceSel1"));
        ASSERT_TRUE(hand.ClickElement("skin_update_hint.ini", "Update"));
        ASSERT_TRUE(hand.WaitFor(
            [this] {
                // The device is fetched anew for each poll and checked for null and for a
                // connection, since the keyboard goes away while it is flashed. Keyboard() would
                // dereference the first entry without such checks.
                const device::TClassDevice* device = form->Devices().At(0);
                return device != nullptr && device->IsConnected() && device->firmwareVersion() == 5;
            },
            90000, "the keyboard back with firmware 0.05"));
        // The progress page stays until closed.
        if (Read<bool>([] {
                return QApplication::activeModalWidget() != nullptr;
            }).value_or(false)) {
            EXPECT_TRUE(hand.ClickElement("skin_update_exe.ini", "Close"));
        }
        EXPECT_TRUE(
            hand.WaitFor([this] { return !Keyboard().updateOffered(); }, 3000, "the offer to go"));
    });
    EXPECT_EQ(keyboard->firmwareVersion(), 0x0005);
    EXPECT_FALSE(keyboard->inLoader());
}

TEST_F(Journeys, LanguageRoundTripThenExitFromTheTray) {
    ASSERT_TRUE(Start());
    Run([&](Hand& hand) {
        ASSERT_TRUE(WaitReady(hand));
        ASSERT_TRUE(hand.ClickElement(kMain, "Language"));
        ASSERT_TRUE(hand.ChooseMenu({QString::fromUtf8("中文(繁體)")}));
        ASSERT_TRUE(hand.WaitFor(
            [this] { return form->Language().LanguageIndex() == lang::kTraditionalChinese; }, 3000,
            "Traditional Chinese"));
        // Read while the program is still running, so the choice has to be saved when it is made,
        // not just on exit.
        EXPECT_NE(ConfigFile("config_main.ini").find("Language=2"), std::string::npos);
        ASSERT_TRUE(hand.ClickElement(kMain, "Language"));
        ASSERT_TRUE(hand.ChooseMenu({"ENGLISH"}));
        ASSERT_TRUE(
            hand.WaitFor([this] { return form->Language().LanguageIndex() == lang::kEnglish; },
                         3000, "English"));

        // The menu item is chosen by its English text, so this step has to come after the return
        // to English.
        ASSERT_TRUE(TrayMenu(hand, "Exit"));
        // The event loop is expected to be over by now, so this polls an atomic flag that needs
        // nothing from it.
        EXPECT_TRUE(Hand::WaitHere([this] { return programEnded.load(); }, 5000))
            << "the program did not end; screen: " << hand.Screenshot("exit");
    });
    EXPECT_TRUE(programEnded);
    // exitCode starts at -1, so 0 shows that a result was set.
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(form->terminating());
    EXPECT_NE(ConfigFile("config_main.ini").find("Language=0"), std::string::npos);
}

}  // namespace
