#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/LightSyncRecord.h"
#include "ui/dialogs/ProfileManagerData.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTimer;

namespace skin {
class ColorPanel;
class ColorTrackBar;
class SkinContext;
class TCenterEdit;
class SkinView;
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

// One text use of the edit dialog: a program path or a string for a key.
struct TextDialogRequest {
    std::string skinFile;           // "skin_lanuch_program.ini" or "skin_send_string.ini"
    std::optional<QString> name{};  // into TntEditName; absent: empty
    std::optional<QString> path{};  // into TntEditExeName; absent: empty
    QString title{};                // "Caption Title"
    QString hint{};                 // "Hint Caption"
    QString hint2{};                // "Hint1 Caption"
};

// What the dialog needs from the rest of the program.
struct EditDialogEnv {
    skin::SkinContext& skins;
    std::string skinFolder;  // ends in '/'
    std::function<QString(int id)> texts;
    // The main window in screen coordinates, to centre over; empty (or none): the screen.
    std::function<QRect()> ownerRect{};
    // "browser": the program the user chose, the chooser opening at `current` and modal over
    // `parent`; empty when cancelled. Without one "browser" does nothing.
    std::function<QString(QWidget* parent, const QString& current)> chooseProgram{};
    // The game-profile manager's services from the main window: mode 1 writes the caller's
    // block into the device's profiles, mode -1 rebuilds the block from them; a profile file
    // imported into profile n, or profile n exported.
    std::function<int(int mode)> openProfileManager{};
    std::function<void(int profile)> importProfile{};
    std::function<void(int profile)> exportProfile{};
    // Per-program profile switching paused (false) and let go again (true) around the
    // profile manager and the light-sync dialog.
    std::function<void(bool on)> programWatch{};
    // Light sync: hands a record (or none: "show the stored settings") to the devices of kind
    // `zone` (-1: all); the kinds present; the clock sent to every device again.
    std::function<int(const device::LightSyncRecord* record, int mode, uint8_t flag, int zone)>
        applyLightSync{};
    std::function<int()> lightSyncZones{};
    std::function<void()> restartClock{};
    // Shows a menu at a screen point and waits; the chosen item or null.
    std::function<QAction*(QMenu& menu, const QPoint& at)> popup{};
};

// The skinned modal window for entering a text or a program path (and later the game profiles).
// It has no frame of its own: each use loads its skin, centres it over the main window and
// lays its two edits over the skin's places for them.
//
// Editing follows one rule for both edits: Enter (or a left press elsewhere in the window)
// keeps what was typed, Escape (or a right press elsewhere) puts back what was last kept, and
// the dialog stays open either way. Escape while no edit has the focus, like "Cancel", "Exit"
// and the window's close, answers 2. User-interface thread only.
class TFormEdit final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameLength = 20;
    static constexpr int kPathLength = 520;

    explicit TFormEdit(EditDialogEnv env, QWidget* parent = nullptr);
    ~TFormEdit() override;

    // Modal: 1 after "Ok"; 2 after "Cancel", "Exit", the window's close, or at once when the
    // skin cannot be loaded (nothing is shown then). After 1, ExeNameText() is the answer.
    int ShowTextDialog(const TextDialogRequest& request);
    // The same window without the modal loop (screenshots, tests): shows it and returns at
    // once; false, showing nothing, when the skin cannot be loaded.
    bool OpenTextDialog(const TextDialogRequest& request);

    // The game-profile manager over `block` (may be null: empty profiles), placed in `place`
    // (centred over the main window when empty). 1 after "Ok" (the block takes the working
    // copy), 2 otherwise. "Profile Apply" writes the profiles without closing.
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
    // The device kinds present (a LightSyncZones mask): their icons enabled, and down while in
    // the record; with `preview` the record is shown on the devices again.
    void RefreshLightSyncDevices(int zones, bool preview);
    [[nodiscard]] const device::LightSyncRecord& LightSyncWorking() const { return ls_; }
    [[nodiscard]] uint32_t CurrentColour() const { return colour_; }
    [[nodiscard]] QLineEdit* ColourEdit(int channel) const;
    [[nodiscard]] const ProfileManagerData& WorkingProfiles() const { return working_; }

    // The text of TntEditExeName (at most 520 characters).
    [[nodiscard]] QString ExeNameText() const;
    // The loaded skin while a use is open, else null.
    [[nodiscard]] skin::TSkin* Skin() const { return skin_.get(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // An edit and the text last kept from it.
    struct Field {
        QLineEdit* edit = nullptr;
        QString kept;
    };

    bool loadSkin(const std::string& skinFile);
    void releaseSkin();
    void centre();
    void onClick(const skin::TSkinButton& element);
    void browse();
    void finishUse();
    // ---- the game-profile manager (ProfileManager.cpp)
    void setUpProfileManager();
    void profileClick(const std::string& name);
    void showProfile(int n);
    void showProfileField(Field& field);
    void commitName();
    void commitPath();
    // ---- the light-sync dialog (LightSyncDialog.cpp)
    void makeLightSyncControls();
    void setUpLightSync();
    void lightSyncClick(const skin::TSkinButton& element);
    void finishLightSync(int result);
    void refreshEffectControls(bool preview = true);
    [[nodiscard]] uint32_t coloursFromEdits() const;
    void refreshColourControls(bool preview, bool movePanel);
    void refreshColours(bool movePanel);
    void previewAll();
    void channelChanged(int channel, int value);
    void colourEdited(int channel);
    // True for a printable non-digit typed into a colour number: the key is dropped.
    [[nodiscard]] bool dropsColourKey(const QObject* watched, const QKeyEvent& key) const;
    void colourPicked(const QColor& colour);
    void previewTimerFired();
    [[nodiscard]] bool coloursEditable() const;
    void keep(Field& field);
    void restore(Field& field);
    // A press in the window outside `pressed` (null: outside both edits).
    void pressedOutside(const QLineEdit* pressed, Qt::MouseButton button);

    EditDialogEnv env_;
    skin::SkinView* view_ = nullptr;
    std::unique_ptr<skin::TSkin> skin_;
    Field name_;  // TntEditName
    Field path_;  // TntEditExeName
    bool focusPending_ = false;
    bool profileMode_ = false;
    bool watchPaused_ = false;
    ProfileManagerData working_;
    ProfileManagerData* caller_ = nullptr;
    // Light sync.
    bool lightSyncMode_ = false;
    bool filling_ = false;  // the program fills the colour edits
    device::LightSyncRecord ls_;
    device::LightSyncRecord* lsCaller_ = nullptr;
    uint32_t colour_ = 0;  // 0x00BBGGRR
    std::array<uint32_t, device::kLightSyncUserColours> userColours_{};
    skin::ColorPanel* panel_ = nullptr;
    skin::ColorTrackBar* bar_ = nullptr;
    std::array<skin::TCenterEdit*, 3> colourEdits_{};
    QTimer* previewTimer_ = nullptr;
    QMenu* effectMenu_ = nullptr;
};

}  // namespace ui
