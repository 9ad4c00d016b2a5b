#pragma once

#include <string>

#include "platform/Desktop.h"

struct _XDisplay;

namespace platform {

// Typing through XTest on the X display, opening through direct starts and xdg-open.
//
// Characters the keyboard layout has are typed on their own keys. The others are mapped for a
// moment onto key codes that carry no symbols, in batches, and those codes are cleared again
// afterwards; receivers reload the keymap asynchronously, hence the short waits around each
// batch. Typing blocks the calling thread for those waits, so a window of this very thread
// cannot take part: it would read the keys only after the keymap is restored.
class X11Desktop final : public Desktop {
public:
    X11Desktop() = default;
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // False when there is no X display, no XTest, no focus window, or a character could not be
    // placed on a key. Control characters other than line breaks and tabs are left out.
    [[nodiscard]] bool typeText(const std::u16string& text) override;
    [[nodiscard]] bool open(const std::u16string& pathOrUrl) override;

private:
    // Opens the display on first use; false when there is none (tried again next time).
    [[nodiscard]] bool connect();

    _XDisplay* display_ = nullptr;
};

}  // namespace platform
