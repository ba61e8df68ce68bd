// The floating texts of a bout, on the real scene: where they pop up and
// float they leave the enemy's head and weapon (every look, every frame,
// also at boss levels) clear, and a fast run of strikes never piles them
// on each other.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/image.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"
#include "engine/text.h"
#include "screens/main_scene.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0) return b;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

// The canvas box of what a figure's image shows: the opaque pixels of its
// sprite where the image draws it.
Rect InkOf(const Image& image) {
    const Sprite* sprite = image.sprite;
    const RectTransform& t = image.GetNode().Transform();
    const Rect drawn = image.DrawnRect(t.worldRect, t.pivot);
    if (!sprite || !sprite->atlas) return drawn;
    const SDL_Surface* page = sprite->atlas->PageSurface(sprite->page);
    if (!page) return drawn;
    int left = sprite->rect.w, right = -1, top = sprite->rect.h, bottom = -1;
    for (int y = 0; y < sprite->rect.h; ++y) {
        const auto* row = static_cast<const Uint8*>(page->pixels) + (sprite->rect.y + y) * page->pitch;
        for (int x = 0; x < sprite->rect.w; ++x) {
            if (row[(sprite->rect.x + x) * 4 + 3] < 32) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    const float sx = drawn.width / static_cast<float>(sprite->rect.w);
    const float sy = drawn.height / static_cast<float>(sprite->rect.h);
    return {drawn.x + static_cast<float>(left) * sx, drawn.yMax() - static_cast<float>(bottom + 1) * sy,
            static_cast<float>(right - left + 1) * sx, static_cast<float>(bottom - top + 1) * sy};
}

// The canvas box of a floating text's letters, turned and scaled as drawn.
Rect InkOf(const Text& text) {
    const RectTransform& t = text.GetNode().Transform();
    const Vector2 centre = t.worldRect.Center();
    const float w = text.PreferredWidth() * std::abs(t.worldScale.x);
    const float h = text.PreferredHeight() * std::abs(t.worldScale.y);
    const float angle = t.localRotationZ * 3.14159265f / 180;
    const float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
    const float bw = w * c + h * s, bh = w * s + h * c;
    return {centre.x - bw / 2, centre.y - bh / 2, bw, bh};
}

struct Case {
    const char* name;
    int level;
    bool fever;
};

class FloatingTexts : public ::testing::TestWithParam<Case> {
protected:
    GameHarness game;

    void SetUp() override { game.Frame(); }
    PlayScreen& Play() { return *PlayScreen::instance; }
    Enemy& TheEnemy() { return *Play().settings.enemy; }

    void EnterBout(const Case& c) {
        // A target the run of strikes cannot reach: it goes through several
        // steps and never into the results, whatever the shipped steps are.
        tw::InfiniteData tuning = DataManager::InfiniteData();
        tuning.StepScores = {100, 150, 200, 250, 300};
        DataManager::SetInfiniteData(tuning);
        GameManager::SetBestLevel(c.level);
        GameManager::SetFirstPlay(false);
        MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Ingame);
        game.Seconds(IngameScreen::instance->settings.screenChangeAnimationTime + 0.1f);
        if (c.fever) {
            IngameScreen::instance->StartFeverBout();
            game.Seconds(IngameScreen::instance->settings.screenChangeAnimationTime + 0.1f);
        }
        ASSERT_EQ(PlayScreen::FeverMode, c.fever);
    }

    // Every pose of every look the enemy takes, where it stands in a bout.
    Rect EveryEnemyPose() {
        Rect all;
        const int looks = static_cast<int>(DataManager::EnemyImageDataList().size());
        Enemy& enemy = TheEnemy();
        for (int look = 0; look < looks; ++look) {
            enemy.Init(look, 1);
            for (int frame = 0; frame < 4; ++frame) {
                enemy.SetCurImageNum(frame);
                LayoutRebuilder::ForceRebuild(game.Canvas());
                all = Union(all, InkOf(*enemy.image));
            }
        }
        return all;
    }

    // The enemy holds its rest pose: the run of strikes is never hit.
    void CalmEnemy() {
        Enemy& enemy = TheEnemy();
        enemy.StopAllRoutines();
        enemy.SetCurImageNum(0);
        enemy.isInterrupting = false;
    }

    std::vector<const Text*> ShownTexts() {
        std::vector<const Text*> out;
        for (Node* parent : {Play().settings.comboTextParent, Play().settings.perfectTextParent,
                             Play().settings.droppedGoldTextParent}) {
            if (!parent || (!out.empty() && parent == Play().settings.comboTextParent)) continue;
            for (auto& child : parent->Children()) {
                if (!child->ActiveInHierarchy()) continue;
                if (const Text* text = child->GetComponentInChildren<Text>()) out.push_back(text);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

// Strikes as fast as the player can strike, some of them perfect, for
// several steps; in every frame each text on show is checked against the
// enemy (every look and pose where it stands, and the pose it shows right
// now, also while the fighters slide at a step change), the player and its
// weapon, the screen's edges and every other text.
TEST_P(FloatingTexts, NeverCoverTheFightersNorEachOtherInAFastRunOfStrikes) {
    const Case c = GetParam();
    EnterBout(c);
    const Rect enemyPoses = EveryEnemyPose();
    CalmEnemy();
    const Rect screen{0, 0, 1080, 1920};
    Player& player = *Play().settings.player;

    int mostAtOnce = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        if (frame % 20 == 0) Play().StartCountPerfectTiming();  // as an attack ends
        if (frame % 2 == 0) game.TapCanvas({540, 960});          // a press and a release: two frames
        CalmEnemy();
        LayoutRebuilder::ForceRebuild(game.Canvas());
        const std::vector<const Text*> texts = ShownTexts();
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(texts.size()));
        const Rect enemyNow = InkOf(*TheEnemy().image);
        const Rect playerNow = InkOf(*player.image);
        const Rect weaponNow = player.weapon ? InkOf(*player.weapon) : Rect{};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Rect ink = InkOf(*texts[i]);
            const std::string what = "\"" + texts[i]->text + "\" at " + Describe(ink) + " in frame " + std::to_string(frame);
            ASSERT_FALSE(Overlap(ink, enemyPoses)) << what << " covers the enemy's poses " << Describe(enemyPoses);
            ASSERT_FALSE(Overlap(ink, enemyNow)) << what << " covers the enemy at " << Describe(enemyNow);
            ASSERT_FALSE(Overlap(ink, playerNow)) << what << " covers the player at " << Describe(playerNow);
            ASSERT_FALSE(Overlap(ink, weaponNow)) << what << " covers the weapon at " << Describe(weaponNow);
            ASSERT_TRUE(ink.x >= screen.x && ink.xMax() <= screen.xMax() && ink.y >= screen.y) << what << " leaves the screen";
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_FALSE(Overlap(ink, InkOf(*texts[j])))
                    << what << " overlaps \"" << texts[j]->text << "\" at " << Describe(InkOf(*texts[j]));
        }
    }
    // The run really piled texts up: several at once, more strikes than places.
    EXPECT_GE(mostAtOnce, 3);
    EXPECT_GE(PlayScreen::TouchTimes, 20);
}

INSTANTIATE_TEST_SUITE_P(Bouts, FloatingTexts,
                         ::testing::Values(Case{"FirstLevel", 1, false}, Case{"FirstBoss", 10, false},
                                           Case{"BossFifty", 50, false}, Case{"Fever", 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
