// Skin engine figures. Built only once bench_m412 links m412_skin (which brings Qt's headers).
#if __has_include(<QImage>)
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "skin/Skin.h"
#include "skin/util/Utilities.h"

namespace {

// Text drawing needs a GUI application; benchmarks draw offscreen.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_m412";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

// A 640 x 400 skin with 60 elements in a grid and a picture per state.
std::unique_ptr<skin::TSkin> MakeBenchSkin(skin::SkinContext& context, const QTemporaryDir& dir) {
    const char* files[] = {"n.bmp", "o.bmp", "d.bmp", "x.bmp"};
    const QRgb colours[] = {0xFF202020, 0xFF404040, 0xFFC00000, 0xFF101010};
    for (int i = 0; i < 4; ++i) {
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(colours[i]);
        image.save(dir.filePath(files[i]), "BMP");
    }
    std::string ini =
        "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\n[BUTTONPOS]\n";
    for (int i = 0; i < 60; ++i)
        ini += std::to_string(i) + "=E" + std::to_string(i) + "," +
               std::to_string(10 + (i % 10) * 60) + "," + std::to_string(10 + (i / 10) * 60) +
               ",50,40\n";
    QFile file(dir.filePath("s.ini"));
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(ini.data(), static_cast<qint64>(ini.size()));
    file.close();
    return skin::TSkin::CreateSkin(context, dir.path().toStdString() + "/", "s.ini", nullptr,
                                   nullptr, 0, 0, 0, 0);
}

// One mouse move that moves the hover from one element to the next, up to the refresh.
void BM_SkinHover(benchmark::State& state) {
    EnsureApplication();
    QTemporaryDir dir;
    skin::SkinContext context;
    auto s = MakeBenchSkin(context, dir);
    if (!s) {
        state.SkipWithError("no skin");
        return;
    }
    s->Movable = false;
    bool first = true;
    for (auto _ : state) {
        s->HandleMouse(first ? 35 : 95, 30, false, true);
        first = !first;
    }
}
BENCHMARK(BM_SkinHover)->Unit(benchmark::kMicrosecond);

// A 640 x 400 keyboard-like skin: 126 keys of 30 x 30 and a black ColorMask, so every key
// pixel is blended when tinted.
std::unique_ptr<skin::TSkin> MakeKeyboardSkin(skin::SkinContext& context,
                                              const QTemporaryDir& dir) {
    const char* files[] = {"n.bmp", "o.bmp", "d.bmp", "x.bmp", "m.bmp"};
    const QRgb colours[] = {0xFF202020, 0xFF404040, 0xFFC00000, 0xFF101010, 0xFF000000};
    for (int i = 0; i < 5; ++i) {
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(colours[i]);
        image.save(dir.filePath(files[i]), "BMP");
    }
    std::string ini =
        "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\nColorMask=m.bmp\n"
        "[BUTTONPOS]\n";
    for (int i = 0; i < 126; ++i)
        ini += std::to_string(i) + "=K" + std::to_string(i) + "," +
               std::to_string(4 + (i % 18) * 35) + "," + std::to_string(4 + (i / 18) * 35) +
               ",30,30\n";
    QFile file(dir.filePath("s.ini"));
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(ini.data(), static_cast<qint64>(ini.size()));
    file.close();
    return skin::TSkin::CreateSkin(context, dir.path().toStdString() + "/", "s.ini", nullptr,
                                   nullptr, 0, 0, 0, 0);
}

// Re-tinting every key of the keyboard picture (a new lighting colour) and one refresh.
void BM_SkinTint126(benchmark::State& state) {
    EnsureApplication();
    QTemporaryDir dir;
    skin::SkinContext context;
    auto s = MakeKeyboardSkin(context, dir);
    if (!s) {
        state.SkipWithError("no skin");
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < 126; ++i) {
        names.push_back("K" + std::to_string(i));
        s->SetTint(names.back(), 100);
    }
    bool first = true;
    for (auto _ : state) {
        // Alternate colours so no key is skipped as unchanged.
        const skin::TColor colour = first ? 0x0000FF : 0x00FF00;
        first = !first;
        for (const std::string& name : names) s->SetElementColor(name, colour, 100, false);
        s->Refresh(false);
    }
    state.SetItemsProcessed(state.iterations() * 126);
}
BENCHMARK(BM_SkinTint126)->Unit(benchmark::kMicrosecond);

// Creating the main window's skin from the generated files beside the program.
void BM_SkinLoadMain(benchmark::State& state) {
    EnsureApplication();
    skin::SkinContext context;
    const std::string folder = util::GetProgramFolder() + "skins/";
    for (auto _ : state) {
        auto s =
            skin::TSkin::CreateSkin(context, folder, "skin_main.ini", nullptr, nullptr, 0, 0, 0, 0);
        if (!s) {
            state.SkipWithError("no main skin");
            break;
        }
        benchmark::DoNotOptimize(s.get());
    }
}
BENCHMARK(BM_SkinLoadMain)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
