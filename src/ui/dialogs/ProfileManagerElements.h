// The game-profile manager's skin, elements and the texts put on them, as data.
#pragma once

#include <array>

#include "ui/dialogs/TextDialogElements.h"

namespace ui::profilemanager {

using textdialog::CaptionedElement;

constexpr const char* kSkin = "skin_profile_manager.ini";

constexpr const char* kApply = "Profile Apply";
constexpr const char* kImport = "Import";
constexpr const char* kExport = "Export";
// A profile's toggle (its caption the profile's name) and its number beside it.
constexpr std::array<const char*, 5> kProfiles = {"Profile1", "Profile2", "Profile3", "Profile4",
                                                  "Profile5"};
constexpr std::array<const char*, 5> kProfileNumbers = {"Profile1_1", "Profile2_1", "Profile3_1",
                                                        "Profile4_1", "Profile5_1"};
constexpr int kProfileNumberText = text::Profile;  // followed by the number

constexpr int kTitleText = text::GameProfileManagement;
constexpr CaptionedElement kListCaption = {"Caption Profile List", text::ProfileList};
constexpr CaptionedElement kItemCaption = {"Caption Profile Item", text::ProfileItem};
constexpr CaptionedElement kNameCaption = {"Caption Profile Name", text::ProfileName};
constexpr CaptionedElement kPathCaption = {"Caption Profile Path", text::ProfilePath};
constexpr std::array<CaptionedElement, 4> kCaptions = {kListCaption, kItemCaption, kNameCaption,
                                                       kPathCaption};
// Smaller and grey, under the name.
constexpr CaptionedElement kNameHint = {"Caption Hint Profile Name", text::ProfileName};
constexpr std::array<CaptionedElement, 3> kButtons = {
    {{textdialog::kOk, text::Ok}, {textdialog::kCancel, text::Cancel}, {kApply, text::Apply}}};
// Buttons whose skin may bring its own caption.
constexpr std::array<CaptionedElement, 2> kSkinButtons = {
    {{kImport, text::Import}, {kExport, text::Export}}};

}  // namespace ui::profilemanager
