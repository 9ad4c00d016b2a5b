#pragma once

#include <string>

namespace device {

// One page face of a device (a skinned window over the main window). The skin engine supplies
// the implementation; the device only shows, hides and restyles its pages.
class Page {
public:
    virtual ~Page() = default;
    virtual void bringToFront() = 0;
    virtual void hide() = 0;
    virtual void setFont(const std::string& name, int charset) = 0;
};

// The windows of a model's pages: its page faces, the picture of the device and what they
// show. The application makes them (the device layer knows no window); the model tells them
// what changed, directly. User-interface thread only.
class PageSet {
public:
    virtual ~PageSet() = default;
    // Makes the pages at (left, top) of the main window and hands their faces to the device's
    // pageSkins. Bit i of the answer is set for each page made; -1 when a control the pages
    // need could not be made.
    [[nodiscard]] virtual int Build(const std::string& skinFolder, int left, int top) = 0;
    // Page n is now in front.
    virtual void PageSelected(int n) = 0;
    virtual void LanguageChanged() = 0;
    // Shows the shown profile anew: -1 everything, 0 the first page's settings, 2 the third
    // page's keys (any other part only the common displays).
    virtual void RefreshPages(int part) = 0;
    // Only the settings the device may change by itself (modes, brightness).
    virtual void RefreshSettingsDisplay() = 0;
    // Draws the live lighting the device holds now.
    virtual void PaintLiveLighting() = 0;
    virtual void ClearKeySelection() = 0;
    // The live lighting may be refreshed now: the window is shown and in front, no menu is
    // open and no dialog is up.
    [[nodiscard]] virtual bool LightingAllowed() const = 0;
};

}  // namespace device
