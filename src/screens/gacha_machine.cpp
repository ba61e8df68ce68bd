/*
 * Runs the prize machine from coin to opened capsule as a chain of routines. Init stops whatever
 * is running, puts the parts back and starts IntroRoutine, which ends in StartProcessInput;
 * LeverRoutine then adds up the clockwise drag until StartDraw picks a prize and starts
 * DrawRoutine. The prize reaches GachaScreen through its static costumeType and costumeId. The
 * routines time themselves with unscaled or real time, and most are kept in handles, so a restart
 * replaces the earlier run instead of competing with it for the same nodes.
 */
#include "screens/gacha_machine.h"

#include <cmath>
#include <numbers>

#include "bout/costume_frames.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/sprite_atlas.h"
#include "engine/time.h"
#include "screens/gacha_screen.h"
#include "ui/common_canvas.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

void SetScale(Node& node, float scale) { node.Transform().localScale = {scale, scale, 1}; }

// atan2 gives -180 to 180, with 0 to the right and 90 straight up. A clockwise turn therefore
// lowers the angle, and the jump between -180 and 180 lies on the left.
float Degrees(Vector2 d) { return std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>; }

// The rotation in 0..360.
float Wrapped(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and the addition makes it 330, while 370
    // gives 10.
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360 : a;
}

// The icon of a costume record, or none (logged) when the table lacks it.
const Sprite* IconOf(CostumeType kind, int id) {
    const auto table = kind == CostumeType::Dress ? DataManager::DressDataList() : DataManager::WeaponDataList();
    if (!table || !table->count(id)) {
        Log::Warning("GachaMachine: no record for ", kind == CostumeType::Dress ? "dress " : "weapon ", id,
                     "; the prize shows no icon");
        return nullptr;
    }
    return ImageManager::GetSprite(ImageManager::IconSpriteAtlas(), table->at(id).GetIconName());
}

// The frames a figure wearing that costume shows.
void AskForFrames(CostumeType kind, int id) {
    if (kind == CostumeType::Dress) {
        if (const auto dress = CostumeFrames::Dress(id)) SpriteAtlas::Prefetch(dress->sprites);
    } else if (const auto worn = CostumeFrames::Dress(GameManager::DressId())) {
        // A weapon's frames are looked up with the count of the dress worn now, so without a
        // record for that dress nothing is prefetched.
        if (const auto weapon = CostumeFrames::Weapon(id, worn->count)) SpriteAtlas::Prefetch(weapon->sprites);
    }
}

}  // namespace

void GachaMachine::Awake() {
    // Every box under the capsule holder jitters about where it was built.
    if (!ballsParent) return;
    // The lambda receives itself as self because it has no name to call inside its own body. The
    // holder goes into the list too, and as rest positions are relative to the parent, a nested
    // box moves with its parent's jolt as well as its own. The pointers are raw: the nodes must
    // live as long as the machine may shake them.
    auto collect = [this](auto& self, Node& node) -> void {
        innerBalls.push_back({&node, node.Transform().anchoredPosition});
        for (auto& child : node.Children()) self(self, *child);
    };
    collect(collect, *ballsParent);
}

void GachaMachine::Init(bool coinInserted_) {
    coinInserted = coinInserted_;
    play = false;
    picked = false;
    // Stopping comes before the resets, since a routine still running could move or show parts
    // again after they were put back.
    StopAllRoutines();
    if (ball && hole) {
        // A draw moves the capsule out of the outlet (MoveBallToMachineLayer). It must return
        // under hole before its height is set, because the height counts from the parent.
        ball->SetParent(*hole);
        SetScale(*ball, 1);
        SetHeight(*ball, settings.initFallBallHeight);
        ball->SetActive(true);
    }
    if (ballImage) {
        SetScale(*ballImage, settings.initBallImageScale);
        if (UIAnimation* pulse = ballImage->GetComponent<UIAnimation>()) pulse->StopScaleUpAndDown();
        // Set once more after the pulse stops, so whatever scale the stop leaves behind is
        // overwritten.
        SetScale(*ballImage, settings.initBallImageScale);
    }
    if (ballBlinkImage) ballBlinkImage->color = ballBlinkImage->color.WithAlpha(0);
    if (ballBacklightImage) SetScale(*ballBacklightImage, settings.initBallBacklightScale);
    SetActiveIf(costumeCircle, false);
    SetActiveIf(gold, false);
    if (costumeIcon) costumeIcon->GetNode().SetActive(false);
    SetActiveIf(rotationSign, false);
    // StopAllRoutines may have cut VibrationCooldownRoutine off in its wait. The flag would then
    // stay true and block every later vibration and shake.
    vibrationCooldown = false;
    totalRotation = 0;
    RotateLever(0);
    ResetInnerBalls();
    if (GetNode().ActiveInHierarchy()) RoutineUtils::RestartRoutine(*this, introRoutine, IntroRoutine());
}

