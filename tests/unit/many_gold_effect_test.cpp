// The gold reward popup: the self-closing shower over a frozen bout, the
// video multiplier offer in every way a video can end, and the guard that
// books a multiplied reward once per offer.
#include <gtest/gtest.h>

#include <vector>

#include "app/ingame_assembly.h"
#include "bout/gold_effect.h"
#include "bout/ingame_links.h"
#include "bout/many_gold_effect.h"
#include "bout/many_gold_effect_builder.h"
#include "core/gold_info_receiver.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/text.h"
#include "services/admob_banner.h"
#include "support/ads_scene.h"

namespace tw {
namespace {

using Script = AdSimulator::Script;
using Fill = AdSimulator::Fill;
using RewardReport = AdSimulator::RewardReport;

// A gold counter that remembers what it was told.
class CounterProbe : public CloneableComponent<CounterProbe>, public GoldInfoReceiver {
public:
    // Keeps each value in order, so a test can check both the last number shown and how many
    // updates came.
    void SetGoldInfoNumber(int value) override { shown.push_back(value); }
    std::vector<int> shown;
};

// A video that loads in 0.3 s, runs for 2 s and is closed at 2.5 s, so it is watched to its end.
// An autoCloseAfter below adLength makes it one that is closed early.
Script Video() {
    Script s;
    s.loadLatency = 0.3;
    s.adLength = 2;
    s.autoCloseAfter = 2.5;
    return s;
}

class GoldPopup {
public:
    // `ads` is the first member, so the scene exists before this body adds to it. The fixed seed
    // makes the random draws the same in each run.
    explicit GoldPopup(const Script& script = Video()) : ads(script) {
        Random::Seed(7);
        ads.canvasNode->SetName("MainCanvas");
        ads.scene.Root().CreateChild("GameManager").AddComponent<GameManager>();
        LinkBoutToShell();  // the popup asks the ad facade for its video
        counter = &ads.canvasNode->CreateChild("GoldInfo").AddComponent<CounterProbe>();
        popup = &BuildManyGoldEffect(*ads.canvasNode);
        ads.RunFor(1);  // the start-up loads have answered
    }
    // The links are static and would outlive this popup. The body runs before the members are
    // destroyed, so they are reset while the scene still stands.
    ~GoldPopup() { IngameLinks::Reset(); }

    int ActiveCoins() const {
        int n = 0;
        for (GoldEffect* c : popup->Coins()) n += c->GetNode().ActiveSelf() ? 1 : 0;
        return n;
    }
    bool Shown() const { return popup->GetNode().ActiveSelf(); }
    std::string Label() const { return popup->goldText->text; }
    bool OfferButtonsShown() const {
        return popup->rewardButton->GetNode().ActiveSelf() && popup->noThanksButton->GetNode().ActiveSelf();
    }
    void Click(Button* button) {
        // The tap aims at the button's placed rectangle, so the layout must be current first,
        // above all for a button that has only just been shown.
        ads.Layout();
        ads.Tap(ads.CentreOf(button->GetNode()));
    }

