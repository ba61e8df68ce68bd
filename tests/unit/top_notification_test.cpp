/*
 * Tests the banner that slides in from the top to show unlocks and achievement progress. Notices
 * are queued by ShowProgress and ShowUnlock, and a runner then works through them frame by frame:
 * slide in, show, slide out. The fixture wires the panels by hand, records the icons asked for,
 * and RunToEnd counts slides by watching the banner's position. Consecutive progress notices that
 * share one achievement list stay in place, while other changes of notice send the banner out and
 * in again.
 */
#include "ui/top_notification.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

// Each call makes a new shared list. The banner tells achievements apart by this pointer, so steps
// of one achievement must pass the same list.
AchieveInfoList List(std::vector<AchieveInfo> rows) {
    return std::make_shared<const std::vector<AchieveInfo>>(std::move(rows));
}

// The gauge runs from the from value to the to value, measured between min and max: 100 to 150
// within 100 to 200 fills it from 0 to 0.5.
AchievementProgress Progress(const AchieveInfoList& infos, int index, float from, float to, float min, float max) {
    AchievementProgress p;
    p.SetInfos(infos);
    p.SetIndex(index);
    p.SetFromValue(from);
    p.SetToValue(to);
    p.SetMinValue(min);
    p.SetMaxValue(max);
    return p;
}

UnlockNotice Unlock(CostumeType kind, int number) {
    UnlockNotice n;
    n.SetKind(kind);
    n.SetNumber(number);
    return n;
}

// A banner with every panel part, in a scene whose frames are 1/60 s.
class TopNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is static and outlives a test, so each one starts from a reset clock.
        Time::Reset();
        Node& canvas = *ui.canvasNode;
        Node& banner = test::UiScene::Box(canvas, "Banner", {0, 200}, {900, 180}, {0.5f, 1});
        // The banner starts hidden; the first notice is expected to switch its node on.
        banner.SetActive(false);
        TopNotification::Settings settings;
        settings.startPosY = 200;
        settings.endPosY = -100;
        settings.moveTime = 0.25f;
        settings.showTime = 1.5f;
        settings.showProgressTime = 0.5f;
        // Stands in for the icon lookup: it notes each request in order and returns no sprite, so
        // a test can check what was asked for without any images.
        settings.iconOf = [this](CostumeType kind, int id) {
            asked.push_back({kind, id});
            return nullptr;
        };
        top = &banner.AddComponent<TopNotification>(settings);
        top->unlock = &banner.CreateChild("Unlock");
        top->unlockIcon = &top->unlock->CreateChild("Icon").AddComponent<Image>();
        top->unlockText = &top->unlock->CreateChild("Text").AddComponent<Text>();
        top->progress = &banner.CreateChild("Progress");
        top->gauge = &top->progress->CreateChild("Gauge").AddComponent<Image>();
        top->prev = &top->progress->CreateChild("Prev");
        top->prevIcon = &top->prev->AddComponent<Image>();
        top->nextIcon = &top->progress->CreateChild("Next").AddComponent<Image>();
        top->progressText = &top->progress->CreateChild("Text").AddComponent<Text>();
    }

    // Frames until the runner ends; counts arrivals in place and departures.
    void RunToEnd() {
        // Starts from the current position, so a banner already in place is not counted as an
        // arrival.
        float last = top->PosY();
        // The limit is 1800 frames, or 30 s, so a runner that never ends fails the assertion below
        // instead of hanging the test.
        for (int frame = 0; frame < 60 * 30 && top->Running(); ++frame) {
            ui.Frame();
            const float y = top->PosY();
            // The exact comparison relies on a slide ending precisely on its target. Looking at
            // the previous frame too makes a banner that stands still count once.
            if (y == -100 && last != -100) ++arrivals;
            if (y == 200 && last != 200) ++departures;
            // Sampled in each frame with progress showing, so an overshoot in the middle of the
            // fill is caught even if the gauge ends at the right value.
            if (top->ProgressShowing()) maxFill = std::max(maxFill, top->gauge->fillAmount);
            last = y;
        }
        ASSERT_FALSE(top->Running());
    }

    test::UiScene ui;
    TopNotification* top = nullptr;
    std::vector<std::pair<CostumeType, int>> asked;
    int arrivals = 0, departures = 0;
    float maxFill = 0;
};

TEST_F(TopNotificationTest, ProgressOfOneAchievementStaysInPlaceAndAnotherNoticeSlidesOutBetween) {
    const AchieveInfoList score = List({{CostumeUnlockCondition::Score, 100, CostumeType::Weapon, 5},
                                        {CostumeUnlockCondition::Score, 200, CostumeType::Weapon, 6}});
    top->ShowProgress(Progress(score, 0, 50, 100, 0, 100));
    // Queued before a frame has run and with the same list, so the banner swaps its content in
    // place: one arrival and one departure for two notices.
    top->ShowProgress(Progress(score, 1, 100, 150, 100, 200));
    EXPECT_TRUE(top->GetNode().ActiveSelf());
    RunToEnd();
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(departures, 1);
    EXPECT_EQ(top->progressText->text, "150/200");
    EXPECT_FLOAT_EQ(top->gauge->fillAmount, 0.5f);

    arrivals = departures = 0;
    top->ShowProgress(Progress(score, 0, 50, 100, 0, 100));
    // The unlock sits between two steps of the same achievement and breaks their run, so each of
    // the three notices gets its own slide in and out.
    top->ShowUnlock(Unlock(CostumeType::Challenge, 3));
    top->ShowProgress(Progress(score, 1, 100, 150, 100, 200));
    RunToEnd();
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(departures, 3);

    // Another achievement's list is another banner, even for equal rows.
    arrivals = departures = 0;
    const AchieveInfoList copy = List(*score);
    top->ShowProgress(Progress(score, 0, 0, 10, 0, 100));
    top->ShowProgress(Progress(copy, 0, 10, 20, 0, 100));
    RunToEnd();
    EXPECT_EQ(arrivals, 2);
    EXPECT_FLOAT_EQ(top->PosY(), 200);
}

