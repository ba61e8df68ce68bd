/*
 * Turns a character record into frames and draws them one at a time. SetImageData fills the frame
 * arrays without drawing; a later SetCurImageNum stores the number and goes through ApplyFrame to
 * ShowFrame. The time-out and delayed-frame routines change frames by that same path, so an
 * override of ApplyFrame sees their steps too. Awake must come before a shake, since it records
 * the position the shake is centred on.
 */
#include "bout/unit.h"

#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/routine_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/time.h"

namespace tw {

void Unit::Awake() {
    rectTransform = &Transform();
    image = GetComponent<Image>();
    initialPosition = rectTransform->anchoredPosition;
}

float Unit::TimeAt(const SharedArray<float>& times, int frame) {
    const float* t = At(times, frame);
    return t ? *t : 0.f;
}

void Unit::OffsetPositions(const SharedArray<Vector2>& positions, int count) {
    const size_t n = count < 0 ? positions.size() : std::min(positions.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < n; ++i) positions[i].x += 0.001f * static_cast<float>(i);
}

void Unit::SetCurImageNum(int value) {
    curImageNum = value;
    ApplyFrame();
}

void Unit::ShowFrame(Image& target, const std::vector<const Sprite*>& sprites, const SharedArray<Vector2>& positions,
                     const SharedArray<float>& sizes, int frame) {
    // The sign is tested before the cast, because a negative frame would turn into a huge index.
    const bool known = frame >= 0 && static_cast<size_t>(frame) < sprites.size();
    const Sprite* sprite = known ? sprites[static_cast<size_t>(frame)] : nullptr;
    if (!sprite) {
        // The list's address is part of the key, so the same frame number missing from two lists
        // is logged once for each.
        if (reportedFrames_.insert({&sprites, frame}).second)
            Log::Warning("Figure ", HasNode() ? GetNode().Name() : std::string("?"), ": frame ", frame,
                         known ? " has no sprite" : " is beyond its sprites", "; the previous frame stays");
        if (!target.sprite) target.SetEnabled(false);
        return;
    }
    target.sprite = sprite;
    target.SetEnabled(true);
    RectTransform& rect = target.GetNode().Transform();
    // A frame without a position or size entry keeps the rectangle's present value.
    if (const Vector2* p = At(positions, frame)) rect.anchoredPosition = *p;
    if (const float* s = At(sizes, frame)) rect.sizeDelta = {*s, *s};
}

void Unit::ApplyFrame() {
    if (!image) return;
    ShowFrame(*image, imageSprites, imagePositions, imageSizes, curImageNum);
    if (hitEffect)
        if (const Vector2* p = At(hitEffectPositions, curImageNum)) hitEffect->Transform().anchoredPosition = *p;
}

std::vector<const Sprite*> Unit::LookSprites(const CharacterImageInfo& record) {
    const SpriteAtlas* atlas = ImageManager::GetSpriteAtlas(record.GetAtlasName());
    // The number of positions decides how many sprites are requested, so a look with 6 positions
    // asks for 6 frames.
    return ImageManager::GetSprites(atlas, record.GetSpritePrefix(), static_cast<int>(record.GetPositions().size()),
                                    ImageManager::kFigureDigitOffset);
}

void Unit::SetImageData(const CharacterImageInfo& record) {
    imageNum = static_cast<int>(record.GetPositions().size());
    imageSprites = LookSprites(record);
    imagePositions = record.GetPositions();
    OffsetPositions(imagePositions);
    imageSizes = record.GetSizes();
    imageActions = record.GetActionFlags();
    imageTimesTimeOut = record.GetTimeOutTimes();
    hitEffectPositions = record.GetHitEffectPositions();
    // imageSprites keeps its address when refilled, so without this the old look's logged frames
    // would silence warnings about the new one.
    ForgetReportedFrames();
}

void Unit::StartShake(float time, float strength) {
    // A shake cut short leaves the figure off centre; this recentres it even if the new one has no
    // time to run.
    if (rectTransform) rectTransform->anchoredPosition = initialPosition;
    RoutineUtils::RestartRoutine(*this, shakeSlot, ShakeRoutine(time, strength));
}

Routine Unit::ShakeRoutine(float time, float strength) {
    float elapsed = 0;
    while (elapsed < time) {
        // Each offset starts from initialPosition, so offsets never add up. Strength is scaled by
        // the frame time: 500 at 0.02 s gives a radius of 10 units.
        rectTransform->anchoredPosition = initialPosition + Random::InsideUnitCircle() * (strength * Time::deltaTime);
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
    rectTransform->anchoredPosition = initialPosition;
}

// Plays one round, from the frame after the rest frame until the rest frame comes up again. With
// times 0.2, 0.2, 1, 0.3 and four sprites, rest is 2, so frames 3, 0 and 1 play and 2 stays. With
// no entry at exactly 1, frame 0 rests.
Routine Unit::TimeOutAnimRoutine() {
    const int times = static_cast<int>(imageTimesTimeOut.size());
    // The ring of frames; content gives every frame a time-out time.
    const int ring = imageSprites.empty() ? times : static_cast<int>(imageSprites.size());
    if (times == 0 || ring == 0) {
        animatingUnitPattern = false;
        co_return;
    }
    int rest = 0;
    for (int i = 0; i < times; ++i)
        if (imageTimesTimeOut[static_cast<size_t>(i)] == 1.0f) rest = i;
    if (rest >= ring) {
        Log::Warning("Figure ", GetNode().Name(), ": rest frame ", rest, " of the time-out is beyond its ", ring,
                     " frames; frame 0 rests");
        rest = 0;
    }
    SetCurImageNum((rest + 1) % times);
    float elapsed = 0;
    while (true) {
        // At most one step is made per tick and the surplus time is dropped, so a long frame slows
        // the animation instead of skipping sprites.
        if (elapsed > TimeAt(imageTimesTimeOut, curImageNum)) {
            SetCurImageNum((curImageNum + 1) % ring);
            elapsed = 0;
        }
        if (curImageNum == rest) {
            animatingUnitPattern = false;
            co_return;
        }
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
}

Routine Unit::DelayedFrameRoutine(float seconds, int frame) {
    co_await Wait::Realtime(seconds);
    SetCurImageNum(frame);
}

void Unit::GameOver(float delay) {
    StartRoutine(DelayedFrameRoutine(delay + 0.5f, 0));
    if (hitEffect) GameManager::DelaySetActiveRealTime(*hitEffect, delay, false);
}

void Unit::TimeOut(float delay) {
    // This has to come first: it would also stop the two routines started below.
    StopAllRoutines();
    StartRoutine(TimeOutAnimRoutine());
    if (hitEffect) StartRoutine(GameManager::SetActiveRoutine(*hitEffect, delay, true));
}

void Unit::TestSpritePositionSize() {
    const int count = static_cast<int>(imageSprites.size());
    if (count == 0) return;
    SetCurImageNum((curImageNum + 1) % count);
    // ApplyFrame returns before it reaches the hit effect when the figure has no image, so the
    // effect is placed here as well.
    if (hitEffect)
        if (const Vector2* p = At(hitEffectPositions, curImageNum)) hitEffect->Transform().anchoredPosition = *p;
}

}  // namespace tw
