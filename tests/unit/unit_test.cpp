// The animated figure base: time-out ring, shake, game-over pose, record
// loading and how missing frames are borne.
#include "bout/unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/log.h"
#include "support/figure_scene.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

using test::FigureScene;

// Makes a new array on each call, so tables built here share no storage with one another.
template <class T>
SharedArray<T> Array(std::vector<T> values) {
    SharedArray<T> out(values.size());
    for (size_t i = 0; i < values.size(); ++i) out[i] = values[i];
    return out;
}

// A bare figure with its own hit effect, its frames taken from the enemy atlas.
class UnitTest : public ::testing::Test {
protected:
    FigureScene s;
    Unit* unit = nullptr;
    Node* effect = nullptr;

    void SetUp() override {
        effect = &ui::Box(*s.canvasNode, "Effect", {});
        Node& node = ui::Box(*s.canvasNode, "Figure", {{0.5f, 0.5f}, {10, 20}, {100, 100}});
        node.AddComponent<Image>();
        unit = &node.AddComponent<Unit>();
        unit->hitEffect = effect;
        CharacterImageInfo record = Record();
        unit->SetImageData(record);
    }

    // Gives each frame its own values, so a test can tell which frame was applied: frame 2 has
    // position (200, 5), size 202 and effect position (-2, 0). The flags and time-out times are
    // sized but not filled in.
    static CharacterImageInfo Record(int frames = 4) {
        CharacterImageInfo r;
        r.AtlasName = "IngameEnemy";
        r.SpritePrefix = "enemy00";
        r.Positions = SharedArray<Vector2>(static_cast<size_t>(frames));
        r.Sizes = SharedArray<float>(static_cast<size_t>(frames));
        r.HitEffectPositions = SharedArray<Vector2>(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            r.Positions[static_cast<size_t>(i)] = {100.f * static_cast<float>(i), 5};
            r.Sizes[static_cast<size_t>(i)] = 200.f + static_cast<float>(i);
            r.HitEffectPositions[static_cast<size_t>(i)] = {-1.f * static_cast<float>(i), 0};
        }
        r.ActionFlags = SharedArray<bool>(static_cast<size_t>(frames));
        r.TimeOutTimes = SharedArray<float>(static_cast<size_t>(frames));
        return r;
    }

    Vector2 Position() const { return unit->rectTransform->anchoredPosition; }
};

// The ring starts on the frame after the rest frame and ends on the rest frame, which is the last
// entry of 1.0. With 1.0 at index 2 of four that is 3, 0, 1, 2; without any 1.0 the ring ends on
// frame 0.
struct TimeOutCase {
    const char* name;
    std::vector<float> times;
    std::vector<int> frames;  // frames shown, in order, from the call on
};

