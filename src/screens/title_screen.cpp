/*
 * Runs the title: it dresses and animates the figures, opens the menu's popups and leads into the
 * game. OnEnable prepares each visit, but waits for a later enable while the logo is up. The start
 * paths share the startPressed latch, play the leaving animations and let GameStartRoutine switch
 * the screen after a delay. The back button closes whichever popup is open before it offers to
 * exit.
 */
#include "screens/title_screen.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bout/enemy.h"
#include "core/data_manager.h"
#include "core/scene_names.h"
#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "screens/attendance_book_screen.h"
#include "screens/exit_screen.h"
#include "screens/gacha_screen.h"
#include "screens/house_ad_screen.h"
#include "screens/internet_caution_screen.h"
#include "screens/logo_screen.h"
#include "screens/main_scene.h"
#include "screens/native_ad_button.h"
#include "screens/new_challenge_screen.h"
#include "screens/settings_screen.h"
#include "screens/shop_screen.h"
#include "screens/title_player.h"
#include "screens/title_unit.h"
#include "ui/common_canvas.h"
#include "ui/ui_animation.h"
#include "ui/ui_animation_sequence.h"

namespace tw {
namespace {

bool Shows(const Node* node) { return node && node->ActiveInHierarchy(); }

// The logo shows, or is about to: at start-up the shell wakes the title
// before the logo has woken.
bool LogoShows() {
    if (LogoScreen::Active()) return true;
    const Node* logo = CommonCanvas::instance ? CommonCanvas::instance->logoScreen : nullptr;
    // An active logo node without an instance has not woken yet; once it has, LogoScreen::Active()
    // alone gives the answer.
    return logo && logo->ActiveSelf() && !LogoScreen::instance;
}

bool Owns(const std::vector<int>& owned, int id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); }

// The enemy look of the best level, or of row 0 when the table lacks it.
std::optional<CharacterImageInfo> EnemyLook(size_t row) {
    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    if (looks.size() == 0) {
        Log::Warning("Title: no enemy looks to dress the enemy with");
        return std::nullopt;
    }
    if (row >= looks.size()) {
        Log::Warning("Title: no enemy look ", row, "; look 0 is used");
        row = 0;
    }
    return looks[row];
}

}  // namespace

void TitleScreen::Awake() {
    if (!ClaimInstance("title screen")) return;
    // The settings panel registers while it shows once.
    if (settingsScreen) settingsScreen->SetActive(true);
}

void TitleScreen::OnDestroy() { ReleaseInstance(); }

void TitleScreen::Start() {
    if (instance != this) return;
    if (attendanceBookScreen) attendanceBookScreen->SetActive(false);
    // Awake showed the panel so that it could register, and it can be hidden again now.
    if (settingsScreen) settingsScreen->SetActive(false);
    // At a best level of 1 no gift is shown even when one is due. The routine checks the logo once
    // a second of real time, so the gift can appear up to about a second after the logo hides.
    if (GameManager::FreeGiftTiming() && GameManager::BestLevel() != 1) StartRoutine(FreeGiftAfterLogoRoutine());
}

Routine TitleScreen::FreeGiftAfterLogoRoutine() {
    while (LogoShows()) co_await Wait::Realtime(1);
    GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr);
}

void TitleScreen::OnEnable() {
    if (instance != this) return;
    // The shell shows the title again once the logo hides.
    if (LogoShows()) return;
    if (GameManager::UpdatedLastAccess()) GameManager::SetUpdatedLastAccess(false);
    // Undoes a pause or slow motion left by the previous screen.
    Time::timeScale = 1;
    // Opens the latch again; without this the start buttons would stay dead on the next visit.
    startPressed = false;
    SoundManager::PlayOneShot(SoundId::TitleButton, 0.5f);
    if (titleAnimation) {
        // ShowGameStartAnitmation clears MoveToInitPos on the way out, so it has to be set again
        // for each entrance.
        titleAnimation->settings.animType |= UIAnimationType::MoveToInitPos | UIAnimationType::UseCurve;
        titleAnimation->SetAnimCurve(settings.titleImageStartCurve);
        titleAnimation->InitPosAndScale();
    }
    // Dressing comes before StartFigures so that the loops start on the frames of the current
    // costume.
    DressFigures();
    StartFigures();
    HouseAdScreen::Hide();
    if (tapToStart) tapToStart->SetActive(true);
    if (levelText) levelText->text = Concat("LEVEL.", GameManager::BestLevel());
    if (newCostume) newCostume->SetActive(GameManager::UnlockedNewWeapon() || GameManager::UnlockedNewDress());
    if (nativeAdButton)
        if (auto* card = nativeAdButton->GetComponent<NativeAdButton>()) card->Init();
}

