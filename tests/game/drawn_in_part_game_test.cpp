// The real game's moving screens drawn by a renderer that keeps the last
// frame and draws again only where it changed, and by one that draws every
// frame whole: pixel for pixel the same, frame after frame, through a bout
// played by the stand-in player, a capsule draw, the challenge carousel
// turning and the shop opening and closing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "bout/ingame_screen.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite_atlas.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/new_challenge_screen.h"
#include "screens/shop_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "ui/horizontal_slide_list.h"

namespace tw {
namespace {

using test::GameHarness;

// Half the reference size: the same drawing, a quarter of the pixels.
constexpr int kWidth = 540, kHeight = 960;

// A software renderer that draws into a surface in memory, so that a frame's pixels can be read
// back. The surface must stay declared before the renderer, since members are initialised in that
// order and the renderer is made from it. Copying is deleted because the destructor frees both.
struct GameTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    GameTarget() = default;
    GameTarget(const GameTarget&) = delete;
    GameTarget& operator=(const GameTarget&) = delete;
    ~GameTarget() {
        // The order counts: the atlas textures made for this renderer go while it still exists,
        // then the renderer, then the surface it draws on.
        SpriteAtlas::ReleaseTexturesOf(renderer);
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Copies the pixels out. The pitch is in bytes, four to a pixel: a pitch of 2160 and a height
    // of 960 give 518400 values.
    std::vector<Uint32> Pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + surface->h * surface->pitch / 4};
    }
};

// One scenario for Compare. open brings the game to the screen and returns false if it fails; step
// runs before each drawn frame, counted from 0, and must advance the game itself.
struct ScreenPlay {
    const char* what;
    std::function<bool(GameHarness&)> open;
    std::function<void(GameHarness&, int frame)> step;
    int frames;
    bool ownEverything = true;  // every costume owned (a capsule draw needs one still to win)
};

AutoplayBot& AddBot(GameHarness& game) { return game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>(); }

GachaMachine* Machine() { return GachaScreen::instance ? GachaScreen::instance->gachaMachine : nullptr; }

// Draws the same scene with both renderers after every step and stops at the first frame whose
// pixels differ, telling how the keeping renderer had drawn it.
void Compare(const ScreenPlay& run) {
    GameHarness::Options o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.gameState.adShowNumPerLevel = 0;
    o.gameState.adShowNumPerFail = 0;
    if (run.ownEverything) o.beforeBoot = [] {
        for (int id = 0; id < 72; ++id) {
            GameManager::SetWeaponState(id, 2);
            GameManager::SetDressState(id, 2);
        }
    };
    GameHarness game(o);
    ASSERT_TRUE(run.open(game)) << run.what << ": it opens";
    int inPart = 0;
    {
        // Declared before the renderers, the targets are destroyed after them, also when a failed
        // ASSERT leaves early.
        GameTarget kept, whole;
        Renderer keeping;
        Renderer::Shortcuts noDamage;
        // With damage off this renderer serves as the reference for the other.
        noDamage.damage = false;
        Renderer drawing(noDamage);
        for (int frame = 0; frame < run.frames; ++frame) {
            run.step(game, frame);
            keeping.DrawFrame(game.GetScene().Root(), kept.renderer, Color::Black());
            SDL_RenderPresent(kept.renderer);
            drawing.DrawFrame(game.GetScene().Root(), whole.renderer, Color::Black());
            SDL_RenderPresent(whole.renderer);
            const Renderer::Stats& stats = keeping.LastStats();
            if (stats.keptFrame && !stats.redrawnWhole) ++inPart;
            const std::vector<Uint32> shown = kept.Pixels();
            ASSERT_EQ(shown, whole.Pixels()) << run.what << ", frame " << frame << ": "
                                             << (!stats.keptFrame ? "drawn straight" : stats.redrawnWhole ? "drawn whole" : "drawn in part") << ", "
                                             << stats.damageRects << " rectangles";
        }
        // The caches are emptied while the SDL renderers they were filled for still exist.
        keeping.ClearCaches();
        drawing.ClearCaches();
    }
    // Equal pixels alone would also come from a renderer that redraws everything. A run of 300
    // frames therefore needs more than 75 drawn in part, and one of 110 more than 27.
    EXPECT_GT(inPart, run.frames / 4) << run.what << ": drawn only where it changed";
}

TEST(DrawnInPartGame, EveryFrameShowsWhatDrawingItWholeShows) {
    const ScreenPlay runs[] = {
        {"a bout played by the stand-in player, its results and the next start",
         [](GameHarness& game) {
             AddBot(game);
             return game.RunUntil([] { return IngameScreen::Play(); }, 30);
         },
         [](GameHarness& game, int) { game.Frame(); }, 300, false},
        {"a capsule draw, set up again when it ends",
         [](GameHarness& game) {
             game.Seconds(0.5f);
             GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr, true);
             game.Frame();
             if (!Machine()) return false;
             Machine()->StartDraw();
             return Machine()->Play();
         },
         [](GameHarness& game, int) {
             game.Frame();
             // When a draw has ended, this step passes a second game frame between Init and
             // StartDraw, so the renderers see both frames' changes at once.
             if (Machine() && !Machine()->Play()) {
                 Machine()->Init(true);
                 game.Frame();
                 Machine()->StartDraw();
             }
         },
         240, false},
        {"the challenge carousel turning page after page",
         [](GameHarness& game) {
             game.Seconds(1);
             NewChallengeScreen::SetActive(true);
             game.Frame();
             return NewChallengeScreen::instance && NewChallengeScreen::instance->horizontalSlideList &&
                    NewChallengeScreen::Active();
         },
         [](GameHarness& game, int frame) {
             // Turns at frames 0, 40, 80 and 120, which leaves 40 frames for each.
             if (frame % 40 == 0) NewChallengeScreen::instance->horizontalSlideList->OnClickNextButton();
             game.Frame();
         },
         160},
        {"the shop opening over the title, held, closing and opening again",
         [](GameHarness& game) {
             game.Seconds(1);
             return TitleScreen::Active();
         },
         [](GameHarness& game, int frame) {
             // Opens at frame 5, closes at 50 and opens again at 80; the remaining frames draw the
             // reopened shop.
             if (frame == 5 || frame == 80) game.Click("ShopButton");
             if (frame == 50) game.PressBack();
             game.Frame();
         },
         110},
    };
    // Each run builds its own game, and a failed ASSERT inside Compare ends only that run.
    for (const ScreenPlay& run : runs) Compare(run);
}

}  // namespace
}  // namespace tw
