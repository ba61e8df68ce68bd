// Gold and costumes are booked once per opening of the capsule screen and
// the random box, whatever the rewarded videos do: filled, unfilled,
// failing, offline, reporting twice or after their close.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "platform/local_notifications.h"
#include "platform/ad_simulator.h"
#include "platform/android_bridge.h"
#include "screens/costume_book.h"
#include "support/capsule_scene.h"

namespace tw {
namespace {

using GM = GameManager;

enum class Video { None, Filled, Unfilled, Failing, Offline, Twice, AfterClose };

const char* NameOf(Video v) {
    switch (v) {
        case Video::None: return "no video";
        case Video::Filled: return "filled";
        case Video::Unfilled: return "unfilled";
        case Video::Failing: return "failing";
        case Video::Offline: return "offline";
        case Video::Twice: return "finishing twice";
        case Video::AfterClose: return "finishing after close";
    }
    return "";
}

// The player is rewarded for the video. A report after the video closed
// comes too late: the ad facade grants nothing for it.
bool Rewards(Video v) { return v == Video::Filled || v == Video::Twice; }

class CapsuleBookingTest : public test::CapsuleTest {
protected:
    static constexpr int kStartGold = 500;

    // The stand-in serves this from the start of a case (a preloaded video
    // keeps the answer it had when it loaded).
    Video scripted = Video::None;
    AdSimulator::Script AdScript() const override { return ScriptFor(scripted); }

