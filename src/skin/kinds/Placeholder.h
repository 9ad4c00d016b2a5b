#pragma once

#include <string>

#include "skin/kinds/ElementKind.h"

namespace skin {

// A place that shows an image file (LoadPlaceholderImage). DrawButton never paints it, and it
// is disabled, so it takes no clicks.
class Placeholder : public ElementKind {
public:
    [[nodiscard]] static bool matches(TSkinButtonKind kind) {
        return kind == TSkinButtonKind::bkPlaceholder;
    }
    [[nodiscard]] TSkinButtonKind Kind() const override { return TSkinButtonKind::bkPlaceholder; }
    [[nodiscard]] DrawRule drawRule() const override { return DrawRule::Never; }
    bool takeClick(TSkin&, TSkinButton&, QPoint, bool, bool) override { return false; }

    // Shows the picture at `path` in the element's hit area, or the Normal picture there when
    // it cannot be loaded, then refreshes the skin. Nothing happens for the path shown last.
    void load(TSkin& skin, const TSkinButton& b, const std::string& path);

    SkinRect PlaceholderSource;   // the part of the picture to show; empty: from its corner
    std::string PlaceholderFile;  // the path shown last
};

}  // namespace skin
