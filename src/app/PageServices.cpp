/*
 * Answers what the device pages ask of the main window by passing the requests on to the form, its
 * window and its control pools. Most answers are a plain forward; the others adapt callbacks,
 * turning a sender into an edit's index or a menu callback into a return value. The page set made
 * for a keyboard is handed this object as its host, so the later requests of those pages come back
 * here.
 */
#include "app/PageServices.h"

#include <QAction>

#include "app/ControlPools.h"
#include "app/FunctionMenu.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "device/KeyboardModel.h"
#include "lang/TextIds.h"
#include "macro/MacroEditor.h"
#include "skin/CenterEdit.h"
#include "skin/SkinContext.h"
#include "ui/pages/KeyboardPages.h"

namespace app {

std::unique_ptr<device::PageSet> PageServices::CreatePageSet(device::TClassDevice& device) {
    if (auto* keyboard = dynamic_cast<device::KeyboardModel*>(&device))
        return std::make_unique<ui::pages::KeyboardPages>(*keyboard, *this);
    return nullptr;
}

QWidget& PageServices::form() {
    return form_.Window();
}

skin::SkinContext& PageServices::skins() {
    return form_.Env().skins;
}

QString PageServices::text(int id) const {
    return form_.GetText(id);
}

skin::TCenterEdit* PageServices::newCenterEdit() {
    return form_.Pools().NewCenterEdit({});
}

ui::pages::ColourPicker* PageServices::newColourPicker(std::function<void()> onColour,
                                                       std::function<void(int)> onNumber) {
    // The number callback needs the picker that NewColorPicker has yet to return. It therefore
    // captures a shared holder, filled after the call, which also outlives this function.
    auto picker = std::make_shared<ColorPickerControls*>(nullptr);
    ColorPickerControls* made = form_.Pools().NewColorPicker(
        {.onColor = [onColour](QObject*) { onColour(); },
         .onNumber =
             [picker, onNumber](QObject* sender) {
                 // A change reported while the picker is still being built finds the holder empty
                 // and is dropped.
                 if (*picker == nullptr) return;
                 // The sender is found by its address: the second edit gives onNumber(1), and an
                 // object that is none of the three gives no call.
                 for (size_t i = 0; i < 3; ++i)
                     if (static_cast<QObject*>((*picker)->edits[i]) == sender)
                         onNumber(static_cast<int>(i));
             }});
    *picker = made;
    return made;
}

QMenu* PageServices::newPopupMenu() {
    return form_.Pools().NewPopupMenu();
}

void PageServices::placeControl(skin::TSkin& skin, std::string_view element, QWidget* control,
                                skin::TColor font) {
    constexpr int kInside = 3;  // past the field's border
    (void)form_.Pools().PlaceControlAtElement(&skin, element, control, false, font, kInside,
                                              kInside);
}

int PageServices::popupAtElement(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element) {
    // Stays -1 when no item is chosen. The callback writes to this local by reference, so it has
    // to run before PopupAtElement returns.
    int chosen = -1;
    form_.Window().PopupAtElement(menu, skin, element, false,
                                  [&chosen](QAction*, int tag) { chosen = tag; });
    return chosen;
}

bool PageServices::assignKey(int key, skin::TSkin& skin, const skin::TSkinButton& element) {
    return form_.Window().Functions().Assign(key, skin, element);
}

std::u16string PageServices::describeKeyFunction(macro::EditorUse use, macro::KeyRecord& record) {
    return macro::DescribeKeyFunction(
        use, record, keyNames_, [this](int id) { return form_.GetText(id).toStdU16String(); });
}

bool PageServices::quietAndInFront() const {
    MainWindow& window = form_.Window();
    const skin::SkinContext& context = form_.Env().skins;
    // Being in front is not enough: an open popup menu or skin dialog also makes the answer false.
    return window.isVisible() && !window.isMinimized() && context.isForeground(&window) &&
           !window.PopupMenuOpen() && !context.IsSkinDialogOpen();
}

bool PageServices::isCurrentDevice(const void* device) const {
    // Only addresses are compared and the pointer is not followed. Null matches when there is no
    // current device.
    return form_.Devices().Current() == device;
}

}  // namespace app
