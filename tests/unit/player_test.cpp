// The player: which taps strike, the strike's frames and its judgement, the
// character items and the bucket, and the costume the figure wears.
#include "bout/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/bucket.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "support/figure_scene.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

using test::FigureScene;

class PlayerTest : public ::testing::Test {
protected:
    FigureScene s;
    Player& player = s.player();
    Bucket& bucket = s.bucket();

    void SetUp() override {
        player.Init();
        bucket.Init(false);
    }
    void SetTimes(std::vector<float> times) {
        SharedArray<float> t(times.size());
        for (size_t i = 0; i < times.size(); ++i) t[i] = times[i];
        DataManager::SetPlayerImageTimes(t);
        player.Init();
    }
    // Runs until the strike in progress has ended.
    void FinishStrike() {
        for (int i = 0; i < 120 && player.actionAnimation; ++i) s.Frame();
        ASSERT_FALSE(player.actionAnimation);
    }
    // A control under the middle of the screen.
    Node& Control(const std::string& name) {
        Node& node = ui::Box(*s.canvasNode, name, {{0.5f, 0.5f}, {0, 0}, {400, 400}});
        node.AddComponent<Image>();
        node.AddComponent<Button>();
        s.Layout();
        return node;
    }
    static std::string Name(const Sprite* sprite) { return sprite ? sprite->name : "-"; }
};

// ---- Taps ---------------------------------------------------------------------------------

TEST_F(PlayerTest, OnlyTapsInTheMiddleBandStrike) {
    const std::vector<std::pair<float, bool>> cases = {
        {0.5f, true}, {0.85f, true}, {0.15f, true}, {0.95f, false}, {0.05f, false}, {0.99f, false},
    };
    int scored = 0;
    for (const auto& [height, strikes] : cases) {
        SCOPED_TRACE(height);
        s.TapAt(height);
        EXPECT_EQ(player.actionAnimation, strikes);
        FinishStrike();
        scored += strikes;
        EXPECT_EQ(s.bout.scored, scored);
    }
}

TEST_F(PlayerTest, TapsOnThePauseResumeAndSkipButtonsDoNotStrike) {
    Node& control = Control("PauseButton");
    const std::vector<std::pair<std::string, bool>> cases = {
        {"PauseButton", false}, {"ResumeButton", false}, {"SkipButton", false}, {"HomeButton", true},
    };
    for (const auto& [name, strikes] : cases) {
        SCOPED_TRACE(name);
        control.SetName(name);
        s.Tap();
        EXPECT_EQ(s.events->CurrentSelected(), &control);
        EXPECT_EQ(player.actionAnimation, strikes);
        FinishStrike();
    }
}

TEST_F(PlayerTest, NoTapCountsWhilePausedOrOutOfPlay) {
    s.bout.pause = true;
    s.Tap();
    s.Frame();
    EXPECT_FALSE(player.actionAnimation);
    EXPECT_FALSE(player.actionTrigger) << "a paused tap is not kept for later";
    s.bout.pause = false;
    s.bout.play = false;
    s.Tap();
    EXPECT_FALSE(player.actionAnimation);
    s.bout.play = true;
    s.Frame();
    EXPECT_FALSE(player.actionAnimation);
}

TEST_F(PlayerTest, TapsDuringAStrikeGiveExactlyOneMoreStrike) {
    SetTimes({0, 0.1f, 0.1f});
    s.Tap();
    ASSERT_TRUE(player.actionAnimation);
    for (int i = 0; i < 3; ++i) {
        s.Tap();
        s.Frame();
    }
    FinishStrike();
    s.Frame();
    FinishStrike();
    s.Frames(30);
    EXPECT_EQ(s.bout.scored, 2);
}

// ---- The strike's frames ------------------------------------------------------------------

struct StrikeCase {
    std::vector<float> times;
    std::vector<int> frames;  // the frame shown in the tap's game frame and in each one after
};

