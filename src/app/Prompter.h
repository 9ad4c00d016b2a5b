#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

#include "macro/EditorUse.h"
#include "ui/update/UpdateStart.h"

class QAction;
class QMenu;
class QWidget;

namespace macro {
struct KeyRecord;
}
namespace ui {
struct ProfileManagerData;
}
namespace device {
struct LightSyncRecord;
}

namespace app {

// Every modal question the main window asks: the skinned message window, the file dialogs and
// the popup menus. The program answers with real dialogs; tests answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    // The message window with `skinFile`: 1 for OK, 2 for anything else.
    virtual int Ask(const std::string& skinFile, const QString& message, const QString& title,
                    const QString& note) = 0;
    // A plain notice outside the skins (start-up failures).
    virtual void Notice(const QString& text) = 0;
    // A file to write or to read; empty when cancelled. `filter` is in Qt's form
    // ("Profile (*.qpf)"), `defaultSuffix` without its dot.
    virtual QString ChooseSaveFile(const QString& filter, const QString& defaultSuffix,
                                   const QString& fileName) = 0;
    virtual QString ChooseOpenFile(const QString& filter, const QString& defaultSuffix) = 0;
    // Shows the menu at a screen point and waits; the chosen item or null.
    virtual QAction* Popup(QMenu& menu, const QPoint& screenPoint) = 0;
    // The text dialog of `skinFile` (a program path or a string for a key) with its title and
    // two hints, opening with `text`: 1 on OK with the entered text in `text`, 2 otherwise.
    virtual int EditText(const std::string& skinFile, const QString& title, const QString& hint,
                         const QString& hint2, QString& text) = 0;
    // The macro window for `use` with `skinFile`, editing `record`: 1 on OK with the edited
    // record in `record`, 2 otherwise.
    virtual int EditMacro(const std::string& skinFile, macro::EditorUse use,
                          macro::KeyRecord& record) = 0;
    // The game-profile manager over `block`, placed in `place`: 1 on OK with the block edited,
    // 2 otherwise.
    virtual int ManageProfiles(ui::ProfileManagerData& block, const QRect& place) = 0;
    // The light-sync dialog on `record`: 1 on OK with the record edited, 2 otherwise.
    virtual int EditLightSync(device::LightSyncRecord& record) = 0;
    // The update window: the list of offered keyboards, or the current one's update at once.
    virtual int ShowUpdates(ui::UpdateStart start) = 0;
};

}  // namespace app
