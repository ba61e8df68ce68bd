// The enemy: pattern choice by level, frame timing in scaled time, attack
// frames, the shout and the perfect window, and how the pattern loop runs on.
#include "bout/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bout/character_item.h"
#include "core/pattern_parser.h"
#include "engine/image.h"
#include "engine/log.h"
#include "support/figure_scene.h"

namespace tw {
namespace {

using test::FigureScene;

// What one game frame showed.
struct Shown {
    int frame = 0;
    bool interrupting = false;
};

// Fixture for the enemy tests. A typical test swaps in its own unit pattern, plays it with Play,
// then steps game frames and looks at the enemy after each one. GameManager, DataManager and Time
// are reached through static members, so what a test sets there is not held in the fixture.
class EnemyTest : public ::testing::Test {
protected:
    FigureScene s;
    // Bound to a figure inside s, so s has to be declared first: members are initialised in
    // declaration order.
    Enemy& enemy = s.enemy();

    // Adds a unit pattern ("P" + id) to the held pattern table.
    void AddPattern(int id, std::vector<float> times) {
        // The held table is copied, extended and handed back whole, so a holder of the old shared
        // table sees no change. An id that already exists is overwritten.
        auto table = std::make_shared<PatternDataMap>(*DataManager::PatternDataList());
        PatternData data;
        data.ImageTimes = SharedArray<float>(times.size());
        for (size_t i = 0; i < times.size(); ++i) data.ImageTimes[i] = times[i];
        (*table)[id] = data;
        DataManager::SetPatternDataList(table);
    }
    void SetAttackFrames(std::vector<bool> flags) {
        // Replaces the whole flag array; the index is the frame number. The tests call this after
        // Play, so that the flags are put in place once Init has run.
        enemy.imageActions = SharedArray<bool>(flags.size());
        for (size_t i = 0; i < flags.size(); ++i) enemy.imageActions[i] = flags[i];
    }
    // A bout of a boss level (fixed string) playing this string, started by
    // the player's first strike frame in the next game frame.
    void Play(const std::string& pattern, float speed = 1, int level = 10) {
        // The level has to be set before Init, which picks the string by it. SetStagePattern then
        // replaces that string, but the level's kind stays: a boss level such as 10 loops its
        // string, level 1 waits for a strike before each new draw.
        GameManager::SetBestLevel(level);
        enemy.Init(0, speed);
        enemy.SetStagePattern(pattern);
        enemy.GameStart();
        StrikeFrame();
    }
    // The player shows its strike frame for one game frame.
    void StrikeFrame() {
        // doAction is up for exactly one game frame, so one call counts as one strike.
        s.player().doAction = true;
        s.Frame();
        s.player().doAction = false;
    }
    std::vector<Shown> Record(int frames) {
        std::vector<Shown> out;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the sample is taken, so the state from before the call is not
            // in the result.
            s.Frame();
            out.push_back({enemy.CurImageNum(), enemy.isInterrupting});
        }
        return out;
    }
    // Lengths, in game frames, of the runs of one frame number.
    static std::vector<std::pair<int, int>> Runs(const std::vector<Shown>& shown) {
        // Run-length coding: the frames 0 0 1 1 1 give {0,2},{1,3}. The first and last runs may be
        // cut short by the edges of the recording, so only the inner ones are full lengths.
        std::vector<std::pair<int, int>> runs;
        for (const Shown& f : shown) {
            if (runs.empty() || runs.back().first != f.frame)
                runs.push_back({f.frame, 1});
            else
                ++runs.back().second;
        }
        return runs;
    }
};

// ---- Pattern choice ----------------------------------------------------------------------

TEST_F(EnemyTest, LevelsChooseRandomOrFixedStrings) {
    const auto levels = DataManager::InfiniteLevelDataList();
    ASSERT_TRUE(levels);
    const InfiniteNormalData normal = DataManager::InfiniteNormalData();
    // Holds each string a random draw may give: the split attack and scare lists plus the single
    // wait pattern.
    std::set<std::string> drawn;
    for (const auto& list : {normal.AttackPattern, normal.ScarePattern})
        for (const std::string& p : PatternParser::SplitPatternList(list)) drawn.insert(p);
    drawn.insert(normal.WaitPattern);

    // Level 5 belongs here: of the multiples of five tested, the fixed strings start at 10.
    for (int level : {1, 4, 5, 6, 11, 499}) {
        SCOPED_TRACE(level);
        GameManager::SetBestLevel(level);
        enemy.Init(0, 1);
        EXPECT_TRUE(enemy.useInfinitePatterns);
        EXPECT_EQ(drawn.count(enemy.stagePattern), 1u) << enemy.stagePattern;
    }
    for (int level : {10, 15, 20, 500}) {
        SCOPED_TRACE(level);
        GameManager::SetBestLevel(level);
        enemy.Init(0, 1);
        EXPECT_FALSE(enemy.useInfinitePatterns);
        EXPECT_EQ(enemy.stagePattern, levels->at(level).stagePattern);
        EXPECT_TRUE(enemy.patterns && !enemy.patterns->empty());
    }
    std::set<std::string> tabled;
    for (const auto& [level, data] : *levels) tabled.insert(data.stagePattern);
    // A boss level past 500 gets two strings of the table joined into one list. The choice is
    // random, so it is drawn ten times and both halves are looked up each time.
    GameManager::SetBestLevel(505);
    for (int i = 0; i < 10; ++i) {
        enemy.Init(0, 1);
        const std::vector<std::string> parts = PatternParser::SplitPatternList(enemy.stagePattern);
        ASSERT_EQ(parts.size(), 2u) << enemy.stagePattern;
        EXPECT_EQ(tabled.count(parts[0]), 1u);
        EXPECT_EQ(tabled.count(parts[1]), 1u);
        EXPECT_FALSE(enemy.useInfinitePatterns);
    }
}

TEST_F(EnemyTest, FeverBoutPlaysOneOfTheFeverStrings) {
    s.bout.fever = true;
    std::set<std::string> seen;
    // The set must match exactly, so both strings have to turn up. If they are equally likely, 40
    // draws miss one of them with a chance of about 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        enemy.Init(Enemy::kFeverLook, 1);
        seen.insert(enemy.stagePattern);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"S90", "S91"}));
}

