// The score screen over the bout, in the whole game, for a lost and a cleared
// bout (each after a restart, so the bout's skip button is up): nothing of
// the bout shows through, one gold counter shows, every button of the card
// stands clear of the others and of the texts, and the cheer of a clear
// reads on its own badge.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/surface_ptr.h"
#include "engine/text.h"
#include "engine/time.h"
#include "platform/ad_simulator.h"
#include "screens/gold_info.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "support/layout_checks.h"
#include "support/main_road.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using test::Contrast;
using test::GameHarness;
using test::Inside;
using test::Overlap;

enum class Result { Lost, Cleared };

// The main road's boot, strikes and way to the results, for each result.
class ScoreScreenLayout : public test::MainRoad, public ::testing::WithParamInterface<Result> {
protected:
    test::TempFolder shots;

    void SetUp() override { Boot(); }
    void Lose() {
        CalmEnemy();
        TheEnemy().isInterrupting = true;
        Strike();
    }
    void ClearTheLevel() {
        for (int i = 0; i < 200 && !Play().boutEnded; ++i) {
            CalmEnemy();
            bool perfect = false;
            Play().IncreaseActionNum(perfect);
            game->RunUntil([] { return Time::timeScale != 0 || Play().boutEnded; }, 5);
        }
    }

    // A lost bout, a restart (which brings the skip button), then the result asked for.
    void ShowResult(Result result) {
        game->Seconds(0.6f);  // the title's buttons pop in
        ASSERT_TRUE(game->Click("StartButton"));
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
        Strike();
        Lose();
        ASSERT_TRUE(RunToResults());
        ASSERT_TRUE(game->Click("ReButton"));
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
        Strike();
        ASSERT_TRUE(game->Shows("SkipButton"));
        if (result == Result::Lost)
            Lose();
        else
            ClearTheLevel();
        ASSERT_TRUE(RunToResults());
        game->Seconds(1.5f);  // every entry animation is over
    }

    SurfacePtr Shot(const std::string& name) {
        const std::string path = shots.String() + "/" + name + ".png";
        EXPECT_TRUE(game->SaveScreenshot(path));
        return SurfacePtr(IMG_Load(path.c_str()));
    }

    static bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
        return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
    }

    Node& Score() { return ScoreScreen::instance->GetNode(); }
};

TEST_P(ScoreScreenLayout, NothingOfTheBoutShowsThrough) {
    ShowResult(GetParam());
    const SurfacePtr withBout = Shot("with");
    ASSERT_TRUE(withBout);
    // The parts of the bout a player would take for part of the result.
    Node* play = game->Find("IngameScreen/PlayScreen");
    ASSERT_NE(play, nullptr);
    for (const char* part : {"SkipButton", "ActionNumText", "PauseButton", "TimeBar", "Characters", "Floor"}) {
        Node* node = play->FindDeep(part);
        ASSERT_NE(node, nullptr) << part;
        const bool was = node->ActiveSelf();
        node->SetActive(!was);
        const SurfacePtr without = Shot(std::string("without") + part);
        node->SetActive(was);
        EXPECT_TRUE(SamePixels(withBout.get(), without.get())) << "the bout's " << part << " shows through the results";
    }
}

TEST_P(ScoreScreenLayout, OneGoldCounterShows) {
    ShowResult(GetParam());
    std::vector<GoldInfo*> counters;
    for (GoldInfo* counter : Score().GetComponentsInChildren<GoldInfo>()) counters.push_back(counter);
    ASSERT_EQ(counters.size(), 1u);
    // The bout's own counter is covered, and this one stands where it stood.
    Node* boutCounter = game->Find("IngameScreen/PlayScreen")->FindDeep("GoldInfoSlot");
    ASSERT_NE(boutCounter, nullptr);
    LayoutRebuilder::ForceRebuild(game->Canvas());
    const Rect ours = counters[0]->GetNode().Transform().worldRect;
    const Rect theirs = boutCounter->Transform().worldRect;
    EXPECT_NEAR(ours.x, theirs.x, 1);
    EXPECT_NEAR(ours.y, theirs.y, 1);
}

