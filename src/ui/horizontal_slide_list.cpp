/*
 * Turns pages in two steps: a swipe or an arrow button only records a direction and sets
 * slidePending, and Update then starts the slide. Slide animates the old and new page, moves
 * listIndex and calls Tell; ShowListElement reaches the same end without animation. While there
 * are pages, listIndex must be a valid position in listElements, since the slide indexes with it
 * unchecked.
 */
#include "ui/horizontal_slide_list.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/list_indicator.h"

namespace tw {

void HorizontalSlideList::OnClickNextButton() {
    slideDirection = UIAnimationType::MoveLeft;
    slidePending = true;
}

void HorizontalSlideList::OnClickPrevButton() {
    slideDirection = UIAnimationType::MoveRight;
    slidePending = true;
}

void HorizontalSlideList::ShowListElement(int index) {
    const int count = PageCount();
    // With three pages, 7 becomes 2 and -1 becomes 0. An empty list gives no warning and sets the
    // index to 0.
    if (count > 0 && (index < 0 || index >= count)) {
        Log::Warning("HorizontalSlideList on '", GetNode().Path(), "': no page ", index, " of ", count,
                     "; the nearest page shows");
        index = std::clamp(index, 0, count - 1);
    }
    listIndex = count > 0 ? index : 0;
    for (int i = 0; i < count; ++i) {
        UIAnimation* page = listElements[static_cast<size_t>(i)];
        if (!page) continue;
        // A page may still stand off its place after a slide, so each is put back, hidden ones
        // included.
        page->GetNode().Transform().anchoredPosition = {0, 0};
        page->GetNode().SetActive(i == listIndex);
    }
    Tell();
}

void HorizontalSlideList::ShowCurListElement() { ShowListElement(listIndex); }

void HorizontalSlideList::Init() {
    // With autoAllocate off, the pages already set stay and the indicator is not set up from here.
    if (!autoAllocate) return;
    listElements = CollectPages();
    if (indicator) indicator->Init(PageCount());
}

// The number passed in is ignored; the children decide the pages.
void HorizontalSlideList::Reallocate(int /*n*/) { listElements = CollectPages(); }

void HorizontalSlideList::AddShowEvent(std::function<void(int)> listener) { showEvent.push_back(std::move(listener)); }

// Pages are the direct children with a UIAnimation, in child order, which is thus the order of
// turning.
std::vector<UIAnimation*> HorizontalSlideList::CollectPages() const {
    std::vector<UIAnimation*> pages;
    for (const auto& child : GetNode().Children()) {
        UIAnimation* page = child->GetComponent<UIAnimation>();
        if (!page || std::find(exceptChilds.begin(), exceptChilds.end(), page) != exceptChilds.end()) continue;
        pages.push_back(page);
    }
    return pages;
}

bool HorizontalSlideList::OutsideBand(Vector2 position) {
    // On a screen 1000 pixels high, heights from 200 to 800 count.
    const float height = Canvas::ScreenSize().y;
    return position.y > kBandTop * height || position.y < kBandBottom * height;
}

// The release of the tap that opened the list is no swipe: its press was
// never seen here.
void HorizontalSlideList::OnEnable() { pressSeen = false; }

bool HorizontalSlideList::Covered(Vector2 position) const {
    if (!swipeArea) return false;
    EventSystem* events = EventSystem::Current();
    const Node* hit = events ? events->RaycastAt(position) : nullptr;
    // With a swipeArea set, a point that hits nothing counts as covered too, as does any point
    // while there is no event system.
    return !hit || (hit != swipeArea && !hit->IsDescendantOf(*swipeArea));
}

void HorizontalSlideList::Update() {
    if (Input::PointerDown()) {
        const Vector2 press = Input::PressPosition();
        // Leaving early also puts off a waiting slide; slidePending stays set, so a later frame
        // starts it.
        if (OutsideBand(press)) return;
        // A press under a popup starts no swipe, nor lends an earlier press to its release.
        pressSeen = !Covered(press);
        if (pressSeen) touchStart = press;
    }
    if (Input::PointerUp()) {
        if (OutsideBand(Input::ReleasePosition())) return;
        if (pressSeen && !Covered(Input::ReleasePosition())) DetectSwipe();
    }
    // A swipe found just above starts in this same frame. Two button clicks before this point make
    // one slide, in the direction of the last.
    if (slidePending) Slide(slideDirection, moveAnimTime);
}

void HorizontalSlideList::DetectSwipe() {
    touchEnd = Input::ReleasePosition();
    const float dx = touchEnd.x - touchStart.x;
    // Only the sideways distance counts: at the default threshold -49 does nothing, while -50
    // moves left, to the next page.
    if (std::abs(dx) < slideThreshold) return;
    slidePending = true;
    slideDirection = dx < 0 ? UIAnimationType::MoveLeft : UIAnimationType::MoveRight;
}

void HorizontalSlideList::Slide(UIAnimationType direction, float time) {
    SoundManager::PlayOneShot(SoundId::Slide, 0.5f);
    // Cleared before the check for pages, or an empty list would play the sound again every frame.
    slidePending = false;
    const int count = PageCount();
    if (count == 0) return;  // nothing to turn
    // With a time of 1, the old page moves for 0.5, and the new one for 0.5 after a wait of 0.1 at
    // the default ratio.
    const float half = time * 0.5f;
    AnimatePage(listIndex, direction, half, moveLengthToGo, 0);
    if (UIAnimation* leaving = listElements[static_cast<size_t>(listIndex)])
        RoutineUtils::RestartRoutine(*this, deactivateRoutine,
                                     GameManager::SetActiveRoutine(leaving->GetNode(), half, false));
    // Wraps at both ends: of three pages, 2 is followed by 0, and 0 is preceded by 2. From here on
    // listIndex means the new page.
    if (direction == UIAnimationType::MoveLeft)
        listIndex = (listIndex + 1) % count;
    else
        listIndex = listIndex - 1 < 0 ? count - 1 : listIndex - 1;
    if (UIAnimation* coming = listElements[static_cast<size_t>(listIndex)]) coming->GetNode().SetActive(true);
    AnimatePage(listIndex, direction | UIAnimationType::MoveToInitPos, half, moveLengthToCome,
                nextListAnimStartRatio * time);
    Tell();
}

void HorizontalSlideList::AnimatePage(int index, UIAnimationType flags, float time, float length, float wait) {
    UIAnimation* page = listElements[static_cast<size_t>(index)];
    // An empty slot is skipped here but still takes its turn in the order.
    if (!page) return;
    page->SetMoveParameter(flags, time, {0, 0}, length, wait);
    if (useCurve) page->SetAnimCurve(animCurve);
    page->StartAnimate();
}

void HorizontalSlideList::Tell() {
    if (indicator) indicator->Show(listIndex);
    for (const auto& listener : showEvent)
        if (listener) listener(listIndex);
    // A turn shows a page beside this one next: its pictures' pages are
    // decoded ahead, not in the frame it slides in.
    const int n = PageCount();
    // Adding n keeps the left neighbour from going negative: at page 0 of 3, (0 - 1 + 3) % 3 is 2.
    // With two pages both steps reach the same one.
    for (int step : {1, -1})
        if (n > 1)
            if (UIAnimation* page = listElements[static_cast<size_t>((listIndex + step + n) % n)])
                PrefetchImagePages(page->GetNode());
}

}  // namespace tw
