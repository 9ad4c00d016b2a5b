// The picture of the keyboard: each key tinted with its live colour, the lock lamps, and in
// user mode the keys as a canvas (click to paint, Ctrl-click or drag to select).
#include "device/KeyboardModel.h"
#include "skin/Skin.h"
#include "skin/SkinContext.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/pages/PageElements.h"

namespace ui::pages {

namespace e = elements;
namespace t = device::tables;

// Builds the picture over the placeholder element of the backlight page, which is hidden and only
// lends its corner: a placeholder at 20, 30 on a page offset by 5, 5 puts the picture at 25, 35.
// Answers false when the page, the placeholder or the picture's skin is missing.
bool KeyboardPages::setUpPicture(const std::string& skinFolder, int left, int top) {
    skin::TSkin* page = PageSkin(kBacklight);
    const skin::TSkinButton* place = page != nullptr ? page->FindButton(e::kKeyboardPos) : nullptr;
    if (place == nullptr) return false;
    page->SetVisible(e::kKeyboardPos, false);
    picture_ = skin::TSkin::CreateSkin(
        host_.skins(), skinFolder, "M412\\skin_keyboard.ini", &host_.form(),
        [this](skin::TSkin*, const skin::TSkinButton* key) { pictureClick(key); },
        left + place->Rect.left, top + place->Rect.top, 0, 0);
    if (!picture_) return false;
    skin::TSkin& picture = *picture_;
    picture.setRubberBandMode(true);
    // keys_ runs parallel to kKeyNames, so an index means the same key in both. A name the skin
    // lacks leaves null in its slot, which is why the loops over keys_ test for null.
    keys_.assign(t::kKeyNames.size(), nullptr);
    for (size_t i = 0; i < t::kKeyNames.size(); ++i) {
        keys_[i] = picture.FindButton(t::kKeyNames[i]);
        (void)picture.SetTint(t::kKeyNames[i], e::kKeyStrength);
    }
    picture.LinkButton(e::kEnter, e::kEnterExt, false, true, false);
    for (std::string_view name : e::kHiddenKeys) picture.SetVisible(name, false);
    for (std::string_view name : t::kIndicatorNames) {
        (void)picture.SetTint(name, e::kKeyStrength);
        picture.SetVisible(name, false);
    }
    // In the order of the indicator bytes they show.
    indicators_.clear();
    // The table gives, for each indicator byte, the position of its lamp's name, so indicators_[j]
    // is the lamp for byte j however the names are sorted.
    for (size_t name : t::kIndicatorOfByte)
        indicators_.push_back(picture.FindButton(t::kIndicatorNames[name]));
    // Comes last because it walks keys_, which must be filled by then.
    SetKeysEnabled(false);
    return true;
}

// Answers -1 for an element that is no key, such as a lamp; empty slots are skipped.
int KeyboardPages::keyIndexOf(const skin::TSkinButton* element) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] != nullptr && keys_[i] == element) return static_cast<int>(i);
    return -1;
}

void KeyboardPages::PaintLiveLighting() {
    const device::LiveLighting& live = device_.lighting();
    if (!picture_ || !live.valid) return;
    const auto& settings = device_.shown().settings;
    // The strength table ends at 4, so a brightness of 5 is painted like 4, at strength 120.
    const int level = std::min<int>(settings[device::settings::Brightness], 4);
    const int strength = e::kBrightnessStrength[static_cast<size_t>(level)];
    // The colours lie in planes: all reds, then all greens, then all blues, then one byte per
    // lamp. With 6 rows of 20 columns a plane is 120 long, cell 5 reads bytes 5, 125 and 245, and
    // lamp 1 reads byte 361.
    const size_t plane = static_cast<size_t>(live.rows() * live.columns());
    for (size_t i = 0; i < keys_.size(); ++i) {
        const int cell = device_.LiveCell(static_cast<int>(i));
        if (keys_[i] == nullptr || cell < 0) continue;
        const auto at = static_cast<size_t>(cell);
        // Only the keys whose colour changed are drawn again (SetElementColor skips the rest).
        picture_->SetElementColor(
            *keys_[i],
            skin::Rgb(live.colours[at], live.colours[plane + at], live.colours[2 * plane + at]),
            strength, false);
    }
    for (size_t j = 0; j < indicators_.size(); ++j) {
        if (indicators_[j] == nullptr) continue;
        const bool lit = live.colours[3 * plane + j] != 0;
        picture_->SetElementColor(*indicators_[j], lit ? e::kLampOn : 0, e::kLampStrength, false);
    }
    // The loops above pass false and leave the drawing to this one refresh.
    picture_->Refresh(false);
}

// Switches the keys and the rubber band together. Disabling also clears the device's indicator
// flags and drops the selection, so no key stays down while the keys are off.
void KeyboardPages::SetKeysEnabled(bool enabled) {
    if (!picture_) return;
    if (!enabled) device_.clearIndicatorFlags();
    for (const skin::TSkinButton* key : keys_)
        if (key != nullptr) picture_->SetEnabled(*key, enabled, false);
    if (!enabled) ClearKeySelection();
    picture_->setRubberBandEnabled(enabled);
    picture_->Refresh(false);
}

void KeyboardPages::ClearKeySelection() {
    if (!picture_) return;
    for (const skin::TSkinButton* key : keys_)
        if (key != nullptr) picture_->SetDown(*key, false, false);
    picture_->Refresh(false);
}

void KeyboardPages::pictureClick(const skin::TSkinButton* key) {
    // The end of a rubber band arrives without a key: the selection is already made.
    if (key == nullptr || device_.shown().settings[device::settings::UserMode] == 0) return;
    const int index = keyIndexOf(key);
    if (index < 0) return;
    if (host_.skins().ctrlDown()) {
        // Ctrl-click flips this key alone; the other selected keys stay down and nothing is
        // painted.
        picture_->SetDown(key->Name, !key->Down);
        return;
    }
    // A plain click drops the selection first, even when the key turns out to have no cell to
    // paint.
    ClearKeySelection();
    if (device_.LiveCell(index) < 0) return;  // no place on the keyboard: nothing to paint
    device_.PaintKey(index);
    device_.Preview(device::PreviewPart::ColourMap);
}

}  // namespace ui::pages
