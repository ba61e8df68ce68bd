#pragma once
// The older challenge list: one row a challenge in a vertical list scrolled
// to the current challenge, a lock screen and the purchase confirmation of a
// locked challenge. It holds no progress: every showing rebuilds the rows.
#include <functional>
#include <vector>

#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

class BuyThemeCautionScreen;
class ChallengeElement;
class HouseAdNativeImage;
class Node;
class Text;

class ChallengeScreen : public CloneableComponent<ChallengeScreen>, public SingleInstance<ChallengeScreen>,
                        public InstanceSwitch<ChallengeScreen> {
public:
    struct Settings {
        // Whether the cross-promotion image card has something to show (its
        // data loaded and due); none: it never shows.
        std::function<bool()> nativeImageReady;
        // The list scrolls no further than this challenge's row.
        int maxScrollChallenge = 6;
    };

    Settings settings;
    const Node* challengeElementPrefab = nullptr;  // its height sets the row pitch
    Node* challengeElementParent = nullptr;
    float listSpacing = 0;
    std::vector<ChallengeElement*> challengeElements;
    Node* challengeLockScreen = nullptr;
    Text* lockScreenTitle = nullptr;
    Text* lockScreenContentStage = nullptr;
    Text* lockScreenContentChallenge = nullptr;
    HouseAdNativeImage* houseAdNativeImage = nullptr;
    BuyThemeCautionScreen* buyThemeCautionScreen = nullptr;

    float pitch = 0;

    static void ShowBuyThemeCautionScreen(int challenge);
    static void BuyChallenge(int challenge);
    static void ShowChallengeLockScreen(int challenge);

    void OnClickBackButton();
    void OnClickChallengeLockScreenButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool NativeImageShows() const;
    void ScrollToCurrent(bool cardShows);
};

}  // namespace tw
