// The operations that turn elements into kinds and set their values. The kind is set by the
// owning window after the skin is created, never by the skin file; the kinds' own rules live
// in kinds/.
#include <memory>
#include <type_traits>

#include "skin/Skin.h"
#include "skin/SkinImage.h"

namespace skin {

namespace {

// The element as a K: its own kind object when it is one already, else a new one. A swatch
// and a tint hand their colour on to each other.
template <class K>
K& MakeKind(TSkinButton& b) {
    // Calling this again with the same K hands back the existing object, so whatever the setter
    // does not overwrite is kept.
    if (K* kind = b.as<K>()) return *kind;
    auto made = std::make_unique<K>();
    K& kind = *made;
    // Only kinds built on ColourKind can take a colour over. It is copied before setKind, because
    // setKind replaces the object that old points to.
    if constexpr (std::is_base_of_v<ColourKind, K>) {
        if (const ColourKind* old = b.as<ColourKind>()) kind.takeColourOf(*old);
    }
    // Only the ownership moves; the object stays where it is, so the reference taken above is
    // still good for the return.
    b.setKind(std::move(made));
    return kind;
}

}  // namespace

// Gives nullptr for an unknown name. An element of another kind is converted, and no redraw is
// requested here; the caller gets a read-only view of the kind object that the element holds.
const Swatch* TSkin::SetSwatch(std::string_view name, bool tintWhite) {
    TSkinButton* b = find(name);
    if (b == nullptr) return nullptr;
    Swatch& swatch = MakeKind<Swatch>(*b);
    swatch.TintWhite = tintWhite;
    return &swatch;
}

// Never converts: an element without a colour kind is left alone, and so is one whose flag already
// has this value, which saves the redraw.
void TSkin::SetRainbow(std::string_view name, bool on) {
    TSkinButton* b = find(name);
    ColourKind* colour = b != nullptr ? b->as<ColourKind>() : nullptr;
    if (colour == nullptr || colour->Rainbow == on) return;
    colour->Rainbow = on;
    redraw(*b);
}

const Tint* TSkin::SetTint(std::string_view name, int alpha) {
    TSkinButton* b = find(name);
    if (b == nullptr) return nullptr;
    Tint& tint = MakeKind<Tint>(*b);
    tint.TintAlpha = alpha;
    return &tint;
}

void TSkin::SetElementColor(std::string_view name, TColor color, int alpha, bool refresh) {
    if (const TSkinButton* b = FindButton(name)) SetElementColor(*b, color, alpha, refresh);
}

// The caller holds a const element, so own() supplies the writable one. An element without a
// colour kind gets no values but is still drawn.
void TSkin::SetElementColor(const TSkinButton& element, TColor color, int alpha, bool refresh) {
    TSkinButton& b = own(element);
    if (ColourKind* colour = b.as<ColourKind>()) {
        // Re-tinting every key of the keyboard picture is frequent; skip what would not change.
        if (b.Kind() == TSkinButtonKind::bkTint && colour->FillColor == color &&
            colour->TintAlpha == alpha && !colour->Rainbow)
            return;
        // A fixed colour ends the rainbow. That is why the shortcut above also asks for Rainbow to
        // be off: the same colour and alpha still change a tint whose rainbow is running.
        colour->FillColor = color;
        colour->Rainbow = false;
        colour->TintAlpha = alpha;
    }
    DrawButton(b);
    if (refresh) Refresh(false);
}

const Spin* TSkin::SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                           const QString& text) {
    TSkinButton* b = find(name);
    if (b == nullptr) return nullptr;
    Spin& spin = MakeKind<Spin>(*b);
    // The range goes in before the value, since storeValue is given only the value and its text.
    spin.setUp(*b, min, max, showNumber);
    spin.storeValue(*b, value, text);
    return &spin;
}

