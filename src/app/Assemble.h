#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/DeviceTable.h"

namespace platform {
class Desktop;
class HidBus;
class Loop;
class System;
class WindowWatcher;
}  // namespace platform
namespace skin {
class SkinContext;
}
namespace macro {
class MacroStore;
}

namespace app {

class Prompter;
class SingleInstance;
class TForm1;

// What one run of the program is made of, given by whoever starts it: main(), a test rig or a
// benchmark. Everything else the assembly makes.
struct Parts {
    platform::Loop& loop;
    platform::HidBus& bus;
    platform::System& system;
    platform::Desktop* desktop = nullptr;  // null: keys' texts and programs go nowhere
    // Answers every question instead of the program's own windows and file dialogs (tests,
    // benchmarks); null: the program's own, made over its windows.
    Prompter* prompter = nullptr;
    // The skins' shared state, when the caller answers the desktop's questions itself (tests);
    // null: the program's own, asking Qt.
    skin::SkinContext* skins = nullptr;
    DataFolders folders{};  // see FoldersFor
    CommandLine line{};
    std::string systemLocale = "en_US";
    SingleInstance* instance = nullptr;  // null: no single-instance check
    // A Wayland session: typing a key's text and per-program switching reach X11 windows only.
    bool x11OnlyTyping = false;
    // What tells of new windows for per-program switching; none: no switching.
    std::function<std::unique_ptr<platform::WindowWatcher>()> makeWindowWatcher{};
    // Makes the device objects into the table; none: the one keyboard model.
    std::function<bool(DeviceTable&, device::DeviceEnv, macro::MacroStore*)> createDevices{};
};

// Where a run started from `programFolder` with `line` keeps its files: the configuration
// folder (--config, or the default) and the data found for it.
[[nodiscard]] DataFolders FoldersFor(const CommandLine& line, const std::string& programFolder);

// The program put together: the skins' shared state, the main form with every window, and the
// prompter over those windows (or the one the parts gave). User-interface thread only.
class Program {
public:
    explicit Program(Parts parts);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The whole start-up: what crashed writes left behind goes, a broken installation or an
    // unwritable configuration folder is said once, then the single-instance check, the
    // devices, the main window and the first device scan. False when the program ends here;
    // ExitCode says how.
    [[nodiscard]] bool Start();
    [[nodiscard]] int ExitCode() const;

    [[nodiscard]] TForm1& Form() const { return *form_; }
    [[nodiscard]] skin::SkinContext& Skins() const { return *skins_; }
    [[nodiscard]] Prompter& Questions() const { return *prompter_; }
    [[nodiscard]] const DataFolders& Folders() const { return folders_; }

private:
    // The installation and configuration checks; false when the start cannot go on.
    bool CheckFiles();

    DataFolders folders_;
    bool quiet_;
    bool x11OnlyTyping_;
    bool failed_ = false;
    std::unique_ptr<skin::SkinContext> ownSkins_;
    skin::SkinContext* skins_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<Prompter> ownPrompter_;
    Prompter* prompter_ = nullptr;
};

// Builds the program from its parts: the windows first, then the prompter over them.
[[nodiscard]] std::unique_ptr<Program> Assemble(Parts parts);

}  // namespace app
