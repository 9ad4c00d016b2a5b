// Where the program finds its own files and keeps the user's: beside a build or portable copy,
// in the installed data folder, in the user's configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "app/DataFolders.h"

namespace {

// A throwaway folder for one test. QTemporaryDir deletes it with its contents when the Tree goes
// out of scope, so two Trees in one test share nothing.
struct Tree {
    QTemporaryDir dir;
    std::string Path(const std::string& relative = {}) const {
        // The slash is always put in, so `relative` must not begin with one. Path() gives the root
        // ending in '/', and Path("skins/") ends in '/' too. The tests compare folders as plain
        // strings, so that last slash counts.
        return dir.path().toStdString() + "/" + relative;
    }
    void Put(const std::string& relative, const QByteArray& bytes = "x") const {
        const QString path = QString::fromStdString(Path(relative));
        // Opening a file for writing does not create its parent folders, so they are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed ASSERT leaves only Put: the calling test is marked as failed but runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A complete data folder at `root` (relative, ending in '/' or empty).
    void PutData(const std::string& root) const {
        for (const char* name :
             {"skins/skin_main.ini", "skins/skin_message.ini", "skins/M412/picture.bmp",
              "lang/en.txt", "lang/zh-CN.txt", "lang/zh-TW.txt", "Icon.ico", "IconUnplug.ico"})
            Put(root + name);
        // The manifest's names are relative to skins/, and it lists skin files only, not the
        // language tables or icons.
        Put(root + "skins/manifest.txt", "M412/picture.bmp\nskin_main.ini\nskin_message.ini\n");
    }
};

// Sets an environment variable for the length of a scope and puts the earlier state back. Only the
// pointer to the name is kept, so the name must outlive the object, as a string literal does.
struct ScopedEnv {
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) {
        // qgetenv gives an empty array both for an unset variable and for one set to nothing. This
        // flag tells them apart, and it has to be read before qputenv changes the answer.
        had_ = qEnvironmentVariableIsSet(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    const char* name_;
    QByteArray old_;
    bool had_ = false;
};

TEST(DataFolders, TheProgramFolderComesFirstThenTheInstalledData) {
    Tree tree;
    // Both variables point into the tree, so the machine's own settings cannot decide the result.
    const ScopedEnv dataDirs("XDG_DATA_DIRS", QByteArray::fromStdString(tree.Path("system")));
    const ScopedEnv dataHome("XDG_DATA_HOME", QByteArray::fromStdString(tree.Path("home")));
    const std::vector<std::string> roots = app::DataRoots(tree.Path("usr/bin/"));
    ASSERT_GE(roots.size(), 3u);
    EXPECT_EQ(roots[0], tree.Path("usr/bin/"));
    EXPECT_EQ(roots[1], tree.Path("usr/share/vextrion-m412/"));
    // Only its presence is checked, not its place among the later roots.
    EXPECT_NE(std::find(roots.begin(), roots.end(), tree.Path("system/vextrion-m412/")),
              roots.end());

    // An installed copy: nothing beside the program.
    tree.PutData("usr/share/vextrion-m412/");
    app::DataFolders found = app::FindDataFolders(roots, "/c/");
    EXPECT_EQ(found.skins, tree.Path("usr/share/vextrion-m412/skins/"));
    EXPECT_EQ(found.data, tree.Path("usr/share/vextrion-m412/"));
    EXPECT_TRUE(app::MissingDataFiles(found).empty());

    // A copy beside the program wins, part by part.
    tree.Put("usr/bin/skins/skin_main.ini");
    // One skin_main.ini is enough to move the skins to the program's folder, even with no manifest
    // there. The other data is looked up separately and stays in usr/share.
    found = app::FindDataFolders(roots, "/c/");
    EXPECT_EQ(found.skins, tree.Path("usr/bin/skins/"));
    EXPECT_EQ(found.data, tree.Path("usr/share/vextrion-m412/"));

    // Nothing anywhere: the program's own folder is named in what is missing.
    Tree empty;
    found = app::FindDataFolders({empty.Path()}, "/c/");
    EXPECT_EQ(found.skins, empty.Path("skins/"));
    const std::vector<std::string> missing = app::MissingDataFiles(found);
    // There is no manifest to read here, yet the main skin is still reported, and first.
    EXPECT_EQ(missing.front(), "skins/skin_main.ini");
    EXPECT_NE(app::MissingDataText(missing, found).find(empty.Path("skins/")), std::string::npos);
}

TEST(DataFolders, MissingFilesAreNamedFromTheManifest) {
    Tree tree;
    tree.PutData("");
    // The same `folders` value serves for the whole test: MissingDataFiles looks at the disk again
    // on each call, so later deletions show up.
    const app::DataFolders folders = app::FindDataFolders({tree.Path()}, "/c/");
    ASSERT_TRUE(app::MissingDataFiles(folders).empty());

    // A skin and a table gone; names in the list that could reach elsewhere are not looked at.
    QFile::remove(QString::fromStdString(tree.Path("skins/skin_message.ini")));
    QFile::remove(QString::fromStdString(tree.Path("skins/M412/picture.bmp")));
    QFile::remove(QString::fromStdString(tree.Path("lang/zh-TW.txt")));
    // Put overwrites the complete manifest. The blank line and the last four names must add
    // nothing to the result; .hidden, for one, does not exist in the tree and would be reported if
    // it were looked at.
    tree.Put("skins/manifest.txt",
             "M412/picture.bmp\nskin_main.ini\n\nskin_message.ini\n../../etc/passwd\n"
             "M412/../../x\n/etc/passwd\n.hidden\n");
    const std::vector<std::string> missing = app::MissingDataFiles(folders);
    // Skins come in manifest order, so the picture precedes skin_message.ini, and the language
    // table follows.
    EXPECT_EQ(missing, (std::vector<std::string>{"skins/M412/picture.bmp", "skins/skin_message.ini",
                                                 "lang/zh-TW.txt"}));
    const std::string text = app::MissingDataText(missing, folders);
    EXPECT_NE(text.find("skins/M412/picture.bmp, skins/skin_message.ini, lang/zh-TW.txt"),
              std::string::npos)
        << text;

    // Long lists are cut short with a count.
    std::vector<std::string> many;
    for (int i = 0; i < 9; ++i) many.push_back("skins/s" + std::to_string(i) + ".bmp");
    // Nine names with "and 4 more" means five are written out.
    EXPECT_NE(app::MissingDataText(many, folders).find("and 4 more"), std::string::npos);
}

TEST(DataFolders, ConfigurationBesideABuildOrPortableCopyElseInTheUsersFolder) {
    Tree tree;
    const ScopedEnv configHome("XDG_CONFIG_HOME", QByteArray::fromStdString(tree.Path("xdg")));
    const std::string installed = tree.Path("usr/bin/");
    QDir().mkpath(QString::fromStdString(installed));

    // The folder exists but holds neither a CMakeCache.txt nor a config folder, the two marks used
    // below.
    EXPECT_FALSE(app::IsPortableCopy(installed));
    EXPECT_EQ(app::ConfigFolder("", installed), tree.Path("xdg/vextrion-m412/"));
    // A chosen folder is tidied, "mine/../chosen" becoming "chosen", and gets its closing slash,
    // though neither folder exists.
    EXPECT_EQ(app::ConfigFolder(tree.Path("mine/../chosen"), installed), tree.Path("chosen/"));

    tree.Put("build/CMakeCache.txt");  // a build folder
    EXPECT_EQ(app::ConfigFolder("", tree.Path("build/")), tree.Path("build/config/"));
    QDir().mkpath(QString::fromStdString(tree.Path("portable/config")));  // a portable copy
    EXPECT_EQ(app::ConfigFolder("", tree.Path("portable/")), tree.Path("portable/config/"));
    // An explicit choice wins even over a portable copy's own config folder.
    EXPECT_EQ(app::ConfigFolder(tree.Path("other"), tree.Path("portable/")), tree.Path("other/"));
}

TEST(DataFolders, AConfigurationFolderThatCannotBeWrittenIsSaidAndLeftClean) {
    Tree tree;
    // An empty string means the folder can be written; its parent did not exist beforehand either.
    EXPECT_EQ(app::CheckConfigWritable(tree.Path("new/config/")), "");
    EXPECT_TRUE(QDir(QString::fromStdString(tree.Path("new/config"))).isEmpty());

    tree.Put("file");  // a file where the folder should be: even root cannot make it
    const std::string problem = app::CheckConfigWritable(tree.Path("file/config/"));
    EXPECT_NE(problem.find(tree.Path("file/config/")), std::string::npos) << problem;
    // Still the single byte "x" that Put wrote, so the failed check did not touch the file.
    EXPECT_EQ(QFileInfo(QString::fromStdString(tree.Path("file"))).size(), 1);
}

}  // namespace
