// How hard the levels are, measured: the stand-in player plays one bout of
// every level of a range on each of several seeds, headless, in the real
// game, and the share of bouts it clears is printed per band of ten levels.
// Each seed's run starts at the first level of the range through the save, so
// a band is measured without playing the levels below it; a lost bout moves
// on to the next level all the same, so every level gets one bout a seed.
// Before the measured bouts the player practises, unmeasured, on the range's
// first ten levels until it knows every look's tell: the enemy's look changes
// with the last digit of the level, and the stand-in player learns a look's
// tell only by seeing it strike, where a person who has reached these levels
// knows them all.
// Ads are off for the run (no videos, so no fever bouts between bouts).
//
//   difficulty_report [--seeds N] [--levels FIRST-LAST] [--reaction SECONDS] [--per-level] [--assets DIR]
//
// Defaults: 20 seeds, levels 1-50, a 200 ms reaction, the build's assets.
// --assets plays the tables of another assets folder (tuning them without a
// rebuild: tools/content/author_tables.py DIR/Data).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <optional>

#include "app/autoplay_bot.h"
#include "bout/ingame_screen.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "screens/score_screen.h"
#include "support/game_harness.h"

namespace tw {
namespace {

struct ReportOptions {
    int seeds = 20;
    int firstLevel = 1;
    int lastLevel = 50;
    float reactionTime = 0.2f;
    bool perLevel = false;
    std::string assets;
};

struct Tally {
    int bouts = 0;
    int cleared = 0;
};

constexpr float kLongestBout = 15 * 60;     // game seconds; a bout that runs on is counted lost
constexpr float kLongestBetweenBouts = 120;  // results, popups and the first-tap wait
constexpr int kLooks = 10;                   // one a last digit of the level
constexpr int kLongestPractice = 100;        // bouts

bool ParseOptions(int argc, char** argv, ReportOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--per-level") {
            out.perLevel = true;
        } else if (arg == "--seeds" && value) {
            out.seeds = std::atoi(value);
            ++i;
        } else if (arg == "--reaction" && value) {
            out.reactionTime = static_cast<float>(std::atof(value));
            ++i;
        } else if (arg == "--assets" && value) {
            out.assets = value;
            ++i;
        } else if (arg == "--levels" && value && std::sscanf(value, "%d-%d", &out.firstLevel, &out.lastLevel) == 2) {
            ++i;
        } else {
            return false;
        }
    }
    return out.seeds > 0 && out.firstLevel >= 1 && out.lastLevel >= out.firstLevel && out.reactionTime >= 0;
}

// One seed: a bout of each level of the range, cleared or not, by level.
std::map<int, bool> PlaySeed(const ReportOptions& report, uint64_t seed) {
    test::GameHarness::Options options;
    options.seed = seed;
    options.gameState.adShowNumPerLevel = 0;
    options.gameState.adShowNumPerFail = 0;
    const int first = report.firstLevel;
    options.beforeBoot = [first, assets = report.assets] {
        if (!assets.empty()) Resources::SetRoot(assets);
        GameManager::SetBestLevel(first);
    };
    test::GameHarness game(options);
    game.Frame();
    auto& bot = game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    bot.settings.reactionTime = report.reactionTime;

    // Between bouts the next one is chosen through the best level, which both
    // the restart and the next-level button play. True when the bout was cleared.
    auto playBout = [&game, seed](int level) -> std::optional<bool> {
        GameManager::SetBestLevel(level);
        const bool started = game.RunUntil([] { return IngameScreen::Play() && !ScoreScreen::Active(); },
                                           kLongestBetweenBouts);
        if (!started) {
            std::fprintf(stderr, "seed %llu: no bout of level %d started\n", static_cast<unsigned long long>(seed),
                         level);
            return std::nullopt;
        }
        const bool ended = game.RunUntil([] { return ScoreScreen::Active(); }, kLongestBout);
        return ended && GameManager::BestLevel() > level;
    };
    for (int bout = 0; bot.KnownTells() < kLooks && bout < kLongestPractice; ++bout) {
        if (!playBout(first + bout % kLooks)) return {};
    }
    std::map<int, bool> results;
    for (int level = first; level <= report.lastLevel; ++level) {
        const std::optional<bool> cleared = playBout(level);
        if (!cleared) break;
        results[level] = *cleared;
    }
    return results;
}

void PrintBands(const std::map<int, Tally>& byLevel, const ReportOptions& report) {
    std::map<int, Tally> byBand;
    for (const auto& [level, tally] : byLevel) {
        Tally& band = byBand[(level - 1) / 10];
        band.bouts += tally.bouts;
        band.cleared += tally.cleared;
    }
    std::printf("Bouts cleared by the stand-in player (%.0f ms reaction), %d seeds\n", report.reactionTime * 1000,
                report.seeds);
    std::printf("%-10s %8s %8s %8s\n", "levels", "bouts", "cleared", "share");
    for (const auto& [band, tally] : byBand) {
        const std::string name = std::to_string(band * 10 + 1) + "-" + std::to_string(band * 10 + 10);
        std::printf("%-10s %8d %8d %7.1f %%\n", name.c_str(), tally.bouts, tally.cleared,
                    100.0 * tally.cleared / tally.bouts);
    }
    if (!report.perLevel) return;
    std::printf("\n%-10s %8s %8s\n", "level", "bouts", "cleared");
    for (const auto& [level, tally] : byLevel) std::printf("%-10d %8d %8d\n", level, tally.bouts, tally.cleared);
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
    tw::ReportOptions report;
    if (!tw::ParseOptions(argc, argv, report)) {
        std::fprintf(stderr, "usage: %s [--seeds N] [--levels FIRST-LAST] [--reaction SECONDS] [--per-level] [--assets DIR]\n",
                     argv[0]);
        return 2;
    }
    std::map<int, tw::Tally> byLevel;
    for (int seed = 1; seed <= report.seeds; ++seed) {
        for (const auto& [level, cleared] : tw::PlaySeed(report, static_cast<uint64_t>(seed))) {
            ++byLevel[level].bouts;
            byLevel[level].cleared += cleared;
        }
        std::fprintf(stderr, "seed %d of %d done\n", seed, report.seeds);
    }
    tw::PrintBands(byLevel, report);
    return 0;
}
