#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/linux/Command.h"

namespace platform {

// The desktop families whose own key-repeat setting we know how to write.
enum class RepeatDesktop {
    Gnome,  // gsettings, schema org.gnome.desktop.peripherals.keyboard
    Kde,    // kcminputrc, group [Keyboard]
    Xfce,   // xfconf-query, channel "keyboards"
    Other,  // none: the X setting alone
};

// The family of XDG_CURRENT_DESKTOP, a ':'-separated list of names, the narrowest first
// ("ubuntu:GNOME", "Budgie:GNOME", "KDE", "XFCE"). The first name of a known family decides,
// ignoring letter case: any name containing "GNOME" (GNOME-Classic, GNOME-Flashback...) and
// Unity, Budgie and Pantheon, which keep the key repeat in GNOME's schema; names containing
// "KDE" or "XFCE". Cinnamon and MATE have schemas of their own and stay Other, as does an
// empty value: we never write a setting a desktop does not read.
[[nodiscard]] RepeatDesktop RepeatDesktopOf(std::string_view currentDesktop);

struct DesktopRepeatEnvironment {
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP
    std::string configHome;      // XDG_CONFIG_HOME, else ~/.config (where kcminputrc lives)
    CommandRunner run;
    std::function<void(const std::string& line)> log;  // one line for the user
    // All commands of one write together take at most this long.
    std::chrono::milliseconds budget{2000};
};

// This process's environment: its XDG variables, RunCommand, and lines on standard error
// prefixed with the program's name.
[[nodiscard]] DesktopRepeatEnvironment ThisProcessRepeatEnvironment();

// Writes the key repeat in effect as the desktop's own setting too, so the next login keeps
// it. Which desktop is decided at the first write (GNOME's needs a command to check that its
// schema is there), then kept for the run. A desktop without a setting we know, a program
// missing from PATH or a command that fails is reported once, and from then on the repeat
// lasts for the session only: nothing is retried, so a hanging tool costs one wait of at most
// the budget, not one per change.
class DesktopRepeat {
public:
    explicit DesktopRepeat(DesktopRepeatEnvironment environment);

    // `delayMs` before the first repeat, then one every `intervalMs`. The pair last written is
    // not written again.
    void write(int delayMs, int intervalMs);

private:
    using Clock = std::chrono::steady_clock;
    enum class Target { Undecided, Gnome, Kde, Xfce, Off };

    [[nodiscard]] Target decide(Clock::time_point deadline);
    [[nodiscard]] bool runAll(const std::vector<Command>& commands, Clock::time_point deadline);
    [[nodiscard]] CommandResult run(const Command& command, Clock::time_point deadline);
    [[nodiscard]] bool writeKcminputrc(int delayMs, int intervalMs);
    // Reports why the repeat lasts for this session only, and stops writing.
    void sessionOnly(const std::string& why);

    DesktopRepeatEnvironment env_;
    Target target_ = Target::Undecided;
    std::optional<std::pair<int, int>> written_;  // the pair last written, to skip repeats
};

}  // namespace platform