// Each upper button in turn, with the main button of the result: inside the
// card, clear of each other and of every text of the card.
TEST_P(ScoreScreenLayout, ButtonsStandClearOfEachOtherAndTheTexts) {
    ShowResult(GetParam());
    ScoreScreen& screen = *ScoreScreen::instance;
    Node* card = Score().FindDeep("Panel");
    ASSERT_NE(card, nullptr);
    std::vector<Node*> uppers{&screen.gachaButton->GetNode(), &screen.freeGiftButton->GetNode(),
                              screen.diasbledGachaButton, screen.comingSoonButton, screen.randomBoxbutton};
    Node* main = GetParam() == Result::Lost ? screen.reButton : screen.nextButton;
    ASSERT_TRUE(main->ActiveInHierarchy());
    for (Node* upper : uppers) {
        for (Node* other : uppers) other->SetActive(other == upper);
        LayoutRebuilder::ForceRebuild(game->Canvas());
        const Rect face = card->Transform().worldRect;
        for (Node* button : {upper, main}) {
            const Rect r = button->Transform().worldRect;
            EXPECT_TRUE(Inside(r, face)) << button->Name() << " leaves the card";
            for (Text* text : card->GetComponentsInChildren<Text>()) {
                Node& n = text->GetNode();
                if (n.Parent() == button || n.Parent() == upper || n.Parent() == main) continue;  // labels
                if (!n.ActiveInHierarchy() || text->text.empty()) continue;
                EXPECT_FALSE(Overlap(r, n.Transform().worldRect)) << button->Name() << " touches " << n.Name();
            }
        }
        EXPECT_FALSE(Overlap(upper->Transform().worldRect, main->Transform().worldRect))
            << upper->Name() << " touches " << main->Name();
    }
}

// From the card's top edge down to its last button, no band is left empty
// taller than a line or two of text (texts by their letters, images whole): the game-over animation fills the room
// a clear's texts take.
TEST_P(ScoreScreenLayout, NoLargeEmptyBandOnTheCard) {
    ShowResult(GetParam());
    Node* card = Score().FindDeep("Panel");
    ASSERT_NE(card, nullptr);
    LayoutRebuilder::ForceRebuild(game->Canvas());
    struct Band {
        float bottom, top;
        std::string what;
    };
    std::vector<Band> bands;
    for (Text* text : card->GetComponentsInChildren<Text>()) {
        if (text->text.empty()) continue;
        const Rect r = text->GetNode().Transform().worldRect;
        const float h = std::min(r.height, text->PreferredHeight() * text->GetNode().Transform().worldScale.y);
        bands.push_back({r.Center().y - h / 2, r.Center().y + h / 2, text->text});
    }
    for (Image* image : card->GetComponentsInChildren<Image>()) {
        if (&image->GetNode() == card) continue;  // the face itself
        const Rect r = image->GetNode().Transform().worldRect;
        bands.push_back({r.y, r.yMax(), image->GetNode().Name()});
    }
    const Rect face = card->Transform().worldRect;
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top > b.top; });
    float edge = face.yMax();
    std::string above = "the card's top";
    for (const Band& band : bands) {
        EXPECT_LE(edge - band.top, 180) << "empty from " << above << " down to \"" << band.what << "\"";
        if (band.bottom < edge) {
            edge = band.bottom;
            above = "\"" + band.what + "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Results, ScoreScreenLayout, ::testing::Values(Result::Lost, Result::Cleared),
                         [](const auto& info) { return info.param == Result::Lost ? "Lost" : "Cleared"; });

// The cheer stands on a badge of its own, opaque, in a colour it reads on.
TEST(ScoreScreenCheer, LevelUpReadsOnItsBadge) {
    GameHarness game;
    game.Frame();
    ASSERT_NE(ScoreScreen::instance, nullptr);
    Node* cheer = ScoreScreen::instance->newScoreAnim;
    ASSERT_NE(cheer, nullptr);
    const Image* badge = cheer->GetComponent<Image>();
    const Text* label = cheer->GetComponentInChildren<Text>(true);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "LEVEL UP!");
    EXPECT_EQ(badge->color.a, 1.f);
    EXPECT_GE(Contrast(label->color, badge->color), 4.5f);
}

}  // namespace
}  // namespace tw