    test::AdsScene ads;
    CounterProbe* counter = nullptr;
    ManyGoldEffect* popup = nullptr;
};

TEST(ManyGoldEffect, SelfClosingPopupPlaysOverAFrozenBout) {
    GoldPopup g;
    const ManyGoldEffect::Settings& s = g.popup->settings;
    EXPECT_FLOAT_EQ(g.popup->GetTotalAnimTime(), s.animTime + s.goldInfoWaitTime + s.goldInfoShowTime);

    // With game time stopped, the popup can only advance on real time.
    Time::timeScale = 0;
    g.popup->Init(10, false, false, nullptr);
    // Runs frames until `t` seconds after the popup opened.
    const double opened = Time::realtimeSinceStartup;
    // Each wait is worked out from the opening moment, so frames that overshoot do not add up.
    // Calls must go forward in time.
    auto at = [&](double t) { g.ads.RunFor(opened + t - Time::realtimeSinceStartup); };
    // With several coins, the check at half time can find some but not all of them out.
    ASSERT_GT(g.popup->Coins().size(), 4u);
    const int n = static_cast<int>(g.popup->Coins().size());
    EXPECT_TRUE(g.Shown());
    EXPECT_EQ(g.Label(), "+10");
    EXPECT_FALSE(g.popup->rewardButton->GetNode().ActiveSelf());
    EXPECT_FALSE(g.popup->noThanksButton->GetNode().ActiveSelf());
    EXPECT_EQ(g.ActiveCoins(), 0);

    at(s.animTime / 2);
    EXPECT_GT(g.ActiveCoins(), 0);
    EXPECT_LT(g.ActiveCoins(), n) << "the coins come one by one";
    // The extra 0.02 s, like the 0.03 s further down, leaves room for the frame in which the step
    // happens.
    at(s.animTime + 0.02);
    EXPECT_EQ(g.ActiveCoins(), n);
    for (GoldEffect* c : g.popup->Coins()) {
        const Vector2 p = c->Transform().anchoredPosition;
        EXPECT_LE(std::abs(p.x), 300.f);
        EXPECT_LE(std::abs(p.y), 500.f);
        EXPECT_FALSE(c->Bouncing());
    }

    // The wait counts from the opening, not from the end of the shower. The coins thus leave at
    // goldInfoWaitTime + goldInfoShowTime, earlier than GetTotalAnimTime, which adds animTime as
    // well.
    at(s.goldInfoWaitTime + 0.03);
    for (GoldEffect* c : g.popup->Coins()) EXPECT_TRUE(c->Bouncing());
    const float before = g.popup->Coins()[0]->Transform().anchoredPosition.y;
    g.ads.Frame();
    EXPECT_GT(g.popup->Coins()[0]->Transform().anchoredPosition.y, before) << "a bounce starts upward";

    at(s.goldInfoWaitTime + s.goldInfoShowTime + 0.03);
    EXPECT_EQ(g.ActiveCoins(), 0);
    EXPECT_TRUE(g.Shown());
    // The popup outlasts its coins by kCloseAfterCoins, so it was still shown at the check before
    // this one.
    at(s.goldInfoWaitTime + s.goldInfoShowTime + ManyGoldEffect::kCloseAfterCoins + 0.03);
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(GameManager::Gold(), 0) << "the caller books the base amount";
}

TEST(ManyGoldEffect, MultiplierOfferEndsAsThePlayerAndTheVideoDecide) {
    struct Case {
        const char* name;
        Script script;
        bool decline;
        int extraGold;
        std::string label;
        bool offerStillOpen;
    };
    // Copies the standard video and alters one thing, so each case differs from "video watched"
    // only in what it names.
    auto with = [](auto change) {
        Script s = Video();
        change(s);
        return s;
    };
    const Case cases[] = {
        {"video watched", Video(), false, 40, "+50", false},
        {"declined", Video(), true, 0, "+10", false},
        {"video closed early", with([](Script& s) { s.autoCloseAfter = 1; }), false, 0, "+10", true},
        {"no video", with([](Script& s) { s.fill = Fill::NoFill; }), false, 0, "+10", true},
    };
    for (const Case& c : cases) {
        GoldPopup g(c.script);
        GameManager::TakeGold(10);  // the caller's base amount
        g.popup->Init(10, true, false, nullptr);
        ManyGoldEffect::SetTakeAdditionalGold(true);  // left over from an earlier offer
        // Opening again must clear the flag set above. Otherwise the new offer would count as
        // already paid and its video would book nothing.
        g.popup->Init(10, true, false, nullptr);
        EXPECT_FALSE(ManyGoldEffect::TakeAdditionalGold()) << c.name;
        EXPECT_TRUE(g.OfferButtonsShown()) << c.name;
        // Runs past the time at which a popup without an offer would have closed itself.
        g.ads.RunFor(g.popup->GetTotalAnimTime() + 1);
        EXPECT_TRUE(g.Shown()) << c.name << ": the offer waits for the player";

        // Drops the values seen so far, so the checks below see only updates caused by this click.
        g.counter->shown.clear();
        g.Click(c.decline ? g.popup->noThanksButton : g.popup->rewardButton);
        if (c.decline) {
            EXPECT_FALSE(g.Shown()) << c.name;
            EXPECT_EQ(g.counter->shown, std::vector<int>{10}) << c.name << ": the counters refresh at once";
        }
        // Long enough for the 2.5 s video to close and for a rewarded popup to close after it.
        g.ads.RunFor(8);
        EXPECT_EQ(GameManager::Gold(), 10 + c.extraGold) << c.name;
        EXPECT_EQ(g.Label(), c.label) << c.name;
        EXPECT_EQ(ManyGoldEffect::TakeAdditionalGold(), c.extraGold > 0) << c.name;
        EXPECT_EQ(g.Shown(), c.offerStillOpen) << c.name;
        // When the video fails or is cut short, both buttons must be there again, not just the
        // popup.
        EXPECT_EQ(g.Shown() && g.OfferButtonsShown(), c.offerStillOpen) << c.name;
        EXPECT_FALSE(g.popup->WaitingForAd()) << c.name << ": the player may try again";
        if (c.extraGold > 0) {
            EXPECT_FALSE(g.counter->shown.empty()) << c.name;
            EXPECT_EQ(g.counter->shown.back(), 10 + c.extraGold) << c.name;
        }
    }
}

TEST(ManyGoldEffect, AVideoRewardBooksOncePerOffer) {
    struct Case {
        const char* name;
        RewardReport report;
        // What happens to the popup while the video plays.
        enum { Nothing, Declined, ReopenedWithoutOffer } meanwhile;
        int extraGold;
    };
    const Case cases[] = {
        {"reported once", RewardReport::OnCompletion, Case::Nothing, 40},
        {"reported twice", RewardReport::Twice, Case::Nothing, 40},
        {"popup declined before the reward", RewardReport::OnCompletion, Case::Declined, 0},
        {"popup reopened without offer", RewardReport::OnCompletion, Case::ReopenedWithoutOffer, 0},
    };
    for (const Case& c : cases) {
        Script s = Video();
        s.reward = c.report;
        // Unlike the test above, nothing books the base amount here, so the total gold is the
        // extra alone: 40 or 0.
        GoldPopup g(s);
        g.popup->Init(10, true, false, nullptr);
        g.ads.RunFor(1);
        // Calls the handler directly, so the second tap reaches it whatever the buttons show. The
        // count of one "Show Rewarded" below proves that it started no second video.
        g.popup->OnClickReward();
        g.popup->OnClickReward();  // a second tap in the same moment
        // Half a second into a video of 2 s, so what follows happens before the reward is
        // reported.
        g.ads.RunFor(0.5);
        ASSERT_TRUE(AdSimulator::FullScreenShowing()) << c.name;
        // The video still plays on and reports its reward, but the offer it belonged to is gone,
        // so nothing may be booked.
        if (c.meanwhile == Case::Declined) g.popup->OnClickNoThanks();
        // The new amount of 3 must not be multiplied by a reward earned for the earlier 10.
        if (c.meanwhile == Case::ReopenedWithoutOffer) g.popup->Init(3, false, false, nullptr);
        g.ads.RunFor(8);
        EXPECT_EQ(GameManager::Gold(), c.extraGold) << c.name;
        EXPECT_EQ(AdSimulator::Calls().Contains("Show Rewarded thumpwell/rewarded-click"), true) << c.name;
        EXPECT_EQ(test::AdsScene::CountCalls("Show Rewarded"), 1) << c.name;
    }
}

TEST(ManyGoldEffect, GivenBannerHidesWhileThePopupShows) {
    GoldPopup g;
    AdmobBanner& banner = BuildBottomBanner(*g.ads.canvasNode);
    banner.ShowAd(false);
    // Gives the banner time to load, since the hiding can only be tested on a banner that is
    // visible.
    g.ads.RunFor(1);
    ASSERT_EQ(AdSimulator::VisibleBannerCount(), 1);
    g.popup->Init(10, false, true, &banner);
    // Checked with no frame in between, so Init itself has to hide the banner. The back panel is
    // on for as long as the banner is hidden.
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    EXPECT_TRUE(banner.backPanel->Enabled());
    g.ads.RunFor(g.popup->GetTotalAnimTime() + 0.5);
    EXPECT_FALSE(g.Shown());
    // The banner may come back slightly after the popup has gone, hence the extra 0.1 s.
    g.ads.RunFor(0.1);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);
    EXPECT_FALSE(banner.backPanel->Enabled());
}

TEST(ManyGoldEffect, OpeningAgainWhileClosingIsNotCutShort) {
    GoldPopup g;
    g.popup->Init(10, false, false, nullptr);
    // Stops 0.3 s short of the total time, with the end of the first showing close by.
    g.ads.RunFor(g.popup->GetTotalAnimTime() - 0.3);
    g.popup->Init(10, true, false, nullptr);
    // Three seconds run well past the end of the first showing, so a close left over from it would
    // hide the new offer.
    g.ads.RunFor(3);
    EXPECT_TRUE(g.Shown()) << "the new offer stays until the player answers";
    EXPECT_TRUE(g.OfferButtonsShown());
}

}  // namespace
}  // namespace tw