// Changes only an element that SetSpin has already made a spin; anything else is ignored without
// an error.
void TSkin::SetSpinValue(std::string_view name, int value, const QString& text) {
    TSkinButton* b = find(name);
    Spin* spin = b != nullptr ? b->as<Spin>() : nullptr;
    if (spin == nullptr) return;
    spin->storeValue(*b, value, text);
    redraw(*b);
}

const Slider* TSkin::SetSlider(std::string_view name, const SliderSetup& options) {
    TSkinButton* b = find(name);
    if (b == nullptr) return nullptr;
    Slider& slider = MakeKind<Slider>(*b);
    slider.setUp(*this, *b, options);
    return &slider;
}

void TSkin::SetSliderPos(std::string_view name, int value) {
    TSkinButton* b = find(name);
    Slider* slider = b != nullptr ? b->as<Slider>() : nullptr;
    if (slider == nullptr) return;
    slider->setPos(value);
    redraw(*b);
}

const Gauge* TSkin::SetGauge(std::string_view name, int min, int max, int value, int threshold,
                             bool showPercent, bool reversed) {
    TSkinButton* b = find(name);
    if (b == nullptr) return nullptr;
    Gauge& gauge = MakeKind<Gauge>(*b);
    // All settings are stored before storeValue, which receives no range or flags of its own. The
    // caption is laid out last, from what storeValue leaves in it.
    gauge.GaugeThreshold = threshold;
    gauge.GaugeShowPercent = showPercent;
    gauge.GaugeReversed = reversed;
    gauge.GaugeMin = min;
    gauge.GaugeMax = max;
    gauge.storeValue(*b, value);
    (void)layoutCaption(*b, b->Caption);
    return &gauge;
}

// There is no shortcut for an unchanged value here: 50 is half of 0..100 but a quarter of 0..200,
// so a new range alone can alter the gauge.
void TSkin::SetGaugeRange(std::string_view name, int min, int max, int value) {
    TSkinButton* b = find(name);
    Gauge* gauge = b != nullptr ? b->as<Gauge>() : nullptr;
    if (gauge == nullptr) return;
    gauge->GaugeMin = min;
    gauge->GaugeMax = max;
    gauge->storeValue(*b, value);
    (void)layoutCaption(*b, b->Caption);  // the percentage is a new caption
    redraw(*b);
}

void TSkin::SetGaugeValue(std::string_view name, int value) {
    TSkinButton* b = find(name);
    Gauge* gauge = b != nullptr ? b->as<Gauge>() : nullptr;
    // An equal value leaves the caption, its layout and the picture as they are.
    if (gauge == nullptr || gauge->GaugeValue == value) return;
    gauge->storeValue(*b, value);
    (void)layoutCaption(*b, b->Caption);
    redraw(*b);
}

// Both elements are looked up, but the target is hidden only once the placeholder itself is known
// to exist, so a wrong name changes nothing.
const Placeholder* TSkin::SetPlaceholder(std::string_view name, std::string_view targetName) {
    TSkinButton* b = find(name);
    if (b == nullptr) return nullptr;
    TSkinButton* target = find(targetName);
    if (target != nullptr) target->Visible = false;
    Placeholder& placeholder = MakeKind<Placeholder>(*b);
    // The target's rectangle is copied, not referred to. Without a target it is an empty SkinRect.
    placeholder.PlaceholderSource = target != nullptr ? target->Main.rect() : SkinRect{};
    b->Enabled = false;
    return &placeholder;
}

void TSkin::LoadPlaceholderImage(std::string_view name, const std::string& folder,
                                 const std::string& file) {
    TSkinButton* b = find(name);
    Placeholder* placeholder = b != nullptr ? b->as<Placeholder>() : nullptr;
    // Loading needs an element that is already a placeholder, and both the skin's normal image and
    // its surface; otherwise the call does nothing.
    if (placeholder == nullptr || normalImage_.isNull() || surface_.isNull()) return;
    placeholder->load(*this, *b, JoinSkinPath(folder, file));
}

}  // namespace skin
