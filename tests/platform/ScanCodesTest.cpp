// Native key codes become the scan codes and hook flags the macro recorder names keys by.
#include <gtest/gtest.h>

#include "keys/KeyNames.h"
#include "platform/linux/ScanCodes.h"

namespace {

// Goes through both steps, from X11 key code to scan code and flags, and from those to the name
// and code. Enter and NPAD Enter share a scan code on PC keyboards, so 36 and 104 come out as
// different names only if the flags are right too.
TEST(ScanCodes, X11KeysNameTheRightKeys) {
    const keys::KeyNames names;
    const struct {
        uint32_t x11;
        const char16_t* name;
        uint16_t code;
    } cases[] = {
        {38, u"A", 0x04},           {36, u"Enter", 0x28},
        {104, u"NPAD Enter", 0x58}, {105, u"R-CTRL", 0xE4},
        {113, u"Left", 0x50},       {114, u"Right", 0x4F},
        {111, u"Up", 0x52},         {116, u"Down", 0x51},
        {108, u"R-ALT", 0xE6},      {107, u"PrintScreen", 0x46},
        {127, u"Pause", 0x48},      {77, u"NumLock", 0x53},
        {133, u"L-WIN", 0xE3},      {135, u"Menu", 0x65},
        {106, u"NPAD /", 0x54},     {121, u"Mute", 0x80E2},
        {123, u"Volume+", 0x80E9},  {62, u"R-SHIFT", 0xE5},
        {191, u"F13", 0x68},
    };
    for (const auto& c : cases) {
        const platform::HookKey key = platform::HookKeyFromX11(c.x11);
        const keys::ScanLookup found = names.KeyNameFromScan(0, key.scan, key.flags);
        EXPECT_EQ(found.name, c.name) << c.x11;
        EXPECT_EQ(found.code, c.code) << c.x11;
    }
    // X11 key codes start at 8, so 0 is no key. A code without a known key gives scan 0, as 255
    // does here.
    EXPECT_EQ(platform::HookKeyFromX11(0).scan, 0);
    EXPECT_EQ(platform::HookKeyFromX11(255).scan, 0);
}

}  // namespace
