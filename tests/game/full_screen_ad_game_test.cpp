// A full-screen ad stops the game, as another activity does on a phone: the
// game gets its pause and focus-loss calls, the bout's time bar and clock
// stand still however long the video runs, taps on the ad strike nothing,
// sound and music hold, and after the close the bout goes on from where it
// stood with the reward booked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/bout_popups.h"
#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/component.h"
#include "engine/node.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/time.h"
#include "platform/ad_simulator.h"
#include "screens/score_screen.h"
#include "support/game_harness.h"
#include "support/main_road.h"

namespace tw {
namespace {

using test::GameHarness;
using test::MainRoad;

// Longer than a whole time bar drains.
constexpr double kLongVideo = 40;

// The application calls a component of the game hears.
class AppCalls : public CloneableComponent<AppCalls> {
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "focus lost"); }
};

class FullScreenAdGame : public MainRoad {
protected:
    static GameHarness::Options LongVideos() {
        GameHarness::Options o = test::Quiet();
        o.ads.adLength = kLongVideo;
        o.ads.autoCloseAfter = -1;  // the player closes
        return o;
    }
    void Listen() { calls = &game->Canvas().CreateChild("AppCalls").AddComponent<AppCalls>(); }

    // Once the ad shows: what the bout stood at when it was covered.
    struct Frozen {
        float bar;
        int score, touches;
        double gameTime;
    };
    Frozen Cover() {
        EXPECT_TRUE(game->RunUntil([] { return AdSimulator::FullScreenShowing(); }, 8));
        game->Frame();  // the cover takes hold
        EXPECT_EQ(calls->heard, (std::vector<std::string>{"pause", "focus lost"}));
        calls->heard.clear();
        return {Play().curTime, Play().curScore, PlayScreen::TouchTimes, Time::time};
    }
    // The whole video and a little more, the player tapping the ad all along.
    void WatchTappingTheAd(double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            game->TapCanvas({540, 900});
            game->Seconds(0.5f);
        }
    }
    void ExpectFrozen(const Frozen& f) {
        EXPECT_TRUE(AdSimulator::FullScreenShowing());
        EXPECT_FLOAT_EQ(Play().curTime, f.bar) << "the time bar stood still";
        EXPECT_EQ(Play().curScore, f.score) << "taps on the ad strike nothing";
        EXPECT_EQ(PlayScreen::TouchTimes, f.touches);
        EXPECT_EQ(Time::time, f.gameTime) << "no game time passed";
    }
    void CloseTheAd() {
        ASSERT_TRUE(AdSimulator::CanClose());
        ASSERT_TRUE(game->Click("AdCloseButton"));
        EXPECT_FALSE(AdSimulator::FullScreenShowing());
        game->Frame();
        EXPECT_EQ(calls->heard, (std::vector<std::string>{"focus", "resume"}));
    }

    AppCalls* calls = nullptr;
};

TEST_F(FullScreenAdGame, ASkipVideoLongerThanTheBarSkipsTheLevelOnceClosed) {
    Boot(LongVideos());
    Listen();
    StartBout();
    CalmEnemy();
    game->Find("SkipButton")->SetActive(true);  // as on a restarted bout
    ASSERT_TRUE(game->Click("SkipButton"));
    const Frozen frozen = Cover();
    WatchTappingTheAd(kLongVideo + 3);
    ExpectFrozen(frozen);
    EXPECT_TRUE(IngameScreen::Play()) << "the bout did not time out behind the ad";
    EXPECT_EQ(GameManager::BestLevel(), 1) << "nothing is skipped before the close";
    CloseTheAd();
    ASSERT_TRUE(game->RunUntil([] { return GameManager::BestLevel() == 2; }, 3)) << "the reward skipped the level";
    ASSERT_TRUE(RunToResults());
}

TEST_F(FullScreenAdGame, AContinueVideoLongerThanTheBarResumesTheBoutOnlyOnceClosed) {
    Boot(LongVideos());
    Listen();
    StartBout();
    ClearSteps(3);
    GetHit();
    ASSERT_TRUE(game->RunUntil([] { return BoutPopups::ContinueShown(); }, 4));
    ASSERT_TRUE(game->Click("ContinueButton"));
    const Frozen frozen = Cover();
    WatchTappingTheAd(kLongVideo + 3);  // the reward is earned, the ad still open
    ExpectFrozen(frozen);
    EXPECT_FALSE(Play().continued);
    CloseTheAd();
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play() && Play().continued; }, 3));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(ScoreScreen::Active());
    // The bout runs again: a tap strikes and the bar drains.
    CalmEnemy();
    const int touches = PlayScreen::TouchTimes;
    Strike();
    EXPECT_EQ(PlayScreen::TouchTimes, touches + 1);
    CalmEnemy();
    const float bar = Play().curTime;
    game->Seconds(1);
    EXPECT_LT(Play().curTime, bar);
}

