/*
 * Checks sound playback on two levels. The null pool and null music player keep their state and a
 * record of calls in memory, so stream choice, clamping and recorded arguments can be compared
 * exactly. The SDL backends are driven through the same kind of calls, and their effect is read
 * back from SDL_mixer itself with functions such as Mix_Playing and Mix_Volume. In both pools a
 * file is loaded first, its id is passed to Play, and the stream id that comes back steers the
 * sound from then on; 0 means the load or the play failed. The last test makes the device fail to
 * open and expects the factories to hand out the null classes.
 */
#include "engine/sound_pool.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/music_player.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/resources.h"
#include "engine/sdl_music_player.h"
#include "engine/sdl_sound_pool.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

// ---------------------------------------------------------------- which stream gives way

struct PriorityCase {
    // Becomes the suffix of the generated test's name, so it may hold no spaces or punctuation:
    // gtest rejects such names.
    const char* name;
    std::vector<int> busy;  // priorities of the sounding streams, oldest first
    int newPriority;
    int expectStopped;      // index into busy of the stream that gives way; -1 none
    bool expectPlays;
};

class StreamPriorityTest : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(StreamPriorityTest, FollowsLowestThenOldest) {
    const PriorityCase& c = GetParam();
    // Three slots, so the cases with three busy streams start full and the one with two still has
    // a slot free.
    NullSoundPool pool(3);
    int file = pool.Load("sounds/a.wav");
    std::vector<int> streams;
    // Streams start in list order, which makes a lower index the older stream.
    for (int priority : c.busy) streams.push_back(pool.Play(file, 1, 1, priority, 0, 1));

    int fresh = pool.Play(file, 1, 1, c.newPriority, 0, 1);

    EXPECT_EQ(fresh != 0, c.expectPlays);
    // The other streams are checked too: exactly the expected one may have stopped. With -1 no
    // index matches, so all of them must still sound.
    for (size_t i = 0; i < streams.size(); ++i) {
        EXPECT_EQ(pool.IsPlaying(streams[i]), static_cast<int>(i) != c.expectStopped) << "stream " << i;
    }
    if (c.expectPlays) {
        EXPECT_TRUE(pool.IsPlaying(fresh));
    }
}

