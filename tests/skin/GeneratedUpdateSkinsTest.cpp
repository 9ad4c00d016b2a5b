// The generated firmware update window's two pages, loaded the way the program loads them.
#include <QImage>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedSkins.h"
#include "skin/Skin.h"
#include "ui/update/UpdateElements.h"

namespace {

using generated::Caption;
using skin::SkinRect;
using namespace ui::update;

constexpr const char* kList = kListSkin;
constexpr const char* kExe = kProgressSkin;

std::vector<std::string> DeviceRows() {
    return {kDeviceRows.begin(), kDeviceRows.end()};
}

std::vector<std::string> HintNames() {
    std::vector<std::string> names = {kTitle, kExit, kUpdate, kDownload, kCancel};
    const std::vector<std::string> rows = DeviceRows();
    names.insert(names.end(), rows.begin(), rows.end());
    return names;
}

std::vector<std::string> ExeNames() {
    return {kTitle,       kExit,      kFileName, kState, kGauge,
            kPathCaption, kLocalFile, kBrowse,   kHint,  kClose};
}

class GeneratedUpdateSkins : public generated::GeneratedSkinTest {};

TEST_F(GeneratedUpdateSkins, PagesHaveTheirElementsWithoutOverlaps) {
    const auto none = [](const skin::TSkinButton&, const skin::TSkinButton&) { return false; };
    ExpectElementsWithoutOverlaps(kList, HintNames(), none);
    ExpectElementsWithoutOverlaps(kExe, ExeNames(), none);
}

// The window shows one page or the other in place: both pages are of one size, with the title
// and the close cross where the other page has them.
TEST_F(GeneratedUpdateSkins, PagesShareOneFrame) {
    EXPECT_EQ(Skin(kList).normalImage().size(), Skin(kExe).normalImage().size());
    for (const char* name : {kTitle, kExit}) {
        const SkinRect a = RectOf(kList, name);
        const SkinRect b = RectOf(kExe, name);
        EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right &&
                    a.bottom == b.bottom)
            << name;
    }
}

// All ten keyboards' rows stand one under the other, of one width, above the buttons; each
// row's caption starts right of its mark and runs to the row's end.
TEST_F(GeneratedUpdateSkins, DeviceRowsStackAboveTheButtons) {
    const std::vector<std::string> rows = DeviceRows();
    const SkinRect first = RectOf(kList, rows.front().c_str());
    for (size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        const SkinRect above = RectOf(kList, rows[i - 1].c_str());
        const SkinRect r = RectOf(kList, rows[i].c_str());
        EXPECT_EQ(r.top, above.bottom);
        EXPECT_EQ(r.left, first.left);
        EXPECT_EQ(r.right, first.right);
        EXPECT_EQ(r.height(), first.height());
    }
    for (const std::string& name : rows) {
        const skin::TSkinButton* b = Skin(kList).FindButton(name);
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->CaptionRect.left, b->Rect.left + 18) << name;
        EXPECT_EQ(b->CaptionRect.right, b->Rect.right) << name;
    }
    const SkinRect last = RectOf(kList, rows.back().c_str());
    for (const char* button : {kUpdate, kDownload, kCancel})
        EXPECT_LT(last.bottom, RectOf(kList, button).top) << button;
}

// What belongs together stands in one row, left to right, centred on one line: the buttons
// of the list page, and the path's edit with the button that picks the file.
TEST_F(GeneratedUpdateSkins, RowsLineUp) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
        {kList, {kDownload, kUpdate, kCancel}},
        {kExe, {kLocalFile, kBrowse}},
    };
    for (const auto& [ini, names] : rows) {
        SCOPED_TRACE(std::string(ini) + ": " + names.front());
        for (size_t i = 1; i < names.size(); ++i) {
            const SkinRect left = RectOf(ini, names[i - 1].c_str());
            const SkinRect right = RectOf(ini, names[i].c_str());
            EXPECT_LE(left.right, right.left) << names[i];
            EXPECT_LE(std::abs((left.top + left.bottom) - (right.top + right.bottom)), 2)
                << names[i];
        }
    }
    // The close button stands where the list page's Cancel does.
    const SkinRect close = RectOf(kExe, kClose);
    const SkinRect cancel = RectOf(kList, kCancel);
    EXPECT_EQ(close.left, cancel.left);
    EXPECT_EQ(close.top, cancel.top);
}

// Set up as a gauge, the progress bar shows the bar's picture up to the value and the empty
// track after it, whether the fill comes from the Over picture (above the threshold) or from
// the Down one.
TEST_F(GeneratedUpdateSkins, ProgressBarFillsUpToTheValue) {
    for (const int threshold : {0, 100}) {
        SCOPED_TRACE(threshold);
        skins_.clear();
        skin::TSkin& s = Skin(kExe);
        ASSERT_NE(s.SetGauge(kGauge, 0, 100, 50, threshold, false, false), nullptr);
        s.RedrawButtons(kGauge, false);
        const SkinRect r = RectOf(kExe, kGauge);
        const QImage normal = s.normalImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = s.surface().convertToFormat(QImage::Format_RGB32);
        const int middle = r.left + r.width() / 2;
        for (const int y : {r.top + 3, (r.top + r.bottom) / 2, r.bottom - 4}) {
            for (int x = r.left + 3; x < middle - 1; ++x)
                ASSERT_NE(shown.pixel(x, y), normal.pixel(x, y)) << x << "," << y;
            for (int x = middle + 1; x < r.right; ++x)
                ASSERT_EQ(shown.pixel(x, y), normal.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(GeneratedUpdateSkins, CaptionsFitInEveryLanguage) {
    using enum generated::Fit;
    static constexpr Caption kCaptions[] = {
        {kList, kTitle, kTitleText, kTitleText, nullptr, 16, true, kCentre},
        {kList, kDeviceRows[0], 0, 0, "M412 Wireless (M412 Wireless F/W file, V: 10.25)", 10, true,
         kLeft},
        {kList, kDeviceRows[9], 0, 0, "M412 Wireless (M412 Wireless F/W file, V: 10.25)", 10, true,
         kLeft},
        {kList, kUpdate, text::UpdateStart, text::UpdateStart, nullptr, 10, true, kCentre},
        {kList, kDownload, text::Download, text::Download, nullptr, 10, true, kCentre},
        {kList, kCancel, text::Cancel, text::Cancel, nullptr, 10, true, kCentre},
        {kExe, kTitle, kTitleText, kTitleText, nullptr, 16, true, kCentre},
        {kExe, kFileName, 0, 0, "M412 Wireless (V: 10.25)", 12, true, kCentre},
        // The update's progress messages, the percentage after the writing one.
        {kExe, kState, 222, 235, nullptr, 12, true, kWrap},
        {kExe, kState, 224, 224, " 100 %", 12, true, kWrap},
        {kExe, kPathLabel.element, kPathLabel.text, kPathLabel.text, nullptr, 10, true, kLeft},
        {kExe, kLocalFile, 0, 0, "/home/user/Downloads/M412_V10.25.bin", 10, true, kEdit},
        {kExe, kWarning.element, kWarning.text, kWarning.text, nullptr, 14, true, kWrap},
        {kExe, kCloseButton.element, kCloseButton.text, kCloseButton.text, nullptr, 10, true,
         kCentre},
    };
    ExpectCaptionsFit(kCaptions);
}

}  // namespace
