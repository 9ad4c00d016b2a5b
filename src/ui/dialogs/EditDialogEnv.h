#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace device {
struct LightSyncRecord;
}
namespace skin {
class SkinContext;
}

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

// The light-sync preview's zone for every device kind at once.
constexpr int kEveryLightSyncZone = -1;

// What the edit dialog needs from the rest of the program.
struct EditDialogEnv {
    skin::SkinContext& skins;
    std::string skinFolder;  // ends in '/'
    std::function<QString(int id)> texts;
    // The main window in screen coordinates, to centre over; empty (or none): the screen.
    std::function<QRect()> ownerRect{};
    // "browser": the program the user chose, the chooser opening at `current` and modal over
    // `parent`; empty when cancelled. Without one "browser" does nothing.
    std::function<QString(QWidget* parent, const QString& current)> chooseProgram{};
    // The game-profile manager's services from the main window: the caller's block written into the
    // device's profiles; the block rebuilt from them; a profile file imported into profile n, or
    // profile n exported.
    std::function<int()> writeProfiles{};
    std::function<int()> readProfiles{};
    std::function<void(int profile)> importProfile{};
    std::function<void(int profile)> exportProfile{};
    // Per-program profile switching paused around the profile manager and the light-sync dialog,
    // and let go again.
    std::function<void()> pauseProgramWatch{};
    std::function<void()> resumeProgramWatch{};
    // Light sync: `record` shown at once on the devices of kind `zone` (kEveryLightSyncZone: all);
    // the devices back on their stored settings; the kinds present (a LightSyncZones mask); the
    // clock sent to every device again.
    std::function<int(const device::LightSyncRecord& record, int zone)> previewLightSync{};
    std::function<int()> showStoredLightSync{};
    std::function<int()> lightSyncZones{};
    std::function<void()> restartClock{};
    // Shows a menu at a screen point and waits; the chosen item or null.
    std::function<QAction*(QMenu& menu, const QPoint& at)> popup{};
};

}  // namespace ui
