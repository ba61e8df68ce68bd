// How hard the levels are, measured: players a person resembles (a beginner,
// a regular and a perfect player, see AutoplayBot) play one bout of every
// level of a range on each of several seeds, headless, in the real game, and
// the share of bouts each clears is printed per band of ten levels and, with
// --per-level, per level.
// Each seed's run starts at the first level of the range through the save, so
// a band is measured without playing the levels below it; a lost bout moves
// on to the next level all the same, so every level gets one bout a seed.
// Before the measured bouts the player practises, unmeasured, on the range's
// first ten levels, tapping slowly, until it knows every look's tell: the enemy's look changes
// with the last digit of the level, and the stand-in player learns a look's
// tell only by seeing it strike, where a person who has reached these levels
// knows them all.
// Ads are off for the run (no videos, so no fever bouts between bouts).
//
//   difficulty_report [--seeds N] [--levels FIRST-LAST] [--model NAME]... [--reaction SECONDS]
//                     [--per-level] [--jobs N] [--assets DIR]
//
// Defaults: 20 seeds, levels 1-100, the three models, the build's assets.
// --model beginner|regular|perfect|stand-in picks models (repeatable);
// --reaction plays the --autoplay stand-in with that reaction instead.
// --jobs plays that many seeds at once, each in its own process.
// --assets plays the tables of another assets folder (tuning them without a
// rebuild: tools/content/author_tables.py DIR/Data).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_bot.h"
#include "bout/ingame_screen.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "screens/score_screen.h"
#include "support/game_harness.h"