TEST_F(PlayerTest, AStrikeAdvancesAtMostOneFramePerGameFrame) {
    const std::vector<StrikeCase> cases = {
        {{0, 0, 0}, {1, 2, 0, 0}},
        {{0, 0.05f, 0.1f}, {1, 1, 1}},  // the swing at once, the strike frame no sooner than 0.05 s on
        {{0.02f, 0, 0}, {0, 0, 1, 2, 0}},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.times));
        SetTimes(c.times);
        s.Tap();
        std::vector<int> shown{player.CurImageNum()};
        while (shown.size() < c.frames.size()) {
            s.Frame();
            shown.push_back(player.CurImageNum());
        }
        EXPECT_EQ(shown, c.frames);
        FinishStrike();
    }
}

TEST_F(PlayerTest, TheStrikeFrameIsJudgedOnceAndFlaggedWhileItShows) {
    SetTimes({0, 0.05f, 0.1f});
    s.Tap();
    int judged = 0, flagged = 0;
    while (player.actionAnimation) {
        s.Frame();
        EXPECT_EQ(player.doAction, player.CurImageNum() == Player::kStrikeFrame);
        flagged += player.doAction;
        judged = s.bout.scored;
    }
    EXPECT_EQ(judged, 1);
    EXPECT_NEAR(flagged, 6, 1);
}

TEST_F(PlayerTest, AStrikeIntoAnAttackFrameIsAHitAndScoresNothing) {
    s.enemy().isInterrupting = true;
    s.Tap();
    FinishStrike();
    EXPECT_EQ(s.bout.hits, 1);
    EXPECT_EQ(s.bout.scored, 0);
    EXPECT_EQ(bucket.CurImageNum(), 0);
    EXPECT_EQ(bucket.rectTransform->anchoredPosition, bucket.initialPosition) << "no shake";
    EXPECT_FALSE(player.JudgeStrike());
}

TEST_F(PlayerTest, JudgingOutOfPlayDoesNothing) {
    s.bout.play = false;
    EXPECT_FALSE(player.JudgeStrike());
    EXPECT_EQ(s.bout.scored + s.bout.hits, 0);
}

TEST_F(PlayerTest, TheFirstStrikeFrameStartsTheEnemy) {
    GameManager::SetBestLevel(10);
    s.enemy().Init(0, 1);
    s.enemy().GameStart();
    s.Frames(30);
    EXPECT_FALSE(s.enemy().animatingUnitPattern);
    s.Tap();
    FinishStrike();
    EXPECT_TRUE(s.enemy().animatingUnitPattern);
}

TEST_F(PlayerTest, InitEndsAStrikeAndReturnsToRest) {
    SetTimes({0, 0.1f, 0.1f});
    s.Tap();
    s.Tap();  // kept for after this strike
    player.Init();
    EXPECT_FALSE(player.actionAnimation);
    EXPECT_FALSE(player.actionTrigger);
    EXPECT_EQ(player.CurImageNum(), 0);
    s.Frames(30);
    EXPECT_EQ(player.CurImageNum(), 0);
    EXPECT_EQ(s.bout.scored, 0);
}

// ---- Character items ------------------------------------------------------------------------

// A scored strike makes the items play and shake: three times as hard on a
// perfect one, and back home once the shake time is over.
TEST_F(PlayerTest, ItemsShakeHarderOnAPerfectStrike) {
    const float amount = player.settings.shakeAmount;
    const int shakeFrames = static_cast<int>(player.settings.shakeTime * 60);
    for (bool perfect : {false, true}) {
        SCOPED_TRACE(perfect ? "perfect" : "normal");
        s.bout.perfectTiming = perfect;
        s.Tap();
        while (!player.doAction) s.Frame();
        EXPECT_EQ(bucket.CurImageNum(), 1) << "the bucket bounces";
        float furthest = 0;
        for (int i = 0; i < shakeFrames - 1; ++i) {
            const float d = (bucket.rectTransform->anchoredPosition - bucket.initialPosition).Length();
            EXPECT_LE(d, (perfect ? 3 : 1) * amount * Time::deltaTime + 1e-3f);
            furthest = std::max(furthest, d);
            s.Frame();
        }
        if (perfect) {
            EXPECT_GT(furthest, amount * Time::deltaTime);
        }
        s.Frames(3);
        EXPECT_EQ(bucket.rectTransform->anchoredPosition, bucket.initialPosition);
        EXPECT_EQ(bucket.CurImageNum(), 0);
        FinishStrike();
    }
    EXPECT_EQ(s.bout.perfects, 1);
}

