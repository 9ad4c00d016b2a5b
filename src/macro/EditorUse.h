#pragma once

#include <cstddef>

namespace macro {

// What the macro window is opened for: a key combination, a repeated mouse button or key, the
// macro manager, or the choice of a stored macro for a key. The values index the window's
// tables of uses.
enum class EditorUse { Combination = 0, MouseRepeat = 1, KeyRepeat = 2, Manager = 3, Select = 4 };
constexpr size_t kEditorUseCount = 5;

}  // namespace macro