// Frames change once the time has been passed; a frame of time 0.125 shows
// for 8 game frames at 60 per second.
TEST_F(UnitTest, TimeOutRunsOnceRoundTheRingAndStopsOnTheRestFrame) {
    const std::vector<TimeOutCase> cases = {
        {"no rest frame: from frame 1 round to frame 0", {0.125f, 0.125f, 0.125f, 0.125f}, {1, 2, 3, 0}},
        {"rest frame 2, as the enemy table has it", {0.125f, 0.125f, 1.0f, 0.125f}, {3, 0, 1, 2}},
        {"the last 1.0 rules", {1.0f, 0.125f, 1.0f, 0.125f}, {3, 0, 1, 2}},
    };
    for (const TimeOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        unit->imageTimesTimeOut = Array(c.times);
        unit->animatingUnitPattern = true;
        // The delay of 10 s outlasts the 200 game frames below, so the hit effect stays out of
        // this test.
        unit->TimeOut(10);
        std::vector<int> shown{unit->CurImageNum()};
        // Starts at 1 to count the call itself, while later entries start at 0 because the
        // increment below counts the game frame of the change. At 60 per second 0.125 s is 7.5
        // game frames, so the time is first passed on the eighth.
        std::vector<int> held{1};
        // The limit of 200 keeps a ring that never ends from hanging the test.
        for (int i = 0; i < 200 && unit->animatingUnitPattern; ++i) {
            s.Frame();
            if (unit->CurImageNum() != shown.back()) {
                shown.push_back(unit->CurImageNum());
                held.push_back(0);
            }
            ++held.back();
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_FALSE(unit->animatingUnitPattern);
        // Leaves out the last frame, where the ring stops and no change follows to measure.
        for (size_t i = 0; i + 1 < held.size(); ++i) {
            if (c.times[static_cast<size_t>(shown[i])] != 0.125f) continue;
            EXPECT_EQ(held[i], 8) << "frame " << shown[i];
        }
    }
}

// In a ring of one entry the frame after 0 is 0 again, so the run is over inside the call, before
// any game frame.
TEST_F(UnitTest, TimeOutOfOneEntryEndsAtOnceOnFrameZero) {
    unit->imageTimesTimeOut = Array<float>({0.5f});
    unit->SetCurImageNum(2);
    unit->animatingUnitPattern = true;
    unit->TimeOut(0);
    EXPECT_EQ(unit->CurImageNum(), 0);
    EXPECT_FALSE(unit->animatingUnitPattern);
}

// With no entries there is no frame to go to: frame 2 stays, but the flag must still be cleared,
// or whoever waits on it would wait for good.
TEST_F(UnitTest, EmptyTimeOutTableEndsWithoutMoving) {
    unit->imageTimesTimeOut = SharedArray<float>();
    unit->SetCurImageNum(2);
    unit->animatingUnitPattern = true;
    unit->TimeOut(0);
    s.Frames(3);
    EXPECT_EQ(unit->CurImageNum(), 2);
    EXPECT_FALSE(unit->animatingUnitPattern);
}

TEST_F(UnitTest, TimeOutFreezesAtTimeScaleZeroAndShowsTheHitEffectAfterTheDelay) {
    unit->imageTimesTimeOut = Array<float>({0.1f, 0.1f, 0.1f, 0.1f});
    effect->SetActive(false);
    unit->TimeOut(0.5f);
    Time::timeScale = 0;
    s.Frames(60);
    EXPECT_EQ(unit->CurImageNum(), 1);
    EXPECT_FALSE(effect->ActiveSelf());
    Time::timeScale = 1;
    // 30 game frames make just 0.5 s, so one more is run to be past the delay.
    s.Frames(31);
    EXPECT_TRUE(effect->ActiveSelf());
}

// The offset is taken from the initial position, not from where the figure stands. A restart in
// mid-shake therefore cannot shift its home.
TEST_F(UnitTest, ShakeRestartsFromTheInitialPositionAndEndsExactlyThere) {
    const Vector2 home = unit->initialPosition;
    EXPECT_EQ(home, Vector2(10, 20));
    unit->StartShake(0.5f, 600);
    s.Frames(10);
    EXPECT_NE(Position(), home);
    // A restart shakes for the full time again.
    unit->StartShake(0.5f, 600);
    float furthest = 0;
    // The first shake would have ended 20 game frames after the restart, the second ends after 30.
    // At 29 the figure must still be off its home, and two more bring it back.
    for (int i = 0; i < 29; ++i) {
        s.Frame();
        const float d = (Position() - home).Length();
        furthest = std::max(furthest, d);
        // At 60 game frames per second a strength of 600 allows 10 units from home; steps that
        // added up would soon exceed that.
        EXPECT_LE(d, 600 * Time::deltaTime + 1e-3f);
    }
    EXPECT_GT(furthest, 0);
    EXPECT_NE(Position(), home) << "the restarted shake still runs after the first one would have ended";
    s.Frames(2);
    EXPECT_EQ(Position(), home);
}

// With the time scale at 0 scaled time stands still, so only unscaled time can end these waits.
// The checks sit on both sides of each moment: 59 and 61 game frames around 1 s, 89 and 91 around
// 1.5 s.
TEST_F(UnitTest, GameOverCountsRealTimeWhileTheGameIsFrozen) {
    effect->SetActive(true);
    unit->SetCurImageNum(3);
    Time::timeScale = 0;
    unit->GameOver(1.0f);
    s.Frames(59);
    EXPECT_TRUE(effect->ActiveSelf());
    s.Frames(2);
    EXPECT_FALSE(effect->ActiveSelf()) << "hidden after 1 s";
    EXPECT_EQ(unit->CurImageNum(), 3);
    s.Frames(28);
    EXPECT_EQ(unit->CurImageNum(), 3);
    s.Frames(2);
    EXPECT_EQ(unit->CurImageNum(), 0) << "frame 0 after 1.5 s";
}

// A load adds 0.001 times the frame index to x, in the array that the figure shares with the
// record. Two loads leave frame 3 at 300.006 instead of 300.003, so a record that is loaded again
// keeps drifting.
TEST_F(UnitTest, EveryLoadOfTheSameRecordOffsetsItsPositionsAgain) {
    CharacterImageInfo record = Record();
    unit->SetImageData(record);
    unit->SetImageData(record);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(unit->imagePositions[static_cast<size_t>(i)].x, 100.f * static_cast<float>(i) + 0.002f * static_cast<float>(i));
        EXPECT_TRUE(unit->imagePositions.SharesWith(record.Positions));
    }
}

