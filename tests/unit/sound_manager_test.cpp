#include "core/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "support/silent_sound.h"

namespace tw {
namespace {

constexpr double kStep = 1.0 / 60.0;
const std::string kCountdownLoop = "sounds/countdown_loop.wav";

void SetSound(bool on) { GameManager::SetSoundState(on); }

// Maps an id to its default file, using the id's value as an index, so the path list has to stay
// in id order. The static keeps the settings alive for the returned reference.
const std::string& PathOf(SoundId id) {
    static const SoundManager::Settings defaults = SoundManager::DefaultSettings();
    return defaults.audioClipsPaths[static_cast<size_t>(id)];
}

// A scene with one sound manager on silent, recording backends.
class SoundManagerTest : public ::testing::Test {
protected:
    Scene scene;
    // Borrowed pointers that SilentSoundSettings fills in during SetUp. The backends go with the
    // manager, so use neither pointer once the scene is gone.
    NullSoundPool* pool = nullptr;
    NullMusicPlayer* loop = nullptr;

    void SetUp() override {
        SetSound(true);
        Time::Reset();
        Time::timeScale = 1;
        scene.Root().CreateChild("SoundManager").AddComponent<SoundManager>(test::SilentSoundSettings(&pool, &loop));
        scene.Step(kStep);  // Start loads the sounds
    }
    void TearDown() override {
        // Several tests stop the clock or switch the sound off; both are global and would carry
        // over.
        Time::timeScale = 1;
        SetSound(true);
    }

    // Real seconds pass, whatever the time scale.
    void Pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 1.9 seconds is 114 frames, but the division may
        // land just under that and a plain cast would lose one.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) scene.Step(kStep);
    }
    // Streams now sounding the file of this sound.
    std::vector<int> Sounding(SoundId id) const {
        // Streams are matched by file path, so two ids that share a file would both be counted.
        std::vector<int> out;
        for (int stream : pool->PlayingStreams()) {
            if (pool->PathOf(pool->FileOf(stream)) == PathOf(id)) out.push_back(stream);
        }
        return out;
    }
    size_t Plays() const {
        // Counts play calls since the last ClearCalls, whether or not their streams still sound.
        return static_cast<size_t>(std::count_if(pool->Calls().begin(), pool->Calls().end(), [](const SoundPoolCall& c) {
            return c.op == SoundPoolCall::Op::Play;
        }));
    }
    bool CountdownLooping() const {
        return loop->IsPlaying() && loop->Looping() && loop->PathOf(loop->PlayingClip()) == kCountdownLoop;
    }
};

TEST_F(SoundManagerTest, StartLoadsEverySoundInIdOrderAndTheLoopClips) {
    ASSERT_NE(pool, nullptr);
    std::vector<std::string> loaded;
    for (const SoundPoolCall& c : pool->Calls()) {
        // Loads are recorded in call order, so an id's value is also its place in this list.
        if (c.op == SoundPoolCall::Op::Load) loaded.push_back(c.path);
    }
    ASSERT_EQ(loaded.size(), static_cast<size_t>(SoundManager::kSoundCount));
    EXPECT_EQ(loaded.front(), "sounds/title_button.wav");
    EXPECT_EQ(loaded[static_cast<int>(SoundId::Pancake)], "sounds/pancake.wav");
    EXPECT_EQ(loaded.back(), "sounds/gold_get_prev.wav");
    EXPECT_EQ(pool->MaxStreams(), 25);
    EXPECT_EQ(loop->Calls().size(), 2u);  // the countdown and score tracks

    // Every default file is one the generator writes.
    const auto defaults = SoundManager::DefaultSettings();
    // Entries may be empty, for a sound without a file; those are passed over.
    for (const auto* list : {&defaults.audioClipsPaths, &defaults.audioClips}) {
        for (const std::string& path : *list) {
            if (!path.empty()) {
                EXPECT_TRUE(std::filesystem::exists(std::string(TW_TEST_ASSETS_DIR) + "/" + path)) << path;
            }
        }
    }
}

TEST_F(SoundManagerTest, AStreamStartsAtFullVolumeThenTakesItsOwn) {
    // Removes the load calls, so the play is the first entry and its volume change the second.
    pool->ClearCalls();
    SoundManager::PlayOneShot(SoundId::ButtonClick, 0.5f);
    const auto& calls = pool->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, SoundPoolCall::Op::Play);
    EXPECT_EQ(pool->PathOf(calls[0].fileId), PathOf(SoundId::ButtonClick));
    EXPECT_FLOAT_EQ(calls[0].left, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].right, -1.0f);
    EXPECT_EQ(calls[0].priority, 1);
    EXPECT_EQ(calls[0].loop, 0);
    EXPECT_FLOAT_EQ(calls[0].rate, 1.0f);
    EXPECT_EQ(calls[1].op, SoundPoolCall::Op::SetVolume);
    EXPECT_EQ(calls[1].streamId, calls[0].streamId);
    // The requested 0.5 arrives through the second call. The play call itself carries 1.0 left and
    // -1.0 right.
    EXPECT_FLOAT_EQ(pool->VolumeOf(calls[0].streamId)->right, 0.5f);
    EXPECT_EQ(SoundManager::instance->OneShotStreamId(), calls[0].streamId);
}

