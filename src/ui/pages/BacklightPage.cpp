// The backlight page: effect or user painting, the effect menu, basic colours with their
// preview and the colour picker, brightness and speed.
#include <QAction>
#include <QMenu>

#include "device/KeyboardModel.h"
#include "skin/CenterEdit.h"
#include "skin/ColorPicker.h"
#include "skin/Skin.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/pages/PageElements.h"
#include "util/Text.h"

namespace ui::pages {

namespace e = elements;
namespace s = device::settings;
using skin::colours::kDark;
using skin::colours::kGrey;
using skin::colours::kWhite;

namespace {

skin::TColor ToColour(const device::tables::Rgb& rgb) {
    return skin::Rgb(rgb.r, rgb.g, rgb.b);
}

}  // namespace

// Gives each element its kind, range and first state. Values come later from RefreshBacklight,
// which relies on the toggles, swatches and sliders made here.
void KeyboardPages::setUpBacklight(skin::TSkin& page) {
    for (const e::Captioned& c : e::kBacklightCaptions) skin::ApplyLook(page, c.name, c.look, {});
    page.SetToggle({std::string(e::kEffectMode[0]), std::string(e::kEffectMode[1])}, 0);
    page.SetEnabled(e::kUserModeCaption, false);
    for (size_t j = 0; j < e::kBasicColours.size(); ++j) {
        const std::string_view name = e::kBasicColours[j];
        page.SetToggle(name, -1, false);
        (void)page.SetSwatch(name, false);
        // Buttons that have an entry in the device's colour table show that colour; one beyond its
        // end becomes the rainbow.
        if (j < device::tables::kBasicColours.size())
            page.SetElementColor(name, ToColour(device::tables::kBasicColours[j]), e::kKeyStrength,
                                 false);
        else
            page.SetRainbow(name, true);  // the multicolour choice
    }
    const char* const letters[] = {"R:", "G:", "B:"};
    for (size_t i = 0; i < 3; ++i) {
        page.SetCaption(e::kPreviewNumberCaptions[i], letters[i]);
        (void)page.SetSpin(e::kPreviewNumbers[i], 0, 255, 0, true, QString());
    }
    (void)page.SetSwatch("Color Preview", false);
    page.SetEnabled("Color Preview", false);
    page.SetSlider(e::kBrightness, {.min = 0, .max = e::kLevelMax});
    page.SetSlider(e::kSpeed, {.min = 0, .max = e::kLevelMax});
    // These elements only mark where the picker's widgets are laid by placePicker, so they take no
    // clicks themselves.
    for (std::string_view place : {e::kPanelPlace, e::kBarPlace}) page.SetEnabled(place, false);
    for (std::string_view place : e::kPreviewEdits) page.SetEnabled(place, false);
    fillEffectMenu();
}

// Clears the menu first, so it can be filled again after a change of language. Each action carries
// the effect's code, by which RefreshBacklight finds the caption and backlightClick finds the
// effect, so neither depends on the translated text.
void KeyboardPages::fillEffectMenu() {
    effectMenu_->clear();
    for (const device::tables::Effect& effect : device::tables::kEffects) {
        // A menu reads an ampersand in a caption as a shortcut mark, so the text is escaped before
        // it becomes an action.
        const QString caption = QString::fromStdU16String(
            util::EscapeMenuCaption(host_.text(effect.textId).toStdU16String()));
        effectMenu_->addAction(caption)->setData(effect.code);
    }
}

// Only layer 0 has a caption, the translated word followed by "-1"; for another layer the text is
// empty.
QString KeyboardPages::userModeCaption() const {
    if (device_.shown().settings[s::UserLayer] != 0) return {};
    return host_.text(text::Customize) + QString::asprintf("-%d", 1);
}

// Brings the whole page in line with the shown profile, apart from the brightness slider, which
// RefreshSettingsDisplay moves. The effect menu must already be filled, as the button's caption is
// copied from the matching action; without a match the old caption stays.
void KeyboardPages::RefreshBacklight() {
    skin::TSkin* page = PageSkin(kBacklight);
    if (page == nullptr) return;
    const auto& settings = device_.shown().settings;
    const bool userMode = settings[s::UserMode] != 0;
    const int code = device_.CurrentEffectCode();

    for (QAction* item : effectMenu_->actions())
        if (item->data().toInt() == code) page->SetCaption(e::kEffectButton, item->text());
    page->SetDown(e::kEffectMode[userMode ? 1 : 0], true);
    page->SetCaption(e::kUserModeCaption, userModeCaption());

    // A negative speed means there is none to set, which is also how user mode is treated. With -1
    // the captions turn dark, the slider goes to 0 and is disabled; with 2 it stands at 2 and can
    // be moved.
    const int speed = userMode ? -1 : device_.EffectSpeed(code);
    page->SetTextColor("Speed Caption", speed >= 0 ? kWhite : kDark, true);
    for (const char* name : {"Speed Slow Caption", "Speed Fast Caption"})
        page->SetTextColor(name, speed >= 0 ? kGrey : kDark, true);
    page->SetSliderPos(e::kSpeed, std::max(speed, 0));
    page->SetEnabled(e::kSpeed, speed >= 0);

    // In user mode the index is the colour for painting, otherwise the effect's own. A negative
    // index means no colour, and the colour controls below are darkened or disabled.
    const int colour = userMode ? device_.shown().paintColour : device_.EffectColour(code);
    const bool hasColour = colour >= 0;
    page->SetTextColor("Basic Color Caption", hasColour ? kWhite : kDark, true);
    for (std::string_view name : e::kPreviewNumberCaptions)
        page->SetTextColor(name, hasColour ? kGrey : kDark, true);
    page->SetTextColor("Color Preview Caption", hasColour ? kGrey : kDark, true);
    for (std::string_view name : e::kPreviewNumbers) {
        page->SetEnabled(name, hasColour);
        page->SetTextColor(name, hasColour ? kGrey : kDark, true);
    }
    // The picker consists of real widgets above the skin, so it is placed or hidden only while
    // this page of the current device is active; otherwise it could appear over another page.
    if (device_.activePage() == kBacklight && host_.isCurrentDevice(&device_))
        placePicker(hasColour);
    if (!hasColour) page->SetElementColor("Color Preview", skin::kNoColor, e::kKeyStrength, true);

    for (size_t j = 0; j < e::kBasicColours.size(); ++j) {
        const std::string_view name = e::kBasicColours[j];
        page->SetDown(name, hasColour && colour == static_cast<int>(j));
        page->SetEnabled(name, hasColour);
    }
    // The ninth button is multicolour for effects, but painting has no such colour, so in user
    // mode it is shown as dark grey.
    if (userMode)
        page->SetElementColor(e::kBasicColours[8], skin::Rgb(50, 50, 50), e::kKeyStrength, true);
    else
        page->SetRainbow(e::kBasicColours[8], true);

    RefreshColourPreview(true);
    // Keys are painted only on this page; the other pages keep them still.
    SetKeysEnabled(userMode && device_.activePage() == kBacklight);
}

void KeyboardPages::placePicker(bool show) {
    skin::TSkin* page = PageSkin(kBacklight);
    struct Place {
        std::string_view element;
        QWidget* control;
    };
    const Place places[] = {{e::kPanelPlace, picker_->panel},
                            {e::kBarPlace, picker_->bar},
                            {e::kPreviewEdits[0], picker_->edits[0]},
                            {e::kPreviewEdits[1], picker_->edits[1]},
                            {e::kPreviewEdits[2], picker_->edits[2]}};
    for (const Place& place : places) {
        // Hiding needs no page. A widget already visible is left in place, so repeated refreshes
        // do not lay it out again.
        if (!show)
            place.control->hide();
        else if (!place.control->isVisible() && page != nullptr)
            host_.placeControl(*page, place.element, place.control, kWhite);
    }
}

// Copies the current effect's colour to the swatch, the numbers, the edits and, if asked, the
// panel. When the device gives no colour, everything keeps its last value.
void KeyboardPages::RefreshColourPreview(bool updatePanel) {
    skin::TSkin* page = PageSkin(kBacklight);
    device::tables::Rgb rgb{};
    if (page == nullptr || !device_.EffectColourRgb(device_.CurrentEffectCode(), -1, rgb)) return;
    page->SetElementColor("Color Preview", ToColour(rgb), e::kKeyStrength, true);
    const int values[] = {rgb.r, rgb.g, rgb.b};
    // Setting the text can call pickerNumberChanged while this loop runs; the guard makes it
    // return at once, so the program's own writing is not taken for typing.
    guard_ = true;
    for (size_t i = 0; i < 3; ++i) {
        page->SetSpinValue(e::kPreviewNumbers[i], values[i], QString());
        picker_->edits[i]->setText(QString::number(values[i]));
    }
    guard_ = false;
    if (updatePanel) picker_->panel->setColor(QColor(rgb.r, rgb.g, rgb.b));
}

// Follows typing in one of the three edits, so it acts only on the edit with the focus. It changes
// the number on the page and leaves the device alone. Text that is no number, such as an empty
// edit, counts as 0.
void KeyboardPages::pickerNumberChanged(int channel) {
    skin::TSkin* page = PageSkin(kBacklight);
    if (guard_ || page == nullptr || channel < 0 || channel > 2) return;
    skin::TCenterEdit* edit = picker_->edits[static_cast<size_t>(channel)];
    if (!edit->hasFocus()) return;
    bool number = false;
    const int value = edit->text().toInt(&number);
    page->SetSpinValue(e::kPreviewNumbers[static_cast<size_t>(channel)], number ? value : 0,
                       QString());
}

void KeyboardPages::pickerColourChanged() {
    device::tables::Rgb rgb{};
    // After RefreshColourPreview has set the panel, both colours are equal and the comparison ends
    // the exchange instead of starting another round.
    if (!device_.EffectColourRgb(device_.CurrentEffectCode(), -1, rgb)) return;
    // Effect colours are chosen with the basic colour buttons only: a pick is taken back.
    if (picker_->panel->color() != QColor(rgb.r, rgb.g, rgb.b)) RefreshColourPreview(true);
}

void KeyboardPages::backlightClick(skin::TSkin& page, const skin::TSkinButton& element) {
    if (const int mode = skin::IndexOfNameIn(element.Name, e::kEffectMode); mode >= 0) {
        device_.SetLightingMode(mode);
        RefreshBacklight();
        previewSettings();
        return;
    }
    if (const int j = skin::IndexOfNameIn(element.Name, e::kBasicColours); j >= 0) {
        // With an effect running, the button recolours the effect and the selected keys are not
        // touched.
        if (device_.shown().settings[s::UserMode] == 0) {
            device_.SetEffectColour(j);
            RefreshBacklight();
            previewSettings();
            return;
        }
        device_.SetPaintColour(j);
        RefreshBacklight();
        // The selected keys take the colour (Ctrl: they go dark); 9 is no colour of the map,
        // so the multicolour button paints them dark too.
        const int value = host_.skins().ctrlDown() ? 0 : j + 1;
        bool any = false;
        for (size_t key = 0; key < keys_.size(); ++key) {
            // A key missing from the picture has a null entry; Down marks the selected keys.
            if (keys_[key] == nullptr || !keys_[key]->Down) continue;
            device_.SetUserCell(0, static_cast<int>(key), value);
            any = true;
        }
        // All cells are changed first and previewed once, as the colour map. With no key selected,
        // only the painting colour has changed.
        if (any) device_.Preview(device::PreviewPart::ColourMap);
        return;
    }
    if (element.Name == e::kEffectButton) {
        const int code = host_.popupAtElement(*effectMenu_, page, element);
        // The menu yields an effect code but SelectEffect takes a row of the effect table, so the
        // code is looked up. A closed menu or an unknown code gives a negative row and changes
        // nothing.
        const int row = code >= 0 ? device::FindEffect(code) : -1;
        if (row < 0) return;
        device_.SelectEffect(row);
        RefreshBacklight();
        previewSettings();
        return;
    }
    const skin::Slider* slider = element.as<skin::Slider>();
    // Elements that are not sliders end here, so a click elsewhere on the page sends no preview.
    if (slider == nullptr) return;
    if (element.Name == e::kBrightness)
        device_.SetBrightness(slider->SliderPos);
    else if (element.Name == e::kSpeed)
        device_.SetSpeed(slider->SliderPos);
    else
        return;
    previewSettings();
}

}  // namespace ui::pages
