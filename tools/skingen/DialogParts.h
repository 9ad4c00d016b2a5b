// What the small dialog windows are built of: the frame (title bar with its caption and close
// cross, a body panel, the rounded edge), the caption styles they share, and makers for their
// labels, edits, buttons, toggles, list buttons, slider rows and the OK / Cancel pair.
#pragma once

#include <QPainter>
#include <QRect>
#include <functional>
#include <vector>

#include "skingen/Captions.h"
#include "skingen/SkinWindow.h"

namespace skingen::parts {

// A column of a window: where it starts and how wide it is.
struct Column {
    int left;
    int width;
    [[nodiscard]] constexpr int right() const { return left + width; }  // exclusive
};

inline constexpr int kDialogRadius = 8;
inline constexpr int kTitleHeight = 38;
inline constexpr int kHeadingHeight = 22;
inline constexpr QRgb kNoteGrey = 0xff969696;

inline constexpr CaptionStyle kTitle = captions::fixed(16, 0, false, captions::kWhite);
inline constexpr CaptionStyle kDialogButton{
    10, true, 0, false, {captions::kGrey, captions::kSilver, captions::kWhite, captions::kDark}};
inline constexpr CaptionStyle kHeading = captions::fixed(12, -1, false, captions::kWhite);
inline constexpr CaptionStyle kPrompt = captions::fixed(12, -1, true, captions::kWhite);
inline constexpr CaptionStyle kLabel = captions::fixed(10, -1, false, captions::kSilver);
inline constexpr CaptionStyle kHint = captions::fixed(9, -1, true, kNoteGrey, false);
inline constexpr CaptionStyle kColumnHead = captions::fixed(10, 0, false, captions::kSilver);
inline constexpr CaptionStyle kEditText = captions::fixed(10, -1, false, captions::kWhite);
// The scale captions at both ends of a slider, as on the keyboard pages.
inline constexpr CaptionStyle kScale = captions::fixed(10, 0, false, captions::kGrey);

Element label(const char* name, QRect r, CaptionStyle style, const char* sample = "");

// A well the program lays its own edit into; it stays drawn, the edit takes its colour.
Element edit(const char* name, QRect r, const char* sample, const char* picture = "");

// A button that opens a list under it; the caption keeps clear of the arrow.
Element dropDown(const char* name, QRect r, const char* sample);

Element button(const char* name, QRect r, CaptionStyle style, const char* sample);

// A small button that shows what it does by its glyph (and a word, where there is room).
Element tool(const char* name, QRect r, Glyph glyph, const char* legend = "");

// Radio and check toggles that carry their caption right of the mark.
Element radio(const char* name, QRect r, const char* sample);
Element check(const char* name, QRect r, const char* sample);

Element area(const char* name, QRect r, Look look = Look::Plain);

// A slider between its two scale captions, filling `width` from `left`.
struct SliderRow {
    const char* low;
    const char* slider;
    const char* high;
    int left = 0;
    int width = 0;
    int top = 0;
    const char* lowSample = "";
    const char* highSample = "";
};
void sliderRow(std::vector<Element>& el, const SliderRow& row);

// What every dialog shares: the title bar with its caption and close cross, a body panel and
// the rounded edge.
struct DialogFrame {
    const char* iniName;
    const char* stem;
    const char* title;  // the preview's caption
    QSize size;
    QRect body;
    std::function<void(QPainter&)> inside{};  // what the face has on the body
};
WindowSkin dialog(DialogFrame frame);

// The rule under a heading, with a short accent at its start.
void headingRule(QPainter& p, const QRect& heading);

void okCancel(std::vector<Element>& el, QPoint okAt, const char* ok = "OK");

}  // namespace skingen::parts
