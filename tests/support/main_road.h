#pragma once
// The main road around a bout in the whole game, for tests that walk it: a
// quiet ad pacing, a boot on short steps, the title start and the first
// strike, scoring, hits and the way on to the score screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "platform/ad_simulator.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"

namespace tw::test {

// No ads between bouts unless a test asks; videos fill quickly and reward.
inline GameHarness::Options Quiet() {
    GameHarness::Options o;
    o.gameState.adShowNumPerLevel = 0;
    o.gameState.adShowNumPerFail = 0;
    o.ads.loadLatency = 0.2;
    o.ads.adLength = 2;
    o.ads.autoCloseAfter = 2.2;
    return o;
}

class MainRoad : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> game;

    void Boot(GameHarness::Options options = Quiet()) {
        game.reset();  // one game at a time
        game = std::make_unique<GameHarness>(options);
        game->Frame();
        // Three steps of three points: a few strikes clear each.
        InfiniteData d = DataManager::InfiniteData();
        d.StepScores = SharedArray<int>{3, 3, 3, 3, 3};
        DataManager::SetInfiniteData(d);
        ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 3));
    }
    static PlayScreen& Play() { return *PlayScreen::instance; }
    static Enemy& TheEnemy() { return *Play().settings.enemy; }

    // Title start, the entry wait, and the first strike.
    void StartBout() {
        game->Seconds(0.6f);  // the title's buttons pop in
        ASSERT_TRUE(game->Click("StartButton"));
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
        Strike();
        ASSERT_TRUE(IngameScreen::instance->boutStarted);
    }
    void Strike() {
        game->TapCanvas({540, 900});
        game->RunUntil([] { return !Play().settings.player->actionAnimation; }, 2);
    }
    // Keeps the enemy on its rest frame, so nothing hits the player.
    static void CalmEnemy() {
        TheEnemy().StopAllRoutines();
        TheEnemy().SetCurImageNum(0);
        TheEnemy().isInterrupting = false;
    }
    // Scores straight into the bout controller until the condition holds,
    // letting step changes play out.
    void ScoreUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            CalmEnemy();
            bool perfect = false;
            Play().IncreaseActionNum(perfect);
            game->RunUntil([] { return Time::timeScale != 0 || Play().boutEnded; }, 5);
        }
        ASSERT_TRUE(done());
    }
    void ClearSteps(int steps) {
        ScoreUntil([steps] { return Play().curStepIndex >= steps; });
    }
    // The enemy shows an attack frame and the player strikes into it.
    void GetHit() {
        CalmEnemy();
        TheEnemy().isInterrupting = true;
        Strike();
        ASSERT_FALSE(IngameScreen::Play());
    }
    // Plays on to the score screen, closing the gold popup and any ad.
    bool RunToResults() {
        return game->RunUntil(
            [] {
                if (ManyGoldEffect::Active() && ManyGoldEffect::instance->OfferOpen())
                    ManyGoldEffect::instance->OnClickNoThanks();
                if (AdSimulator::FullScreenShowing()) AdSimulator::Close();
                return ScoreScreen::Active();
            },
            20);
    }
    // A text of one of the screens ("ScoreScreen", "ContinueScreen").
    std::string TextOf(const char* screen, const char* name) const {
        Node* node = game->Find(screen) ? game->Find(screen)->FindDeep(name) : nullptr;
        return node ? node->GetComponent<Text>()->text : "";
    }
};

}  // namespace tw::test