TEST_F(EnemyTest, BossLevelWithoutATableEntryKeepsTheLastString) {
    GameManager::SetBestLevel(10);
    // This first Init at level 10 gives the enemy a known string, which the failing lookup at
    // level 15 must leave in place.
    enemy.Init(0, 1);
    const std::string last = enemy.stagePattern;
    auto levels = std::make_shared<InfiniteLevelDataMap>(*DataManager::InfiniteLevelDataList());
    levels->erase(15);
    DataManager::SetInfiniteLevelDataList(levels);
    GameManager::SetBestLevel(15);
    Log::Capture log;
    enemy.Init(0, 1);
    EXPECT_EQ(enemy.stagePattern, last);
    EXPECT_TRUE(log.Contains("no fixed pattern for level 15"));
}

TEST_F(EnemyTest, TheFirstAttackPatternRulesEarlyAndThinsOutByTheBaseLevel) {
    const InfiniteNormalData normal = DataManager::InfiniteNormalData();
    const std::vector<std::string> attacks = PatternParser::SplitPatternList(normal.AttackPattern);
    ASSERT_EQ(attacks.size(), 3u);
    // Share of the first attack string among the attack draws only. Scare and wait draws raise
    // neither counter, so how often they come does not shift the result.
    auto shareOfFirst = [&](int level) {
        GameManager::SetBestLevel(level);
        int attack = 0, first = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::string p = enemy.PickInfinitePattern();
            if (p == attacks[0]) ++first;
            if (p == attacks[0] || p == attacks[1] || p == attacks[2]) ++attack;
        }
        return static_cast<double>(first) / attack;
    };
    EXPECT_NEAR(shareOfFirst(1), 1.0, 0.05);  // the lowest level there is
    // From the base level on, the three attack strings are equally likely, hence one third. With
    // 1000 attack draws the standard error is about 0.015, so 0.05 leaves room for chance.
    EXPECT_NEAR(shareOfFirst(normal.BaseLevel), 0.333, 0.05);
    EXPECT_NEAR(shareOfFirst(normal.BaseLevel * 3), 0.333, 0.05);
}

