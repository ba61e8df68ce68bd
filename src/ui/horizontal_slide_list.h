#pragma once
// A horizontal row of pages that shows one page at a time. A sideways swipe
// across the middle band of the screen, or the list's arrow buttons, turns
// to the next or the previous page, wrapping around both ways: the old page
// slides out in the swipe's direction and the new one slides in from the
// other side, a slide sound plays, the page dots follow and listeners are
// told the page now shown.
#include <functional>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "ui/ui_animation.h"

namespace tw {

class ListIndicator;

class HorizontalSlideList : public CloneableComponent<HorizontalSlideList> {
public:
    bool autoAllocate = false;
    std::vector<UIAnimation*> exceptChilds;
    std::vector<UIAnimation*> listElements;
    int listIndex = 0;
    ListIndicator* indicator = nullptr;
    float moveLengthToCome = 300;  // canvas units
    float moveLengthToGo = 800;
    bool useCurve = true;
    AnimationCurve animCurve = AnimationCurve::EaseInOut();
    float moveAnimTime = 1;
    float nextListAnimStartRatio = 0.1f;
    float slideThreshold = 50;  // screen pixels
    // The screen the list reads: a press or release whose topmost target
    // lies outside it (a popup over the list) is no swipe. None: anywhere.
    Node* swipeArea = nullptr;
    Vector2 touchStart;
    Vector2 touchEnd;
    std::vector<std::function<void(int)>> showEvent;
    UIAnimationType slideDirection = UIAnimationType::MoveLeft;
    bool slidePending = false;
    RoutineSlot deactivateRoutine;

    // A press or release outside this band of the screen height is no swipe.
    static constexpr float kBandBottom = 0.2f;
    static constexpr float kBandTop = 0.8f;

    void OnClickNextButton();
    void OnClickPrevButton();
    // Shows only that page, at its place; an index outside the pages is
    // taken to the nearest page.
    void ShowListElement(int index);
    void ShowCurListElement();
    void Init();
    void Reallocate(int n);
    void AddShowEvent(std::function<void(int)> listener);
    int PageCount() const { return static_cast<int>(listElements.size()); }

    void OnEnable() override;
    void Update() override;

private:
    std::vector<UIAnimation*> CollectPages() const;
    static bool OutsideBand(Vector2 position);
    bool Covered(Vector2 position) const;
    void DetectSwipe();
    void Slide(UIAnimationType direction, float time);
    void AnimatePage(int index, UIAnimationType flags, float time, float length, float wait);
    void Tell();

    // A counted press was seen since the list last showed.
    bool pressSeen = false;
};

}  // namespace tw
