/*
 * Drives the title screen through clicks, direct handler calls and simulated frames, and reads the
 * results from GameManager's static state, the recorded service calls, the figures' sprites and
 * frame numbers, and node transforms. The fixture writes the sprite files, creates the managers on
 * top of them and then builds the screen, in that order. Tests begin with ShowTitle; some then
 * hide and show the title again without a frame in between, to look at the state that activation
 * alone leaves.
 */
#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/enemy.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "engine/text.h"
#include "screens/title_player.h"
#include "screens/title_screen_builder.h"
#include "screens/title_unit.h"
#include "support/screen_scene.h"
#include "support/temp_folder.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

using GM = GameManager;

// The title over the shipped tables and small stand-in atlases with the
// sprites it shows.
class TitleTest : public test::ScreenTest {
protected:
    test::TempFolder art;
    Node* title = nullptr;
    TitleScreen* screen = nullptr;

    // The order matters: the base class provides the scene, the sprite files must exist before the
    // ImageManager is pointed at their folder, and the data tables and costume lists come before
    // the screen that is built on them.
    void SetUp() override {
        ScreenTest::SetUp();
        WriteAtlases();
        ui->scene.Root().CreateChild("Images").AddComponent<ImageManager>(ImageManager::DefaultSettings(art.String()));
        DataManager::Create();
        GM::OwnStarterCostumes();
        GM::BuildCostumeLists();
        GM::SetTakeFreeGiftTime(now);
        title = &BuildTitleScreen(CanvasNode());
        screen = title->GetComponent<TitleScreen>();
    }
    void TearDown() override {
        DataManager::Destroy();
        ScreenTest::TearDown();
    }
    // Each name is a folder, which serves as the atlas, and a sprite inside it. Look 3, frame 1
    // becomes "IngameEnemy/enemy03_01"; looks from 10 on get no extra zero.
    void WriteAtlases() const {
        auto draw = [&](const std::string& name) {
            art.Write(name + ".svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                      "<rect width=\"4\" height=\"4\" fill=\"#804020\"/></svg>");
        };
        draw("IngameCommon/bucket_01");
        draw("IngameCommon/bucket_02");
        for (int look = 0; look < Enemy::kLookCount; ++look)
            for (int f = 1; f <= Enemy::kFrameCount; ++f) draw(Concat("IngameEnemy/enemy", look < 10 ? "0" : "", look, "_0", f));
        // Only the first dress and the first weapon get pictures, three frames each, so costume
        // tests can expect sprites for id 0 alone.
        for (int f = 1; f <= 3; ++f) {
            draw(Concat("Dress0/dress00_", f));
            draw(Concat("Weapon0/weapon00_", f));
        }
    }
    void ShowTitle() {
        title->SetActive(true);
        Frame();
    }
    // Compares whole lines, so an event whose name merely starts the same is not counted. The
    // count covers the calls recorded so far, not just those since the last check.
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& line : ServiceHooks::Calls())
            if (line == "LogAnalyticsEvent " + name) ++n;
        return n;
    }
    // Builds the expected frames of one table row through the same image manager the screen uses,
    // so the results can be compared as pointers. The row's number of positions decides how many
    // frames are fetched.
    static std::vector<const Sprite*> LookSprites(size_t row) {
        const CharacterImageInfo look = DataManager::EnemyImageDataList()[row];
        return ImageManager::GetSprites(ImageManager::GetSpriteAtlas(look.GetAtlasName()), look.GetSpritePrefix(),
                                        static_cast<int>(look.GetPositions().size()), ImageManager::kFigureDigitOffset);
    }
    // The frame numbers at which the figure's frame changed, over n frames.
    std::vector<int> ChangesOver(const TitleUnit& figure, int frames) {
        // Frames are numbered from 1, the first one run here. The number is sampled once per
        // frame, so two changes within one frame would count as one or none.
        std::vector<int> changes;
        int last = figure.CurImageNum();
        for (int i = 1; i <= frames; ++i) {
            Frame();
            if (figure.CurImageNum() != last) changes.push_back(i);
            last = figure.CurImageNum();
        }
        return changes;
    }
};

