// Loading the game's atlases: rasterising and packing the SVG folder at run
// time (what the game did before the build packed them) against the build's
// packed form: its index (what the game pays when it first asks for the
// atlas; pages decode when first drawn) and the index with every page
// decoded (the whole atlas in memory, as the folder load gives it). One
// benchmark per atlas of the build, and the costume atlases with the icons
// together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/sprite_atlas.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

using Loader = std::function<std::unique_ptr<SpriteAtlas>(const std::string&)>;

void LoadAll(benchmark::State& state, const std::vector<std::string>& folders, const Loader& load) {
    size_t sprites = 0;
    for (auto _ : state) {
        sprites = 0;
        for (const std::string& folder : folders) {
            auto atlas = load(folder);
            if (!atlas) {
                state.SkipWithError(("cannot load " + folder).c_str());
                return;
            }
            sprites += atlas->Sprites().size();
        }
    }
    state.counters["sprites"] = static_cast<double>(sprites);
}

void Register(const std::string& name, const std::vector<std::string>& folders) {
    const Loader svg = [](const std::string& f) { return SpriteAtlas::LoadFolder(f); };
    const Loader packed = [](const std::string& f) { return SpriteAtlas::LoadPacked(f); };
    const Loader decoded = [](const std::string& f) {
        auto atlas = SpriteAtlas::LoadPacked(f);
        for (int page = 0; atlas && page < atlas->PageCount(); ++page) {
            benchmark::DoNotOptimize(atlas->PageSurface(page));
        }
        return atlas;
    };
    for (const auto& [kind, loader] : {std::pair{"BM_LoadSvgFolder/", svg}, std::pair{"BM_LoadPackedIndex/", packed},
                                       std::pair{"BM_LoadPackedAllPages/", decoded}}) {
        benchmark::RegisterBenchmark((kind + name).c_str(), LoadAll, folders, loader)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path atlases = fs::path(TW_BENCH_ASSETS_DIR) / "atlases";
    std::vector<std::string> folders, costumes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(atlases, ec)) {
        if (entry.is_directory(ec)) folders.push_back(entry.path().string());
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) {
        const std::string name = fs::path(folder).filename().string();
        tw::Register(name, {folder});
        if (name.starts_with("Dress") || name.starts_with("Weapon") || name == "Icon") costumes.push_back(folder);
    }
    if (!costumes.empty()) tw::Register("CostumesAndIcons", costumes);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
