#pragma once

#include <memory>

#include "keys/KeyNames.h"
#include "ui/pages/PageHost.h"

namespace device {
class PageSet;
class TClassDevice;
}  // namespace device

namespace app {

class TForm1;

// What the device pages get from the main window: its control pools, its popup menus, its
// function-assignment menu and the state of the window.
class PageServices final : public ui::pages::PageHost {
public:
    explicit PageServices(TForm1& form) : form_(form) {}

    // The page windows of a device model this program has pages for; null for others.
    [[nodiscard]] std::unique_ptr<device::PageSet> CreatePageSet(device::TClassDevice& device);

    [[nodiscard]] QWidget& form() override;
    [[nodiscard]] skin::SkinContext& skins() override;
    [[nodiscard]] QString text(int id) const override;
    [[nodiscard]] skin::TCenterEdit* newCenterEdit() override;
    [[nodiscard]] ui::pages::ColourPicker* newColourPicker(
        std::function<void()> onColour, std::function<void(int)> onNumber) override;
    [[nodiscard]] QMenu* newPopupMenu() override;
    void placeControl(skin::TSkin& skin, std::string_view element, QWidget* control,
                      skin::TColor font) override;
    [[nodiscard]] int popupAtElement(QMenu& menu, skin::TSkin& skin,
                                     const skin::TSkinButton& element) override;
    [[nodiscard]] bool assignKey(int key, skin::TSkin& skin,
                                 const skin::TSkinButton& element) override;
    [[nodiscard]] std::u16string describeKeyFunction(macro::EditorUse use,
                                                     macro::KeyRecord& record) override;
    [[nodiscard]] bool quietAndInFront() const override;
    [[nodiscard]] bool isCurrentDevice(const void* device) const override;

private:
    TForm1& form_;
    keys::KeyNames keyNames_;

public:
    [[nodiscard]] const keys::KeyNames& keyNames() const { return keyNames_; }
};

}  // namespace app
