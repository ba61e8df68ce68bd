/*
 * Fills the head of a challenge page from its number and the stored clear data, with one lock test
 * deciding the gauge, the picture's tint and whether the unlock hint shows.
 */
#include "screens/challenge_info.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/challenge_offer.h"

namespace tw {

std::string ChallengeInfo::GetChallengeText(int challenge) {
    static constexpr std::array<std::string_view, 10> kNames{"HIDE",   "SPIDER", "SCIENTIST", "ANGRY", "TOILET",
                                                             "SLEEP",  "DANCE",  "YOGA",      "BOXING", "DJ"};
    // Challenges count from 1 and the array from 0, so 3 reads index 2, "SCIENTIST"; this check
    // keeps the index in range.
    if (challenge < 1 || challenge > static_cast<int>(kNames.size())) return "???";
    return std::string(kNames[static_cast<size_t>(challenge - 1)]);
}

void ChallengeInfo::Init(int challenge) {
    if (challengeText) challengeText->text = GetChallengeText(challenge);
    if (howToUnlockText)
        howToUnlockText->text = challenge_offer::UnlockRule(challenge, true);
    const int stored = GameManager::GetChallengeClearData(challenge);
    // Tested on the raw value, because the clamp below could turn the marker into an ordinary
    // count.
    const bool locked = stored == GameManager::Lock;
    // A damaged count shows as 0 or all ten stages, never as a wrapped percentage.
    const int cleared = std::clamp(stored, 0, DataManager::MaxStageNum);
    if (achivementImage) achivementImage->fillAmount = locked ? 0.f : static_cast<float>(cleared) / 10.f;
    if (achivementText) achivementText->text = locked ? std::string("0%") : Concat(10 * cleared, "%");
    if (challengeImage) challengeImage->color = locked ? lockChallengeColor : Color::White();
    if (howToUnlockText) howToUnlockText->GetNode().SetActive(locked);
    if (questionMark) questionMark->SetActive(locked);
    // Each star stands for two challenges: 5 gives 2.5, so two stars are full, the third is half
    // filled and the rest are empty.
    for (int i = 0; i < kStarCount; ++i)
        if (Image* star = stars[static_cast<size_t>(i)])
            star->fillAmount = std::clamp(static_cast<float>(challenge) / 2.f - static_cast<float>(i), 0.f, 1.f);
}

const Sprite* ChallengeInfo::GetChallengePreview() const { return challengeImage ? challengeImage->sprite : nullptr; }

}  // namespace tw
