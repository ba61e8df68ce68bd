/*
 * Works out the price and unlock texts of a challenge; the shared ForSale check makes numbers
 * outside the range give 0 or an empty string.
 */
#include "screens/challenge_offer.h"

#include "core/game_manager.h"
#include "engine/log.h"

namespace tw::challenge_offer {
namespace {

constexpr int kFirstForSale = 2;
constexpr int kLastChallenge = 10;
constexpr int kStageCount = 10;

bool ForSale(int challenge) { return challenge >= kFirstForSale && challenge <= kLastChallenge; }

}  // namespace

int Price(int challenge) {
    if (!ForSale(challenge)) return 0;
    const int k = challenge - 1;
    // Challenge 4 has k = 3 and costs 1000 * 3 * 4 / 2 = 6000; Challenge 10 costs 45000. One of k
    // and k + 1 is even, so the division is exact.
    return 1000 * k * (k + 1) / 2;
}

std::string StagesToClear(int challenge) {
    if (!ForSale(challenge)) return {};
    const int stages = GameManager::StagesToUnlockChallenge(challenge);
    return stages >= kStageCount ? std::string("All Stages") : Concat("Stages 1-", stages);
}

std::string UnlockRule(int challenge, bool bold) {
    if (!ForSale(challenge)) return {};
    const std::string open = bold ? "<b>" : "";
    const std::string close = bold ? "</b>" : "";
    return Concat("Clear ", open, StagesToClear(challenge), close, " of ", open, "Challenge ", challenge - 1, close);
}

}  // namespace tw::challenge_offer
