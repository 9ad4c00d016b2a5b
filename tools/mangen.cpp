// Writes the manual page of vextrion-m412 (troff with the man macros) from the program's own
// --help text, so the page and the program never disagree: the usage line becomes the
// synopsis, each titled block ("Words:", "Options:") a section whose entries are the indented
// "  TERM   text" lines, continued by the lines indented further. The name, description and
// files are written here; a word or option they name must be one the help text lists.
//
//   m412_mangen --out FILE --version VERSION [--date YYYY-MM-DD]
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One indented entry of a block; a line of plain text within a block has no term.
struct Entry {
    std::string term;
    std::string text;
};

struct Block {
    std::string title;
    std::vector<Entry> entries;
};

struct Help {
    std::string usage;  // "vextrion-m412 [words] [options]"
    std::vector<Block> blocks;
};

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

size_t Indent(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

void Append(std::string& text, const std::string& more) {
    if (more.empty()) return;
    text += (text.empty() ? "" : " ") + more;
}

Help Parse(const std::string& text) {
    Help help;
    std::istringstream lines(text);
    std::string line;
    Entry* last = nullptr;  // the entry a further indented line continues
    bool blank = false;     // an empty line since `last`: plain text starts a new paragraph
    while (std::getline(lines, line)) {
        const std::string trimmed = Trim(line);
        const size_t indent = Indent(line);
        if (trimmed.empty()) {
            blank = true;
            continue;
        }
        if (indent == 0 && trimmed.rfind("Usage:", 0) == 0) {
            help.usage = Trim(trimmed.substr(6));
            last = nullptr;
        } else if (indent == 0 && trimmed.back() == ':') {
            help.blocks.push_back({trimmed.substr(0, trimmed.size() - 1), {}});
            last = nullptr;
        } else if (last != nullptr &&
                   (indent > 2 || (indent == 0 && last->term.empty() && !blank))) {
            Append(last->text, trimmed);
        } else {
            if (help.blocks.empty()) help.blocks.push_back({});  // about the program as a whole
            Entry entry;
            if (indent > 0) {
                // The term ends at the first gap of two spaces; without one, its text follows
                // on the next lines.
                const size_t gap = trimmed.find("  ");
                entry.term = trimmed.substr(0, gap);
                if (gap != std::string::npos) entry.text = Trim(trimmed.substr(gap));
            } else {
                entry.text = trimmed;
            }
            help.blocks.back().entries.push_back(entry);
            last = &help.blocks.back().entries.back();
        }
        blank = false;
    }
    return help;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Prose for troff: backslashes kept, option dashes as minus signs (a dash that begins a word;
// one inside a word is a hyphen).
std::string Escape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && (i == 0 || std::strchr(" (\"[-", text[i - 1]) != nullptr))
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// A name the user types (a command, an option, a path): every dash a minus sign.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string Bold(const std::string& text) {
    return "\\fB" + Literal(text) + "\\fR";
}
std::string Italic(const std::string& text) {
    return "\\fI" + Literal(text) + "\\fR";
}

// A word of a term split into its brackets ("[", "]", ",") and the name between them.
struct Token {
    std::string before, name, after;
};

Token Split(const std::string& word) {
    Token token{{}, word, {}};
    while (!token.name.empty() && std::strchr("[<", token.name.front()) != nullptr) {
        token.before += token.name.front();
        token.name.erase(0, 1);
    }
    while (!token.name.empty() && std::strchr("]>,|", token.name.back()) != nullptr) {
        token.after.insert(0, 1, token.name.back());
        token.name.pop_back();
    }
    return token;
}

// What the user fills in: the names after the first word of a term that are no options
// ("DIR" of "--config DIR").
std::set<std::string> Placeholders(const std::string& term) {
    std::set<std::string> names;
    const std::vector<std::string> words = Words(term);
    for (size_t i = 1; i < words.size(); ++i) {
        const Token token = Split(words[i]);
        if (!token.name.empty() && token.name.front() != '-') names.insert(token.name);
    }
    return names;
}

// "--sim-firmware VERSION", "vextrion-m412 [words]": the command, words and options in bold,
// what the user fills in in italics, brackets and commas plain.
std::string FormatTerm(const std::string& term) {
    const std::set<std::string> placeholders = Placeholders(term);
    std::string out;
    for (const std::string& word : Words(term)) {
        const Token token = Split(word);
        const size_t equals = token.name.find('=');  // "--option=VALUE"
        std::string name;
        if (placeholders.count(token.name) > 0)
            name = Italic(token.name);
        else if (equals == std::string::npos)
            name = Bold(token.name);
        else
            name = Bold(token.name.substr(0, equals + 1)) + Italic(token.name.substr(equals + 1));
        out += (out.empty() ? "" : " ") + Escape(token.before) + name + Escape(token.after);
    }
    return out;
}

// The entry's text, with the names its term asks for (DIR, VERSION) in italics and options
// in bold.
std::string FormatText(const std::string& text, const std::set<std::string>& placeholders) {
    std::string out;
    for (const std::string& word : Words(text)) {
        size_t end = word.size();
        while (end > 0 && std::ispunct(static_cast<unsigned char>(word[end - 1])) &&
               word[end - 1] != '-')
            --end;
        const std::string core = word.substr(0, end);
        std::string formatted;
        if (placeholders.count(core) > 0)
            formatted = Italic(core) + Escape(word.substr(end));
        else if (core.rfind("--", 0) == 0 && core.size() > 2)
            formatted = Bold(core) + Escape(word.substr(end));
        else
            formatted = Escape(word);
        out += (out.empty() ? "" : " ") + formatted;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The page; `missing` gets each word or option its own prose names that the help text lacks.
std::string Page(const Help& help, const std::string& version, const std::string& date,
                 std::vector<std::string>& missing) {
    std::set<std::string> listed;
    for (const Block& block : help.blocks)
        for (const Entry& entry : block.entries)
            for (const std::string& word : Words(entry.term)) {
                const std::string name = Split(word).name;
                listed.insert(name.substr(0, name.find('=')));
            }
    const auto named = [&](const std::string& name) {
        if (listed.count(name) == 0) missing.push_back(name);
        return Bold(name);
    };
    std::ostringstream page;
    page << ".\\\" Made by m412_mangen from the text of vextrion-m412 --help.\n"
         << ".TH VEXTRION\\-M412 1 \"" << date << "\" \"vextrion\\-m412 " << version
         << "\" \"User Commands\"\n"
         << ".nh\n"  // names and paths are typed as they are written
         << ".SH NAME\n"
         << "vextrion\\-m412 \\- configure the Vextrion M412 gaming keyboard\n"
         << ".SH SYNOPSIS\n"
         << FormatTerm(help.usage) << "\n"
         << ".SH DESCRIPTION\n"
         << ".B vextrion\\-m412\n"
         << "is the configuration utility of the Vextrion M412-TQX USB gaming keyboard.\n"
         << "It sets the keyboard's programmable keys, backlight, performance options and five\n"
         << "profiles, keeps macros, synchronises lighting and updates the firmware.\n"
         << ".PP\n"
         << "The program lives in the system tray: its icon is crossed out while no keyboard is\n"
         << "connected, and its menu opens the configuration window.\n"
         << "While the keyboard is connected, a profile linked to a game comes up when the game\n"
         << "shows a window.\n"
         << "One copy runs for each user; starting it again brings up the running copy's\n"
         << "window.\n";
    if (std::any_of(help.blocks.begin(), help.blocks.end(),
                    [](const Block& block) { return block.title == "Words"; }))
        page << ".PP\n"
             << "The words are matched exactly, letter case included; any other word is "
                "ignored.\n";
    for (const Block& block : help.blocks) {
        std::set<std::string> none;
        if (block.title.empty()) {
            for (const Entry& entry : block.entries)
                page << ".PP\n" << FormatText(entry.text, none) << "\n";
            continue;
        }
        page << ".SH " << Escape(Upper(block.title)) << "\n";
        for (const Entry& entry : block.entries) {
            if (entry.term.empty()) {
                page << ".PP\n" << FormatText(entry.text, none) << "\n";
                continue;
            }
            page << ".TP\n"
                 << FormatTerm(entry.term) << "\n"
                 << FormatText(entry.text, Placeholders(entry.term)) << "\n";
        }
    }
    page << ".SH EXIT STATUS\n"
         << "0 when the program ends normally (a second start that hands over to the running\n"
         << "copy included), 1 when it cannot start, 2 when its command line cannot be\n"
         << "understood.\n"
         << ".SH FILES\n"
         << ".TP\n"
         << ".I $XDG_CONFIG_HOME/vextrion\\-m412/\n"
         << "Settings, profiles and macros of an installed copy\n"
         << "(\\fI~/.config/vextrion\\-m412/\\fR when \\fBXDG_CONFIG_HOME\\fR is not set).\n"
         << "A copy started from a folder it may write to keeps them in \\fIconfig/\\fR\n"
         << "beside the program instead; " << named("--config") << " names another folder.\n"
         << ".TP\n"
         << ".I /usr/share/vextrion\\-m412/\n"
         << "The program's data, such as its skins and language tables.\n"
         << ".TP\n"
         << ".I /usr/lib/udev/rules.d/60\\-vextrion\\-m412.rules\n"
         << "The udev rule that lets the user logged in at the computer open the keyboard's\n"
         << "hidraw devices, so the program needs no root rights.\n"
         << "Reload the rules with \\fBudevadm control \\-\\-reload\\fR and plug the keyboard in\n"
         << "again after installing it.\n"
         << ".TP\n"
         << ".I /etc/xdg/autostart/vextrion\\-m412.desktop\n"
         << "Starts the program in the tray (" << named("Hide") << ") when the user logs in.\n"
         << ".SH SEE ALSO\n"
         << ".BR udev (7),\n"
         << ".BR udevadm (8)\n";
    return page.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string outPath, version, date;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0)
            outPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--version") == 0)
            version = argv[i + 1];
        else if (std::strcmp(argv[i], "--date") == 0)
            date = argv[i + 1];
    }
    if (outPath.empty() || version.empty()) {
        std::fprintf(stderr, "usage: m412_mangen --out FILE --version VERSION [--date DATE]\n");
        return 2;
    }
    const Help help = Parse(app::CommandLineHelp());
    if (help.usage.empty() || help.blocks.empty()) {
        std::fprintf(stderr, "m412_mangen: the help text has no usage line or no sections\n");
        return 1;
    }
    std::vector<std::string> missing;
    const std::string page = Page(help, version, date, missing);
    for (const std::string& name : missing)
        std::fprintf(stderr, "m412_mangen: the page names %s, which --help does not list\n",
                     name.c_str());
    if (!missing.empty()) return 1;
    std::ofstream out(outPath);
    out << page;
    return out ? 0 : 1;
}