TEST_F(EnemyTest, LooksMapToTheirImageRows) {
    const auto rows = DataManager::EnemyImageDataList();
    // Goes through each look and compares the sprite with the image row that challengeImageMatch
    // names for it; the look number itself is not the row number.
    for (int look = 0; look < Enemy::kLookCount; ++look) {
        enemy.Init(look, 1);
        EXPECT_EQ(enemy.image->sprite->name,
                  rows[static_cast<size_t>(Enemy::challengeImageMatch[static_cast<size_t>(look)])].SpritePrefix + "_01");
    }
    Log::Capture log;
    enemy.Init(-1, 1);  // a best level of 0 from a damaged save gives look -1
    EXPECT_EQ(enemy.image->sprite->name, rows[0].SpritePrefix + "_01");
    EXPECT_TRUE(log.Contains("look -1 does not exist"));
}

// ---- Frame timing --------------------------------------------------------------------------

struct TimingCase {
    const char* token;
    float speed;
    float factor;  // of the table times
};

TEST_F(EnemyTest, FramesLastTheirTimesOverTheSpeedInScaledTime) {
    const std::vector<float> times{0.2f, 0.3f, 0.25f, 0.15f};
    AddPattern(901, times);
    // The factor is (1 - percent / 100) / speed, with the percent taken from the token's suffix.
    // P901-50 at speed 2 gives 1.5 / 2 = 0.75, P901+50 at speed 1 gives 0.5.
    const std::vector<TimingCase> cases = {
        {"P901", 1, 1}, {"P901", 2, 0.5f}, {"P901", 0.5f, 2}, {"P901", 1.7f, 1 / 1.7f}, {"P901+50", 1, 0.5f},
        {"P901-50", 2, 0.75f},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " at speed " + std::to_string(c.speed));
        Play(c.token, c.speed);
        // A token takes 0.9 s, or 54 game frames at factor 1, and 160 frames are recorded then.
        // That is enough for the five runs needed below, with the fourth one complete.
        const std::vector<Shown> shown = Record(static_cast<int>(60 * 2.5f * c.factor) + 10);
        const auto runs = Runs(shown);
        ASSERT_GE(runs.size(), 5u);
        // runs[0] is frame 0, already showing before the first recorded frame.
        for (size_t r = 1; r <= 3; ++r) {
            // The run's own frame number picks the table time: frame 1 at factor 1 should last 0.3
            // * 60 = 18 game frames. Changes fall on whole game frames, so one frame either way is
            // allowed.
            const float expected = times[static_cast<size_t>(runs[r].first)] * c.factor * 60;
            EXPECT_NEAR(runs[r].second, expected, 1.0) << "frame " << runs[r].first;
        }
        // One whole token, frame 1 to the next frame 1: the times add up without drift.
        int period = 0;
        // Runs 1 to 4 are the frames 1, 2, 3 and 0. A rounding error made anew on each frame would
        // add up here and exceed the two frames allowed.
        for (size_t r = 1; r <= 4; ++r) period += runs[r].second;
        EXPECT_NEAR(period, 0.9f * c.factor * 60, 2.0);
    }
}