namespace tw {
namespace {

struct Model {
    std::string name;
    AutoplayBot::Settings (*settings)();
};

AutoplayBot::Settings StandIn() { return {}; }

const std::vector<Model>& KnownModels() {
    static const std::vector<Model> models{{"beginner", &AutoplayBot::Beginner},
                                           {"regular", &AutoplayBot::Regular},
                                           {"perfect", &AutoplayBot::Perfect},
                                           {"stand-in", &StandIn}};
    return models;
}

struct ReportOptions {
    int seeds = 20;
    int firstLevel = 1;
    int lastLevel = 100;
    std::vector<Model> models;
    std::optional<float> reactionTime;  // the stand-in's, when given
    bool perLevel = false;
    int jobs = 1;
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
constexpr float kWatchingTapInterval = 1;    // seconds between taps while it practises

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
        } else if (arg == "--jobs" && value) {
            out.jobs = std::atoi(value);
            ++i;
        } else if (arg == "--model" && value) {
            bool known = false;
            for (const Model& model : KnownModels()) {
                if (model.name != value) continue;
                out.models.push_back(model);
                known = true;
            }
            if (!known) return false;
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
    if (out.reactionTime) out.models.push_back({"stand-in", &StandIn});
    if (out.models.empty()) out.models.assign(KnownModels().begin(), KnownModels().begin() + 3);
    return out.seeds > 0 && out.jobs > 0 && out.firstLevel >= 1 && out.lastLevel >= out.firstLevel &&
           out.reactionTime.value_or(0) >= 0;
}

// One seed: a bout of each level of the range, cleared or not, by level.
std::map<int, bool> PlaySeed(const ReportOptions& report, const Model& model, uint64_t seed) {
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
    bot.settings = model.settings();
    bot.settings.seed = static_cast<uint32_t>(seed);
    if (report.reactionTime && model.name == "stand-in") bot.settings.reactionTime = *report.reactionTime;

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
    // Practice is mostly watching: a quick player clears a bout before
    // the enemy strikes at all, and learns nothing from it.
    const AutoplayBot::Settings playing = bot.settings;
    bot.settings.tapInterval = kWatchingTapInterval;
    for (int bout = 0; bot.KnownTells() < kLooks && bout < kLongestPractice; ++bout) {
        if (!playBout(first + bout % kLooks)) return {};
    }
    bot.settings = playing;
    std::map<int, bool> results;
    for (int level = first; level <= report.lastLevel; ++level) {
        const std::optional<bool> cleared = playBout(level);
        if (!cleared) break;
        results[level] = *cleared;
    }
    return results;
}

using Results = std::map<std::string, std::map<int, Tally>>;  // by model, by level

// Every (model, seed) in its own process, jobs at a time; a child writes
// "level cleared" lines to its pipe.
Results PlayAll(const ReportOptions& report) {
    struct Run {
        const Model* model;
        int seed;
        pid_t pid = -1;
        FILE* out = nullptr;
    };
    std::vector<Run> runs;
    for (const Model& model : report.models)
        for (int seed = 1; seed <= report.seeds; ++seed) runs.push_back({&model, seed});
    Results results;
    auto collect = [&results](Run& run) {
        int level = 0;
        int cleared = 0;
        while (std::fscanf(run.out, "%d %d", &level, &cleared) == 2) {
            Tally& tally = results[run.model->name][level];
            ++tally.bouts;
            tally.cleared += cleared;
        }
        std::fclose(run.out);
        waitpid(run.pid, nullptr, 0);
        std::fprintf(stderr, "%s seed %d done\n", run.model->name.c_str(), run.seed);
    };
    std::size_t next = 0;
    std::size_t done = 0;
    while (done < runs.size()) {
        while (next < runs.size() && next - done < static_cast<std::size_t>(report.jobs)) {
            Run& run = runs[next++];
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0) return results;
            std::fflush(nullptr);
            run.pid = fork();
            if (run.pid == 0) {
                close(pipeEnds[0]);
                FILE* out = fdopen(pipeEnds[1], "w");
                for (const auto& [level, cleared] : PlaySeed(report, *run.model, static_cast<uint64_t>(run.seed)))
                    std::fprintf(out, "%d %d\n", level, cleared ? 1 : 0);
                std::fclose(out);
                _exit(0);
            }
            close(pipeEnds[1]);
            run.out = fdopen(pipeEnds[0], "r");
        }
        collect(runs[done++]);
    }
    return results;
}

double Share(const Tally& tally) { return tally.bouts ? 100.0 * tally.cleared / tally.bouts : 0; }

void PrintReport(const Results& results, const ReportOptions& report) {
    std::printf("Bouts cleared, %d seeds a model", report.seeds);
    if (report.reactionTime) std::printf(" (stand-in: %.0f ms reaction)", *report.reactionTime * 1000);
    std::printf("\n%-10s", "levels");
    for (const Model& model : report.models) std::printf(" %10s", model.name.c_str());
    std::printf("\n");
    std::map<std::string, std::map<int, Tally>> bands;
    for (const auto& [name, byLevel] : results) {
        for (const auto& [level, tally] : byLevel) {
            Tally& band = bands[name][(level - 1) / 10];
            band.bouts += tally.bouts;
            band.cleared += tally.cleared;
        }
    }
    for (int band = (report.firstLevel - 1) / 10; band <= (report.lastLevel - 1) / 10; ++band) {
        const std::string name = std::to_string(band * 10 + 1) + "-" + std::to_string(band * 10 + 10);
        std::printf("%-10s", name.c_str());
        for (const Model& model : report.models) std::printf(" %9.1f%%", Share(bands[model.name][band]));
        std::printf("\n");
    }
    if (!report.perLevel) return;
    std::printf("\n%-10s", "level");
    for (const Model& model : report.models) std::printf(" %10s", model.name.c_str());
    std::printf("\n");
    for (int level = report.firstLevel; level <= report.lastLevel; ++level) {
        std::printf("%-10d", level);
        for (const Model& model : report.models) {
            const auto byLevel = results.find(model.name);
            const Tally tally = byLevel != results.end() && byLevel->second.count(level) ? byLevel->second.at(level)
                                                                                            : Tally{};
            std::printf(" %4d/%-5d", tally.cleared, tally.bouts);
        }
        std::printf("\n");
    }
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
    tw::ReportOptions report;
    if (!tw::ParseOptions(argc, argv, report)) {
        std::fprintf(stderr,
                     "usage: %s [--seeds N] [--levels FIRST-LAST] [--model beginner|regular|perfect|stand-in]... "
                     "[--reaction SECONDS] [--per-level] [--jobs N] [--assets DIR]\n",
                     argv[0]);
        return 2;
    }
    tw::PrintReport(tw::PlayAll(report), report);
    return 0;
}