// The lowest priority is looked for first, and age decides between equals. For {2, 3, 2} and a new
// 5, the lowest is 2, held by streams 0 and 2, and the older, 0, goes. An equal priority is enough
// to take over, as with {2, 0, 1} and a new 0, where stream 1 goes; a lower one is refused and
// Play returns 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamPriorityTest,
    ::testing::Values(PriorityCase{"FreeStreamFirst", {0, 1}, -5, -1, true},
                      PriorityCase{"EqualTakesOldest", {1, 1, 1}, 1, 0, true},
                      PriorityCase{"LowerIsRefused", {1, 1, 1}, 0, -1, false},
                      PriorityCase{"LowestGivesWay", {2, 0, 1}, 0, 1, true},
                      PriorityCase{"OldestOfTheLowest", {2, 0, 0}, 0, 1, true},
                      PriorityCase{"BelowEveryStream", {2, 3, 2}, 1, -1, false},
                      PriorityCase{"HigherTakesOldestLowest", {2, 3, 2}, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NullSoundPoolTest, EndedStreamFreesItsSlotWithoutStoppingOthers) {
    NullSoundPool pool(2);
    int file = pool.Load("sounds/a.wav");
    int a = pool.Play(file, 1, 1, 5, 0, 1);
    int b = pool.Play(file, 1, 1, 5, 0, 1);
    pool.Finish(a);
    int c = pool.Play(file, 1, 1, 0, 0, 1);  // lower than b, but a slot is free
    EXPECT_NE(c, 0);
    EXPECT_TRUE(pool.IsPlaying(b));
    // The streams are expected oldest first, and the finished one is gone from the list.
    EXPECT_EQ(pool.PlayingStreams(), (std::vector<int>{b, c}));
}

TEST(NullSoundPoolTest, StreamIdsAreNeverReusedAndStaleIdsAreHarmless) {
    NullSoundPool pool(1);
    int file = pool.Load("sounds/a.wav");
    int first = pool.Play(file, 1, 1, 1, 0, 1);
    pool.Stop(first);
    int second = pool.Play(file, 0.5f, -1, 1, 0, 1);  // same slot as first
    EXPECT_GT(second, first);

    // The id first now names nothing, although the slot it had is in use again. Both calls must
    // miss the new stream: if the volume call reached it, the left volume below would be 0.1
    // instead of 0.5.
    pool.SetVolume(first, 0.1f, 0.1f);
    pool.Stop(first);
    ASSERT_TRUE(pool.IsPlaying(second));
    EXPECT_FLOAT_EQ(pool.VolumeOf(second)->left, 0.5f);

    int third = pool.Play(file, 1, 1, 1, 0, 1);  // takes over the only slot
    EXPECT_GT(third, second);
    EXPECT_FALSE(pool.IsPlaying(second));
}

TEST(NullSoundPoolTest, RecordsEveryCallAsPassed) {
    NullSoundPool pool(4);
    int file = pool.Load("sounds/strike.wav");
    int stream = pool.Play(file, 1.0f, -1.0f, 1, 0, 1.0f);
    // No file has the id 99, so this play fails, but it must still appear in the record, with
    // stream id 0.
    int missing = pool.Play(99, 1.0f, 1.0f, 1, 0, 1.0f);
    pool.SetVolume(stream, 0.5f, -1.0f);
    pool.Stop(stream);

    EXPECT_EQ(missing, 0);
    using Op = SoundPoolCall::Op;
    const auto& calls = pool.Calls();
    // One entry for each call above, in call order: load, play, failed play, volume, stop.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::Load);
    EXPECT_EQ(calls[0].path, "sounds/strike.wav");
    EXPECT_EQ(calls[0].fileId, file);
    EXPECT_EQ(calls[1].op, Op::Play);
    EXPECT_EQ(calls[1].streamId, stream);
    // The record keeps the raw argument. The -1 that means "same as left" is not yet resolved
    // here.
    EXPECT_FLOAT_EQ(calls[1].right, -1.0f);
    EXPECT_EQ(calls[2].op, Op::Play);
    EXPECT_EQ(calls[2].streamId, 0);
    EXPECT_EQ(calls[3].op, Op::SetVolume);
    EXPECT_FLOAT_EQ(calls[3].left, 0.5f);
    EXPECT_EQ(calls[4].op, Op::Stop);
    EXPECT_EQ(calls[4].streamId, stream);
    EXPECT_EQ(pool.PathOf(file), "sounds/strike.wav");
}

TEST(StereoVolumeTest, ClampsAndMirrorsANegativeRight) {
    struct Case {
        float left, right, wantLeft, wantRight;
    };
    // The left side is clamped to 0..1 before a negative right copies it, which is why -1 and -1
    // give 0 and 0. A right side that is not negative is clamped on its own, so 7 becomes 1.
    for (const Case& c : {Case{0.5f, -1.0f, 0.5f, 0.5f}, Case{0.2f, 0.8f, 0.2f, 0.8f}, Case{2.0f, 0.3f, 1.0f, 0.3f},
                          Case{-1.0f, -1.0f, 0.0f, 0.0f}, Case{0.4f, 7.0f, 0.4f, 1.0f}}) {
        StereoVolume v = StereoVolume::Of(c.left, c.right);
        EXPECT_FLOAT_EQ(v.left, c.wantLeft) << c.left << "," << c.right;
        EXPECT_FLOAT_EQ(v.right, c.wantRight) << c.left << "," << c.right;
    }
}

TEST(NullSoundPoolTest, RateIsClampedToItsRange) {
    NullSoundPool pool(3);
    int file = pool.Load("sounds/a.wav");
    // Three slots hold the three plays, so none is refused and each call has a rate to read. 0.1
    // is raised to 0.5, 9 is lowered to 2, and 1.25 passes unchanged.
    EXPECT_FLOAT_EQ(*pool.RateOf(pool.Play(file, 1, 1, 1, 0, 0.1f)), 0.5f);
    EXPECT_FLOAT_EQ(*pool.RateOf(pool.Play(file, 1, 1, 1, 0, 1.25f)), 1.25f);
    EXPECT_FLOAT_EQ(*pool.RateOf(pool.Play(file, 1, 1, 1, 0, 9.0f)), 2.0f);
}

TEST(NullMusicPlayerTest, KeepsThePlayerState) {
    NullMusicPlayer player;
    int clip = player.Load("sounds/countdown_loop.wav");
    player.Play(clip, true);
    EXPECT_EQ(player.PlayingClip(), clip);
    EXPECT_TRUE(player.Looping());
    player.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(player.Volume(), 1.0f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Looping());
    player.Play(42, true);  // unknown: silence, not a crash
    EXPECT_FALSE(player.IsPlaying());
    // Load, two plays, the volume change and the stop are counted, the play of the unknown clip
    // included. The state queries in between are not.
    EXPECT_EQ(player.Calls().size(), 5u);
}

// ---------------------------------------------------------------- the SDL backend (dummy driver)

class SdlAudioTest : public ::testing::Test {
protected:
    // The root is shared by the whole process and one test points it at a temporary folder.
    // Setting it again in TearDown as well covers a test that returns early from a failed ASSERT.
    void SetUp() override { Resources::SetRoot(TW_TEST_ASSETS_DIR); }
    void TearDown() override { Resources::SetRoot(TW_TEST_ASSETS_DIR); }
};

TEST_F(SdlAudioTest, FactoryOpensTheDeviceAndLoadsEveryGeneratedSound) {
    auto pool = MakeSoundPool(4);
    // The cast gives null if the factory fell back to the silent pool, which would make the loads
    // below prove nothing about SDL.
    ASSERT_NE(dynamic_cast<SdlSoundPool*>(pool.get()), nullptr);
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TW_TEST_ASSETS_DIR) + "/sounds")) {
        std::string name = "sounds/" + entry.path().filename().string();
        EXPECT_GT(pool->Load(name), 0) << name;
        ++loaded;
    }
    // A lower bound lets the folder grow without a change here, and keeps an empty folder from
    // passing with no load tried.
    EXPECT_GE(loaded, 25);
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesFailWithALogLine) {
    test::TempFolder folder;
    folder.Write("sounds/broken.wav", "RIFF nonsense, not a wave file");
    Resources::SetRoot(folder.String());
    auto pool = SdlSoundPool::Open(2);
    ASSERT_NE(pool, nullptr);
    for (const char* name : {"sounds/broken.wav", "sounds/absent.wav", "../outside.wav"}) {
        // A new capture for each name, so the message about one file cannot satisfy the check for
        // the next.
        Log::Capture cap;
        EXPECT_EQ(pool->Load(name), 0) << name;
        EXPECT_TRUE(cap.Contains("cannot load")) << name;
    }
    // No load succeeded, so file id 1 does not exist and the play must fail.
    EXPECT_EQ(pool->Play(1, 1, 1, 1, 0, 1), 0);
}