// Writes x as 0 along with the height, so a node moved this way loses any sideways offset.
void GachaMachine::SetHeight(Node& object, float height) { object.Transform().anchoredPosition = {0, height}; }

void GachaMachine::ResetInnerBalls() {
    for (const InnerBall& b : innerBalls) b.node->Transform().anchoredPosition = b.rest;
}

// ---- Lever ---------------------------------------------------------------------------

void GachaMachine::RotateLever(float angle) {
    if (goldParent) {
        goldParent->Transform().localRotationZ = Wrapped(angle);
        const float z = goldParent->Transform().localRotationZ;
        // The coin turns under the slot and out of sight.
        if (z > 170 && z < 190) SetActiveIf(gold, false);
    }
    if (lever) lever->Transform().localRotationZ = angle;
}

// The coin holder carries the running angle, already wrapped: from 0, a step of -10 stores 350 and
// the next one 340. LeverRoutine adds each step to this value.
float GachaMachine::GetLeverAngle() const { return goldParent ? goldParent->Transform().localRotationZ : 0; }

void GachaMachine::StartProcessInput() {
    SetActiveIf(rotationSign, true);
    RoutineUtils::RestartRoutine(*this, rotateSignRoutine, RotateSignRoutine());
    RoutineUtils::RestartRoutine(*this, leverRoutine, LeverRoutine());
}

Routine GachaMachine::RotateSignRoutine() {
    if (!rotationSign) co_return;
    for (;;) {
        float elapsed = 0;
        rotationSign->Transform().localRotationZ = 0;
        // Each pass turns the sign from 0 to -50 degrees, hides it for the interval and shows it
        // again at the start angle. The loop has no end of its own; LeverRoutine stops it at the
        // first counted step.
        while (elapsed <= settings.rotateSignTime) {
            rotationSign->Transform().localRotationZ = Mathf::Lerp(0, -50, elapsed / settings.rotateSignTime);
            co_await Wait::NextFrame();
            elapsed += Time::unscaledDeltaTime;
        }
        rotationSign->SetActive(false);
        co_await Wait::Realtime(settings.rotateSignIntervalTime);
        rotationSign->SetActive(true);
    }
}

// Reads the drag round the lever: a step counts when it turns clockwise,
// less than a quarter turn, and past the furthest clockwise point counted so
// far, so turning back and forth adds nothing.
Routine GachaMachine::LeverRoutine() {
    if (!touchArea) co_return;
    const Canvas* scaler = CommonCanvas::CanvasScaler() ? CommonCanvas::CanvasScaler() : Canvas::Root();
    const float reference = scaler ? scaler->referenceResolution.x : 1080.f;
    // Converts the area from canvas units to screen pixels, as the pointer is compared in pixels.
    // At a reference width of 1080 and a screen 720 wide, a side of 300 becomes 200.
    const Vector2 size = touchArea->Transform().sizeDelta * (static_cast<float>(Device::ScreenWidth()) / reference);
    // Brings the layout up to date before the area's worldRect is first read.
    if (Node* root = scaler ? &scaler->GetNode() : nullptr) LayoutRebuilder::ForceRebuild(*root);
    auto areaPosition = [touchArea = touchArea] {
        const Canvas* canvas = Canvas::Root();
        const Vector2 centre = touchArea->Transform().worldRect.Center();
        return canvas ? canvas->CanvasToScreen(centre) : centre;
    };
    Log::Debug("GachaMachine: lever area at ", areaPosition().x, ", ", areaPosition().y);
    float lastAngle = 0;
    // Starting at 0 means that a drag begun on the upper half counts only once it passes below the
    // horizontal on the right: 30 to 20 adds nothing, 5 to -5 adds 10.
    float limitAngle = 0;
    totalRotation = 0;
    for (;;) {
        if (Input::PointerHeld()) {
            const Vector2 d = Input::PointerPosition() - areaPosition();
            if (std::fabs(d.x) <= size.x / 2 && std::fabs(d.y) <= size.y / 2) {
                // The frame of the press only notes the starting angle; there is no earlier point
                // to measure a step from.
                if (Input::PointerDown()) {
                    lastAngle = Degrees(d);
                } else {
                    const float angle = Degrees(d);
                    float f = angle - lastAngle;
                    // From -170 to 170 the raw difference is 340. That step is too long to count,
                    // but the limit goes up to 180, so the next one, from 170 to 160, adds 10.
                    if (lastAngle < -90 && angle > 90) {  // clockwise across the left-hand seam
                        limitAngle = 180;
                        f = -f;
                    } else if (lastAngle > 90 && angle < -90) {  // counter-clockwise across it
                        f = -f;
                    }
                    lastAngle = angle;
                    // With the limit at -30, a move from -30 to -40 counts 10 and lowers the limit
                    // to -40. Turning back to -35 fails the sign test, and coming down to -40
                    // again fails the limit test.
                    if (f < 0 && std::fabs(f) < 90 && angle < limitAngle) {
                        Log::Debug("rotating!");
                        SetActiveIf(rotationSign, false);
                        // Hiding the sign is not enough, since its routine would show it again
                        // after the next interval.
                        RoutineUtils::StopRoutine(*this, rotateSignRoutine);
                        // One cooldown governs both the vibration and the shake; without it they
                        // would restart on every frame of a drag.
                        if (!vibrationCooldown) {
                            GameManager::Vibrate(settings.vibrationMilliseconds);
                            RoutineUtils::RestartRoutine(*this, cooldownRoutine, VibrationCooldownRoutine());
                            RoutineUtils::RestartRoutine(*this, shakeRoutine,
                                                         ShakeRoutine(0.1f, settings.innerBallsShakeAmount, 0.05f));
                        }
                        limitAngle = angle;
                        RotateLever(GetLeverAngle() + f);
                        totalRotation += std::fabs(f);
                        // Backs up the 170 to 190 window in RotateLever, which a fast drag can
                        // jump: a step of 30 from 195 lands on 165, but the total is then 195 and
                        // hides the coin.
                        if (totalRotation > 180) SetActiveIf(gold, false);
                    }
                }
            }
        }
        if (totalRotation > settings.maxRotationAngle) {
            StartDraw();
            co_return;
        }
        co_await Wait::NextFrame();
    }
}

