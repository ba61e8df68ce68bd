/*
 * Checks how the on-screen gold counter follows the stored balance. The balance changes through
 * GameManager::TakeGold; GameManager::UpdateGoldInfo then makes the enabled counters under the
 * canvas named MainCanvas count to the new amount over several frames, while enabling a counter
 * shows the amount at once. The helpers read the text and the size fitter of the GoldText child,
 * and the scene's Frame() drives the counting, so waits are measured in frames.
 */
#include "screens/gold_info.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "engine/content_size_fitter.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/time.h"
#include "screens/gold_info_builder.h"
#include "support/game_state_fixture.h"
#include "support/ui_scene.h"
#include "ui/sliding_number.h"

namespace tw {
namespace {

constexpr double kStep = 1.0 / 60.0;

class GoldInfoTest : public test::GameStateTest {
protected:
    test::UiScene ui;

    void SetUp() override {
        GameStateTest::SetUp();
        // The refresh finds its counters through this canvas name; a counter under "OtherCanvas"
        // is not reached.
        ui.canvasNode->SetName("MainCanvas");
    }
    void TearDown() override {
        // The time scale is global and one test sets it to 0, so it is put back before the next
        // test runs.
        Time::timeScale = 1;
        GameStateTest::TearDown();
    }

    Node& Counter(Node& parent) { return BuildGoldInfo(parent, {{0.5f, 0.5f}, {0, 0}, {320, 90}}); }
    static const std::string& Shown(Node& counter) { return counter.Find("GoldText")->GetComponent<Text>()->text; }
    static ContentSizeFitter& Fitter(Node& counter) { return *counter.Find("GoldText")->GetComponent<ContentSizeFitter>(); }

    // Seconds until the counter shows the amount.
    double SecondsUntilShown(Node& counter, int amount, int limit = 600) {
        // A frame is drawn before each look, so the smallest result is 1/60 s. The default limit
        // of 600 frames is 10 s, after which -1 reports that the amount did not appear.
        for (int frame = 1; frame <= limit; ++frame) {
            ui.Frame();
            if (Shown(counter) == std::to_string(amount)) return frame * kStep;
        }
        return -1;
    }
};

TEST_F(GoldInfoTest, AnEnabledCounterShowsTheGoldAtOnce) {
    GameManager::TakeGold(500);
    Node& counter = Counter(*ui.canvasNode);
    EXPECT_EQ(Shown(counter), "500");

    counter.SetActive(false);
    GameManager::TakeGold(250);
    counter.SetActive(true);
    EXPECT_EQ(Shown(counter), "750");  // no count from the old amount
}

TEST_F(GoldInfoTest, EachRefreshCountsOverItsOwnDuration) {
    Node& counter = Counter(*ui.canvasNode);
    Time::timeScale = 0;  // counting runs in real time
    const struct {
        int added;
        double seconds;
    } cases[] = {{50, 0.25}, {5000, 1.25}, {50, 0.25}};
    // The second 50 must again take 0.25 s, which shows that the 1.25 s of the 5000 before it is
    // not kept. The tolerance is one and a half frames, 0.025 s.
    for (const auto& c : cases) {
        GameManager::TakeGold(c.added);
        GameManager::UpdateGoldInfo();
        EXPECT_NE(Shown(counter), std::to_string(GameManager::Gold()));
        EXPECT_NEAR(SecondsUntilShown(counter, GameManager::Gold()), c.seconds, 1.5 * kStep) << c.added;
    }
}

TEST_F(GoldInfoTest, LargeAmountsUseTheFixedBox) {
    Node& counter = Counter(*ui.canvasNode);
    GoldInfo& info = *counter.GetComponent<GoldInfo>();
    Node& number = *counter.Find("GoldText");
    // 99999 is the last amount whose box follows the text; 100000, the first with six digits,
    // switches the fitter off.
    info.FitSize(99999);
    EXPECT_TRUE(Fitter(counter).Enabled());
    info.FitSize(100000);
    EXPECT_FALSE(Fitter(counter).Enabled());
    EXPECT_EQ(number.Transform().sizeDelta, (Vector2{140, 80}));
    ui.Layout();
    EXPECT_EQ(number.Transform().sizeDelta, (Vector2{140, 80}));  // layout leaves it alone
    info.FitSize(5);
    EXPECT_TRUE(Fitter(counter).Enabled());

    // The same rule must hold when the amount arrives through a refresh and not through a direct
    // FitSize call.
    GameManager::TakeGold(123456);
    GameManager::UpdateGoldInfo();
    EXPECT_FALSE(Fitter(counter).Enabled());
}

TEST_F(GoldInfoTest, ARefreshReachesTheEnabledCountersUnderTheMainCanvas) {
    Node& shown = Counter(*ui.canvasNode);
    Node& panel = test::UiScene::Box(*ui.canvasNode, "Panel", {0, 0}, {600, 600});
    Node& nested = Counter(panel);
    Node& hidden = Counter(*ui.canvasNode);
    hidden.SetActive(false);
    Node& outside = ui.scene.Root().CreateChild("OtherCanvas");
    Node& stray = Counter(outside);

    GameManager::TakeGold(40);
    GameManager::UpdateGoldInfo();
    // A timeout gives -1, so greater than zero means the amount appeared. The frames spent waiting
    // also move the nested counter, which can be read right after.
    EXPECT_GT(SecondsUntilShown(shown, 40), 0);
    EXPECT_EQ(Shown(nested), "40");
    EXPECT_EQ(Shown(hidden), "0");
    EXPECT_EQ(Shown(stray), "0");

    hidden.SetActive(true);  // takes the gold itself
    EXPECT_EQ(Shown(hidden), "40");
}

TEST_F(GoldInfoTest, ACounterWithoutItsNumberOnlyLogs) {
    Log::Capture cap;
    Node& node = ui.canvasNode->CreateChild("BrokenGoldInfo");
    // The node gets the component but no GoldText child, and the refresh still has to get past it.
    node.AddComponent<GoldInfo>();
    GameManager::UpdateGoldInfo();
    EXPECT_TRUE(cap.Contains("has no number"));
}

}  // namespace
}  // namespace tw
