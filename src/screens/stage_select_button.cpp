/*
 * Turns the stored result of one stage into the look of its button, and a press into the choice of
 * that stage. Init must run first, because it sets the numbers OnClick hands to GameManager and
 * the active nodes Selectable reads back as the button's state.
 */
#include "screens/stage_select_button.h"

#include <string>

#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/stars.h"

namespace tw {
namespace {

void Show(Node* node, bool value) {
    if (node) node->SetActive(value);
}

void Write(Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

void StageSelectButton::Init(int challenge, int stage) {
    GetNode().Transform().localScale = {1, 1, 1};
    challengeNum = challenge;
    stageNum = stage;
    // Starts from the plain lock on every call, so a button reused for another stage keeps no
    // picture from the last one.
    Show(lockImage, true);
    Show(unlockImage, false);
    Show(goldLockImage, false);
    const int data = GameManager::GetStageClearData(challenge, stage);
    if (data == GameManager::Lock) {
        if (stage % 10 == 0) {
            Show(goldLockImage, true);
            Show(lockImage, false);
            Write(goldLockText, stage);
        } else {
            Write(lockText, stage);
        }
        // The check mark and number are left as they were; Selectable is already false because the
        // unlocked picture is off.
        return;
    }
    Show(unlockImage, true);
    Show(lockImage, false);
    Show(check, false);
    if (buttonText) buttonText->GetNode().SetActive(false);
    if (stars) stars->GetNode().SetActive(false);
    if (data == kCheckResult) {
        Show(check, true);
        return;
    }
    if (buttonText) {
        buttonText->GetNode().SetActive(true);
        Write(buttonText, stage);
    }
}

bool StageSelectButton::Selectable() const {
    return unlockImage && unlockImage->ActiveSelf() && !(check && check->ActiveSelf());
}

void StageSelectButton::OnClick() {
    if (!Selectable()) return;
    // Both numbers are stored before onSelected runs, so the callback can start the stage at once.
    GameManager::SetChallengeNum(challengeNum);
    GameManager::SetStageNum(stageNum);
    if (onSelected) onSelected();
}

}  // namespace tw