TEST_F(PlayerTest, TheBucketWearsTheFeverSpriteOnlyInTheFeverBout) {
    const std::string normal0 = Name(s.CommonSprite("bucket_01"));
    const std::string normal1 = Name(s.CommonSprite("bucket_02"));
    bucket.Init(true);
    EXPECT_EQ(Name(bucket.imageSprites[0]), "bucket_fever");
    EXPECT_EQ(Name(bucket.imageSprites[1]), "bucket_fever");
    EXPECT_EQ(Name(bucket.image->sprite), "bucket_fever");
    bucket.Init(false);
    EXPECT_EQ(Name(bucket.imageSprites[0]), normal0);
    EXPECT_EQ(Name(bucket.imageSprites[1]), normal1);
    EXPECT_EQ(Name(bucket.image->sprite), normal0);
}

TEST_F(PlayerTest, AnItemActsOnceFromFrameOneBackToRestAndShowsItsEffects) {
    Node& effect = ui::Box(*s.canvasNode, "Effect", {});
    bucket.actionEffect = {&effect};
    effect.SetActive(false);
    bucket.Action();
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_EQ(bucket.CurImageNum(), 1);
    int held = 0;
    while (bucket.CurImageNum() == 1 && held < 60) {
        s.Frame();
        ++held;
    }
    EXPECT_NEAR(held, bucket.imageTimes[1] * 60, 1);
    s.Frames(30);
    EXPECT_EQ(bucket.CurImageNum(), 0);
}

// ---- Costumes -------------------------------------------------------------------------------

TEST_F(PlayerTest, InitDressesTheFigureInTheSelectedCostume) {
    GameManager::SetDressId(1);
    GameManager::SetWeaponId(1);
    player.Init();
    ASSERT_EQ(player.imageSprites.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(Name(player.imageSprites[static_cast<size_t>(f)]), Concat("dress01_", f + 1));
        EXPECT_EQ(Name(player.weaponSprites[static_cast<size_t>(f)]), Concat("weapon01_", f + 1));
    }
    const CostumeImageInfo weapon = DataManager::WeaponDataList()->at(1);
    player.SetCurImageNum(2);
    EXPECT_EQ(Name(player.image->sprite), "dress01_3");
    EXPECT_EQ(Name(player.weapon->sprite), "weapon01_3");
    EXPECT_EQ(player.weapon->GetNode().Transform().anchoredPosition, weapon.Positions[2]);
    EXPECT_EQ(player.weapon->GetNode().Transform().sizeDelta, Vector2(weapon.Sizes[2], weapon.Sizes[2]));
    // The strike's flags and times come from the player's own table.
    EXPECT_TRUE(player.imageActions.SharesWith(DataManager::PlayerImageData().ActionFlags));
    EXPECT_EQ(player.imageTimes[2], DataManager::PlayerImageTimes()[2]);
}

TEST_F(PlayerTest, AnUnknownCostumeKeepsTheLastLookWithALogLine) {
    Log::Capture log;
    player.SetImageData(999, 998);
    EXPECT_TRUE(log.Contains("No dress 999"));
    EXPECT_TRUE(log.Contains("No weapon 998"));
    EXPECT_EQ(Name(player.image->sprite), "dress00_1");
    EXPECT_EQ(Name(player.weapon->sprite), "weapon00_1");
}

TEST_F(PlayerTest, TimeOutPlaysTheGuardSoundAndShowsTheHitEffectAfterTheDelay) {
    s.ClearSounds();
    player.TimeOut(1.0f);
    s.Frames(58);
    EXPECT_EQ(s.Plays(SoundId::Defence), 0);
    EXPECT_FALSE(s.figures.playerHitEffect->ActiveSelf());
    s.Frames(3);
    EXPECT_EQ(s.Plays(SoundId::Defence), 1);
    EXPECT_TRUE(s.figures.playerHitEffect->ActiveSelf());
}

}  // namespace
}  // namespace tw
