/*
 * Runs an opening of the popup from Show to Close as a chain of coroutines. SequenceRoutine pops
 * the boxes in, shuffles them, waits for a pick and turns the controls on; a rewarded video then
 * leads to SecondPickRoutine, which closes the screen itself. Boxes and screen talk through the
 * static pickable, pickOne and rewaredGold. openingId rises at both Show and Close, so a late
 * video callback can tell that its opening is over.
 */
#include "screens/random_box_screen.h"

#include <numeric>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"
#include "screens/main_scene.h"
#include "screens/random_box.h"
#include "services/advertisement_manager.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

}  // namespace

void RandomBoxScreen::Awake() {
    if (!ClaimInstance("random box screen")) return;
    if (oneMoreButton) oneMoreButton->onClick = [this] { OnClickOneMoreButton(); };
    if (noThanksButton) noThanksButton->onClick = [this] { OnClickNoThanksButton(); };
    if (!randomBoxParent || !randomBoxPrefab) {
        Log::Warning("RandomBoxScreen: no box template or parent; the screen has no boxes");
        return;
    }
    for (int k = 0; k < kBoxCount; ++k) {
        auto copy = randomBoxPrefab->Clone();
        copy->SetName(Concat("RandomBox", k));
        copy->Transform().localScale = randomBoxPrefab->Transform().localScale;
        Node& box = randomBoxParent->AddChild(std::move(copy));
        box.SetActive(true);  // wakes it, so it finds its parts and its tap
        // These pointers do not own the boxes; the nodes belong to randomBoxParent.
        if (RandomBox* component = box.GetComponent<RandomBox>()) boxes.push_back(component);
        box.SetActive(false);
    }
}

void RandomBoxScreen::OnDestroy() { ReleaseInstance(); }

void RandomBoxScreen::Show(std::function<void()> onClose_) {
    // The callback of an ignored call is dropped with it, and the first caller's onClose stays in
    // place.
    if (Active()) {
        Log::Info("RandomBoxScreen: already open; a second opening is ignored");
        return;
    }
    ++openingId;
    GetNode().SetActive(true);
    inputBlocked = true;
    onClose = std::move(onClose_);
    SetControls(false);
    oneMoreOffered = false;
    SetActiveIf(pickText, false);
    pickOne = false;
    pickable = false;
    rewaredGold = 0;
    waitingForAd = false;
    // Prizes are dealt before the sequence starts, because Init also closes, places and hides each
    // box for PopInRoutine to show.
    AssignPrizes();
    RoutineUtils::RestartRoutine(*this, sequenceRoutine, SequenceRoutine());
}

