// The Apply that the kill test cuts short. Starts the main form on the folder M412_FOLDER with
// a simulated keyboard. "prepare": a first start and a plain Apply make the folder's files.
// "apply": lighting, painted keys, key functions and a recorded macro through the windows, then
// Apply on the backlight page, with the preloaded counter (when there is one) armed around them;
// prints "calls N" (the counted writes, flushes and renames) at the end.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "faults/Journeys.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const char* folder = std::getenv("M412_FOLDER");
    if (argc != 2 || folder == nullptr) {
        std::fprintf(stderr, "usage: M412_FOLDER=DIR/ %s prepare|apply\n", argv[0]);
        return 2;
    }
    const std::string_view stage = argv[1];
    Session s(folder, 0x0005);
    s.Start();
    if (!s.Plug()) return 3;
    s.RunFor(500);
    if (stage == "prepare") {
        const bool applied = journey::Apply(s);
        s.RunFor(500);
        return applied ? 0 : 4;
    }

    using Arm = void (*)(int);
    using Calls = long (*)();
    const auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "m412_kill_arm"));
    const auto calls = reinterpret_cast<Calls>(::dlsym(RTLD_DEFAULT, "m412_kill_calls"));
    if (arm != nullptr) arm(1);
    bool landed = journey::ChooseLighting(s);
    landed = journey::PaintKeys(s) && landed;
    landed = journey::AssignFunctions(s) && landed;
    landed = journey::RecordMacro(s) && landed;
    landed = s.ClickMain("Page2") && landed;  // the page shown at Apply is stored too
    landed = journey::Apply(s) && landed;
    s.RunFor(500);
    if (arm != nullptr) arm(0);
    std::printf("calls %ld\n", calls != nullptr ? calls() : -1L);
    std::fflush(stdout);
    return landed ? 0 : 5;
}
