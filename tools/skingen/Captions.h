// Caption styles the program gives its elements, repeated here only so the preview shows
// captions of the right size and colour on the generated art.
#pragma once

#include "skingen/SkinWindow.h"

namespace skingen::captions {

// Builds compile-time caption styles from six opaque colours, each written as 0xAARRGGBB. A
// CaptionStyle is filled by position (point size, bold, alignment, wrapping, then four colours),
// so these lists depend on the order of its members.
inline constexpr QRgb kGrey = 0xff808080;
inline constexpr QRgb kSilver = 0xffc0c0c0;
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kDark = 0xff4b4b4b;
inline constexpr QRgb kRed = 0xffff0000;
inline constexpr QRgb kYellow = 0xffffff00;

inline constexpr CaptionStyle kButton12{12, true, 0, false, {kGrey, kSilver, kWhite, kDark}};
inline constexpr CaptionStyle kButton14{14, true, 0, false, {kGrey, kSilver, kWhite, kDark}};
inline constexpr CaptionStyle kManage14{14, true, 0, false, {kGrey, kSilver, kRed, kDark}};
inline constexpr CaptionStyle kDevice14{14, true, 0, false, {kGrey, kSilver, kWhite, kGrey}};
inline constexpr CaptionStyle kLink10{10, true, 0, false, {kGrey, kSilver, kRed, kGrey}};
inline constexpr CaptionStyle kTab14{14, true, 0, false, {kGrey, kSilver, kWhite, kDark}};
inline constexpr CaptionStyle kFirmware12{12, true, 0, false, {kYellow, kSilver, kWhite, kDark}};
// The only constant here that is not bold; its four equal colours keep the badge the same
// whichever is picked.
inline constexpr CaptionStyle kBadge7{7, false, 0, false, {kWhite, kWhite, kWhite, kWhite}};

// Keyboard pages.
inline constexpr CaptionStyle kToggle10{10, true, -1, false, {kGrey, kSilver, kWhite, kDark}};
// Differs from kToggle10 only in alignment: 0 is centred, where the other has -1.
inline constexpr CaptionStyle kToggleCentred10{10, true, 0, false, {kGrey, kSilver, kWhite, kDark}};
inline constexpr CaptionStyle kToggle12{12, true, -1, false, {kGrey, kSilver, kWhite, kDark}};
inline constexpr CaptionStyle kChoice10{10, true, -1, false, {kGrey, kSilver, kRed, kDark}};
inline constexpr CaptionStyle kChoiceCentred10{10, true, 0, false, {kGrey, kSilver, kRed, kDark}};

// One colour fills all four slots. Bold comes last here but second in CaptionStyle: fixed(10, -1,
// true, kWhite) gives {10, true, -1, true, ...}.
constexpr CaptionStyle fixed(int points, int align, bool wrap, QRgb colour, bool bold = true) {
    return CaptionStyle{points, bold, align, wrap, {colour, colour, colour, colour}};
}

}  // namespace skingen::captions