Routine GachaMachine::VibrationCooldownRoutine() {
    vibrationCooldown = true;
    co_await Wait::Realtime(settings.vibrationCooldownTime);
    vibrationCooldown = false;
}

// Each jolt starts from the rest position, so offsets do not add up. An interval above 0 spaces
// the jolts: 0.1 with 0.05 gives two of them. With 0 there is one per frame. The boxes end at
// rest, unless the routine is stopped midway.
Routine GachaMachine::ShakeRoutine(float duration, float strength, float interval) {
    float elapsed = 0;
    while (elapsed < duration) {
        for (const InnerBall& b : innerBalls)
            b.node->Transform().anchoredPosition = b.rest + Random::InsideUnitCircle() * strength * Time::unscaledDeltaTime;
        if (interval > 0) {
            co_await Wait::Realtime(interval);
            elapsed += interval;
        } else {
            co_await Wait::NextFrame();
            elapsed += Time::unscaledDeltaTime;
        }
    }
    ResetInnerBalls();
}

// ---- Intro ---------------------------------------------------------------------------

Routine GachaMachine::IntroRoutine() {
    // A coin that is already in goes straight to its final height, and the lever works at once
    // without the fall and the waits.
    if (coinInserted) {
        if (gold) {
            SetHeight(*gold, settings.lastGoldHeight);
            gold->SetActive(true);
        }
        StartProcessInput();
        co_return;
    }
    if (body) {
        co_await FallRoutine(*body, 1000, 0);
        SoundManager::PlayOneShot(SoundId::FallBounce, 0.5f);
        RoutineUtils::RestartRoutine(*this, shakeRoutine,
                                     ShakeRoutine(settings.innerBallsShakeTime, settings.innerBallsShakeAmount, 0));
        co_await HopRoutine(*body, settings.bodyHopVelocity);
    }
    co_await Wait::Realtime(settings.spawnCoinWaitTime);
    if (gold) {
        SetHeight(*gold, settings.initGoldHeight);
        gold->SetActive(true);
        // Started without being awaited, so the bounce plays during the wait that follows.
        StartRoutine(UIAnimation::BounceRoutine(*gold, gold->Transform().anchoredPosition, 1, gold->Transform().pivot,
                                                0.2f, 2, 0.2f, true, false));
    }
    co_await Wait::Realtime(settings.putCoinWaitTime);
    co_await PutCoinRoutine();
    SoundManager::PlayOneShot(SoundId::CoinIn, 0.5f);
    StartProcessInput();
}