enum class Route { OneShot, Player, Enemy };

void PlayBy(Route route, SoundId id) {
    switch (route) {
        case Route::OneShot: SoundManager::PlayOneShot(id, 0.5f); break;
        case Route::Player: SoundManager::PlayPlayerAudio(id, 0.5f); break;
        case Route::Enemy: SoundManager::PlayEnemyAudio(id, 0.5f); break;
    }
}

// Two sounds played one after the other, each by its own route, and whether the first is still
// heard afterwards.
struct OverlapCase {
    const char* name;
    Route firstRoute;
    SoundId first;
    Route secondRoute;
    SoundId second;
    bool firstKeepsSounding;
};

class SoundChannelTest : public SoundManagerTest, public ::testing::WithParamInterface<OverlapCase> {};

// A channel holds one stream, so a new sound on it stops the one before. Plain one-shots have no
// such limit and overlap.
TEST_P(SoundChannelTest, ShoutsCutTheirOwnChannelOnly) {
    const OverlapCase& c = GetParam();
    PlayBy(c.firstRoute, c.first);
    ASSERT_EQ(pool->PlayingStreams().size(), 1u);
    // The id is noted before the second sound plays, since afterwards the pool alone would not
    // tell which stream came first.
    int firstStream = pool->PlayingStreams().front();
    PlayBy(c.secondRoute, c.second);
    EXPECT_EQ(pool->IsPlaying(firstStream), c.firstKeepsSounding);
    EXPECT_EQ(pool->PlayingStreams().size(), c.firstKeepsSounding ? 2u : 1u);
}

