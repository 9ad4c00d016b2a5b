#pragma once

#include <cstdint>
#include <string>

class QLineEdit;
class QWidget;

namespace macro {
struct EditorControls;
}
namespace skin {
class TCenterEdit;
}

namespace ui::macrowin {

// The read-only edit that shows the key a user pressed while it had the focus; the key filter
// hands the keys over. Shared by the key combination and the repeated key.
class KeyCatcher {
public:
    explicit KeyCatcher(QWidget& parent);

    [[nodiscard]] QLineEdit* edit() const;
    // Shown and holding the focus: the next key is caught.
    [[nodiscard]] bool focused() const;
    void show(const std::u16string& name);
    // A caught key: shown, and its name and press word kept in the controls.
    void caught(::macro::EditorControls& controls, const std::u16string& name, uint16_t word);

private:
    skin::TCenterEdit* edit_;
};

}  // namespace ui::macrowin
