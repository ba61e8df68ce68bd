// Content tables: parsing every built-in table, and pattern expansion.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/data_manager.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tw {
namespace {

// Holds the text of each built-in table in memory, so a benchmark can time parsing without the
// file reads.
struct BuiltInTexts {
    BuiltInTexts() {
        // The root has to be set before the first load below, since the tables are found relative
        // to it.
        Resources::SetRoot(TW_BENCH_ASSETS_DIR);
        // A table that cannot be read becomes an empty string here, so a missing file does not
        // stop the run.
        auto load = [](std::string_view name) { return Resources::LoadText(Concat("Data/", name)).value_or(""); };
        pattern = load(DataManager::PatternDataFileName);
        sequence = load(DataManager::PatternSequenceDataFileName);
        collection = load(DataManager::PatternCollectionDataFileName);
        infinite = load(DataManager::InfiniteDataFileName);
        level = load(DataManager::InfiniteLevelDataFileName);
        normal = load(DataManager::InfiniteNormalDataFileName);
        player = load(DataManager::playerImageDataFileName);
        enemy = load(DataManager::EnemyImageDataFileName);
        weapon = load(DataManager::weaponImageDataFileName);
        dress = load(DataManager::dressImageDataFileName);
        timeLevel = load(DataManager::TimeLevelDataFileName);
        // Challenge files are numbered from 1 up to and including MaxChallengeNum, so the text of
        // challenge n sits at index n - 1.
        for (int n = 1; n <= DataManager::MaxChallengeNum; ++n) {
            challenges.push_back(load(Concat(DataManager::ChallengeStageDataFileName, n)));
        }
    }
    std::string pattern, sequence, collection, infinite, level, normal, player, enemy, weapon, dress, timeLevel;
    std::vector<std::string> challenges;
};

void BM_ParseAllBuiltInTables(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the files are read on the first call only, before the timed loop.
    static const BuiltInTexts texts;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataManager::LoadPatternData(texts.pattern));
        benchmark::DoNotOptimize(DataManager::LoadPatternSequenceData(texts.sequence));
        benchmark::DoNotOptimize(DataManager::LoadPatternCollectionData(texts.collection));
        benchmark::DoNotOptimize(DataManager::LoadInfiniteData(texts.infinite));
        benchmark::DoNotOptimize(DataManager::LoadInfiniteLevelData(texts.level));
        benchmark::DoNotOptimize(DataManager::LoadInfiniteNormalData(texts.normal));
        benchmark::DoNotOptimize(DataManager::LoadPlayerImageData(texts.player));
        benchmark::DoNotOptimize(DataManager::LoadEnemyImageData(texts.enemy));
        // One loader serves both the weapon and the dress table, so it takes the table's file name
        // along with the text.
        benchmark::DoNotOptimize(DataManager::LoadCustomizeImageData(DataManager::weaponImageDataFileName, texts.weapon));
        benchmark::DoNotOptimize(DataManager::LoadCustomizeImageData(DataManager::dressImageDataFileName, texts.dress));
        benchmark::DoNotOptimize(DataManager::LoadTimeLevelData(texts.timeLevel));
        for (const std::string& text : texts.challenges) benchmark::DoNotOptimize(DataManager::LoadStageDataList(text));
    }
}
BENCHMARK(BM_ParseAllBuiltInTables)->Unit(benchmark::kMicrosecond);

// DataManager's creation as the game runs it: file reads included.
void BM_CreateDataManager(benchmark::State& state) {
    Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    for (auto _ : state) {
        // Destroy runs inside the loop so that each Create starts without an instance; the
        // reported time therefore covers both calls.
        DataManager::Create();
        DataManager::Destroy();
    }
}
BENCHMARK(BM_CreateDataManager)->Unit(benchmark::kMicrosecond);

// Creates the DataManager before each benchmark body and destroys it after, both outside the timed
// loop, so the expansions below run against loaded tables.
class Expansion : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        Resources::SetRoot(TW_BENCH_ASSETS_DIR);
        DataManager::Create();
    }
    void TearDown(const benchmark::State&) override { DataManager::Destroy(); }
};

// A flat string of 1,000 unit items with speed changes and ramps.
BENCHMARK_DEFINE_F(Expansion, GetPatternsFlat1000)(benchmark::State& state) {
    const char* items[] = {"P1", "P20+10", "P21-5", "P22+20*4", "P2", "P23+15*3(", "P10", "P24"};
    std::string pattern;
    int tokens = 0;
    for (int i = 0; tokens < 1000; ++i) {
        const char* item = items[i % 8];
        if (!pattern.empty()) pattern += ',';
        pattern += item;
        // Counts what each item expands to: the one with *4 gives four tokens, the one with *3
        // gives three, the others one. A round of eight items makes 13 tokens, so 76 rounds give
        // 988 and seven more items reach exactly 1,000. Changing the items means changing these
        // weights.
        tokens += i % 8 == 3 ? 4 : (i % 8 == 5 ? 3 : 1);
    }
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::GetPatterns(pattern, 10));
    // Expands once more, untimed, to report the real token count instead of the estimate that
    // built the string.
    state.counters["tokens"] = static_cast<double>(DataManager::GetPatterns(pattern, 10)->size());
}
BENCHMARK_REGISTER_F(Expansion, GetPatternsFlat1000)->Unit(benchmark::kMicrosecond);

// Boss strings nested through sequences and collections, about 1,000 tokens.
BENCHMARK_DEFINE_F(Expansion, GetPatternsNested1000)(benchmark::State& state) {
    // The string grows by the same three collections until its expanded count reaches 1,000. The
    // loop ends only if they add tokens, so the loaded tables must define them.
    std::string pattern = "C45+10,C49,C54+20";
    while (DataManager::GetNumberOfPattern(pattern) < 1000) pattern += ",C45+10,C49,C54+20";
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::GetPatterns(pattern, 0));
    state.counters["tokens"] = static_cast<double>(DataManager::GetPatterns(pattern, 0)->size());
}
BENCHMARK_REGISTER_F(Expansion, GetPatternsNested1000)->Unit(benchmark::kMicrosecond);

// Each iteration makes two lookups, a bare pattern and one with a speed change, so the reported
// time is for the pair.
BENCHMARK_DEFINE_F(Expansion, GetImageTimesByPattern)(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataManager::GetImageTimesByPattern("P21"));
        benchmark::DoNotOptimize(DataManager::GetImageTimesByPattern("P21+19"));
    }
}
BENCHMARK_REGISTER_F(Expansion, GetImageTimesByPattern);

}  // namespace
}  // namespace tw
