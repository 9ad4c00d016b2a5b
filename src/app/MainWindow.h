#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "skin/SkinButton.h"
#include "ui/dialogs/ProfileManagerData.h"

class QAction;
class QMenu;

namespace platform {
class Desktop;
class Loop;
}  // namespace platform
namespace skin {
class SkinContext;
class SkinView;
class TSkin;
}  // namespace skin

namespace app {

class DeviceTable;
class FunctionMenu;
class TForm1;

// The 5424-byte block the game-profile manager works on.
using ProfileManagerData = ui::ProfileManagerData;

// What the main window works with beside its form.
struct MainWindowParts {
    platform::Loop& loop;
    skin::SkinContext& skins;
    platform::Desktop* desktop = nullptr;  // opens the web site; null: nothing opens
    std::string skinPath;                  // ends in '/'
    std::string webSite;                   // shown on "Web", opened by "Help" and "Web"
    bool demo = false;                     // the demonstration mode's version caption
};

// The main window's face: the frameless window the main skin is drawn on, its captions, tabs
// and menus, and what each of its elements does when clicked. Its lifetime, the tray and the
// messages of other instances are the main form's (TForm1), which owns it and whose parts
// (devices, language, control pools, prompter) it works with. User-interface thread only.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    MainWindow(TForm1& form, MainWindowParts parts);
    ~MainWindow() override;

    // Loads the main skin, lets every device build its pages and styles the captions. False
    // when the skin cannot be loaded or a device's pages cannot be built.
    [[nodiscard]] bool BuildMainWindow();
    // Frees the main skin (the end of the program).
    void DestroyMainSkin();
    // The language's texts on the menus and the skin, then the captions that depend on them.
    void ApplyTexts();
    void SetUiFont(const QString& face, int charset);
    void RefreshDeviceCaptions();
    void RebuildPageTabs();
    // -1: the page the current device asked for, else its active page.
    void ShowPage(int index);
    void OnSkinClick(skin::TSkin* skin, const skin::TSkinButton* element);
    // Shows `menu` under (or beside) the element and calls `handler` with the chosen item.
    void PopupAtElement(QMenu& menu, skin::TSkin& skin, const skin::TSkinButton& element,
                        bool beside, const std::function<void(QAction*, int tag)>& handler);
    void RefreshProfileMenu();
    void SetUpdateCount(int count);
    void RefreshUpdateTool();
    void ExportProfile(int profile);
    void ImportProfile(int profile);
    // What a step does with the manager's block of names and links: Edit fills it from the
    // keyboard's profiles and opens the manager on it, Reload fills it again (what the manager
    // shows is the keyboard's again), Keep gives it back to the profiles. Each but a cancelled
    // Edit stores the names and links. The profile selected, or -1 when nothing was confirmed.
    enum class ManagerStep { Edit, Reload, Keep };
    int OpenProfileManager(ManagerStep step, const QRect& reference);
    [[nodiscard]] const ProfileManagerData& ProfileBlock() const { return profileManagerData_; }
    // Text "PROFILE" and the number, for profiles 0-4; empty for others.
    [[nodiscard]] QString ProfileName(int n) const;

    [[nodiscard]] skin::TSkin* MainSkin() const { return mainSkin_.get(); }
    [[nodiscard]] QMenu& LanguageMenu() const { return *languageMenu_; }
    [[nodiscard]] QMenu& ProfileMenu() const { return *profileMenu_; }
    [[nodiscard]] QMenu* DeviceMenu() const { return deviceMenu_; }
    [[nodiscard]] FunctionMenu& Functions() const { return *functionMenu_; }
    [[nodiscard]] int UpdateCount() const { return updateCount_; }
    // A popup menu of the program is open (the skinned menus say so).
    [[nodiscard]] bool PopupMenuOpen() const;

protected:
    bool event(QEvent* event) override;            // the skin was dragged
    void closeEvent(QCloseEvent* event) override;  // the main form's FormClose decides

private:
    struct Element;
    // The main skin's elements in their fixed order, each with its click handler, caption
    // look and text.
    static std::span<const Element> ElementNames();
    [[nodiscard]] static const char* TabName(int index);  // "Page1".."Page4"

    [[nodiscard]] DeviceTable& deviceTable() const;
    void StyleCaptions();
    bool ChooseProfileFile(bool save, int profile, std::string& path);

    // Element handlers.
    void minimiseClick(skin::TSkin&, const skin::TSkinButton&);
    void closeClick(skin::TSkin&, const skin::TSkinButton&);
    void okClick(skin::TSkin&, const skin::TSkinButton&);
    void applyClick(skin::TSkin&, const skin::TSkinButton&);
    void webClick(skin::TSkin&, const skin::TSkinButton&);
    void languageClick(skin::TSkin& skin, const skin::TSkinButton& element);
    void previousDeviceClick(skin::TSkin&, const skin::TSkinButton&);
    void nextDeviceClick(skin::TSkin&, const skin::TSkinButton&);
    void profileSelectClick(skin::TSkin& skin, const skin::TSkinButton& element);
    void profileManagementClick(skin::TSkin&, const skin::TSkinButton& element);
    void lightSyncClick(skin::TSkin&, const skin::TSkinButton& element);
    void updateToolClick(skin::TSkin&, const skin::TSkinButton& element);
    void updateButtonClick(skin::TSkin&, const skin::TSkinButton& element);
    void deviceSelectClick(skin::TSkin& skin, const skin::TSkinButton& element);
    void resetDefaultClick(skin::TSkin&, const skin::TSkinButton&);
    void resetClick(skin::TSkin&, const skin::TSkinButton&);
    void importClick(skin::TSkin&, const skin::TSkinButton&);
    void exportClick(skin::TSkin&, const skin::TSkinButton&);
    void pageTabClick(skin::TSkin&, const skin::TSkinButton& element);

    TForm1& form_;
    MainWindowParts parts_;
    skin::SkinView* view_ = nullptr;  // the skin's picture; object name "Image1"
    std::unique_ptr<skin::TSkin> mainSkin_;
    skin::SkinRect pageArea_;
    std::array<const skin::TSkinButton*, 4> pageTabs_{};
    QMenu* languageMenu_ = nullptr;
    QMenu* profileMenu_ = nullptr;
    QMenu* deviceMenu_ = nullptr;
    std::unique_ptr<FunctionMenu> functionMenu_;
    int updateCount_ = 0;
    ProfileManagerData profileManagerData_;
};

}  // namespace app
