// Holds every #include under src/ to the layer table in layers.txt, so a core that starts to
// lean on a window (or the simulator on the device model) fails here with file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one layer may use. The defaults grant nothing, so Qt, native headers and other layers have
// to be allowed explicitly.
struct Rule {
    std::set<std::string> layers;  // "*" for any
    bool qt = false;
    bool native = false;
};
using Rules = std::map<std::string, Rule>;

// Reads one layer per line: its name, then words separated by blanks. A line "a b qt" lets layer a
// include layer b and Qt. Names are not checked, so a misspelt layer becomes a permission that
// matches nothing.
Rules ReadRules(std::istream& in) {
    Rules rules;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string layer, word;
        // A line of blanks is not empty to the test above, but yields no word and is skipped here.
        if (!(words >> layer)) continue;
        // Creates the entry before reading permissions, so a layer followed by "-" or by nothing
        // is still known. If a layer has several lines, their permissions add up.
        Rule& rule = rules[layer];
        while (words >> word) {
            if (word == "qt")
                rule.qt = true;
            else if (word == "native")
                rule.native = true;
            else if (word != "-")
                rule.layers.insert(word);
        }
    }
    return rules;
}

// "device" for src/device/..., "ui/pages" for src/ui/pages/...; empty for files at the top.
std::string LayerOf(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return {};
    const std::string first = path.substr(0, slash);
    if (first != "ui") return first;
    const size_t next = path.find('/', slash + 1);
    // A file directly in ui/ has no second slash and belongs to plain "ui", while
    // "ui/macro/MacroWindow.cpp" belongs to "ui/macro".
    return next == std::string::npos ? first : path.substr(0, next);
}

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match just at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Headers of the system's native libraries and kernel interfaces, by prefix: only layers
// marked "native" use them.
constexpr const char* kNativePrefixes[] = {"X11/",    "xcb/",   "xkbcommon/", "hidapi", "libudev",
                                           "jpeglib", "linux/", "libevdev/",  "xdo.h",  "GL/"};

// The implementations of the platform's seams. Outside the platform itself only the
// composition root, which picks them, names them; everything else holds the seams.
constexpr const char* kPlatformImplementations[] = {"platform/linux/", "platform/qt/",
                                                    "platform/virtual/"};
// Compared with the whole path relative to src/, so moving or renaming that file means changing
// this too.
constexpr const char* kCompositionRoot = "app/main.cpp";

// A model's own class, which the application picks; windows see a keyboard through its
// interface (device/KeyboardModel.h).
constexpr const char* kConcreteModels[] = {"device/Keyboard7341.h"};

// Matching by prefix covers whole folders as well as single headers: "hidapi" takes in both
// "hidapi.h" and "hidapi/hidapi.h".
bool IsNative(const std::string& target) {
    for (const char* prefix : kNativePrefixes)
        if (StartsWith(target, prefix)) return true;
    return false;
}

bool IsPlatformImplementation(const std::string& target) {
    for (const char* prefix : kPlatformImplementations)
        if (StartsWith(target, prefix)) return true;
    return false;
}

// What is wrong with one include line of the file at `path` (relative to src/), or empty.
std::string CheckInclude(const Rules& rules, const std::string& path, const std::string& target,
                         bool angled) {
    const std::string layer = LayerOf(path);
    // The parts of ui share one row in the table, but `layer` keeps the part, which the messages
    // and the check between parts need.
    const std::string ruleName = StartsWith(layer, "ui/") ? "ui" : layer;
    const auto found = rules.find(ruleName);
    // A new folder under src/ must get a row in layers.txt, or its includes fail here.
    if (found == rules.end()) return "layer \"" + layer + "\" is not in layers.txt";
    const Rule& rule = found->second;
    // Angle brackets are checked for Qt and native headers; other system headers such as
    // <sys/stat.h> pass in any layer that has a row.
    if (angled) {
        // Reading the first character is valid because the pattern in CheckText requires at least
        // one character between the delimiters.
        const bool qt = target[0] == 'Q' || StartsWith(target, "qpa/");
        const bool native = IsNative(target);
        if (qt && !rule.qt) return layer + " may not use Qt (<" + target + ">)";
        if (native && !rule.native) return layer + " may not use <" + target + ">";
        return {};
    }
    // Stands before the lookup of permitted layers, so neither "*" nor a permission for "platform"
    // can let a layer name an implementation.
    if (IsPlatformImplementation(target) && layer != "platform" && path != kCompositionRoot)
        return layer + " may use only the platform's seams, not " + target;
    if (ruleName == "ui")
        for (const char* model : kConcreteModels)
            if (target == model)
                return layer + " may see a keyboard only as device/KeyboardModel.h";
    const std::string to = LayerOf(target);
    // A target without a slash has no layer and passes, as do includes within the same layer. "*"
    // ends the check here too, ahead of the separation between parts of ui.
    if (to.empty() || to == layer || rule.layers.count("*") != 0) return {};
    const std::string toRule = StartsWith(to, "ui/") ? "ui" : to;
    // Here both sides map to "ui" but are different parts, such as ui/pages and ui/macro. Listing
    // "ui" in its own row would not lift this.
    if (toRule == "ui" && ruleName == "ui") return layer + " may not reach into " + to;
    if (rule.layers.count(toRule) == 0) return layer + " may not include " + target;
    return {};
}

