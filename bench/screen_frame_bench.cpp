// Every screen of the game drawn as a phone would draw it: the real game
// scene (the tests' harness, headless, every costume owned) drawn at
// 1080 x 1920 on the software renderer. Each drawn frame (the scene drawn
// and presented) is timed beside a bare frame (the same target cleared and
// presented) in turn, so both see the same machine; the counters give both
// medians and their ratio, and the drawn p99 and maximum. The game's update
// runs untimed between them (update_ms is its median).
// BM_ScreenFrame/<screen>: title; bout (the stand-in player tapping); score
// (the result card after a lost bout); wardrobe; capsule (while a draw
// plays); carousel (while its pages turn); shop.
// BM_WholeGameDrawn: the stand-in player plays the whole game from the title,
// every frame updated, drawn and presented and timed whole, first openings
// of every screen included; TW_WHOLE_GAME_FRAMES sets the length (default
// 3600 frames, a minute of play); TW_SLOW_FRAMES_MS=ms prints each frame
// slower than that with its update's share and what the renderer did.
// TW_WHOLE_GAME_PACED=1 starts each frame a 60th of a second after the last,
// as the game's own loop does, so what runs beside it (atlas pages decoded
// ahead) has the rest of each frame, as on a phone: the way to time it on one
// pinned core, where a loop without pauses leaves that work no time but the
// game's own; the game then starts with its logo, as a player sees it.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay_bot.h"
#include "bout/ingame_screen.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "frame_pairs.h"
#include "screens/costume_screen.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/main_scene.h"
#include "screens/new_challenge_screen.h"
#include "screens/score_screen.h"
#include "screens/shop_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "ui/horizontal_slide_list.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCostumesPerKind = 72;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using bench::Quantile;

test::GameHarness::Options Save(bool ownEverything) {
    test::GameHarness::Options o;
    o.gameState.adShowNumPerLevel = 0;
    o.gameState.adShowNumPerFail = 0;
    if (ownEverything) o.beforeBoot = [] {
        std::string order;
        for (int id = 0; id < kCostumesPerKind; ++id) {
            GameManager::SetWeaponState(id, 2);
            GameManager::SetDressState(id, 2);
            order += (id ? "," : "") + std::to_string(id);
        }
        GameManager::SetOrderOfTakeWeapon(order);
        GameManager::SetOrderOfTakeDress(order);
    };
    return o;
}

AutoplayBot& AddBot(test::GameHarness& game) { return game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>(); }

// A screen brought up, and what keeps it moving from frame to frame (false
// when it cannot be kept up).
struct ScreenRun {
    std::function<bool(test::GameHarness&)> open;
    std::function<bool(test::GameHarness&)> keep = [](test::GameHarness&) { return true; };
    bool ownEverything = true;  // a draw needs a costume still to win
};

ScreenRun Title() {
    return {[](test::GameHarness& game) {
        game.Seconds(1.5f);  // the buttons and figures come in
        return TitleScreen::Active();
    }};
}

ScreenRun Bout() {
    return {[](test::GameHarness& game) {
                AddBot(game);
                return game.RunUntil([] { return IngameScreen::Play(); }, 30);
            },
            // Between bouts (results, the next start) untimed frames run until one plays again.
            [](test::GameHarness& game) { return IngameScreen::Play() || game.RunUntil([] { return IngameScreen::Play(); }, 60); }};
}

ScreenRun Score() {
    return {[](test::GameHarness& game) {
        AutoplayBot& bot = AddBot(game);
        if (!game.RunUntil([] { return ScoreScreen::Active(); }, 300)) return false;
        bot.GetNode().SetActive(false);  // it would play on
        game.Seconds(2);                 // the card's entry plays
        return ScoreScreen::Active();
    }};
}

ScreenRun Wardrobe() {
    return {[](test::GameHarness& game) {
        game.Seconds(1);
        MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
        game.Seconds(1);
        return CostumeScreen::Active();
    }};
}

ScreenRun Capsule() {
    return {[](test::GameHarness& game) {
                game.Seconds(0.5f);
                GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr, true);
                game.Frame();
                GachaMachine* machine = GachaScreen::instance ? GachaScreen::instance->gachaMachine : nullptr;
                if (!machine) return false;
                machine->StartDraw();
                return machine->Play();
            },
            // A draw that has ended is set up again and started anew.
            [](test::GameHarness& game) {
                GachaMachine* machine = GachaScreen::instance ? GachaScreen::instance->gachaMachine : nullptr;
                if (!machine) return false;
                if (machine->Play()) return true;
                machine->Init(true);
                game.Frame();
                machine->StartDraw();
                return machine->Play();
            },
            false};
}

ScreenRun Carousel() {
    auto frame = std::make_shared<int>(0);
    return {[](test::GameHarness& game) {
                game.Seconds(1);
                NewChallengeScreen::SetActive(true);
                game.Frame();
                return NewChallengeScreen::instance && NewChallengeScreen::instance->horizontalSlideList &&
                       NewChallengeScreen::Active();
            },
            // A new turn starts before the last one ends: two pages slide in every frame.
            [frame](test::GameHarness&) {
                HorizontalSlideList* list = NewChallengeScreen::instance->horizontalSlideList;
                const int framesPerTurn = std::max(1, static_cast<int>(list->moveAnimTime * 60 * 0.8f));
                if ((*frame)++ % framesPerTurn == 0) list->OnClickNextButton();
                return NewChallengeScreen::Active();
            }};
}