// PlayOneShot sends PlayerShout and EnemyShout to their channels and plays the other ids here as
// plain one-shots. The Player and Enemy routes put whatever id they get on the channel, so Defence
// played by Route::Player is cut by a later PlayerShout.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundChannelTest,
    ::testing::Values(
        OverlapCase{"PlayerShoutCutsPlayerShout", Route::OneShot, SoundId::PlayerShout, Route::OneShot, SoundId::PlayerShout, false},
        OverlapCase{"EnemyShoutCutsEnemyShout", Route::OneShot, SoundId::EnemyShout, Route::OneShot, SoundId::EnemyShout, false},
        OverlapCase{"PancakesOverlap", Route::OneShot, SoundId::Pancake, Route::OneShot, SoundId::Pancake, true},
        OverlapCase{"PerfectShoutIsAPlainOneShot", Route::OneShot, SoundId::PlayerShout, Route::OneShot, SoundId::PlayerPerfectShout, true},
        OverlapCase{"ChannelsAreApart", Route::OneShot, SoundId::PlayerShout, Route::OneShot, SoundId::EnemyShout, true},
        OverlapCase{"EnemyThenPlayer", Route::OneShot, SoundId::EnemyShout, Route::OneShot, SoundId::PlayerShout, true},
        OverlapCase{"PlayerChannelTakesAnySound", Route::Player, SoundId::Defence, Route::OneShot, SoundId::PlayerShout, false},
        OverlapCase{"EnemyChannelTakesAnySound", Route::OneShot, SoundId::EnemyShout, Route::Enemy, SoundId::EnemyHit, false},
        OverlapCase{"OneShotDoesNotCutAChannel", Route::Enemy, SoundId::Strike, Route::OneShot, SoundId::Strike, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, SoundOffSilencesPlaysButNotStops) {
    SoundManager::PlayOneShot(SoundId::PlayerShout, 0.5f);
    SoundManager::PlayOneShot(SoundId::EnemyShout, 0.5f);
    SoundManager::PlayOneShot(SoundId::Pancake, 1.0f);
    SoundManager::PlayLoop(0, SoundId::Countdown);
    // With three arguments the first is the delay and the second the playing time, zero meaning no
    // limit. This start falls due after half a second, when the sound is already off.
    SoundManager::PlayLoop(0.5f, 0, SoundId::Score);

    SetSound(false);
    EXPECT_TRUE(SoundManager::Mute());
    // Switching off leaves what plays alone.
    EXPECT_EQ(pool->PlayingStreams().size(), 3u);
    EXPECT_TRUE(CountdownLooping());

    const size_t playsBefore = Plays();
    SoundManager::PlayOneShot(SoundId::Strike, 0.5f);
    SoundManager::PlayOneShot(SoundId::PlayerShout, 0.5f);  // would cut the channel if it played
    SoundManager::PlayPlayerAudio(SoundId::Strike, 0.5f);
    SoundManager::PlayEnemyAudio(SoundId::Strike, 0.5f);
    SoundManager::DelayPlayOneShot(0.1f, SoundId::GoldGet);
    Pass(1.0);  // the delayed loop start fires and reads the setting
    EXPECT_EQ(Plays(), playsBefore);
    // Had the delayed score loop started, it would have replaced the countdown.
    EXPECT_TRUE(CountdownLooping());

    // The pool ends up empty because Pancake was the last plain one-shot; the two shouts end with
    // their channels.
    SoundManager::Stop();
    EXPECT_TRUE(pool->PlayingStreams().empty());
    EXPECT_FALSE(loop->IsPlaying());

    SetSound(true);
    EXPECT_FALSE(SoundManager::Mute());
    SoundManager::PlayOneShot(SoundId::Strike, 0.5f);
    EXPECT_EQ(Sounding(SoundId::Strike).size(), 1u);
}

TEST_F(SoundManagerTest, LoopWithoutTimePlaysUntilStopped) {
    Time::timeScale = 0;
    SoundManager::PlayLoop(0, SoundId::Countdown);
    // Ten seconds at time scale zero: neither the pause nor the passing time ends a loop started
    // without a limit.
    Pass(10.0);
    EXPECT_TRUE(CountdownLooping());
    SoundManager::StopLoop();
    EXPECT_FALSE(loop->IsPlaying());

    SoundManager::PlayLoop(0, SoundId::Score);
    EXPECT_EQ(loop->PathOf(loop->PlayingClip()), "sounds/score_loop.wav");
    SoundManager::Stop();
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SoundManagerTest, TimedLoopStopsItselfInRealTimeWhilePaused) {
    Time::timeScale = 0;
    SoundManager::PlayLoop(2.0f, SoundId::Countdown);
    // 1.9 and then 2.1 seconds lie on either side of the two-second limit.
    Pass(1.9);
    EXPECT_TRUE(CountdownLooping());
    Pass(0.2);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SoundManagerTest, UntimedLoopKeepsAStopArmedEarlier) {
    SoundManager::PlayLoop(3.0f, SoundId::Countdown);
    Pass(1.0);
    // Starting again with no limit does not disarm the earlier timer. It still counts from the
    // first call, so the loop plays at 2.9 seconds and is gone at 3.1.
    SoundManager::PlayLoop(0, SoundId::Countdown);
    Pass(1.9);
    EXPECT_TRUE(CountdownLooping());
    Pass(0.2);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SoundManagerTest, DelayedStartWaitsAndAStopCancelsIt) {
    Time::timeScale = 0;
    // Starts at 1 second and plays for 2. The checks at 0.9 and 1.1 frame the start, and by 3.1
    // the loop has ended.
    SoundManager::PlayLoop(1.0f, 2.0f, SoundId::Countdown);
    Pass(0.9);
    EXPECT_FALSE(loop->IsPlaying());
    Pass(0.2);
    EXPECT_TRUE(CountdownLooping());
    Pass(2.0);  // its own time runs out
    EXPECT_FALSE(loop->IsPlaying());

    SoundManager::PlayLoop(1.0f, 0, SoundId::Countdown);
    Pass(0.5);
    // The stop comes at half a second, before the start is due, and has to cancel it. The single
    // play counted below belongs to the first half of the test.
    SoundManager::StopLoop();
    Pass(2.0);
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(std::count_if(loop->Calls().begin(), loop->Calls().end(),
                            [](const MusicPlayerCall& c) { return c.op == MusicPlayerCall::Op::Play; }),
              1);
}

TEST_F(SoundManagerTest, DelayedStopArmedBeforeAStopStillFires) {
    Time::timeScale = 0;
    SoundManager::PlayLoop(0, SoundId::Countdown);
    SoundManager::DelayStopLoop(2.0f);
    // StopLoop cancels a pending start but not a pending stop. The timer armed at zero still ends
    // the new loop, which plays at 1.9 seconds and is silent at 2.1.
    SoundManager::StopLoop();
    Pass(1.0);
    SoundManager::PlayLoop(0, SoundId::Countdown);
    Pass(0.9);
    EXPECT_TRUE(CountdownLooping());
    Pass(0.2);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SoundManagerTest, DelayedOneShotCalledTwicePlaysOnlyTheSecondOnce) {
    Time::timeScale = 0;
    pool->ClearCalls();
    SoundManager::DelayPlayOneShot(1.0f, SoundId::GoldGet);
    Pass(0.5);
    // The second call replaces the first, due at 1.0, and counts from its own moment, half a
    // second in. Nothing has played at 1.4 seconds and one sound has by 1.6.
    SoundManager::DelayPlayOneShot(1.0f, SoundId::ItemGet);
    Pass(0.9);
    EXPECT_EQ(Plays(), 0u);
    Pass(0.2);
    // Extra time in which the replaced sound would show up if it were still pending.
    Pass(3.0);
    ASSERT_EQ(Plays(), 1u);
    ASSERT_EQ(Sounding(SoundId::ItemGet).size(), 1u);
    EXPECT_FLOAT_EQ(pool->VolumeOf(Sounding(SoundId::ItemGet).front())->left, 0.5f);
}

TEST_F(SoundManagerTest, StopOneShotLeavesTheShoutChannels) {
    SoundManager::PlayOneShot(SoundId::PlayerShout, 0.5f);
    SoundManager::PlayOneShot(SoundId::EnemyShout, 0.5f);
    SoundManager::PlayOneShot(SoundId::Pancake, 1.0f);
    SoundManager::PlayOneShot(SoundId::Strike, 0.5f);
    // Still waiting when StopOneShot comes, which must cancel it as well as stop the sounding
    // stream.
    SoundManager::DelayPlayOneShot(0.5f, SoundId::GoldGet);

    SoundManager::StopOneShot();
    Pass(1.0);
    // Only the last plain one-shot stops; earlier ones run out on their own.
    EXPECT_TRUE(Sounding(SoundId::Strike).empty());
    // The manager remembers one plain one-shot stream, the latest. Strike took Pancake's place
    // there, so Pancake is out of reach of a stop.
    EXPECT_EQ(Sounding(SoundId::Pancake).size(), 1u);
    EXPECT_TRUE(Sounding(SoundId::GoldGet).empty());
    EXPECT_EQ(Sounding(SoundId::PlayerShout).size(), 1u);
    EXPECT_EQ(Sounding(SoundId::EnemyShout).size(), 1u);

    SoundManager::Stop();
    // Stop also ends both shout channels, which leaves Pancake as the one stream sounding.
    EXPECT_EQ(pool->PlayingStreams(), Sounding(SoundId::Pancake));
}

TEST_F(SoundManagerTest, ASecondManagerStandsAside) {
    SoundManager* first = SoundManager::instance;
    Node& second = scene.Root().CreateChild("SoundManager2");
    Log::Capture cap;
    // The newcomer must leave the slot to the first manager, switch its own node off and say so in
    // the log.
    second.AddComponent<SoundManager>(SoundManager::DefaultSettings());
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_TRUE(cap.Contains("second sound manager"));
}

TEST(SoundManagerNoInstanceTest, EveryOperationIsHarmless) {
    // No fixture is used here, since one would create a manager. The check also shows that earlier
    // tests gave the slot back.
    ASSERT_EQ(SoundManager::instance, nullptr);
    SoundManager::PlayOneShot(SoundId::Pancake, 1.0f);
    SoundManager::PlayPlayerAudio(SoundId::PlayerShout, 0.5f);
    SoundManager::PlayEnemyAudio(SoundId::EnemyShout, 0.5f);
    SoundManager::PlayLoop(0, SoundId::Countdown);
    SoundManager::PlayLoop(1.0f, 2.0f, SoundId::Countdown);
    SoundManager::StopLoop();
    SoundManager::DelayStopLoop(1.0f);
    SoundManager::DelayPlayOneShot(1.0f, SoundId::GoldGet);
    SoundManager::StopOneShot();
    SoundManager::Stop();
    {
        // The inner scope destroys the scene, and its manager must free the slot; a pointer left
        // behind would dangle.
        Scene scene;
        scene.Root().CreateChild("SoundManager").AddComponent<SoundManager>(SoundManager::DefaultSettings());
        EXPECT_NE(SoundManager::instance, nullptr);
    }
    EXPECT_EQ(SoundManager::instance, nullptr);
}

}  // namespace
}  // namespace tw