// Checks a text line by line and returns one message per offending include. The text is passed in,
// so real files and made-up lines go through the same code.
std::vector<std::string> CheckText(const Rules& rules, const std::string& path,
                                   const std::string& text) {
    // Static, so that the costly regex is compiled once. It allows blanks around "#", and captures
    // the opening delimiter and the target. The line has to start with the directive, so an
    // include behind "//" is ignored.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> problems;
    std::istringstream lines(text);
    std::string line;
    // Counting in the loop header keeps the number right for lines skipped with continue. It
    // starts at 1, as editors do.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string problem = CheckInclude(rules, path, m[2].str(), m[1].str() == "<");
        if (!problem.empty())
            problems.push_back("src/" + path + ":" + std::to_string(number) + ": " + problem);
    }
    return problems;
}

// If the file cannot be opened, reading ends at once and the rules are empty; the test over src/
// checks for that first.
Rules TheRules() {
    std::ifstream in(std::string(M412_SOURCE_DIR) + "/tests/layering/layers.txt");
    return ReadRules(in);
}

TEST(Layering, EveryIncludeUnderSrcFollowsTheTable) {
    const Rules rules = TheRules();
    ASSERT_FALSE(rules.empty());
    const fs::path src = fs::path(M412_SOURCE_DIR) / "src";
    std::vector<std::string> problems;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // The generic form uses "/" on every platform, which LayerOf and the comparison with the
        // composition root rely on.
        const std::string path = fs::relative(entry.path(), src).generic_string();
        // Files directly under src/ belong to no layer, and are neither checked nor counted.
        if (LayerOf(path).empty()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto found = CheckText(rules, path, text.str());
        problems.insert(problems.end(), found.begin(), found.end());
        ++files;
    }
    // A wrong source folder or a broken filter would find few files or none, and so no problems.
    // The lower bound keeps that from passing.
    EXPECT_GT(files, 100u);
    // Gathers the problems into one report, so a single run shows them all.
    std::string report;
    for (const auto& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << report;
}

// Runs made-up includes against the real layers.txt, so loosening a row there can fail here even
// if no file under src/ uses the new freedom.
TEST(Layering, WrongArrowsAreCaught) {
    const Rules rules = TheRules();
    const struct {
        const char* path;
        const char* line;
        bool allowed;
    } cases[] = {
        {"device/Store.cpp", "#include \"app/MainForm.h\"", false},
        {"device/Store.cpp", "#include <QObject>", false},
        {"sim/SimKeyboard.cpp", "#include \"device/KeyboardTables.h\"", false},
        {"util/Files.cpp", "#include \"platform/Loop.h\"", false},
        {"ui/pages/Backlight.cpp", "#include \"ui/macro/MacroWindow.h\"", false},
        {"ui/pages/Backlight.cpp", "#include \"app/MainForm.h\"", false},
        {"skin/Skin.cpp", "#include \"device/ClassDevice.h\"", false},
        {"ui/pages/Backlight.cpp", "#include \"ui/pages/KeyboardPicture.h\"", true},
        {"ui/pages/Backlight.cpp", "#include \"skin/Skin.h\"", true},
        {"sim/SimKeyboard.cpp", "  #  include \"protocol/Protocol.h\"", true},
        {"device/Store.cpp", "#include <sys/stat.h>", true},
        {"app/MainForm.cpp", "#include \"ui/pages/Pages.h\"", true},
        {"platform/linux/X11.cpp", "#include <X11/Xlib.h>", true},
        {"platform/linux/Hid.cpp", "#include <linux/hidraw.h>", true},
        {"device/Transport.cpp", "#include <linux/hidraw.h>", false},
        {"ui/pages/Backlight.cpp", "#include <xcb/xcb.h>", false},
        {"ui/pages/Backlight.cpp", "#include \"platform/Loop.h\"", false},
        {"ui/pages/Backlight.cpp", "#include \"device/Keyboard7341.h\"", false},
        {"ui/pages/Backlight.cpp", "#include \"device/KeyboardModel.h\"", true},
        {"ui/macro/MacroWindow.cpp", "#include \"protocol/Protocol.h\"", false},
        {"skin/Skin.cpp", "#include \"platform/qt/QtLoop.h\"", false},
        {"sim/SimHidBus.cpp", "#include \"platform/virtual/VirtualLoop.h\"", false},
        {"app/KeyFilter.cpp", "#include \"platform/linux/ScanCodes.h\"", false},
        {"app/main.cpp", "#include \"platform/linux/LinuxSystem.h\"", true},
        {"platform/linux/LinuxSystem.cpp", "#include \"platform/linux/ScanCodes.h\"", true},
    };
    for (const auto& c : cases) {
        const auto problems = CheckText(rules, c.path, std::string("// x\n") + c.line + "\n");
        EXPECT_EQ(problems.empty(), c.allowed) << c.path << ": " << c.line;
        if (!problems.empty()) {
            EXPECT_EQ(problems[0].rfind(std::string("src/") + c.path + ":2: ", 0), 0u)
                << problems[0];
        }
    }
}

}  // namespace
