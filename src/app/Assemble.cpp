/*
 * Turns a set of Parts into a running program. The constructor settles the skin context, hands it
 * and the other parts to the main form through a FormEnv, and then chooses the prompter, because
 * the default one is built on the form's dialogs. Start checks the files before it starts the
 * form, and ExitCode tells how the run ended.
 */
#include "app/Assemble.h"

#include <algorithm>
#include <cstdio>

#include "app/DialogPrompter.h"
#include "app/MainForm.h"
#include "platform/Loop.h"
#include "skin/SkinContext.h"
#include "util/Files.h"

namespace app {

namespace {

// Our own files, whose crashed writes leave "NAME.XXXXXX" beside them.
const std::vector<std::string> kOwnFiles = {
    "config_main.ini", "config_M412.ini", "macro.qor",     "lightSyncData.bin", "Default1.M412",
    "Default2.M412",   "Default3.M412",   "Default4.M412", "Default5.M412"};

}  // namespace

DataFolders FoldersFor(const CommandLine& line, const std::string& programFolder) {
    const std::string config = ConfigFolder(line.configDir, programFolder);
    return FindDataFolders(DataRoots(programFolder), config);
}

Program::Program(Parts parts)
    : folders_(parts.folders),
      quiet_(!parts.line.shotsDir.empty()),
      x11OnlyTyping_(parts.x11OnlyTyping),
      ownSkins_(parts.skins == nullptr ? std::make_unique<skin::SkinContext>() : nullptr),
      skins_(parts.skins != nullptr ? parts.skins : ownSkins_.get()) {
    // Done before the form is built, so the context already has its loop when the form receives
    // it. A context given by the caller is held by plain pointer and must outlive this object.
    skins_->useLoop(parts.loop);
    FormEnv env{.loop = parts.loop, .bus = parts.bus, .system = parts.system, .skins = *skins_};
    env.desktop = parts.desktop;
    env.instance = parts.instance;
    env.dataFolder = folders_.data;
    env.skinPath = folders_.skins;
    env.configPath = folders_.config;
    env.systemLocale = std::move(parts.systemLocale);
    env.x11OnlyTyping = parts.x11OnlyTyping;
    // Leaves parts.line moved from, which is why quiet_ takes shotsDir in the initializer list.
    env.line = std::move(parts.line);
    env.createDevices = std::move(parts.createDevices);
    env.makeWindowWatcher = std::move(parts.makeWindowWatcher);
    form_ = std::make_unique<TForm1>(std::move(env));
    // The windows exist: the program's own prompter is made over them.
    if (parts.prompter != nullptr) {
        prompter_ = parts.prompter;
    } else {
        ownPrompter_ = std::make_unique<DialogPrompter>(
            form_->Dialogs(),
            DialogPrompterOptions{.folder = QString::fromStdString(folders_.config),
                                  .quiet = quiet_});
        prompter_ = ownPrompter_.get();
    }
}

// Members are destroyed in reverse order of declaration, which would take ownPrompter_ before
// form_; the explicit reset turns that round. ownSkins_ is declared earlier and so still outlives
// the form.
Program::~Program() {
    form_.reset();  // its windows ask the prompter until they are gone
}

bool Program::CheckFiles() {
    (void)util::RemoveStaleTemporaryFiles(folders_.config, kOwnFiles);
    // Said once, before anything else; only a missing main window ends the start.
    if (const std::vector<std::string> missing = MissingDataFiles(folders_); !missing.empty()) {
        prompter_->Notice(QString::fromStdString(MissingDataText(missing, folders_)));
        // Compared as a whole string, so this has to stay identical to the entry MissingDataFiles
        // returns.
        if (std::find(missing.begin(), missing.end(), "skins/skin_main.ini") != missing.end())
            return false;
    }
    if (const std::string problem = CheckConfigWritable(folders_.config); !problem.empty())
        prompter_->Notice(QString::fromStdString(problem));
    if (x11OnlyTyping_)
        std::fprintf(stderr,
                     "vextrion-m412: Wayland session: typing a key's text and switching profiles "
                     "by program reach X11 (XWayland) windows only, not native Wayland ones\n");
    return true;
}

bool Program::Start() {
    if (!CheckFiles()) {
        failed_ = true;
        return false;
    }
    // failed_ stays false here, so ExitCode passes on the form's own code instead of 1.
    if (!form_->Start(*prompter_)) return false;
    form_->FinishStartUp();
    return !form_->terminating();
}

int Program::ExitCode() const {
    return failed_ ? 1 : form_->ExitCode();
}

std::unique_ptr<Program> Assemble(Parts parts) {
    return std::make_unique<Program>(std::move(parts));
}

}  // namespace app
