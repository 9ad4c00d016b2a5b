#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/Page.h"
#include "ui/pages/PageHost.h"

class QLineEdit;
class QMenu;

namespace device {
class KeyboardModel;
}
namespace skin {
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui::pages {

// The keyboard's three pages (performance, backlight, assignment) and the picture of the
// keyboard that lies on top of them: their skins, the controls laid over them, what they show
// of the shown profile and what each click changes in it. User-interface thread only.
class KeyboardPages final : public device::PageSet {
public:
    enum PageIndex { kPerformance = 0, kBacklight = 1, kAssignment = 2, kPageCount = 3 };

    KeyboardPages(device::KeyboardModel& device, PageHost& host);
    ~KeyboardPages() override;
    KeyboardPages(const KeyboardPages&) = delete;
    KeyboardPages& operator=(const KeyboardPages&) = delete;

    // ---- PageSet
    [[nodiscard]] int Build(const std::string& skinFolder, int left, int top) override;
    void PageSelected(int n) override;
    void LanguageChanged() override;
    void RefreshPages(int part) override;
    void RefreshSettingsDisplay() override;
    void PaintLiveLighting() override;
    void ClearKeySelection() override;
    [[nodiscard]] bool LightingAllowed() const override;

    // ---- What the pages show
    void RefreshBacklight();
    void RefreshColourPreview(bool updatePanel);
    // Key -1: all programmable keys.
    void RefreshKeyCaptions(int key);
    void SetKeysEnabled(bool enabled);

    // ---- Their parts (null when absent), for the window and for tests
    [[nodiscard]] skin::TSkin* PageSkin(int n) const;
    [[nodiscard]] skin::TSkin* Picture() const { return picture_.get(); }
    [[nodiscard]] QLineEdit* RepeatTestEdit() const { return repeatTest_; }
    [[nodiscard]] QMenu* EffectMenu() const { return effectMenu_; }
    [[nodiscard]] const ColourPicker* Picker() const { return picker_; }

private:
    // Set-up of each page (its own file each).
    void setUpPerformance(skin::TSkin& page);
    void setUpBacklight(skin::TSkin& page);
    bool setUpPicture(const std::string& skinFolder, int left, int top);
    void setUpAssignment(skin::TSkin& page);
    void fillEffectMenu();

    void refreshRepeat();
    // The shown profile's repeat on the desktop, not kept beyond the session.
    void applyRepeatToDesktop();
    [[nodiscard]] QString userModeCaption() const;
    void placePicker(bool show);
    void pickerColourChanged();
    void pickerNumberChanged(int channel);

    // Click handlers.
    void performanceClick(const skin::TSkinButton& element);
    void backlightClick(skin::TSkin& page, const skin::TSkinButton& element);
    void pictureClick(const skin::TSkinButton* key);
    void assignmentClick(skin::TSkin& page, const skin::TSkinButton& element);

    // Index of a key element of the picture in the key table, -1 for none.
    [[nodiscard]] int keyIndexOf(const skin::TSkinButton* element) const;
    // The settings of the shown profile changed: the keyboard previews them.
    void previewSettings();

    device::KeyboardModel& device_;
    PageHost& host_;
    std::array<skin::TSkin*, kPageCount> pages_{};  // owned by the device's page faces
    std::unique_ptr<skin::TSkin> picture_;
    std::vector<const skin::TSkinButton*> keys_;        // by key index, null where missing
    std::vector<const skin::TSkinButton*> indicators_;  // by indicator byte
    QLineEdit* repeatTest_ = nullptr;
    QMenu* effectMenu_ = nullptr;
    ColourPicker* picker_ = nullptr;
    bool guard_ = false;  // the program writes into the picker's edits
};

}  // namespace ui::pages
