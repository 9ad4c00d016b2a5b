// m412_skingen: writes the program's default skins (INI files and 24-bit BMPs) into a folder,
// checks what it wrote and, on request, renders previews.
//
//   m412_skingen --out DIR [--icons DIR] [--hicolor DIR] [--preview PNGDIR]
//
// --icons writes the tray icons, --hicolor the application icon as an icon theme's tree.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "skingen/SkinWindow.h"

namespace {
constexpr char kUsage[] =
    "usage: m412_skingen --out DIR [--icons DIR] [--hicolor DIR] [--preview PNGDIR]\n";
}

int main(int argc, char** argv) {
    QString out, preview, icons, hicolor;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc)
            icons = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--hicolor") == 0 && i + 1 < argc)
            hicolor = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc)
            preview = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (out.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Drawing the pictures needs no display; only the preview's sample captions need fonts,
    // hence an application object, which must not ask for a screen during a build.
    std::unique_ptr<QGuiApplication> app;
    if (!preview.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "m412_skingen: cannot create %s\n", qPrintable(out));
        return 1;
    }
    const std::vector<skingen::WindowSkin> skins = {
        skingen::mainSkin(),           skingen::messageSkin(),
        skingen::messageHintSkin(),    skingen::performancePageSkin(),
        skingen::backlightPageSkin(),  skingen::assignmentPageSkin(),
        skingen::keyboardSkin(),       skingen::launchProgramSkin(),
        skingen::sendStringSkin(),     skingen::shortcutSkin(),
        skingen::fireButtonSkin(),     skingen::fireKeyboardSkin(),
        skingen::selectMacroSkin(),    skingen::macroManagerSkin(),
        skingen::macroInsertSkin(),    skingen::macroInsertDelaySkin(),
        skingen::profileManagerSkin(), skingen::synchronizeSkin(),
        skingen::updateHintSkin(),     skingen::updateExeSkin()};
    for (const skingen::WindowSkin& skin : skins)
        if (!skingen::writeWindow(skin, out)) return 1;
    if (!skingen::writeMainExtras(skins[0], out) || !skingen::writeArrows(out) ||
        !skingen::writeScrollBar(out) || !skingen::writeMacroEditPictures(out))
        return 1;
    if (!skingen::checkWritten(out, skins)) return 1;
    // The list of what a complete skin set holds, so the program can name a missing file.
    {
        QFile manifest(QDir(out).filePath("manifest.txt"));
        if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "m412_skingen: cannot write %s\n",
                         qPrintable(manifest.fileName()));
            return 1;
        }
        QStringList names;
        const QDir root(out);
        QDirIterator files(out, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString name = root.relativeFilePath(files.next());
            if (!name.startsWith('.') && name != "manifest.txt") names << name;
        }
        names.sort();
        for (const QString& name : names) manifest.write(name.toUtf8() + '\n');
    }
    if (!icons.isEmpty() && !skingen::writeTrayIcons(icons)) return 1;
    if (!hicolor.isEmpty() && !skingen::writeHicolorIcons(hicolor)) return 1;
    if (!preview.isEmpty() && !skingen::writePreviews(out, skins, preview)) return 1;
    return 0;
}