void TitleScreen::OnDisable() { HouseAdScreen::Hide(); }

void TitleScreen::DressFigures() {
    // An equipped costume that is not owned (after a reset, say) goes back to the first.
    if (!Owns(GameManager::OwnWeapon(), GameManager::WeaponId())) GameManager::SetWeaponId(0);
    if (!Owns(GameManager::OwnDress(), GameManager::DressId())) GameManager::SetDressId(0);
    // The ids are read again here, after the two corrections above, so the figure never wears a
    // costume that was just taken off.
    if (player) player->SetImageData(GameManager::DressId(), GameManager::WeaponId());
    // Two lookups: the image number picks an entry of challengeImageMatch, and that entry is the
    // row in the look table. A number outside the match table gives row 0. A negative entry would
    // turn into a huge size_t, which EnemyLook also replaces with row 0.
    const int look = GameManager::BestLevelEnemyImageNum();
    const size_t row = look >= 0 && look < static_cast<int>(Enemy::challengeImageMatch.size())
                           ? static_cast<size_t>(Enemy::challengeImageMatch[static_cast<size_t>(look)])
                           : 0;
    if (enemy)
        if (auto record = EnemyLook(row)) enemy->SetImageData(*record);
}

void TitleScreen::StartFigures() {
    if (player) player->StartAnimate(0, 0.08f, {}, 0, {});
    if (enemy) enemy->StartAnimate(2, 0.06f, {}, 0.07f, {});
    if (bucket) {
        bucket->StartAnimate(1, 0.12f, {}, 0.04f, {0.07f, 0.13f});
        // Clears what is left of an earlier shake before the repeating one is set up.
        bucket->shakeTime = bucket->shakeStrength = 0;
        bucket->RepeatShakeByTime(0.16f, 0, 0, 0);
    }
}

// ---- Start ------------------------------------------------------------------------------

void TitleScreen::OnClickStartButton() { StartGame("Play Infinity Mode", true); }

void TitleScreen::OnClickTapToStartButton() { StartGame("Play Challenge Mode (Title)", false); }

// Common path of the two start buttons. The latch is set first, so a second tap during the delay
// neither logs another event nor starts a second GameStartRoutine.
void TitleScreen::StartGame(const char* eventName, bool finishEnemy) {
    if (startPressed) return;
    startPressed = true;
    ServiceHooks::LogAnalyticsEvent(eventName);
    ShowGameStartAnitmation();
    // This comes after ShowGameStartAnitmation, which finishes all three figures without a record;
    // the enemy is then finished again with look 0.
    if (finishEnemy && enemy)
        if (auto record = EnemyLook(0)) enemy->FinishAnimate(*record);
    HouseAdScreen::Hide();
    // Set before the routine starts, so the mode is in place when the screen switches to the game.
    GameManager::SetCurGameMode(GameMode::Infinite);
    StartRoutine(GameStartRoutine());
}

void TitleScreen::OnClickChallengeButton() {
    if (!startPressed) NewChallengeScreen::SetActive(true);
}

// The stage list has set the challenge and the stage to play.
void TitleScreen::StartChallengeStage() {
    // Shares the latch with StartGame, so only one of the two paths can run per visit. Unlike
    // StartGame, it leaves the game mode as it finds it.
    if (startPressed) return;
    startPressed = true;
    NewChallengeScreen::SetActive(false);
    ShowGameStartAnitmation();
    HouseAdScreen::Hide();
    StartRoutine(GameStartRoutine());
}

Routine TitleScreen::GameStartRoutine() {
    // Leaves time for the closing animations. It counts real time, so the time scale does not
    // stretch it.
    co_await Wait::Realtime(settings.readyToGameStartAnimTime);
    if (MainScene::instance) MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Ingame);
}