TEST_F(SdlAudioTest, StolenChannelIsNotStoppedThroughTheOldStreamId) {
    auto pool = SdlSoundPool::Open(2);
    ASSERT_NE(pool, nullptr);
    int file = pool->Load("sounds/countdown_loop.wav");
    ASSERT_GT(file, 0);
    int a = pool->Play(file, 1, -1, 1, -1, 1);
    int b = pool->Play(file, 1, -1, 1, -1, 1);
    EXPECT_EQ(pool->Play(file, 1, -1, 0, -1, 1), 0);  // lower than both
    int c = pool->Play(file, 1, -1, 1, -1, 1);         // a gives way
    ASSERT_NE(c, 0);
    // With channel -1, Mix_Playing counts the channels that are sounding: b and c.
    EXPECT_EQ(Mix_Playing(-1), 2);

    // The channel a played on now carries c. Stopping by the old id must leave it running, so the
    // count stays at 2.
    pool->Stop(a);
    EXPECT_EQ(Mix_Playing(-1), 2);
    pool->Stop(b);
    pool->Stop(c);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_GT(c, b);
    EXPECT_GT(b, a);
}

TEST_F(SdlAudioTest, VolumeReachesTheChannelAndStaleIdsLeaveItAlone) {
    auto pool = SdlSoundPool::Open(1);
    ASSERT_NE(pool, nullptr);
    int file = pool->Load("sounds/countdown_loop.wav");
    int first = pool->Play(file, 1, -1, 1, -1, 1);
    pool->Stop(first);
    int second = pool->Play(file, 0.5f, -1, 1, -1, 1);
    // A volume of -1 only reads the channel's value. MIX_MAX_VOLUME is 128, so 0.5 gives 64 and
    // the later 0.25 gives 32. Channel 0 is the one channel of this pool.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    pool->SetVolume(second, 0.25f, -1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    pool->SetVolume(first, 1.0f, 1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlAudioTest, RateResamplesTheSound) {
    auto pool = SdlSoundPool::Open(1);
    ASSERT_NE(pool, nullptr);
    int file = pool->Load("sounds/countdown_loop.wav");
    ASSERT_GT(pool->Play(file, 1, -1, 1, -1, 1.0f), 0);
    // The byte length of the chunk on the channel at rate 1 is the measure for the other rates.
    const double natural = Mix_GetChunk(0)->alen;
    struct Case {
        float rate;
        double lengthRatio;
    };
    // Length goes with the inverse of the rate: 1 / 1.25 is 0.8. The last two rates are outside
    // the range and are clamped first, 0.1 to 0.5 and 9 to 2, giving ratios of 2 and 0.5. Each
    // play takes the single channel from the one before, as their priorities are equal.
    for (const Case& c : {Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.25f, 0.8}, Case{0.1f, 2.0}, Case{9.0f, 0.5}}) {
        ASSERT_GT(pool->Play(file, 1, -1, 1, -1, c.rate), 0) << c.rate;
        EXPECT_NEAR(Mix_GetChunk(0)->alen / natural, c.lengthRatio, 0.01) << c.rate;
    }
}

TEST_F(SdlAudioTest, MusicPlayerLoopsAndStops) {
    auto player = SdlMusicPlayer::Open();
    ASSERT_NE(player, nullptr);
    int clip = player->Load("sounds/countdown_loop.wav");
    ASSERT_GT(clip, 0);
    player->Play(clip, true);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    Log::Capture cap;
    EXPECT_EQ(player->Load("sounds/absent.wav"), 0);
    EXPECT_TRUE(cap.Contains("cannot load"));
}

TEST_F(SdlAudioTest, NoDeviceFallsBackToSilentBackendsWithALogLine) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "tw-no-such-driver", 1);
    Log::Capture cap;
    auto pool = MakeSoundPool(25);
    auto player = MakeMusicPlayer();
    // The driver is put back before the checks, for the tests that follow in this process. A
    // variable that was unset is removed again rather than left set to an empty text.
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }

    EXPECT_NE(dynamic_cast<NullSoundPool*>(pool.get()), nullptr);
    EXPECT_NE(dynamic_cast<NullMusicPlayer*>(player.get()), nullptr);
    EXPECT_TRUE(cap.Contains("no audio device"));
    EXPECT_EQ(pool->MaxStreams(), 25);
}

}  // namespace
}  // namespace tw
