// The challenge screens: a page's head over stored progress, the carousel's
// opening page, the older list's rows, its purchase path and its scroll, the
// lock screen and the gauge button.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/horizontal_layout_group.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/buy_theme_caution_screen.h"
#include "screens/challenge_button.h"
#include "screens/challenge_element.h"
#include "screens/challenge_info.h"
#include "screens/challenge_screen.h"
#include "screens/challenge_screens_builder.h"
#include "screens/house_ad_native_image.h"
#include "screens/new_challenge_screen.h"
#include "screens/title_screen.h"
#include "support/screen_scene.h"
#include "ui/common_canvas.h"
#include "ui/horizontal_slide_list.h"
#include "services/house_ad_manager.h"

namespace tw {
namespace {

using GM = GameManager;

// Fixture that builds the carousel, the older list and the two caution screens under one canvas.
// The pointers are set in SetUp and only refer to nodes and components of that scene.
class ChallengeScreensTest : public test::ScreenTest {
protected:
    NewChallengeScreen* carousel = nullptr;
    ChallengeScreen* older = nullptr;
    BuyThemeCautionScreen* confirmation = nullptr;
    Node* moneyCaution = nullptr;

    // The order matters: the base call comes first because the rest hangs off CanvasNode(), the
    // carousel's builder takes the title screen, and the confirmation's builder takes the older
    // list, so both must exist by then.
    void SetUp() override {
        ScreenTest::SetUp();
        CanvasNode().CreateChild("ObjectPool").AddComponent<ObjectPool>();
        auto& common = CanvasNode().CreateChild("Common").AddComponent<CommonCanvas>();
        TitleScreen& title = CanvasNode().CreateChild("Title").AddComponent<TitleScreen>();
        carousel = BuildChallengeCarousel(CanvasNode(), title).GetComponent<NewChallengeScreen>();
        older = BuildChallengeList(CanvasNode()).GetComponent<ChallengeScreen>();
        confirmation = BuildBuyThemeCautionScreen(CanvasNode(), *older).GetComponent<BuyThemeCautionScreen>();
        moneyCaution = &BuildMoneyCautionScreen(CanvasNode());
        // The purchase test expects this node to come up when gold is short, so the common canvas
        // has to know it before any row is pressed.
        common.moneyCautionScreen = moneyCaution;
        // Woken once so each registers, as the scene does at start.
        for (Node* n : {&carousel->GetNode(), &older->GetNode(), &confirmation->GetNode()}) {
            n->SetActive(true);
            n->SetActive(false);
        }
        // Challenge 1 is open in every test here. A test that needs another challenge open stores
        // that itself.
        GM::UnlockChallenge(1);
        Frame();
    }
    // The game mode is static and outlives the scene. The row test leaves it on Challenge2, so it
    // goes back to Infinite before the next test.
    void TearDown() override {
        GM::SetCurGameMode(GameMode::Infinite);
        ScreenTest::TearDown();
    }
    // Tests that reopen the list switch its node off first, so that this call is a real opening
    // and not a second SetActive(true) on an active node.
    void OpenOlder() {
        older->GetNode().SetActive(true);
        Frame();
    }
    // n is the challenge number, counted from 1, while the vector counts from 0: Row(5) is element
    // 4. Nothing checks the range, so n must name an existing row.
    ChallengeElement& Row(int n) { return *older->challengeElements[static_cast<size_t>(n - 1)]; }
    // Null counts as off. It asks about the whole hierarchy, so a node that is on under a parent
    // that is off counts as off too.
    static bool On(const Node* node) { return node && node->ActiveInHierarchy(); }
};

struct InfoCase {
    int challenge;
    int stored;  // the challenge's value: -1 locked, else stages cleared
    const char* name;
    const char* howToUnlock;  // the rule that opens it by play
    float gauge;
    const char* percent;
    // Fill of each star by index: 0 empty, 0.5 half, 1 full. It belongs to the challenge and not
    // to the progress: challenge 5 has 2.5 stars whatever is stored.
    float stars[5];
};

TEST_F(ChallengeScreensTest, APageHeadShowsNameDifficultyAndProgress) {
    const InfoCase cases[] = {
        {4, GM::Lock, "ANGRY", "Clear <b>Stages 1-4</b> of <b>Challenge 3</b>", 0, "0%", {1, 1, 0, 0, 0}},
        {7, 3, "DANCE", "Clear <b>Stages 1-7</b> of <b>Challenge 6</b>", 0.3f, "30%", {1, 1, 1, 0.5f, 0}},
        {1, 0, "HIDE", "", 0, "0%", {0.5f, 0, 0, 0, 0}},
        {10, 10, "DJ", "Clear <b>All Stages</b> of <b>Challenge 9</b>", 1, "100%", {1, 1, 1, 1, 1}},
        {5, 9, "TOILET", "Clear <b>Stages 1-5</b> of <b>Challenge 4</b>", 0.9f, "90%", {1, 1, 0.5f, 0, 0}},
        // A damaged stored count: shown within 0-100%, never a wrapped figure.
        {2, std::numeric_limits<int>::max(), "SPIDER", "Clear <b>Stages 1-2</b> of <b>Challenge 1</b>", 1, "100%",
         {1, 0, 0, 0, 0}},
        {3, std::numeric_limits<int>::min(), "SCIENTIST", "Clear <b>Stages 1-3</b> of <b>Challenge 2</b>", 0, "0%",
         {1, 0.5f, 0, 0, 0}},
    };
    carousel->GetNode().SetActive(true);
    // The carousel stays open through the loop, so Refresh() has to bring each newly stored value
    // to its page.
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        GM::SetChallengeClearData(c.challenge, c.stored);
        NewChallengeScreen::Refresh();
        const ChallengeInfo& info = *carousel->challengeList[static_cast<size_t>(c.challenge - 1)].info;
        // Just the exact Lock value counts as locked. The smallest int is negative as well, yet
        // its page must look open, at 0%.
        const bool locked = c.stored == GM::Lock;
        EXPECT_EQ(info.challengeText->text, c.name);
        EXPECT_EQ(info.howToUnlockText->text, c.howToUnlock);
        EXPECT_EQ(info.howToUnlockText->GetNode().ActiveSelf(), locked);
        EXPECT_EQ(info.questionMark->ActiveSelf(), locked);
        // The gauge is the cleared stages over ten, held within 0 and 1: 3 gives 0.3 and "30%", 9
        // gives 0.9, and the largest int stops at 1.
        EXPECT_FLOAT_EQ(info.achivementImage->fillAmount, c.gauge);
        EXPECT_EQ(info.achivementText->text, c.percent);
        EXPECT_EQ(info.challengeImage->color, locked ? carousel->settings.lockChallengeColor : Color::White());
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(info.stars[static_cast<size_t>(i)]->fillAmount, c.stars[i]) << i;
        const NewChallengeScreen::Page& page = carousel->challengeList[static_cast<size_t>(c.challenge - 1)];
        EXPECT_EQ(page.buyButton->ActiveSelf(), locked);
    }
    // The names cover challenges 1 to 10. The nearest numbers outside, 0 and 11, and a negative
    // one get the placeholder.
    for (int n : {0, 11, -3}) EXPECT_EQ(ChallengeInfo::GetChallengeText(n), "???") << n;
}

// The page is the stored number less one, held within the ten pages: 5 opens page 4, -4 is raised
// to page 0 and 99 is lowered to page 9.
TEST_F(ChallengeScreensTest, TheCarouselOpensOnTheChallengeLastPlayed) {
    struct Case {
        int stored;  // "LastPlayedChallengeNum"; 0: never written
        int page;
    } const cases[] = {{0, 0}, {5, 4}, {10, 9}, {-4, 0}, {99, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The case with nothing written has to run first, since each later case leaves its number
        // in the store.
        if (c.stored != 0) GM::SetLastPlayedChallengeNum(c.stored);
        carousel->GetNode().SetActive(true);
        Frame();
        const HorizontalSlideList& list = *carousel->horizontalSlideList;
        EXPECT_EQ(list.listIndex, c.page);
        for (size_t i = 0; i < list.listElements.size(); ++i)
            EXPECT_EQ(list.listElements[i]->GetNode().ActiveSelf(), static_cast<int>(i) == c.page);
        // Being active is not enough: the chosen page must also sit at the origin, without a slide
        // still to run.
        EXPECT_EQ(list.listElements[static_cast<size_t>(c.page)]->GetNode().Transform().anchoredPosition, Vector2(0, 0));
        // Closed so that the next case opens the carousel afresh and reads the stored number
        // again.
        carousel->GetNode().SetActive(false);
    }
}

TEST_F(ChallengeScreensTest, OlderListRowsShowLockedAndUnlockedChallenges) {
    // Four of ten stages cleared, which the row must show as 40%.
    GM::SetChallengeClearData(2, 4);
    OpenOlder();
    ChallengeElement& open = Row(2);
    EXPECT_EQ(open.challengeText->text, "CHALLENGE 2");
    EXPECT_FALSE(open.isLocked);
    EXPECT_TRUE(On(open.unlockImage));
    EXPECT_TRUE(On(open.achivementBar));
    EXPECT_FALSE(On(open.gold));
    EXPECT_EQ(open.achivementText->text, "40%");
    EXPECT_EQ(open.characterImage->color, Color::White());

    ChallengeElement& locked = Row(5);
    EXPECT_TRUE(locked.isLocked);
    EXPECT_EQ(locked.price, 10000);  // the shop's price
    EXPECT_EQ(locked.goldText->text, "10000");
    EXPECT_EQ(locked.infoText->text, "Clear Stages 1-5 of Challenge 4 or Buy");
    EXPECT_TRUE(On(locked.lockImage));
    EXPECT_TRUE(On(locked.gold));
    EXPECT_FALSE(On(locked.achivementBar));
    EXPECT_EQ(locked.characterImage->color, Color::Black());

    // An unlocked row becomes the current challenge, from its first stage.
    GM::SetChangedCurGameMode(false);
    // A stage other than 0, so that the reset by the click below can be seen.
    GM::SetStageNum(4);
    open.OnClick();
    EXPECT_EQ(GM::CurGameMode(), GameMode::Challenge2);
    EXPECT_TRUE(GM::ChangedCurGameMode());
    EXPECT_EQ(GM::StageNum(), 0);
    // Lowered by hand: were it still up from the first click, the second click could not be told
    // apart from a real change of mode.
    GM::SetChangedCurGameMode(false);
    open.OnClick();  // already current: the flag stays down
    EXPECT_FALSE(GM::ChangedCurGameMode());
}

TEST_F(ChallengeScreensTest, BuyingALockedRowNeedsTheGoldChecksItAgainAndChargesOnce) {
    // TakeGold adds gold. 9999 is one short of the 10000 that challenge 5 costs, so the press must
    // lead to the money caution and not to the confirmation.
    GM::TakeGold(9999);
    OpenOlder();
    Row(5).OnClick();
    EXPECT_TRUE(On(moneyCaution));
    EXPECT_FALSE(BuyThemeCautionScreen::Active());
    moneyCaution->SetActive(false);

    // Now the purse holds exactly the price: equal is enough, and the purchase leaves 0.
    GM::TakeGold(1);
    Row(5).OnClick();
    ASSERT_TRUE(BuyThemeCautionScreen::Active());
    EXPECT_EQ(confirmation->head->text, "Buy Challenge 5");
    EXPECT_EQ(confirmation->body->text, "Do you want to buy Challenge 5?");
    Click(confirmation->GetNode(), "BuyButton");
    EXPECT_FALSE(BuyThemeCautionScreen::Active());
    EXPECT_EQ(GM::Gold(), 0);
    EXPECT_TRUE(GM::GetChallengeUnlocked(5));
    // The purchase must also open a stage entry of challenge 5, not only mark the challenge itself
    // as unlocked.
    EXPECT_EQ(GM::GetStageClearData(5, 1), GM::Unlock);
    EXPECT_FALSE(Row(5).isLocked);
    EXPECT_EQ(Row(5).achivementText->text, "0%");
    EXPECT_TRUE(On(Row(5).effectLine));
    EXPECT_FALSE(On(Row(5).gold));

    // A second buy of the bought row, with gold again, charges nothing.
    GM::TakeGold(20000);
    // Called directly, past the row and the confirmation, so BuyChallenge itself has to refuse a
    // challenge that is already open.
    ChallengeScreen::BuyChallenge(5);
    EXPECT_EQ(GM::Gold(), 20000);
    // Gold spent while the confirmation was open: the press buys nothing.
    Row(6).OnClick();  // 15000 for challenge 6
    ASSERT_TRUE(BuyThemeCautionScreen::Active());
    // The confirmation opened with 20000 in the purse, enough for 15000. After this 11000 is left,
    // so the press must compare gold and price anew.
    GM::SpendGold(9000);
    confirmation->OnClickBuyButton();
    EXPECT_FALSE(GM::GetChallengeUnlocked(6));
    EXPECT_EQ(GM::Gold(), 11000);
    // Outside the rows: nothing.
    ChallengeScreen::BuyChallenge(0);
    // Rows run from 1 to 10, so 0 and 11 are the first numbers past either end.
    ChallengeScreen::BuyChallenge(11);
    EXPECT_EQ(GM::Gold(), 11000);
}

TEST_F(ChallengeScreensTest, TheOlderListScrollsToTheCurrentChallenge) {
    // With a pitch of 0 every expected offset below would be 0 too, and the cases would prove
    // nothing.
    ASSERT_GT(older->pitch, 0.f);
    bool cardReady = false;
    // Captured by reference, so changing cardReady steers the screen without setting a new
    // callback.
    older->settings.nativeImageReady = [&cardReady] { return cardReady; };
    struct Case {
        int challenge;
        bool card;
        int pitches;
    } const cases[] = {{0, false, 0}, {1, false, 0}, {3, true, 2}, {4, true, 4}, {4, false, 3},
                       {8, true, 6},  {8, false, 5}, {10, true, 6}};
    // Challenge n scrolls n - 1 pitches. The card adds one from challenge 4 on, so 4 goes from 3
    // to 4 while 3 stays at 2. The scroll stops at the list's end, 5 pitches without the card and
    // 6 with it: challenge 8 would need 7 and gets 5. Challenge 0 stays at the top.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "challenge " << c.challenge << (c.card ? " with the card" : ""));
        cardReady = c.card;
        GM::SetChallengeNum(c.challenge);
        older->GetNode().SetActive(false);
        OpenOlder();
        EXPECT_EQ(On(&older->houseAdNativeImage->GetNode()), c.card);
        EXPECT_FLOAT_EQ(older->challengeElementParent->Transform().anchoredPosition.y,
                        older->pitch * static_cast<float>(c.pitches));
    }
    cardReady = true;
    // cardReady stays true, so the VIP state alone must keep the card away.
    GM::SetVIPState(true);  // ads off: no card
    older->GetNode().SetActive(false);
    OpenOlder();
    EXPECT_FALSE(On(&older->houseAdNativeImage->GetNode()));
    GM::SetVIPState(false);
}

TEST_F(ChallengeScreensTest, TheLockScreenAndTheBackButton) {
    OpenOlder();
    EXPECT_FALSE(On(older->challengeLockScreen));
    ChallengeScreen::ShowChallengeLockScreen(3);
    EXPECT_TRUE(On(older->challengeLockScreen));
    EXPECT_EQ(older->lockScreenTitle->text, "CHALLENGE 3");
    EXPECT_EQ(older->lockScreenContentStage->text, "Stages 1-3");  // the rule that opens it
    EXPECT_EQ(older->lockScreenContentChallenge->text, "Challenge 2");
    // Opened while the lock screen is still up, so that two screens wait for the back button and
    // each press must close just one.
    ChallengeScreen::ShowBuyThemeCautionScreen(4);
    older->OnClickBackButton();  // the lock screen first
    EXPECT_FALSE(On(older->challengeLockScreen));
    EXPECT_TRUE(BuyThemeCautionScreen::Active());
    older->OnClickBackButton();  // then the confirmation
    EXPECT_FALSE(BuyThemeCautionScreen::Active());
    ChallengeScreen::ShowChallengeLockScreen(2);
    older->OnClickChallengeLockScreenButton();
    EXPECT_FALSE(On(older->challengeLockScreen));
}

// The layout of the numbers starts disabled and comes on once numsEnableTime has passed. The gauge
// reads the total of cleared stages as a share of 100.
TEST_F(ChallengeScreensTest, TheGaugeButtonShowsEveryStageClearedAndLaysItsNumbersOutLater) {
    OpenOlder();
    auto* button = older->GetNode().GetComponentInChildren<ChallengeButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->numsParent->Enabled());
    // A little more than the delay, so that the check does not hang on the exact frame in which it
    // runs out.
    Pass(button->numsEnableTime + 0.05);
    EXPECT_TRUE(button->numsParent->Enabled());
    GM::SetAllClearStageNum(37);
    // The total changed after the button was set up, so Init() is run again to read it: 37 becomes
    // a fill of 0.37.
    button->Init();
    EXPECT_FLOAT_EQ(button->achieveGauge->fillAmount, 0.37f);
    EXPECT_EQ(button->achieveText->text, "37%");
}

