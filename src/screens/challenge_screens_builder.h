#pragma once
// The challenge screens: the carousel (opened from the title), the older
// vertical challenge list (not opened by anything in the scene), the purchase
// confirmation of a challenge and the not-enough-gold caution. Each is built
// hidden and must be woken once so that it registers.
namespace tw {

class ChallengeScreen;
class Node;
class TitleScreen;

// A stage chosen in the carousel starts through the title.
Node& BuildChallengeCarousel(Node& canvas, TitleScreen& title);
Node& BuildChallengeList(Node& canvas);
// Over the list (and the carousel), which opens it.
Node& BuildBuyThemeCautionScreen(Node& canvas, ChallengeScreen& list);
Node& BuildMoneyCautionScreen(Node& canvas);

}  // namespace tw
