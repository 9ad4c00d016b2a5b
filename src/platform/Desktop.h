#pragma once

#include <string>

namespace platform {

// What a programmable key does on the desktop: type its text or open its program.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Types `text` into the window that has the keyboard focus now (another program's too).
    [[nodiscard]] virtual bool typeText(const std::u16string& text) = 0;
    // Starts a program (an executable file, started directly with no shell and no arguments
    // parsed from the text) or opens a document or web address with the desktop's handler.
    [[nodiscard]] virtual bool open(const std::u16string& pathOrUrl) = 0;
};

}  // namespace platform
