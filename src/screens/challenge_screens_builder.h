#pragma once
// The challenge screens: the carousel (opened from the title), the older
// vertical challenge list (not opened by anything in the scene), the purchase
// confirmation of a challenge and the not-enough-gold caution. Each is built
// hidden and must be woken once so that it registers.
namespace tw {

class BuyThemeCautionScreen;
class Node;
class TitleScreen;

// A stage chosen in the carousel starts through the title.
Node& BuildChallengeCarousel(Node& canvas, TitleScreen& title);
// The list opens the given purchase confirmation.
Node& BuildChallengeList(Node& canvas, BuyThemeCautionScreen& confirmation);
Node& BuildBuyThemeCautionScreen(Node& canvas);
Node& BuildMoneyCautionScreen(Node& canvas);

}  // namespace tw