TEST_F(UnitTest, ApplyFrameDrawsTheFrameAndPlacesTheHitEffect) {
    unit->SetCurImageNum(2);
    // Sprite names count from 1 and frames from 0, so frame 2 shows the sprite ending in 03.
    EXPECT_EQ(unit->image->sprite->name, "enemy00_03");
    // One load, done in SetUp, has moved x from 200 to 200.002.
    EXPECT_NEAR(Position().x, 200.002f, 1e-3f);
    EXPECT_EQ(unit->rectTransform->sizeDelta, Vector2(202, 202));
    EXPECT_EQ(effect->Transform().anchoredPosition, Vector2(-2, 0));
}

TEST_F(UnitTest, TestSpritePositionSizeWrapsFromTheLastFrame) {
    unit->SetCurImageNum(3);
    unit->TestSpritePositionSize();
    EXPECT_EQ(unit->CurImageNum(), 0);
    EXPECT_EQ(unit->image->sprite->name, "enemy00_01");
}

TEST_F(UnitTest, AFigureWithoutImageOrBeyondItsListsDoesNothing) {
    Node& bare = ui::Box(*s.canvasNode, "Bare", {});
    Unit& noImage = bare.AddComponent<Unit>();
    noImage.SetImageData(Record());
    noImage.SetCurImageNum(1);
    // Frame 1 would have moved the node to about (100, 5); without an Image not even the position
    // is applied.
    EXPECT_EQ(bare.Transform().anchoredPosition, Vector2(0, 0));

    Log::Capture log;
    unit->SetCurImageNum(1);
    unit->SetCurImageNum(9);
    EXPECT_EQ(unit->image->sprite->name, "enemy00_02") << "the last good frame stays";
    EXPECT_TRUE(log.Contains("frame 9 is beyond its sprites"));
}

// Sprite digits outside the record's frames, and frames the atlas lacks.
TEST(UnitSprites, MissingAndStraySpritesAreLoggedAndTheLastFrameStays) {
    // The list names sprites to leave out of the atlas, here the one for frame 1.
    FigureScene s({"IngameEnemy/enemy00_02"});
    Node& node = ui::Box(*s.canvasNode, "Figure", {});
    node.AddComponent<Image>();
    Unit& unit = node.AddComponent<Unit>();

    Log::Capture log;
    CharacterImageInfo record;
    record.AtlasName = "IngameEnemy";
    record.SpritePrefix = "enemy00";
    record.Positions = SharedArray<Vector2>(3);  // the atlas also holds a 4th frame
    unit.SetImageData(record);
    EXPECT_TRUE(log.Contains("enemy00_04")) << log.Text();
    // The number of positions sets the number of frames. The stray fourth sprite is logged and
    // dropped, while the missing second keeps its place as null, so later frames keep their index.
    ASSERT_EQ(unit.imageSprites.size(), 3u);
    EXPECT_EQ(unit.imageSprites[1], nullptr);

    unit.SetCurImageNum(0);
    unit.SetCurImageNum(1);
    EXPECT_EQ(unit.image->sprite->name, "enemy00_01");
    EXPECT_TRUE(log.Contains("frame 1 has no sprite"));
    // Without this the first message would still be in the log and hide whether a second one came.
    log.Clear();
    unit.SetCurImageNum(0);
    unit.SetCurImageNum(1);
    EXPECT_FALSE(log.Contains("frame 1")) << "told once";
}

// Here frame 0 itself is missing, so there is no earlier sprite to keep and the Image is switched
// off. The first frame that has a sprite switches it on again.
TEST(UnitSprites, AFigureThatNeverHadASpriteStaysHidden) {
    FigureScene s({"IngameEnemy/enemy00_01"});
    Node& node = ui::Box(*s.canvasNode, "Figure", {});
    Image& image = node.AddComponent<Image>();
    Unit& unit = node.AddComponent<Unit>();
    CharacterImageInfo record;
    record.AtlasName = "IngameEnemy";
    record.SpritePrefix = "enemy00";
    record.Positions = SharedArray<Vector2>(4);
    unit.SetImageData(record);
    unit.SetCurImageNum(0);
    EXPECT_FALSE(image.Enabled()) << "no bare rectangle in place of a figure";
    unit.SetCurImageNum(1);
    EXPECT_TRUE(image.Enabled());
}

}  // namespace
}  // namespace tw
