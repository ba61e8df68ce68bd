/*
 * Takes one box from closed through its moves to opened. Init resets it, Move slides it, and a tap
 * adds its gold to the screen's rewaredGold and starts the opening, which ends by setting pickOne,
 * the flag the screen's routine waits for. Awake has to run before Init, which skips the parts
 * that have not been found.
 */
#include "screens/random_box.h"

#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "screens/random_box_screen.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

void SetScale(Node& node, float scale) { node.Transform().localScale = {scale, scale, 1}; }

}  // namespace

void RandomBox::Awake() {
    Node& node = GetNode();
    randomBoxImage = node.FindDeep("RandomBoxImage");
    if (Node* text = node.FindDeep("SmallGoldText")) smallGoldText = text->GetComponent<Text>();
    goldImage = node.FindDeep("GoldImage");
    if (Node* text = node.FindDeep("BigGoldText")) bigGoldText = text->GetComponent<Text>();
    bigGoldBacklightImage = node.FindDeep("BigGoldBacklight");
    if (Button* button = GetComponent<Button>()) button->onClick = [this] { OnClickBox(); };
}

void RandomBox::Init(int gold_, Vector2 place) {
    opened = false;
    gold = gold_;
    if (smallGoldText) {
        smallGoldText->text = Concat(gold);
        smallGoldText->GetNode().SetActive(true);
    }
    if (bigGoldText) bigGoldText->text = Concat("+", gold);
    if (randomBoxImage) {
        randomBoxImage->SetActive(true);
        SetScale(*randomBoxImage, 1);
    }
    if (goldImage) {
        goldImage->SetActive(true);
        // At scale 0 the coin is active but unseen, and its amount text, a child of it, vanishes
        // with it until OpenRoutine animates the coin.
        SetScale(*goldImage, 0);
    }
    GetNode().Transform().anchoredPosition = place;
    if (bigGoldBacklightImage) bigGoldBacklightImage->SetActive(false);
    GetNode().SetActive(false);
}

void RandomBox::HideAmount() {
    if (smallGoldText) smallGoldText->GetNode().SetActive(false);
}

void RandomBox::Move(float time, Vector2 target, const AnimationCurve& curve) {
    RoutineUtils::RestartRoutine(*this, moveRoutine, MoveRoutine(time, target, curve));
}

// The curve is taken by value because the coroutine lives on after the call that passed it. A time
// of 0 skips the loop, and with it the division, and lands on the target at once.
Routine RandomBox::MoveRoutine(float time, Vector2 target, AnimationCurve curve) {
    const Vector2 start = GetNode().Transform().anchoredPosition;
    float elapsed = 0;
    while (elapsed < time) {
        const float a = curve.Evaluate(elapsed / time);
        GetNode().Transform().anchoredPosition = start + (target - start) * a;
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
    // The loop ends once elapsed reaches time, without drawing that last step, so the exact target
    // is set here.
    GetNode().Transform().anchoredPosition = target;
}

void RandomBox::OnClickBox() {
    if (!RandomBoxScreen::pickable || opened) return;
    SoundManager::PlayOneShot(SoundId::IngameNewScore, 0.5f);
    opened = true;
    // Closing the pick at the tap keeps a second box from being taken while this one opens. The
    // opened flag keeps this box from being taken again in the second pick.
    RandomBoxScreen::pickable = false;
    // Picks add up: 30 and then 90 leave 120 to be booked on closing.
    RandomBoxScreen::rewaredGold += gold;
    if (RandomBoxScreen::instance && RandomBoxScreen::instance->pickText)
        RandomBoxScreen::instance->pickText->SetActive(false);
    StartRoutine(OpenRoutine());
}

Routine RandomBox::OpenRoutine() {
    if (randomBoxImage) randomBoxImage->SetActive(false);
    if (goldImage)
        StartRoutine(UIAnimation::BounceRoutine(*goldImage, {0, 5}, 1, goldImage->Transform().pivot, 0.2f, 2, 0.2f,
                                                true, false));
    if (bigGoldBacklightImage) {
        bigGoldBacklightImage->SetActive(true);
        RoutineUtils::RestartRoutine(*this, backlightRoutine, BacklightRoutine());
    }
    // With the default settings the pick counts 0.2 + 0.6 = 0.8 real seconds after the tap.
    co_await Wait::Realtime(settings.appearDelayTime + settings.appearAnimTime);
    RandomBoxScreen::pickOne = true;
}

Routine RandomBox::BacklightRoutine() {
    for (;;) {
        co_await Wait::NextFrame();
        // The light is not tested for null here because OpenRoutine starts this routine only when
        // it has one.
        bigGoldBacklightImage->Transform().localRotationZ += settings.backLightRotateSpeed * Time::unscaledDeltaTime;
    }
}

}  // namespace tw
