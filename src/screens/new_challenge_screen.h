#pragma once
// The challenge carousel: one page a challenge, each with its head
// (ChallengeInfo) above the ten stage buttons of the challenge, paged by the
// swipe list. It opens on the challenge last played and rebuilds every page
// from the stored progress each time it shows. A locked page offers the
// challenge for gold through the older list's purchase confirmation.
#include <vector>

#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class ChallengeInfo;
class HorizontalSlideList;
class Node;
class StageList;
class Text;
struct Sprite;

class NewChallengeScreen : public CloneableComponent<NewChallengeScreen>, public SingleInstance<NewChallengeScreen>,
                           public InstanceSwitch<NewChallengeScreen> {
public:
    struct Settings {
        Color lockChallengeColor = Color(0.22f, 0.2f, 0.28f, 1);
    };
    // One page: page i is challenge i + 1.
    struct Page {
        Node* page = nullptr;
        ChallengeInfo* info = nullptr;
        StageList* stageList = nullptr;
        Node* buyButton = nullptr;  // shown on a locked page
        Text* priceText = nullptr;
    };

    Settings settings;
    HorizontalSlideList* horizontalSlideList = nullptr;
    std::vector<Page> challengeList;

    static const Sprite* GetChallengePreview(int challenge);
    // Redraws every page from the stored progress, keeping the page shown.
    static void Refresh();

    void OnClickBuyButton(int challenge);
    void OnClickBackButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void InitPages();
};

}  // namespace tw
