#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "device/FirmwareUpdateState.h"
#include "skin/SkinDialogFrame.h"
#include "ui/update/UpdateStart.h"

class QLineEdit;
class QTimer;

namespace device {
class TClassDevice;
}
namespace skin {
class SkinContext;
class TSkin;
class TSkinButton;
}  // namespace skin

namespace ui {

// What the update window needs from the rest of the program.
struct UpdateWindowEnv {
    skin::SkinContext& skins;
    std::string skinFolder;  // ends in '/'
    std::function<QString(int id)> texts;
    std::function<QRect()> ownerRect{};
    // The device table.
    std::function<int()> deviceCount{};
    std::function<device::TClassDevice*(int index)> device{};
    std::function<int()> currentDevice{};
    // The number of updates, shown on the main window.
    std::function<void(int count)> setUpdateCount{};
    // Per-program switching paused (false) and let go again (true).
    std::function<void(bool on)> programWatch{};
    // The firmware update of a device; -1 no file, 0 ran (its outcome in the status), 1 bad
    // file or declined.
    std::function<int(device::TClassDevice& device, device::FlashFrom from)> runFirmwareUpdate{};
};

// The update window: which keyboards have older firmware than the program carries (the list
// page), and the running update (the progress page). Frameless and modal; its face is the skin
// of the page shown. User-interface thread only.
class TFormUpdate final : public skin::SkinDialogFrame {
    Q_OBJECT
public:
    static constexpr int kItems = 10;

    explicit TFormUpdate(UpdateWindowEnv env, QWidget* parent = nullptr);
    ~TFormUpdate() override;

    // Offers every connected keyboard with older (or unsupported) firmware and tells the main
    // window how many are offered. False, doing nothing, while the update sequence runs.
    bool CheckUpdates();
    // Modal. The list shows the offered keyboards (the progress page when none is); the
    // current keyboard's update starts 100 ms after the window shows.
    int ShowUpdateWindow(UpdateStart start);
    // The same without the modal loop (screenshots, tests); CloseWindow ends it.
    bool OpenUpdateWindow(UpdateStart start);
    int CloseWindow();
    // The version an offered update brings, for the update button's hint; empty for none.
    [[nodiscard]] QString OfferedVersionText() const;

    // The display of a running update, routed here while the window shows it.
    void SetFirmwareStatus(int textId);
    void SetFirmwareProgress(int value, int maximum);
    void SetFirmwareName(const QString& text);

    [[nodiscard]] bool SequenceRunning() const { return sequenceRunning_; }
    [[nodiscard]] skin::TSkin* ListSkin() const { return listSkin_; }
    [[nodiscard]] skin::TSkin* ProgressSkin() const { return progressSkin_; }
    [[nodiscard]] bool ProgressShown() const { return progressShown_; }
    [[nodiscard]] QLineEdit* LocalFileEdit() const { return localFile_; }

protected:
    void reject() override;

private:
    bool loadSkins();
    void releasePages();
    void setUpList();
    void setUpProgress();
    void showPage(bool progress);
    void onClick(skin::TSkin* skin, const skin::TSkinButton& element);
    void refreshUpdateButton();
    void runSequence();
    void browse();
    void updateNow();
    // Runs the firmware update of `device`; nothing closes the window meanwhile.
    int runFirmwareUpdate(device::TClassDevice& device, device::FlashFrom from);
    void finish();
    int CloseWindowWith(int result);
    [[nodiscard]] QString deviceCaption(const device::TClassDevice& device) const;
    [[nodiscard]] QString text(int id) const;
    [[nodiscard]] bool anySelected() const;

    UpdateWindowEnv env_;
    // The list page is the window's face, the progress page lies over it; both go with the
    // frame's skins.
    skin::TSkin* listSkin_ = nullptr;
    skin::TSkin* progressSkin_ = nullptr;
    // Held from the opening to its end, with or without the modal loop.
    std::optional<skin::SkinDialogDepth> depth_;
    QLineEdit* localFile_ = nullptr;   // EditLocalFirmwareName
    QTimer* startTimer_ = nullptr;     // TimerInternalFwUpdateStart
    std::array<int, kItems> items_{};  // device table index + 1 per list item, -1 empty
    bool open_ = false;
    bool progressOnly_ = false;
    bool firmwareNow_ = false;
    bool sequenceRunning_ = false;
    bool flashing_ = false;  // a firmware update runs, whichever button started it
    bool progressShown_ = false;
};

}  // namespace ui