void RandomBoxScreen::AssignPrizes() {
    // Each prize drawn is erased from the list, so nine boxes always hold three of each amount;
    // only which box holds which is random.
    std::vector<int> prizes{10, 10, 10, 30, 30, 30, 90, 90, 90};
    for (size_t k = 0; k < boxes.size() && !prizes.empty(); ++k) {
        const auto at = static_cast<size_t>(Random::Range(0, static_cast<int>(prizes.size())));
        const Vector2 place = k < settings.randomBoxPositions.size() ? settings.randomBoxPositions[k] : Vector2{0, 0};
        boxes[k]->Init(prizes[at], place);
        prizes.erase(prizes.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void RandomBoxScreen::SetControls(bool shown) {
    if (oneMoreButton) oneMoreButton->GetNode().SetActive(shown);
    if (noThanksButton) noThanksButton->GetNode().SetActive(shown);
}

Routine RandomBoxScreen::SequenceRoutine() {
    co_await PopInRoutine();
    co_await Wait::Realtime(settings.showPreviewBoxTime);
    co_await ShuffleRoutine();
    // ShuffleRoutine returns as soon as the scatter moves are started, so the amounts vanish while
    // the boxes begin to leave the middle.
    for (RandomBox* box : boxes) box->HideAmount();
    co_await WaitForPickRoutine();
    inputBlocked = false;
    oneMoreOffered = true;
    SetControls(true);
}

Routine RandomBoxScreen::PopInRoutine() {
    float elapsed = 0;
    size_t shown = 0;
    // With the default of 1 second and nine boxes a step is about 0.11 seconds, so the box at
    // index 3 is due at about 0.33.
    const float step = settings.bounceAnimTime / kBoxCount;
    for (;;) {
        // At most one box a frame.
        if (shown < boxes.size() && elapsed >= static_cast<float>(shown) * step) {
            Node& box = boxes[shown]->GetNode();
            box.SetActive(true);
            StartRoutine(UIAnimation::BounceRoutine(box, box.Transform().anchoredPosition, 1, {0.5f, 0.5f}, 0.2f, 2,
                                                    0.2f, true, false));
            ++shown;
        }
        // Both the time and the count must be reached. After slow frames the overdue boxes still
        // come out one a frame, and the routine runs past bounceAnimTime until the last is shown.
        if (elapsed >= settings.bounceAnimTime && shown == boxes.size()) co_return;
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
}

// Gathers the boxes one after another, waits, then sends them all out together. With the defaults,
// eight boxes at 0.1 seconds apart and the wait of 1 second put the scatter about 1.8 seconds
// after the start, well after the last gathering move of a third of a second.
Routine RandomBoxScreen::ShuffleRoutine() {
    SoundManager::PlayOneShot(SoundId::GoldGetPrev, 0.5f);
    const Vector2 middle =
        settings.randomBoxPositions.size() > kMiddlePlace ? settings.randomBoxPositions[kMiddlePlace] : Vector2{0, 0};
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (k == kMiddlePlace) continue;  // already there
        boxes[k]->Move(settings.moveTime, middle, settings.moveCurve);
        co_await Wait::Realtime(settings.gatherInterval);
    }
    co_await Wait::Realtime(settings.gatherWaitTime);
    SoundManager::PlayOneShot(SoundId::Strike, 0.5f);
    // A list of place numbers is shuffled from the end, each entry swapping with itself or an
    // earlier one. It stays a permutation, so no two boxes are sent to the same place.
    std::vector<size_t> places(boxes.size());
    std::iota(places.begin(), places.end(), size_t{0});
    for (size_t i = places.size(); i > 1; --i)
        std::swap(places[i - 1], places[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
    // The box from the middle takes part this time. A box whose number has no position in the
    // settings stays where it gathered.
    for (size_t k = 0; k < boxes.size(); ++k)
        if (places[k] < settings.randomBoxPositions.size())
            boxes[k]->Move(settings.moveTime, settings.randomBoxPositions[places[k]], settings.moveCurve);
}

Routine RandomBoxScreen::WaitForPickRoutine() {
    SetActiveIf(pickText, true);
    pickable = true;
    // The first pick leaves this flag true, so without the reset the second wait would end at
    // once.
    pickOne = false;
    while (!pickOne) co_await Wait::NextFrame();
}

bool RandomBoxScreen::VideoPending() const { return waitingForAd || AdvertisementManager::IsShowingRewardedVideoAd(); }

void RandomBoxScreen::OnClickOneMoreButton() {
    if (!oneMoreOffered || inputBlocked) return;
    // The callbacks may come late, so they carry this opening's id and a watch on the screen's
    // life. The watch is tested first, because comparing the id reads the screen itself. An id
    // that no longer matches means that the opening was closed.
    const int id = openingId;
    auto alive = life.Watch();
    AdvertisementManager::ShowRewardedVideoAd(
        RewardedAdSlot::Click,
        [this, id, alive] {
            if (!alive.expired() && id == openingId) OnOneMoreRewarded();
        },
        [this, id, alive] {
            if (!alive.expired() && id == openingId) ClearWaitingForAd();
        },
        waitingForAd);
}

void RandomBoxScreen::OnOneMoreRewarded() {
    // One more pick per opening, and only while the offer shows.
    if (!oneMoreOffered || !Active()) {
        Log::Info("RandomBoxScreen: a reward for a pick no longer offered is ignored");
        return;
    }
    // The offer is withdrawn before the pick starts, so a repeated reward call stops at the test
    // above.
    oneMoreOffered = false;
    waitingForAd = false;
    inputBlocked = true;
    SetControls(false);
    RoutineUtils::RestartRoutine(*this, sequenceRoutine, SecondPickRoutine());
}

Routine RandomBoxScreen::SecondPickRoutine() {
    // rewaredGold is not reset between the picks, so Close books the sum of both.
    co_await WaitForPickRoutine();
    co_await Wait::Realtime(settings.showPickedGoldTime);
    inputBlocked = false;
    Close();
}

void RandomBoxScreen::ClearWaitingForAd() { waitingForAd = false; }

void RandomBoxScreen::OnClickBackButton() {
    // Input is blocked from Show until the first pick has counted, and again through the second
    // pick, so the screen cannot be left halfway through either.
    if (!Active() || inputBlocked) return;
    // The one-more video decides first: closing under it would lose its pick.
    if (VideoPending()) return;
    Close();
}

void RandomBoxScreen::Close() {
    ++openingId;  // callbacks of this opening find a newer id from here on
    oneMoreOffered = false;
    pickable = false;
    // The sum is copied and zeroed before the calls that pay it out, so nothing they set off can
    // find it and book it twice.
    const int gold = rewaredGold;
    rewaredGold = 0;
    MainScene::ShowManyGoldEffect(gold, false, false, nullptr);
    GameManager::BookGold(GameManager::kRandomBoxBooking, gold);
    GameManager::UpdateGoldInfo(1.0f);
    // The callback is moved out and cleared before it runs, so an opening calls it at most once.
    // The node is switched off only after it returns.
    std::function<void()> action = std::move(onClose);
    onClose = nullptr;
    if (action) action();
    GetNode().SetActive(false);
}

}  // namespace tw
