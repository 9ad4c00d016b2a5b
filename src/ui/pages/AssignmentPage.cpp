// The assignment page: what each programmable key does (chosen in the assignment menu), game
// mode and its options.
#include <QFileInfo>
#include <optional>

#include "device/KeyboardModel.h"
#include "macro/AssignFunction.h"
#include "macro/KeyRecord.h"
#include "skin/Skin.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/pages/PageElements.h"

namespace ui::pages {

namespace e = elements;
namespace s = device::settings;

namespace {

// The number follows the stem without a space, as in the skin's element names: "Macro Button" and
// 3 give "Macro Button3".
std::string Numbered(const char* stem, int k) {
    return stem + std::to_string(k);
}

// The text of a key's program or string buffer (at most 520 characters).
QString BufferText(const uint8_t* buffer) {
    // A missing buffer reads as empty text, which lets RefreshKeyCaptions fall back to the general
    // name of the function.
    return buffer != nullptr ? QString::fromStdU16String(macro::BufferText(buffer)) : QString();
}

// The macro window's use that names the functions it edits (repeated mouse button, key
// combination, repeated key, macro); none for the others.
std::optional<macro::EditorUse> DescribingUse(int type) {
    switch (type) {
        case macro::kMouseRepeat:
            return macro::EditorUse::MouseRepeat;
        case macro::kKeyCombination:
            return macro::EditorUse::Combination;
        case macro::kKeyRepeat:
            return macro::EditorUse::KeyRepeat;
        case macro::kMacro:
            return macro::EditorUse::Select;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Prepares the elements once, after the page is built. The macro buttons get an empty caption
// here; RefreshKeyCaptions fills them from the key records, while the labels keep their fixed G1,
// G2 and so on.
void KeyboardPages::setUpAssignment(skin::TSkin& page) {
    for (int k = 1; k <= e::kMacroButtons; ++k) {
        const std::string button = Numbered("Macro Button", k);
        page.LinkButton(button, Numbered("MacroExtRect", k), false, true, false);
        skin::ApplyLook(page, button,
                        skin::Clickable(skin::CaptionAlign::Centre, 10,
                                        {e::kGrey, e::kSilver, e::kRed, e::kGrey}),
                        {});
        skin::ApplyLook(page, Numbered("MacroLabel", k),
                        skin::Label(skin::CaptionAlign::Centre, 10, e::kWhite),
                        QString("G%1").arg(k));
    }
    for (const e::Captioned& c : e::kAssignmentCaptions) skin::ApplyLook(page, c.name, c.look, {});
    page.SetToggle({std::string(e::kGameMode[0]), std::string(e::kGameMode[1])}, 0);
    // An option with a negative bit has no place in the settings byte and is not made a toggle.
    for (const e::GameOption& option : e::kGameOptions)
        if (option.bit >= 0) page.SetToggle(option.name, -1, false);
    page.SetDown(e::kGameOptions[3].name, true);  // the Windows key is always off in game mode
}

// Does nothing when the page was not built, so callers need no check of their own. Keys count from
// 0 and elements from 1: key 0 is shown on "Macro Button1".
void KeyboardPages::RefreshKeyCaptions(int key) {
    skin::TSkin* page = PageSkin(kAssignment);
    if (page == nullptr) return;
    const int first = key < 0 ? 0 : key;
    const int last = key < 0 ? device::kProgrammableKeys - 1 : key;
    for (int k = first; k <= last; ++k) {
        macro::KeyRecord* record = device_.GetKeyRecord(k, -1);
        if (record == nullptr) continue;
        const uint8_t* bytes = record->bytes.data();
        // The low four bits of the first function byte are the type, so 0x23 would give type 3.
        // The byte after it is used as a text id, which names most functions without a table here.
        const int type = bytes[macro::kFunctionOffset] & 0x0F;
        const int caption = bytes[macro::kFunctionOffset + 1];
        QString text;
        int slot = 0;
        // These types are described by the host from the whole record, so they must be tested
        // before the second byte is taken as a text id.
        if (const std::optional<macro::EditorUse> use = DescribingUse(type)) {
            text = QString::fromStdU16String(host_.describeKeyFunction(*use, *record));
        } else if (caption == 0 && bytes[macro::kFunctionOffset + 3] == 0) {
            text = host_.text(text::ButtonOff);
        } else if (caption == text::LaunchProgram) {
            // Only the file name fits the purpose of the caption: "C:/Tools/edit.exe" is shown as
            // "edit.exe". An empty path shows the function's general name instead.
            text = QFileInfo(BufferText(device_.GetKeyProgram(k, slot, -1))).fileName();
            if (text.isEmpty()) text = host_.text(text::LaunchProgram);
        } else if (caption == text::AssignString) {
            text = BufferText(device_.GetKeyText(k, slot, -1));
            if (text.isEmpty()) text = host_.text(text::AssignString);
        } else {
            text = host_.text(caption);
        }
        page->SetCaption(Numbered("Macro Button", k + 1), text);
    }
}

void KeyboardPages::assignmentClick(skin::TSkin& page, const skin::TSkinButton& element) {
    for (int k = 1; k <= e::kMacroButtons; ++k) {
        // Once the button is found the click is finished, even if assignKey returns false; the
        // caption is then left as it was.
        if (element.Name != Numbered("Macro Button", k)) continue;
        // No preview: a key's function reaches the keyboard with the next store.
        if (host_.assignKey(k - 1, page, element)) RefreshKeyCaptions(k - 1);
        return;
    }
    if (const int mode = skin::IndexOfNameIn(element.Name, e::kGameMode); mode >= 0) {
        // Element 0 of the pair switches game mode on and element 1 switches it off, the same
        // order that RefreshSettingsDisplay uses to show it.
        device_.SetGameMode(mode == 0);
        previewSettings();
        return;
    }
    for (const e::GameOption& option : e::kGameOptions) {
        if (element.Name != option.name) continue;
        // This option cannot be switched off: it is pressed down again, and neither the device
        // settings nor the preview are touched.
        if (option.bit < 0) {
            page.SetDown(option.name, true);
            return;
        }
        device_.SetGameOption(option.bit, element.Down);
        previewSettings();
        return;
    }
}

}  // namespace ui::pages