TEST_F(ChallengeScreensTest, TheCardShowsTheFirstAppNotInstalledAndOpensItsStorePage) {
    using HA = HouseAdManager;
    std::vector<std::string> opened;
    // Records each address instead of opening it, so the test can count the presses that got
    // through and compare the link.
    Device::SetOpenUrlHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto entry = [](std::string package, std::string name, bool installed) {
        HouseAdNativeEntry e;
        e.package = package;
        e.storeUrl = HA::CompleteStoreUrl("", package);
        e.gameName = std::move(name);
        // Reads e.gameName, because name has been moved from by now.
        e.info = "About " + e.gameName;
        e.installed = installed;
        return e;
    };
    // The catalogue is static, so it is emptied before this test fills it and again at the end.
    HA::ResetCatalogue();
    HA::NativeNormalDatas = {entry("com.velliport.a", "Game a", true), entry("com.velliport.b", "Game b", false)};
    HouseAdNativeImage& card = *older->houseAdNativeImage;

    // Shown only when the catalogue asks for it, has loaded and lists an app to show.
    struct Case {
        // The first case meets every condition and each later one breaks a single condition. Game
        // a is installed throughout, so with b installed as well no app is left to show.
        bool asked, loaded, bInstalled, shows;
    } const cases[] = {{true, true, false, true}, {false, true, false, false}, {true, false, false, false},
                       {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked << " loaded " << c.loaded << " b installed "
                                        << c.bInstalled);
        HA::HaveToShowNativeImage = c.asked;
        HA::LoadedNativeData = c.loaded;
        HA::NativeNormalDatas[1].installed = c.bInstalled;
        older->GetNode().SetActive(false);
        OpenOlder();
        EXPECT_EQ(On(&card.GetNode()), c.shows);
    }
    EXPECT_EQ(GM::NativeNormalShowNum(), 1) << "one show counted for the one opening that showed it";

    // The stored index points at the installed app: the card moves on to the next.
    GM::SetNativeNormalIndex(0);
    // The last case above left b installed. It has to be available again for the card to have
    // something to move on to.
    HA::NativeNormalDatas[1].installed = false;
    older->GetNode().SetActive(false);
    OpenOlder();
    EXPECT_EQ(card.title->text, "Game b");
    EXPECT_EQ(card.content->text, "About Game b");
    EXPECT_FALSE(On(&card.icon->GetNode())) << "no bare square while its picture is not there";
    EXPECT_EQ(GM::NativeNormalShowNum(), 2);
    EXPECT_FALSE(GM::NativeNormalClicked());
    card.OnClick();
    EXPECT_TRUE(GM::NativeNormalClicked());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), HA::CompleteStoreUrl("", "com.velliport.b"));

    // A card never filled has no link: a press opens nothing.
    HouseAdNativeImage blank;
    // This image is built on its own, outside the scene, and no entry was ever given to it. The
    // count must stay at the one address opened before.
    blank.OnClick();
    EXPECT_EQ(opened.size(), 1u);
    HA::ResetCatalogue();
    // The handler refers to the local vector opened, so it must not stay set once this test is
    // over.
    Device::SetOpenUrlHandler({});
}

}  // namespace
}  // namespace tw
