#pragma once

#include <string>
#include <vector>

namespace app {

// Where the program's own files are read from and the user's are kept. Every folder ends
// in '/'.
struct DataFolders {
    std::string skins;   // the skin set (skin_main.ini and the rest)
    std::string data;    // lang/, font/ and the tray icons
    std::string config;  // settings, profiles, macros
};

// The folders that may hold the program's data, best first: beside the program (a build or a
// portable copy), the installed data folder next to the program's bin/ folder, then the data
// folders of the desktop ($XDG_DATA_HOME, $XDG_DATA_DIRS). Each ends in '/'.
[[nodiscard]] std::vector<std::string> DataRoots(const std::string& programFolder);

// A build or portable copy keeps its settings beside itself: the program folder is a build
// folder (it holds CMakeCache.txt) or holds a config/ folder already.
[[nodiscard]] bool IsPortableCopy(const std::string& programFolder);

// The configuration folder: `requested` (--config) when given, else config/ beside a build or
// portable copy, else $XDG_CONFIG_HOME/vextrion-m412/. Absolute, ends in '/'.
[[nodiscard]] std::string ConfigFolder(const std::string& requested,
                                       const std::string& programFolder);

// The skins from the first root that holds skin_main.ini, the rest from the first root that
// holds lang/en.txt; a root that has neither leaves the first root in place, so the problem
// is reported against the program's own folder.
[[nodiscard]] DataFolders FindDataFolders(const std::vector<std::string>& roots,
                                          std::string config);

// The program's files missing from the folders found, named as "skins/skin_main.ini" or
// "lang/en.txt". The skin set is checked against the list of files written with it
// (skins/manifest.txt) when there is one.
[[nodiscard]] std::vector<std::string> MissingDataFiles(const DataFolders& folders);

// One message naming the missing files and where they were looked for.
[[nodiscard]] std::string MissingDataText(const std::vector<std::string>& missing,
                                          const DataFolders& folders);

// Makes the configuration folder and proves that a file can be written in it. Empty when it
// can; otherwise the message to show once.
[[nodiscard]] std::string CheckConfigWritable(const std::string& config);

}  // namespace app
