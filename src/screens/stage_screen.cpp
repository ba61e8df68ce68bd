/*
 * Shows a challenge's stage buttons on pages and opens the page of the stage to play. Awake claims
 * the single instance and passes the settings to the swipe list on stageListParent. OnEnable then
 * reads and clears the change flags in GameManager to decide whether the pages are filled again
 * before one is shown. Page turns from the buttons go straight to the swipe list.
 */
#include "screens/stage_screen.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "screens/stage_list.h"
#include "ui/horizontal_slide_list.h"

namespace tw {

void StageScreen::Awake() {
    if (!ClaimInstance("paged stage screen")) return;
    if (HorizontalSlideList* list = List()) {
        // The settings are copied once, here; a later change to them does not reach the swipe
        // list.
        list->slideThreshold = settings.slideThreshold;
        list->moveAnimTime = settings.moveAnimTime;
        list->moveLengthToGo = settings.moveLengthGo;
        list->moveLengthToCome = settings.moveLengthCome;
        list->nextListAnimStartRatio = settings.nextListAnimStartRatio;
        list->useCurve = settings.useCurve;
        list->animCurve = settings.animCurve;
    }
}

void StageScreen::OnDestroy() { ReleaseInstance(); }

HorizontalSlideList* StageScreen::List() const {
    return stageListParent ? stageListParent->GetComponent<HorizontalSlideList>() : nullptr;
}

int StageScreen::CurListIndex() const {
    const HorizontalSlideList* list = List();
    return list ? list->listIndex : 0;
}

int StageScreen::StagesPerList() const {
    // The result is a divisor in BuildPages and ShowPageOfStage, so zero or a negative setting
    // falls back to the full stage count.
    if (settings.maxStageNumPerList > 0) return settings.maxStageNumPerList;
    Log::Warning("StageScreen: ", settings.maxStageNumPerList, " stages a page; one page holds all ten");
    return StageList::kStageCount;
}

void StageScreen::OnEnable() {
    if (instance != this) return;
    if (GameManager::ChangedCurGameMode()) {
        GameManager::SetChangedCurGameMode(false);
        BuildPages();
        const int cleared = GameManager::GetChallengeClearData(GameManager::ChallengeNum());
        // Clear data from 0 to 9 opens the page of the next stage; other values pass 0, which
        // means the first page. With 4 cleared and 4 a page, stage 5 gives (5 - 1) / 4 = page 1.
        ShowPageOfStage(cleared >= 0 && cleared <= 9 ? cleared + 1 : 0);
    } else if (!GameManager::ChangedChallengeStageData()) {
        ShowPageOfStage(GameManager::StageNum());
    } else {
        GameManager::SetChangedChallengeStageData(false);
        BuildPages();
        ShowPageOfStage(std::min(GameManager::StageNum() + 1, StageList::kStageCount));
    }
}

void StageScreen::BuildPages() {
    // Rounds up so that a part-filled page counts: ten stages at 4 a page give 3 pages. Integer
    // division would give 2 and lose stages 9 and 10.
    maxListNum = static_cast<int>(std::ceil(static_cast<float>(StageList::kStageCount) / static_cast<float>(StagesPerList())));
    if (!stageListParent) return;
    const int pages = std::min(maxListNum, stageListParent->ChildCount());
    for (int i = 0; i < pages; ++i)
        if (StageList* list = stageListParent->GetChild(i)->GetComponent<StageList>()) list->Init(GameManager::ChallengeNum());
    if (HorizontalSlideList* list = List()) {
        list->Reallocate(pages);
        // Taking the smaller size means the resize can only shorten the list, never add null
        // elements.
        list->listElements.resize(std::min(list->listElements.size(), static_cast<size_t>(pages)));
    }
}

void StageScreen::ShowPageOfStage(int stage) {
    HorizontalSlideList* list = List();
    if (!list) return;
    // The list can still be empty when neither flag was set on the first enable; the pages are
    // then built before one is picked.
    if (list->listElements.empty()) BuildPages();
    const int page = stage >= 1 ? (stage - 1) / StagesPerList() : 0;
    list->ShowListElement(std::min(page, std::max(list->PageCount() - 1, 0)));
}

void StageScreen::OnClickNextButton() {
    if (HorizontalSlideList* list = List()) list->OnClickNextButton();
}

void StageScreen::OnClickPrevButton() {
    if (HorizontalSlideList* list = List()) list->OnClickPrevButton();
}

}  // namespace tw
