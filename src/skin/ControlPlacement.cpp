/*
 * Lays real Qt widgets over elements drawn in a skin. PlaceControlAtElement looks the element up,
 * turns its rectangle, colours and caption font into widget terms and hands the edges to
 * PlaceControl, which sets geometry and palette before it shows and raises the widget.
 * SetTextColour works on the palette alone and derives the disabled colour from the background
 * already in it, so the background has to be set first.
 */
#include "skin/ControlPlacement.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QTreeView>
#include <algorithm>

#include "skin/ColorPicker.h"
#include "skin/Skin.h"
#include "skin/SkinView.h"

namespace skin {

bool PlaceControlAtElement(TSkin* skin, std::string_view element, QWidget* control,
                           const ControlPlacement& how) {
    if (control == nullptr) return false;
    const TSkinButton* b = skin != nullptr ? skin->FindButton(element) : nullptr;
    if (b == nullptr) {
        control->hide();
        return false;
    }
    // Element rectangles are relative to the view; adding the view's position gives coordinates in
    // the view's parent, where the control is placed as a sibling. Without a view the offset is
    // zero.
    const QPoint origin = skin->view() != nullptr ? skin->view()->pos() : QPoint();
    const int left = b->Rect.left + origin.x();
    int top = b->Rect.top + origin.y();
    const int right = b->Rect.right + origin.x();
    int bottom = b->Rect.bottom + origin.y();
    const TColor font = how.font == kNoColor ? b->FontNormal.Color : how.font;
    const TColor back = how.back == kNoColor ? b->BackColor : how.back;

    // The element stays drawn but must not react under the control.
    skin->SetEnabled(*b, false, true);

    // Sizes are points at the 96 dpi the skin is drawn for, as the skin's own captions.
    QFont f(how.fontFamily.isEmpty() ? control->font().family() : how.fontFamily);
    // Adding 36, half of 72, rounds to the nearest pixel: size 8 gives 804 / 72 = 11. QFont
    // rejects pixel sizes of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, (b->FontNormal.Size * 96 + 36) / 72));
    const FontStyles style = b->FontNormal.Style;
    f.setBold(style.testFlag(FontStyle::Bold));
    f.setItalic(style.testFlag(FontStyle::Italic));
    f.setUnderline(style.testFlag(FontStyle::Underline));
    f.setStrikeOut(style.testFlag(FontStyle::StrikeOut));
    control->setFont(f);

    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        // The sample has tall letters and descenders, so h is a full text line. For an element
        // from 20 to 50 and h = 16, top becomes 27 and bottom 43; a line taller than the element
        // sticks out on both sides.
        const int h = QFontMetrics(f).size(Qt::TextSingleLine, QStringLiteral("jqglih")).height();
        top += (bottom - top - h) / 2;
        bottom = top + h;
    }
    PlaceControl(left, top, right, bottom, control, how.focus, font, back);
    return true;
}

void PlaceControl(int left, int top, int right, int bottom, QWidget* control, bool focus,
                  TColor font, TColor back) {
    if (control == nullptr) return;
    control->setGeometry(left, top, right - left, bottom - top);
    QPalette palette = control->palette();
    auto* bar = qobject_cast<ColorTrackBar*>(control);
    const bool takesBack = qobject_cast<QLineEdit*>(control) || qobject_cast<QListView*>(control) ||
                           qobject_cast<QTreeView*>(control) ||
                           qobject_cast<ColorPanel*>(control) || bar != nullptr;
    if (back != kNoColor && takesBack) {
        palette.setColor(QPalette::Base, ToQColor(back));
        palette.setColor(QPalette::Window, ToQColor(back));
    }
    // Must follow the background above, because the dimmed colour is mixed with the palette's
    // Base.
    if (font != kNoColor) SetTextColour(palette, ToQColor(font));
    control->setPalette(palette);
    // Smooth text over the skin's smooth captions.
    QFont f = control->font();
    if (f.styleStrategy() != QFont::PreferAntialias) {
        f.setStyleStrategy(QFont::PreferAntialias);
        control->setFont(f);
    }
    // A square bar counts as vertical; 100 wide by 20 high is horizontal.
    if (bar != nullptr)
        bar->setOrientation(bottom - top >= right - left ? Qt::Vertical : Qt::Horizontal);
    control->show();
    control->raise();
    if (focus) control->setFocus();
}

void SetTextColour(QPalette& palette, const QColor& text) {
    // Without a group argument setColor writes all colour groups, so the Disabled entries have to
    // be overwritten afterwards.
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    const QColor back = palette.color(QPalette::Active, QPalette::Base);
    // A third of the way from the background: as dim as the skin's disabled captions.
    const auto mix = [](int t, int b) { return (t * 35 + b * 65) / 100; };
    // Black text on white gives (0 * 35 + 255 * 65) / 100 = 165 in each channel.
    const QColor dim(mix(text.red(), back.red()), mix(text.green(), back.green()),
                     mix(text.blue(), back.blue()));
    palette.setColor(QPalette::Disabled, QPalette::Text, dim);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dim);
}

}  // namespace skin
