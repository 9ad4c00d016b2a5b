#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

bool sameWord(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = arg + " needs a folder";
                return;
            }
            into = args[++i];
        };
        if (sameWord(arg, "Destroy"))
            line.destroy = true;
        else if (sameWord(arg, "DestroyDelete"))
            line.destroyDelete = true;
        else if (sameWord(arg, "Hide"))
            line.hide = true;
        else if (sameWord(arg, "Demo"))
            line.demo = true;
        else if (sameWord(arg, "Beta"))
            line.beta = true;
        else if (arg == "--sim")
            line.sim = true;
        else if (arg == "--config")
            value(line.configDir);
        else if (arg == "--shots")
            value(line.shotsDir);
        else if (arg == "--version")
            line.version = true;
        else if (arg == "--help" || arg == "-h")
            line.help = true;
        else
            line.error = "unknown argument: " + arg;
        if (!line.error.empty()) break;
    }
    return line;
}

std::string CommandLineHelp() {
    return "Usage: vextrion-m412 [words] [options]\n"
           "\n"
           "Words:\n"
           "  Hide            start in the tray without showing the window\n"
           "  Demo            show a virtual keyboard without any hardware\n"
           "  Destroy         end the running instance\n"
           "  DestroyDelete   end the running instance and delete the stored settings\n"
           "  Beta            enable test features\n"
           "\n"
           "Options:\n"
           "  --sim           attach a simulated keyboard (plug it in and out from the window)\n"
           "  --config DIR    keep settings, profiles and macros in DIR\n"
           "  --shots DIR     render the windows to PNG files in DIR, then exit\n"
           "  --version       print the version and exit\n"
           "  --help          print this text and exit\n";
}

}  // namespace app
