// The performance page: key rollover mode and the key repeat delay and rate, with an edit box
// to try the repeat in.
#include <QLineEdit>
#include <cstdio>

#include "device/KeyboardModel.h"
#include "skin/Skin.h"
#include "ui/pages/KeyboardPages.h"
#include "ui/pages/PageElements.h"

namespace ui::pages {

namespace e = elements;

namespace {

QString Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

}  // namespace

void KeyboardPages::setUpPerformance(skin::TSkin& page) {
    for (const e::Captioned& c : e::kPerformanceCaptions) skin::ApplyLook(page, c.name, c.look, {});
    page.SetToggle({std::string(e::kKeyMode[0]), std::string(e::kKeyMode[1])}, 0);
    page.SetSlider(e::kRepeat[0], {.min = 0, .max = e::kDelayMax, .value = 1});
    page.SetSlider(e::kRepeat[1], {.min = 0, .max = e::kSpeedMax, .value = e::kSpeedMax});
}

// Both repeat captions with the shown profile's values, and the sliders at those values.
void KeyboardPages::refreshRepeat() {
    skin::TSkin* page = PageSkin(kPerformance);
    if (page == nullptr) return;
    const device::ProfileRecord& shown = device_.shown();
    const double delay = (shown.repeatDelay * 250 + 250) * 0.001;
    // The rate is worked out in single precision, as the keyboard's other tools show it.
    const float rate = static_cast<float>(shown.repeatSpeed) * 27.5f / 31.0f + 2.5f;
    page->SetCaption("Repeat Delay Caption",
                     host_.text(text::RepeatDelay) + Formatted("...%.2f Sec.", delay));
    page->SetCaption(
        "Repeat Speed Caption",
        host_.text(text::RepeatSpeed) + Formatted("...%.2f T/S.", static_cast<double>(rate)));
    page->SetSliderPos(e::kRepeat[0], shown.repeatDelay);
    page->SetSliderPos(e::kRepeat[1], shown.repeatSpeed);
}

void KeyboardPages::performanceClick(const skin::TSkinButton& element) {
    const int mode = skin::IndexOfNameIn(element.Name, e::kKeyMode);
    if (mode >= 0) {
        device_.SetRollover(mode == 1);
        previewSettings();
        return;
    }
    const int repeat = skin::IndexOfNameIn(element.Name, e::kRepeat);
    const skin::Slider* slider = element.as<skin::Slider>();
    if (repeat < 0 || repeat > 1 || slider == nullptr) return;  // the test field: nothing
    if (repeat == 0)
        device_.SetRepeatDelay(slider->SliderPos);
    else
        device_.SetRepeatSpeed(slider->SliderPos);
    refreshRepeat();
    // Only the desktop's repeat follows at once; the keyboard takes it with the next store.
    applyRepeatToDesktop();
}

}  // namespace ui::pages
