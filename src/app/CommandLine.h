#pragma once

#include <string>
#include <vector>

namespace app {

// What the program was asked to do on its command line.
struct CommandLine {
    // The classic words, matched exactly.
    bool destroy = false;        // "Destroy": end the running instance
    bool destroyDelete = false;  // "DestroyDelete": end it and remove the stored data
    bool hide = false;           // "Hide": start in the tray only
    bool demo = false;           // "Demo": a virtual keyboard without any HID traffic
    bool beta = false;           // "Beta"
    // Ours.
    bool sim = false;          // attach a simulated keyboard
    int simFirmware = -1;      // --sim-firmware VERSION: the simulated keyboard's firmware
    std::string configDir;     // --config DIR
    std::string shotsDir;      // --shots DIR
    bool reportReady = false;  // --report-ready: say "ready" on stdout once the keyboard is read
    bool version = false;
    bool help = false;
    std::string error;  // not empty: the line could not be understood
};

[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string CommandLineHelp();
// A firmware version as the program shows it ("0.05", "4" for 4.00) as the keyboard reports it
// (0x0005, 0x0400); -1 when it is none.
[[nodiscard]] int ParseFirmwareVersion(const std::string& text);

}  // namespace app
