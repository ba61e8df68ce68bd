#pragma once
// The older paged stage screen: the stage lists of the current challenge on
// pages of a swipe list, opened on the page of the stage to play next. The
// paging itself (swipe band, threshold, wrap-around, slide) is the swipe
// list's, set up from this screen's settings.
#include "core/single_instance.h"
#include "engine/animation_curve.h"
#include "engine/component.h"

namespace tw {

class HorizontalSlideList;
class Node;

class StageScreen : public CloneableComponent<StageScreen>, public SingleInstance<StageScreen>,
                    public InstanceSwitch<StageScreen> {
public:
    struct Settings {
        int maxStageNumPerList = 4;
        float slideThreshold = 50;
        float moveAnimTime = 0.6f;
        float moveLengthGo = 800;
        float moveLengthCome = 300;
        float nextListAnimStartRatio = 0.1f;
        bool useCurve = true;
        AnimationCurve animCurve = AnimationCurve::EaseInOut();
    };

    Settings settings;
    // Its children are the pages, each a stage list with its own tween; it
    // carries the swipe list that pages them.
    Node* stageListParent = nullptr;
    int maxListNum = 0;

    int CurListIndex() const;
    void OnClickNextButton();
    void OnClickPrevButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    HorizontalSlideList* List() const;
    int StagesPerList() const;
    void BuildPages();
    void ShowPageOfStage(int stage);
};

}  // namespace tw
