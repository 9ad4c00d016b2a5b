/*
 * Stands in for the main form with fixed answers and empty handlers, so the device table can run
 * without a real window. Tests set the readiness before a call and read the counters after it.
 */
#pragma once

#include "app/DeviceTable.h"

namespace testing_support {

// The main form as the device table sees it, doing nothing but counting shows and hides.
struct StubTableWindow final : app::DeviceTableWindow {
    bool isReady = true;
    int shows = 0;
    int hides = 0;
    bool lastShow = false;
    [[nodiscard]] bool Ready() const override { return isReady; }
    [[nodiscard]] bool terminating() const override { return false; }
    [[nodiscard]] bool firmwareUpdateRunning() const override { return false; }
    void UpdateTrayState() override {}
    // Each arrival counts as a show, whatever the reveal asks; lastShow tells whether the latest
    // one asked for Show.
    void KeyboardsArrived(app::Reveal reveal) override {
        ++shows;
        lastShow = reveal == app::Reveal::Show;
    }
    void hideMainWindow() override { ++hides; }
    void RefreshDeviceCaptions() override {}
    void RebuildPageTabs() override {}
    void RefreshProfileMenu() override {}
    void ShowPage(int) override {}
    void restartLightSyncTimer() override {}
    void setProgramWatch(bool) override {}
    void recountUpdates() override {}
    void devicesPresentChanged() override {}
};

}  // namespace testing_support
