#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "device/LightSyncRecord.h"
#include "skin/SkinDialogFrame.h"
#include "ui/dialogs/EditDialogEnv.h"
#include "ui/dialogs/KeptEdits.h"
#include "ui/dialogs/LightSyncUse.h"
#include "ui/dialogs/ProfileManagerData.h"

class QLineEdit;

namespace skin {
class TSkin;
}

namespace ui {

class EditDialogUse;
class ProfileManagerUse;
class TextUse;

// The skinned modal window for entering a text or a program path, for the game profiles and for
// light sync: one frame, and for each opening the use that fills it (TextUse, ProfileManagerUse,
// LightSyncUse). Each use loads its skin, centres it over the main window and lays its controls
// over the skin's places for them. The edits follow one rule (see KeptEdits); Escape while no edit
// has the focus, like "Cancel", "Exit" and the window's close, answers 2. User-interface thread
// only.
class TFormEdit final : public skin::SkinDialogFrame {
    Q_OBJECT
public:
    static constexpr int kNameLength = 20;
    static constexpr int kPathLength = 520;

    explicit TFormEdit(EditDialogEnv env, QWidget* parent = nullptr);
    ~TFormEdit() override;

    // Modal: 1 after "Ok"; 2 after "Cancel", "Exit", the window's close, or at once when the skin
    // cannot be loaded (nothing is shown then). After 1, ExeNameText() is the answer.
    int ShowTextDialog(const TextDialogRequest& request);
    // The same window without the modal loop (screenshots, tests): shows it and returns at once;
    // false, showing nothing, when the skin cannot be loaded.
    bool OpenTextDialog(const TextDialogRequest& request);

    // The game-profile manager over `block` (may be null: empty profiles), placed in `place`
    // (centred over the main window when empty). 1 after "Ok" (the block takes the working copy), 2
    // otherwise. "Profile Apply" writes the profiles without closing.
    int ShowProfileManager(const std::string& skinFile, ProfileManagerData* block,
                           const QRect& place);
    bool OpenProfileManager(const std::string& skinFile, ProfileManagerData* block,
                            const QRect& place);
    // Ends an opening made without the modal loop; its answer.
    int CloseDialog();

    // The light-sync dialog on `record`: every change previewed on the devices at once; 1 after
    // "Ok" (the record takes the edits), else 2 and the devices show the stored settings again.
    int ShowLightSyncDialog(const std::string& skinFile, device::LightSyncRecord& record);
    bool OpenLightSyncDialog(const std::string& skinFile, device::LightSyncRecord& record);
    // While light sync is open: the device kinds present (a LightSyncZones mask), their icons
    // enabled, and down while in the record; with LightSyncPreview::Send the record is shown on the
    // devices again.
    void RefreshLightSyncDevices(int zones, LightSyncPreview preview);
    // The state of the last light-sync or profile opening (defaults before any).
    [[nodiscard]] const device::LightSyncRecord& LightSyncWorking() const;
    [[nodiscard]] uint32_t CurrentColour() const;
    [[nodiscard]] QLineEdit* ColourEdit(int channel) const;
    [[nodiscard]] const ProfileManagerData& WorkingProfiles() const;

    // The text of TntEditExeName after the last text opening (at most 520 characters).
    [[nodiscard]] QString ExeNameText() const;
    // The loaded skin while a use is open, else null.
    [[nodiscard]] skin::TSkin* Skin() const { return face(); }

private:
    // Per-program switching paused while it lives.
    class WatchPause {
    public:
        explicit WatchPause(const EditDialogEnv& env);
        ~WatchPause();
        WatchPause(const WatchPause&) = delete;
        WatchPause& operator=(const WatchPause&) = delete;
        // Ends without letting the watch go (the dialog goes away with the program).
        void forget() { held_ = false; }

    private:
        const EditDialogEnv& env_;
        bool held_ = true;
    };

    // `use` is the one open from now on; the edits wait hidden until it places them.
    void begin(EditDialogUse& use);
    void finishUse(int answer);

    EditDialogEnv env_;
    KeptEdits edits_;
    QLineEdit* name_ = nullptr;  // TntEditName
    QLineEdit* path_ = nullptr;  // TntEditExeName
    std::unique_ptr<TextUse> text_;
    std::unique_ptr<ProfileManagerUse> profiles_;
    std::unique_ptr<LightSyncUse> lightSync_;
    EditDialogUse* use_ = nullptr;  // the one open
    std::optional<WatchPause> watchPause_;
};

}  // namespace ui
