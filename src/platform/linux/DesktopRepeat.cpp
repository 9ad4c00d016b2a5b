/*
 * Stores a key-repeat delay and interval in the running desktop's own settings, through gsettings,
 * xfconf-query or the kcminputrc file. write() chooses the target on first use and sets one
 * deadline that the commands share. Every failure ends in sessionOnly(), which logs the reason and
 * turns the target off, so later writes return at once. GNOME receives the interval in
 * milliseconds, while KDE and Xfce receive a rate computed from it.
 */
#include "platform/linux/DesktopRepeat.h"

#include <QDir>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/linux/KConfigText.h"
#include "util/Files.h"

namespace platform {
namespace {

constexpr const char* kGnomeSchema = "org.gnome.desktop.peripherals.keyboard";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, so the character is taken as unsigned.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

RepeatDesktop FamilyOf(std::string_view name) {
    const std::string lowered = Lowered(name);
    if (lowered.find("kde") != std::string::npos) return RepeatDesktop::Kde;
    if (lowered.find("xfce") != std::string::npos) return RepeatDesktop::Xfce;
    // The last three names are compared whole: a search would also find "unity" inside
    // "community".
    if (lowered.find("gnome") != std::string::npos || lowered == "unity" || lowered == "budgie" ||
        lowered == "pantheon")
        return RepeatDesktop::Gnome;
    return RepeatDesktop::Other;
}

// Characters per second for KDE, which stores a rate: at most two decimals and no trailing
// zeros ("25", "12.5", "30.3"), with a '.' whatever the locale.
std::string RateText(int intervalMs) {
    // Working in whole hundredths keeps the locale out of it: 40 ms gives 2500 and "25", 80 ms
    // gives 1250 and "12.5", 33 ms gives 3030 and "30.3". The interval must not be 0, which
    // write() ensures.
    const long hundredths = std::lround(100000.0 / intervalMs);
    std::string text = std::to_string(hundredths / 100);
    if (const long fraction = hundredths % 100; fraction != 0) {
        text += '.';
        // The tenths digit is written even when it is 0: 83 ms gives 1205, so "12.05", which
        // without the 0 would read as 12.5.
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::vector<Command> GnomeCommands(int delayMs, int intervalMs) {
    const auto set = [](const char* key, std::string value) {
        return Command{.program = "gsettings", .arguments = {"set", kGnomeSchema, key, value}};
    };
    // runAll() stops at the first failure, so repeat is switched on only after both numbers were
    // accepted.
    return {set("delay", std::to_string(delayMs)),
            set("repeat-interval", std::to_string(intervalMs)), set("repeat", "true")};
}

std::vector<Command> XfceCommands(int delayMs, int intervalMs) {
    // With --create, xfconf-query adds a property that does not exist yet, and it needs the type
    // for that.
    const auto set = [](const char* property, std::string value, const char* type) {
        return Command{.program = "xfconf-query",
                       .arguments = {"-c", "keyboards", "-p", property, "-s", std::move(value),
                                     "--create", "-t", type}};
    };
    // Xfce stores whole characters per second.
    const long rate = std::max(1L, std::lround(1000.0 / intervalMs));
    // An interval of 30 ms arrives here as rate 33. Above 2000 ms the quotient rounds to 0, which
    // the lower bound raises to 1.
    return {set("/Default/KeyRepeat/Delay", std::to_string(delayMs), "int"),
            set("/Default/KeyRepeat/Rate", std::to_string(rate), "int"),
            set("/Default/KeyRepeat", "true", "bool")};
}

}  // namespace

RepeatDesktop RepeatDesktopOf(std::string_view currentDesktop) {
    while (!currentDesktop.empty()) {
        // Without a colon, find gives npos and substr takes the whole rest. For "ubuntu:GNOME" the
        // first pass sees "ubuntu", which is Other, drops seven characters and lets "GNOME"
        // decide.
        const size_t colon = currentDesktop.find(':');
        const RepeatDesktop family = FamilyOf(currentDesktop.substr(0, colon));
        if (family != RepeatDesktop::Other) return family;
        currentDesktop.remove_prefix(colon == std::string_view::npos ? currentDesktop.size()
                                                                     : colon + 1);
    }
    return RepeatDesktop::Other;
}

DesktopRepeatEnvironment ThisProcessRepeatEnvironment() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directories say.
    const bool absolute = configHome != nullptr && configHome[0] == '/';
    // getenv returns null for an unset variable, which must not reach std::string. An unset
    // desktop becomes empty text, for which decide() has its own message. The budget keeps its
    // default.
    return {
        .currentDesktop = desktop != nullptr ? desktop : "",
        .configHome =
            absolute ? std::string(configHome) : QDir::homePath().toStdString() + "/.config",
        .run = RunCommand,
        .log =
            [](const std::string& line) {
                std::fprintf(stderr, "vextrion-m412: %s\n", line.c_str());
            },
    };
}

DesktopRepeat::DesktopRepeat(DesktopRepeatEnvironment environment) : env_(std::move(environment)) {}

void DesktopRepeat::write(int delayMs, int intervalMs) {
    // Besides skipping a disabled target, this keeps a zero interval away from the divisions that
    // compute rates.
    if (delayMs <= 0 || intervalMs <= 0 || target_ == Target::Off) return;
    // An empty written_ equals no pair, so the first call passes. Only this object's own writes
    // are compared; a change made elsewhere goes unnoticed.
    if (written_ == std::pair{delayMs, intervalMs}) return;
    // Taken before decide(), so the schema check and the settings share the budget: a check of 300
    // ms leaves 1700 of 2000 ms for the three commands.
    const Clock::time_point deadline = Clock::now() + env_.budget;
    if (target_ == Target::Undecided) target_ = decide(deadline);

    bool done = false;
    switch (target_) {
        case Target::Gnome:
            done = runAll(GnomeCommands(delayMs, intervalMs), deadline);
            break;
        case Target::Kde:
            done = writeKcminputrc(delayMs, intervalMs);
            break;
        case Target::Xfce:
            done = runAll(XfceCommands(delayMs, intervalMs), deadline);
            break;
        // Off arrives here when decide() has just found no usable setting; done stays false and
        // nothing is remembered.
        case Target::Undecided:
        case Target::Off:
            break;
    }
    if (done) written_ = {delayMs, intervalMs};
}

DesktopRepeat::Target DesktopRepeat::decide(Clock::time_point deadline) {
    switch (RepeatDesktopOf(env_.currentDesktop)) {
        case RepeatDesktop::Kde:
            return Target::Kde;
        case RepeatDesktop::Xfce:
            return Target::Xfce;  // a missing xfconf-query shows at the first command
        case RepeatDesktop::Gnome: {
            // Only a desktop whose GNOME settings include the keyboard schema reads them.
            const CommandResult schema =
                run({.program = "gsettings", .arguments = {"list-keys", kGnomeSchema}}, deadline);
            // gsettings exits with an error for an unknown schema. Any outcome but success, a
            // timeout included, also ends in Off.
            if (schema.outcome == CommandResult::Outcome::Succeeded) return Target::Gnome;
            sessionOnly(schema.outcome == CommandResult::Outcome::Missing
                            ? "gsettings is not on PATH"
                            : std::string("gsettings has no schema ") + kGnomeSchema + " (" +
                                  schema.why + ")");
            return Target::Off;
        }
        case RepeatDesktop::Other:
            break;
    }
    sessionOnly(env_.currentDesktop.empty()
                    ? "no desktop setting is known when XDG_CURRENT_DESKTOP is not set"
                    : "no desktop setting is known for XDG_CURRENT_DESKTOP \"" +
                          env_.currentDesktop + "\"");
    return Target::Off;
}

bool DesktopRepeat::runAll(const std::vector<Command>& commands, Clock::time_point deadline) {
    // Commands that succeeded before a failing one are not undone, so the desktop may keep a new
    // delay with its old interval.
    for (const Command& command : commands) {
        const CommandResult result = run(command, deadline);
        if (result.outcome == CommandResult::Outcome::Succeeded) continue;
        sessionOnly(result.outcome == CommandResult::Outcome::Missing
                        ? command.program + " is not on PATH"
                        : "\"" + CommandText(command) + "\" failed (" + result.why + ")");
        return false;
    }
    return true;
}

CommandResult DesktopRepeat::run(const Command& command, Clock::time_point deadline) {
    // The cast drops fractions, so less than one millisecond counts as no time left and the runner
    // is not called at all.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return {.outcome = CommandResult::Outcome::Failed,
                .why = "no time left of " + std::to_string(env_.budget.count()) + " ms"};
    return env_.run(command, left);
}

bool DesktopRepeat::writeKcminputrc(int delayMs, int intervalMs) {
    const std::string path = env_.configHome + "/kcminputrc";
    // A missing file is no failure: the entries then go into a new one.
    const util::FileRead old = util::ReadFile(path, util::kMaxIniBytes);
    if (old.status != util::ReadStatus::Ok && old.status != util::ReadStatus::Missing) {
        // Never replace what we could not read: the user's other settings are in it.
        sessionOnly("cannot read " + path + " (" +
                    util::DescribeReadFailure(old, util::kMaxIniBytes) + ")");
        return false;
    }
    const std::string text =
        WithKConfigEntries(old.bytes, "Keyboard",
                           {{.key = "RepeatDelay", .value = std::to_string(delayMs)},
                            {.key = "RepeatRate", .value = RateText(intervalMs)},
                            {.key = "KeyRepeat", .value = "repeat"}});
    // This error can be dropped because a directory that is still absent makes the write below
    // fail, and that is reported.
    std::error_code ignored;
    std::filesystem::create_directories(env_.configHome, ignored);
    if (util::WriteFileAtomic(path, text.data(), text.size())) return true;
    sessionOnly("cannot write " + path);
    return false;
}

// Runs at most once per object, since write() returns early once the target is Off. decide()
// returns Off as well, so its caller's assignment does not undo this one.
void DesktopRepeat::sessionOnly(const std::string& why) {
    env_.log("key repeat changes last for this session only: " + why);
    target_ = Target::Off;
}

}  // namespace platform
