/*
 * Works out where the program reads its own files and keeps the user's settings, then checks both
 * places. DataRoots lists candidate folders by preference, FindDataFolders picks from them, and
 * MissingDataFiles and MissingDataText turn gaps in the result into one message. ConfigFolder
 * chooses the settings folder and CheckConfigWritable tries it out. File names are appended to
 * folders as plain text, so the roots and the folders in DataFolders must keep their final '/'.
 */
#include "app/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>

#include "BuildInfo.h"

namespace app {
namespace {

constexpr const char* kMainSkin = "skin_main.ini";
constexpr const char* kManifest = "manifest.txt";
constexpr const char* kEnglish = "lang/en.txt";

// The files beside the skins and the string tables that every copy carries.
constexpr const char* kDataFiles[] = {kEnglish, "lang/zh-CN.txt", "lang/zh-TW.txt", "Icon.ico",
                                      "IconUnplug.ico"};

// Makes the path absolute against the working directory and cleans it before adding the slash, so
// "/opt/x/bin/../data" and "/opt/x/data/" both become "/opt/x/data/". DataRoots compares the
// results as text and relies on this form.
std::string Slashed(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath()).toStdString() + "/";
}

bool Exists(const std::string& folder, const char* name) {
    return QFileInfo(QString::fromStdString(folder) + name).isFile();
}

}  // namespace

std::vector<std::string> DataRoots(const std::string& programFolder) {
    std::vector<std::string> roots;
    const auto add = [&roots](const QString& folder) {
        const std::string root = Slashed(folder);
        // A folder met twice keeps its first, better place, and the order of the calls to add is
        // the order of preference.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    };
    const QString program = QString::fromStdString(programFolder);
    add(program);
    add(program + "/" + M412_DATA_FROM_BIN);
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        add(folder + "/vextrion-m412");
    return roots;
}

bool IsPortableCopy(const std::string& programFolder) {
    const QString folder = QString::fromStdString(programFolder);
    return QFileInfo(folder + "/CMakeCache.txt").isFile() || QFileInfo(folder + "/config").isDir();
}

std::string ConfigFolder(const std::string& requested, const std::string& programFolder) {
    // An explicit request wins even in a portable copy; a relative one is taken from the working
    // directory.
    if (!requested.empty()) return Slashed(QString::fromStdString(requested));
    if (IsPortableCopy(programFolder))
        return Slashed(QString::fromStdString(programFolder) + "/config");
    return Slashed(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   "/vextrion-m412");
}

DataFolders FindDataFolders(const std::vector<std::string>& roots, std::string config) {
    DataFolders folders{.skins = {}, .data = {}, .config = std::move(config)};
    for (const std::string& root : roots) {
        // Skins and data are looked for separately and may come from different roots: with the
        // skin only in B/ and the English table in A/, the result is B/skins/ and A/. An empty
        // string means not found yet, so later roots cannot replace an earlier hit.
        if (folders.skins.empty() && Exists(root + "skins/", kMainSkin))
            folders.skins = root + "skins/";
        if (folders.data.empty() && Exists(root, kEnglish)) folders.data = root;
    }
    const std::string first = roots.empty() ? std::string("./") : roots.front();
    if (folders.skins.empty()) folders.skins = first + "skins/";
    if (folders.data.empty()) folders.data = first;
    return folders;
}

std::vector<std::string> MissingDataFiles(const DataFolders& folders) {
    std::vector<std::string> missing;
    std::vector<std::string> skins{kMainSkin};
    QFile manifest(QString::fromStdString(folders.skins) + kManifest);
    if (manifest.open(QIODevice::ReadOnly)) {
        // A manifest that opens replaces the default list entirely, so the main skin is then
        // checked only if the manifest names it.
        skins.clear();
        // File names relative to the skin folder, one per line; anything that could reach
        // outside the folder is not a name of ours and is skipped.
        while (!manifest.atEnd() && skins.size() < 4096) {
            const QString name = QString::fromUtf8(manifest.readLine(512)).trimmed();
            // The test for "/." refuses climbing from inside a path, as in "a/../../b", which the
            // leading dot test would let through. It also refuses hidden files in subfolders.
            if (name.isEmpty() || name.startsWith('/') || name.startsWith('.') ||
                name.contains('\\') || name.contains("/.") || name.contains("//"))
                continue;
            skins.push_back(name.toStdString());
        }
    }
    for (const std::string& name : skins)
        if (!Exists(folders.skins, name.c_str())) missing.push_back("skins/" + name);
    for (const char* name : kDataFiles)
        if (!Exists(folders.data, name)) missing.emplace_back(name);
    return missing;
}

std::string MissingDataText(const std::vector<std::string>& missing, const DataFolders& folders) {
    std::string names;
    // With 7 files missing, five are named and the text goes on with "and 2 more".
    const size_t shown = std::min<size_t>(missing.size(), 5);
    for (size_t i = 0; i < shown; ++i) names += (i > 0 ? ", " : "") + missing[i];
    if (missing.size() > shown) names += " and " + std::to_string(missing.size() - shown) + " more";
    std::string where = folders.skins;
    // When the skins lie inside the data folder, its path is already part of the skin path and is
    // not repeated.
    if (folders.data + "skins/" != folders.skins) where += " and " + folders.data;
    return "The program's files are incomplete: " + names + " (looked in " + where +
           "). Windows that need them cannot open; reinstall the program to restore them.";
}

std::string CheckConfigWritable(const std::string& config) {
    const QString folder = QString::fromStdString(config);
    const auto problem = [&config](const QString& why) {
        return "Settings cannot be saved: the folder " + config + " " + why.toStdString() +
               ". The program keeps running, but changes are not kept until this is mended.";
    };
    if (!QDir().mkpath(folder)) return problem(QStringLiteral("cannot be made"));
    // Creating a real file tests what saving needs. The name is appended to the folder, so without
    // the final '/' the probe would land beside it. QTemporaryFile deletes the file when probe
    // goes out of scope.
    QTemporaryFile probe(folder + ".write-check-XXXXXX");
    if (!probe.open()) return problem("is not writable (" + probe.errorString() + ")");
    return {};
}

}  // namespace app
