/*
 * Plays the shop as a player would, with taps on a built screen and simulated ads, connection and
 * web pages, and judges the outcome mostly by the gold in the preference store. ShopTest builds
 * the reward popup before the shop, opens the shop and records the addresses it asks to open.
 * ShopVideoTest adds an ad script per parameter and runs the same steps against the shop's video
 * control and the gold shop's. Rewards are booked first and shown by the popup, so tests check the
 * two apart.
 */
#include "screens/shop_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bout/many_gold_effect.h"
#include "bout/many_gold_effect_builder.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/player_prefs.h"
#include "engine/text.h"
#include "platform/android_bridge.h"
#include "screens/gold_shop.h"
#include "screens/shop_screen_builder.h"
#include "screens/theme_element.h"
#include "support/screen_scene.h"

namespace tw {
namespace {

using GM = GameManager;
using Fill = AdSimulator::Fill;
using Report = AdSimulator::RewardReport;

// Gold as the save holds it, read back from the preference store.
int SavedGold() { return PlayerPrefs::GetInt("Gold", 0); }

// The shop over a clean save, with the gold reward popup it opens.
class ShopTest : public test::ScreenTest {
protected:
    Node* shopNode = nullptr;
    ShopScreen* shop = nullptr;
    // Addresses passed to the open-URL handler, in order. It starts empty for each test because
    // gtest builds a new fixture object every time.
    std::vector<std::string> opened;

