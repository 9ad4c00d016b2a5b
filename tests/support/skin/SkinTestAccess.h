// What a test reads of a skin beyond its public face.
#pragma once

#include "skin/Skin.h"

namespace skin {

struct SkinTestAccess {
    // Whether something was drawn on the surface that the view does not show yet.
    [[nodiscard]] static bool dirty(const TSkin& skin) { return skin.dirty_; }
    static void clearDirty(TSkin& skin) { skin.dirty_ = false; }
};

}  // namespace skin