void TitleScreen::ShowGameStartAnitmation() {
    if (titleAnimation) {
        // The title now leaves instead of returning to its place, so the entrance flag goes and
        // the end curve replaces the start curve.
        titleAnimation->settings.animType &= ~UIAnimationType::MoveToInitPos;
        titleAnimation->settings.animType |= UIAnimationType::UseCurve;
        titleAnimation->SetAnimCurve(settings.titleImageEndCurve);
        // On this screen shape the title also scales and moves by its own vertical distance. That
        // distance must be set before StartMoveTwoWays begins the move.
        if (GameManager::IpadScreen()) {
            titleAnimation->settings.deltaScale = settings.ipadDeltaScaleY;
            titleAnimation->StartScale();
            titleAnimation->settings.moveDeltas.y = settings.ipadDeltaPosY;
        }
        titleAnimation->StartMoveTwoWays();
    }
    // The cast gives the braced list a single element type; a TitlePlayer pointer beside TitleUnit
    // pointers would not compile.
    for (TitleUnit* figure : {static_cast<TitleUnit*>(player), enemy, bucket})
        if (figure) figure->FinishAnimate();
    // Runs alongside the GameStartRoutine that the callers start next, so the menu's fading does
    // not hold up the switch.
    StartRoutine(MenuVanishRoutine());
    if (tapToStart) tapToStart->SetActive(false);
}

Routine TitleScreen::MenuVanishRoutine() {
    constexpr float kVanishTime = 0.2f;
    SoundManager::PlayOneShot(SoundId::Slide, 0.5f);
    if (nativeAdButton) nativeAdButton->Vanish(0, kVanishTime);
    if (middleButtons) middleButtons->VanishAnimations(kVanishTime);
    // Staggers the menu: the middle buttons take 0.2 s from the start and the bottom ones begin at
    // 0.15 s, so the two overlap by 0.05 s.
    co_await Wait::Realtime(0.15f);
    if (bottomButtons) bottomButtons->VanishAnimations(kVanishTime);
    co_await Wait::Realtime(0.1f);
}

// ---- Menu ----------------------------------------------------------------------------------

void TitleScreen::OnClickCostumeButton() {
    if (MainScene::instance) MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
}

void TitleScreen::OnClickShopButton() {
    if (ShopScreen::instance)
        ShopScreen::SetActive(true);
    else
        Log::Info("Title: the shop is not in this scene");
}

// The calendar opens from here (the popup's own Show has no effect).
void TitleScreen::OnClickBonusButton() { AttendanceBookScreen::OpenCalendar(); }

void TitleScreen::OnClickSettingsButton() {
    if (settingsScreen)
        settingsScreen->SetActive(true);
    else
        Log::Info("Title: the settings panel is not in this scene");
}

void TitleScreen::OnClickRankingButton() { GameManager::OpenRankingPage(); }

void TitleScreen::OnClickNativeSoundButton() { GameManager::LoadScene(SceneNames::SoundPoolTest); }

void TitleScreen::OnClickMoreGameButton() {
    if (GameManager::InternetEnabled()) {
        ServiceHooks::LogAnalyticsEvent("Click More Game (Title)");
        HouseAdScreen::Show(false);
    } else {
        // The flag is set back to true along with the caution, so the next press tries the ad
        // again unless the flag has been cleared in between.
        GameManager::SetInternetEnabled(true);
        InternetCautionScreen::SetActive(true);
    }
}

void TitleScreen::OnClickExitButton() { OnClickBackButton(); }

// The order of the checks decides what a press closes, and each press handles one thing only.
void TitleScreen::OnClickBackButton() {
    // Tested before startPressed, so an open attendance book can be closed even after a start.
    if (Shows(attendanceBookScreen)) {
        // A day's gold still being collected is shown collected first.
        AttendanceBookScreen::Close();
        attendanceBookScreen->SetActive(false);
        return;
    }
    // From here on the game is about to open, so a back press must not bring up a popup over the
    // switch.
    if (startPressed) return;
    if (NewChallengeScreen::Active()) {
        NewChallengeScreen::instance->OnClickBackButton();
        return;
    }
    if (Shows(settingsScreen)) {
        // A panel node without the SettingsScreen component is simply hidden.
        if (auto* panel = settingsScreen->GetComponent<SettingsScreen>()) {
            panel->OnClickBackButton();
        } else {
            settingsScreen->SetActive(false);
        }
        return;
    }
    // Reached only with no other popup open; a press while the exit prompt shows does nothing
    // here.
    if (!ExitScreen::Active()) ExitScreen::Show();
}

}  // namespace tw
