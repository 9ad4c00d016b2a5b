// The update window's two pages: their skins, elements and the texts put on them, as data.
#pragma once

#include <array>

#include "lang/TextIds.h"
#include "skin/ElementText.h"

namespace ui::update {

constexpr const char* kListSkin = "skin_update_hint.ini";
constexpr const char* kProgressSkin = "skin_update_exe.ini";

// Both pages.
constexpr const char* kTitle = "Caption Title";
constexpr const char* kExit = "Exit";
constexpr int kTitleText = text::Update;

// The list page: a row per offered keyboard.
constexpr std::array<const char*, 10> kDeviceRows = {
    "DeviceSel1", "DeviceSel2", "DeviceSel3", "DeviceSel4", "DeviceSel5",
    "DeviceSel6", "DeviceSel7", "DeviceSel8", "DeviceSel9", "DeviceSel10"};
constexpr const char* kUpdate = "Update";
constexpr const char* kDownload = "Download";
constexpr const char* kCancel = "Cancel";

// The progress page.
constexpr const char* kFileName = "Caption Download FileName";
constexpr const char* kState = "Caption State";
constexpr const char* kGauge = "ProgressBar";
constexpr const char* kPathCaption = "Caption Path";
constexpr const char* kLocalFile = "local file name";
constexpr const char* kBrowse = "Borwse";
constexpr const char* kHint = "Caption Hint";
constexpr const char* kClose = "Close";

using CaptionedElement = skin::ElementText;
constexpr std::array<CaptionedElement, 3> kListButtons = {
    {{kCancel, text::Cancel}, {kUpdate, text::UpdateStart}, {kDownload, text::Download}}};
constexpr CaptionedElement kPathLabel = {kPathCaption, text::LocalPath};
constexpr CaptionedElement kCloseButton = {kClose, text::Close};
constexpr CaptionedElement kWarning = {kHint, text::UpdateWarning};

}  // namespace ui::update