TEST_F(EnemyTest, AttackFramesInterruptExactlyWhileTheyShow) {
    AddPattern(902, {0.1f, 0.2f, 0.3f, 0.1f});
    Play("P902");
    SetAttackFrames({false, false, true, false});
    int attackFrames = 0;
    for (const Shown& f : Record(45)) {  // one token
        EXPECT_EQ(f.interrupting, f.frame == 2) << "frame " << f.frame;
        attackFrames += f.interrupting;
    }
    // The token is 42 game frames long, so the three left over fall on the next token's early
    // frames and add no attack frames.
    EXPECT_NEAR(attackFrames, 0.3 * 60, 1);
}

TEST_F(EnemyTest, ThePerfectWindowOpensWhenTheAttackFrameIsLeft) {
    AddPattern(903, {0.1f, 0.2f, 0.3f, 0.1f});
    Play("P903");
    SetAttackFrames({false, false, true, false});
    s.ClearSounds();
    int lastFrame = enemy.CurImageNum();
    int windows = 0, shouts = 0;
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        const int now = enemy.CurImageNum();
        // The counters only grow, so the difference to the last total is what happened in this
        // very game frame. Both checks thus also catch an event that comes early, late or twice.
        const int opened = s.bout.perfectWindows - windows;
        const int shouted = s.Plays(SoundId::EnemyShout) - shouts;
        EXPECT_EQ(opened, lastFrame == 2 && now == 3 ? 1 : 0) << lastFrame << " -> " << now;
        EXPECT_EQ(shouted, lastFrame != 2 && now == 2 ? 1 : 0) << lastFrame << " -> " << now;
        windows = s.bout.perfectWindows;
        shouts = s.Plays(SoundId::EnemyShout);
        lastFrame = now;
    }
    EXPECT_GE(windows, 2);  // a token each 0.7 s
    EXPECT_GE(shouts, 2);
}

TEST_F(EnemyTest, AnAttackFrameOfNoTimeIsNeverSeenHeardOrRewarded) {
    AddPattern(904, {0.2f, 0, 0.3f, 0.1f});
    Play("P904");
    // Frame 1 is flagged as an attack but lasts 0 s. It has to be passed over within one game
    // frame, leaving no flag, shout or perfect window behind.
    SetAttackFrames({false, true, false, false});
    s.ClearSounds();
    for (const Shown& f : Record(120)) {
        EXPECT_FALSE(f.interrupting);
        EXPECT_NE(f.frame, 1);
    }
    EXPECT_EQ(s.Plays(SoundId::EnemyShout), 0);
    EXPECT_EQ(s.bout.perfectWindows, 0);
    EXPECT_NE(enemy.lastTimedFrame, 1);
}

TEST_F(EnemyTest, TheShoutMakesTheCharacterItemsAct) {
    CharacterItem& item = s.bucket();
    enemy.characterItems = {&item};
    AddPattern(905, {0.1f, 0.1f, 0.3f, 0.1f});
    Play("P905");
    SetAttackFrames({false, false, true, false});
    int lastFrame = enemy.CurImageNum();
    bool acted = false;
    for (int i = 0; i < 30; ++i) {
        s.Frame();
        if (lastFrame != 2 && enemy.CurImageNum() == 2) {
            // The item must react in the same game frame in which the attack frame appears, not
            // one later. If the attack frame does not come within 30 frames, acted stays false and
            // the test fails.
            acted = item.CurImageNum() == 1;
            break;
        }
        EXPECT_EQ(item.CurImageNum(), 0) << "the item rests until the shout";
        lastFrame = enemy.CurImageNum();
    }
    EXPECT_TRUE(acted);
}

TEST_F(EnemyTest, NothingMovesWhileTheGameIsFrozen) {
    AddPattern(906, {0.1f, 0.1f, 0.1f, 0.1f});
    Play("P906,P906");
    // A frame lasts 6 game frames, so after 8 the animation is under way and the freeze catches it
    // in mid-token.
    s.Frames(8);
    const int frame = enemy.CurImageNum();
    Time::timeScale = 0;
    for (const Shown& f : Record(120)) EXPECT_EQ(f.frame, frame);
    Time::timeScale = 1;
    // Eight more game frames bring one or two changes, too few to run through the four frames back
    // to the same number.
    s.Frames(8);
    EXPECT_NE(enemy.CurImageNum(), frame);
}