TEST_F(TitleTest, AStartCountsOnceAndSetsLevelMode) {
    GM::SetChallengeNum(4);
    ShowTitle();
    EXPECT_TRUE(TitleScreen::Active());
    Pass(0.5);  // the buttons pop in
    Click(*title, "StartButton");
    EXPECT_EQ(GM::CurGameMode(), GameMode::Infinite);
    EXPECT_EQ(Events("Play Infinity Mode"), 1);
    // A second press, on either start, does nothing more.
    screen->OnClickStartButton();
    screen->OnClickTapToStartButton();
    EXPECT_EQ(Events("Play Challenge Mode (Title)"), 0);
    EXPECT_FALSE(Shown(*title, "TapToStart"));
}

TEST_F(TitleTest, TapToStartIsTheOtherStart) {
    ShowTitle();
    Click(*title, "TapArea");
    // The mirror case: whichever start comes first wins, and the other then logs nothing.
    screen->OnClickStartButton();
    EXPECT_EQ(Events("Play Challenge Mode (Title)"), 1);
    EXPECT_EQ(Events("Play Infinity Mode"), 0);
}

TEST_F(TitleTest, ShowingAgainClearsTheStartAndReplaysTheTitle) {
    ShowTitle();
    screen->OnClickStartButton();
    Pass(1);
    title->SetActive(false);
    // No frame runs before the checks, so activation itself has to clear the pressed flag, bring
    // back the tap text and set the time scale.
    title->SetActive(true);
    EXPECT_FALSE(screen->startPressed);
    EXPECT_TRUE(Shown(*title, "TapToStart"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    screen->OnClickStartButton();
    EXPECT_EQ(Events("Play Infinity Mode"), 2);
}

TEST_F(TitleTest, TheLabelAndTheEnemyFollowTheBestLevel) {
    for (int best : {1, 4, 5, 10, 25}) {
        GM::SetBestLevel(best);
        // Hiding first makes ShowTitle a real activation on each pass; the label and the enemy are
        // set up when the title is shown.
        title->SetActive(false);
        ShowTitle();
        EXPECT_EQ(title->FindDeep("LevelText")->GetComponent<Text>()->text, Concat("LEVEL.", best));
        // Two steps lead to the look: the best level gives an enemy image number, and
        // challengeImageMatch turns that into a row of the enemy image table.
        const size_t row = static_cast<size_t>(Enemy::challengeImageMatch[static_cast<size_t>(GM::BestLevelEnemyImageNum())]);
        EXPECT_EQ(screen->enemy->imageSprites, LookSprites(row)) << "best level " << best;
    }
}

TEST_F(TitleTest, AnEquippedCostumeThatIsNotOwnedGoesBackToTheFirst) {
    // SetUp grants the starter costumes only, so neither of these ids is owned.
    GM::SetDressId(5);
    GM::SetWeaponId(7);
    ShowTitle();
    EXPECT_EQ(GM::DressId(), 0);
    EXPECT_EQ(GM::WeaponId(), 0);
    TitlePlayer& player = *screen->player;
    ASSERT_EQ(player.imageSprites.size(), 3u);
    // Without this check, two failed lookups would both be null and the comparison below would
    // pass.
    EXPECT_NE(player.imageSprites[0], nullptr);
    EXPECT_EQ(player.imageSprites[0], ImageManager::GetSprite(ImageManager::DressSpriteAtlasList()[0], "dress00_1"));
    EXPECT_EQ(player.weaponSprites[0], ImageManager::GetSprite(ImageManager::WeaponSpriteAtlasList()[0], "weapon00_1"));
}

TEST_F(TitleTest, TheBucketHoldsItsTwoFramesForTheirOwnTimes) {
    ShowTitle();
    // The show itself was one frame ago; restart the count from a fresh show.
    title->SetActive(false);
    title->SetActive(true);
    EXPECT_EQ(screen->bucket->CurImageNum(), 1);
    // 0.04 s are counted at the start: frame 1 changes after more than 0.13 s
    // in all (0.1 s from now at 60 frames a second), frame 0 after 0.07 s.
    EXPECT_EQ(ChangesOver(*screen->bucket, 20), (std::vector<int>{6, 10, 18}));
}

TEST_F(TitleTest, TheEnemyStartsOneFrameOnAndFinishesAtFrameZero) {
    ShowTitle();
    title->SetActive(false);
    title->SetActive(true);
    TitleUnit& enemy = *screen->enemy;
    EXPECT_EQ(enemy.CurImageNum(), 3);  // its start already exceeds one frame time
    // Finishing lets the loop run on to frame 0 and stop there; the later one-second wait shows
    // that it does not start again.
    enemy.FinishAnimate();
    Pass(0.2);
    EXPECT_EQ(enemy.CurImageNum(), 0);
    EXPECT_FALSE(enemy.Animating());
    Pass(1);
    EXPECT_EQ(enemy.CurImageNum(), 0);
}

TEST_F(TitleTest, TheStartButtonFinishesTheEnemyIntoTheFirstLook) {
    GM::SetBestLevel(3);
    ShowTitle();
    // Guards the test: if level 3 already showed the first look, the change checked below would
    // prove nothing.
    ASSERT_NE(screen->enemy->imageSprites, LookSprites(0));
    screen->OnClickStartButton();
    Pass(0.4);
    EXPECT_EQ(screen->enemy->imageSprites, LookSprites(0));
    EXPECT_EQ(screen->enemy->CurImageNum(), 0);
    EXPECT_FALSE(screen->enemy->Animating());
}

TEST_F(TitleTest, StartSendsTheTitleAwayAndTheMenuButtonsVanish) {
    ShowTitle();
    Pass(1);  // the title has dropped in, the buttons have popped in
    Node& image = *title->FindDeep("TitleImage");
    // Read after the drop-in has ended; taken earlier, it would be a point on the way and not the
    // resting place.
    const float restY = image.Transform().anchoredPosition.y;
    screen->OnClickStartButton();
    Pass(0.5);
    EXPECT_GT(image.Transform().anchoredPosition.y, restY + 500);
    for (const char* button : {"StartButton", "CostumeButton", "SettingsButton", "MoreGameButton"})
        EXPECT_NEAR(title->FindDeep(button)->Transform().localScale.x, 0, 0.01f) << button;
}

TEST_F(TitleTest, FigureLoopsSkipTheirSkippedFramesUnlessFinishing) {
    ShowTitle();
    TitleUnit& enemy = *screen->enemy;
    enemy.StartAnimate(0, 0.05f, {1, 2}, 0, {});
    std::vector<int> seen;
    // Repeated numbers are folded into one entry. Thirty frames are 0.5 s, about ten changes at
    // 0.05 s each, which leaves enough entries for the four compared below.
    for (int i = 0; i < 30; ++i) {
        Frame();
        if (seen.empty() || seen.back() != enemy.CurImageNum()) seen.push_back(enemy.CurImageNum());
    }
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 4), (std::vector<int>{0, 3, 0, 3}));
}

TEST_F(TitleTest, FigureLoopsReadFrameTimesOnlyInsideTheirList) {
    ShowTitle();
    TitleUnit& enemy = *screen->enemy;
    const int frames = static_cast<int>(enemy.imageSprites.size());
    ASSERT_GT(frames, 1);
    // Long times of their own for the listed frames; a frame outside the
    // list goes by the common frame time instead.
    const std::vector<float> times(static_cast<size_t>(frames), 10.f);
    for (int start : {-1, frames, frames + 3}) {
        SCOPED_TRACE(start);
        enemy.StartAnimate(start, 0.05f, {}, 0, times);
        const std::vector<int> changes = ChangesOver(enemy, 10);
        ASSERT_FALSE(changes.empty());
        // The common time of 0.05 s is three frames, so a change by the fifth shows it was used;
        // the listed 10 s would give no change within these ten frames.
        EXPECT_LE(changes.front(), 5);
        EXPECT_GE(enemy.CurImageNum(), 0);
        EXPECT_LT(enemy.CurImageNum(), frames);
    }
}

}  // namespace
}  // namespace tw
