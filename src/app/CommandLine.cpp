/*
 * Turns the argument words into a CommandLine in one pass from left to right, and supplies the
 * help text for them. Parsing stops at the first problem, with the message in error and the fields
 * set so far left as they are, so error has to be looked at before the rest is relied on.
 */
#include "app/CommandLine.h"

#include <algorithm>

namespace app {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following word as the option's folder and moves i onto it, so the loop does
        // not read it again as an option. With no word left, or an empty one, the field keeps its
        // value and error is set.
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = arg + " needs a folder";
                return;
            }
            into = args[++i];
        };
        if (arg == "Destroy")
            line.destroy = true;
        else if (arg == "DestroyDelete")
            line.destroyDelete = true;
        else if (arg == "Hide")
            line.hide = true;
        else if (arg == "Demo")
            line.demo = true;
        else if (arg == "Beta")
            line.beta = true;
        else if (arg == "--sim")
            line.sim = true;
        else if (arg == "--sim-firmware") {
            // The bounds test comes first so that args[i + 1] is read only when it exists. A valid
            // version also switches the simulated keyboard on, without --sim.
            if (i + 1 >= args.size() || (line.simFirmware = ParseFirmwareVersion(args[i + 1])) < 0)
                line.error = "--sim-firmware needs a version such as 0.04";
            else
                line.sim = true;
            ++i;
        } else if (arg == "--config")
            value(line.configDir);
        else if (arg == "--shots")
            value(line.shotsDir);
        else if (arg == "--report-ready")
            line.reportReady = true;
        else if (arg == "--version")
            line.version = true;
        else if (arg == "--help" || arg == "-h")
            line.help = true;
        else if (arg.rfind("--", 0) == 0)
            line.error = "unknown option: " + arg;
        // Any other word is ignored, as it always was; the classic words match exactly.
        if (!line.error.empty()) break;
    }
    return line;
}

// Kept by hand apart from ParseCommandLine, so a new word or option has to be added in both.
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
           "  --sim           attach a simulated keyboard\n"
           "  --sim-firmware VERSION\n"
           "                  the simulated keyboard announces that firmware (0.04: older than\n"
           "                  the program carries, so an update is offered; 4: unsupported)\n"
           "  --config DIR    keep settings, profiles and macros in DIR\n"
           "  --shots DIR     render the windows to PNG files in DIR, then exit\n"
           "  --report-ready  print \"ready\" once the keyboard is read (for measurements)\n"
           "  --version       print the version and exit\n"
           "  --help          print this text and exit\n";
}

int ParseFirmwareVersion(const std::string& text) {
    // Up to two digits before the point and two after, each shown as a hexadecimal digit.
    const size_t point = text.find('.');
    const std::string major = text.substr(0, point);
    const std::string minor = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digits = [](const std::string& s) {
        return s.size() <= 2 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (major.empty() || !digits(major) || !digits(minor)) return -1;
    // Reads each decimal digit as a hexadecimal one, padding the major part on the left and the
    // minor on the right: "4" becomes "04" and gives 0x0400, while "0.5" counts as "0.50" and
    // gives 0x0050. The length check above keeps 2 - s.size() from wrapping.
    const auto bcd = [](const std::string& s, bool leftAligned) {
        int value = 0;
        const std::string padded =
            leftAligned ? (s + "00").substr(0, 2) : std::string(2 - s.size(), '0') + s;
        for (char c : padded) value = value * 16 + (c - '0');
        return value;
    };
    return bcd(major, false) << 8 | bcd(minor, true);
}

}  // namespace app
