// What a user does in the windows, step by step as clicks, against a Session: the journeys the
// fault tests cut short. Each step tells whether all of its clicks landed; a keyboard that went
// away closes the window, and the later clicks of that journey simply miss.
#pragma once

#include <QLineEdit>
#include <string>
#include <vector>

#include "FaultSession.h"
#include "device/KeyboardTables.h"
#include "macro/AssignFunction.h"
#include "macro/FunctionTemplates.h"
#include "macro/MacroStore.h"
#include "protocol/Lighting.h"
#include "ui/macro/MacroWindow.h"
#include "ui/update/UpdateWindow.h"

namespace {

namespace journey {

namespace settings = device::settings;
namespace t = device::tables;

constexpr size_t kEffectRow = 4;  // an effect with a colour of its own
constexpr int kMute = 20;         // the assignment menu's "Mute"
constexpr int kKeyW = 39, kKeyA = 59;

// Backlight page: an effect from the menu, the third basic colour, the lowest brightness.
inline bool ChooseLighting(Session& s) {
    bool ok = s.ClickMain("Page2");
    s.prompter.popupTag = t::kEffects[kEffectRow].code;
    ok = s.ClickPage(1, "Backlight Effect") && ok;
    ok = s.ClickPage(1, "Basic Color3") && ok;
    return s.SlideTo(1, "Brightness", false) && ok;
}

// Customize mode: paints D, then Ctrl-selects W and A and gives them the third basic colour.
inline bool PaintKeys(Session& s) {
    bool ok = s.ClickMain("Page2");
    ok = s.ClickPage(1, "LightEffect UserMode") && ok;
    ok = s.ClickPicture("KEY_D") && ok;
    s.ctrl = true;
    ok = s.ClickPicture("KEY_W") && ok;
    ok = s.ClickPicture("KEY_A") && ok;
    s.ctrl = false;
    return s.ClickPage(1, "Basic Color3") && ok;
}

// Assignment page: G1 mutes, G2 types a string.
inline bool AssignFunctions(Session& s) {
    bool ok = s.ClickMain("Page3");
    s.prompter.popupTag = kMute;
    ok = s.ClickPage(2, "Macro Button1") && ok;
    s.prompter.popupTag = macro::kTemplateAssignString;
    s.prompter.editAnswer = "gg wp";
    return s.ClickPage(2, "Macro Button2") && ok;
}

// The macro window from G3's menu: a new macro "Burst" recorded from A and B, saved.
inline bool RecordMacro(Session& s) {
    bool ok = s.ClickMain("Page3");
    ui::TFormSetup* window = s.form->FormSetup();
    if (window == nullptr) return false;
    s.prompter.popupTag = macro::kTemplateMacro;
    s.prompter.macroWindow = [window, &ok](const std::string& skin, macro::EditorUse use,
                                           macro::KeyRecord& record) {
        if (!window->OpenMacroWindow(skin, use, record)) {
            ok = false;
            return 2;
        }
        skintest::SkinDriver driver(*window->Skin());
        window->NameEdit()->setText("Burst");
        ok = driver.Click("BUTTON_New") && ok;
        ok = driver.Click("BUTTON_Start_Record") && ok;
        uint32_t time = 100;
        for (const uint32_t scan : {0x1Eu, 0x30u}) {
            window->KeyCallback({0, scan, 0, time});
            window->KeyCallback({0, scan, 0x80, time + 60});
            time += 500;
        }
        ok = driver.Click("BUTTON_Start_Record") && ok;
        ok = driver.Click("Ok") && ok;
        const int answer = window->Close();
        if (answer == 1) record = window->WorkingRecord();
        return answer;
    };
    ok = s.ClickPage(2, "Macro Button3") && ok;
    s.prompter.macroWindow = nullptr;
    return ok;
}

inline bool Apply(Session& s) {
    return s.ClickMain("Apply");
}

// The update window: tick the keyboard, UPDATE; then wait until it is back with the carried
// firmware or the program has told that it went away.
inline bool UpdateFirmware(Session& s) {
    bool ok = true;
    const size_t asked = s.prompter.asked.size();
    s.prompter.showUpdates = [&s, &ok](ui::UpdateStart start) {
        ui::TFormUpdate& window = *s.form->FormUpdate();
        if (!window.OpenUpdateWindow(start)) {
            ok = false;
            return 2;
        }
        skintest::SkinDriver list(*window.ListSkin());
        if (!list.IsDown("DeviceSel1")) ok = list.Click("DeviceSel1") && ok;
        ok = list.Click("Update") && ok;
        return window.CloseWindow();
    };
    ok = s.ClickMain("Update Tool") && ok;
    s.prompter.showUpdates = nullptr;
    const bool back = s.RunUntil(
        [&] {
            return (s.Connected() && s.keyboard->firmwareVersion() == 0x0005) ||
                   s.prompter.asked.size() > asked;
        },
        20000);
    return ok && back && s.prompter.asked.size() == asked;
}

// The stored profile shown by the model, as its file holds it.
inline std::optional<device::ProfileRecord> StoredProfile(const Session& s) {
    const device::TClassDevice7341* model = s.Model();
    if (model == nullptr) return std::nullopt;
    std::array<uint8_t, device::kProfileSize> bytes{};
    if (!util::ReadCheckedFile(model->ProfileFilePath(model->activeProfile()), bytes.data(),
                               bytes.size(), device::kProfileChecksumStart))
        return std::nullopt;
    device::ProfileRecord record;
    record.fromBytes(bytes);
    return record;
}

inline int KeyCell(const Session& s, int key) {
    return protocol::MapCell(
        static_cast<uint8_t>(s.Model()->lighting().keyPositions[static_cast<size_t>(key)] - 1));
}

struct Journey {
    const char* name;
    uint16_t firmware;  // what the keyboard announces
    bool (*run)(Session&);
    // After a whole run: empty when what the journey chose is stored, else what is not.
    std::string (*stored)(Session&);
    // Cut at every exchange, or (a long flash of alike frames) at every one of the first and
    // last `edge` and at every `stride`th between.
    int stride = 1;
    int edge = 0;
    [[nodiscard]] bool cutsAt(int exchange, int exchanges) const {
        return exchange <= edge || exchange > exchanges - edge || exchange % stride == 0;
    }
};

inline const std::vector<Journey>& Journeys() {
    static const std::vector<Journey> journeys = {
        {"Lighting", 0x0005, [](Session& s) { return ChooseLighting(s) && Apply(s); },
         [](Session& s) -> std::string {
             const auto p = StoredProfile(s);
             if (!p) return "no stored profile";
             if (p->settings[settings::ColourIndex] != 2) return "colour not stored";
             if (static_cast<size_t>(p->settings[settings::EffectGroup]) != kEffectRow / 3)
                 return "effect not stored";
             if (p->settings[settings::Brightness] != 0) return "brightness not stored";
             return {};
         }},
        {"Customize", 0x0005, [](Session& s) { return PaintKeys(s) && Apply(s); },
         [](Session& s) -> std::string {
             const auto p = StoredProfile(s);
             if (!p) return "no stored profile";
             if (p->settings[settings::UserMode] != 1) return "customize mode not stored";
             for (const int key : {kKeyW, kKeyA}) {
                 const int cell = KeyCell(s, key);
                 if (cell < 0 || s.keyboard->memory(0x100, 72)[cell] != 3)
                     return "key " + std::to_string(key) + " not painted on the keyboard";
             }
             return {};
         }},
        {"KeyFunctions", 0x0005, [](Session& s) { return AssignFunctions(s) && Apply(s); },
         [](Session& s) -> std::string {
             const auto p = StoredProfile(s);
             if (!p) return "no stored profile";
             if (p->keyRecords[0].bytes[47] != 27) return "G1 does not mute";
             if (macro::BufferText(p->keyTexts[1].data()) != u"gg wp")
                 return "G2's string not stored";
             return {};
         }},
        {"Macro", 0x0005, [](Session& s) { return RecordMacro(s) && Apply(s); },
         [](Session& s) -> std::string {
             const auto p = StoredProfile(s);
             if (!p) return "no stored profile";
             if (p->keyRecords[2].name() != u"Burst") return "G3 has not got the macro";
             macro::MacroStore store(s.config);
             if (!store.LoadMacroStore(macro::StoreList::Keep) ||
                 store.FindMacroByName(u"Burst") < 0)
                 return "the macro is not in macro.qor";
             return {};
         }},
        {"Firmware", 0x0004, &UpdateFirmware,
         [](Session& s) -> std::string {
             return s.keyboard->firmwareVersion() == 0x0005 ? "" : "not updated";
         },
         25, 40},
    };
    return journeys;
}

}  // namespace journey

}  // namespace