    void SetUp() override {
        ScreenTest::SetUp();
        // The handler captures this fixture, so TearDown has to clear it before the object goes.
        // Returning true reports that the page opened, which the social rewards depend on.
        Device::SetOpenUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Node& popup = BuildManyGoldEffect(CanvasNode()).GetNode();
        popup.SetActive(true);  // registers, as the shell has it do
        popup.SetActive(false);
        shopNode = &BuildShopScreen(CanvasNode());
        shop = shopNode->GetComponent<ShopScreen>();
        Open();
    }
    void TearDown() override {
        Device::SetOpenUrlHandler(nullptr);
        ScreenTest::TearDown();
    }
    void Open() {
        shopNode->SetActive(true);
        Frame();
    }
    // Themes start at challenge 2, so the index is the challenge less two: challenge 5 is element
    // 3. The lookup relies on the themes being children in challenge order, and at() throws for a
    // number outside the list.
    ThemeElement& Theme(int challenge) {
        auto themes = shop->themeParent->GetComponentsInChildren<ThemeElement>(true);
        return *themes.at(static_cast<size_t>(challenge - 2));
    }
    // Opens the panel by a tap and returns it. The panel lies below the shop's node, so hiding the
    // shop takes it off the screen too.
    GoldShop& OpenGoldShop() {
        Click(*shopNode, "GoldShopButton");
        Frame();
        return *shopNode->FindDeep("GoldShopScreen")->GetComponent<GoldShop>();
    }
    static bool PopupShows() { return ManyGoldEffect::Active(); }
};

TEST_F(ShopTest, ThemesCostByChallengeAndAnOwnedThemeIgnoresTaps) {
    const std::vector<std::pair<int, int>> prices = {{2, 1000}, {3, 3000}, {4, 6000}, {5, 10000}, {6, 15000},
                                                     {7, 21000}, {8, 28000}, {9, 36000}, {10, 45000}};
    for (auto [challenge, price] : prices) {
        EXPECT_EQ(Theme(challenge).price, price) << challenge;
        EXPECT_EQ(Theme(challenge).goldText->text, std::to_string(price)) << challenge;
        EXPECT_EQ(Theme(challenge).chellengeText->text, "CHALLENGE " + std::to_string(challenge));
    }
    EXPECT_EQ(Theme(3).infoText->text, "Clear Stages 1-3 of Challenge 2");
    EXPECT_EQ(Theme(10).infoText->text, "Clear All Stages of Challenge 9");

    // TakeGold adds to the balance. 999 is one short of the price of 1000, so the first tap must
    // buy nothing; one more coin meets the price exactly and the purchase leaves 0.
    GM::TakeGold(999);
    Click(*shopNode, "Theme2");
    EXPECT_FALSE(GM::GetChallengeUnlocked(2)) << "too little gold";
    GM::TakeGold(1);
    Click(*shopNode, "Theme2");
    EXPECT_TRUE(GM::GetChallengeUnlocked(2));
    EXPECT_EQ(GM::GetStageClearData(2, 1), 0) << "its first stage is open";
    EXPECT_EQ(SavedGold(), 0);
    EXPECT_TRUE(Theme(2).checkImage->ActiveSelf());
    EXPECT_FALSE(Theme(2).gold->ActiveSelf());

    // 5000 would cover the price of 1000 again, so an unchanged balance shows that the tap was
    // ignored and not merely unaffordable.
    GM::TakeGold(5000);
    Click(*shopNode, "Theme2");
    EXPECT_EQ(SavedGold(), 5000) << "owned: no second charge";
    shopNode->SetActive(false);
    Open();
    EXPECT_TRUE(Theme(2).checkImage->ActiveSelf()) << "shown owned at the next opening";
    EXPECT_FALSE(Theme(3).checkImage->ActiveSelf());
}

// The shop sells no boosts (nothing in the bout spends their time): it opens
// on its themes, at the first, with the video and social rewards below,
// never on an empty page, and no tap in it touches the stored item times.
TEST_F(ShopTest, OpensOnItsThemesWithTheRewardsAndSellsNoItems) {
    EXPECT_TRUE(shop->themes->ActiveInHierarchy());
    // Nine themes, for challenges 2 to 10.
    EXPECT_EQ(shop->themeParent->GetComponentsInChildren<ThemeElement>().size(), 9u);
    for (const char* reward : {"VideoButton", "FacebookButton", "InstagramButton"})
        EXPECT_TRUE(shopNode->FindDeep(reward)->ActiveInHierarchy()) << reward;
    for (const char* gone : {"Items", "ItemTab", "ThemesTab", "BuyButton"})
        EXPECT_EQ(shopNode->FindDeep(gone), nullptr) << gone << " is still built";

    // The list is moved away from its start first; otherwise the check after reopening would pass
    // without any reset.
    shop->themeParent->Transform().anchoredPosition = {0, 400};
    shopNode->SetActive(false);
    Open();
    EXPECT_EQ(shop->themeParent->Transform().anchoredPosition, (Vector2{0, 0})) << "back at the first theme";

    // 125 is a marker that any tap touching the item time would change. The 500 gold lies below
    // the cheapest theme's 1000, so the taps on themes buy nothing.
    GM::SetItemTime(ItemKind::TimeUp, 125);
    GM::TakeGold(500);
    for (auto* button : shopNode->GetComponentsInChildren<Button>()) {
        const std::string name = button->GetNode().Name();
        // These two lead away from the page under test: one closes the shop, the other opens the
        // gold shop over it.
        if (name == "ShopCloseButton" || name == "GoldShopButton") continue;
        // The handler is called directly, so a button that is covered or scrolled out of reach is
        // tried as well.
        if (button->onClick) button->onClick();
    }
    EXPECT_EQ(GM::GetItemTime(ItemKind::TimeUp), 125);
    EXPECT_EQ(GM::GetItemMaxTime(ItemKind::TimeUp), 0);
}

// Every way a video for gold can go, for the shop's control and the gold
// shop's, each checked in the saved gold.
enum class Then { Watch, CloseDuringVideo };
// One path a video can take. The fields up to then set the conditions, and booked is the expected
// result: true for a single reward, false for no gold and no popup.
struct VideoCase {
    const char* name;
    bool goldShop;
    Fill fill;
    bool showFails;
    Report report;
    bool online;
    Then then;
    bool booked;
};

class ShopVideoTest : public ShopTest, public ::testing::WithParamInterface<VideoCase> {
protected:
    // Lays the case's fill, show result and reward report over the quick script; whatever else
    // that script sets stays as it is.
    AdSimulator::Script AdScript() const override {
        AdSimulator::Script script = QuickVideos();
        script.fill = GetParam().fill;
        script.showFails = GetParam().showFails;
        script.reward = GetParam().report;
        return script;
    }
    // Real seconds pass; true when the gold reward popup showed meanwhile.
    bool PassWatchingPopup(double seconds) {
        // The result is kept once true, since the popup may come and go within the time watched.
        bool seen = false;
        for (double t = 0; t < seconds; t += kStep) {
            Frame();
            seen = seen || PopupShows();
        }
        return seen;
    }
};

// Taps the chosen video control once and follows the request to its end. Gold and popup must agree
// with the case, and the control must be usable again whichever way the ad went.
TEST_P(ShopVideoTest, BooksOncePerRequestAndOnlyWhileOpen) {
    const VideoCase& c = GetParam();
    AndroidBridge::SetOnline(c.online);
    GoldShop* panel = c.goldShop ? &OpenGoldShop() : nullptr;
    // Both places use the same offer type, so the steps below serve both; they differ in the
    // button, the amount and the analytics line. The panel pointer is null for the shop's own
    // control and is not read then.
    GoldVideoOffer& offer = c.goldShop ? panel->video : shop->video;
    const int amount = c.goldShop ? 50 : 30;
    Pass(0.5);  // the ad has loaded, or failed to
    // Drops the calls made while the screen opened and the ad loaded, so the count below covers
    // the tap alone.
    ServiceHooks::ClearCalls();
    Click(*shopNode, c.goldShop ? "AdButton" : "VideoButton");
    // Offline the tap starts no request, so nothing is left waiting.
    EXPECT_EQ(offer.waitingForAd, c.online);
    const auto& calls = ServiceHooks::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LogAnalyticsEvent Reward Button Click (Gold Shop)"),
              c.goldShop && c.online ? 1 : 0);
    if (c.then == Then::CloseDuringVideo) {
        Pass(1);
        // The case means something only if the video is already in front when the shop closes, so
        // the test stops here otherwise.
        ASSERT_TRUE(VideoShowing());
        shopNode->SetActive(false);
    }
    EXPECT_EQ(PassWatchingPopup(5), c.booked);
    EXPECT_EQ(SavedGold(), c.booked ? amount : 0);
    EXPECT_FALSE(offer.waitingForAd) << "the control works again";
    if (!c.online) {
        const auto& bridge = AndroidBridge::Calls().Lines();
        EXPECT_NE(std::find(bridge.begin(), bridge.end(), "SetWifiEnabled 1"), bridge.end()) << "it asks for Wi-Fi";
        EXPECT_FALSE(VideoShowing());
    }
    // A second report or a late one would show as extra gold: a video booked twice in the gold
    // shop would leave 100 instead of 50.
    Pass(3);  // nothing more arrives late
    EXPECT_EQ(SavedGold(), c.booked ? amount : 0);
}

// Crosses eight paths with the two controls, which gives sixteen cases. The goldShop value in the
// table is a placeholder that the loop below overwrites.
std::vector<VideoCase> VideoCases() {
    const std::vector<VideoCase> shapes = {
        {"Filled", false, Fill::Fill, false, Report::OnCompletion, true, Then::Watch, true},
        {"FinishingTwice", false, Fill::Fill, false, Report::Twice, true, Then::Watch, true},
        // The ad facade grants nothing for a reward reported after the close.
        {"RewardReportedAfterTheAdClosed", false, Fill::Fill, false, Report::AfterClose, true, Then::Watch, false},
        {"Unfilled", false, Fill::NoFill, false, Report::OnCompletion, true, Then::Watch, false},
        {"FailingToLoad", false, Fill::Fail, false, Report::OnCompletion, true, Then::Watch, false},
        {"FailingToShow", false, Fill::Fill, true, Report::OnCompletion, true, Then::Watch, false},
        {"Offline", false, Fill::Fill, false, Report::OnCompletion, false, Then::Watch, false},
        {"FinishingAfterThePanelClosed", false, Fill::Fill, false, Report::OnCompletion, true, Then::CloseDuringVideo,
         false},
    };
    std::vector<VideoCase> cases;
    for (bool goldShop : {false, true})
        for (VideoCase c : shapes) {
            c.goldShop = goldShop;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, ShopVideoTest, ::testing::ValuesIn(VideoCases()),
                         [](const ::testing::TestParamInfo<VideoCase>& info) {
                             // gtest needs a unique name for each case, made of letters, digits
                             // and underscores. The prefix keeps the two runs of a path apart, as
                             // in ShopOffline and GoldShopOffline.
                             return std::string(info.param.goldShop ? "GoldShop" : "Shop") + info.param.name;
                         });

TEST_F(ShopTest, AVideoAfterAVideoBooksEachOnce) {
    Click(*shopNode, "VideoButton");
    Pass(5);
    // The first reward's popup is put away by hand before the next tap. Two videos at 30 each make
    // the 60 expected below.
    ManyGoldEffect::instance->GetNode().SetActive(false);
    Click(*shopNode, "VideoButton");
    Pass(5);
    EXPECT_EQ(SavedGold(), 60);
}

TEST_F(ShopTest, GoldAddedSaturates) {
    // Ten below the largest int, so the reward of 30 would overflow a plain addition. The balance
    // must stop at the limit.
    PlayerPrefs::SetInt("Gold", 2147483647 - 10);
    Click(*shopNode, "VideoButton");
    Pass(5);
    EXPECT_EQ(SavedGold(), 2147483647);
}

// The social pages: the flag is stored as the page opens and the gold comes
// once, only for a page that really opened.
TEST_F(ShopTest, SocialPagesGiveTheirGoldOnceAndOnlyWhenThePageOpened) {
    // Pairs a button with the stored flag it sets, so one loop covers both pages.
    struct Case {
        const char* button;
        bool (*clicked)();
    };
    for (const Case& c : {Case{"FacebookButton", &GM::FacebookButtonClicked},
                          Case{"InstagramButton", &GM::InstagramButtonClicked}}) {
        SCOPED_TRACE(c.button);
        // Both buttons pay into the same save, so gold and addresses are reset to let each round
        // expect its own 100 and its own page count.
        PlayerPrefs::SetInt("Gold", 0);
        opened.clear();

        // Offline: the caution instead of the page, no flag, no gold.
        AndroidBridge::SetOnline(false);
        Click(*shopNode, c.button);
        Pass(1);
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(c.clicked());
        EXPECT_EQ(SavedGold(), 0);

        AndroidBridge::SetOnline(true);
        Click(*shopNode, c.button);
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_TRUE(c.clicked()) << "stored as the page opens";
        EXPECT_EQ(SavedGold(), 100) << "booked with the flag, so a kill behind the page cannot lose it";
        EXPECT_FALSE(PopupShows()) << "the popup waits for the player's return";
        Pass(1);
        EXPECT_EQ(SavedGold(), 100);
        EXPECT_TRUE(PopupShows());
        ManyGoldEffect::instance->GetNode().SetActive(false);

        Click(*shopNode, c.button);  // again: the page opens, no gold
        Pass(1);
        // The offline tap added no address, so the two online taps make two.
        EXPECT_EQ(opened.size(), 2u);
        EXPECT_EQ(SavedGold(), 100);
    }
}

TEST_F(ShopTest, LeavingWhileTheSocialPageIsInFrontKeepsTheBookedGoldWithoutThePopup) {
    // Focus is taken away before the tap, so the shop counts as being behind the page from the
    // moment it opens. In the test above focus never changes and the popup follows within a
    // second.
    shop->OnApplicationFocus(false);  // the page took the screen
    Click(*shopNode, "FacebookButton");
    Pass(1);
    EXPECT_EQ(SavedGold(), 100) << "booked as the page opened";
    EXPECT_FALSE(PopupShows()) << "the popup waits for the player's return";
    // The shop is hidden before focus returns. The gold was booked with the tap, so closing
    // neither loses it nor brings up the popup.
    shopNode->SetActive(false);
    EXPECT_EQ(SavedGold(), 100);
    EXPECT_FALSE(PopupShows());
    shop->OnApplicationFocus(true);
    Open();
    Pass(1);
    EXPECT_EQ(SavedGold(), 100) << "given once";
    EXPECT_TRUE(GM::FacebookButtonClicked());
}

TEST_F(ShopTest, TheGoldShopPanelOpensFromTheShopAndClosesByItsOwnControl) {
    GoldShop& panel = OpenGoldShop();
    EXPECT_TRUE(GoldShopScreen::Active());
    Click(*shopNode, "ShopCloseButton");  // under the panel: the panel takes the tap
    EXPECT_TRUE(ShopScreen::Active());
    Click(*shopNode, "GoldShopCloseButton");
    EXPECT_FALSE(GoldShopScreen::Active());
    EXPECT_TRUE(ShopScreen::Active());
    OpenGoldShop();
    // The handler is called directly because the open panel would take a tap on the close button,
    // as seen above.
    shop->OnClickCloseButton();
    EXPECT_FALSE(ShopScreen::Active());
    // ActiveSelf reads the panel's own flag. With the shop hidden, ActiveInHierarchy would be
    // false even for a panel left open, which would then reappear with the shop.
    EXPECT_FALSE(panel.GetNode().ActiveSelf()) << "it does not come back with the shop";
}

}  // namespace
}  // namespace tw