TEST_F(EnemyTest, AFinishedTokenWaitsWhileFrozenBeforeTheNextOne) {
    AddPattern(907, {0, 0, 0.05f, 0});  // ends on frame 0 after 0.05 s
    AddPattern(908, {0, 0.5f, 0, 0});
    Play("P907,P908");
    // Stops in the gap between two tokens, when the first has ended and the second has not begun.
    // The bound keeps a stuck animation from looping forever; the assertion below then reports it.
    for (int i = 0; i < 30 && enemy.animatingUnitPattern; ++i) s.Frame();
    ASSERT_FALSE(enemy.animatingUnitPattern);
    Time::timeScale = 0;
    s.Frames(30);
    EXPECT_EQ(enemy.CurImageNum(), 0) << "the next token waits for the game to run";
    EXPECT_FALSE(enemy.animatingUnitPattern);
    Time::timeScale = 1;
    // P908 gives frame 0 no time, so frame 1 shows as soon as the token starts.
    s.Frames(2);
    EXPECT_EQ(enemy.CurImageNum(), 1);
}

// ---- The pattern loop ----------------------------------------------------------------------

TEST_F(EnemyTest, ThePatternsWaitForTheFirstStrikeFrame) {
    AddPattern(909, {0.1f, 0.1f, 0.1f, 0.1f});
    GameManager::SetBestLevel(10);
    enemy.Init(0, 1);
    enemy.SetStagePattern("P909");
    enemy.GameStart();
    // GameStart alone does not start the string; without a strike the enemy stays on frame 0 for a
    // full second.
    for (const Shown& f : Record(60)) EXPECT_EQ(f.frame, 0);
    StrikeFrame();
    s.Frames(8);
    EXPECT_NE(enemy.CurImageNum(), 0);
}

TEST_F(EnemyTest, AFixedStringLoopsAtOnce) {
    AddPattern(910, {0.1f, 0.1f, 0.1f, 0.1f});
    Play("P910", 1, 10);
    int starts = 0, last = enemy.CurImageNum();
    for (const Shown& f : Record(240)) {
        // A step from frame 0 to 1 marks a new token. 240 game frames are 4 s, or ten tokens of
        // 0.4 s, and one is left as slack.
        if (last == 0 && f.frame == 1) ++starts;
        last = f.frame;
    }
    EXPECT_GE(starts, 9) << "about one token each 0.4 s, no strike needed";
}

TEST_F(EnemyTest, ARandomStringWaitsOnFrameZeroForTheNextStrike) {
    AddPattern(911, {0.1f, 0.1f, 0.1f, 0.1f});
    Play("P911", 1, 1);
    ASSERT_TRUE(enemy.useInfinitePatterns);
    // Whatever the next draw is, nothing plays until the player strikes again.
    const std::vector<Shown> first = Record(40);
    EXPECT_NE(Runs(first).size(), 1u) << "the token plays";
    // The token lasts 24 game frames, so it was over within the 40 recorded. From here on the
    // enemy must rest for two seconds.
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        EXPECT_EQ(enemy.CurImageNum(), 0);
        EXPECT_FALSE(enemy.animatingUnitPattern);
    }
    StrikeFrame();
    EXPECT_TRUE(enemy.animatingUnitPattern) << "the new draw starts with the strike";
}

TEST_F(EnemyTest, AnUnknownTokenFreezesTheEnemyForTheBout) {
    Log::Capture log;
    Play("P99999", 1, 10);
    s.Frames(120);
    EXPECT_EQ(enemy.CurImageNum(), 0);
    // The flag stays set although nothing plays, so the loop goes on waiting for this token and
    // takes no other.
    EXPECT_TRUE(enemy.animatingUnitPattern);
    EXPECT_TRUE(log.Contains("P99999"));
}

