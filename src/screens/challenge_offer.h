#pragma once
// A locked challenge as every screen that offers it tells it: one price in
// gold and the one rule that opens it by play.
#include <string>

namespace tw::challenge_offer {

// 1000 times the triangular number of n - 1; 0 outside 2 to 10 (challenge 1
// is open from the first start).
int Price(int challenge);

// The stages of challenge n - 1 that open challenge n: "Stages 1-3", or
// "All Stages" for challenge 10. Empty outside 2 to 10.
std::string StagesToClear(int challenge);

// "Clear Stages 1-3 of Challenge 2"; with bold, the numbers are marked up for
// a rich-text label. Empty for challenge 1 and outside 2 to 10.
std::string UnlockRule(int challenge, bool bold = false);

}  // namespace tw::challenge_offer
