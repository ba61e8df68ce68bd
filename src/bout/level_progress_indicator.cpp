/*
 * Shows progress through a level as a row of marks that are switched on one by one. Init clears
 * the row and must come before each new level, because the other methods only ever switch marks
 * on. SetShare turns a score into a number of marks and passes it to SetCheckNum and SetCurNum.
 */
#include "bout/level_progress_indicator.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {
namespace {

// Skips an index past the end or an empty entry, so callers need not check either.
void Show(const std::vector<Node*>& marks, size_t i, bool value) {
    if (i < marks.size() && marks[i]) marks[i]->SetActive(value);
}

}  // namespace

void LevelProgressIndicator::Init(int curLevel, int nextLevel) {
    if (settings.curLevelText) settings.curLevelText->text = Concat(curLevel);
    if (settings.nextLevelText) {
        settings.nextLevelText->text = nextLevel > 0 ? Concat(nextLevel) : std::string();
        // The text's parent is the badge panel, so hiding it takes the frame away along with the
        // number.
        if (Node* badge = settings.nextLevelText->GetNode().Parent()) badge->SetActive(nextLevel > 0);
    }
    for (size_t i = 0; i < settings.stepChecks.size(); ++i) {
        Show(settings.stepChecks, i, false);
        Show(settings.stepCurrents, i, false);
    }
    Show(settings.stepCurrents, 0, true);
}

void LevelProgressIndicator::SetCheckNum(int n) {
    // A level with more steps than marks ticks every mark and no more.
    if (n > static_cast<int>(settings.stepChecks.size()))
        Log::Warning("LevelProgressIndicator: ", n, " steps cleared but only ", settings.stepChecks.size(), " marks");
    const size_t count = static_cast<size_t>(std::clamp(n, 0, static_cast<int>(settings.stepChecks.size())));
    for (size_t i = 0; i < count; ++i) Show(settings.stepChecks, i, true);
}

void LevelProgressIndicator::SetShare(int score, int target) {
    const int marks = static_cast<int>(settings.stepChecks.size());
    if (target <= 0 || marks == 0) return;
    // Rounds down: 450 of 1000 with 5 marks gives 2, which ticks marks 0 and 1 and makes mark 2
    // current. At the full target all 5 are ticked and index 5 shows nothing. The product is taken
    // in long long so that large scores do not overflow.
    const int ticked = static_cast<int>(static_cast<long long>(std::clamp(score, 0, target)) * marks / target);
    SetCheckNum(ticked);
    SetCurNum(ticked);
}

void LevelProgressIndicator::SetCurNum(int n) {
    if (n >= 0) Show(settings.stepCurrents, static_cast<size_t>(n), true);
}

}  // namespace tw