TEST_F(FullScreenAdGame, SoundAndMusicHoldUnderTheAdAndPlayOnAfterIt) {
    Boot(LongVideos());
    Listen();
    StartBout();
    auto& pool = dynamic_cast<NullSoundPool&>(SoundManager::instance->Pool());
    auto& music = dynamic_cast<NullMusicPlayer&>(SoundManager::instance->LoopPlayer());
    // The bar runs low: its warning tick loops, and a strike's effects sound.
    // Well below the warning's mark, so the strike's refill keeps it there
    // however long the level's bar lasts.
    ASSERT_TRUE(game->RunUntil(
        [] {
            CalmEnemy();
            const PlayScreen::Settings& s = Play().settings;
            return Play().timeBarBlinking && Play().curTime < s.maxTime * (s.startBlinkRatio - 0.05f);
        },
        30));
    CalmEnemy();
    Strike();
    ASSERT_TRUE(music.IsPlaying());
    const std::vector<int> sounding = pool.PlayingStreams();
    ASSERT_FALSE(sounding.empty());

    game->Find("SkipButton")->SetActive(true);
    ASSERT_TRUE(game->Click("SkipButton"));
    Cover();
    EXPECT_TRUE(music.IsPaused()) << "the tick holds under the video";
    for (int stream : sounding) {
        if (pool.IsPlaying(stream)) {
            EXPECT_TRUE(pool.IsPaused(stream)) << "stream " << stream;
        }
    }
    // Nothing new starts under it, whatever the game is asked.
    SoundManager::PlayOneShot(SoundId::ButtonClick, 0.5f);
    SoundManager::PlayLoop(0, SoundId::Countdown);
    EXPECT_EQ(pool.PlayingStreams(), sounding);
    EXPECT_TRUE(music.IsPaused());

    // Closed before its end: no skip, and the bout plays on with its sounds.
    ASSERT_TRUE(game->Click("AdCloseButton"));
    game->Frame();
    EXPECT_TRUE(IngameScreen::Play());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.IsPaused()) << "the tick plays on";
    for (int stream : sounding) EXPECT_FALSE(pool.IsPaused(stream)) << "stream " << stream;
    CalmEnemy();
    const size_t before = pool.Calls().size();
    Strike();
    EXPECT_GT(pool.Calls().size(), before) << "new effects sound again";
}

TEST_F(FullScreenAdGame, TheResultsUnderAnInterstitialWaitForItsClose) {
    GameHarness::Options o = LongVideos();
    o.gameState.adShowNumPerLevel = 1;  // an ad after every cleared level
    o.gameState.showFullAd = false;     // and always the interstitial
    Boot(o);
    Listen();
    StartBout();
    ScoreUntil([] { return Play().boutEnded; });
    ASSERT_TRUE(game->RunUntil(
        [] {
            if (ManyGoldEffect::Active() && ManyGoldEffect::instance->OfferOpen())
                ManyGoldEffect::instance->OnClickNoThanks();
            return AdSimulator::FullScreenShowing();
        },
        10));
    ASSERT_EQ(AdSimulator::ShowingFormat(), AdFormat::Interstitial);
    const Frozen frozen = Cover();
    // The score screen opens under the ad; its buttons are out of reach.
    ASSERT_TRUE(ScoreScreen::Active());
    const Vector2 next = game->ScreenCentreOf(*game->Find("NextButton"));
    for (double t = 0; t < kLongVideo + 3; t += 0.5) {
        game->TapScreen(next);
        game->Seconds(0.5f);
    }
    ExpectFrozen(frozen);
    EXPECT_TRUE(ScoreScreen::Active());
    EXPECT_FALSE(IngameScreen::Play());
    CloseTheAd();
    EXPECT_EQ(GameManager::BestLevel(), 2);
    // The short blind put up as the ad was asked for runs out its time first.
    ASSERT_TRUE(game->RunUntil([this] { return !game->Shows("Blind"); }, 1));
    ASSERT_TRUE(game->Click("NextButton"));
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5)) << "the next level starts";
}

}  // namespace
}  // namespace tw