Routine GachaMachine::PutCoinRoutine() {
    if (!gold) co_return;
    float elapsed = 0;
    while (elapsed < settings.putCoinTime) {
        SetHeight(*gold, Mathf::Lerp(settings.initGoldHeight, settings.lastGoldHeight, elapsed / settings.putCoinTime));
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
    SetHeight(*gold, settings.lastGoldHeight);
}

// Gravity has to be negative, as the loop ends only when the height has come down to the target.
// The last step usually overshoots, so the exact height is set afterwards.
Routine GachaMachine::FallRoutine(Node& object, float from, float to) {
    float height = from;
    float speed = 0;
    SetHeight(object, height);
    while (to < height) {
        co_await Wait::NextFrame();
        speed += settings.gravity * Time::unscaledDeltaTime;
        height += speed * Time::unscaledDeltaTime;
        SetHeight(object, height);
    }
    SetHeight(object, to);
}

// Throws the node up from where it stands and ends when it drops below that height. The clamp
// keeps the last frame from showing it under the floor.
Routine GachaMachine::HopRoutine(Node& object, float speed) {
    const float start = object.Transform().anchoredPosition.y;
    float height = start;
    while (start <= height) {
        co_await Wait::NextFrame();
        speed += settings.gravity * Time::unscaledDeltaTime;
        height += speed * Time::unscaledDeltaTime;
        SetHeight(object, std::max(height, start));
    }
    SetHeight(object, start);
}

// ---- Draw ------------------------------------------------------------------------------

void GachaMachine::StartDraw() {
    if (play) return;  // one draw at a time
    RoutineUtils::StopRoutine(*this, leverRoutine);
    // With nothing left to draw, the lever stays stopped and play stays false.
    if (!PickPrize()) return;
    play = true;
    picked = true;
    RoutineUtils::RestartRoutine(*this, drawRoutine, DrawRoutine());
}

bool GachaMachine::PickPrize() {
    const std::vector<int> weapons = GameManager::GetUnownedWeapon();
    const std::vector<int> dresses = GameManager::GetUnownedDress();
    if (weapons.empty() && dresses.empty()) {
        Log::Warning("GachaMachine: every costume is owned; nothing to draw");
        return false;
    }
    // The kind is chosen before the costume, whatever the list lengths. With one weapon and nine
    // dresses left, 0 gives the weapon and 1 one of the nine. A kind with nothing left gives way
    // to the other; both being empty was ruled out above.
    const int r = Random::Range(0, 2);
    const bool dress = weapons.empty() || (r == 1 && !dresses.empty());
    const std::vector<int>& ids = dress ? dresses : weapons;
    const int id = ids[static_cast<size_t>(Random::Range(0, static_cast<int>(ids.size())))];
    const CostumeType kind = dress ? CostumeType::Dress : CostumeType::Weapon;
    GachaScreen::costumeType = kind;
    GachaScreen::costumeId = id;
    const Sprite* icon = IconOf(kind, id);
    // Shown when the ball opens, seconds from now, and then worn: their
    // pages decode meanwhile.
    if (icon) icon->atlas->Prefetch(icon->page);
    AskForFrames(kind, id);
    if (costumeIcon) {
        RectTransform& t = costumeIcon->GetNode().Transform();
        const float size = dress ? settings.dressIconSize : settings.weaponIconSize;
        t.anchoredPosition = dress ? settings.dressIconPos : settings.weaponIconPos;
        t.sizeDelta = {size, size};
        costumeIcon->sprite = icon;
    }
    GachaScreen::SetResultScreenIcon(icon);
    return true;
}

void GachaMachine::MoveBallToMachineLayer() {
    if (!ball) return;
    // Keep the capsule's place on screen as it leaves the outlet.
    LayoutRebuilder::ForceRebuild(GetNode());
    const Vector2 onScreen = ball->Transform().worldRect.Center();
    const Vector2 layer = GetNode().Transform().worldRect.Center();
    const Vector2 scale = GetNode().Transform().worldScale;
    ball->SetParent(GetNode());
    ball->SetAsLastSibling();
    RectTransform& t = ball->Transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    // The distance between the two centres is in world units and is divided by the layer's scale
    // to become local: 300 below the centre at scale 0.5 is -600. A scale of 0 counts as 1 to
    // avoid dividing by zero.
    t.anchoredPosition = {(onScreen.x - layer.x) / (scale.x != 0 ? scale.x : 1),
                          (onScreen.y - layer.y) / (scale.y != 0 ? scale.y : 1)};
    SetScale(*ball, 1);
}

// Turns the light without end. DrawRoutine does not stop it, so it goes on behind the opened prize
// until Init stops all routines.
Routine GachaMachine::BacklightRoutine() {
    if (!ballBacklightImage) co_return;
    for (;;) {
        co_await Wait::NextFrame();
        ballBacklightImage->Transform().localRotationZ += settings.backLightRotateSpeed * Time::unscaledDeltaTime;
    }
}

Routine GachaMachine::DrawRoutine() {
    // Nothing to animate: play is cleared so that the machine does not count as busy.
    if (!ball || !ballImage) {
        play = false;
        co_return;
    }
    if (!ballImages.empty())
        if (Image* picture = ballImage->GetComponent<Image>())
            picture->sprite = ballImages[static_cast<size_t>(Random::Range(0, static_cast<int>(ballImages.size())))];
    ballImage->Transform().localRotationZ = Random::Range(0.f, 360.f);
    co_await FallRoutine(*ball, settings.initFallBallHeight, settings.lastFallBallHeight);

    // The height of a hop grows with the square of its speed, so the second reaches about 9
    // percent of the first and the third about 1 percent.
    for (float share : {1.f, 0.3f, 0.1f}) {
        SoundManager::PlayOneShot(SoundId::FallBounce, 0.5f);
        co_await HopRoutine(*ball, settings.initBounceBallVelocity * share);
    }
    co_await Wait::Realtime(0.5f);

    // Rise to the middle, turning the picture upright.
    MoveBallToMachineLayer();
    const float startHeight = ball->Transform().anchoredPosition.y;
    const float startAngle = ballImage->Transform().localRotationZ;
    float elapsed = 0;
    for (;;) {
        const float a = Mathf::Clamp01(settings.riseBallAnimCurve.Evaluate(elapsed / settings.riseBallAnimTime));
        if (elapsed >= settings.riseBallAnimTime) break;
        SetHeight(*ball, Mathf::Lerp(startHeight, settings.lastRiseBallHeight, a));
        SetScale(*ball, Mathf::Lerp(1, settings.lastRiseBallScale, a));
        // The angle runs down to 0 by number, so a picture that starts at 300 turns back through
        // all 300 degrees and not forward by 60.
        ballImage->Transform().localRotationZ = Mathf::Lerp(startAngle, 0, a);
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
    SetHeight(*ball, settings.lastRiseBallHeight);
    SetScale(*ball, settings.lastRiseBallScale);
    ballImage->Transform().localRotationZ = 0;

    // Light up.
    SoundManager::PlayOneShot(SoundId::BallRise, 0.5f);
    UIAnimation* pulse = ballImage->GetComponent<UIAnimation>();
    if (pulse) pulse->StartScaleUpAndDown();
    RoutineUtils::RestartRoutine(*this, backlightRoutine, BacklightRoutine());
    elapsed = 0;
    while (elapsed < settings.ballBlinkTime) {
        const float t = elapsed / settings.ballBlinkTime;
        if (ballBlinkImage) ballBlinkImage->color = ballBlinkImage->color.WithAlpha(Mathf::Lerp(0, 1, t));
        if (ballBacklightImage)
            SetScale(*ballBacklightImage, Mathf::Lerp(settings.initBallBacklightScale, settings.lastBallBacklightScale, t));
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
    if (ballBlinkImage) ballBlinkImage->color = ballBlinkImage->color.WithAlpha(1);
    if (ballBacklightImage) SetScale(*ballBacklightImage, settings.lastBallBacklightScale);

    // The capsule swells and bursts open on the prize; the pulse gives way to the growth.
    if (pulse) pulse->StopScaleUpAndDown();
    elapsed = 0;
    while (elapsed < settings.ballImageScaleUpTime) {
        SetScale(*ballImage, Mathf::Lerp(settings.initBallImageScale, settings.lastBallImageScale,
                                         elapsed / settings.ballImageScaleUpTime));
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
    SetScale(*ballImage, settings.lastBallImageScale);

    ball->SetActive(false);
    SoundManager::PlayOneShot(SoundId::ResultNewScore, 0.5f);
    SetActiveIf(costumeCircle, true);
    if (costumeIcon) costumeIcon->GetNode().SetActive(true);
    co_await Wait::Realtime(0.5f);

    // The prize is not booked yet and still counts among the unowned.
    const size_t left = GameManager::GetUnownedWeapon().size() + GameManager::GetUnownedDress().size();
    // Because the prize is in this count, 2 means that one more costume is left besides it.
    if (left >= 2) GachaScreen::ShowResultScreen();
    play = false;
}

}  // namespace tw
