#pragma once

#include <functional>

class QWidget;

namespace skin {
class TCenterEdit;
}

namespace ui::macrowin {

// A centred edit for a whole number.
struct NumberEditSetup {
    const char* name;  // its object name
    int digits;
    int low;
    int high;
    // Hears each value the edit keeps (typed or set by the program).
    std::function<void(int value)> kept{};
};

// Makes the edit, hidden: only digits and control keys reach it, and a text below `low` (an
// empty one too) or above `high` is replaced at once by the nearest value in range.
skin::TCenterEdit* MakeNumberEdit(QWidget& parent, NumberEditSetup setup);

}  // namespace ui::macrowin