    static AdSimulator::Script ScriptFor(Video v) {
        AdSimulator::Script s = QuickVideos();
        switch (v) {
            case Video::Unfilled: s.fill = AdSimulator::Fill::NoFill; break;
            case Video::Failing: s.showFails = true; break;
            case Video::Twice: s.reward = AdSimulator::RewardReport::Twice; break;
            case Video::AfterClose: s.reward = AdSimulator::RewardReport::AfterClose; break;
            default: break;
        }
        return s;
    }
    static long CancelAlls() {
        const auto& calls = LocalNotifications::Calls().Lines();
        return std::count(calls.begin(), calls.end(), "CancelAll");
    }
    static void GoOnline(Video v) { AndroidBridge::SetOnline(v != Video::Offline); }
    // Waits out a video asked for: for a report after the close, only up to
    // the close, so the player moves on before the late reward comes.
    void WatchVideo(Video v) {
        if (v == Video::AfterClose) {
            Pass(0.5);
            for (int i = 0; i < 600 && (VideoShowing() || gacha->waitingForAd || RandomBoxScreen::instance->waitingForAd); ++i)
                Frame();
            return;
        }
        Pass(4);
    }
    void ResultAt(int gold) {
        GM::SpendGold(GM::Gold());
        GM::TakeGold(gold);
        score->Init(0, 10, 100, false, false);
        Frame();
    }
};

TEST_F(CapsuleBookingTest, ACapsuleDrawIsBookedOnceOnClosingWhateverTheExchangeVideoDoes) {
    for (const bool freeGift : {false, true}) {
        for (const Video video : {Video::None, Video::Filled, Video::Unfilled, Video::Failing, Video::Offline,
                                  Video::Twice, Video::AfterClose}) {
            const std::string name = std::string(freeGift ? "free gift, " : "paid draw, ") + NameOf(video);
            scripted = video;
            Fresh();
            const long cancelAllsBefore = CancelAlls();
            // Due for the gift; two hours ago, not yet due again, for a paid draw.
            const DateTime taken{2024, 5, 31, freeGift ? 3 : 8, 0, 0};
            GM::SetTakeFreeGiftTime(taken);
            ResultAt(kStartGold);
            Click(*panel, freeGift ? "FreeGiftButton" : "GachaButton");
            ASSERT_TRUE(GachaScreen::Active()) << name;
            ASSERT_TRUE(WaitForLever()) << name;
            TurnLever();
            ASSERT_TRUE(RunUntilPrizeShows()) << name;
            ASSERT_TRUE(ResultShows()) << name;
            const CostumeType firstKind = GachaScreen::costumeType;
            const int firstId = GachaScreen::costumeId;
            // Nothing is booked while the screen shows.
            EXPECT_EQ(GoldInStore(), kStartGold) << name;
            EXPECT_EQ(OwnedInStore(), 2) << name;

            bool exchanged = false;
            if (video != Video::None) {
                GoOnline(video);
                Click(gacha->GetNode(), "ExchangeButton");
                // The back key waits for the video (offline none was asked for).
                if (video != Video::Offline) {
                    gacha->OnClickBackButton();
                    EXPECT_TRUE(GachaScreen::Active()) << name;
                }
                WatchVideo(video);
                exchanged = Rewards(video);
                EXPECT_EQ(machine->Picked(), !exchanged) << name;
                EXPECT_EQ(ResultShows(), !exchanged) << name;
                if (exchanged) {
                    ASSERT_TRUE(WaitForLever()) << name;  // the coin is in already
                    TurnLever();
                    ASSERT_TRUE(RunUntilPrizeShows()) << name;
                }
            }
            const CostumeType kind = GachaScreen::costumeType;
            const int id = GachaScreen::costumeId;
            gacha->OnClickBackButton();
            EXPECT_FALSE(GachaScreen::Active()) << name;
            Pass(0.8);  // a late reward, if any, arrives now and must change nothing
            gacha->OnExchangeRewarded();  // and so does one reported by hand
            EXPECT_FALSE(GachaScreen::Active()) << name;

            PlayerPrefs::Save();
            EXPECT_EQ(GoldInStore(), freeGift ? kStartGold : kStartGold - GachaScreen::kPrice) << name;
            EXPECT_EQ(OwnedInStore(), 3) << name;
            EXPECT_TRUE(OwnedInStore(kind, id)) << name;
            if (exchanged && (kind != firstKind || id != firstId)) {
                EXPECT_FALSE(OwnedInStore(firstKind, firstId)) << name << ": the exchanged prize was given";
            }
            // Only the gift restarts its timer, and only at closing.
            EXPECT_EQ(GiftHourInStore(), freeGift ? now.hour : taken.hour) << name;
            // The gift's reminders are scheduled anew (all cancelled first) only then.
            EXPECT_EQ(CancelAlls() - cancelAllsBefore, freeGift ? 1 : 0) << name;
            // Back on the score screen, the capsule control is offered again.
            EXPECT_TRUE(Shown(*panel, "GachaButton")) << name;
        }
    }
}

TEST_F(CapsuleBookingTest, ClosingBeforeTheLeverBooksNothingAndKeepsTheGiftTimer) {
    for (const bool freeGift : {false, true}) {
        Fresh();
        const DateTime taken{2024, 5, 31, 3, 0, 0};
        if (freeGift) GM::SetTakeFreeGiftTime(taken);
        bool closed = false;
        GM::TakeGold(kStartGold);
        ASSERT_TRUE(GachaScreen::Show(freeGift ? 1 : 0, [&closed] { closed = true; }));
        ASSERT_TRUE(WaitForLever());
        gacha->OnClickBackButton();
        EXPECT_TRUE(closed);
        EXPECT_EQ(GoldInStore(), kStartGold);
        EXPECT_EQ(OwnedInStore(), 2);
        EXPECT_EQ(GiftHourInStore(), freeGift ? taken.hour : now.hour);
        EXPECT_EQ(GM::FreeGiftTiming(), freeGift);
    }
}

TEST_F(CapsuleBookingTest, BackWaitsForTheCapsuleAndClosesTheBookFirst) {
    GM::TakeGold(kStartGold);
    ASSERT_TRUE(GachaScreen::Show(GachaScreen::kPaidMode, nullptr));
    ASSERT_TRUE(WaitForLever());
    TurnLever();
    ASSERT_TRUE(machine->Play());
    gacha->OnClickBackButton();
    gacha->OnClickGachaBookButton();
    EXPECT_TRUE(GachaScreen::Active());
    EXPECT_FALSE(gacha->costumeBook->Shows());
    ASSERT_TRUE(RunUntilPrizeShows());
    // The book, once the capsule has opened: back closes only the book.
    Click(gacha->GetNode(), "BookButton");
    ASSERT_TRUE(gacha->costumeBook->Shows());
    gacha->OnClickBackButton();
    EXPECT_FALSE(gacha->costumeBook->Shows());
    EXPECT_TRUE(GachaScreen::Active());
    EXPECT_EQ(OwnedInStore(), 2);
    // A second opening while one shows is refused; the first keeps its prize.
    EXPECT_FALSE(GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr));
    EXPECT_TRUE(machine->Picked());
    gacha->OnClickBackButton();
    EXPECT_FALSE(GachaScreen::Active());
    EXPECT_EQ(GoldInStore(), kStartGold - GachaScreen::kPrice);
    EXPECT_EQ(OwnedInStore(), 3);
}

TEST_F(CapsuleBookingTest, TheRandomBoxBooksItsGoldOnceWhateverItsVideosDo) {
    struct Case {
        Video open;     // the score screen's video that opens the box
        Video oneMore;  // the box's video for one more pick
    };
    std::vector<Case> cases;
    for (Video v : {Video::Filled, Video::Unfilled, Video::Failing, Video::Offline, Video::Twice, Video::AfterClose})
        cases.push_back({v, Video::None});
    for (Video v : {Video::Filled, Video::Unfilled, Video::Failing, Video::Offline, Video::Twice, Video::AfterClose})
        cases.push_back({Video::Filled, v});
    for (const Case& c : cases) {
        const std::string name = std::string("opening ") + NameOf(c.open) + ", one more " + NameOf(c.oneMore);
        scripted = c.open;
        Fresh();
        RandomBoxScreen& box = *RandomBoxScreen::instance;
        ResultAt(0);
        GoOnline(c.open);
        Click(*panel, "RandomBoxbutton");
        // The video loaded after this one closes, for one more pick, answers
        // as this case says; the script changes once this one has run out
        // (its reward reported) and before it closes (the next one loads).
        const auto ranOut = [] { return AdSimulator::FullScreenShowing() && AdSimulator::CountdownRemaining() <= 0; };
        for (int i = 0; i < 600 && !ranOut() && !RandomBoxScreen::Active(); ++i) Frame();
        if (c.oneMore != Video::None) AdSimulator::SetScript(ScriptFor(c.oneMore));
        for (int i = 0; i < 240 && !RandomBoxScreen::Active(); ++i) Frame();
        Pass(2);
        if (!Rewards(c.open)) {
            EXPECT_FALSE(RandomBoxScreen::Active()) << name;
            EXPECT_EQ(GoldInStore(), 0) << name;
            continue;
        }
        ASSERT_TRUE(RandomBoxScreen::Active()) << name;
        // Every opening deals three boxes of each amount.
        int total = 0;
        for (RandomBox* b : box.Boxes()) total += b->Gold();
        EXPECT_EQ(total, 390) << name;
        // Back does nothing before the first pick.
        score->OnClickBackButton();
        ASSERT_TRUE(RandomBoxScreen::Active()) << name;
        for (int i = 0; i < 600 && !RandomBoxScreen::pickable; ++i) Frame();
        ASSERT_TRUE(RandomBoxScreen::pickable) << name;
        Pass(0.4);  // the boxes come to rest
        Click(box.GetNode(), "RandomBox2");
        Click(box.GetNode(), "RandomBox5");  // while the first opens: ignored
        Pass(1.5);
        const int first = box.Boxes()[2]->Gold();
        EXPECT_FALSE(box.Boxes()[5]->Opened()) << name;
        ASSERT_TRUE(Shown(box.GetNode(), "OneMoreButton")) << name;

        int second = 0;
        if (c.oneMore == Video::None) {
            Click(box.GetNode(), "NoThanksButton");
        } else {
            GoOnline(c.oneMore);
            Click(box.GetNode(), "OneMoreButton");
            if (c.oneMore != Video::Offline) {
                score->OnClickBackButton();  // waits for the video
                EXPECT_TRUE(RandomBoxScreen::Active()) << name;
            }
            WatchVideo(c.oneMore);
            if (Rewards(c.oneMore)) {
                ASSERT_TRUE(RandomBoxScreen::pickable) << name;
                Click(box.GetNode(), "RandomBox2");  // already open: ignored
                EXPECT_TRUE(RandomBoxScreen::pickable) << name;
                Click(box.GetNode(), "RandomBox7");
                second = box.Boxes()[7]->Gold();
                Pass(1 + box.settings.showPickedGoldTime + 0.5);  // it closes by itself
                EXPECT_FALSE(RandomBoxScreen::Active()) << name;
            } else {
                ASSERT_TRUE(Shown(box.GetNode(), "NoThanksButton")) << name;
                Click(box.GetNode(), "NoThanksButton");
            }
        }
        EXPECT_FALSE(RandomBoxScreen::Active()) << name;
        Pass(1.5);  // late rewards and the counters' refresh
        box.OnOneMoreRewarded();  // one reported by hand changes nothing either
        EXPECT_FALSE(RandomBoxScreen::Active()) << name;
        PlayerPrefs::Save();
        EXPECT_EQ(GoldInStore(), first + second) << name;
    }
}

TEST_F(CapsuleBookingTest, GoldAddedStopsAtTheLargestAmount) {
    ResultAt(0);
    GM::TakeGold(2147483647 - 20);
    RandomBoxScreen& box = *RandomBoxScreen::instance;
    box.Show(nullptr);
    for (int i = 0; i < 600 && !RandomBoxScreen::pickable; ++i) Frame();
    box.Boxes()[0]->OnClickBox();
    Pass(1.5);
    box.OnClickNoThanksButton();
    EXPECT_EQ(GoldInStore(), 2147483647);
}

}  // namespace
}  // namespace tw
