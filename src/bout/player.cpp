/*
 * Turns taps into judged strikes and keeps the figure's body and weapon on the same frame. Touch
 * leaves a mark in actionTrigger, StartStrikeIfTriggered spends it on an ActionRoutine, and that
 * routine calls JudgeStrike as the strike frame appears. The verdict goes to the bout controller,
 * as a hit on the player or as a score. The flag actionAnimation keeps tapped strikes from
 * overlapping, so whatever cuts a strike short has to clear it, as Init does.
 */
#include "bout/player.h"

#include <string_view>

#include "bout/bout_hooks.h"
#include "bout/character_item.h"
#include "bout/costume_frames.h"
#include "bout/enemy.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/time.h"

namespace tw {
namespace {

// Taps this close to the top or the bottom of the screen never strike.
constexpr float kTapBand = 0.1f;

}  // namespace

// ---- Taps and strikes ------------------------------------------------------------------

void Player::Update() {
    if (!BoutHooks::Play() || BoutHooks::Paused()) return;
    StartStrikeIfTriggered();
}

void Player::StartStrikeIfTriggered() {
    Touch();
    // A tap during a strike stays marked and starts the next one when the figure is back at rest.
    // Several such taps still give a single strike.
    if (!actionAnimation && actionTrigger) {
        actionTrigger = false;
        StartRoutine(ActionRoutine());
    }
}

void Player::Touch() {
    if (!Input::PointerDown() || BoutHooks::Paused()) return;
    const float y = Input::PressPosition().y;
    const float height = static_cast<float>(Device::ScreenHeight());
    // On a screen 1000 high, presses at 950 or 50 are dropped and one at 500 counts.
    if (y > (1 - kTapBand) * height || y < kTapBand * height) return;
    // What the press selected, even if its click has hidden it since.
    if (const EventSystem* events = EventSystem::Current())
        if (const Node* selected = events->SelectedAtPress())
            for (std::string_view name : kIgnoredButtons)
                if (selected->Name() == name) return;
    actionTrigger = true;
}

Routine Player::ActionRoutine() {
    curImageNum = 0;
    doAction = false;
    actionAnimation = true;
    ApplyFrame();
    float elapsed = 0;
    float hold = TimeAt(imageTimes, curImageNum);
    while (true) {
        // At most one frame change happens per pass, so a slow game frame cannot skip the strike
        // frame. The time over is carried on: with a hold of 0.1 and 0.12 elapsed, the next frame
        // starts at 0.02.
        if (elapsed >= hold) {
            SetCurImageNum((curImageNum + 1) % kFrameCount);
            elapsed -= hold;
            hold = TimeAt(imageTimes, curImageNum);
            if (curImageNum == kStrikeFrame) {
                doAction = true;
                JudgeStrike();
            } else {
                doAction = false;
            }
            // Frame 2 wraps round to 0, the rest frame, and that ends the strike.
            if (curImageNum == 0) {
                actionAnimation = false;
                co_return;
            }
        }
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
}

bool Player::JudgeStrike() {
    // A strike can reach its last frame after play has stopped; it then neither scores nor hits.
    if (!BoutHooks::Play()) return false;
    BoutController* bout = BoutHooks::controller;
    const Enemy* enemy = bout ? bout->GetEnemy() : nullptr;
    // The attack frame is tested before scoring, so a strike into it adds nothing and moves no
    // items.
    if (enemy && enemy->isInterrupting) {
        bout->HitEnemy();
        return false;
    }
    bool perfect = false;
    // With no bout, perfect stays false and the items shake at the plain amount: 500 by default,
    // against 1500 for a perfect strike.
    if (bout) bout->IncreaseActionNum(perfect);
    for (CharacterItem* item : characterItems) {
        if (!item) continue;
        item->Action();
        item->StartShake(settings.shakeTime, perfect ? settings.shakeAmount * 3 : settings.shakeAmount);
    }
    return true;
}

void Player::StartActionAnimation() {
    actionTrigger = false;
    StartRoutine(ActionRoutine());
}

void Player::StartTestAction() {
    // Cleared at once, so a watcher waiting for doAction does not take the strike frame of an
    // earlier action for this one.
    doAction = false;
    RoutineUtils::RestartRoutine(*this, testActionSlot, TestActionRoutine());
}

Routine Player::TestActionRoutine() {
    doAction = false;
    actionAnimation = true;
    // A test action skips the rest frame and opens on the swing.
    SetCurImageNum(1);
    float elapsed = 0;
    float hold = TimeAt(imageTimes, curImageNum);
    while (BoutHooks::Play()) {
        co_await Wait::NextFrame();
        // Play may have ended during the wait, so it is checked again before the frame moves on.
        if (!BoutHooks::Play()) break;
        elapsed += Time::deltaTime;
        if (!(elapsed > hold)) continue;
        SetCurImageNum((curImageNum + 1) % kFrameCount);
        elapsed = 0;
        hold = TimeAt(imageTimes, curImageNum);
        if (curImageNum == kStrikeFrame) {
            doAction = true;
            // A strike that does not score ends the action here, with the strike frame still
            // shown.
            if (!JudgeStrike()) break;
        } else {
            doAction = false;
        }
        if (curImageNum == 0) break;
    }
    // However it ends, the next tap may strike again.
    actionAnimation = false;
}

// ---- Bout entries ----------------------------------------------------------------------

void Player::Init() {
    // Stopping a strike midway skips its own clean-up, so the flags are reset below; otherwise
    // actionAnimation could stay true and block every later tap.
    StopAllRoutines();
    // The base record is loaded once, on the first Init that finds the data manager. The costume
    // below is applied every time, as the selection may have changed.
    if (!imageDataLoaded && DataManager::HasInstance()) {
        imageDataLoaded = true;
        SetImageData(DataManager::PlayerImageData());
    }
    if (hitEffect) hitEffect->SetActive(false);
    doAction = false;
    actionTrigger = false;
    actionAnimation = false;
    curImageNum = 0;
    SetImageData(GameManager::DressId(), GameManager::WeaponId());
    ApplyFrame();
}

// Returns the figure to rest but, unlike Init, does not dress it again.
void Player::Continue() {
    if (hitEffect) hitEffect->SetActive(false);
    curImageNum = 0;
    actionTrigger = false;
    actionAnimation = false;
    ApplyFrame();
}

void Player::TimeOut(float delay) {
    Unit::TimeOut(delay);
    SoundManager::DelayPlayOneShot(delay, SoundId::Defence);
}

// ---- Looks -----------------------------------------------------------------------------

void Player::SetImageData(const CharacterImageInfo& record) {
    Unit::SetImageData(record);
    // The frame times come from the data manager, not from the record passed in.
    imageTimes = DataManager::PlayerImageTimes();
}

void Player::SetImageData(int dressId, int weaponId) {
    SetDressImage(dressId);
    SetWeaponImage(weaponId);
    CostumeFrames::ApplyPlayerRecord(*this);
}

void Player::SetDressImage(int id) {
    if (!CostumeFrames::PutDress(*this, id)) return;
    ForgetReportedFrames();
    ApplyFrame();
}

void Player::SetWeaponImage(int id) {
    if (!CostumeFrames::PutWeapon(id, imageNum, weaponSprites, weaponPositions, weaponSizes)) return;
    ForgetReportedFrames();
    ApplyFrame();
}

void Player::ApplyFrame() {
    Unit::ApplyFrame();
    // The weapon uses the body's frame number, so the two stay in step; without a weapon image or
    // sprites only the body is drawn.
    if (!weaponSprites.empty() && weapon) ShowFrame(*weapon, weaponSprites, weaponPositions, weaponSizes, curImageNum);
}

}  // namespace tw