TEST_F(EnemyTest, AnEmptyStringFallsBackToTheSecondAttackPattern) {
    const std::vector<std::string> attacks =
        PatternParser::SplitPatternList(DataManager::InfiniteNormalData().AttackPattern);
    Play("", 1, 10);  // a boss level, before any random draw
    s.Frame();
    // The string is replaced by the second entry of the attack list (index 1), although a boss
    // level makes no random draw.
    EXPECT_EQ(enemy.stagePattern, attacks.at(1));
    s.Frames(60);
    EXPECT_TRUE(enemy.animatingUnitPattern || enemy.CurImageNum() != 0);
}

TEST_F(EnemyTest, WithNothingAtAllToPlayTheEnemyRests) {
    // With default data the fallback list has no entry either, so an empty string leaves nothing
    // to play.
    DataManager::SetInfiniteNormalData(InfiniteNormalData{});
    Log::Capture log;
    Play("", 1, 10);
    s.Frames(30);
    EXPECT_EQ(enemy.CurImageNum(), 0);
    EXPECT_FALSE(enemy.animatingUnitPattern);
    EXPECT_TRUE(log.Contains("the enemy rests"));
}

// ---- Hits and effects ----------------------------------------------------------------------

TEST_F(EnemyTest, HitEffectAndSoundWaitRealTimeAndTheEffectShowsInScaledTime) {
    GameManager::SetBestLevel(1);
    enemy.Init(0, 1);
    s.ClearSounds();
    Time::timeScale = 0;
    // The first argument is the delay in real seconds, the second the showing time in scaled
    // seconds. At scale 0 the delay must still run: 29 frames are 0.483 s, two more make 0.517 s
    // and pass the 0.5 s.
    enemy.ShowHitEffect(0.5f, 0.25f);
    enemy.PlayHitSound(0.5f);
    s.Frames(29);
    EXPECT_FALSE(s.figures.enemyHitEffect->ActiveSelf());
    EXPECT_EQ(s.Plays(SoundId::EnemyHit), 0);
    s.Frames(2);
    EXPECT_TRUE(s.figures.enemyHitEffect->ActiveSelf());
    EXPECT_EQ(s.Plays(SoundId::EnemyHit), 1);
    s.Frames(60);
    EXPECT_TRUE(s.figures.enemyHitEffect->ActiveSelf()) << "shown for scaled seconds";
    Time::timeScale = 1;
    // 16 frames are 0.267 s of scaled time, just past the 0.25 s; the 60 frozen frames before
    // counted for nothing.
    s.Frames(16);
    EXPECT_FALSE(s.figures.enemyHitEffect->ActiveSelf());
}

TEST_F(EnemyTest, SpeedDownEffectsFollowTheFramesAndHideAtSetUp) {
    GameManager::SetBestLevel(1);
    enemy.Init(0, 1);
    EXPECT_FALSE(s.figures.speedDownEffectLeft->ActiveSelf());
    enemy.TurnOnSpeedDownEffect();
    EXPECT_TRUE(s.figures.speedDownEffectLeft->ActiveSelf());
    EXPECT_TRUE(s.figures.speedDownEffectRight->ActiveSelf());
    // The position arrays are indexed by the frame number, so both effects move with the enemy's
    // picture.
    enemy.SetCurImageNum(2);
    EXPECT_EQ(s.figures.speedDownEffectLeft->Transform().anchoredPosition, enemy.speedDownEffectLeftPositions[2]);
    EXPECT_EQ(s.figures.speedDownEffectRight->Transform().anchoredPosition, enemy.speedDownEffectRightPositions[2]);
    enemy.Init(0, 1);
    EXPECT_FALSE(s.figures.speedDownEffectRight->ActiveSelf());
}

}  // namespace
}  // namespace tw
