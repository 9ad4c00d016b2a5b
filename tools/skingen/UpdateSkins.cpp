// The firmware update window's two pages: the list of keyboards to update, and the progress of
// an update with the firmware file it writes. The window switches between them in place, so
// both have one size and one frame.
#include <utility>

#include "skingen/DialogParts.h"
#include "ui/update/UpdateElements.h"

namespace skingen {

using namespace palette;
using namespace captions;
using namespace parts;
namespace up = ui::update;

namespace {

constexpr QSize kSize{520, 350};
constexpr QRect kBody{10, 46, 500, 244};
constexpr Column kContent{30, 460};
constexpr int kButtonTop = 304;
constexpr QSize kButton{96, 30};

// The keyboards' list: ten rows, each a check toggle, on a sunken panel; only as many as
// there are keyboards show.
constexpr int kDeviceRows = 10;
constexpr QRect kList{kContent.left, 56, kContent.width, 224};
constexpr int kRowHeight = 22;
constexpr QRect row(int index) {
    return {kList.left() + 2, kList.top() + 2 + index * kRowHeight, kList.width() - 4, kRowHeight};
}

// The progress page: the file, its state and the gauge; the firmware file's path with the
// button that picks it; the warning.
constexpr QRect kFileName{kContent.left, 58, kContent.width, 24};
constexpr QRect kState{kContent.left, 86, kContent.width, 40};  // long messages wrap
constexpr QRect kGauge{kContent.left, 130, kContent.width, 22};
constexpr int kRuleTop = 166;
constexpr QRect kPathLabel{kContent.left, 176, kContent.width, 20};
constexpr int kBrowseWidth = 32;
constexpr QRect kPath{kContent.left, 198, kContent.width - kBrowseWidth - 4, 24};
constexpr QRect kBrowse{kContent.right() - kBrowseWidth, kPath.top(), kBrowseWidth, 24};
constexpr QRect kWarningText{kContent.left, 232, kContent.width, 48};

constexpr CaptionStyle kFileStyle = fixed(12, 0, false, kWhite);
constexpr CaptionStyle kStateStyle = fixed(12, -1, true, kSilver);
constexpr CaptionStyle kWarning = fixed(14, -1, true, kRed);

// The list's panel, every other row a shade lighter so each row reads across its width.
void listFace(QPainter& p) {
    drawElement(p, kList, Look::Field, Glyph::None, State::Normal, false);
    for (int i = 1; i < kDeviceRows; i += 2) p.fillRect(row(i), QColor(0x11, 0x12, 0x16));
}

// A hairline sets the file being written apart from the file to write.
void progressFace(QPainter& p) {
    p.fillRect(QRect(kContent.left, kRuleTop, kContent.width, 1), kEdge);
}

WindowSkin updatePage(const char* iniName, const char* stem, std::function<void(QPainter&)> face) {
    return dialog({.iniName = iniName,
                   .stem = stem,
                   .title = "UPDATE",
                   .size = kSize,
                   .body = kBody,
                   .inside = std::move(face)});
}

// Buttons along the bottom, counted from the right end of the content.
QRect bottomButton(int fromRight) {
    return {kContent.right() - kButton.width() - fromRight * (kButton.width() + 24), kButtonTop,
            kButton.width(), kButton.height()};
}

}  // namespace

WindowSkin updateHintSkin() {
    WindowSkin skin = updatePage(up::kListSkin, "update_hint", listFace);
    auto& el = skin.elements;
    static_assert(up::kDeviceRows.size() == kDeviceRows);
    for (int i = 0; i < kDeviceRows; ++i)
        el.push_back(check(up::kDeviceRows[static_cast<size_t>(i)], row(i),
                           i < 2 ? "M412 (M412 F/W file, V: 0.05)" : ""));
    // Downloading stays off; it stands apart at the left end.
    el.push_back(button(up::kDownload,
                        {kContent.left, kButtonTop, kButton.width(), kButton.height()},
                        kDialogButton, "DOWNLOAD"));
    el.push_back(button(up::kUpdate, bottomButton(1), kDialogButton, "UPDATE"));
    el.push_back(button(up::kCancel, bottomButton(0), kDialogButton, "CANCEL"));
    return skin;
}

WindowSkin updateExeSkin() {
    WindowSkin skin = updatePage(up::kProgressSkin, "update_exe", progressFace);
    auto& el = skin.elements;
    el.push_back(label(up::kFileName, kFileName, kFileStyle, "M412 (V: 0.05)"));
    el.push_back(label(up::kState, kState, kStateStyle, "Writing firmware... 48 %"));
    // The program makes it a gauge: the track from the Normal picture, the bar from Over or
    // Down up to the value.
    el.push_back(
        Element{.name = up::kGauge, .kind = "BUTTON,", .rect = kGauge, .look = Look::Gauge});
    el.push_back(label(up::kPathCaption, kPathLabel, kLabel, "PATH(LOCAL)"));
    el.push_back(edit(up::kLocalFile, kPath, "/home/user/Downloads/M412_V0.05.bin"));
    el.push_back(tool(up::kBrowse, kBrowse, Glyph::Dots));
    el.push_back(label(up::kHint, kWarningText, kWarning,
                       "When updating, do not power off or plug in the device!"));
    el.push_back(button(up::kClose, bottomButton(0), kDialogButton, "CLOSE"));
    return skin;
}

}  // namespace skingen
