#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string>

#include "device/LightSyncRecord.h"
#include "ui/dialogs/EditDialogUse.h"

class QColor;
class QKeyEvent;
class QMenu;
class QTimer;

namespace skin {
class ColorPanel;
class ColorTrackBar;
class TCenterEdit;
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

struct EditDialogEnv;

// Whether the devices are shown the record again after a refresh.
enum class LightSyncPreview { Skip, Send };

// The edit dialog's light-sync use: the common effect of all lighting devices, its colour mode,
// speed and brightness, the colour (field, bar, sliders, numbers, edits, nine user colours) and the
// device kinds that join in. Every change is previewed at once; Cancel brings the stored settings
// back. User-interface thread only.
class LightSyncUse final : public QObject, public EditDialogUse {
public:
    LightSyncUse(skin::SkinDialogFrame& frame, const EditDialogEnv& env);
    ~LightSyncUse() override;

    // Loads the skin over `record`, previews it and shows the window without the loop; false,
    // showing nothing, when the skin cannot be loaded.
    [[nodiscard]] bool open(const std::string& skinFile, device::LightSyncRecord& record);
    // After OK the record takes the edits, else the devices show the stored settings again.
    void finish(int answer) override;
    // The device kinds present (a LightSyncZones mask): their icons enabled, and down while in the
    // record.
    void refreshDevices(int zones, LightSyncPreview preview);

    [[nodiscard]] const device::LightSyncRecord& working() const { return working_; }
    [[nodiscard]] uint32_t colour() const { return colour_; }
    [[nodiscard]] QLineEdit* colourEdit(int channel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the colour field follows the colour shown.
    enum class Panel { Stays, Follows };

    void makeControls();
    void hideControls();
    void setUp(skin::TSkin& s);
    void placeControls(skin::TSkin& s);
    void showControls(bool editable);
    void click(const skin::TSkinButton& element);
    void effectClicked(const skin::TSkinButton& element);
    void sliderMoved(const std::string& name, int value);
    void deviceClicked(int kind);
    void userColourClicked(int slot);
    void appendClicked();
    void refreshEffectControls(LightSyncPreview preview);
    void refreshColours(Panel panel);
    void refreshColourControls(LightSyncPreview preview, Panel panel);
    void previewAll();
    void channelChanged(int channel, int value);
    void colourEdited(int channel);
    void setEditText(QLineEdit* edit, const QString& text);
    // True for a printable non-digit typed into a colour number: the key is dropped.
    [[nodiscard]] bool dropsColourKey(const QObject* watched, const QKeyEvent& key) const;
    void colourPicked(const QColor& colour);
    void previewTimerFired();
    [[nodiscard]] uint32_t coloursFromEdits() const;
    [[nodiscard]] bool coloursEditable() const;

    skin::SkinDialogFrame& frame_;
    const EditDialogEnv& env_;
    bool open_ = false;     // from the opening to its finish
    bool filling_ = false;  // the program fills the colour edits
    device::LightSyncRecord working_;
    device::LightSyncRecord* caller_ = nullptr;
    uint32_t colour_ = 0;  // 0x00BBGGRR
    std::array<uint32_t, device::kLightSyncUserColours> userColours_{};
    skin::ColorPanel* panel_ = nullptr;
    skin::ColorTrackBar* bar_ = nullptr;
    std::array<skin::TCenterEdit*, 3> colourEdits_{};
    QTimer* previewTimer_ = nullptr;
    QMenu* effectMenu_ = nullptr;
};

}  // namespace ui