ScreenRun Shop() {
    return {[](test::GameHarness& game) {
        game.Seconds(1);
        if (!game.Click("ShopButton")) return false;
        game.Seconds(1);
        return ShopScreen::Active();
    }};
}

void BM_ScreenFrame(benchmark::State& state, ScreenRun (*make)(), const char* name) {
    ScreenRun run = make();
    test::GameHarness game(Save(run.ownEverything));
    if (!run.open(game)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    Offscreen target;
    Renderer renderer;
    target.Frame(renderer, game.GetScene().Root());  // its pictures made and cached
    bench::FramePairs pairs;
    std::vector<double> update;
    // TW_SCREEN_PACED=1: a pair each 60th of a second, so what runs beside
    // the game (pages decoded ahead) has the rest of each frame, as in play
    // (for the tail: the medians are taken unpaced, caches warm).
    const char* pacedText = std::getenv("TW_SCREEN_PACED");
    const bool paced = pacedText && std::atoi(pacedText) != 0;
    Clock::time_point due = Clock::now();
    for (auto _ : state) {
        if (paced) {
            std::this_thread::sleep_until(due);
            due = std::max(due + std::chrono::microseconds(16667), Clock::now());
        }
        const Clock::time_point start = Clock::now();
        game.Frame();
        if (!run.keep(game)) {
            state.SkipWithError("the screen did not keep up");
            break;
        }
        update.push_back(Ms(Clock::now() - start));
        state.SetIterationTime(pairs.Time(target, renderer, game.GetScene().Root()));
    }
    // TW_BENCH_SHOTS=folder: the screen's last drawn frame as a PNG there, to look at.
    if (const char* shots = std::getenv("TW_BENCH_SHOTS")) {
        target.Frame(renderer, game.GetScene().Root());
        IMG_SavePNG(target.surface, (std::string(shots) + "/" + name + ".png").c_str());
    }
    pairs.Report(state);
    state.counters["update_ms"] = Quantile(update, 0.5);
}
BENCHMARK_CAPTURE(BM_ScreenFrame, title, Title, "title")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, bout, Bout, "bout")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, score, Score, "score")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, wardrobe, Wardrobe, "wardrobe")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, capsule, Capsule, "capsule")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, carousel, Carousel, "carousel")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, shop, Shop, "shop")->UseManualTime()->Unit(benchmark::kMillisecond);

int WholeGameFrames() {
    const char* text = std::getenv("TW_WHOLE_GAME_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 3600;
}

void BM_WholeGameDrawn(benchmark::State& state) {
    const int frames = WholeGameFrames();
    const char* slowText = std::getenv("TW_SLOW_FRAMES_MS");
    const double slow = slowText ? std::atof(slowText) : 0;
    const char* pacedText = std::getenv("TW_WHOLE_GAME_PACED");
    const bool paced = pacedText && std::atoi(pacedText) != 0;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    std::vector<double> times, bare;
    for (auto _ : state) {
        // A fresh game, renderer and target each time: nothing is cached
        // ahead. Paced, it starts as the game does, with its logo.
        test::GameHarness::Options options = Save(false);
        if (paced) options.logoTime = MainScene::Settings{}.logoTime;
        test::GameHarness game(options);
        auto target = std::make_unique<Offscreen>();
        auto renderer = std::make_unique<Renderer>();
        AddBot(game);
        double total = 0;
        Clock::time_point due = Clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            if (paced) {
                std::this_thread::sleep_until(due);
                due = std::max(due + kFrame, Clock::now());
            }
            const Clock::time_point start = Clock::now();
            game.Frame();
            const Clock::time_point updated = Clock::now();
            target->Frame(*renderer, game.GetScene().Root());
            const Clock::time_point end = Clock::now();
            if (slow > 0 && Ms(end - start) > slow) {
                const Renderer::Stats& did = renderer->LastStats();
                std::fprintf(stderr, "frame %d: %.2f ms (update %.2f), %d sprites and texts made, %d texts, %d own turns, dimmer %s\n",
                             frame, Ms(end - start), Ms(updated - start), did.bakedTextures, did.textTextures, did.ownTurns,
                             did.dimmedCopy ? "copied" : did.dimmedPass ? "blended" : "none");
            }
            target->BareFrame();
            bare.push_back(Ms(Clock::now() - end));
            times.push_back(Ms(end - start));
            total += Ms(end - start);
        }
        state.SetIterationTime(total / 1e3);
    }
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["median_ms"] = Quantile(times, 0.5);
    state.counters["p99_ms"] = Quantile(times, 0.99);
    state.counters["max_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    state.counters["over_16_7ms"] = static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t > 1000.0 / 60; }));
    state.counters["bare_ms"] = Quantile(bare, 0.5);
}
BENCHMARK(BM_WholeGameDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tw
