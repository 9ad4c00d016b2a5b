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

#include "BenchSupport.h"
#include "skin/Skin.h"
#include "util/Files.h"

namespace {

// A 640 x 400 skin with a picture per state (and a black ColorMask when asked, so every
// pixel of a tinted element is blended) and `count` square elements in rows of `perRow`.
std::unique_ptr<skin::TSkin> MakeBenchSkin(skin::SkinContext& context, const QTemporaryDir& dir,
                                           int count, int perRow, int size, int pitch,
                                           bool colourMask) {
    const char* keys[] = {"Normal", "Over", "Down", "Disable", "ColorMask"};
    const QRgb colours[] = {0xFF202020, 0xFF404040, 0xFFC00000, 0xFF101010, 0xFF000000};
    std::string ini = "[SCREEN]\n";
    for (int i = 0; i < (colourMask ? 5 : 4); ++i) {
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(colours[i]);
        const std::string file = std::string(keys[i]) + ".bmp";
        image.save(dir.filePath(QString::fromStdString(file)), "BMP");
        ini += std::string(keys[i]) + "=" + file + "\n";
    }
    ini += "[BUTTONPOS]\n";
    for (int i = 0; i < count; ++i)
        ini += std::to_string(i) + "=K" + std::to_string(i) + "," +
               std::to_string(4 + (i % perRow) * pitch) + "," +
               std::to_string(4 + (i / perRow) * pitch) + "," + std::to_string(size) + "," +
               std::to_string(size) + "\n";
    QFile file(dir.filePath("s.ini"));
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(ini.data(), static_cast<qint64>(ini.size()));
    file.close();
    return skin::TSkin::CreateSkin(context, dir.path().toStdString() + "/", "s.ini", nullptr,
                                   nullptr, 0, 0, 0, 0);
}

// One mouse move that moves the hover from one element to the next, up to the refresh.
void BM_SkinHover(benchmark::State& state) {
    bench::EnsureApplication();
    QTemporaryDir dir;
    skin::SkinContext context;
    auto s = MakeBenchSkin(context, dir, 60, 10, 50, 60, false);
    if (!s) {
        state.SkipWithError("no skin");
        return;
    }
    s->setMovable(false);
    bool first = true;
    for (auto _ : state) {
        s->HandleMouse(first ? 35 : 95, 30, false, true);
        first = !first;
    }
}
BENCHMARK(BM_SkinHover)->Unit(benchmark::kMicrosecond);

// Re-tinting every key of the keyboard picture (a new lighting colour) and one refresh.
void BM_SkinTint126(benchmark::State& state) {
    bench::EnsureApplication();
    QTemporaryDir dir;
    skin::SkinContext context;
    auto s = MakeBenchSkin(context, dir, 126, 18, 30, 35, true);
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
    bench::EnsureApplication();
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