TEST_F(TopNotificationTest, AGaugePastItsMaximumFillsToFullAndNoFurther) {
    const AchieveInfoList videos = List({{CostumeUnlockCondition::WatchVideoDress, 3, CostumeType::Dress, 4}});
    // Unclamped, 7 of 3 would fill to 2.33. The gauge stops at 1, but the text keeps the real
    // count.
    top->ShowProgress(Progress(videos, 0, 2, 7, 0, 3));
    RunToEnd();
    EXPECT_FLOAT_EQ(maxFill, 1.f);
    EXPECT_FLOAT_EQ(top->gauge->fillAmount, 1.f);
    EXPECT_EQ(top->progressText->text, "7/3");
}

TEST_F(TopNotificationTest, TheGaugeFillsInTheMiddleOfTheShowTime) {
    const AchieveInfoList list = List({{CostumeUnlockCondition::Score, 100, CostumeType::Weapon, 5}});
    top->ShowProgress(Progress(list, 0, 0, 100, 0, 100));
    // Slide in (0.25 s), then the fill runs from 0.5 s to 1.0 s of the 1.5 s show.
    std::vector<float> fills;
    while (top->Running() && !top->ProgressShowing()) ui.Frame();
    // The fill window is centred in the show time: (1.5 - 0.5) / 2 = 0.5 s lie before it and after
    // it. Entry i is read after i + 1 frames, so fills[44] is at 45/60 = 0.75 s, halfway through
    // the fill.
    for (int frame = 0; frame < 90; ++frame) {
        ui.Frame();
        fills.push_back(top->gauge->fillAmount);
    }
    EXPECT_FLOAT_EQ(fills[20], 0.f);   // 0.35 s
    EXPECT_NEAR(fills[44], 0.5f, 0.05f);  // 0.75 s
    EXPECT_FLOAT_EQ(fills[70], 1.f);   // 1.18 s
}

TEST_F(TopNotificationTest, ContentOfEachNotice) {
    const AchieveInfoList rows = List({{CostumeUnlockCondition::LevelComplete, 20, CostumeType::Dress, 60},
                                       {CostumeUnlockCondition::LevelComplete, 50, CostumeType::Dress, 61}});
    top->ShowUnlock(Unlock(CostumeType::Challenge, 4));
    // The panels and texts are filled in by the runner, so a frame has to pass before they can be
    // checked.
    ui.Frame();
    EXPECT_TRUE(top->unlock->ActiveSelf());
    EXPECT_FALSE(top->progress->ActiveSelf());
    EXPECT_EQ(top->unlockText->text, "CHALLENGE OPEN");
    // The longer caption gets a smaller size than the plain "UNLOCK", which is set at 40. Checking
    // both in turn shows that the size is set anew for each notice.
    EXPECT_EQ(top->unlockText->fontSize, 34);
    RunToEnd();

    top->ShowUnlock(Unlock(CostumeType::Weapon, 12));
    ui.Frame();
    EXPECT_EQ(top->unlockText->text, "UNLOCK");
    EXPECT_EQ(top->unlockText->fontSize, 40);
    RunToEnd();

    top->ShowProgress(Progress(rows, 0, 5, 10, 0, 20));
    ui.Frame();
    EXPECT_TRUE(top->progress->ActiveSelf());
    EXPECT_FALSE(top->prev->ActiveSelf());  // the first row has no reward before it
    RunToEnd();
    top->ShowProgress(Progress(rows, 1, 20, 30, 20, 50));
    ui.Frame();
    EXPECT_TRUE(top->prev->ActiveSelf());
    RunToEnd();
    using P = std::pair<CostumeType, int>;
    // Unlocks ask for their own number. The first progress row asks for its own reward only (60),
    // the second for the previous reward and then its own (60, 61).
    EXPECT_EQ(asked, (std::vector<P>{{CostumeType::Challenge, 4}, {CostumeType::Weapon, 12}, {CostumeType::Dress, 60},
                                     {CostumeType::Dress, 60}, {CostumeType::Dress, 61}}));
}

TEST_F(TopNotificationTest, AnUnlockStaysAtLeastASecondInPlace) {
    // Shorter than the minimum for unlocks. The bounds below allow about 60 frames, which rules
    // out both these 0.2 s (12 frames) and the 1.5 s from SetUp (90 frames).
    top->settings.showTime = 0.2f;
    top->ShowUnlock(Unlock(CostumeType::Dress, 3));
    while (top->Running() && !top->UnlockShowing()) ui.Frame();
    int shown = 0;
    while (top->UnlockShowing()) {
        ui.Frame();
        ++shown;
    }
    EXPECT_GE(shown, 59);
    EXPECT_LE(shown, 62);
}

}  // namespace
}  // namespace tw
